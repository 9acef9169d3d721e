/*
 * Stages the police pull-over for running red lights, from the first siren to the player's choice
 * between a replay and driving on. PullOver::isDue tells when it may begin, and
 * GameManager::StartCopBusting runs the timed pullOver routine, which has CopBustingScript build a
 * hidden set and then swaps the level's camera for the set's behind CopBustPopup's fade.
 * CopBustingUIHandler ends the scene through Replay or ContinueDrivingWithoutAds. The parts share
 * two flags in specialEventState: isCopBustingStarted holds until one of those two clears it,
 * while isCopBustingDoneForSession is not cleared here and so keeps a second pull-over out.
 */
#include "game/level/cop_busting/cop_busting.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/light_mode.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/unlocks.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/tween/tween.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Seconds of game time, but for the fades' real time.
constexpr float kSirenRises = 2, kControlsGo = 1, kFadeInReal = 0.5f, kSceneSettles = 0.2f, kFadeOut = 2.5f;
constexpr float kSlowMotion = 0.3f;
// Has to stay below kFadeInReal. Both run on real time, so at 0.4 s against 0.5 s the overlay is
// full 0.1 s before the scene behind it changes.
constexpr float kFadeSeconds = 0.4f;
// The one running pull-over, kept so that StartCopBusting can stop an earlier routine before it
// starts another.
RoutineHandle sequence;

GameManager* level() { return GameManager::gameManager.get(); }

/// The red lights that the police let pass before they pull the player over: one at least, whatever is tuned.
int redLightsTolerated() { return std::max(1, TrafficRulesToBreakCountForCopBust.get()); }

void setAllActive(const std::vector<Ref<Object>>& objects, bool active) {
    for (const Ref<Object>& each : objects) setActiveIfAny(each, active);
}

/// The pull-over: the siren rising, the controls gone, the radio, slow motion and a fade to the police scene, and
/// at last the popup's buttons.
Routine pullOver() {
    // May be null in a level without the staged sets; the routine then still runs its waits, its
    // message and the popup.
    CopBustingScript* script = CopBustingScript::Instance();
    // Starts the count afresh, so that PullOver::isDue turns false as soon as the pull-over
    // begins.
    CurrentTrafficRulesBrokenCount = 0;
    // Also read by CustomPlayerController, which takes no health for hits while this is set.
    specialEventState().isCopBustingStarted = true;
    specialEventState().isCopBustingDoneForSession = true;
    if (script) {
        // Built this early so that the work of instantiating the set falls in the siren's rise and
        // not in the moment of the switch.
        script->prepare();
        script->PlayPoliceSirenFromLowToHigh();
    }
    co_await seconds(kSirenRises);

    // The panel goes first and the pedals are let go after it, so that no press made before the
    // panel vanished stays held.
    HudLink::showDrivingPanel(false);
    HudLink::releaseBrake();
    HudLink::releaseThrottle();
    HudLink::hideNotice();
    co_await seconds(kControlsGo);

    if (script) script->PlayPoliceRadio();
    HudLink::showVerdict(toUpper(Localisation::text("CopBust.FinalMessage")), true);
    co_await nextFrame();
    Time::setScale(kSlowMotion);
    co_await nextFrame();

    HudLink::hideNotice();
    if (CopBustPopup::instance) CopBustPopup::instance->FadeIn();
    // Real time, because slow motion is on: 0.5 s of game time at a scale of 0.3 would last about
    // 1.7 s.
    co_await realSeconds(kFadeInReal);

    // Looked up only now, since other code has run during the waits and the level or its car may
    // have changed.
    GameManager* running = level();
    if (running && running->myCar) running->myCar->StopVehicle();
    if (running && LevelLink::hasHud()) {
        // The state and the police scene change together, and only with a HUD;
        // ContinueDrivingWithoutAds puts the state back to INGAME.
        running->currentGameState = GameManager::AllGameStates::COPBUSTING;
        if (script) script->ShowCopBustingScene();
        if (CopBustPopup::instance) CopBustPopup::instance->ShowCopBustingPanel();
    }
    if (script) script->PlayPoliceSiren();
    // Normal speed has to be back before the waits below, which count game time: at 0.3 the 2.5 s
    // one would take over 8 s.
    Time::setScale(1);
    co_await seconds(kSceneSettles);

    if (CopBustPopup::instance) CopBustPopup::instance->FadeOut();
    co_await seconds(kFadeOut);
    // The buttons come up only once the fade has cleared, so the player sees the scene before
    // choosing.
    if (CopBustPopup::instance) CopBustPopup::instance->ShowCopBustingBottomPanel();
}

} // namespace

void GameManager::StartCopBusting() {
    // Either flag is enough to refuse: one stands for a pull-over under way, the other for one
    // already had in this session.
    if (specialEventState().isCopBustingDoneForSession || specialEventState().isCopBustingStarted) return;
    sequence.stop();
    sequence = run(pullOver());
}

bool PullOver::isDue() {
    // With a limit of 3 the third broken rule makes it due. The floor of 1 in redLightsTolerated
    // matters for a tuned 0, where a count of 0 would otherwise be due at once. The running kind
    // of level must allow pull-overs too.
    return CurrentTrafficRulesBrokenCount >= redLightsTolerated() && runningKind().rules.pullOver;
}

void CopBustingCopCarLightTurnOnOffManager::onEnable() {
    LevelLighting::onLightingChanged.subscribe(this, &CopBustingCopCarLightTurnOnOffManager::apply);
    // The event tells only of later changes, so the present light is applied by hand when the car
    // is enabled.
    apply();
}

void CopBustingCopCarLightTurnOnOffManager::onDisable() { LevelLighting::onLightingChanged.unsubscribe(this); }

void CopBustingCopCarLightTurnOnOffManager::apply() {
    const bool night = LevelLighting::Mode == LightMode::Night;
    setActiveIfAny(lightGO, night);
    setAllActive(sirenGO, night);
}

CopBustingScript* CopBustingScript::Instance() {
    // Searches inactive objects too, so the script is found even where its object is switched off.
    // The result is kept, and the search runs again only while there is none; callers must still
    // check for null.
    if (!instance) instance = findOfType<CopBustingScript>(Search::IncludeInactive);
    return instance.get();
}

void CopBustingScript::onAwake() { instance = this; }

void CopBustingScript::onDestroy() {
    // Clears the shared reference only if it still points here, so a newer script that has already
    // taken over is not lost.
    if (instance.get() == this) instance = {};
}

/// The set is built as the pull-over begins, 3.5 s before it is seen, so that no level pays for it otherwise.
void CopBustingScript::onStart() { mainCameraRef = Camera::main(); }

void CopBustingScript::prepare() {
    if (copBustingSceneData.empty()) return;
    // Built first and hidden after, because TurnOffTheParent works on the set and the car copy
    // that this call leaves in the fields.
    SetUpTheCopBustingBasic();
    TurnOffTheParent();
}

// The copy must already stand at the anchor, as its bounds are taken in the anchor's frame and
// compared with the laid-out half sizes. It does nothing without an anchor or when nothing of the
// copy is drawn.
void CopBustingPrefabData::fitAround(Object& copy) {
    if (!playerCarParentTransform) return;
    const Object& anchor = *playerCarParentTransform;
    const Bounds footprint = drawnBounds(copy, &anchor);
    if (footprint.empty()) return;
    // Whatever height its model's origin stands at, the copy's wheels stand on the road.
    copy.setPosition(copy.position() - footprint.min.y * anchor.up());
    // Taken once, before any police car is moved. Later calls start from these places again, so
    // fitting a second time does not add one shift to another. An empty reference gets a zero
    // entry to keep the indexes in step with policeCarTransforms.
    if (laidOut_.empty())
        for (const Ref<Object>& police : policeCarTransforms)
            laidOut_.push_back(police ? anchor.inverseTransformPoint(police->position()) : Vec3{});
    for (std::size_t index = 0; index < policeCarTransforms.size(); ++index) {
        Object* police = policeCarTransforms[index].get();
        if (!police) continue;
        Vec3 at = laidOut_[index];
        // The ends are tested before the sides, so a police car off a corner moves along the
        // length only, and one within both half sizes stays put. With a half length of 6.5 and a
        // copy reaching 5.0 ahead, a car laid out at 8.0 goes to 8.0 + 5.0 - 6.5 = 6.5, and its
        // gap of 1.5 is kept.
        if (at.z > laidOutHalfLength)
            at.z += footprint.max.z - laidOutHalfLength;
        else if (at.z < -laidOutHalfLength)
            at.z += footprint.min.z + laidOutHalfLength;
        else if (at.x > laidOutHalfWidth)
            at.x += footprint.max.x - laidOutHalfWidth;
        else if (at.x < -laidOutHalfWidth)
            at.x += footprint.min.x + laidOutHalfWidth;
        // Written back from the anchor's frame to the world, so the layout holds whichever way the
        // set is turned.
        police->setPosition(anchor.transformPoint(at));
    }
}

int CopBustingScript::GiveMeTheRandomSceneNumber() const {
    // The result is used as an index into copBustingSceneData, and -1 stands for no set.
    return copBustingSceneData.empty() ? -1 : rng().range(0, static_cast<int>(copBustingSceneData.size()));
}

void CopBustingScript::SetUpTheCopBustingBasic() {
    // The old set goes before the new one is built, so at most one is held at a time.
    if (currentCopBustingPrefabDataScript) currentCopBustingPrefabDataScript->object().destroyNow();
    randomBustingSceneNumber = GiveMeTheRandomSceneNumber();
    if (randomBustingSceneNumber >= 0) {
        const CopBustingSceneDataClass& set = copBustingSceneData[static_cast<size_t>(randomBustingSceneNumber)];
        Object& copy = set.copBustingPrefab.instantiate(set.spawnPosition.get());
        // Zeroed so that the set sits exactly on its spawn position, whatever offset the prefab
        // was saved with.
        copy.setLocalPosition({});
        copy.setLocalRotation({});
        currentCopBustingPrefabDataScript = copy.get<CopBustingPrefabData>();
        if (currentCopBustingPrefabDataScript) {
            playerCarParentTransform = currentCopBustingPrefabDataScript->playerCarParentTransform;
            for (const Ref<Object>& anchor : currentCopBustingPrefabDataScript->policeCarTransforms) {
                if (!anchor || copBustingPoliceCarData.empty()) continue;
                // Picked anew for each anchor, so one set can mix police cars or show the same one
                // twice.
                const CopBustingPoliceCarDataClass& police = rng().pick(copBustingPoliceCarData);
                Object& car = police.copBustingCopCarsPrefab.instantiate(anchor.get());
                // The height belongs to the model and makes up for where its origin lies; the
                // anchor gives the rest of the place.
                car.setLocalPosition({0, police.yPosition, 0});
                car.setLocalRotation({});
            }
        }
    }
    // The car copy hangs under CarParent and not under the set, so it outlives a destroyed set. It
    // is made once, and later set-ups only move it to the new anchor and fit the police cars round
    // it again.
    if (!carGORef) {
        InstantiatePlayerVehicle();
    } else if (playerCarParentTransform) {
        carGORef->setPosition(playerCarParentTransform->position());
        carGORef->setRotation(playerCarParentTransform->rotation());
        carGORef->setActive(true);
        if (currentCopBustingPrefabDataScript) currentCopBustingPrefabDataScript->fitAround(*carGORef);
    }
    // Off from the start, so the set's camera cannot draw over the level before
    // ShowCopBustingScene.
    if (currentCopBustingPrefabDataScript) setActiveIfAny(currentCopBustingPrefabDataScript->cameraGO, false);
}

/// The catalogue's car as a prop: its body, wheels and lamps, and nothing that drives, collides or is taken for
/// the player's. A car that the catalogue lacks has no copy.
void CopBustingScript::InstantiatePlayerVehicle() {
    const _DynamicCarProperties& record = CarDynamicData::find(CurrentCar);
    // An empty name is how the catalogue's lookup shows that it has no such car.
    if (record._CarName.empty()) return;
    if (const Template car = Template::find("CarsShowpiece/" + record._CarName)) InstantiateVehicleObject(car);
}

void CopBustingScript::InstantiateVehicleObject(const Template& car) {
    // Depends on SetUpTheCopBustingBasic having taken the anchor from the set first; without one
    // no copy is made.
    if (!playerCarParentTransform) return;
    Object& copy = car.instantiate(CarParent.get());
    copy.setPosition(playerCarParentTransform->position());
    copy.setRotation(playerCarParentTransform->rotation());
    carGORef = copy;
    if (currentCopBustingPrefabDataScript) currentCopBustingPrefabDataScript->fitAround(copy);
}

void CopBustingScript::TurnOffTheParent() {
    if (currentCopBustingPrefabDataScript) setActiveIfAny(currentCopBustingPrefabDataScript->parentGO, false);
    // Hidden on its own, since the copy is not a child of the set's root.
    setActiveIfAny(carGORef, false);
}

void CopBustingScript::ShowCopBustingScene() {
    if (currentCopBustingPrefabDataScript) {
        setActiveIfAny(currentCopBustingPrefabDataScript->parentGO, true);
        setActiveIfAny(currentCopBustingPrefabDataScript->cameraGO, true);
    }
    if (carGORef) {
        carGORef->setActive(true);
        // The copy's lamps as the player's car has them.
        const GameManager* running = level();
        const VehicleControl* car = running ? running->myCar.get() : nullptr;
        // Lit if at least one of the player's headlights is switched on; without a player's car
        // the copy's lamps are off.
        const bool lit = car && std::ranges::any_of(car->headLights,
                                                    [](const Ref<Object>& lamp) { return lamp && lamp->activeSelf(); });
        if (Object* lamps = carGORef->findDescendant("HeadLamps")) lamps->setActive(lit);
    }
    if (!mainCameraRef) mainCameraRef = Camera::main();
    // The camera stays in mainCameraRef while it is off, so that HideCopBustingScene can switch
    // the same one on again.
    if (mainCameraRef) mainCameraRef->setEnabled(false);
}

void CopBustingScript::HideCopBustingScene() {
    if (currentCopBustingPrefabDataScript) {
        setActiveIfAny(currentCopBustingPrefabDataScript->cameraGO, false);
        setActiveIfAny(currentCopBustingPrefabDataScript->parentGO, false);
    }
    setActiveIfAny(carGORef, false);
    if (policeSirenAudioSource) policeSirenAudioSource->stop();
    if (mainCameraRef) mainCameraRef->setEnabled(true);
    // Leaves the sound effects muted. The caller has to unmute them afterwards, as
    // ContinueDrivingWithoutAds does.
    if (AudioManager::instance) AudioManager::instance->MuteSfx(true);
}

void CopBustingScript::PlayPoliceSirenFromLowToHigh() {
    if (policeSirenLowToHighAudioSource) policeSirenLowToHighAudioSource->play();
}

// Takes over from the rising siren: that one is stopped first so the two do not sound together,
// and this one loops until HideCopBustingScene or stopPoliceSirenAudio ends it.
void CopBustingScript::PlayPoliceSiren() {
    if (policeSirenLowToHighAudioSource) policeSirenLowToHighAudioSource->stop();
    if (policeSirenAudioSource) {
        policeSirenAudioSource->setEnabled(true);
        // stopPoliceSirenAudio mutes the source as well as stopping it, so play alone would not be
        // heard after it.
        policeSirenAudioSource->mute = false;
        policeSirenAudioSource->loop = true;
        policeSirenAudioSource->play();
    }
    if (AudioManager::instance) AudioManager::instance->MuteSfx(false);
}

void CopBustingScript::PlayPoliceRadio() {
    if (!policeRadioAudioSource || policeRadioAudio.empty()) return;
    policeRadioAudioSource->clip = rng().pick(policeRadioAudio);
    policeRadioAudioSource->play();
}

void CopBustingScript::stopPoliceSirenAudio() {
    for (const Ref<AudioSource>& source :
         {policeSirenLowToHighAudioSource, policeSirenAudioSource, policeRadioAudioSource}) {
        if (!source) continue;
        source->mute = true;
        source->stop();
    }
}

void CopBustPopup::onAwake() { instance = this; }

void CopBustPopup::onDestroy() {
    if (instance.get() == this) instance = {};
}

void CopBustPopup::onStart() { Hide(); }

void CopBustPopup::Hide() {
    setActiveIfAny(copBustCanvas, false);
    setActiveIfAny(popupPanel, false);
    setActiveIfAny(bottomPanel, false);
}

void CopBustPopup::FadeIn() {
    // The canvas has to be on before the fade, or there would be nothing to see of it.
    setActiveIfAny(copBustCanvas, true);
    // On real time, as this runs in slow motion: at a scale of 0.3 the 0.4 s would stretch to
    // about 1.3 s and outlast pullOver's wait.
    if (fade) tween::fade(*fade, 1, kFadeSeconds).realTime();
}

void CopBustPopup::FadeOut() {
    if (fade) tween::fade(*fade, 0, kFadeSeconds).realTime();
}

void CopBustPopup::ShowCopBustingPanel(bool /*show*/) {
    setActiveIfAny(copBustCanvas, true);
    setActiveIfAny(popupPanel, true);
}

void CopBustPopup::ShowCopBustingBottomPanel(bool /*show*/) { setActiveIfAny(bottomPanel, true); }

void CopBustingUIHandler::onEnable() {
    // Free drive's replay needs the open world, and a locked one has none.
    const bool locked = gameMode == GameMode::FREE_DRIVE && !keys::chapterUnlocked(GameMode::FREE_DRIVE).get() &&
                        OpenWorldForceUnlock != 1;
    // Hidden only when all three hold: free drive is being played, its chapter is not unlocked,
    // and OpenWorldForceUnlock is not 1. In every other mode the button shows.
    setActiveIfAny(replayButton, !locked);
    setActiveIfAny(continueDrivingWithoutAdsButton, true);
    report("shown");
}

void CopBustingUIHandler::report(const std::string& action) const {
    const _DynamicCarProperties& car = CarDynamicData::find(CurrentCar);
    AnalyticsEvent("display_cop_busting")
        .add("content_name", toLower(LastChapterPlayedByUser.get()))
        .add("level", currentLevelNo == 0 ? 1 : currentLevelNo)
        .add("item_category", CurrentCarCategory.get())
        .add("item_name", toLower(car._CarName))
        .add("broken_rules", redLightsTolerated())
        .add("item_no", car._CarNumbInGarage)
        .action(action)
        .send();
}

void CopBustingUIHandler::Replay() {
    if (isInternetAvailable()) {
        ZivAdHelper::InterestitialVideoTypeForEvents.clear();
        ZivAdHelper::buttonNameForTHisInterestitial.clear();
        const std::string chapter = GetCurrentChapterName();
        // Picks the advert placement by chapter; a chapter not named here gets an empty placement.
        ZivAdHelper::InterestitialVideoTypeForEvents = chapter == "School_Duty" ? PlacementId_int_school_duty_ingame
                                                       : chapter == "Drive_Teachers"
                                                           ? PlacementId_int_drive_teacher_ingame
                                                       : chapter == "VIP_Specials" ? PlacementId_int_vip_spcl_ingame
                                                       : chapter == "Field_Trips"  ? PlacementId_int_field_trip_ingame
                                                                                   : "";
        ZivAdHelper::buttonNameForTHisInterestitial = "cop_busting_replay";
    }
    ZivAdHelper::CheckForInterstitial(ZivAdHelper::InterestitialVideoTypeForEvents);
    if (isPlayingBonusLevel) isInstantReplay = true;
    if (CopBustPopup::instance) CopBustPopup::instance->Hide();
    if (AudioManager::instance) AudioManager::instance->MuteSfx(false);
    replayComingFrom = "Cop Bust";
    startLevelSource = "cop_busting_replay";
    // Lets hits cost health again. isCopBustingDoneForSession is left as it is, so this alone does
    // not allow another pull-over.
    specialEventState().isCopBustingStarted = false;
    Time::setScale(1);
    // A level that starts again by its own way (a bonus level, from its map) takes it, and reports no more.
    if (goOnwardFromLevel(LevelFlow::Onward::Replay) == LevelFlow::OnwardBy::Taken) return;
    // Reported only past the return above, so a level that restarts by its own way sends neither
    // this nor the event below.
    report("replay");
    AnalyticsEvent("get_end_level_controls")
        .comboTag()
        .add("content_name", toLower(LastChapterPlayedByUser.get()))
        .add("level", currentLevelNo == 0 ? 1 : currentLevelNo)
        .add("broken_rules_count", redLightsTolerated())
        .add("camera", LastCameraSelected)
        .add("end_reason", "cop_busting_replay")
        .send();
    if (!LevelDataManager::instance) return;
    if (gameMode == GameMode::FREE_DRIVE) {
        // Set before the restart is asked for, so that the flag already holds when the level loads
        // again; isReplay does the same for a numbered level.
        isFreeDriveRestart = true;
        LevelDataManager::instance->RestartFreeDrive();
    } else {
        isReplay = true;
        LevelDataManager::instance->RestartLevel(std::to_string(currentLevelNo));
    }
}

/// On down the road: the police scene goes, the controls and the car come back, and so do the sound effects.
void CopBustingUIHandler::ContinueDrivingWithoutAds() {
    const _DynamicCarProperties& car = CarDynamicData::find(CurrentCar);
    // Builds a fresh event at each call, because the two sent below share these fields but differ
    // in what is added after them.
    const auto unlockItem = [&car] {
        AnalyticsEvent event("unlock_item");
        event.comboTag()
            .eventBlock()
            .add("content_name", toLower(LastChapterPlayedByUser.get()))
            .add("level", currentLevelNo == 0 ? 1 : currentLevelNo)
            .add("item_category", CurrentCarCategory.get())
            .add("item_name", toLower(car._CarName))
            .add("item_no", car._CarNumbInGarage);
        return event;
    };
    unlockItem().add("type", "rv_cop_bust").source("ingame").send();
    specialEventState().isCopBustingStarted = false;
    HudLink::releaseBrake();
    HudLink::resetReverse();
    if (CopBustingScript* script = CopBustingScript::Instance()) {
        script->HideCopBustingScene();
        // HideCopBustingScene stops only the looping siren; this also silences the rising one and
        // the radio.
        script->stopPoliceSirenAudio();
    }
    // Must come after HideCopBustingScene, which mutes the effects; the other way round the drive
    // would go on in silence.
    if (AudioManager::instance) AudioManager::instance->MuteSfx(false);
    GameManager* running = level();
    if (running) running->currentGameState = GameManager::AllGameStates::INGAME;
    HudLink::showDrivingPanel(true);
    if (CopBustPopup::instance) CopBustPopup::instance->Hide();
    // Undoes the StopVehicle call of pullOver.
    if (running && running->myCar) running->myCar->StartVehicle();
    Time::setScale(1);
    const Cars* carSounds = running && running->myCar ? running->myCar->object().get<Cars>() : nullptr;
    // Only for a player's car that has a siren of its own, which is set going again for the drive.
    if (carSounds && carSounds->PoliceSiren) {
        carSounds->PoliceSiren->setEnabled(true);
        carSounds->PoliceSiren->play();
    }
    unlockItem()
        .add("count_rv", 0)
        .add("count_interstitials_ads", 0)
        .action("video")
        .add("type", "rv_cop_bust")
        .source("ingame")
        .send();
    report("video_button");
}

} // namespace kb
