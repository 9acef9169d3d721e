#pragma once

#include "art/people/look.hpp"

#include <string_view>

namespace kb {
class Animator;
class Object;
} // namespace kb

namespace kb::art {

/// The joints' paths below a person's root. `Detail::Crowd` has no head, shins or forearms of their own.
namespace joints {
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kTorso = "Hips/Torso";
inline constexpr const char* kHead = "Hips/Torso/Head";
inline constexpr const char* kBackpack = "Hips/Torso/Backpack";
inline constexpr const char* kLeftArm = "Hips/Torso/LeftArm";
inline constexpr const char* kLeftForearm = "Hips/Torso/LeftArm/Forearm";
inline constexpr const char* kRightArm = "Hips/Torso/RightArm";
inline constexpr const char* kRightForearm = "Hips/Torso/RightArm/Forearm";
inline constexpr const char* kLeftLeg = "Hips/LeftLeg";
inline constexpr const char* kLeftShin = "Hips/LeftLeg/Shin";
inline constexpr const char* kRightLeg = "Hips/RightLeg";
inline constexpr const char* kRightShin = "Hips/RightLeg/Shin";
} // namespace joints

/// Builds a jointed figure below `root`, standing on its origin and facing +z, with no animator.
/// Figures built under the same `sharedName` share their meshes.
void buildPerson(Object& root, const Look& look, Detail detail, std::string_view sharedName = {});

/// Makes `root` one of the townspeople (any number picks one). Its animator walks on the spot while
/// the bool "walking" is set, which it is at first; `speed` 1 suits 1.3 m/s. States "walk" and "idle".
Animator& buildWalker(Object& root, int variant, Detail detail = Detail::Crowd);

/// Makes `root` the presenter of the start-up screens, who waves and talks.
Animator& buildPresenter(Object& root);

} // namespace kb::art
