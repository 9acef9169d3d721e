#pragma once

#include "engine/render/fwd.hpp"
#include "engine/render/image.hpp"

// The rewards' pictures. Each is painted once.
namespace kb::art {

inline constexpr int kGiftLooks = 5;

/// A fat, faceted five-pointed star of gold, standing up and facing +z, `radius` from its middle to a tip.
MeshPtr collectibleStarMesh(float radius);

/// A blueprint held open between its two rolls, standing up and facing -z, `width` metres across: the sheet and
/// rolls, and the drawing on both faces, which takes `sheet`.
struct BlueprintPickup {
    MeshPtr paper;
    MeshPtr drawing;
    TexturePtr sheet;
};
BlueprintPickup blueprintPickup(float width);
/// The drawing alone, 320 x 224 pixels: a bus in white over a grid, on deep blue.
TexturePtr blueprintSheet();

/// A wrapped present in one of `kGiftLooks` papers, shut or open with its coins showing.
TexturePtr giftBox(int look, bool open);
/// A red dot with a white rim, for a corner of a button: something is waiting behind it.
TexturePtr alertDot();
/// Coins for a day of the daily rewards, from a few on the first to an open chest on the last of `days`.
TexturePtr dayCoins(int day, int days);

/// The silver foil of a scratch card, 240 x 180 pixels: a sheen, a border of dots and coins stamped over it.
Image scratchFoil();

} // namespace kb::art
