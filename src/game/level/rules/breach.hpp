#pragma once

#include <string>

namespace kb {

class Collider;
class VehicleControl;
enum class CharacterFaceType;

/// What the road rules share. All of it does nothing outside a level, or before the HUD is there.
namespace Rules {

inline constexpr int kNoticeSeconds = 5;

bool isPlayer(const Collider& collider);
/// The vehicle that the collider is part of, or null.
VehicleControl* vehicleOf(const Collider& collider);
/// The old no-damage pack switches most rules off.
bool areWaived();

void setNoticeTime(int seconds);
/// An ordinary notice, with the instructor's face to match.
void notice(const std::string& words, CharacterFaceType face);
void verdict(const std::string& words, bool followed);
/// The same for a text key, in capitals.
void academyVerdict(const std::string& key, bool followed);

void refreshHealth();
/// Loses the level if no health is left, unless a revive is under way.
void testLoss();
/// What every breach ends in. It takes no health, unless it is `fatal` and takes it all.
void breach(bool fatal = false);

} // namespace Rules
} // namespace kb
