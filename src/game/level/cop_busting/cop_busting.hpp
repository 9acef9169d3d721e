#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"

#include <string>
#include <vector>

namespace kb {

class AudioSource;
class Camera;

/// One staged set of the pull-over: its root, its camera, and where the car copy and the police cars stand.
class CopBustingPrefabData : public Component {
public:
    Ref<Object> parentGO;
    Ref<Object> cameraGO;
    Ref<Object> playerCarParentTransform;
    std::vector<Ref<Object>> policeCarTransforms;
    /// Metres from the car anchor to the sides and the ends of the car that the police cars are laid out round.
    float laidOutHalfWidth = 1.3f;
    float laidOutHalfLength = 6.5f;

    /// Stands the car copy on its anchor, and moves each police car that is laid out beyond an end or a side of
    /// the car in or out by as much as the copy is shorter or longer there, so that its gap to the copy stays.
    void fitAround(Object& copy);

private:
    std::vector<Vec3> laidOut_; // the police cars' anchors as built, in the car anchor's frame
};

/// A staged police car's lights, lit at night only.
class CopBustingCopCarLightTurnOnOffManager : public Component {
public:
    Ref<Object> lightGO;
    std::vector<Ref<Object>> sirenGO;

private:
    void onEnable() override;
    void onDisable() override;
    void apply();
};

/// The police scene of the pull-over: one of a few staged sets, chosen at random, with police cars round a copy of the
/// player's car that is only a prop, seen through the set's own camera; and the sirens and the radio.
class CopBustingScript : public Component {
public:
    struct CopBustingSceneDataClass {
        std::string name;
        Template copBustingPrefab;
        Ref<Object> spawnPosition;
    };
    struct CopBustingPoliceCarDataClass {
        std::string name;
        Template copBustingCopCarsPrefab;
        /// Metres above its anchor.
        float yPosition = 0;
    };

    static inline Ref<CopBustingScript> instance;
    static CopBustingScript* Instance();

    std::vector<CopBustingSceneDataClass> copBustingSceneData;
    std::vector<CopBustingPoliceCarDataClass> copBustingPoliceCarData;
    Ref<CopBustingPrefabData> currentCopBustingPrefabDataScript;
    Ref<Object> playerCarParentTransform;
    Ref<Object> carGORef;
    Ref<Object> CarParent;
    int randomBustingSceneNumber = -1;
    bool carAlreadyStarted = false;
    Ref<AudioSource> policeSirenLowToHighAudioSource;
    Ref<AudioSource> policeSirenAudioSource;
    Ref<AudioSource> policeRadioAudioSource;
    std::vector<AudioClipPtr> policeRadioAudio;
    Ref<Camera> mainCameraRef;

    int GiveMeTheRandomSceneNumber() const;
    void SetUpTheCopBustingBasic();
    void InstantiatePlayerVehicle();
    void InstantiateVehicleObject(const Template& car);
    void TurnOffTheParent();
    void ShowCopBustingScene();
    void HideCopBustingScene();

    /// Builds a set at random, hidden until it is shown.
    void prepare();
    void PlayPoliceSirenFromLowToHigh();
    void PlayPoliceSiren();
    void PlayPoliceRadio();
    void stopPoliceSirenAudio();

private:
    void onAwake() override;
    void onStart() override;
    void onDestroy() override;
};

/// The pull-over's overlay: a fade to black and back, then the popup, whose buttons come up last.
class CopBustPopup : public Component {
public:
    static inline Ref<CopBustPopup> instance;

    Ref<Object> copBustCanvas;
    Ref<ui::CanvasGroup> fade;
    Ref<Object> popupPanel;
    Ref<Object> bottomPanel;

    void FadeIn();
    void FadeOut();
    void ShowCopBustingPanel(bool show = true);
    void ShowCopBustingBottomPanel(bool show = true);
    void Hide();

private:
    void onAwake() override;
    void onStart() override;
    void onDestroy() override;
};

/// The popup's two ways on: the level or free drive again, or on down the road.
class CopBustingUIHandler : public Component {
public:
    Ref<Object> replayButton;
    Ref<Object> continueDrivingWithoutAdsButton;

    void Replay();
    void ContinueDrivingWithoutAds();

private:
    void onEnable() override;
    void report(const std::string& action) const;
};

/// The staged sets and the overlay that every lesson and free drive holds.
namespace PullOver {
/// Whether the player has run enough red lights for the police, and may be pulled over here.
bool isDue();
} // namespace PullOver

} // namespace kb
