#pragma once

#include <span>
#include <string_view>

namespace kb {
class Animator;
class Object;
} // namespace kb

namespace kb::art {

/// The joints' paths below an animal's root. Legs are "Front" or "Back", then "Left" or "Right", each with its
/// "Lower" half below the knee.
namespace animal_joints {
inline constexpr const char* kBody = "Body";
inline constexpr const char* kNeck = "Body/Neck";
inline constexpr const char* kHead = "Body/Neck/Head";
inline constexpr const char* kTrunk = "Body/Neck/Head/Trunk";
inline constexpr const char* kTail = "Body/Tail";
} // namespace animal_joints

/// What the park's game needs to know of a kind of animal that its model decides.
struct AnimalFigures {
    std::string_view species;
    float walkSpeed; ///< metres a second that its walk is made for
    float runSpeed;  ///< and its run
    float swimSpeed; ///< and its swim, if it swims
    bool swims;
    /// Half its size, for its collider: (half width, height, half length).
    float halfWidth, height, halfLength;
    /// Metres from a car at which it takes fright.
    float wariness;
};

/// Every kind that `buildAnimal` makes.
std::span<const AnimalFigures> animalKinds();
/// Null for a kind that it doesn't make.
const AnimalFigures* findAnimalKind(std::string_view species);

/// Makes `root` an animal of that kind, standing on its origin and facing +z, and gives it an animator whose states
/// are the clips the animal kit plays ("Stand", "Graze", "Rest", "Walk", "Run", "Swim", "Float"). `variant` picks
/// among small differences of size and marking, and for lions between lion and lioness. Animals of one kind and
/// variant share their meshes.
Animator& buildAnimal(Object& root, std::string_view species, int variant = 0);
/// The shared meshes are kept for the animals built later; this lets them go with the last animal that uses them.
void letGoOfAnimalMeshes();

} // namespace kb::art
