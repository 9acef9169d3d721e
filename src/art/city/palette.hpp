#pragma once

#include "engine/core/color.hpp"

namespace kb::art {

/// The material slots of every city mesh; `cityMaterials()` is in this order.
namespace slot {
enum : int {
    Plain,   // vertex colours
    Facade,  // the strips of facades.hpp
    Roof,    // the strips of `RoofCover`
    Foliage, // the swatches of `Leaves`
    Sign,    // the cells of signs.hpp
    Lamp,    // vertex colours by day, shining at night
    Fence,   // the strips of `FenceKind`, cut out
    Marking, // vertex colours, over the ground
    Paving,
    Asphalt,
    Grass,
    Water,
    Earth,       // bare ground, tinted by its vertices: dirt tracks
    Kerb,        // stones along a kerb, tinted by its vertices
    Shade,       // a soft dark spot on the ground
    LeafCard,    // the sprays of `Leaves`, cut out: a crown's ragged edge
    Crown,       // a near crown's clusters, as `Foliage`, casting no shadow
    CrownShadow, // flat lobes that cast a near crown's shadow in its clusters' place, never seen
    FarRock,     // vertex colours under a thinner haze: the far hills that close a view
    Baked,       // far scenery's small parts, colours in their corners: the walls' picture, unlit by night

    Count
};
} // namespace slot

namespace colors {
inline constexpr Color kChalk = Color::hex(0xF7F9FC);
/// Tints of the water's picture: paler and greener in the shallows at its edges, darker where it is deep.
inline constexpr Color kShallowWater = Color::hex(0xD8F0E8);
inline constexpr Color kDeepWater = Color::hex(0xA8C4D8);
inline constexpr Color kInk = Color::hex(0x1B2232);
inline constexpr Color kRed = Color::hex(0xE0353B);
inline constexpr Color kYellow = Color::hex(0xFFC21A);
inline constexpr Color kOrange = Color::hex(0xFF7A1F);
inline constexpr Color kGreen = Color::hex(0x23A05C);
inline constexpr Color kBlue = Color::hex(0x1F6FD6);
inline constexpr Color kTeal = Color::hex(0x1FA5A8);
inline constexpr Color kSteel = Color::hex(0xA9B2BD);
inline constexpr Color kIron = Color::hex(0x39465A);
inline constexpr Color kStone = Color::hex(0xE6DCC8);
inline constexpr Color kConcrete = Color::hex(0xC9C8C4);
inline constexpr Color kBrick = Color::hex(0xB9604A);
inline constexpr Color kWood = Color::hex(0xB57B48);
inline constexpr Color kBark = Color::hex(0x7A5638);
inline constexpr Color kGlass = Color::hex(0x9CCBE6);
inline constexpr Color kLampLight = Color::hex(0xFFD596);
} // namespace colors

} // namespace kb::art
