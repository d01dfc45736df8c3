#pragma once
// A view of a value that shows what the writers hide: members in insertion
// order, number lexemes marked with "#", strings quoted as they are.
#include <string>

#include "json/value.h"

namespace vusk::json::test {

inline std::string describe(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null: return "null";
        case Value::Kind::Boolean: return value.asBool() ? "true" : "false";
        case Value::Kind::Integer: return "#" + value.numberLexeme();
        case Value::Kind::Double: return "#" + value.numberLexeme() + "d";
        case Value::Kind::String: return "\"" + value.asString() + "\"";
        case Value::Kind::Array: {
            std::string out = "[";
            for (const Value& item : value.items()) out += (out.size() > 1 ? "," : "") + describe(item);
            return out + "]";
        }
        case Value::Kind::Object: {
            std::string out = "{";
            for (const Member& member : value.members())
                out += (out.size() > 1 ? "," : "") + member.name + ":" + describe(member.value);
            return out + "}";
        }
    }
    return "?";
}

}  // namespace vusk::json::test
