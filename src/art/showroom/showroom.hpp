#pragma once

#include "engine/core/color.hpp"
#include "engine/render/fwd.hpp"

#include <span>
#include <vector>

namespace kb::art {
struct KeptPicture;
}

/// The garage's showroom: a round hall with a turntable stage in its middle. Its origin is the middle of the stage's
/// top, where a car stands, facing +z.
namespace kb::art::showroom {

/// The material slots of the hall's meshes, which the two looks colour differently.
enum Slot {
    kFloorSlot,
    kWallSlot,
    /// Skirting, frames and the ceiling's beams.
    kTrimSlot,
    /// The panels and strips that give light.
    kGlowSlot,
    /// A second, coloured light: the accent strips.
    kAccentSlot,
    kStageSlot,
    kStageTopSlot,
    /// The tall windows, with the town beyond.
    kWindowSlot,
    kSlotCount
};

inline constexpr float kStageRadius = 6.8f;
inline constexpr float kStageHeight = 0.32f;
inline constexpr float kHallRadius = 26;
inline constexpr float kHallHeight = 11;

/// The way to the hall's key light, high over the stage: the same in both looks.
inline constexpr Vec3 kToKeyLight{0.35f, 0.9f, 0.42f};
/// The tallest vehicle whose shadow the floor round the stage takes, as the key light falls.
inline constexpr float kTallestOnStage = 6;

/// The inlays in the floor, wall and ceiling, with the light panels in them: the hall on which no shadow falls as the
/// key light does, but for the floor itself.
MeshPtr hallMesh();
/// The floor between the stage's shadows and the furniture's, on which none falls. Apart from the hall, it is drawn as
/// ground, after the turntable's top that hides the floor behind it, and as one draw with the floor round the stage
/// while that takes no shadow either.
MeshPtr floorBetweenTheShadowsMesh();
/// The floor where shadows fall round the stage, as far as a vehicle standing on it within its rim casts one, with
/// the gap round the turntable's foot.
MeshPtr shadowedFloorMesh();
/// The floor where shadows fall by the wall, where the furniture casts.
MeshPtr floorByTheWallMesh();
/// The floor round the stage and the floor between the shadows as one, uncut, with the gap round the turntable's foot:
/// in place of the two, with no shadow, while the vehicle on the stage casts none past the rim.
MeshPtr floorUpToTheFurnitureMesh();
/// The turntable: a low round dais with a lit edge, but for its top (`stageTop`).
MeshPtr stageMesh();
/// The turntable's top in rings of triangles round its middle, none with a side over a metre, parted by `shadowed`
/// seen from above (in the hall's space), where a shadow may fall on it: the triangles that meet it, and the rest.
/// Each is read as the whole top is, for its picture, light and place change evenly across it, so the top looks the
/// same however it is parted.
struct StageTop {
    MeshPtr shadowed, clear;
};
StageTop stageTop(const Bounds& shadowed);
/// The name over the hall's far side, lettered on a board: a picture for `kWallSlot`'s sign material.
TexturePtr signTexture();
MeshPtr signMesh();
/// Planters and tyre displays that stand round the wall.
MeshPtr furnitureMesh();

/// A bar of a stat gauge, lit or not.
TexturePtr statBar(bool lit);

/// Where the hall's ceiling lamps hang over the stage, in the hall's space.
std::vector<Vec3> lampPositions();
/// How far across the floor from under it each of them lights.
inline constexpr float kLampRange = 7;

/// The two looks, by slot.
struct Look {
    Color floor, wall, trim, glow, accent, stage, stageTop, window;
    TexturePtr view;        ///< the town beyond the windows, by day or by night
    TexturePtr floorMirror; ///< what the polished floor mirrors
};
Look lightLook();
Look darkLook();

/// One material a slot, shared by the hall's meshes; a look recolours them.
const std::vector<MaterialPtr>& materials();
const MaterialPtr& signMaterial();
/// The hall's materials as `materials` makes them, the sign's after them, each with a picture of a few texels in place
/// of its own, of the same kind (sides powers of two or not, wrap, filter, smaller levels, eight bits a channel): they
/// need the same shaders of the driver as the hall's, and hold next to nothing. Made anew at each call.
std::vector<MaterialPtr> standInMaterials();

/// The hall's pictures that the build paints ahead.
std::span<const KeptPicture> keptPictures();

} // namespace kb::art::showroom
