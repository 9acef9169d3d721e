#pragma once

#include "game/data/level_kind.hpp"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace kb {

/// The kinds of level that do something their own way, each registered once by its folder under the name of its
/// row. Shared code asks a row's `own()`, or loops over these; it never names a kind.
class EventKinds {
public:
    struct Entry {
        std::string_view name;
        const EventKind* kind = nullptr;

        /// The row registered under its name.
        const LevelKind& row() const { return levelKind(name); }
    };

    /// Registers a `Kind` for the row of its `Kind::name`, in the place of any registered before under that name.
    template <class Kind> static Entry add() { return add(Kind::name, std::make_unique<const Kind>()); }

    /// The kind registered under that name; null when there is none.
    static const Entry* find(std::string_view name);
    /// The special-event sub-type of the kind registered under that name, for what stores or loads it by its
    /// number; none for a name that no kind has, or a kind that nothing numbers.
    static SPECIAL_EVENT_SUB_TYPE event(std::string_view name);
    /// Every kind registered, in the order of registration.
    static std::span<const Entry> all();

private:
    static Entry add(std::string_view name, std::unique_ptr<const EventKind> kind);
};

} // namespace kb
