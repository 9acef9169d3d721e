/*
 * Passes preference writes from any calling thread to the one that updates the broker. The static
 * setters append to a single locked queue, and each update empties it into the store in order, so
 * the later of two writes to a key wins.
 */
#include "game/data/prefs_broker.hpp"

#include "engine/core/scene.hpp"
#include "game/data/saved.hpp"

#include <deque>
#include <mutex>
#include <variant>

namespace kb {
namespace {

struct PrefsData {
    std::string Key;
    std::variant<int, float, std::string> Value;
};

std::deque<PrefsData> prefs;
std::mutex prefsLock;

void enqueue(PrefsData write) {
    const std::scoped_lock lock(prefsLock);
    prefs.push_back(std::move(write));
}

} // namespace

void PrefsBroker::SetInt(std::string key, int value) { enqueue({std::move(key), value}); }

void PrefsBroker::SetFloat(std::string key, float value) { enqueue({std::move(key), value}); }

void PrefsBroker::SetString(std::string key, std::string value) { enqueue({std::move(key), std::move(value)}); }

void PrefsBroker::onAwake() { SceneManager::keepAcrossLoads(object()); }

void PrefsBroker::onUpdate() {
    // Held for the whole drain: setters on other threads wait, and one called from within a write
    // would lock this mutex twice.
    const std::scoped_lock lock(prefsLock);
    while (!prefs.empty()) {
        const PrefsData next = std::move(prefs.front());
        prefs.pop_front();
        std::visit([&](const auto& value) { store::write(next.Key, value, Flush::Later); }, next.Value);
    }
}

} // namespace kb
