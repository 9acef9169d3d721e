#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace kb {

/// One tuning value: its key, how its text is read, and where it goes.
class TuningRow {
public:
    /// `target` is a variable or saved value to assign, or a function to call.
    template <class T, class Target>
    TuningRow(const char* key, std::optional<T> (*parse)(const std::string&), Target&& target) : key_(key) {
        apply_ = [parse, write = writerFor<T>(std::forward<Target>(target))](const std::string& text) {
            const std::optional<T> value = parse(text);
            if (value) write(*value);
            return value.has_value();
        };
    }

    const char* key() const { return key_; }
    /// False, with the target left alone, when the text cannot be read.
    bool apply(const std::string& text) const { return apply_(text); }

private:
    template <class T, class Target> static auto writerFor(Target&& target) {
        if constexpr (std::is_invocable_v<Target, T>)
            return target;
        else
            return [&target](const T& value) { target = value; };
    }

    const char* key_;
    std::function<bool(const std::string&)> apply_;
};

using TuningTable = std::vector<TuningRow>;

/// Every key that the operator can tune, in the order of application.
namespace remoteKeys {

TuningTable general();
/// These belong together: the first that cannot be read leaves the rest unapplied.
TuningTable safariParking();
TuningTable closing();
/// Handed on once the also-play tiles have been asked for.
TuningTable storePacks();
/// Applied after the chapters that the new thresholds open have been unlocked.
TuningTable afterUnlocks();

/// The "extras" of the older dynamic-values document.
TuningTable dynamicExtras();

} // namespace remoteKeys
} // namespace kb
