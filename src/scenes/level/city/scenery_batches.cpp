#include "scenes/level/city/scenery_batches.hpp"

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/wall_cover.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <numbers>
#include <optional>

namespace kb::scenes {
namespace {

namespace slot = art::slot;

/// How things of one size are grouped, and how far from a group's middle each of its models is drawn; all in metres.
struct Tier {
    float blockSize;
    float nearRange;
    float farRange;

    auto operator<=>(const Tier&) const = default;
};
constexpr Tier kSmall{30, 62, 170};
constexpr Tier kOrdinary{48, 95, 340};
constexpr Tier kSkyline{110, 170, kInfinity};

constexpr float kSmallHeight = 3.5f, kSmallWidth = 12;
constexpr float kSkylineHeight = 23;

Mat4 matrixOf(const Placement& placement) {
    return composeMatrix(placement.pose.position, placement.pose.rotation(), Vec3(placement.scale));
}

Bounds boundsOf(const Placement& placement) { return placement.model->near->bounds().transformed(matrixOf(placement)); }

Tier tierOf(const Placement& placement) {
    constexpr float kLargeWidth = 52;
    const Vec3 size = boundsOf(placement).size();
    if (isOnSkyline(placement) || placement.model->plot.size().x * placement.scale > kLargeWidth) return kSkyline;
    return size.y < kSmallHeight && std::max(size.x, size.z) < kSmallWidth ? kSmall : kOrdinary;
}

/// Moves one slot's triangles to another, with their texture turned into vertex colours: one draw fewer. The season
/// has set the textures by the time that anything is seen. A part's forms move with them. Leaves, but a clipped
/// hedge's and a pine's needles, wear the walls' patch of far leaves where everything else reads their blank spot,
/// so that from afar a crown is still clusters of leaves and not a smooth lump; their colours are raised by as much
/// as it darkens them.
void bake(Mesh& mesh, int from, int to) {
    const std::uint32_t movedBy = static_cast<std::uint32_t>(mesh.subMeshes[to].size() / 3);
    for (Mesh::FormRun& run : mesh.formRuns) {
        if (run.slot != static_cast<std::uint32_t>(from)) continue;
        run.slot = static_cast<std::uint32_t>(to);
        run.first += movedBy;
    }
    const TexturePtr& texture = art::cityMaterials()[from]->texture;
    std::vector<bool> isBaked(mesh.vertices.size());
    for (const std::uint32_t index : mesh.subMeshes[from]) {
        mesh.subMeshes[to].push_back(index);
        if (isBaked[index]) continue;
        isBaked[index] = true;
        Vertex& vertex = mesh.vertices[index];
        if (texture) {
            const Vec2 size(texture->width(), texture->height());
            const Vec2 uv = texture->options().wrap == Wrap::Repeat ? glm::fract(vertex.uv) : vertex.uv;
            const IVec2 pixel(glm::clamp(Vec2{uv.x, 1 - uv.y} * size, Vec2(0), size - 1.f));
            vertex.color = vertex.color * toColor(texture->image().at(pixel.x, pixel.y));
        }
        const auto [leaves, share] = art::leafAt(vertex.uv);
        if (from == slot::Foliage && leaves != art::Leaves::Hedge && leaves != art::Leaves::Pine) {
            const Color raised = vertex.color.shaded(1 / art::kFarLeavesAverage);
            vertex.color = {std::min(raised.r, 1.f), std::min(raised.g, 1.f), std::min(raised.b, 1.f), vertex.color.a};
            vertex.uv = art::farLeavesUv(share);
            continue;
        }
        vertex.uv = art::kBlankFacadeUv;
    }
    mesh.subMeshes[from].clear();
}

/// Far off, a tree's colours are enough. Its leaves are drawn in the walls' picture but apart from the walls, whose
/// program reads the lit windows in every pixel by night. The roofs and the paving read nothing there but the
/// picture's white spot, so they are drawn in their colours alone with the plain parts, in no picture at all.
void bakeSmallSlots(Mesh& mesh) {
    bake(mesh, slot::Foliage, slot::Baked);
    for (const int small : {slot::Roof, slot::Paving}) bake(mesh, small, slot::Plain);
}

/// A batch that the camera has left behind lets go of its mesh, and puts it together again should it come back into
/// range, so that a drive holds the blocks around the car rather than every block it has passed. It must have gone
/// unseen for a while, and the camera be well outside its range, for a camera to turn or to wander along the edge of a
/// range without putting the same meshes together again and again.
constexpr double kUnseenSeconds = 5;
constexpr float kOutsideRange = 0.25f; ///< of the range's bounds, beyond them
/// A batch drawn far off that has gone unseen this long lets go of its mesh wherever the camera is: a drive then holds
/// the far blocks that it is passing, not every one that it has seen within the wide ring of their ranges, nor every
/// tower of the skyline, whose range has no far end. A near batch casts a shadow that may fall in sight while it is
/// unseen, so it goes only out of range.
constexpr double kForgottenSeconds = 10;
constexpr std::size_t kCheckedEachFrame = 16;

/// m from the eye at which a tree in a block drawn far off is drawn in its distant form: its crown is some 12 to 30
/// pixels across there, and the distant crown's lumpy ball fills the far crown's outline within a pixel or two.
constexpr float kDistantCrownsFrom = 300;

/// Near by, far off, or from the distance, where a model's fine parts are left out.
enum class Detail { Near, Far, Distant };

const art::CompactMesh& meshOf(const art::Model& model, Detail detail) {
    switch (detail) {
    case Detail::Near: return *model.near;
    case Detail::Far: return *model.far;
    default: return model.distant ? *model.distant : *model.far;
    }
}

class SceneryBatch : public MeshRenderer {
public:
    SceneryBatch(std::vector<Placement> placements, Detail detail)
        : MeshRenderer({}, detail == Detail::Near ? art::cityMaterials() : art::farCityMaterials()),
          placements_(std::move(placements)), detail_(detail) {
        for (const Placement& placement : placements_) {
            bounds_.include(boundsOf(placement));
            bounds_.include(meshOf(*placement.model, detail_).bounds().transformed(matrixOf(placement)));
            if (detail_ != Detail::Near) continue;
            if (placement.model->nearLeaves)
                bounds_.include(placement.model->nearLeaves->bounds().transformed(matrixOf(placement)));
            for (const art::Model::CloseUp& part : placement.model->closeUps) {
                bounds_.include(part.near->bounds().transformed(matrixOf(placement)));
                if (part.beyond) bounds_.include(part.beyond->bounds().transformed(matrixOf(placement)));
            }
        }
        all().push_back(this);
    }
    SceneryBatch(const SceneryBatch&) = delete;
    SceneryBatch& operator=(const SceneryBatch&) = delete;
    ~SceneryBatch() override { std::erase(all(), this); }

    Bounds bounds() const override { return bounds_; }
    std::span<const WalledBox> walls() const override { return walls_; }

    /// Its walls hide what lies behind them, and so do those of the batches that draw it further off, its siblings,
    /// but for what only the near models close, as the space under a roof.
    void takeWalls(std::span<SceneryBatch* const> further) {
        std::vector<WalledBox> fromAfar;
        for (const Placement& placement : placements_) {
            const Mat4 matrix = matrixOf(placement);
            // A box joins the one before it only where that one is taken too.
            bool tookTheOneBefore = false;
            for (const auto& [box, roofed, nearOnly, joinsBefore] : placement.model->walled) {
                const Vec3 half = box.size() / 2.0f;
                const bool takes = !box.empty() && !(half.y < kLowestWall / 2 && !nearOnly);
                const bool joins = joinsBefore && tookTheOneBefore;
                tookTheOneBefore = takes;
                if (!takes) continue;
                const WalledBox walled{Vec3(matrix * Vec4(box.centre(), 1)),
                                       Vec3(matrix * Vec4(half.x, 0, 0, 0)),
                                       Vec3(matrix * Vec4(0, half.y, 0, 0)),
                                       Vec3(matrix * Vec4(0, 0, half.z, 0)),
                                       roofed,
                                       joins};
                walls_.push_back(walled);
                if (!nearOnly) fromAfar.push_back(walled);
            }
        }
        for (SceneryBatch* sibling : further) sibling->walls_ = fromAfar;
    }
    /// A far batch that may be hidden: each of its placements as seen from afar.
    void mayHide() {
        for (const Placement& placement : placements_) {
            Bounds seen = boundsOf(placement);
            seen.include(meshOf(*placement.model, detail_).bounds().transformed(matrixOf(placement)));
            seen_.push_back(seen);
        }
    }

    void submit(const View& view, DrawQueue& queue) override {
        lastEye() = view.eye;
        if (isHidden(view)) return letGoOfTheFarthest(view.eye);
        lastSeen_ = Time::realTime();
        // Its bounds and its shadow stay what they were: a still caster's mesh is put together as the kept shadow is
        // drawn, and let go of only out of range, where it casts into no shadow.
        if (!mesh()) setMeshInPlace(merge(view.eye));
        MeshRenderer::submit(view, queue);
        letGoOfTheFarthest(view.eye);
    }
    /// Whatever hides it from the view: its shadow may fall in sight.
    void submitShadow(const View&, DrawQueue& queue) override {
        if (!mesh()) setMeshInPlace(merge(lastEye()));
        submitCasters(queue);
    }

private:
    static constexpr float kLowestWall = 2; // m: lower walls hide little

    static std::vector<SceneryBatch*>& all() {
        static std::vector<SceneryBatch*> batches;
        return batches;
    }
    /// Where the last view that any batch was drawn for looked from: a shadow's view has no eye of its own to put a
    /// batch together for.
    static Vec3& lastEye() {
        static Vec3 eye{0};
        return eye;
    }

    /// Each of its towers hidden by the walls of what the view draws: it is then not even put together.
    bool isHidden(const View& view) const {
        return !seen_.empty() && view.cover &&
               std::ranges::all_of(seen_, [&view](const Bounds& box) { return view.cover->hides(box); });
    }

    /// A few batches each frame, in turn.
    static void letGoOfTheFarthest(Vec3 eye) {
        static std::int64_t checkedIn = -1;
        static std::size_t next = 0;
        if (std::exchange(checkedIn, Time::frameCount()) == Time::frameCount()) return;
        std::vector<SceneryBatch*>& batches = all();
        for (std::size_t i = 0; i < std::min(kCheckedEachFrame, batches.size()); ++i) {
            SceneryBatch& batch = *batches[next++ % batches.size()];
            if (batch.mesh() && batch.isLeftBehind(eye)) batch.setMeshInPlace({});
        }
    }

    bool isLeftBehind(Vec3 eye) const {
        const double unseen = Time::realTime() - lastSeen_;
        if (unseen < kUnseenSeconds) return false;
        if (detail_ != Detail::Near && unseen >= kForgottenSeconds) return true;
        const float distance = glm::distance(eye, bounds_.centre());
        return distance < visibleRange().nearest * (1 - kOutsideRange) ||
               distance > visibleRange().farthest * (1 + kOutsideRange);
    }

    /// Its placements in each slot nearest `eye` first, so that a farther house's walls are not shaded before the
    /// nearer one that hides them: a batch is put together as it comes into view and kept while it stays in range, so
    /// the eye it was put together for is mostly on the side that it is seen from.
    MeshPtr merge(Vec3 eye) const {
        std::vector<const Placement*> placements;
        for (const Placement& placement : placements_) placements.push_back(&placement);
        std::ranges::stable_sort(placements, {}, [eye](const Placement* placement) {
            return glm::distance(eye, boundsOf(*placement).centre());
        });
        art::MeshBuilder builder;
        std::vector<Mesh::TwoForms> twoForms;
        std::vector<Mesh::FormRun> formRuns;
        // Adds a mesh to a builder, and notes its triangles in each slot as one form of a part if it is one.
        const auto addTo = [](art::MeshBuilder& to, std::vector<Mesh::FormRun>& runs, const art::CompactMesh& mesh,
                              const Mat4& matrix, std::optional<Mesh::FormRun> form) {
            const art::CompactMesh::Mark before = art::CompactMesh::Mark::of(to.mesh());
            {
                const auto scope = to.scope();
                to.transform(matrix).add(mesh);
            }
            if (!form) return;
            const art::CompactMesh::Mark after = art::CompactMesh::Mark::of(to.mesh());
            for (std::size_t slot = 0; slot < after.indices.size(); ++slot) {
                const std::size_t from = slot < before.indices.size() ? before.indices[slot] : 0;
                if (after.indices[slot] == from) continue;
                form->slot = static_cast<std::uint32_t>(slot);
                form->first = static_cast<std::uint32_t>(from / 3);
                form->count = static_cast<std::uint32_t>((after.indices[slot] - from) / 3);
                runs.push_back(*form);
            }
        };
        const auto add = [&](const art::CompactMesh& mesh, const Mat4& matrix, std::optional<Mesh::FormRun> form) {
            addTo(builder, formRuns, mesh, matrix, form);
        };
        const auto newPart = [&](Vec3 centre, float from) {
            twoForms.push_back({centre, from});
            return static_cast<std::uint32_t>(twoForms.size() - 1);
        };
        // Near by, a model whose far form stands in for it is drawn in that form from the middle distance on, one by
        // one, its parts seen close up in the forms that stand in for them beyond their distances, and the leaves
        // that show only within a few tens of metres are left out beyond them; far off, a tree is drawn in its
        // distant form from further on. The far forms come after all the near ones in each slot, as a mesh drawn
        // whole shows the near ones.
        struct FarForm {
            const art::CompactMesh* mesh;
            Mat4 matrix;
            std::uint32_t part;
        };
        std::vector<FarForm> farForms;
        for (const Placement* each : placements) {
            const Placement& placement = *each;
            const Mat4 matrix = matrixOf(placement);
            const art::Model& model = *placement.model;
            if (detail_ == Detail::Far && model.farStandsIn && model.distant) {
                const std::uint32_t part = newPart(boundsOf(placement).centre(), kDistantCrownsFrom);
                farForms.push_back({model.distant.get(), matrix, part});
                add(*model.far, matrix, Mesh::FormRun{.part = part});
                continue;
            }
            if (detail_ != Detail::Near) {
                add(meshOf(model, detail_), matrix, std::nullopt);
                continue;
            }
            if (model.farStandsIn) {
                const std::uint32_t part = newPart(boundsOf(placement).centre(), art::kFarStandsInFrom);
                farForms.push_back({model.far.get(), matrix, part});
                add(*model.near, matrix, Mesh::FormRun{.part = part});
            } else {
                add(*model.near, matrix, std::nullopt);
            }
            for (const art::Model::CloseUp& closeUp : model.closeUps) {
                const Vec3 centre = closeUp.near->bounds().transformed(matrix).centre();
                const std::uint32_t part = newPart(centre, closeUp.within);
                add(*closeUp.near, matrix, Mesh::FormRun{.part = part});
                if (closeUp.beyond) farForms.push_back({closeUp.beyond.get(), matrix, part});
            }
            if (model.nearLeaves) {
                const Vec3 centre = model.nearLeaves->bounds().transformed(matrix).centre();
                add(*model.nearLeaves, matrix, Mesh::FormRun{.part = newPart(centre, art::kNearLeavesWithin)});
            }
        }
        if (detail_ == Detail::Near) {
            for (const FarForm& form : farForms)
                add(*form.mesh, form.matrix, Mesh::FormRun{.part = form.part, .isFar = true});
        }
        Mesh merged = *builder.build(slot::Count);
        merged.twoForms = std::move(twoForms);
        merged.formRuns = std::move(formRuns);
        // Near by, the leaves keep their picture; far off, a tree's colours are enough. The trees' distant forms are
        // baked apart and then put after everything else in each slot.
        if (detail_ != Detail::Near) {
            bakeSmallSlots(merged);
            art::MeshBuilder laterBuilder;
            std::vector<Mesh::FormRun> laterRuns;
            for (const FarForm& form : farForms)
                addTo(laterBuilder, laterRuns, *form.mesh, form.matrix,
                      Mesh::FormRun{.part = form.part, .isFar = true});
            Mesh later = *laterBuilder.build(slot::Count);
            later.formRuns = std::move(laterRuns);
            bakeSmallSlots(later);
            for (std::size_t slot = 0; slot < later.subMeshes.size(); ++slot) {
                if (later.subMeshes[slot].empty()) continue;
                const auto movedBy = static_cast<std::uint32_t>(merged.subMeshes[slot].size() / 3);
                merged.append(later, slot, slot, Mat4(1));
                for (Mesh::FormRun run : later.formRuns) {
                    if (run.slot != slot) continue;
                    run.first += movedBy;
                    merged.formRuns.push_back(run);
                }
            }
        }
        merged.keepsVertices = false; // nothing but the card reads them again
        return makeMesh(std::move(merged));
    }

    std::vector<Placement> placements_;
    Detail detail_;
    Bounds bounds_;
    double lastSeen_ = 0;
    std::vector<WalledBox> walls_;
    std::vector<Bounds> seen_;
};

} // namespace

bool isOnSkyline(const Placement& placement) {
    return placement.model->near->bounds().max.y * placement.scale > kSkylineHeight;
}

void addSceneryBatches(Object& parent, std::span<const Placement> placements) {
    std::map<std::tuple<Tier, int, int>, std::vector<Placement>> blocks;
    for (const Placement& placement : placements) {
        const Tier tier = tierOf(placement);
        const Vec3 middle = boundsOf(placement).centre() / tier.blockSize;
        blocks[{tier, floorToInt(middle.x), floorToInt(middle.z)}].push_back(placement);
    }
    for (const auto& [key, members] : blocks) {
        const Tier& tier = std::get<Tier>(key);
        Object& block = parent.addChild("Block");
        auto& near = block.add<SceneryBatch>(members, Detail::Near);
        auto& far = block.add<SceneryBatch>(members, Detail::Far);
        near.setVisibleRange({0, tier.nearRange});
        near.castShadows = true;
        far.receiveShadows = false;
        std::vector<SceneryBatch*> further{&far};
        // From the distance, for the parts of the block furthest from its middle as well.
        const float distantFrom = art::kDistantFrom + tier.blockSize * std::numbers::sqrt2_v<float> / 2;
        const bool hasDistant = tier.farRange > distantFrom && std::ranges::any_of(members, [](const Placement& p) {
                                    return p.model->distant != nullptr;
                                });
        if (hasDistant) {
            auto& distant = block.add<SceneryBatch>(members, Detail::Distant);
            distant.receiveShadows = false;
            distant.setVisibleRange({distantFrom, tier.farRange});
            further.push_back(&distant);
        }
        far.setVisibleRange({tier.nearRange, hasDistant ? distantFrom : tier.farRange});
        near.takeWalls(further);
        if (tier == kSkyline) {
            for (SceneryBatch* batch : further) batch->mayHide();
        }
    }
}

} // namespace kb::scenes
