#include "engine/render/gl/shapes.hpp"

#include "engine/render/gl/streams.hpp"
#include "engine/render/gl/wider_viewport.hpp"

#include "engine/core/workers.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/material.hpp"

#include <glm/gtc/matrix_inverse.hpp>

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <utility>

namespace kb::gl {
namespace {

/// Triangles kept of an item: moving more of them into the world each frame would cost more than drawing it alone. A
/// draw costs a software driver about 15 µs on the drawing thread, as much as some hundred triangles; the moving is
/// shared among the workers. In School 6 by day, 450 took the draws from 112 to 85 a frame, and 1000 saved no more.
constexpr std::size_t kMergedUpTo = 450;
constexpr std::uint32_t kNotMoved = ~0u;
/// The queues in a row that a group of merged items may go unused before it is forgotten: a few frames' worth, each of
/// a shadow map and a scene or two. Its key names a material that may since have gone.
constexpr int kQueuesToKeepGroup = 30;

bool isMirrored(const DrawItem& item) { return glm::determinant(Mat3(item.toWorld)) < 0; }

TriangleSieve::Front frontOf(const DrawItem& item) {
    using enum TriangleSieve::Front;
    return item.material->doubleSided ? Both : isMirrored(item) ? Anticlockwise : Clockwise;
}

/// The vertices of a queue's merged items, in the world.
void mergedLayout() {
    setAttribute(kPosition, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    setAttribute(kNormal, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, normal));
    setAttribute(kUv, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    setAttribute(kColor, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, color));
}

const TriangleSieve& sieveOf(const Mesh& mesh, std::size_t slot) {
    std::optional<TriangleSieve>& sieve = meshObject(mesh).sieves[slot];
    if (!sieve) sieve.emplace(mesh, slot);
    return *sieve;
}

/// The thread's room of one number for each vertex of a mesh of `vertexCount`, each `kNotMoved` between the calls
/// that use it: those who write other numbers into it set them back.
std::uint32_t* unmovedRoom(std::size_t vertexCount) {
    thread_local std::vector<std::uint32_t> room; // by vertex of the item's mesh
    if (room.size() < vertexCount) room.resize(vertexCount, kNotMoved);
    return room.data();
}

/// How many of its mesh's vertices the item's kept triangles, `sifted`, use. Each is marked in the room that moving
/// them takes, whole numbers read and written where a list of bits took a shift and a mask for each.
std::size_t countUsed(std::span<const std::uint32_t> sifted, std::size_t vertexCount) {
    std::uint32_t* const used = unmovedRoom(vertexCount);
    std::size_t count = 0;
    for (const std::uint32_t index : sifted) {
        count += used[index] == kNotMoved;
        used[index] = 0;
    }
    for (const std::uint32_t index : sifted) used[index] = kNotMoved;
    return count;
}

/// Writes the item's kept triangles, `sifted`, moved into the world and facing as an item that is not mirrored would:
/// each vertex once to `moved`, its colour times `tint`, and the triangles' corners as numbers of those, counted from
/// `base`, to `indices` of the part that `parts` gives each triangle, or of the first if it gives none. `vertices` are
/// its mesh's.
void moveIntoWorld(const DrawItem& item, std::span<const Vertex> vertices, std::span<const std::uint32_t> sifted,
                   std::size_t reaching, Vertex* moved, std::uint32_t base,
                   std::array<std::uint32_t*, 2 * Shapes::kParts> indices, std::span<const std::uint8_t> parts,
                   const Color& tint) {
    std::uint32_t* const movedTo = unmovedRoom(vertices.size());
    const Mat3 normalToWorld = glm::inverseTranspose(Mat3(item.toWorld));
    using Corners = std::array<std::size_t, 3>;
    const Corners corners = isMirrored(item) ? Corners{0, 2, 1} : Corners{0, 1, 2};
    std::uint32_t movedCount = 0;
    for (std::size_t triangle = 0; triangle < sifted.size(); triangle += 3) {
        std::uint32_t*& into = indices[2 * (parts.empty() ? 0 : parts[triangle / 3]) + (triangle >= reaching)];
        for (const std::size_t corner : corners) {
            const std::uint32_t index = sifted[triangle + corner];
            if (movedTo[index] == kNotMoved) {
                Vertex vertex = vertices[index];
                vertex.position = Vec3(item.toWorld * Vec4(vertex.position, 1));
                vertex.normal = normalToWorld * vertex.normal;
                vertex.color = vertex.color * tint;
                movedTo[index] = movedCount;
                moved[movedCount++] = vertex; // written once: the driver's memory may be slow to read
            }
            *into++ = base + movedTo[index];
        }
    }
    for (const std::uint32_t index : sifted) movedTo[index] = kNotMoved;
}

/// Items, or groups of merged items, of fewer kept triangles are drawn as one: each part more is a draw more, which
/// costs a software driver about as much as a hundred triangles on the drawing thread.
constexpr std::size_t kPartedFrom = 64;
/// Metres across, seen from above: an item as wide, as a tile of the ground, is parted whatever its kept triangles, as
/// each of them may cover much of the picture.
constexpr float kPartedWhateverItsTriangles = 100;

bool partedWhateverItsTriangles(const DrawItem& item) {
    const Vec3 size = item.bounds.size();
    return std::max(size.x, size.z) >= kPartedWhateverItsTriangles;
}

/// Clip space's x and y where anything may lie.
constexpr Rect kEverywhere{Vec2(-kInfinity), Vec2(kInfinity)};
/// Of clip space's w: a corner nearer the eye than this is taken to reach before it.
constexpr float kNearest = 1e-3f;

/// Of each part, the least clip w of its kept triangles' corners: how near the eye it comes.
using Nearest = std::array<float, Shapes::kParts>;
constexpr Nearest kNowhereNear{kInfinity, kInfinity, kInfinity};

/// Gives each of the item's kept triangles, `sifted`, its part in `parts`, how many indices each part holds, where
/// the first part's triangles lie and how near the eye each part comes. `vertices` are its mesh's.
std::array<std::size_t, Shapes::kParts>
partTriangles(const DrawItem& item, std::span<const Vertex> vertices, std::span<const std::uint32_t> sifted,
              const TriangleParts& partOf, std::vector<std::uint8_t>& parts, std::size_t reaching,
              std::array<std::size_t, Shapes::kParts>& reachingCounts, const Mat4& worldToClip,
              Shapes::FirstPart& first, Nearest& nearest) {
    parts.resize(sifted.size() / 3);
    reachingCounts = {};
    first = {};
    nearest = kNowhereNear;
    const Vec4 clipW(worldToClip[0][3], worldToClip[1][3], worldToClip[2][3], worldToClip[3][3]); // its row for w
    std::array<std::size_t, Shapes::kParts> counts{};
    const Mat3 normalToWorld = glm::inverseTranspose(Mat3(item.toWorld));
    WorldTriangle inWorld;
    for (std::size_t triangle = 0; triangle < parts.size(); ++triangle) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const Vertex& vertex = vertices[sifted[3 * triangle + corner]];
            inWorld.corners[corner] = Vec3(item.toWorld * Vec4(vertex.position, 1));
            inWorld.normals[corner] = normalToWorld * vertex.normal;
        }
        const std::size_t part = std::min(partOf(inWorld), Shapes::kParts - 1);
        parts[triangle] = static_cast<std::uint8_t>(part);
        counts[part] += 3;
        for (const Vec3& corner : inWorld.corners)
            nearest[part] = std::min(nearest[part], glm::dot(clipW, Vec4(corner, 1)));
        for (std::size_t corner = 0; part == 0 && corner < 3; ++corner) {
            first.bounds.include(inWorld.corners[corner]);
            const Vec4 clip = worldToClip * Vec4(inWorld.corners[corner], 1);
            if (clip.w <= kNearest) {
                first.seen = kEverywhere;
                continue;
            }
            const Vec2 at = Vec2(clip) / clip.w;
            first.seen = {glm::min(first.seen.min, at), glm::max(first.seen.max, at)};
        }
        if (3 * triangle < reaching) reachingCounts[part] += 3;
    }
    return counts;
}

/// Writes the item's kept triangles, `sifted`, to `indices` part after part, in their order within each, and gives
/// how many each part holds. `vertices` are its mesh's.
std::array<std::size_t, Shapes::kParts> writeInParts(const DrawItem& item, std::span<const Vertex> vertices,
                                                     std::span<const std::uint32_t> sifted, const TriangleParts& partOf,
                                                     std::uint32_t* indices, std::size_t reaching,
                                                     std::array<std::size_t, Shapes::kParts>& reachingCounts,
                                                     const Mat4& worldToClip, Shapes::FirstPart& first,
                                                     Nearest& nearest) {
    thread_local std::vector<std::uint8_t> parts; // by kept triangle
    const std::array<std::size_t, Shapes::kParts> counts =
        partTriangles(item, vertices, sifted, partOf, parts, reaching, reachingCounts, worldToClip, first, nearest);
    std::array<std::size_t, Shapes::kParts> at{0, counts[0], counts[0] + counts[1]};
    for (std::size_t triangle = 0; triangle < parts.size(); ++triangle) {
        std::copy_n(&sifted[3 * triangle], 3, indices + at[parts[triangle]]);
        at[parts[triangle]] += 3;
    }
    return counts;
}

/// One thread's room for the triangles it sifts out of the items of a queue. Emptied for each queue and keeping its
/// room until the next scene is loaded, it grows only to the most that one thread has sifted out of one queue since.
struct Scratch {
    Mesh::Indices sifted;
    /// Where a cover is filled: of each triangle in `sifted`, its number in its sieve, as the sieve wrote it.
    std::vector<std::uint32_t> numbers;
    std::vector<float> tops; ///< of the columns of the picture, as the sieve raises them
};

/// Each thread's, made when it first asks.
class Scratches {
public:
    static Scratch& mine() {
        thread_local Scratch* const scratch = [] {
            const std::lock_guard lock(mutex());
            return all().emplace_back(std::make_unique<Scratch>()).get();
        }();
        return *scratch;
    }

    /// While no job is running.
    static void empty() {
        const std::lock_guard lock(mutex());
        for (const std::unique_ptr<Scratch>& scratch : all()) {
            scratch->sifted.clear();
            scratch->numbers.clear();
            scratch->tops.clear();
        }
    }

    /// While no job is running: the highest that any of them raised each column to.
    static void topsInto(std::vector<float>& tops) {
        const std::lock_guard lock(mutex());
        for (const std::unique_ptr<Scratch>& scratch : all()) {
            for (std::size_t column = 0; column < std::min(tops.size(), scratch->tops.size()); ++column)
                tops[column] = std::max(tops[column], scratch->tops[column]);
        }
    }

    /// While no job is running. How the items fall to the threads differs from frame to frame, so each thread's room,
    /// kept for ever, would creep up towards the most that all of them ever sifted out.
    static void letGo() {
        const std::lock_guard lock(mutex());
        for (const std::unique_ptr<Scratch>& scratch : all()) *scratch = {};
    }

private:
    static std::mutex& mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::unique_ptr<Scratch>>& all() {
        static std::vector<std::unique_ptr<Scratch>> scratches;
        return scratches;
    }
};

/// Where in a scratch's list a piece of work lies.
struct Stretch {
    std::size_t first = 0, count = 0;

    template <class T> std::span<const T> of(const std::vector<T>& list) const { return {list.data() + first, count}; }
};

/// The vertices of the meshes that keep none of their own, read from the card's copy, which a driver that draws in
/// software holds in memory: where it stays mapped, or else mapped for the queue. They can be read until `release`.
class CardVertices {
public:
    CardVertices() = default;
    CardVertices(const CardVertices&) = delete;
    CardVertices& operator=(const CardVertices&) = delete;
    ~CardVertices() { release(); }

    /// Empty if the driver can't show them.
    std::span<const Vertex> of(const Mesh& mesh) {
        if (mesh.keepsVertices) return mesh.vertices;
        if (const MeshObject& object = meshObject(mesh); !object.cardVertices.empty()) return object.cardVertices;
        auto [found, isNew] = mapped_.try_emplace(&mesh);
        if (isNew) {
            const MeshObject& object = meshObject(mesh);
            found->second.buffer = object.vertices;
            glBindBuffer(GL_COPY_READ_BUFFER, object.vertices);
            const auto* vertices = static_cast<const Vertex*>(glMapBufferRange(
                GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(object.vertexCount * sizeof(Vertex)), GL_MAP_READ_BIT));
            if (vertices) found->second.vertices = {vertices, object.vertexCount};
        }
        return found->second.vertices;
    }

    void release() {
        for (const auto& [mesh, mapping] : mapped_) {
            if (mapping.vertices.empty()) continue;
            glBindBuffer(GL_COPY_READ_BUFFER, mapping.buffer);
            glUnmapBuffer(GL_COPY_READ_BUFFER);
        }
        mapped_.clear();
    }

private:
    struct Mapping {
        GLuint buffer = 0;
        std::span<const Vertex> vertices;
    };
    std::map<const Mesh*, Mapping> mapped_;
};

/// What is worked out for each item; its lists are in the scratch of the thread that worked them out.
struct ItemWork {
    const TriangleSieve* sieve = nullptr;
    std::span<const Vertex> vertices; ///< of its mesh, if it may be merged
    Scratch* siftedBy = nullptr;
    Stretch sifted;
    std::size_t numbersAt = 0;  ///< where in its scratch's numbers those of its sifted triangles begin, given a cover
    std::size_t reaching = 0;   ///< of the sifted indices, at their start: of triangles that the driver clips
    std::size_t hidden = 0;     ///< indices left out as hidden behind its mesh's section
    std::size_t movedCount = 0; ///< if merged: how many vertices it moves into the world
    TriangleParts partOf;       ///< if it is drawn in parts
    std::array<std::size_t, Shapes::kParts> partCounts{};
    std::array<std::size_t, Shapes::kParts> reachingCounts{}; ///< of each part's, those of `reaching`
    Shapes::FirstPart firstPart;                              ///< if it is drawn in parts
    Nearest nearest = kNowhereNear;                           ///< if it is drawn in parts
    bool moves = false;                                       ///< into the world, merged with others
    bool colorsInVertices = false;                            ///< if it moves: its material's colour with them
    const TriangleParts* groupPartOf = nullptr;               ///< if it moves with a group drawn in parts
    std::vector<std::uint8_t> triangleParts;                  ///< of its kept triangles, if so
    /// Where its moved triangles of each part and its vertices go in the frame's buffers.
    /// Of each part, its triangles that lie within the picture and then those that reach past its sides.
    std::array<std::size_t, 2 * Shapes::kParts> indexAt{};
    std::size_t vertexAt = 0;

    std::span<const std::uint32_t> siftedIndices() const { return sifted.of(siftedBy->sifted); }
};

std::vector<ItemWork>& itemWork(std::size_t items) {
    static std::vector<ItemWork> work;
    if (work.size() < items) work.resize(items);
    return work;
}

/// The items of a queue that are merged, by what they share, and for how many queues each key has gone unused.
struct Group {
    std::vector<std::size_t> members;
    int idleQueues = 0;
};

std::map<MergeKey, Group>& groups() {
    static std::map<MergeKey, Group> groups;
    return groups;
}

/// Empties the groups for a new queue, keeping the room of those in use lately and forgetting the rest.
void emptyGroups() {
    for (auto entry = groups().begin(); entry != groups().end();) {
        Group& group = entry->second;
        group.idleQueues = group.members.empty() ? group.idleQueues + 1 : 0;
        group.members.clear();
        entry = group.idleQueues > kQueuesToKeepGroup ? groups().erase(entry) : std::next(entry);
    }
}

} // namespace

Shapes::Shapes(const DrawQueue& items, const Mat4& worldToClip, std::optional<IVec2> siftFor, const MergeRule& merge,
               std::span<const TriangleSieve::Limit> limits)
    : Shapes(items, worldToClip, siftFor, InBackground{}, limits) {
    finish(merge);
}

Shapes::Shapes(const DrawQueue& items, const Mat4& worldToClip, std::optional<IVec2> siftFor, InBackground,
               std::span<const TriangleSieve::Limit> limits, const WallCover* cover, IVec2 through)
    : items_(items), worldToClip_(worldToClip), limits_(limits.begin(), limits.end()), cover_(cover),
      through_(through) {
    if (!siftFor) return;
    siftSize_ = *siftFor;
    std::vector<ItemWork>& work = itemWork(items.size());
    // The sieves are made here, as making one may reach the driver; sifting with them is the workers'.
    for (std::size_t i = 0; i < items.size(); ++i) {
        work[i].sieve = items[i].mesh ? &sieveOf(*items[i].mesh, items[i].slot) : nullptr;
    }
    Scratches::empty();
    sifting_ = true;
    const std::size_t columns = (siftFor->x + TriangleSieve::kTopColumn - 1) / TriangleSieve::kTopColumn;
    tops_.assign(columns, -kInfinity);
    Workers::shared().start(
        items.size(), [&items, &work, worldToClip, size = *siftFor, cover, columns, this](std::size_t i) {
            ItemWork& piece = work[i];
            Scratch& scratch = Scratches::mine();
            if (scratch.tops.size() != columns) scratch.tops.assign(columns, -kInfinity);
            piece.siftedBy = &scratch;
            piece.sifted = {scratch.sifted.size(), 0};
            piece.numbersAt = scratch.numbers.size();
            piece.reaching = 0;
            piece.hidden = 0;
            if (piece.sieve) {
                const Material& material = *items[i].material;
                const WallCover* hiding = material.alwaysOnTop ? nullptr : cover;
                // What is drawn solid, with no cut-out, hides the ground under it where it fills the picture.
                const Mat4& toWorld = items[i].toWorld;
                const bool solid = material.blend == Blend::Opaque && !material.alwaysOnTop;
                const Vec4 heightRow(toWorld[0][1], toWorld[1][1], toWorld[2][1], toWorld[3][1]);
                // Made whole and then emptied where unasked: the compiler takes the room of one made empty for
                // unset when it is passed on.
                std::optional<Vec4> heightIn(heightRow);
                if (!solid) heightIn.reset();
                piece.reaching =
                    piece.sieve->sift(worldToClip * toWorld, size, frontOf(items[i]), scratch.sifted, limits_, hiding,
                                      scratch.tops, material.blend > Blend::Cutout, heightIn, &piece.hidden, false,
                                      through_, TriangleSieve::quickest(), cover ? &scratch.numbers : nullptr);
            }
            piece.sifted.count = scratch.sifted.size() - piece.sifted.first;
        });
}

Shapes::~Shapes() {
    if (sifting_) Workers::shared().finish();
    if (stream_) stream_->release();
}

void Shapes::finish(const MergeRule& merge, const PartRule& parts, const PlaceRule& atLast) {
    if (!std::exchange(sifting_, false)) return;
    Workers::shared().finish();
    Scratches::topsInto(tops_);
    std::vector<ItemWork>& work = itemWork(items_.size());
    // What lies wholly behind the solid triangles kept, in every cell it may be seen in, fails the depth test in every
    // pixel: a wood on a far ridge behind the hills' nearer slopes. Those triangles are drawn, or hidden by what is,
    // so an item they hide is not sent, whatever of it hides others in turn.
    // Of one hidden only in part, the triangles kept are asked again whether they lie behind them, those hidden whole
    // left out where they lie: what else the sieve asked of them is as it was. One whose mesh's section may hide some
    // of its triangles is sifted again, as the count of those hidden is of those left.
    if (cover_) {
        static std::vector<std::size_t> siftedAgain;
        siftedAgain.clear();
        std::mutex again;
        Workers::shared().forEach(items_.size(), [&](std::size_t i) {
            const DrawItem& item = items_[i];
            ItemWork& piece = work[i];
            if (piece.sifted.count == 0 || item.material->alwaysOnTop) return;
            const WallCover::Behind behind = cover_->behindSolid(item.bounds);
            if (behind == WallCover::Behind::None) return;
            if (behind == WallCover::Behind::Whole) {
                piece.sifted.count = 0;
                piece.reaching = 0;
                piece.hidden = 0;
                return;
            }
            if (piece.sieve->hidesThroughSection()) {
                const std::lock_guard lock(again);
                siftedAgain.push_back(i);
                return;
            }
            // Only this item's own stretch of the scratch is written, and no scratch grows while these run.
            Scratch& scratch = *piece.siftedBy;
            const std::span<std::uint32_t> indices(scratch.sifted.data() + piece.sifted.first, piece.sifted.count);
            const std::span<std::uint32_t> numbers(scratch.numbers.data() + piece.numbersAt, piece.sifted.count / 3);
            const TriangleSieve::Left left = piece.sieve->leaveOutBehindSolid(
                worldToClip_ * item.toWorld, siftSize_, indices, numbers, piece.reaching, limits_, *cover_);
            piece.sifted.count = left.count;
            piece.reaching = left.reaching;
        });
        Workers::shared().forEach(siftedAgain.size(), [&](std::size_t again) {
            const std::size_t i = siftedAgain[again];
            const DrawItem& item = items_[i];
            ItemWork& piece = work[i];
            Scratch& scratch = Scratches::mine();
            piece.siftedBy = &scratch;
            piece.sifted = {scratch.sifted.size(), 0};
            piece.hidden = 0;
            piece.reaching = piece.sieve->sift(worldToClip_ * item.toWorld, siftSize_, frontOf(item), scratch.sifted,
                                               limits_, cover_, {}, item.material->blend > Blend::Cutout, std::nullopt,
                                               &piece.hidden, true, through_);
            piece.sifted.count = scratch.sifted.size() - piece.sifted.first;
        });
    }
    runs_.resize(items_.size());
    keptAny_.resize(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        runs_[i] = {0, work[i].sifted.count};
        keptAny_[i] = work[i].sifted.count > 0;
    }
    mergeSmallItems(merge, parts, atLast);
}

/// The kept indices hold the runs of the items drawn alone, in the queue's order, and then one run for each group of
/// two or more merged items, as the run of the item at whose place it is drawn: its first, or its last where `atLast`
/// says so.
void Shapes::mergeSmallItems(const MergeRule& merge, const PartRule& parts, const PlaceRule& atLast) {
    emptyGroups();
    static std::vector<std::size_t> movers;
    movers.clear();
    std::vector<ItemWork>& work = itemWork(items_.size());
    CardVertices cardVertices;
    for (std::size_t i = 0; merge && i < items_.size(); ++i) {
        const Run& run = runs_[i];
        // Those that its own section hides count, so that an item is merged or drawn alone whatever of it the section
        // hides: the driving bus's paint, merged with the enamel once its bonnet was hidden, cost more than alone.
        if (!items_[i].mesh || run.count == 0 || run.count + work[i].hidden > 3 * kMergedUpTo) continue;
        const std::optional<MergeKey> key = merge(items_[i]);
        if (!key) continue;
        work[i].vertices = cardVertices.of(*items_[i].mesh);
        work[i].colorsInVertices = key->colorsInVertices;
        if (!work[i].vertices.empty()) groups()[*key].members.push_back(i);
    }
    // A row that must keep its order is drawn as one only if nothing that shows lies between its members.
    const auto unbroken = [this](const std::vector<std::size_t>& members) {
        for (std::size_t at = members.front(); at < members.back(); ++at) {
            if (runs_[at].count > 0 && !std::ranges::binary_search(members, at)) return false;
        }
        return true;
    };
    // A row keeps its order from its first; the others may be drawn from their last's place.
    const auto standsFor = [&](const MergeKey& key, const std::vector<std::size_t>& members) {
        return key.row == 0 && atLast && atLast(items_[members.front()]) ? members.back() : members.front();
    };
    // A group is parted by the rule of the member at whose place it is drawn, as an item drawn alone would be: its
    // members share that one's light. So it is of few triangles if that member is as wide as a tile of the ground.
    static std::vector<TriangleParts> groupRules;
    groupRules.clear();
    groupRules.reserve(groups().size());
    for (auto& [key, group] : groups()) {
        if (key.row > 0 && !group.members.empty() && !unbroken(group.members)) group.members.clear();
        if (group.members.size() < 2) continue;
        movers.insert(movers.end(), group.members.begin(), group.members.end());
        std::size_t kept = 0;
        for (const std::size_t member : group.members) kept += work[member].sifted.count;
        const DrawItem& standing = items_[standsFor(key, group.members)];
        TriangleParts rule = parts && key.row == 0 && (kept >= 3 * kPartedFrom || partedWhateverItsTriangles(standing))
                                 ? parts(standing)
                                 : TriangleParts{};
        const TriangleParts* partOf = rule ? &groupRules.emplace_back(std::move(rule)) : nullptr;
        for (const std::size_t member : group.members) work[member].groupPartOf = partOf;
    }
    Workers::shared().forEach(movers.size(), [&](std::size_t i) {
        ItemWork& piece = work[movers[i]];
        piece.movedCount = countUsed(piece.siftedIndices(), piece.vertices.size());
        if (piece.groupPartOf) {
            piece.partCounts = partTriangles(items_[movers[i]], piece.vertices, piece.siftedIndices(),
                                             *piece.groupPartOf, piece.triangleParts, piece.reaching,
                                             piece.reachingCounts, worldToClip_, piece.firstPart, piece.nearest);
        } else {
            piece.triangleParts.clear();
            piece.partCounts = {piece.sifted.count, 0, 0};
            piece.reachingCounts = {piece.reaching, 0, 0};
        }
    });

    // Where each item's indices and moved vertices go; then the workers write them straight into the driver's buffers,
    // the merged items' moved there as they are written.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        work[i].moves = false;
        work[i].partOf = nullptr;
    }
    for (const std::size_t mover : movers) work[mover].moves = true;
    for (std::size_t i = 0; parts && i < items_.size(); ++i) {
        if (work[i].moves || !items_[i].mesh || runs_[i].count < 3) continue;
        if (runs_[i].count < 3 * kPartedFrom && !partedWhateverItsTriangles(items_[i])) continue;
        if (TriangleParts partOf = parts(items_[i])) {
            work[i].vertices = cardVertices.of(*items_[i].mesh);
            if (!work[i].vertices.empty()) work[i].partOf = std::move(partOf);
        }
    }
    std::size_t indexCount = 0, vertexCount = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (work[i].moves) continue;
        runs_[i].first = indexCount;
        indexCount += runs_[i].count;
    }
    for (const auto& [key, group] : groups()) {
        const std::vector<std::size_t>& members = group.members;
        if (members.size() < 2) continue;
        // Each part of the group's indices holds that part of every member's in turn, those of its triangles that the
        // driver clips before all the others.
        std::array<std::size_t, kParts> counts{}, reaching{};
        for (const std::size_t member : members) {
            for (std::size_t part = 0; part < kParts; ++part) {
                counts[part] += work[member].partCounts[part];
                reaching[part] += work[member].reachingCounts[part];
            }
        }
        const std::size_t first = indexCount;
        std::array<std::size_t, 2 * kParts> at{};
        for (std::size_t part = 0, from = first; part < kParts; from += counts[part++]) {
            at[2 * part] = from;
            at[2 * part + 1] = from + reaching[part];
        }
        for (const std::size_t member : members) {
            work[member].indexAt = at;
            for (std::size_t part = 0; part < kParts; ++part) {
                at[2 * part] += work[member].reachingCounts[part];
                at[2 * part + 1] += work[member].partCounts[part] - work[member].reachingCounts[part];
            }
            work[member].vertexAt = vertexCount;
            vertexCount += work[member].movedCount;
            runs_[member] = {0, 0};
        }
        indexCount = at.back();
        runs_[standsFor(key, members)] = {first,
                                          indexCount - first,
                                          true,
                                          key.colorsInVertices,
                                          work[members.front()].groupPartOf != nullptr,
                                          counts,
                                          reaching};
        Run& run = runs_[standsFor(key, members)];
        for (const std::size_t member : members) {
            run.bounds.include(items_[member].bounds);
            run.firstPart.include(work[member].firstPart);
            for (std::size_t part = 0; part < kParts; ++part)
                run.nearest[part] = std::min(run.nearest[part], work[member].nearest[part]);
        }
    }
    stream_ = &Stream::take(mergedLayout, vertexCount * sizeof(Vertex), indexCount * sizeof(std::uint32_t));
    auto* const indices = static_cast<std::uint32_t*>(stream_->mapIndices(indexCount * sizeof(std::uint32_t)));
    auto* const vertices = static_cast<Vertex*>(stream_->mapVertices(vertexCount * sizeof(Vertex)));
    const bool mapped = (indices || indexCount == 0) && (vertices || vertexCount == 0);
    if (mapped) {
        // One job for both: the merged members moved into the world, then the items' own indices written, each
        // piece to its own part of the buffers.
        Workers::shared().forEach(movers.size() + items_.size(), [&](std::size_t piece) {
            if (piece < movers.size()) {
                const ItemWork& mover = work[movers[piece]];
                const DrawItem& item = items_[movers[piece]];
                std::array<std::uint32_t*, 2 * kParts> into{};
                for (std::size_t region = 0; region < into.size(); ++region)
                    into[region] = indices + mover.indexAt[region];
                moveIntoWorld(item, mover.vertices, mover.siftedIndices(), mover.reaching, vertices + mover.vertexAt,
                              static_cast<std::uint32_t>(mover.vertexAt), into, mover.triangleParts,
                              mover.colorsInVertices ? item.material->color : kWhite);
                return;
            }
            const std::size_t i = piece - movers.size();
            if (work[i].moves) return;
            if (work[i].partOf) {
                work[i].partCounts = writeInParts(items_[i], work[i].vertices, work[i].siftedIndices(), work[i].partOf,
                                                  indices + runs_[i].first, work[i].reaching, work[i].reachingCounts,
                                                  worldToClip_, work[i].firstPart, work[i].nearest);
            } else {
                std::ranges::copy(work[i].siftedIndices(), indices + runs_[i].first);
            }
        });
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (work[i].partOf) {
                runs_[i].parted = true;
                runs_[i].parts = work[i].partCounts;
                runs_[i].reaching = work[i].reachingCounts;
                runs_[i].firstPart = work[i].firstPart;
                runs_[i].nearest = work[i].nearest;
            } else if (!work[i].moves) {
                runs_[i].reaching = {work[i].reaching, 0, 0};
            }
        }
    }
    cardVertices.release();
    const bool indicesKept = !indices || stream_->unmapIndices();
    const bool verticesKept = !vertices || stream_->unmapVertices();
    // Should the driver have no room for a buffer, or lose what was written to it, the frame draws every item whole
    // from its own mesh, as when nothing is sifted, rather than from buffers left unwritten.
    if (!mapped || !indicesKept || !verticesKept) runs_.clear(), keptAny_.clear();
}

void Shapes::letGoOfRoom() {
    Scratches::letGo();
    Stream::letGoOfAll();
    std::vector<ItemWork>().swap(itemWork(0));
    groups().clear();
}

std::size_t Shapes::groupsKept() { return groups().size(); }

bool Shapes::colorsInVertices(const DrawItem& item) const { return !runs_.empty() && runOf(item).colorsInVertices; }

const Bounds& Shapes::boundsOf(const DrawItem& item) const {
    return runs_.empty() || !runOf(item).merged ? item.bounds : runOf(item).bounds;
}

void Shapes::FirstPart::include(const FirstPart& other) {
    bounds.include(other.bounds);
    seen = {glm::min(seen.min, other.seen.min), glm::max(seen.max, other.seen.max)};
}

Shapes::FirstPart Shapes::firstPartOf(const DrawItem& item) const {
    if (runs_.empty() || !runOf(item).parted) return {boundsOf(item), kEverywhere};
    return runOf(item).firstPart;
}

Shapes::PartOrder Shapes::partsNearestFirst(const DrawItem& item) const {
    PartOrder order{0, 1, 2};
    if (runs_.empty() || !runOf(item).parted) return order;
    const std::array<float, kParts>& nearest = runOf(item).nearest;
    std::ranges::stable_sort(order, {}, [&nearest](std::uint8_t part) { return nearest[part]; });
    return order;
}

bool Shapes::shows(const DrawItem& item) const { return runs_.empty() || runOf(item).count > 0; }

const Mat4& Shapes::toWorld(const DrawItem& item) const {
    static const Mat4 kInPlace(1);
    return !runs_.empty() && runOf(item).merged ? kInPlace : item.toWorld;
}

std::optional<std::array<std::size_t, Shapes::kParts>> Shapes::parts(const DrawItem& item) const {
    if (runs_.empty() || !runOf(item).parted) return std::nullopt;
    return runOf(item).parts;
}

void Shapes::draw(const DrawItem& item, const Program& program, unsigned features, const TexturePtr& picture,
                  std::size_t part) const {
    const Material& material = *item.material;
    const bool merged = !runs_.empty() && runOf(item).merged;
    const Mat4 toClip = narrowed(worldToClip_ * toWorld(item), through_);
    glUniformMatrix4fv(program.toClip, 1, GL_FALSE, &toClip[0][0]);
    glUniform4f(program.uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                material.textureOffset.y);
    if (features & kTextured) TextureAccess::bind(*picture, kMainUnit);
    (material.doubleSided ? glDisable : glEnable)(GL_CULL_FACE);
    glFrontFace(!merged && isMirrored(item) ? GL_CCW : GL_CW);

    if (runs_.empty()) return drawMesh(*item.mesh, item.slot);
    glBindVertexArray(merged ? stream_->vertexArray() : meshObject(*item.mesh).vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream_->indices());
    const Run& run = runOf(item);
    std::size_t first = run.first, count = run.count;
    if (run.parted) {
        for (std::size_t before = 0; before < part; ++before) first += run.parts[before];
        count = run.parts[part];
    }
    // Those that the driver clips are drawn apart: it clips every triangle of a draw in which any needs it, at about
    // half as much again as it sets up one that does not.
    const std::size_t reaching = run.reaching[run.parted ? part : 0], within = count - reaching;
    if (reaching > 0) drawTriangles(reaching, first * sizeof(std::uint32_t));
    if (reaching > 0 && within > 0) ++renderStats().sidesDrawCalls;
    if (within > 0) drawTriangles(within, (first + reaching) * sizeof(std::uint32_t));
}

} // namespace kb::gl
