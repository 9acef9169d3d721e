#pragma once

#include "engine/core/color.hpp"
#include "engine/render/fwd.hpp"

#include <vector>

// The crates that rewards come in: a chest of planks bound in metal, whose lid swings up about its back edge. Their
// origin is the middle of the chest's floor; it faces -z, towards a camera in front of it.
namespace kb::art::crates {

inline constexpr float kWidth = 1.6f;
inline constexpr float kDepth = 1.05f;
inline constexpr float kBodyHeight = 0.78f;
/// The lid's hinge runs along x at this height and depth.
inline constexpr float kHingeY = kBodyHeight;
inline constexpr float kHingeZ = kDepth / 2;

/// How one crate is dressed.
struct Dress {
    Color wood, woodDark, metal, metalDark, gem;
    /// A band of snow along the lid, and holly on the lock: the seasonal events' crates.
    bool snow = false;
    /// Stripes of the combo event across the planks.
    bool stripes = false;
    Color stripe{1, 1, 1, 1};
};

Dress freeDress();
Dress vipDress();
Dress supremeDress();
/// The same crate in the seasonal or combo event's dress.
Dress seasonal(Dress dress);
Dress combo(Dress dress);

/// The chest up to the hinge, open at the top, with its lock plate.
MeshPtr bodyMesh(const Dress& dress);
/// The lid, placed with its hinge line at the origin, so that turning its object about x opens it.
MeshPtr lidMesh(const Dress& dress);
/// What shines out as the lid opens: a fan of rays, for an additive material.
MeshPtr raysMesh();
/// Coins and gems heaped inside, seen once it is open.
MeshPtr treasureMesh(const Dress& dress);

/// One lit material that the crates' vertex colours paint.
const std::vector<MaterialPtr>& materials();
const MaterialPtr& raysMaterial();

} // namespace kb::art::crates
