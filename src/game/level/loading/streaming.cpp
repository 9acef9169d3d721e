/*
 * Streams scenes in and out as the player's car enters triggers. SeamlessLevelManager adds scenery
 * whose root object is absent and unloads scenery after a delay, or, as a fade, replaces the world
 * with the day city. CityGate swaps its two scenes a moment after entry, with an overlay scene
 * timed to be up during the swap. Loads share one helper, which logs a scene that cannot be loaded
 * and carries on.
 */
#include "game/level/loading/streaming.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/constants.hpp"

namespace kb {
namespace {

constexpr auto kCityScene = "cityday";
constexpr auto kSignsScene = "roadsigns";
constexpr auto kOverlayScene = "Loader";
// From entry into a gate, the overlay is asked for at 0.3 s, the swap runs at 1 s, and the overlay
// goes at 0.3 + 1.5 = 1.8 s.
constexpr float kUnloadDelay = 2, kSwapDelay = 1, kOverlayDelay = 0.3f, kOverlaySeconds = 1.5f;
constexpr int kShortcutFingers = 4;

void loadIfThere(std::string_view scene, LoadMode mode = LoadMode::Additive) {
    if (!SceneManager::canLoad(scene)) return Log::error("There is no scene \"{}\" to stream in", scene);
    SceneManager::load(scene, mode);
}

void addUnlessPresent(std::string_view rootObject, std::string_view scene) {
    if (!findObject(rootObject)) loadIfThere(scene);
}

} // namespace

void SeamlessLevelManager::onStart() { addUnlessPresent("Ostrel_Tunnel_Part", "Ostrel_TunnelPart"); }

void SeamlessLevelManager::onTriggerEnter(Collider& other) {
    if (!other.hasTag(ZivGameConstants::PLAYER_TAG)) return;
    if (isFade) {
        // This must come first: a single load replaces what is loaded, and would take the additive
        // scene with it.
        loadIfThere(kCityScene, LoadMode::Single);
        return loadIfThere(sceneAfterFade);
    }
    if (createCity) addUnlessPresent("City", kCityScene);
    if (createRoadSigns) addUnlessPresent("RoadSigns", kSignsScene);
    if (destroyCity) unloadLater("DestroyCity", kCityScene);
    if (destroyRoadSigns) unloadLater("DestroyRoadSigns", kSignsScene);
}

// Both pointers are kept and read two seconds later, so pass string literals.
void SeamlessLevelManager::unloadLater(const char* call, const char* scene) {
    invoke(call, kUnloadDelay, [this, call, scene] {
        SceneManager::unload(scene);
        cancelInvoke(call);
    });
}

bool CityGate::GetLoadedSceneByName(std::string_view name) { return SceneManager::isLoaded(name); }

void CityGate::onTriggerEnter(Collider& other) {
    if (!other.hasTag(ZivGameConstants::PLAYER_TAG)) return;
    invoke("LoadCity", kSwapDelay, [this] { LoadCity(); });
    // Asked at entry, for the overlay only; LoadCity asks again when the swap runs.
    if (hasSceneToLoad()) invoke("StartAnime", kOverlayDelay, [this] { StartAnime(); });
}

void CityGate::LoadCity() {
    if (GetLoadedSceneByName(levelToUnload)) SceneManager::unload(levelToUnload);
    if (hasSceneToLoad()) loadIfThere(levelToLoad);
}

void CityGate::StartAnime() {
    if (!GetLoadedSceneByName(kOverlayScene)) loadIfThere(kOverlayScene);
    invoke("StopAnime", kOverlaySeconds, [this] { StopAnime(); });
}

void CityGate::StopAnime() { SceneManager::unload(kOverlayScene); }

void CityGate::onUpdate() {
    if (Input::keyDown(Key::H)) {
        SceneManager::unload("roadsignsnight");
        if (Scene* scene = SceneManager::find(levelToLoad)) SceneManager::setActive(*scene);
    }
    // The touch count stays at four for many frames, so the flag limits this shortcut to one swap.
    if (Input::touchCount() == kShortcutFingers && !tunnelLoaded) {
        LoadCity();
        tunnelLoaded = true;
    }
}

} // namespace kb
