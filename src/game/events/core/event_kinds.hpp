#pragma once

#include "game/data/level_kind.hpp"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace kb {

/// The kinds of level that do something their own way, each registered once by its folder under the name it is
/// known by, in capitals. Shared code asks a row's `own()`, or loops over these; it never names a kind.
class EventKinds {
public:
    struct Entry {
        std::string_view name;
        LevelKind::Key key;
        const EventKind* kind = nullptr;
    };

    /// Registers a `Kind` for the row of `key` under `name`, in the place of any registered before under that
    /// name.
    template <class Kind> static Entry add(std::string_view name, LevelKind::Key key) {
        return add(name, key, std::make_unique<const Kind>());
    }
    template <class Kind> static Entry add(std::string_view name, SPECIAL_EVENT_SUB_TYPE event) {
        return add<Kind>(name, LevelKind::Key{LevelKind::Play::Event, event});
    }

    /// The kind registered under that name, or for that row; null when there is none.
    static const Entry* find(std::string_view name);
    static const Entry* of(LevelKind::Key key);
    /// The special-event sub-type of the kind registered under that name, for what stores or loads it by its
    /// number; none for a name that no kind has.
    static SPECIAL_EVENT_SUB_TYPE event(std::string_view name);
    /// Every kind registered, in the order of registration.
    static std::span<const Entry> all();

private:
    static Entry add(std::string_view name, LevelKind::Key key, std::unique_ptr<const EventKind> kind);
};

} // namespace kb
