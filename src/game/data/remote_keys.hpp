#pragma once

#include "game/data/saved.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace kb {

/// One tuning value: its key, how its text is read, the range of a number, and where it goes.
class TuningRow {
    /// What a range bounds: the number, or each entry of a list of them.
    template <class T> using Bound = Range<std::conditional_t<std::same_as<T, float>, float, int>>;

public:
    /// `target` is a variable or saved value to assign, or a function to call. A saved number takes
    /// its own range unless the row gives one.
    template <class T, class Target>
    TuningRow(const char* key, std::optional<T> (*parse)(const std::string&), Target&& target,
              std::optional<Bound<T>> range = std::nullopt)
        : key_(key) {
        apply_ = [parse, range, accepts = acceptorFor<T>(target),
                  write = writerFor<T>(std::forward<Target>(target))](const std::string& text) {
            const std::optional<T> value = parse(text);
            if (!value || !holds(range, *value) || !accepts(*value)) return false;
            write(*value);
            return true;
        };
    }

    const char* key() const { return key_; }
    /// False, with the target left alone, when the text cannot be read or holds a number out of range.
    bool apply(const std::string& text) const { return apply_(text); }

private:
    template <class T, class Target> static auto writerFor(Target&& target) {
        if constexpr (std::is_invocable_v<Target, T>)
            return target;
        else
            return [&target](const T& value) { target = value; };
    }

    template <class T, class Target> static std::function<bool(const T&)> acceptorFor(const Target& target) {
        if constexpr (requires(const T& value) { target.accepts(value); })
            return [&target](const T& value) { return target.accepts(value); };
        else
            return [](const T&) { return true; };
    }

    template <class T> static bool holds(const std::optional<Bound<T>>& range, const T& value) {
        if constexpr (std::same_as<T, IntList>)
            return !range || std::ranges::all_of(value, [&](int entry) { return range->holds(entry); });
        else if constexpr (std::same_as<T, int> || std::same_as<T, float>)
            return !range || range->holds(value);
        else
            return true;
    }

    const char* key_;
    std::function<bool(const std::string&)> apply_;
};

using TuningTable = std::vector<TuningRow>;

/// Every key that the operator can tune, in the order of application.
namespace remoteKeys {

/// Where the rows that a kind of event keeps in its own folder are read among a table's shared rows, so that they keep
/// their place in the order of application: right after the shared row of a key, or right before it. Rows added at
/// one place are read in the order that they were added.
struct Place {
    /// Right after the shared row whose key is `after`; the empty key reads them before every shared row.
    Place(const char* after) : key(after) {}
    /// Right before the shared row whose key is `key`; the empty key reads them after every shared row.
    static Place before(const char* key) {
        Place place(key);
        place.beforeKey = true;
        return place;
    }

    std::string key;
    bool beforeKey = false;
};

TuningTable general();
/// Adds a kind's rows to `general()` at `place`. Adding a key again replaces its row.
void addToGeneral(const Place& place, TuningTable rows);
/// These belong together: the first that cannot be read leaves the rest unapplied.
TuningTable chained();
/// Adds a kind's rows to `chained()` as `addToGeneral` does.
void addToChained(const Place& place, TuningTable rows);
TuningTable closing();
/// Handed on once the also-play tiles have been asked for.
TuningTable storePacks();
/// Applied after the chapters that the new thresholds open have been unlocked.
TuningTable afterUnlocks();

/// The "extras" of the older dynamic-values document.
TuningTable dynamicExtras();

} // namespace remoteKeys
} // namespace kb
