/*
 * Writes and reads the one-line text form of answers and calls, so that the double and the test
 * agree on it byte for byte. The parsers work through a string_view that shrinks from the front:
 * nextWord() takes bare words, unquote() takes quoted texts, and each leaves the rest for the next
 * step. A line that breaks the form gives nullopt as a whole, never a half-filled result.
 */
#include "doubles/script_format.h"

#include <cstdio>
#include <cstdlib>

namespace vusk::sim::library_double {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Removes leading blanks and the word but leaves the blank after it; at the end of the line the
// word is empty, which readInteger() refuses.
std::string_view nextWord(std::string_view& in) {
    while (!in.empty() && in.front() == ' ') in.remove_prefix(1);
    std::size_t end = in.find(' ');
    if (end == std::string_view::npos) end = in.size();
    std::string_view word = in.substr(0, end);
    in.remove_prefix(end);
    return word;
}

void skipBlanks(std::string_view& in) {
    while (!in.empty() && in.front() == ' ') in.remove_prefix(1);
}

// The whole word must be a number: "-13" passes, "12x" fails because strtol stops at the x.
bool readInteger(std::string_view word, long& out) {
    if (word.empty()) return false;
    const std::string text(word);
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

}  // namespace

std::string quote(std::string_view bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        // Where char is signed, a byte such as 0xD6 would be negative and print as more than two
        // hex digits; unsigned it becomes \xD6.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte > 0x7E) {
            // Backslash, x, two digits and the NUL make exactly five.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// `in` moves past the closing quote only on success; `out` may hold part of the text after a
// failure.
bool unquote(std::string_view& in, std::string& out) {
    out.clear();
    if (in.empty() || in.front() != '"') return false;
    std::size_t i = 1;
    while (i < in.size() && in[i] != '"') {
        if (in[i] != '\\') {
            out += in[i++];
            continue;
        }
        if (i + 1 >= in.size()) return false;
        const char kind = in[i + 1];
        if (kind == 'n') out += '\n';
        else if (kind == 'r') out += '\r';
        else if (kind == 't') out += '\t';
        else if (kind == 'x') {
            // Both digits must be there before they are read; \x41 gives 4 * 16 + 1 = 65, the
            // letter A.
            if (i + 3 >= in.size() || hexValue(in[i + 2]) < 0 || hexValue(in[i + 3]) < 0) return false;
            out += static_cast<char>(hexValue(in[i + 2]) * 16 + hexValue(in[i + 3]));
            // Skips the two digits; the shared step below skips the backslash and the x.
            i += 2;
        } else {
            // Any other escaped character stands for itself, which covers the quote and the
            // backslash.
            out += kind;
        }
        i += 2;
    }
    // The text ended without a closing quote.
    if (i >= in.size()) return false;
    in.remove_prefix(i + 1);
    return true;
}

// Fields at their default are left out, except code and text. Call 1 of iReadCardBas with code -13
// and out "no card" becomes: iReadCardBas 1 code=-13 text=null out="no card".
std::string formatAnswer(const ScriptedAnswer& answer) {
    std::string line = answer.entry + " " + (answer.call > 0 ? std::to_string(answer.call) : "*");
    line += " code=" + std::to_string(answer.code);
    line += answer.text ? " text=" + quote(*answer.text) : " text=null";
    if (answer.out) line += " out=" + quote(*answer.out);
    if (!answer.nul) line += " nul=no";
    if (answer.file) line += " file=" + quote(*answer.file);
    return line;
}

std::optional<ScriptedAnswer> parseAnswer(std::string_view line) {
    // Lets a script saved with CRLF line ends parse as well.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    skipBlanks(line);
    if (line.empty() || line.front() == '#') return std::nullopt;
    ScriptedAnswer answer;
    answer.entry = std::string(nextWord(line));
    const std::string_view call = nextWord(line);
    long number = 0;
    // Zero inside the struct means every call, but in the file only "*" says so; a written 0 or a
    // negative number makes the line invalid.
    if (call == "*") answer.call = 0;
    else if (readInteger(call, number) && number > 0) answer.call = static_cast<int>(number);
    else return std::nullopt;
    for (skipBlanks(line); !line.empty(); skipBlanks(line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view field = line.substr(0, equals);
        line.remove_prefix(equals + 1);
        std::string text;
        if (field == "code") {
            if (!readInteger(nextWord(line), answer.code)) return std::nullopt;
        } else if (field == "nul") {
            // Only the word "no" drops the NUL; any other value keeps it.
            answer.nul = nextWord(line) != "no";
        } else if (field == "text" && line.substr(0, 4) == "null") {
            // Must come before the quoted case: bare null means a null pointer, while a quoted
            // "null" starts with a quote mark and stays a text of four letters.
            nextWord(line);
            answer.text.reset();
        } else if (field == "text" || field == "out" || field == "file") {
            if (!unquote(line, text)) return std::nullopt;
            (field == "text" ? answer.text : field == "out" ? answer.out : answer.file) = std::move(text);
        } else {
            // One unknown field discards the whole line, so the entry answers as if the line
            // weren't there.
            return std::nullopt;
        }
    }
    return answer;
}

// An entry's second call, fifth since loading, with the integer 8 is written as: iReadCardBas 2 5
// 8.
std::string formatCall(const RecordedCall& call) {
    std::string line = call.entry + " " + std::to_string(call.call) + " " + std::to_string(call.sinceLoad);
    for (const CallArgument& arg : call.args) {
        line += ' ';
        line += arg.kind == CallArgument::Null ? "null" : arg.kind == CallArgument::Text ? quote(arg.value) : arg.value;
    }
    return line;
}

std::optional<RecordedCall> parseCall(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    RecordedCall call;
    call.entry = std::string(nextWord(line));
    long number = 0, sinceLoad = 0;
    // The || operators run left to right, so the two reads take the call number first and the
    // since-load count second.
    if (call.entry.empty() || !readInteger(nextWord(line), number) || !readInteger(nextWord(line), sinceLoad))
        return std::nullopt;
    call.call = static_cast<int>(number);
    call.sinceLoad = static_cast<int>(sinceLoad);
    for (skipBlanks(line); !line.empty(); skipBlanks(line)) {
        CallArgument arg;
        // The opening quote alone tells a text from an integer, so a text of digits keeps its
        // kind.
        if (line.front() == '"') {
            arg.kind = CallArgument::Text;
            if (!unquote(line, arg.value)) return std::nullopt;
        } else {
            const std::string_view word = nextWord(line);
            // For a bare null the argument keeps its default kind, Null.
            if (word != "null") {
                arg.kind = CallArgument::Integer;
                arg.value = std::string(word);
            }
        }
        call.args.push_back(std::move(arg));
    }
    return call;
}

std::string scriptPath(const std::string& libraryFile) { return libraryFile + ".script"; }
std::string callLogPath(const std::string& libraryFile) { return libraryFile + ".calls"; }

}  // namespace vusk::sim::library_double
