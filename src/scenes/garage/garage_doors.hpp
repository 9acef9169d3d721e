#pragma once

#include "engine/ui/node.hpp"
#include "game/data/game_enums.hpp"

#include <span>
#include <string>

// The doors of other screens into the garage.
namespace kb::scenes {

/// How a screen's garage door opens.
struct GarageDoor {
    /// The screen that carries it, and its name in analytics.
    GameStates from;
    std::string source;
    /// False when the screen's own handler opens the garage.
    bool opensOnTap = false;
};

/// Makes `button` a garage door: a car's picture of that size before its words, the "new" badge on one corner and
/// the blip on the other. The picture is the button's first child.
void fitGarageDoor(const ui::Node& button, const GarageDoor& door, Vec2 pictureSize);

/// The cars whose portraits the doors show, one chosen at random: the pictures "1" to "5", in that order.
std::span<const char* const> doorCars();

} // namespace kb::scenes
