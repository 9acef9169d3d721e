/*
 * Serves reads and changes from a map in memory and notes which keys have changed. Saving passes
 * those keys and the map to the file, which stores the keys still present and deletes the others.
 */
#include "platform/preferences.hpp"

#include "platform/preference_file.hpp"

namespace kb::platform {

// The file fills values_ while it is being constructed, so values_ must be declared before file_.
Preferences::Preferences(const std::string& folder) : file_(std::make_unique<PreferenceFile>(folder, values_)) {}

// The save comes before file_ is destroyed, so the copy renewed there includes it.
Preferences::~Preferences() { save(); }

template <class T> const T* Preferences::find(std::string_view key) const {
    const auto entry = values_.find(key);
    return entry == values_.end() ? nullptr : std::get_if<T>(&entry->second);
}

int Preferences::getInt(std::string_view key, int fallback) const {
    const auto* value = find<std::int32_t>(key);
    return value ? *value : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    const auto* value = find<float>(key);
    return value ? *value : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    const auto* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Preferences::set(std::string_view key, PreferenceValue value) {
    const auto entry = values_.find(key);
    if (entry == values_.end()) {
        values_.emplace(key, std::move(value));
    } else if (entry->second != value) {
        // The type counts as well as the value: replacing the integer 1 with 1.0f is a change.
        entry->second = std::move(value);
    } else {
        return;
    }
    changedKeys_.emplace(key);
}

void Preferences::deleteKey(std::string_view key) {
    if (const auto entry = values_.find(key); entry != values_.end()) {
        // The key is noted first, since erasing the entry destroys it.
        changedKeys_.insert(entry->first);
        values_.erase(entry);
    }
}

void Preferences::deleteAll() {
    for (const auto& [key, value] : values_) changedKeys_.insert(key);
    values_.clear();
}

bool Preferences::wasLost() const { return file_->wasLost(); }

bool Preferences::save() {
    if (changedKeys_.empty()) return true;
    // On failure changedKeys_ is kept, so the next save tries the same keys again.
    if (!file_->write(changedKeys_, values_)) return false;
    changedKeys_.clear();
    return true;
}

} // namespace kb::platform
