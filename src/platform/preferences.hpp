#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace kb::platform {

class PreferenceFile;

using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

/// The device's key-value store. Reads and writes work on memory; save() makes them durable.
/// Main thread only.
class Preferences {
public:
    /// Opens or creates the store in `folder`. Throws StartupError if it cannot be written.
    explicit Preferences(const std::string& folder);
    /// Saves, as a phone does when its app quits.
    ~Preferences();

    /// A key that is absent, or that holds another type, reads as `fallback`.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    /// True only for the integer 1.
    bool getBool(std::string_view key) const { return getInt(key) == 1; }

    void setInt(std::string_view key, int value) { set(key, value); }
    void setFloat(std::string_view key, float value) { set(key, value); }
    void setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
    void setBool(std::string_view key, bool value) { set(key, value ? 1 : 0); }
    void set(std::string_view key, PreferenceValue value);

    bool hasKey(std::string_view key) const { return values_.contains(key); }
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Writes what changed in one transaction. If that fails (a full disk), the file keeps its last
    /// saved state and the changes wait for the next save.
    bool save();

    const PreferenceMap& all() const { return values_; }

    /// Neither the saved game nor its last good copy could be read, so the store began empty. Both were
    /// set aside under new names, to be mended by hand.
    bool wasLost() const;

private:
    template <class T> const T* find(std::string_view key) const;

    PreferenceMap values_;
    std::set<std::string> changedKeys_;
    std::unique_ptr<PreferenceFile> file_;
};

Preferences& preferences();

} // namespace kb::platform
