#include "json/writer.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace vusk::json {

namespace {

// The writer escapes only what superobject escaped; texts inserted into
// request templates escape control characters as well.
enum class Controls { Unchanged, Escaped };

bool escapedAsSingleByte(char c, Controls controls) {
    return c == '"' || c == '\\' || c == '\0' ||
           (controls == Controls::Escaped && static_cast<unsigned char>(c) < 0x20);
}

void appendEscaped(std::string& out, std::string_view text, Controls controls) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = platform::gbk::charLength(text, i);
        if (n == 1) {
            const char c = text[i];
            const bool escapedNext = i + 1 < text.size() && escapedAsSingleByte(text[i + 1], controls);
            if (escapedNext && platform::gbk::isLeadByte(static_cast<unsigned char>(c))) {
                // A lead byte without its trail byte would take the escape's
                // backslash as its trail when read back; it stands for no
                // character anyway.
                out.push_back('?');
            } else if (c == '"') {
                out += "\\\"";
            } else if (c == '\\') {
                out += "\\\\";
            } else if (escapedAsSingleByte(c, controls)) {
                static constexpr char kHex[] = "0123456789abcdef";
                const auto code = static_cast<unsigned char>(c);
                out += "\\u00";
                out.push_back(kHex[code >> 4]);
                out.push_back(kHex[code & 0xF]);
            } else {
                out.push_back(c);
            }
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
}

void appendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    appendEscaped(out, text, Controls::Unchanged);
    out.push_back('"');
}

// A number read from a text keeps its lexeme even where the double overflows
// ("1e999"); only a non-finite double built in code has no JSON form.
void appendNumber(std::string& out, const Value& value) {
    const std::string& lexeme = value.numberLexeme();
    const size_t digit = lexeme.starts_with('-') ? 1 : 0;
    if (digit < lexeme.size() && lexeme[digit] >= '0' && lexeme[digit] <= '9')
        out += lexeme;
    else
        out += "null";
}

// Positions of the members of `object` in writing order.
std::vector<size_t> writingOrder(const Value& object) {
    const auto members = object.members();
    std::vector<std::uint32_t> hashes(members.size());
    for (size_t i = 0; i < members.size(); ++i) hashes[i] = memberNameHash(members[i].name);
    std::vector<size_t> order(members.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return hashes[a] > hashes[b]; });
    return order;
}

class Writer {
public:
    // `indent` < 0 writes compactly.
    explicit Writer(int indent) : indent_(indent) {}

    std::string take() { return std::move(out_); }

    void write(const Value& value, int level) {
        switch (value.kind()) {
            case Value::Kind::Null: out_ += "null"; return;
            case Value::Kind::Boolean: out_ += value.asBool() ? "true" : "false"; return;
            case Value::Kind::Integer:
            case Value::Kind::Double: appendNumber(out_, value); return;
            case Value::Kind::String: appendQuoted(out_, value.asString()); return;
            case Value::Kind::Array: writeArray(value, level); return;
            case Value::Kind::Object: writeObject(value, level); return;
        }
    }

private:
    void newLine(int level) {
        if (indent_ < 0) return;
        out_.push_back('\n');
        out_.append(static_cast<size_t>(level) * static_cast<size_t>(indent_), ' ');
    }

    void writeArray(const Value& array, int level) {
        out_.push_back('[');
        bool first = true;
        for (const Value& item : array.items()) {
            if (!first) out_.push_back(',');
            first = false;
            newLine(level + 1);
            write(item, level + 1);
        }
        if (!first) newLine(level);
        out_.push_back(']');
    }

    void writeObject(const Value& object, int level) {
        out_.push_back('{');
        const auto members = object.members();
        bool first = true;
        for (size_t i : writingOrder(object)) {
            if (!first) out_.push_back(',');
            first = false;
            newLine(level + 1);
            appendQuoted(out_, members[i].name);
            out_ += indent_ < 0 ? ":" : ": ";
            write(members[i].value, level + 1);
        }
        if (!first) newLine(level);
        out_.push_back('}');
    }

    int indent_;
    std::string out_;
};

}  // namespace

std::uint32_t memberNameHash(std::string_view gbkName) {
    std::uint32_t h = 0;
    for (char16_t unit : platform::gbkToUtf16(gbkName)) h = h * 129u + unit + 0x9E370001u;
    return h;
}

std::string escapeForTemplate(std::string_view gbkText) {
    std::string out;
    out.reserve(gbkText.size());
    appendEscaped(out, gbkText, Controls::Escaped);
    return out;
}

std::string writeCompact(const Value& value) {
    Writer writer(-1);
    writer.write(value, 0);
    return writer.take();
}

std::string writeIndented(const Value& value, int indent) {
    Writer writer(std::max(indent, 0));
    writer.write(value, 0);
    return writer.take();
}

}  // namespace vusk::json
