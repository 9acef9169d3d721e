/*
 * Scenes are named builders kept as resources. A load or unload asked of `SceneManager` only joins
 * a queue, which `carryOutRequests` works through later. A single load takes the loaded scenes
 * down, frees their objects, then runs the builder with the new objects asleep and raises the
 * events. This state sits in the `SceneStack` reached through `world()`. Kept objects live in a
 * scene outside its list, so loads pass them by, but the searches at the end cover them too.
 */
#include "engine/core/resources.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/timeline.hpp"
#include "engine/core/world.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace kb {
namespace {

using detail::world;
using Action = detail::SceneStack::Action;

constexpr float kReadyToActivate = 0.9f;

struct SceneDefinition {
    std::string name;
    SceneManager::Builder build;
};

/// Depth first over active objects, until `visit` returns true.
template <class Visit> bool visitActive(const std::vector<Object*>& objects, const Visit& visit) {
    // An inactive object hides its whole subtree. A parent is visited before its children, and the
    // first true ends the walk at every level.
    return std::ranges::any_of(objects, [&](Object* object) {
        return object->activeInHierarchy() && (visit(*object) || visitActive(object->children(), visit));
    });
}

} // namespace

Object& Scene::add(std::string name, Vec3 position, Quat rotation) {
    auto* object = new Object(std::move(name));
    object->attach(nullptr, this);
    object->setPose({position, rotation});
    return *object;
}

void Scene::adopt(Object& object) {
    if (object.dying_) return;
    // Leaves its parent first, so that it changes scene as a root.
    object.setParent(nullptr);
    object.detach();
    object.attach(nullptr, this);
}

namespace detail {

// The queue and the caller share the operation, so dropping it does not cancel the request.
std::shared_ptr<SceneOperation> SceneStack::request(Action action, std::string_view name) {
    return requests_.emplace_back(Request{action, std::string(name), std::make_shared<SceneOperation>()}).operation;
}

void SceneStack::carryOutRequests() {
    // What the new scenes ask for as they wake waits for the next frame, so each gets a first frame.
    for (std::size_t waiting = requests_.size(); waiting > 0; --waiting) {
        // Tested before it is taken off, so a held request keeps its place at the front and is
        // tried again at the next call.
        if (SceneOperation& next = *requests_.front().operation; !next.allowActivation) {
            next.progress = kReadyToActivate;
            return;
        }
        // Moved out before it runs, since a builder or listener may add requests to the queue
        // meanwhile.
        const Request request = std::move(requests_.front());
        requests_.pop_front();
        request.operation->failed = !carryOut(request);
        request.operation->progress = 1;
        request.operation->isDone = true;
        // Raised last, so that listeners find the outcome already filled in.
        request.operation->completed.raise();
    }
}

bool SceneStack::carryOut(const Request& request) {
    if (request.action != Action::Unload)
        return load(request.name, request.action == Action::LoadSingle ? LoadMode::Single : LoadMode::Additive);
    Scene* const scene = find(request.name);
    if (scene) unload({scene});
    return scene != nullptr;
}

bool SceneStack::load(std::string_view name, LoadMode mode) {
    // Looked up before anything is taken down: an unknown name is reported and leaves the present
    // scenes standing. The shared pointer also keeps the builder alive if the name is redefined
    // while it runs.
    const auto definition = Resources::load<SceneDefinition>(name);
    if (!definition) return false;
    const std::vector<Scene*> previous = loaded();
    if (mode == LoadMode::Single) {
        unload(previous);
        // Freed now rather than at the frame's end, so that the scene to come is built in their room, not beside it.
        world().scheduler.sweep();
        // After the scheduler's sweep, so that ended routines are destroyed before the objects
        // their frames may refer to.
        world().lifecycle.sweep();
        SceneManager::scenesLeftFor.raise(definition->name);
    }

    Scene& scene = create(definition->name);
    if (mode == LoadMode::Single) {
        // Set before the builder runs, so that `active()` already gives the new scene; the event
        // waits until it is built.
        active_ = scene;
        timeline.levelLoadedAt = timeline.game;
    }
    bool built = false;
    {
        // Ends with this block, before the events below, as `sceneLoaded` is promised to come
        // after the components have woken.
        const BuildScope asleep;
        // Sends new root objects here even in an additive load, where another scene stays active.
        building_ = scene;
        // If the builder throws, `built` stays false and the operation ends as failed, but the
        // scene stays loaded with what was made so far.
        guarded(nullptr, [&] {
            definition->build(scene);
            built = true;
        });
        building_ = nullptr;
    }
    if (mode == LoadMode::Single) SceneManager::activeSceneChanged.raise(scene);
    SceneManager::sceneLoaded.raise(scene, mode);
    return built;
}

void SceneStack::unload(const std::vector<Scene*>& scenes) {
    // Dying objects may leave new ones behind, which go too.
    for (;;) {
        // Copied afresh in each pass, because destroying objects changes the scenes' own lists.
        std::vector<Object*> roots;
        for (const Scene* scene : scenes) roots.insert(roots.end(), scene->roots_.begin(), scene->roots_.end());
        if (roots.empty()) break;
        world().lifecycle.destroy(std::move(roots));
    }
    // Holds the scenes until their events are raised: listeners get a live scene that `find` and
    // `loaded` no longer give.
    std::vector<std::unique_ptr<Scene>> gone;
    for (auto& scene : loaded_)
        if (std::ranges::count(scenes, scene.get())) gone.push_back(std::move(scene));
    std::erase(loaded_, nullptr);
    // The next call of `active()` then picks the first scene left, or makes one.
    if (std::ranges::count(scenes, active_.get())) active_ = nullptr;
    for (const auto& scene : gone) SceneManager::sceneUnloaded.raise(*scene);
}

void SceneStack::buildAside(std::string name, const std::function<void(Scene&)>& build) {
    // Never enters `loaded_`, so lookups by name do not see it and no scene events are raised for
    // it.
    Scene aside(std::move(name));
    // Remembers the scene being built, if any, so that this may be called from within another
    // builder.
    const Ref<Scene> outer = std::exchange(building_, aside);
    const BuildScope asleep;
    // Must run on both ways out, as the objects have to go before `aside` itself does. New objects
    // made from here on no longer go to `aside`.
    const auto clear = [&] {
        building_ = outer;
        while (!aside.roots_.empty()) world().lifecycle.destroy(std::vector<Object*>(aside.roots_));
    };
    try {
        build(aside);
    } catch (...) {
        clear();
        throw;
    }
    clear();
}

// Pending requests are dropped first. Dying objects may make others, even in a new scene that
// `active()` creates, so both sides are emptied again until nothing is left.
void SceneStack::unloadEverything() {
    requests_.clear();
    while (!loaded_.empty() || !kept_.roots_.empty()) {
        unload(loaded());
        // The kept scene is not in `loaded_`, so it loses its objects but remains itself.
        unload({&kept_});
    }
}

Scene& SceneStack::create(std::string name) { return *loaded_.emplace_back(std::make_unique<Scene>(std::move(name))); }

// With two scenes of the same name, the one loaded first is found.
Scene* SceneStack::find(std::string_view name) const {
    const auto found =
        std::ranges::find_if(loaded_, [&](const auto& scene) { return equalsIgnoringCase(scene->name(), name); });
    return found == loaded_.end() ? nullptr : found->get();
}

std::vector<Scene*> SceneStack::loaded() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : loaded_) scenes.push_back(scene.get());
    return scenes;
}

Scene& SceneStack::active() {
    if (!active_) active_ = loaded_.empty() ? create("Untitled") : *loaded_.front();
    return *active_;
}

void SceneStack::setActive(Scene& scene) {
    // Raises the event only if the active scene really changes.
    if (std::exchange(active_, scene).get() != &scene) SceneManager::activeSceneChanged.raise(scene);
}

} // namespace detail

void SceneManager::define(std::string name, Builder builder) {
    Resources::add(name, std::make_shared<SceneDefinition>(SceneDefinition{name, std::move(builder)}));
}
void SceneManager::undefine(std::string_view name) { Resources::remove<SceneDefinition>(name); }
bool SceneManager::canLoad(std::string_view name) { return Resources::has<SceneDefinition>(name); }

std::shared_ptr<SceneOperation> SceneManager::load(std::string_view name, LoadMode mode) {
    return world().scenes.request(mode == LoadMode::Single ? Action::LoadSingle : Action::LoadAdditive, name);
}
std::shared_ptr<SceneOperation> SceneManager::unload(std::string_view name) {
    return world().scenes.request(Action::Unload, name);
}
bool SceneManager::busy() { return world().scenes.busy(); }
Scene& SceneManager::create(std::string name) { return world().scenes.create(std::move(name)); }
void SceneManager::buildAside(std::string_view name) {
    // Uses `find`, not `load`, so a miss reaches the caller as an exception and is not reported as
    // a fault as well.
    const auto definition = Resources::find<SceneDefinition>(name);
    if (!definition) throw std::invalid_argument(fmt::format("there is no scene {}", name));
    world().scenes.buildAside(definition->name, definition->build);
}
Scene* SceneManager::find(std::string_view name) { return world().scenes.find(name); }
std::vector<Scene*> SceneManager::loadedScenes() { return world().scenes.loaded(); }
Scene& SceneManager::active() { return world().scenes.active(); }
void SceneManager::setActive(Scene& scene) { world().scenes.setActive(scene); }
void SceneManager::keepAcrossLoads(Object& object) { world().scenes.kept().adopt(object); }

std::vector<Object*> rootObjects() {
    std::vector<Scene*> scenes = world().scenes.loaded();
    scenes.push_back(&world().scenes.kept());
    std::vector<Object*> roots;
    for (const Scene* scene : scenes) roots.insert(roots.end(), scene->roots().begin(), scene->roots().end());
    return roots;
}

Object* findObject(std::string_view path) {
    // For "door/handle" the slash is at 4: an object named "door" is sought, then its child
    // "handle". Without a slash the whole path is the name.
    const std::size_t slash = path.find('/');
    Object* found = nullptr;
    const bool matched = visitActive(rootObjects(), [&](Object& object) {
        if (object.name() != path.substr(0, slash)) return false;
        found = slash == path.npos ? &object : object.findChild(path.substr(slash + 1));
        // An object of the right name but without an active child at that path does not end the
        // search; a later namesake may have one.
        return found && found->activeInHierarchy();
    });
    // `found` may be left over from a failed try, so only `matched` decides.
    return matched ? found : nullptr;
}

Object* findWithTag(std::string_view tag) {
    Object* last = nullptr;
    // `last` is set at each visit, and the walk stops at the first with the tag, so it ends on the
    // match.
    return visitActive(rootObjects(), [&](Object& object) { return (last = &object)->hasTag(tag); }) ? last : nullptr;
}

std::vector<Object*> findAllWithTag(std::string_view tag) {
    std::vector<Object*> found;
    visitActive(rootObjects(), [&](Object& object) {
        if (object.hasTag(tag)) found.push_back(&object);
        // False keeps the walk going through the rest.
        return false;
    });
    return found;
}

} // namespace kb
