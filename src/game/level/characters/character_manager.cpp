/*
 * Decides how a level's passengers meet the car, and works out the point beside a parking spot
 * where they wait or get out. A stop first settles itself on the ground, then measures that point
 * from its own transform with the same ground probe. The opening reads the shared car and its
 * passenger group, and leads to boarding, to driving, or to the check for a stop.
 */
#include "game/level/characters/character_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/texture.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_settings.hpp"
#include "game/level/characters/character_links.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/parking/main_parker.hpp"

namespace kb {
namespace {

constexpr float kProbeHeight = 5;
constexpr float kGroundClearance = 0.1f;
constexpr float kVisibleEntryDelay = 1.5f;
constexpr float kHiddenEntryDelay = 0.3f;

bool drivesBus() { return ZivGameConstants::CurrentCarCategory == "BUS"; }

/// `point` itself if there is no ground near it.
Vec3 justAboveGround(Vec3 point, Vec3 down, LayerMask ground) {
    // The ray starts 5 units up and runs for 10, so with a vertical `down` it finds ground up to 5
    // units above or below the point. For a point at height 3 over ground at 2 it starts at 8,
    // hits at 2 and gives 2.1.
    const auto hit = Physics::raycast({point + kProbeHeight * kUp, down}, 2 * kProbeHeight, {.layers = ground});
    return hit ? hit->point + kGroundClearance * kUp : point;
}

} // namespace

// The sideways offset lies on the spot's z axis: with the default distances a bus stop on the left
// gets z = -3, and a car's on the right 1.5. Each call also moves the trigger, whose object has to
// be a direct child of the spot because the point is in the spot's space.
Vec3 PSCharacterAnimationSettings::EntryExitPos() {
    const float distance = drivesBus() ? BUS_distanceFromSpot : CAR_distanceFromSpot;
    const Vec3 point = GetGroundHitPoint({0, UpDistance, signOf(Entry_Exit_side) * distance});
    if (CharCollider) CharCollider->object().setLocalPosition(point);
    return object().transformPoint(point);
}

Vec3 PSCharacterAnimationSettings::GetGroundHitPoint(Vec3 point) const {
    return object().inverseTransformPoint(justAboveGround(object().transformPoint(point), -kUp, mask));
}

void PSCharacterAnimationSettings::SetOnGround() {
    object().setPosition(justAboveGround(object().position(), -object().up(), mask));
}

void PSCharacterAnimationSettings::SetParkingByCategory() {
    // During an open-world event even a bus gets the car markings.
    const bool forBus = drivesBus() && !ZivGameConstants::IsOpenOwrldEventRunning();
    setActiveIfAny(CarParking, !forBus);
    setActiveIfAny(BusParking, forBus);
}

void PSCharacterAnimationSettings::onStart() {
    SetOnGround();
    SetParkingByCategory();
    if (CharCollider) CharCollider->setEnabled(parkType == ParkingType::ENTER);
    if (auto* spot = object().get<MainParker>()) {
        spot->CheckDirection = true;
        spot->checkDirection2 = !drivesBus();
    }
}

void CharacterManager::CheckForCharacterAnimation() {
    VehicleCharacterSettings* car = VehicleCharacterSettings::instance.get();
    if (!car) return Log::warn("There is no car for the characters to meet");
    if (!car->_characterManager) return car->ShowArrow();
    // Being visible wins over being already inside, so this test has to come first.
    if (isCharacterVisibleatStart) return car->StartCharacterEntryAnim(true, kVisibleEntryDelay);

    car->_characterManager->StartCarCamera();
    if (isCharacterAlreadyInside) return car->StartCharacterEntryAnim(false, kHiddenEntryDelay);
    car->_characterManager->ToggleMesh(false);
    CharacterLinks::checkCurrentParkingSpot();
}

void CharacterManager::useInstructorInCharge() {
    CharacterSprites.clear();
    // This order fixes the indices that `GetCharacterSprite` takes: 0 is happy, 1 sad, 2 stern.
    for (const char* mood : {"happy", "sad", "stern"})
        CharacterSprites.push_back(
            Resources::load<Texture>(fmt::format("Char/{}_{}", ZivGameConstants::instructorInCharge(), mood)));
}

TexturePtr CharacterManager::GetCharacterSprite(int index) const {
    if (index >= 0 && index < std::ssize(CharacterSprites) && CharacterSprites[index]) return CharacterSprites[index];
    return CharacterSprites.empty() ? nullptr : CharacterSprites.front();
}

TexturePtr CharacterManager::GetRandomCharacterSprite() const {
    return CharacterSprites.empty() ? nullptr : rng().pick(CharacterSprites);
}

void CharacterManager::onStart() {
    if (isCharacterVisibleatStart) isCharacterAlreadyInside = false;
}

} // namespace kb
