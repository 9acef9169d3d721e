#pragma once

#include "art/people/look.hpp"
#include "game/data/game_enums.hpp"
#include "game/level/characters/character_manager.hpp"

namespace kb {
class PapaGrumboldManager;
class Scene;
} // namespace kb

namespace kb::scenes {

/// Defines the portraits, "IntroCharacters/<name>Intro" and the groups "Passengers/Pupils",
/// "Passengers/Teachers" and "Passengers/Vips".
void registerCharacters();

/// Where a lesson's passengers are when it begins.
enum class Boarding {
    AtStart, ///< beside the car; driving starts once they are in
    AlreadyInside,
    AtFirstStop, ///< waiting at spot 0, which must be an `ENTER` stop
    NoPassengers ///< for a companion's lesson
};

/// Gives a lesson its chapter's passengers and intro character, and the faces of the instructor in charge. They use
/// the right-hand side.
CharacterManager& addLessonCharacters(Scene& scene, GameMode chapter, Boarding boarding = Boarding::AtStart);

/// Makes a parking spot a pick-up (`ENTER`) or the final drop-off (`EXIT`), with the passengers on
/// the parked car's right. The spot's right axis must point against the parked car's heading. On its
/// first frame the spot is put 0.1 m above the ground.
PSCharacterAnimationSettings& addPassengerStop(Object& spot, ParkingType type);

/// Adds the companion beside the car's start; give him to the level manager as `grumboldManager`.
PapaGrumboldManager& addCompanion(Scene& scene, const Pose& carStart);

/// A group of one, who rides alone whatever the car seats: `name` with that look.
void defineRider(const std::string& templateName, const std::string& name, const art::Look& look);
/// The same person standing at `parent`'s place, idle, as one who waits for a car.
Object& addWaitingPerson(Object& parent, const std::string& name, const art::Look& look);

/// Four townspeople who stand chatting round `place`, within a metre of it.
void addBystanders(Object& place);

/// For a player car's root. `entrance` is on the ground at the passengers' door, on the right.
void addPassengerDoor(Object& car, Vec3 entrance);

} // namespace kb::scenes
