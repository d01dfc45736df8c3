#pragma once
// Field descriptors: every record lists its fields as an ordered table of
// (name, kind, member), so one writer and one reader serve every record.
// A nested record or a detail list is reached through its owning field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/datetime.h"

namespace vusk::messages {

enum class FieldKind { Text, Integer, Float, Date, DateTime, Record, Details };

template <class Owner, class Member>
struct FieldDescriptor {
    using OwnerType = Owner;
    using MemberType = Member;
    std::string_view name;
    FieldKind kind;
    Member Owner::*member;
};

template <class Owner>
constexpr auto textField(std::string_view name, std::string Owner::*member) {
    return FieldDescriptor<Owner, std::string>{name, FieldKind::Text, member};
}
template <class Owner>
constexpr auto integerField(std::string_view name, std::int32_t Owner::*member) {
    return FieldDescriptor<Owner, std::int32_t>{name, FieldKind::Integer, member};
}
template <class Owner>
constexpr auto floatField(std::string_view name, double Owner::*member) {
    return FieldDescriptor<Owner, double>{name, FieldKind::Float, member};
}
template <class Owner>
constexpr auto dateField(std::string_view name, platform::TDateTime Owner::*member) {
    return FieldDescriptor<Owner, platform::TDateTime>{name, FieldKind::Date, member};
}
template <class Owner>
constexpr auto dateTimeField(std::string_view name, platform::TDateTime Owner::*member) {
    return FieldDescriptor<Owner, platform::TDateTime>{name, FieldKind::DateTime, member};
}
template <class Owner, class Nested>
constexpr auto recordField(std::string_view name, Nested Owner::*member) {
    return FieldDescriptor<Owner, Nested>{name, FieldKind::Record, member};
}
template <class Owner, class List>
constexpr auto detailsField(std::string_view name, List Owner::*member) {
    return FieldDescriptor<Owner, List>{name, FieldKind::Details, member};
}

// Calls fn(descriptor) for each field of Record in declaration order.
template <class Record, class Fn>
constexpr void forEachField(Fn&& fn) {
    std::apply([&](const auto&... field) { (fn(field), ...); }, Record::fieldTable());
}

template <class Record>
constexpr std::size_t fieldCount = std::tuple_size_v<decltype(Record::fieldTable())>;

}  // namespace vusk::messages
