#pragma once
// The JSON value of the library: null, boolean, integer, double, string,
// array or object. Strings (and member names) hold GBK bytes; bytes >= 0x80
// are opaque text. A number keeps the text it was read from (its lexeme), so
// reading it back as text gives exactly what the sender wrote.
#include <cstdint>
#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::json {

struct Member;

class Value {
public:
    enum class Kind { Null, Boolean, Integer, Double, String, Array, Object };

    // Constructors stay out of line: Member is incomplete here.
    Value() noexcept;
    Value(std::nullptr_t) noexcept;
    Value(bool b) noexcept;
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Value(T number) : Value(integerValue(number)) {}
    Value(double number);
    Value(std::string text) noexcept;
    Value(std::string_view text);
    Value(const char* text);

    static Value object();
    static Value array();
    // A number standing as `lexeme` in the source; REQUIRES: `lexeme` is a JSON
    // number whose value is `number` (used by the reader).
    static Value integerWithLexeme(std::int64_t number, std::string lexeme);
    static Value doubleWithLexeme(double number, std::string lexeme);
    // An object holding `members`; REQUIRES: no two share a name.
    static Value objectOf(std::vector<Member> members);

    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Kind kind() const noexcept { return kind_; }
    bool isNull() const noexcept { return kind_ == Kind::Null; }
    bool isBool() const noexcept { return kind_ == Kind::Boolean; }
    bool isInteger() const noexcept { return kind_ == Kind::Integer; }
    bool isDouble() const noexcept { return kind_ == Kind::Double; }
    bool isNumber() const noexcept { return isInteger() || isDouble(); }
    bool isString() const noexcept { return kind_ == Kind::String; }
    bool isArray() const noexcept { return kind_ == Kind::Array; }
    bool isObject() const noexcept { return kind_ == Kind::Object; }

    // Typed accessors; each throws vusk::Error for a value of another kind
    // (asDouble also takes an integer).
    bool asBool() const;
    std::int64_t asInteger() const;
    double asDouble() const;
    const std::string& asString() const;
    // The value as text: a string itself, a number its lexeme, true/false as
    // "true"/"false", null as "", an array or object its compact JSON text.
    std::string asText() const;
    // The lexeme of a number; REQUIRES: isNumber().
    const std::string& numberLexeme() const;

    // Items of an array or members of an object; 0 for any other kind.
    std::size_t size() const noexcept;
    // Array items; empty for any other kind.
    std::span<const Value> items() const noexcept;
    std::span<Value> items() noexcept;
    // Object members in insertion order; empty for any other kind.
    std::span<const Member> members() const noexcept;
    std::span<Member> members() noexcept;
    // An array item; throws vusk::Error when not an array or out of range.
    const Value& at(std::size_t index) const;
    Value& at(std::size_t index);

    // The member named exactly `key` (case-sensitive), or nullptr (also when
    // this is not an object).
    const Value* find(std::string_view key) const noexcept;
    Value* find(std::string_view key) noexcept;
    // The member `key` as text (asText); "" when missing or not an object.
    std::string textOf(std::string_view key) const;

    // Adds member `key`, or replaces its value in place when it exists; throws
    // vusk::Error when this is not an object.
    Value& set(std::string_view key, Value value);
    // Appends an item; throws vusk::Error when this is not an array.
    Value& push(Value value);

private:
    template <std::integral T>
    static Value integerValue(T number) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (number > static_cast<std::uint64_t>(INT64_MAX))
                return doubleWithLexeme(static_cast<double>(number), std::to_string(number));
        }
        return integerWithLexeme(static_cast<std::int64_t>(number), std::to_string(number));
    }

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    std::int64_t integer_ = 0;
    double double_ = 0;
    std::string text_;  // a string's bytes, or a number's lexeme
    std::vector<Value> items_;
    std::vector<Member> members_;
};

struct Member {
    std::string name;
    Value value;
};

}  // namespace vusk::json
