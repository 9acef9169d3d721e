#pragma once

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/image.hpp"

namespace kb::art {

/// One storey of a wall: a strip of the facade atlas, four bays wide, that repeats sideways.
/// In the strips that have a door, it is the first bay.
enum class Facade {
    HouseCream,
    HouseYellow,
    HouseBlue,
    HousePink,
    HouseWhite,
    HouseBrick,
    TownBrick,
    TownOchre,
    TownSage,
    TownStone,
    TownCoral,
    TownBlue,
    FlatsWhite,
    FlatsSand,
    FlatsClay,
    OfficeBlue,
    OfficeTeal,
    OfficeRibbon,
    OfficeDark,
    ShopGreen,
    ShopRed,
    ShopNavy,
    ShopCream,
    Lobby,
    Shed,
    ShedDoors,
    School,
    Civic,
    /// A round hut's limewashed mud, on a plinth of earth; no windows.
    Whitewash,
    /// A shipping container's ribbed steel, near white for a tint to colour; its doors are the first bay. No windows.
    Container,
    Count
};

inline constexpr int kBaysPerStrip = 4;
inline constexpr float kBayWidth = 3;
inline constexpr float kStoreyHeight = 3.2f;

/// A spot of the atlas that is plain white and never shines.
inline constexpr Vec2 kBlankFacadeUv{0.5f, 0.05f};

/// The nth facade after `first`, for choosing within a family.
constexpr Facade nthFacade(Facade first, int n) { return static_cast<Facade>(static_cast<int>(first) + n); }

Color wallColor(Facade facade);
/// The bottom and top v of a facade's strip.
Vec2 facadeRows(Facade facade);

/// The facade atlas at one of its levels: 0 at full size, each after it half the size of the one before, painted to
/// read at the distance that it is seen from, up to `kPaintedFacadeLevels`.
Image paintFacades(int level = 0);
inline constexpr int kPaintedFacadeLevels = 4;
/// The windows that shine at night, laid out as `paintFacades`.
Image paintLitWindows();

} // namespace kb::art
