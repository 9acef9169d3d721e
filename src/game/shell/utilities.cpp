/*
 * Small helpers for scenes, object trees and delayed calls, which check for a missing object
 * before they use it.
 */
#include "game/shell/utilities.hpp"

#include "engine/core/scene.hpp"

namespace kb {
namespace {

// An empty callback is allowed; the wait then ends without effect.
Routine callLater(float delay, std::function<void()> callback) {
    co_await seconds(delay);
    if (callback) callback();
}

} // namespace

bool SceneManagerExtension::IsSceneLoaded(std::string_view sceneName) {
    return std::ranges::count(SceneManager::loadedScenes(), sceneName, &Scene::name) > 0;
}

void ObjectTreeExtensions::RunOnChildrenRecursive(Ref<Object> object, const std::function<void(Object&)>& action) {
    if (!object) return;
    // Copied before the action runs, so that the action may add or remove children without
    // upsetting the loop.
    const std::vector<Ref<Object>> children(object->children().begin(), object->children().end());
    action(*object);
    for (const Ref<Object>& child : children) RunOnChildrenRecursive(child, action);
}

void Extension::DestroyChildren(Ref<Object> parent) {
    // Counts down, so that removing a child does not shift the indices still to come.
    for (int i = parent ? parent->childCount() : 0; i-- > 0;) parent->child(i).destroy();
}

void Extension::InvokeDelayed(Ref<Component> owner, float delay, std::function<void()> callback) {
    if (owner) owner->run(callLater(delay, std::move(callback)));
}

void Extension::SetHailingScale(Ref<Object> element, float distance, float maxDistance, float MinScale,
                                float MaxScale) {
    // With scales 0.5 to 1.5 and a `maxDistance` of 100, a distance of 25 gives 0.75.
    if (element) element->setLocalScale(Vec3(lerp(MinScale, MaxScale, inverseLerp(0, maxDistance, distance))));
}

} // namespace kb
