#include "json/value.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "json/writer.h"
#include "platform/error.h"

namespace vusk::json {

namespace {

[[noreturn]] void wrongKind(const char* wanted) { throw Error(std::string("JSON value is not ") + wanted); }

// The shortest text that reads back as `number` ("nan"/"inf" for those).
std::string shortestText(double number) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace

Value::Value() noexcept = default;
Value::Value(std::nullptr_t) noexcept {}
Value::Value(bool b) noexcept : kind_(Kind::Boolean), bool_(b) {}
Value::Value(std::string text) noexcept : kind_(Kind::String), text_(std::move(text)) {}
Value::Value(std::string_view text) : Value(std::string(text)) {}
Value::Value(const char* text) : Value(std::string(text)) {}
Value::Value(double number) : kind_(Kind::Double), double_(number), text_(shortestText(number)) {}

Value Value::object() {
    Value v;
    v.kind_ = Kind::Object;
    return v;
}

Value Value::array() {
    Value v;
    v.kind_ = Kind::Array;
    return v;
}

Value Value::objectOf(std::vector<Member> members) {
    Value v = object();
    v.members_ = std::move(members);
    return v;
}

Value Value::integerWithLexeme(std::int64_t number, std::string lexeme) {
    Value v;
    v.kind_ = Kind::Integer;
    v.integer_ = number;
    v.text_ = std::move(lexeme);
    return v;
}

Value Value::doubleWithLexeme(double number, std::string lexeme) {
    Value v;
    v.kind_ = Kind::Double;
    v.double_ = number;
    v.text_ = std::move(lexeme);
    return v;
}

Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

bool Value::asBool() const {
    if (!isBool()) wrongKind("a boolean");
    return bool_;
}

std::int64_t Value::asInteger() const {
    if (!isInteger()) wrongKind("an integer");
    return integer_;
}

double Value::asDouble() const {
    if (isInteger()) return static_cast<double>(integer_);
    if (!isDouble()) wrongKind("a number");
    return double_;
}

const std::string& Value::asString() const {
    if (!isString()) wrongKind("a string");
    return text_;
}

const std::string& Value::numberLexeme() const {
    if (!isNumber()) wrongKind("a number");
    return text_;
}

std::string Value::asText() const {
    switch (kind_) {
        case Kind::Null: return {};
        case Kind::Boolean: return bool_ ? "true" : "false";
        case Kind::Integer:
        case Kind::Double:
        case Kind::String: return text_;
        case Kind::Array:
        case Kind::Object: return writeCompact(*this);
    }
    return {};
}

std::size_t Value::size() const noexcept {
    if (isArray()) return items_.size();
    if (isObject()) return members_.size();
    return 0;
}

std::span<const Value> Value::items() const noexcept { return items_; }
std::span<Value> Value::items() noexcept { return items_; }
std::span<const Member> Value::members() const noexcept { return members_; }
std::span<Member> Value::members() noexcept { return members_; }

const Value& Value::at(std::size_t index) const {
    if (!isArray()) wrongKind("an array");
    if (index >= items_.size()) throw Error("JSON array index out of range");
    return items_[index];
}

Value& Value::at(std::size_t index) { return const_cast<Value&>(std::as_const(*this).at(index)); }

const Value* Value::find(std::string_view key) const noexcept {
    for (const Member& member : members_)
        if (member.name == key) return &member.value;
    return nullptr;
}

Value* Value::find(std::string_view key) noexcept { return const_cast<Value*>(std::as_const(*this).find(key)); }

std::string Value::textOf(std::string_view key) const {
    const Value* member = find(key);
    return member ? member->asText() : std::string();
}

Value& Value::set(std::string_view key, Value value) {
    if (!isObject()) wrongKind("an object");
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    members_.push_back(Member{std::string(key), std::move(value)});
    return members_.back().value;
}

Value& Value::push(Value value) {
    if (!isArray()) wrongKind("an array");
    items_.push_back(std::move(value));
    return items_.back();
}

}  // namespace vusk::json
