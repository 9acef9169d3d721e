#include "game/data/saved.hpp"

#include "game/data/list_encoding.hpp"
#include "platform/preferences.hpp"

namespace kb::store {

using platform::preferences;

namespace {
int heldBack = 0;
bool failing = false;
} // namespace

template <class T> T read(const std::string& key, const T& whenAbsent) {
    if constexpr (std::same_as<T, int>)
        return preferences().getInt(key, whenAbsent);
    else if constexpr (std::same_as<T, bool>)
        return preferences().getInt(key, whenAbsent ? 1 : 0) == 1;
    else if constexpr (std::same_as<T, float>)
        return preferences().getFloat(key, whenAbsent);
    else if constexpr (std::same_as<T, std::string>)
        return preferences().getString(key, whenAbsent);
    else
        return has(key) ? list_encoding::decode<T>(preferences().getString(key, "")) : whenAbsent;
}

template <class T> bool write(const std::string& key, const T& value, Flush flush) {
    if constexpr (std::integral<T>) {
        preferences().setInt(key, value);
    } else if constexpr (std::same_as<T, float>) {
        preferences().setFloat(key, value);
    } else if constexpr (std::same_as<T, std::string>) {
        preferences().setString(key, value);
    } else {
        const std::optional<std::string> text = list_encoding::encode(value);
        if (!text) return false;
        preferences().setString(key, *text);
    }
    if (flush == Flush::Now) save();
    return true;
}

bool has(const std::string& key) { return preferences().hasKey(key); }

void erase(const std::string& key) { preferences().deleteKey(key); }

void save() {
    if (heldBack > 0) return;
    const bool failed = !preferences().save();
    if (failed == failing) return;
    failing = failed;
    failingChanged.raise(failing);
}

bool isFailing() { return failing; }

Together::Together() { ++heldBack; }

Together::~Together() {
    if (--heldBack == 0) save();
}

#define KB_STORABLE(T)                                                                                                 \
    template T read(const std::string&, const T&);                                                                     \
    template bool write(const std::string&, const T&, Flush)

KB_STORABLE(int);
KB_STORABLE(bool);
KB_STORABLE(float);
KB_STORABLE(std::string);
KB_STORABLE(IntList);
KB_STORABLE(FloatList);
KB_STORABLE(BoolList);
KB_STORABLE(TextList);

} // namespace kb::store
