/*
 * Runs the passengers' part of a level from the player's car: creating the group, starting its way
 * in and out, and handing the car back to the driver. InstantiateCharacterInGame fills
 * Character_InGame and _characterManager, SetCurrentIngameCaractersObject replaces them, and the
 * entry and exit functions do nothing while _characterManager is empty. Riders of the Event kind
 * are started from here after 3 s, through StartPassengerLevelFlow and then
 * StartCharacterEntryAnim. watchTheDoor and ShowArrow form a pair: the first hides the driving
 * controls and turns the camera to the door, the second brings both back.
 */
#include "game/level/characters/vehicle_character_settings.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/constants.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/level/characters/character_links.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/cameras/camera_switcher.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/cars.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

// Delays, in seconds.
constexpr float kPassengerFlowDelay = 3;
constexpr float kShortEntryDelay = 0.5f;
constexpr float kLongEntryDelay = 2;
constexpr float kPickUpDelay = 0.2f;
constexpr float kCompassArrowDelay = 1.5f;
constexpr float kHudDelay = 0.1f;
constexpr float kLevelEndDelay = 0.1f;
constexpr float kPageWait = 1;

bool isMode(GameMode mode) { return gameMode.get() == mode; }
const LevelKind::Passengers& passengers() { return runningKind().passengers; }

} // namespace

Vec3 VehicleCharacterSettings::InitialPos() const {
    const auto ground = Physics::raycast({object().transformPoint(initialPos), -kUp});
    // With the ground at -0.6 in the car's space and a characterYOffset of 0.1, the height is
    // -0.5; if the ray hits nothing, initialPos.y is used as it stands.
    const float height = ground ? object().inverseTransformPoint(ground->point).y + characterYOffset : initialPos.y;
    return {signOf(CharacterManager::startSide()) * initialPos.x, height, initialPos.z};
}

Vec3 VehicleCharacterSettings::DoorPos() const {
    // The sign makes the step lead towards the car on either side: with x = 2 and a distance of 1,
    // the door is at 1 on the right and at -1 on the left.
    return InitialPos() - signOf(CharacterManager::startSide()) * distanceToDoor * kRight;
}

float VehicleCharacterSettings::VehicleAspect() const {
    const Vec3 size = vehicleBound.size();
    // A body without height gives 1, which avoids a division by zero.
    return size.y > 0 ? size.z / size.y : 1;
}

void VehicleCharacterSettings::InstantiateCharacter() {
    if (SceneManager::active().name() == "GameOver") return;
    if (passengers().riders == LevelKind::Riders::None) return;
    if (instance) instance->InstantiateCharacterInGame();
}

void VehicleCharacterSettings::InstantiateCharacterInGame() {
    // A level without passengers of its own at the start, such as a school trip whose groups wait at their stops, is
    // handed to the driver by its flow.
    if (!CharacterManager::instance || !CharacterManager::instance->InGameCharacter) return;
    Character_InGame = CharacterManager::instance->InGameCharacter.instantiate(&object());
    // Inactive objects are searched too, so a group that is switched off is still found.
    _characterManager = Character_InGame->getInChildren<InGameCharacterSettings>(Search::IncludeInactive);
    if (!_characterManager) return Log::warn("{} is not a passenger group", Character_InGame->name());
    if (passengers().riders != LevelKind::Riders::Event) return;

    _characterManager->SetStartEntryPositons();
    specialEventState().specialPassengerEventCharacter = Character_InGame;
    invoke("StartPassengerLevelFlow", kPassengerFlowDelay, [this] { StartPassengerLevelFlow(); });
}

void VehicleCharacterSettings::SetCurrentIngameCaractersObject(Object& root, InGameCharacterSettings& group) {
    Character_InGame = root;
    _characterManager = group;
}

void VehicleCharacterSettings::StartPassengerLevelFlow() {
    // While an intro page is up this checks again every second, setting the group's visibility
    // each time, and the entry starts at the first check after the page has gone.
    if (runningKind().own().ridersWaitForPages() && HudLink::isIntroPageUp()) {
        if (_characterManager && CharacterManager::instance)
            _characterManager->ToggleMesh(CharacterManager::instance->isCharacterVisibleatStart);
        invoke("StartPassengerLevelFlow", kPageWait, [this] { StartPassengerLevelFlow(); });
        return;
    }
    StartCharacterEntryAnim(runningKind().own().cameraWatchesRiders(),
                            passengers().slow ? kLongEntryDelay : kShortEntryDelay);
    if (runningKind().own().compassArrow()) invoke("ShowCompass", kCompassArrowDelay, CharacterLinks::showCompassArrow);
}

void VehicleCharacterSettings::StartCharacterEntryAnim(bool iscamera, float delayAnim) {
    if (!_characterManager) return;
    InGameCharacterSettings& group = *_characterManager;
    Character_InGame->setActive(true);
    if (!isMode(GameMode::Safari) && CharacterManager::instance)
        group.ToggleMesh(CharacterManager::instance->isCharacterVisibleatStart);
    group.SetStartEntryPositons();
    // Riders who don't board are finished here: they stand at their start positions, with no
    // camera or entry to follow.
    if (!runningKind().own().ridersBoard()) return;

    // A delay of 0.5 s starts the camera at 0.5 s and passes 1 s to VehicleEnter; slow riders get
    // 2 and 4. School keeps the camera at 0.5 s whatever the entry delay.
    if (iscamera)
        group.invoke("StartCharacterCamera", isMode(GameMode::School) ? kShortEntryDelay : delayAnim,
                     [&group] { group.StartCharacterCamera(); });
    if (runningKind().own().ridersGetIn()) run(group.VehicleEnter(2 * delayAnim));
}

void VehicleCharacterSettings::StartCharacterParkingEntryAnim() {
    if (!_characterManager) return;
    // As a child of the car, the group moves with it from here on.
    Character_InGame->setParent(&object());
    _characterManager->StartCharacterCamera();
    run(_characterManager->VehicleEnter(kPickUpDelay));
}

void VehicleCharacterSettings::StartCharacterExitAnim() {
    // The second test keeps a repeated call from running another exit on top of the first.
    if (!_characterManager || _characterManager->IsGettingOut()) return;
    Character_InGame->setActive(true);
    // Comes before VehicleExit, because PassengerSteering picks the exit door by the side on which
    // the group's root stands.
    if (!isMode(GameMode::Safari)) _characterManager->SetParkingEndPositions();
    _characterManager->StartCharacterCamera();
    run(_characterManager->VehicleExit(true));
}

void VehicleCharacterSettings::CheckAfterAnim() { run(CheckAfterAnimationEnd()); }

Routine VehicleCharacterSettings::CheckAfterAnimationEnd() {
    co_await seconds(kLevelEndDelay);
    if (isLevelEndedOnce || !Level_win_lose || !CharacterManager::instance || !_characterManager) co_return;
    const Ref<PSCharacterAnimationSettings> stop = CharacterManager::instance->currentSettingsFromParking;
    if (!stop || stop->parkType != ParkingType::EXIT) co_return;
    // Set only when every condition holds, so a call that comes too early doesn't use up the one
    // ending. Of two calls within 0.1 s, the second stops at the first test above.
    isLevelEndedOnce = true;
    _characterManager->CallGameOver();
}

void VehicleCharacterSettings::CheckforInterstitialAds() { CharacterLinks::offerInterstitial(); }

void VehicleCharacterSettings::watchTheDoor() {
    if (auto* vehicle = object().get<VehicleControl>()) {
        vehicle->CarAccelBack(0);
        vehicle->CarAccelForward(0);
        vehicle->reverseGearActive = false;
    }
    CharacterLinks::showDrivingPanel(false);
    CharacterLinks::showCompass(false);
    if (MyCarCamera::instance)
        MyCarCamera::instance->ActivateCharacterCamera(CharacterManager::startSide() == VehicleSide::LEFT);
}

void VehicleCharacterSettings::ShowArrow() {
    // If anything listens to this event, the choice of camera is left to it; the default view is
    // for when nothing does.
    if (!CameraSwitcher::SwitchbackToLAstCamera.empty())
        CameraSwitcher::SwitchbackToLAstCamera.raise();
    else if (MyCarCamera::instance)
        MyCarCamera::instance->ChangeCamera(CarViews::DEFAULT);
    if (auto* vehicle = object().get<VehicleControl>()) {
        vehicle->reverseGearActive = false;
        vehicle->StartVehicle();
    }
    // A race's controls come with its countdown.
    if (isPlayingBonusLevel && !links::currentBonusLevel().hasCollectible) return;
    invoke("ShowHUD", kHudDelay, [this] { ShowHUD(); });
}

void VehicleCharacterSettings::ShowHUD() {
    CharacterLinks::showDrivingPanel(true);
    if (runningKind().own().refillsAtStops() && GameManager::gameManager) {
        GameManager::gameManager->refillHealth();
        HudLink::showHealth(false);
    }
    links::seatsChanged();
    // The combo event's star panel shows with the driving controls.
    if (runningKind().hud.compass) CharacterLinks::showCompass(true);
}

void VehicleCharacterSettings::onAwake() {
    // A car that wakes while another is registered leaves instance alone, so InstantiateCharacter
    // goes on reaching the first.
    if (!instance) instance = this;
    // The body is measured here and again in onStart, so listeners to bodyMeasured must accept
    // repeated calls for the same car.
    measureBody();
}

void VehicleCharacterSettings::measureBody() {
    const Cars* car = object().get<Cars>();
    // Without a mesh vehicleBound keeps its earlier value, and the event below is raised all the
    // same.
    if (car && car->body && car->body->mesh()) vehicleBound = car->body->mesh()->bounds();
    bodyMeasured.raise(*this);
}

} // namespace kb
