#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

namespace kb {

namespace detail {
class SceneStack;
}

/// A named set of root objects that is loaded and unloaded as one.
class Scene final : public Referable {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<Object*>& roots() const { return roots_; }
    /// A new root object in this scene.
    Object& add(std::string name, Vec3 position = {}, Quat rotation = {});
    /// Moves the object here as a root, keeping its world pose.
    void adopt(Object& object);

private:
    friend class Object;
    friend class detail::SceneStack;
    std::string name_;
    std::vector<Object*> roots_;
};

enum class LoadMode { Single, Additive };

/// A requested load or unload. Keep it to follow it, or drop it.
struct SceneOperation {
    /// While false, the load stays at 0.9 and holds back the requests behind it.
    bool allowActivation = true;
    float progress = 0;
    bool isDone = false;
    /// There was no such scene, or its builder threw.
    bool failed = false;
    Event<> completed;
};

/// Requests are carried out in order at the start of the next frame; the caller runs on.
namespace SceneManager {

using Builder = std::function<void(Scene&)>;

/// Makes a scene loadable, replacing any of that name. Names ignore case.
void define(std::string name, Builder builder);
void undefine(std::string_view name);
bool canLoad(std::string_view name);

std::shared_ptr<SceneOperation> load(std::string_view name, LoadMode mode = LoadMode::Single);
inline std::shared_ptr<SceneOperation> loadAdditive(std::string_view name) { return load(name, LoadMode::Additive); }
/// Ends as failed, with no fault, if no such scene is loaded by then.
std::shared_ptr<SceneOperation> unload(std::string_view name);
/// Whether any request is still waiting.
bool busy();

/// An empty scene, added at once.
Scene& create(std::string name);
/// Builds a defined scene as a load would, but apart from every other: none of its objects wakes, and all are gone
/// when this returns. What its builder throws is passed on, which tells whether it can be loaded.
void buildAside(std::string_view name);
Scene* find(std::string_view name);
inline bool isLoaded(std::string_view name) { return find(name) != nullptr; }
/// In order of loading, without the scene of kept objects.
std::vector<Scene*> loadedScenes();
/// Where new root objects go.
Scene& active();
void setActive(Scene& scene);
/// Makes the object a root that no load destroys.
void keepAcrossLoads(Object& object);

/// After the scene's components have woken, and before their first frames.
inline Event<Scene&, LoadMode> sceneLoaded;
/// After the scene's objects are gone.
inline Event<Scene&> sceneUnloaded;
/// As a single load has taken every scene before it down and freed their objects, before the scene named is built:
/// what they kept for a load of their own may go now, if it is not that, so that the two are never held together.
inline Event<std::string_view> scenesLeftFor;
inline Event<Scene&> activeSceneChanged;

} // namespace SceneManager

/// The roots of every scene, and the kept objects last.
std::vector<Object*> rootObjects();

// These walk every active object: call them at start-up, not every frame.
/// By name, or by "name/child/...".
Object* findObject(std::string_view path);
Object* findWithTag(std::string_view tag);
std::vector<Object*> findAllWithTag(std::string_view tag);

template <class T> T* findOfType(Search search = Search::ActiveOnly) {
    for (const Object* root : rootObjects())
        if (T* found = root->isSeenBy(search) ? root->getInChildren<T>(search) : nullptr) return found;
    return nullptr;
}

template <class T> std::vector<T*> findAllOfType(Search search = Search::ActiveOnly) {
    std::vector<T*> all;
    for (const Object* root : rootObjects())
        if (root->isSeenBy(search))
            for (T* found : root->getAllInChildren<T>(search)) all.push_back(found);
    return all;
}

/// The guard of a service that exists once. The first to call it becomes `instance` and is kept
/// across loads; a later copy destroys its own object and gets false.
template <class T> bool claimPersistentInstance(Ref<T>& instance, T* candidate) {
    if (instance && instance.get() != candidate) {
        candidate->setEnabled(false);
        candidate->object().destroy();
        return false;
    }
    instance = candidate;
    SceneManager::keepAcrossLoads(candidate->object());
    return true;
}

} // namespace kb
