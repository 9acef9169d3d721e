#pragma once

#include "art/city/model.hpp"
#include "engine/core/random.hpp"

#include <optional>

namespace kb::art {

enum class Tree { Oak, Lime, Maple, Cherry, Poplar, Pine, Count };

/// How many builds of each kind there are, each with its own crown.
inline constexpr int kTreeBuilds = 3;
/// Shared; it stands on the origin, about 8 m tall. Each build of a kind has its own crown's proportions, layout of
/// clusters and hue, none taller than the first, for as many triangles over the builds.
const Model& tree(Tree kind, int build = 0);
/// The build of that kind for a tree that stands at `at`, so that a row of them is not one crown repeated.
const Model& tree(Tree kind, Vec2 at);
/// A clump of trees for far hillsides, some 70 m across.
const Model& wood();
/// Bushes and flowers for an odd corner.
const Model& shrubbery();
/// A tree's scale, up to an eighth under `scale` by where it stands, so that a row of one kind is not all of one
/// size; never over it, as a taller trunk's box would rise under what a level places over the pavement.
float treeScale(float scale, Vec2 at);
/// Mostly green, with a few in colour; of the build for `at`, if given.
const Model& gardenTree(Random& random, std::optional<Vec2> at = {});

/// A lumpy ball of leaves: clusters over a core, lit as one mass. The clusters' leaf cards go to `cards`, which is
/// what is seen from near, and none are made without it.
void addBush(MeshBuilder& b, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int sides = 5,
             MeshBuilder* cards = nullptr);
/// A shrub of `lumps` rounded lumps of leaves standing on the ground round `centre`'s foot, `radii` across, the
/// middle one the tallest, each with knobs of leaves over its shoulder, lit as one mass, its leaves' colours
/// multiplied by `tint`: into `near` with leaf cards over its knobs, and into `far` the same shape in fewer faces.
void addThicket(MeshBuilder& near, MeshBuilder& far, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int lumps,
                Color tint = kWhite);
/// A sparse, twiggy bush of dry country standing on `foot`: `stems` twigs that fan up and out from it, each forked
/// once, lit as one mass `radii` across with sky between them; near by a tuft of leaf sprays at the end of each twig,
/// far off a small clump of leaves.
void addScrub(Sketch& s, Vec3 foot, Vec3 radii, Leaves leaves, Random& random, int stems, Color tint = kWhite);
/// A flat layer of leaves with a ragged rim of sprays, `radii.y` thick each way: an acacia's crown is made of them.
/// `sides` is even, a spray and a gap in turn. Its leaves' colours are multiplied by `tint`. Its top swells in
/// clusters up to `lumps` of its thickness higher or lower, so that seen from afar, from the side, its outline is
/// uneven rather than a lens's.
void addLeafTier(MeshBuilder& b, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int sides = 14,
                 Color tint = kWhite, float lumps = 0);
/// Clipped, and solid.
void addHedge(Sketch& sketch, const Rect& plan, float height);
/// A round bed of flowering plants over dark soil. Given `closeUp`, the soil goes to `b`, the plants to its near
/// builder and, to its `beyond`, the same plants in fewer faces, without their leaf cards.
void addFlowerBed(MeshBuilder& b, Vec3 centre, float radius, Random& random, Sketch::CloseUp* closeUp = nullptr);
/// A row of flowering plants along a bed, as a planter holds them, standing on `y`: each a mound of leaves in flower
/// as a flower bed's, in `closeUp`'s near builder and, in fewer faces and without their leaf cards, in its `beyond`.
void addPlanting(Sketch::CloseUp& closeUp, const Rect& bed, float y, Random& random);
/// A bush as `addBush` makes it, its leaf cards among its faces, into `closeUp`'s near builder, and into its
/// `beyond` the same bush without cards and in fewer faces, its outline the same to a pixel from there on.
void addBush(Sketch::CloseUp& closeUp, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int sides = 5);

} // namespace kb::art
