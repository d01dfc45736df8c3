/*
 * Parses GBK text holding JSON into a Value tree by recursive descent, with some leniency: single
 * quotes, unquoted names and unknown escapes are accepted. One Parser serves one text; its methods
 * share the cursor `pos_` and move it past what they read. Malformed input gives an empty optional
 * that each caller passes up, so no partial tree gets out. Text is copied by whole GBK characters,
 * because the second byte of one can look like an ASCII character.
 */
#include "json/reader.h"

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "platform/size_limits.h"

namespace vusk::json {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes from 0x80 up let double-byte characters appear in unquoted names.
bool isNameByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(static_cast<char>(c)) || c == '_' || c == '$' ||
           c >= 0x80;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Roughly the decimal exponent of a JSON number's first significant digit
// (positive when the number is 1 or more); enough to tell an overflow from an
// underflow.
long long decimalMagnitude(std::string_view lexeme) {
    // "123.4" gives 3, "0.001" gives -2 and "1e400" gives 1 + 400 = 401. The lexeme must already
    // have passed parseNumber's checks, since the exponent loop takes what follows the sign as
    // digits.
    size_t i = lexeme.starts_with('-') ? 1 : 0;
    long long magnitude = 0;
    while (i < lexeme.size() && lexeme[i] == '0') ++i;
    bool significant = false;
    while (i < lexeme.size() && isDigit(lexeme[i])) ++magnitude, ++i, significant = true;
    if (i < lexeme.size() && lexeme[i] == '.') {
        ++i;
        for (; i < lexeme.size() && isDigit(lexeme[i]); ++i) {
            // Fraction digits after the first significant one do not move the magnitude; only
            // zeros ahead of it lower it.
            if (significant) continue;
            if (lexeme[i] != '0') significant = true;
            else --magnitude;
        }
    }
    if (i < lexeme.size() && (lexeme[i] == 'e' || lexeme[i] == 'E')) {
        ++i;
        const bool negative = i < lexeme.size() && lexeme[i] == '-';
        if (i < lexeme.size() && (lexeme[i] == '+' || lexeme[i] == '-')) ++i;
        long long exponent = 0;
        // Further digits are ignored once the exponent reaches 1,000,000,000, which keeps it below
        // ten thousand million and so well within a long long, however many digits the text has.
        for (; i < lexeme.size(); ++i)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (lexeme[i] - '0');
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

// Takes a Unicode code point and appends GBK. ASCII is the same in both and skips the conversion.
void appendCodePoint(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80)
        out.push_back(static_cast<char>(codePoint));
    else
        out += platform::codePointToGbk(codePoint);
}

// Member names seen so far in one object, so that a name read again replaces
// its value in place without a quadratic scan of large objects.
class MemberIndex {
public:
    // The position of `name` among `members`, or npos.
    size_t find(const std::vector<Member>& members, const std::string& name) {
        // Small objects are scanned directly and never pay for building the map.
        if (members.size() <= LinearLimit) {
            for (size_t i = 0; i < members.size(); ++i)
                if (members[i].name == name) return i;
            return npos;
        }
        // Catches up with members added since the last call. Names are unique, so the map's size
        // is also the index of the first member not yet entered: the first call with 17 members
        // enters all 17, later calls just the new ones. This relies on members being appended and
        // never removed or reordered.
        if (positions_.size() < members.size())
            for (size_t i = positions_.size(); i < members.size(); ++i) positions_.emplace(members[i].name, i);
        auto found = positions_.find(name);
        return found == positions_.end() ? npos : found->second;
    }

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    static constexpr size_t LinearLimit = 16;
    // Filled from the first members on once the object grows past LinearLimit;
    // a name appears once since duplicates never reach `members`.
    std::unordered_map<std::string, size_t> positions_;
};

// Each parse method starts with the cursor on the first character of its item and leaves it just
// after the last. After a failure the cursor has no meaning, except where readHex4 leaves it in
// place for its caller. The text is only viewed, so it must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Value> parseDocument() {
        std::optional<Value> value = parseValue(0);
        if (!value) return std::nullopt;
        skipBlanks();
        // Blanks may follow the value, but anything else makes the whole document invalid.
        if (pos_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches none of the characters callers look for, so they need no end
    // check of their own.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipBlanks() {
        while (!atEnd() && isBlank(text_[pos_])) ++pos_;
    }

    // What follows the word is not examined. In "truex" the word is consumed and the caller then
    // fails on the x, where it expects a separator, a closing bracket or the end.
    bool consumeWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    std::optional<Value> parseValue(int depth) {
        skipBlanks();
        if (atEnd()) return std::nullopt;
        const char c = text_[pos_];
        if (c == '{' || c == '[') {
            // The document's value has depth 0 and each object or array hands depth + 1 to its
            // contents. If the limit were 2, [[1]] would parse and [[[1]]] would fail at the third
            // bracket. Plain values do not count.
            if (depth >= limits::kJsonNestingDepth) return std::nullopt;  // rather than risk the stack
            return c == '{' ? parseObject(depth + 1) : parseArray(depth + 1);
        }
        if (c == '"' || c == '\'') {
            std::optional<std::string> text = parseString();
            if (!text) return std::nullopt;
            return Value(std::move(*text));
        }
        if (c == '-' || isDigit(c)) return parseNumber();
        if (consumeWord("true")) return Value(true);
        if (consumeWord("false")) return Value(false);
        if (consumeWord("null")) return Value();
        return std::nullopt;
    }

    std::optional<Value> parseObject(int depth) {
        ++pos_;  // '{'
        std::vector<Member> members;
        MemberIndex index;
        skipBlanks();
        if (peek() == '}') {
            ++pos_;
            return Value::object();
        }
        // A comma leads back to here and so demands another name, which makes {"a":1,} fail at the
        // brace.
        while (true) {
            skipBlanks();
            std::optional<std::string> name = parseName();
            if (!name) return std::nullopt;
            skipBlanks();
            if (peek() != ':') return std::nullopt;
            ++pos_;
            std::optional<Value> value = parseValue(depth);
            if (!value) return std::nullopt;
            // Looked up before the name is moved into `members`. For {"a":1,"b":2,"a":3} the
            // second "a" finds position 0, so the result is a = 3 followed by b = 2.
            const size_t existing = index.find(members, *name);
            if (existing == MemberIndex::npos)
                members.push_back(Member{std::move(*name), std::move(*value)});
            else
                members[existing].value = std::move(*value);
            skipBlanks();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() != '}') return std::nullopt;
            ++pos_;
            break;
        }
        return Value::objectOf(std::move(members));
    }

    std::optional<Value> parseArray(int depth) {
        ++pos_;  // '['
        Value array = Value::array();
        skipBlanks();
        if (peek() == ']') {
            ++pos_;
            return array;
        }
        while (true) {
            // An empty array has returned already, so a value is required here; in [1,] the
            // closing bracket is no value and the parse fails.
            std::optional<Value> item = parseValue(depth);
            if (!item) return std::nullopt;
            array.push(std::move(*item));
            skipBlanks();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() != ']') return std::nullopt;
            ++pos_;
            return array;
        }
    }

    // A quoted name may be empty or hold any characters, while a bare one needs at least one name
    // byte and may start with a digit.
    std::optional<std::string> parseName() {
        if (peek() == '"' || peek() == '\'') return parseString();
        const size_t start = pos_;
        // Only the first byte of a character is tested, then the whole character is stepped over,
        // since a second byte may be one that isNameByte refuses.
        while (!atEnd() && isNameByte(static_cast<unsigned char>(text_[pos_])))
            pos_ += platform::gbk::charLength(text_, pos_);
        if (pos_ == start) return std::nullopt;
        return std::string(text_.substr(start, pos_ - start));
    }

    // A text in double or single quotes, its escapes decoded.
    std::optional<std::string> parseString() {
        const char quote = text_[pos_++];
        std::string out;
        while (!atEnd()) {
            const char c = text_[pos_];
            if (c == quote) {
                ++pos_;
                return out;
            }
            if (c != '\\') {
                // The second byte of a GBK character can be 0x5C, the code of a backslash. Copying
                // the character whole keeps that byte from being read as the start of an escape.
                const size_t n = platform::gbk::charLength(text_, pos_);
                out.append(text_.substr(pos_, n));
                pos_ += n;
                continue;
            }
            if (!parseEscape(out)) return std::nullopt;
        }
        return std::nullopt;  // no closing quote
    }

    // REQUIRES: text_[pos_] is a backslash.
    bool parseEscape(std::string& out) {
        // A backslash that ends the text has nothing to escape and fails the string.
        if (pos_ + 1 >= text_.size()) return false;
        const char e = text_[pos_ + 1];
        pos_ += 2;
        switch (e) {
            case '"': out.push_back('"'); return true;
            case '\'': out.push_back('\''); return true;
            case '\\': out.push_back('\\'); return true;
            case '/': out.push_back('/'); return true;
            case 'b': out.push_back('\b'); return true;
            case 'f': out.push_back('\f'); return true;
            case 'n': out.push_back('\n'); return true;
            case 'r': out.push_back('\r'); return true;
            case 't': out.push_back('\t'); return true;
            case 'u': return parseUnicodeEscape(out);
            default:
                // Kept as written: the backslash, then the character after it
                // (whole, when that is a double-byte character).
                pos_ -= 1;
                // The cursor now stands on the character after the backslash, and parseString's
                // loop copies it next, so \q yields both characters. It cannot be a quote or
                // another backslash, as those have cases above.
                out.push_back('\\');
                return true;
        }
    }

    // The cursor moves only once all four digits are read, so a failed call consumes nothing.
    std::optional<char32_t> readHex4() {
        if (pos_ + 4 > text_.size()) return std::nullopt;
        char32_t unit = 0;
        for (size_t i = 0; i < 4; ++i) {
            const int d = hexDigit(text_[pos_ + i]);
            if (d < 0) return std::nullopt;
            unit = unit * 16 + static_cast<char32_t>(d);
        }
        pos_ += 4;
        return unit;
    }

    // After "\u": four hex digits, and a low surrogate's escape after a high one.
    bool parseUnicodeEscape(std::string& out) {
        std::optional<char32_t> unit = readHex4();
        if (!unit) return false;
        // The two halves carry 10 bits each. For D83D and DE00 that is 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600.
        if (*unit >= 0xD800 && *unit <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
            const size_t mark = pos_;
            pos_ += 2;
            std::optional<char32_t> low = readHex4();
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                appendCodePoint(out, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
                return true;
            }
            // Going back lets the second escape be read again by itself: D83D followed by 0041
            // gives "?A", and bad digits there fail the string on that second reading.
            pos_ = mark;  // not a pair: the high half stands alone
        }
        // A lone half is no character and has no GBK form, so a question mark takes its place.
        if (*unit >= 0xD800 && *unit <= 0xDFFF)
            out.push_back('?');
        else
            appendCodePoint(out, *unit);
        return true;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    std::optional<Value> parseNumber() {
        const size_t start = pos_;
        bool integral = true;
        if (peek() == '-') ++pos_;
        // A leading 0 ends the integer part. In "012" the number is 0, and the caller then rejects
        // the 1 that follows.
        if (peek() == '0') {
            ++pos_;
        } else if (isDigit(peek())) {
            while (isDigit(peek())) ++pos_;
        } else {
            return std::nullopt;
        }
        if (peek() == '.') {
            integral = false;
            ++pos_;
            if (!isDigit(peek())) return std::nullopt;
            while (isDigit(peek())) ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            integral = false;
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!isDigit(peek())) return std::nullopt;
            while (isDigit(peek())) ++pos_;
        }
        // The lexeme is stored with the number, so the digits as written survive even where a
        // double cannot hold them exactly.
        const std::string_view lexeme = text_.substr(start, pos_ - start);
        const char* first = lexeme.data();
        const char* last = lexeme.data() + lexeme.size();
        if (integral) {
            std::int64_t number = 0;
            // 9223372036854775807 still fits; one more is out of range and goes on to the double
            // conversion below.
            auto [end, ec] = std::from_chars(first, last, number);
            if (ec == std::errc() && end == last) return Value::integerWithLexeme(number, std::string(lexeme));
            // Too large for 64 bits: held as a double, its lexeme kept.
        }
        double number = 0;
        auto [end, ec] = std::from_chars(first, last, number);
        if (ec == std::errc::result_out_of_range) {
            // from_chars leaves the value alone; overflow becomes infinity,
            // underflow zero, as strtod gives them.
            number = decimalMagnitude(lexeme) > 0 ? HUGE_VAL : 0.0;
            if (lexeme.starts_with('-')) number = -number;
        } else if (ec != std::errc() || end != last) {
            return std::nullopt;
        }
        return Value::doubleWithLexeme(number, std::string(lexeme));
    }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

// Running out of memory is reported like malformed text; other exceptions pass through to the
// caller.
std::optional<Value> parse(std::string_view text) {
    try {
        return Parser(text).parseDocument();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace vusk::json
