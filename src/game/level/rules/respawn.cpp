/*
 * Puts the player's car back at a save point after a roll-over, a trigger or a press of the
 * button. AutomaticRespawn takes a point of health and raises CarIsNotStable, which
 * SavePointRespawn answers with RespawnCar while it is enabled; the button calls RespawnCar
 * directly, at no cost in health. The pose comes from the last call of save: first the car's own
 * start, then each SavePoint it passes. isRespawned bars a second setting off until RespawnCar has
 * gone through, and the blink routine at last hands the controls back.
 */
#include "game/level/rules/respawn.hpp"

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/button.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/level_run_state.hpp"
#include "game/level/rules/breach.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/cameras/camera_switcher.hpp"
#include "game/vehicle/cars.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

/// The cosine of the angle from straight down within which the car's roof counts as under it.
constexpr float kUpsideDown = 0.5f;
constexpr float kDropHeight = 1;
constexpr int kBlinks = 6;

// Seconds.
constexpr float kWatchDelay = 2;
constexpr float kSettleTime = 0.5f;
constexpr float kBlinkTime = 0.1f;
constexpr float kHandBackDelay = 0.35f;
constexpr float kHintTime = 2;

VehicleControl* playerCar() { return GameManager::gameManager ? GameManager::gameManager->myCar.get() : nullptr; }

// The panel and the vehicle stay off until blink() has run to its end.
void takeControlsAway(VehicleControl& car) {
    HudLink::releaseThrottle();
    HudLink::releaseBrake();
    HudLink::resetReverse();
    HudLink::showDrivingPanel(false);
    car.StopVehicle();
}

void leaveCabinView(const VehicleControl& vehicle) {
    const Cars* car = vehicle.object().get<Cars>();
    if (!car || !car->interior || !car->interior->activeSelf()) return;
    HudLink::leaveCabinView();
    CameraSwitcher::resetCamera.raise();
}

std::string respawnReason() {
    AutomaticRespawn* automatic = AutomaticRespawn::instance.get();
    // Reading the flag also clears it, so one automatic respawn is reported as such once, and the
    // next press counts as the button's.
    const bool isAutomatic = automatic && std::exchange(automatic->isAutomaticRespawnForFirebaseTypeRespawnBool, false);
    return isAutomatic ? "automatic_respawn" : "respawn_button";
}

} // namespace

void reportFunLevelRespawn(int level, int bonusLevel, const std::string& bonusName, const std::string& car,
                           const std::string& levelStatus) {
    AnalyticsEvent("tap_respawn_button")
        .chapter()
        .add("level", level)
        .add("bonus_level", bonusLevel)
        .add("bonus_name", bonusName)
        .add("item_name", toLower(car))
        .add("item_category", "car")
        .add("reason", respawnReason())
        .add("event_level_type", "ow_fun_level")
        .addIf(!levelStatus.empty(), "event_level_status", levelStatus)
        .add("counter", specialEventState().ResPawnCount)
        .send();
}

void reportMapRespawn() {
    AnalyticsEvent("tap_respawn_button")
        .chapter()
        .level()
        .add("item_name", toLower(CurrentCar.get()))
        .add("item_category", "car")
        .add("reason", "respawn_button")
        .add("counter", specialEventState().ResPawnCount)
        .send();
}

namespace {

void logRespawn() {
    if (GameManager::gameManager) GameManager::gameManager->flow().reportRespawn();
}

/// Roaming the safari map, a car that was driving against the save point goes on that way.
bool shouldTurnRound(const Object& car) {
    constexpr float kSameWay = 0.5f;
    // For unit vectors this is the cosine of the angle between the headings, so the car is turned
    // when they are more than 60 degrees apart: head-on gives -1 and turns it, 45 degrees off
    // gives 0.71 and does not.
    return runningKind().own().respawnKeepsHeading() && levelRunState().lastRespawnSavePoint &&
           glm::dot(car.forward(), levelRunState().lastRespawnSavePoint->forward()) < kSameWay;
}

} // namespace

void AutomaticRespawn::onAwake() {
    // The first to wake keeps the instance; a later one removes only itself, not its object.
    if (!runningKind().own().automaticRespawn() || instance) return destroyComponent();
    instance = this;
}

void AutomaticRespawn::onStart() { run(startWatching()); }

Routine AutomaticRespawn::startWatching() {
    while (!playerCar()) co_await nextFrame();
    co_await seconds(kWatchDelay);
    // Until now a roll-over goes unnoticed, and on safari it stays so; the triggers work
    // regardless.
    watchesRollOver_ = gameMode != GameMode::Safari;
}

void AutomaticRespawn::onUpdate() {
    // The height of the up vector is 1 when upright, 0 on the side and -1 on the roof, so only a
    // car tipped by more than 120 degrees counts.
    if (watchesRollOver_ && playerCar() && playerCar()->object().up().y < -kUpsideDown) setOff();
}

void AutomaticRespawn::onTriggerEnter(Collider& other) {
    if (Rules::isPlayer(other) && playerCar()) setOff();
}

void AutomaticRespawn::setOff() {
    // Without this flag a car on its roof would lose a point on every frame.
    if (std::exchange(isRespawned, true)) return;
    takeControlsAway(*playerCar());
    int& health = GameManager::gameManager->mCurrentDamage;
    // Taken before the breach, which tests for a loss, and before the event, as RespawnCar turns
    // back at 0. From 1 the health falls to 0, the level is lost unless a revive is on, and the
    // respawn stays pending.
    if (!isUnlimitedHealthPackPurchased) health = std::max(health - 1, 0);
    // Both are set ahead of the event, whose handler reports the respawn.
    isAutomaticRespawn = isAutomaticRespawnForFirebaseTypeRespawnBool = true;
    Rules::breach();
    CarIsNotStable.raise();
}

void SavePointRespawn::onAwake() {
    // A second holder gives way to the first, and one whose object is named "Automatic" gives way
    // where the level kind has no automatic respawn.
    if (instance || (!runningKind().own().automaticRespawn() && contains(object().name(), "Automatic"))) {
        setEnabled(false);
        return destroyComponent();
    }
    instance = this;
}

void SavePointRespawn::onEnable() { AutomaticRespawn::CarIsNotStable.subscribe(this, &SavePointRespawn::RespawnCar); }

void SavePointRespawn::onDisable() { AutomaticRespawn::CarIsNotStable.unsubscribe(this); }

void SavePointRespawn::onStart() { run(saveStart()); }

Routine SavePointRespawn::saveStart() {
    while (!playerCar()) co_await nextFrame();
    co_await seconds(kSettleTime);
    // The car may have gone during the wait.
    if (!playerCar()) co_return;
    // This object serves as the save point until the car passes a real one. RespawnCar refuses to
    // run before this, as there is no pose to go back to.
    save(object(), playerCar()->object().pose(), playerCar()->object());
    isInitialised = true;
}

void SavePointRespawn::save(Object& point, const Pose& pose, const Object& car) {
    CarLastPosition = car.position();
    CarRotation = car.eulerAngles();
    SavePointPosition = pose.position;
    SavePointRotation = toEuler(pose.rotation);
    levelRunState().lastRespawnSavePoint = point;
}

void SavePointRespawn::RespawnCar() {
    // At 0 health this returns before isRespawned is cleared, which is what finishPendingRespawn
    // looks for after a revive.
    if (!isInitialised || !playerCar() || GameManager::gameManager->mCurrentDamage == 0) return;
    ++specialEventState().ResPawnCount;
    logRespawn();
    // Lets the roof check and the triggers set off the next respawn.
    if (AutomaticRespawn::instance) AutomaticRespawn::instance->isRespawned = false;

    Object& car = playerCar()->object();
    // The point gives x and z, but the height is the car's own as it passed, plus 1: a car noted
    // at 2.5 comes back at 3.5, wherever the point's object hangs.
    const Vec3 place{SavePointPosition.x, CarLastPosition.y + kDropHeight, SavePointPosition.z};
    car.setPose({place, euler(SavePointRotation + (shouldTurnRound(car) ? 180.0f : 0.0f) * kUp)});
    takeControlsAway(*playerCar());

    // A blink that is cut short must not leave the car half hidden.
    blinking_.stop();
    showMeshes(true);
    blinking_ = run(blink());
}

void SavePointRespawn::finishPendingRespawn() {
    if (instance && AutomaticRespawn::instance && AutomaticRespawn::instance->isRespawned) instance->RespawnCar();
}

Routine SavePointRespawn::blink() {
    // Held as a Ref and tested after the waits, since the car can be destroyed while the routine
    // sleeps.
    const Ref<VehicleControl> car = playerCar();
    leaveCabinView(*car);
    for (int i = 0; i < kBlinks && car; ++i) {
        // Only meshes that are enabled now are listed, so one that was off for another reason is
        // not switched on by the blink. The list is built anew each time, because showing empties
        // it.
        for (MeshRenderer* mesh : car->object().getAllInChildren<MeshRenderer>())
            if (mesh->enabled()) carMesh.emplace_back(mesh);
        showMeshes(false);
        co_await seconds(kBlinkTime);
        showMeshes(true);
        co_await seconds(kBlinkTime);
    }
    // Six blinks of 0.1 seconds hidden and 0.1 shown, and then this 0.35, keep the controls away
    // for about 1.55 seconds.
    co_await seconds(kHandBackDelay);
    if (!car) co_return;
    car->StartVehicle();
    car->ResetCar();
    HudLink::showDrivingPanel(true);
}

void SavePointRespawn::showMeshes(bool show) {
    for (const Ref<Component>& mesh : carMesh)
        if (mesh) mesh->setEnabled(show);
    if (show) carMesh.clear();
}

void SavePoint::onTriggerEnter(Collider& other) {
    const VehicleControl* car = Rules::isPlayer(other) ? Rules::vehicleOf(other) : nullptr;
    if (!car || !SavePointRespawn::instance) return;
    // The offset is applied in the point's own axes, as it stands to the right of the product.
    const Pose pose{object().position(), object().rotation() * euler(rotationOffset)};
    SavePointRespawn::instance->save(object(), pose, car->object());
}

void RespawnButton::Respawn() {
    HudLink::resetOrbitalMode();
    if (SavePointRespawn::instance) SavePointRespawn::instance->RespawnCar();
    TurnOffRespawnButtonInstruction();
    ZivFirebaseEventsManager::TapScreenButton("respawn", "ingame_screen");
}

void RespawnButton::TurnOnRespawnButtonInstructionAnim() {
    if (auto* graphic = object().get<ui::Graphic>()) graphic->setEnabled(true);
    if (auto* button = object().get<ui::Button>()) button->interactable = true;
}

void RespawnButton::onEnable() {
    if (respawnInstructions && respawnInstructions->activeSelf()) run(hideHintSoon());
}

Routine RespawnButton::hideHintSoon() {
    co_await realSeconds(kHintTime);
    TurnOffRespawnButtonInstruction();
}

void OpenWorldRespawn::Respawn() {
    Object* car = findWithTag(PLAYER_TAG);
    // The lists are paired by index, so the shorter one sets the count: 5 positions and 4
    // rotations give 4.
    const int count = static_cast<int>(std::min(SpawnPointPosition.size(), SpawnPointRotation.size()));
    if (!car || count == 0) return;
    const int index = rng().range(0, count);
    car->setPose({SpawnPointPosition[index], SpawnPointRotation[index]});
}

void SpawnPointsHolder::onStart() {
    // Handed over before the event, so that a listener already finds the holder in the level.
    if (GameManager::gameManager) GameManager::gameManager->openWorldRandSpawn = this;
    onPlayerCarSpawned.raise();
}

} // namespace kb
