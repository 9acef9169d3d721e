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
    /// Bare walls with no windows or doors, pale for a tint to colour: gables, pilasters and the blocks beside a
    /// facade, as `bareWallOf` gives them.
    BareRender,
    BareBrick,
    BareStone,
    Count
};

inline constexpr int kBaysPerStrip = 4;
inline constexpr float kBayWidth = 3;
inline constexpr float kStoreyHeight = 3.2f;

/// The strips of the atlas, the last of them left plain.
inline constexpr int kFacadeStrips = static_cast<int>(Facade::Count) + 1;
/// A spot of the atlas that is plain white and never shines: the middle of its last strip.
inline constexpr Vec2 kBlankFacadeUv{0.5f, 0.5f / kFacadeStrips};

/// Far scenery's leaves, which lose their own picture there (their colours baked into their corners), wear instead
/// a patch of the plain strip painted grey with clusters of leaves, lit over their tops and with shade between
/// them, so that a crown from afar reads as leaves and not as a smooth lump, at no read more: its triangles read the
/// atlas at the blank spot where they read it before. The point of it for a point of a cell of leaves (`leafUv`'s
/// `share`, round the mass and from its foot to its top), so that it runs over a crown as the leaves' picture does.
Vec2 farLeavesUv(Vec2 share);
/// What the patch averages to: a corner's colour is raised by as much, so that a crown keeps its colour from afar.
inline constexpr float kFarLeavesAverage = 0.77f;

/// The nth facade after `first`, for choosing within a family.
constexpr Facade nthFacade(Facade first, int n) { return static_cast<Facade>(static_cast<int>(first) + n); }

/// What a shop front's windows show: fruit in crates, clothes on a rail, books and boxes, bottles and jars.
enum class Goods { Fruit, Clothes, Boxes, Bottles };
/// The shop front whose windows show `goods`, one to each of the four.
constexpr Facade shopFront(Goods goods) { return nthFacade(Facade::ShopGreen, static_cast<int>(goods)); }
/// What the windows of a shop front show.
constexpr Goods goodsOf(Facade front) {
    return static_cast<Goods>((static_cast<int>(front) - static_cast<int>(Facade::ShopGreen)) % 4);
}

Color wallColor(Facade facade);
/// The bare strip of a facade's material (render, brick or stone), and the colour that tints it to the facade's
/// own, which it averages.
struct BareWall {
    Facade facade = Facade::BareRender;
    Color color = kWhite;
    /// The rows of its strip that it shows, from the strip's foot (0) to its top (1): a shed's gable wears the ribbed
    /// steel between its walls' foot and their windows.
    Vec2 band{0, 1};

    /// What each corner's colour must be for the bare strip to average `color`.
    Color tint() const;
};
BareWall bareWallOf(Facade facade);
/// The bottom and top v of a facade's strip.
Vec2 facadeRows(Facade facade);
/// Of a strip, at its foot and its top, left unread so that its neighbours do not bleed in.
inline constexpr float kFacadeInset = 0.03f;
/// The v of a corner `storeys` storeys up a wall that shows its facade's strip once for each storey, drawn in the
/// materials of far scenery (`farCityMaterials`).
float stackedFacadeV(Facade facade, float storeys);

/// The facade atlas at one of its levels: 0 at full size, each after it half the size of the one before, painted to
/// read at the distance that it is seen from, up to `kPaintedFacadeLevels`.
Image paintFacades(int level = 0);
inline constexpr int kPaintedFacadeLevels = 4;
/// The windows that shine at night, laid out as `paintFacades`.
Image paintLitWindows();

} // namespace kb::art
