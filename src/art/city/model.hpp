#pragma once

#include <map>
#include <vector>

#include "art/city/facades.hpp"
#include "art/city/materials.hpp"
#include "art/geometry/compact_mesh.hpp"
#include "art/geometry/mesh_builder.hpp"

namespace kb::art {

/// An upright box that vehicles can't pass through or, if `sightOnly`, a box overhead, such as an awning or a
/// canopy, that only keeps cameras out.
struct Solid {
    Vec3 centre{0};
    Vec3 size{0};
    bool sightOnly = false;
};

/// A box that a model's walls close all round, at both levels of detail: from an eye between its foot and its top,
/// nothing behind it shows. One `roofed` has a roof laid over its whole top, so nothing behind it shows from above it
/// either.
struct Walled {
    Bounds box;
    bool roofed = false;
    /// Closed only by parts of the near model, as the space under a roof is by its underside and eaves: the far and
    /// distant models leave gaps in it.
    bool nearOnly = false;
    /// Lies, with the box before it, within one surface that closes both (`WalledBox::joinsBefore`).
    bool joinsBefore = false;
};

/// A piece of scenery at two levels of detail, in the slots of `cityMaterials()`. It is kept to be built into the
/// blocks of the town, and made whole only for what draws it alone.
struct Model {
    CompactMeshPtr near;
    CompactMeshPtr far;
    std::vector<Solid> solids;
    /// The ground that it takes, as (x, z). A building's plot starts at z = 0, with the street towards -z.
    Rect plot;

    /// A part that turns about the z axis through `hub`, and is modelled about that point.
    struct Rotor {
        MeshPtr mesh;
        Vec3 hub{0};
        float degreesPerSecond = 0;
    } rotor = {};
    /// Boxes that its walls close all round.
    std::vector<Walled> walled;
    /// Seen from the distance, where its fine parts are under a pixel: the far model without them. Empty if it has
    /// none, when the far model stands for it.
    CompactMeshPtr distant;
    /// Whether its far model leaves out nothing that shows from the middle distance, so that one placed in a block
    /// seen near by may stand in for its near one there: a tree's far crown, where a house's far model has no bushes.
    bool farStandsIn = false;
    /// Leaves seen only near by, within `kNearLeavesWithin` of the eye, such as a hedge's leafy edge: drawn with the
    /// near model and kept apart from it, so that a block drawn near by can leave them out further off. Empty if none.
    CompactMeshPtr nearLeaves;
    /// Parts of the near model whose detail is a pixel or two beyond `within` m of the eye, such as a garden's flowers
    /// and leaf cards or a garden tree's inner clusters: drawn with the near model and kept apart from it, so that a
    /// block drawn near by draws them only within that distance and `beyond`, in fewer faces, further off.
    struct CloseUp {
        float within = 0;
        CompactMeshPtr near;
        CompactMeshPtr beyond; ///< may be empty where nothing stands in
    };
    std::vector<CloseUp> closeUps; ///< nearest first
    /// The distant model in fewer faces over the same outline, for a model that stands this one in its own distant
    /// form, seen from further still: a hill's acacias, which are there a dozen pixels across and their trunks one
    /// pixel wide. Empty if it has none; a block does not draw it.
    CompactMeshPtr remote;
};

/// A model being made. Plans are rectangles of (x, z).
class Sketch {
public:
    MeshBuilder shell;  ///< seen from any distance
    MeshBuilder detail; ///< only from near
    MeshBuilder proxy;  ///< only from far, and from the distance
    /// From near and far, but not from the distance (`kDistantFrom`): parts under a metre across, such as a tower's
    /// parapets and corner piers, which there are under a pixel.
    MeshBuilder fine;
    /// Only from near, and there within `kNearLeavesWithin`: leaves that are under a pixel or two further off.
    MeshBuilder nearLeaves;
    /// Only from far, not from the distance, where `distant` stands in for it: a tree's crown of clusters, which
    /// there is a few pixels across.
    MeshBuilder farOnly;
    /// Only from the distance, in the place of `farOnly`: the same crown in a few faces.
    MeshBuilder distant;
    /// For `Model::remote` alone, in the place of `distant`: its outline in fewer faces still.
    MeshBuilder remote;
    /// Parts seen near by only within some metres of the eye (`near`), and what stands in for them further off up
    /// to the far model (`beyond`), as `Model::CloseUp`. Those of one distance are one part, its distance taken to
    /// its middle, but for those set `apart` from the others, as parts some metres from each other are.
    struct CloseUp {
        MeshBuilder near;
        MeshBuilder beyond;
    };
    CloseUp& closeUp(float within, int apart = 0) { return closeUps_[{within, apart}]; }

    void add(const Model& model, Vec3 position, float yaw = 0, float scale = 1);
    void solid(const Rect& plan, float height);
    /// Overhead, between two corners: cameras keep out of it, and nothing else meets it.
    void canopy(Vec3 low, Vec3 high);
    /// A plain block that is also solid.
    void block(const Rect& plan, float fromY, float toY, Color color);
    /// The same with walls of one facade, tinted, and no top, for a block under a roof. A wall of under a bay and a
    /// half shows the facade's first bay, and a longer one the bays after it.
    void block(const Rect& plan, float fromY, float toY, Facade facade, Color tint = kWhite);
    /// The same with bare walls and a top.
    void block(const Rect& plan, float fromY, float toY, const BareWall& wall);

    /// Four walls of some storeys, solid if they start on the ground. Returns the height of their top.
    float storeys(const Rect& plan, float fromY, Facade facade, int count, float storeyHeight = kStoreyHeight,
                  Color tint = kWhite, float topShade = 1);
    /// Notes that walls drawn for both levels of detail close this box all round.
    void walls(const Rect& plan, float fromY, float toY);
    /// With a parapet round it.
    void flatRoof(const Rect& plan, float y, Color parapet);
    /// The ridge runs along x, or along z so that a gable faces the street.
    void gableRoof(const Rect& plan, float y, float rise, RoofCover cover, const BareWall& gable,
                   bool facesStreet = false, float eaves = 0.5f);
    void hipRoof(const Rect& plan, float y, float rise, RoofCover cover, float eaves = 0.5f);
    /// Whether walls standing on the ground close `plan` all round up to `y`, so that what lies over it and under a
    /// pitched roof laid over it there is seen from nowhere outside.
    bool walledUpTo(const Rect& plan, float y) const;

    Model finish(const Rect& plot);

private:
    /// The walls' boxes whose whole top lies under a roof laid over `plan` at `y`.
    void roofOver(const Rect& plan, float y);
    /// Notes that the near model's roof laid over `roofPlan` at `y` closes this box over `plan`, from `y` up by
    /// `height`, all round.
    void underRoof(const Rect& plan, float y, float height, const Rect& roofPlan);

    std::vector<Solid> solids_;
    std::vector<Walled> walled_;
    std::map<std::pair<float, int>, CloseUp> closeUps_;
};

/// m from the eye within which a model's `nearLeaves` are drawn: a leafy tuft some 0.25 m across, as on a clipped
/// hedge's shoulders, is there under two pixels of the driving camera at 1280 x 720.
inline constexpr float kNearLeavesWithin = 65;

/// m from the eye from which a tree placed in a block drawn near by, or in a garden of a model there, is drawn in
/// its far form (`Model::farStandsIn`): there a near crown's leaf cards and the lumps of its clusters are a few pixels
/// across, and the far crown's outline reaches as far.
inline constexpr float kFarStandsInFrom = 80;

/// m from the eye beyond which a garden's flowers and bushes are drawn in their middle forms: a pixel of the driving
/// camera at 1280 x 720 is some 0.08 m across there, so that a flower head is a pixel or two and a leaf card's edge
/// under one.
inline constexpr float kCloseUpWithin = 45;

/// m from which a model's distant version stands in for its far one: a pixel of the driving camera at 1280 x 720 is
/// some 0.8 m across there, so that a part under a metre across covers a pixel's centre or not by chance.
inline constexpr float kDistantFrom = 560;

inline Vec3 onGround(Vec2 point, float y = 0) { return {point.x, y, point.y}; }
inline Rect grown(const Rect& plan, float margin) { return {plan.min - margin, plan.max + margin}; }
/// A plan centred on x = 0.
inline Rect centredPlan(float width, float fromZ, float depth) {
    return {{-width / 2, fromZ}, {width / 2, fromZ + depth}};
}

/// One slope of a roof in the roof's picture: the eaves' left end, the top's ends, the eaves' right end, as seen from
/// outside. Its picture runs from the strip's foot at the eaves to its ridge tiles at the top; a short slope starts
/// it `eavesUp` of the way up, so that its courses are as deep as a long one's.
void addRoofSlope(MeshBuilder& b, const Points& corners, RoofCover cover, float eavesUp = 0);
/// A box with no underside.
void addBlock(MeshBuilder& b, const Rect& plan, float fromY, float toY);
/// A flat face of bare wall, its corners as for `MeshBuilder::face`: its picture runs level along an upright face and
/// along the longer side of a tall and narrow one, as a pilaster, which a strip of the atlas repeats along.
/// `shades`, if given, darken its corners one by one, as `Color::shaded` does.
void addBareWall(MeshBuilder& b, const Points& corners, const BareWall& wall, const std::vector<float>& shades = {});
/// A box of bare walls with no underside, its sides darkened up to `topShade` at their top.
void addBareBlock(MeshBuilder& b, const Rect& plan, float fromY, float toY, const BareWall& wall, float topShade = 1);
/// The light at the top of a wall that a roof's eaves or a cornice overhang, kept from the sky.
inline constexpr float kUnderEaves = 0.8f;
/// The most bays that one face of `addWall` shows.
inline constexpr int kMostBaysAFace = 3;
/// One storey of wall from `left` to `right` as seen from outside, showing `bays` bays from `firstBay` on; its top
/// darkened to `topShade`. A wall of more than `kMostBaysAFace` bays is laid in as many lengths as that takes.
void addWall(MeshBuilder& b, Vec3 left, Vec3 right, float height, Facade facade, int firstBay, int bays,
             Color tint = kWhite, float topShade = 1);
/// Storeys of wall from `left` to `right` in one face, for the materials of far scenery, which show the facade's
/// strip once for each storey; as `addWall` laid once a storey, but with each storey's bays shifted as those
/// materials shift them.
void addStackedWall(MeshBuilder& b, Vec3 left, Vec3 right, float storeyHeight, int storeys, Facade facade, int firstBay,
                    int bays, Color tint = kWhite);
/// m across the worn paint of the road markings.
inline constexpr float kPaintRepeat = 6;
/// A level face in a ground slot, textured by where it lies. The corners run clockwise from above.
void addGround(MeshBuilder& b, int groundSlot, const Points& corners, Color tint = kWhite);
/// The same with a tint for each corner, blended across the face.
void addGround(MeshBuilder& b, int groundSlot, const Points& corners, const std::vector<Color>& tints);
/// Lays the picture on each corner built since the first `kept` by where it lies seen from above, as level ground of
/// the slot takes it, or `finer` times as many repeats: ground that rises, such as a hill's slopes, with no seam and
/// its grain and swells as broad one way as the other.
void layFromAbove(MeshBuilder& b, std::size_t kept, int groundSlot, float finer = 1);
inline constexpr float kKerbStoneLength = 0.9f;   // m
inline constexpr float kKerbStoneBreadth = 0.32f; // m from the gutter to the pavement
inline constexpr float kKerbFace = 0.08f;         // m across the kerb's sloping face, up to its arris
/// A length of ground laid along a line rather than by where it lies, as a pavement's slabs follow its kerb: the
/// corners as for `addKerbStones`, its picture repeating as `addGround`'s does, a tint for each corner.
void addGroundAlong(MeshBuilder& b, int groundSlot, const Points& corners, Vec2 along, Vec2 across,
                    const std::vector<Color>& tints);
/// A length of kerb, whose stones are laid along it: the corners of one side from `along.x` m to `along.y` m along the
/// kerb, then the other side's back, and how far each side lies from the gutter, in m.
void addKerbStones(MeshBuilder& b, const Points& corners, Vec2 along, Vec2 across, Color tint);
void addGround(MeshBuilder& b, int groundSlot, const Rect& plan, float y, Color tint = kWhite);
/// A soft dark patch on the ground.
void addShade(MeshBuilder& b, Vec3 centre, Vec2 radii, float strength);
void addFence(MeshBuilder& b, FenceKind kind, Vec3 from, Vec3 to, float height, Color color);
/// A round post or rail of timber, its grain running from `from` to `to`.
void addLog(MeshBuilder& b, Vec3 from, Vec3 to, float radius, Color color, int sides = 6, bool capped = true);

} // namespace kb::art
