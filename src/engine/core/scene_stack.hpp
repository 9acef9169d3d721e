/*
 * Holds the state behind `SceneManager`: the scenes it owns, and a queue that `request` fills and
 * `carryOutRequests` empties in order. Creating a scene skips the queue and takes effect at once.
 */
#pragma once

#include "engine/core/scene.hpp"

#include <deque>

namespace kb::detail {

/// The loaded scenes and the queue of requests behind `SceneManager`.
class SceneStack {
public:
    enum class Action { LoadSingle, LoadAdditive, Unload };

    std::shared_ptr<SceneOperation> request(Action action, std::string_view name);
    void carryOutRequests();
    bool busy() const { return !requests_.empty(); }

    Scene& create(std::string name);
    Scene* find(std::string_view name) const;
    std::vector<Scene*> loaded() const;
    Scene& kept() { return kept_; }
    Scene& active();
    void setActive(Scene& scene);
    // A scene under construction comes before the active one, so builders fill their own scene.
    Scene& sceneForNewObjects() { return building_ ? *building_ : active(); }
    void buildAside(std::string name, const std::function<void(Scene&)>& build);
    void unloadEverything();

private:
    struct Request {
        Action action;
        std::string name;
        std::shared_ptr<SceneOperation> operation;
    };

    bool carryOut(const Request& request);
    bool load(std::string_view name, LoadMode mode);
    void unload(const std::vector<Scene*>& scenes);

    // Held apart from `loaded_`, so that a single load does not take it down.
    Scene kept_{"Kept"};
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::deque<Request> requests_;
    // May be empty; `active()` then chooses or creates a scene.
    Ref<Scene> active_;
    Ref<Scene> building_;
};

} // namespace kb::detail
