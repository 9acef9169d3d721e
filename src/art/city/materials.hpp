#pragma once

#include <span>
#include <vector>

#include "art/city/palette.hpp"
#include "engine/render/fwd.hpp"

namespace kb::art {
struct KeptPicture;
}

namespace kb::art {

/// The strips of the roof texture, which repeat sideways.
enum class RoofCover { RedTile, Slate, BrownTile, Copper, Count };
/// The swatches of the foliage texture: dark at v = 0 and sunlit at v = 1.
enum class Leaves { Fresh, Deep, Lime, Pine, Blossom, Autumn, Hedge, Gold, Count };
/// The strips of the fence texture, which repeat sideways.
enum class FenceKind { Picket, Railing, Count };

/// The materials that all city meshes share, one for each `slot`.
const std::vector<MaterialPtr>& cityMaterials();

/// The slots whose texture changes with the season.
inline constexpr int kSeasonalSlots[] = {slot::Roof, slot::Foliage, slot::Paving, slot::Grass};
TexturePtr seasonTexture(int seasonalSlot, bool isWinter);

/// The pictures that the town's materials are made of, which the build paints ahead.
std::span<const KeptPicture> townPictures();

} // namespace kb::art
