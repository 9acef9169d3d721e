#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Declares an enumeration, numbered from 0, whose member names are saved, reported or read from
/// documents. `nameOf`, `parseEnum` and `membersOf` work on it.
#define KB_NAMED_ENUM(Name, ...)                                                                                       \
    enum class Name { __VA_ARGS__ };                                                                                   \
    constexpr std::string_view memberList(Name) { return #__VA_ARGS__; }

namespace kb {

template <class E>
concept NamedEnum = requires(E value) {
    memberList(value);
};

namespace detail {
std::vector<std::string> splitMemberList(std::string_view list);

template <NamedEnum E> const std::vector<std::string>& memberNames() {
    static const std::vector<std::string> names = splitMemberList(memberList(E{}));
    return names;
}
} // namespace detail

/// The member's name as declared, or its number when the value is not a member.
template <NamedEnum E> std::string nameOf(E value) {
    const auto& names = detail::memberNames<E>();
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::to_string(static_cast<int>(value));
}

/// The member with exactly this name.
template <NamedEnum E> std::optional<E> parseEnum(const std::string& name) {
    const auto& names = detail::memberNames<E>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

/// Every member, in declaration order.
template <NamedEnum E> std::vector<E> membersOf() {
    std::vector<E> members(detail::memberNames<E>().size());
    for (std::size_t i = 0; i < members.size(); ++i) members[i] = static_cast<E>(i);
    return members;
}

} // namespace kb
