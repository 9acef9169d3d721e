#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// A trigger that streams the day city and its road signs in or out as the player drives through it.
class SeamlessLevelManager : public Component {
public:
    bool createCity = false;
    bool createRoadSigns = false;
    bool destroyCity = false;
    bool destroyRoadSigns = false;
    /// Jumps to the day city instead, and adds `sceneAfterFade` to it.
    bool isFade = false;
    std::string sceneAfterFade;

private:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void unloadLater(const char* call, const char* scene);
};

/// A trigger that swaps one scene for another, behind a short overlay.
class CityGate : public Component {
public:
    /// Either may be empty.
    std::string levelToLoad;
    std::string levelToUnload;
    bool tunnelLoaded = false;

    void LoadCity();
    void StartAnime();
    void StopAnime();
    static bool GetLoadedSceneByName(std::string_view name);

private:
    void onTriggerEnter(Collider& other) override;
    void onUpdate() override;
    bool hasSceneToLoad() const { return !levelToLoad.empty() && !GetLoadedSceneByName(levelToLoad); }
};

} // namespace kb
