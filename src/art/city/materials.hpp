#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "art/city/palette.hpp"
#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"
#include "engine/render/image.hpp"

namespace kb::art {
struct KeptPicture;
}

namespace kb::art {

/// Of the haze's depth, the share that thickens over the far hills of `slot::FarRock`.
inline constexpr float kFarRockHaze = 0.5f;

/// The strips of the roof texture, which repeat sideways.
enum class RoofCover { RedTile, Slate, BrownTile, Copper, Thatch, Count };
/// m along the eaves that a strip of the roof texture covers before it repeats.
inline constexpr float kRoofRepeat = 3.6f;
/// The v of a texture made of `strips` strips, the first at its top: from a strip's foot (`up` 0) to its top (1),
/// kept `inset` of a strip clear of the strips beside it.
float stripV(int strip, int strips, float up, float inset = 0);
/// From a strip's eaves to its top, clear of the strips beside it.
inline float roofV(RoofCover cover, float up) {
    return stripV(static_cast<int>(cover), static_cast<int>(RoofCover::Count), up, 0.04f);
}
/// The cells of the foliage texture, side by side: leaves of one kind, shaded at v = 0 and sunlit at v = 1.
enum class Leaves { Fresh, Deep, Lime, Pine, Blossom, Autumn, Hedge, Gold, Count };
/// A point of a cell of the foliage texture, from its left (0) to its right (1) and from its foot (0) to its top (1).
/// A cell does not repeat: where leaves go on round a crown, its u runs back again.
Vec2 leafUv(Leaves leaves, Vec2 share);
/// The kind of leaves and the point of its cell (`leafUv`'s `share`) at a point of the foliage texture.
std::pair<Leaves, Vec2> leafAt(Vec2 uv);
/// How many times shorter than wide the leaves of a cell are painted, but for a clipped hedge's: a cell runs once from
/// a crown's or a bush's foot to its top, about this many times further than its width round it, so that its leaves
/// come out as broad as they are long there, where painted round they were drawn out into upright streaks.
inline constexpr float kLeavesDrawnOut = 3;
inline float leavesDrawnOut(Leaves leaves) { return leaves == Leaves::Hedge ? 1 : kLeavesDrawnOut; }
/// A point of a cell of the leaf cards' texture, a spray of leaves of one kind that fans out from its foot (v = 0)
/// into loose tips, the gaps between them cut out.
Vec2 sprayUv(Leaves leaves, Vec2 share);
/// The colour that the foliage's picture of a kind of leaves comes to at `up` from its foot (0) to its top (1), as
/// seen from afar.
Color leafColor(Leaves leaves, float up);
/// What a spray's colour is multiplied by to match the clumps that it stands out of, at `up` from a crown's foot (0)
/// to its top (1), where their leaves go from shaded to sunlit.
float sprayShade(Leaves leaves, float up);
/// The strips of the fence texture, which repeat sideways. `Timber` is the grain of round wood, along its u, for the
/// posts and rails of log fences; it has no holes.
enum class FenceKind { Picket, Railing, Timber, Count };
inline float fenceV(FenceKind kind, float up) {
    return stripV(static_cast<int>(kind), static_cast<int>(FenceKind::Count), up);
}

/// The strips of the ramps' texture, the first at its top, each covering a face 0..1 each way.
enum class RampPart { Slope, Top, Side, Count };
inline float rampV(RampPart part, float up) {
    return stripV(static_cast<int>(part), static_cast<int>(RampPart::Count), up, 0.02f);
}
const MaterialPtr& rampMaterial();
/// How much of the ramp's top, at each of its two ends, is its hazard band: plain cream in the ramp's picture, and
/// striped by `addRampHazard`.
inline constexpr float kRampBandShare = 20.f / 128;
class MeshBuilder;
/// The hazard stripes of one of the ramp's bands, flat at `y` across x from -`halfWidth` to `halfWidth` and along z
/// from `from` to `to`, in the ramp's material: laid as faces, whose edges stay sharp near by, where the stripes
/// painted in its picture were magnified into steps.
void addRampHazard(MeshBuilder& b, float halfWidth, float y, float from, float to);

/// The materials that all city meshes share, one for each `slot`.
const std::vector<MaterialPtr>& cityMaterials();
/// The same for the far versions of models, whose walls of several storeys are each one face (`stackedFacadeV`).
const std::vector<MaterialPtr>& farCityMaterials();

/// The slots whose texture changes with the season.
inline constexpr int kSeasonalSlots[] = {slot::Roof,  slot::Foliage,  slot::Paving,
                                         slot::Grass, slot::LeafCard, slot::Crown};
TexturePtr seasonTexture(int seasonalSlot, bool isWinter);
/// What the slot reads in place of its season's texture by night (`Material::textureAtNight`), if anything: the summer
/// lawn's deeper grain.
TexturePtr seasonTextureAtNight(int seasonalSlot, bool isWinter);

/// The pictures that the town's materials are made of, which the build paints ahead.
std::span<const KeptPicture> townPictures();
/// The one of them by that name, as the build painted it.
Image townPicture(std::string_view name);
/// Its smaller levels as the build painted them, kept as its name with each level's number, from 1 to `levels`, then
/// `suffix` (a season's).
std::vector<Image> smallerTownPictures(std::string_view name, int levels, std::string_view suffix = "");
/// A picture of the ground that nothing reads back once it is on the card, where it stays at eight bits a channel (see
/// `TextureOptions::packsOpaque`): the ground is most of what is drawn, and one of 256 pixels square holds only
/// 0.17 MiB more so.
TexturePtr groundTexture(Image image);
/// Ground swells by the name of their picture, for `Material::swells`: read as they are, with no smaller levels, as
/// seen along the ground each step from one level to the next was a line across it, and the steps a stack of bands.
TexturePtr groundSwellsTexture(std::string_view name);

} // namespace kb::art
