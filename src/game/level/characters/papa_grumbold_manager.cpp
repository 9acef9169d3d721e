/*
 * Brings the companion into a level and lets his animation drive the rest. onStart places his root
 * at the start and holds his animator still for 0.2 s; from then on the animation calls the public
 * functions, with LoadHUD moving the root into the car and ToggleMesh handing over the controls.
 * parentPosition links the two ends: onStart fills it from the current car's placement data, and
 * LoadHUD later turns it into the seat.
 */
#include "game/level/characters/papa_grumbold_manager.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/level/characters/character_links.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/level_flow.hpp"

namespace kb {
namespace {

constexpr float kWakeDelay = 0.2f;
constexpr float kCompassDelay = 1;
constexpr Vec3 kLeftStart{-3.3f, -0.7f, -0.38f};
constexpr float kLeftEndSetBack = 5.9f;
constexpr float kPavementAtStart = 0.26f;
constexpr float kPavementAtEnd = 0.31f;

/// Nothing without the placement data; zeros for a car that it doesn't list.
std::optional<CarGrumboldData> placementInCurrentCar() {
    const auto data = Resources::find<PapaGrumboldData>("PapaGrumboldData/GrumboldData");
    if (!data) return std::nullopt;
    const auto found =
        std::ranges::find(data->cargrumbolddata, ZivGameConstants::CurrentCar.get(), &CarGrumboldData::CarName);
    // A car that isn't listed still yields a value, so onStart overwrites parentPosition with
    // zeros; the default {2, -0.7, 3.3} stays only when the data itself is missing.
    return found == data->cargrumbolddata.end() ? CarGrumboldData{} : *found;
}

} // namespace

void PapaGrumboldManager::LoadHUD() {
    if (!VehicleCharacterSettings::instance) return Log::warn("There is no car for the companion to ride in");
    const CharacterLinks::CompanionRoute route = CharacterLinks::companionRoute();
    Vec3 seat = parentPosition;
    // The default {2, -0.7, 3.3} becomes {-2, -0.7, -2.6} on the left, and a pavement then lifts y
    // to -0.39.
    if (route.endsOnLeft) seat = {-seat.x, seat.y, seat.z - kLeftEndSetBack};
    if (route.endsOnPavement) seat.y += kPavementAtEnd;

    Object& root = companionRoot();
    // The parent changes first, because the seat and angles below are relative to the car.
    root.setParent(&VehicleCharacterSettings::instance->object());
    root.setLocalPosition(seat);
    root.setLocalEulerAngles({0, route.endsOnLeft ? 90 : -90, 0});
    if (ZivGameConstants::gameMode.get() != GameMode::FREE_DRIVE)
        invoke("ShowArrow", kCompassDelay, [] { CharacterLinks::showCompass(true); });
}

void PapaGrumboldManager::ToggleMesh() {
    if (characterMesh) characterMesh->setActive(!characterMesh->activeSelf());
    CharacterLinks::showDrivingPanel(true);
    CharacterLinks::noteTimeToStartGame();
}

void PapaGrumboldManager::PlayGameEndCam() {
    CharacterLinks::hideLastParkingSpot();
    CharacterLinks::showDrivingPanel(false);
    // With the last spot gone there is nothing left for the compass to point at.
    CharacterLinks::showCompass(false);
}

void PapaGrumboldManager::CallGameOver() { showLevelResults(); }

void PapaGrumboldManager::onStart() {
    grumboldCharacter->setEnabled(false);
    invoke("EnableGrumbold", kWakeDelay, [this] { grumboldCharacter->setEnabled(true); });

    const CharacterLinks::CompanionRoute route = CharacterLinks::companionRoute();
    Object& root = companionRoot();
    Vec3 start = root.localPosition();
    if (route.startsOnLeft) {
        start = kLeftStart;
        root.setLocalEulerAngles({root.localEulerAngles().x, -180, root.localEulerAngles().z});
    }
    if (const auto placement = placementInCurrentCar()) {
        parentPosition = placement->parentPos;
        start += placement->parentEntryPos;
    }
    // Comes after the left start has replaced the position, so that one is lifted too: its -0.7
    // becomes -0.44, plus any parentEntryPos.
    if (route.startsOnPavement) start.y += kPavementAtStart;
    root.setLocalPosition(start);
}

} // namespace kb
