#include "engine/render/frame.hpp"

#include "engine/core/application.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/faults.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/fingerprint.hpp"
#include "engine/render/gl/context.hpp"
#include "engine/render/gl/flat_pass.hpp"
#include "engine/render/gl/rehearsal.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/scene_pass.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/gl/streams.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/renderer_grid.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/wall_cover.hpp"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <type_traits>

namespace kb {
namespace {

constexpr float kSmallestRenderScale = 0.1f;
/// The shadowed sphere, in shares of the shadow distance: it reaches a little behind the camera.
constexpr float kShadowRadius = 0.58f;
constexpr float kShadowAhead = 1 - kShadowRadius;

/// What the next frames are asked to do besides drawing. It goes with the engine that asked, so that a request
/// that no frame met before that engine ended (a loading screen's rehearsal, in a test that draws nothing) is not
/// carried out in another engine's first picture.
struct FrameRequests final : System {
    bool rehearsalWanted = false;
    /// The world behind a loading screen is drawn, unseen, so that what it shows first is ready: its shaders made,
    /// its meshes and pictures sent. Once such a drawing made no shader, it is not drawn again behind the screen until
    /// objects come or go or the shaders are dropped: each drawing is a whole frame's work, over every thread, that
    /// nobody sees.
    bool settledBehindTheCover = false;
    std::size_t objectsWhenSettled = 0;
    bool shadersToDrop = false;
    bool memoryToGiveBack = false;
    bool codeToLetGo = false;
    bool programsToLetGo = false;
    /// The load of the scene whose shaders the last rehearsal made, not its name: the same map loaded again for the
    /// next lesson is another load, and the lesson before's shaders go.
    Ref<Scene> rehearsedFor;
    bool rehearsedAny = false;
    /// Materials that no renderer holds yet, rehearsed with theirs while they live.
    std::vector<std::weak_ptr<Material>> heldForLater;
    /// Pictures to paint while the compiler runs anyway.
    std::vector<std::weak_ptr<Texture>> toPaintBehindTheCover;
    /// To hold the world as the cameras draw it over the screen in this frame.
    RenderTexturePtr worldPicture;
    /// Whether the world's picture may be asked for in the next frame.
    bool worldPictureExpected = false;
    std::uint64_t worldsDrawn = 0;
};

FrameRequests& requests() { return engineSystem<FrameRequests>(); }

/// What the screen's cameras drew the last time, while they keep still pictures.
struct StillWorld final : System {
    /// Of what they drew, or 0 when it can't be told.
    std::uint64_t print = 0;
    /// The world as they drew it whole from that, once it had come out the same twice, taken before the overlay.
    RenderTexturePtr picture;
    /// To be taken from this frame's drawing.
    bool toTake = false;
    /// Shown in this frame in place of the world.
    bool shown = false;
};

StillWorld& stillWorld() { return engineSystem<StillWorld>(); }

/// What the screen shows of an overlay that painted all of it, so that the next one need be drawn only where it
/// differs.
struct ShownOverlay final : System {
    std::vector<ShownShape> shapes;
    /// Held, so that no texture made meanwhile takes the place of one of them and passes for it.
    std::vector<TexturePtr> textures;
    IVec2 size{0};
    bool valid = false;
    /// The world or anything else was drawn into the screen since.
    bool drawnOver = false;
    /// It was drawn over the world, and how many times the world was drawn into the screen since.
    bool overWorld = false;
    int worldsSince = 0;
    /// Over the world, the textures that it drew, not held: a picture let go of is freed as it goes, and no shape
    /// drawn with one that is no longer there passes for the same in the next frame.
    std::vector<std::weak_ptr<Texture>> seen;
};

ShownOverlay& shownOverlay() { return engineSystem<ShownOverlay>(); }

const gl::Target& screenTarget() {
    const IVec2 size = glm::max(Screen::size(), 1);
    return gl::screenTarget(size.x, size.y);
}

/// One of the shaders' beams, with the object that carries its light and the box that it may light.
struct Beam {
    const Object* carrier;
    Bounds reach;
};

/// Whether it moves with a beam and lies in its light: wherever it goes, it is drawn in all the light of the view, as
/// a car's own glass and wheels are in its headlights.
bool ridesWithABeam(const MeshRenderer& renderer, std::span<const Beam> beams) {
    const Object& object = renderer.object();
    return std::ranges::any_of(beams, [&](const Beam& beam) {
        return (&object == beam.carrier || object.isUnder(*beam.carrier)) && beam.reach.intersects(renderer.bounds());
    });
}

/// Of every mesh, shown or not, and those held for meshes to be given later; those that only what rides with the
/// `beams` wears are made for all the light alone, and those that only what takes no shadow wears for no shadow.
std::vector<gl::Rehearsed> everyMaterial(std::span<const Beam> beams) {
    std::map<MaterialPtr, gl::Rehearsed> worn;
    for (const MeshRenderer* renderer : findAllOfType<MeshRenderer>(Search::IncludeInactive)) {
        const bool rides = ridesWithABeam(*renderer, beams);
        for (const MaterialPtr& material : renderer->materials) {
            const auto [at, added] = worn.try_emplace(material, material, rides, renderer->receiveShadows);
            at->second.inAllTheLight = at->second.inAllTheLight && rides;
            at->second.takesShadow = at->second.takesShadow || renderer->receiveShadows;
        }
    }
    std::vector<std::weak_ptr<Material>>& later = requests().heldForLater;
    std::erase_if(later, [](const std::weak_ptr<Material>& held) { return held.expired(); });
    for (const std::weak_ptr<Material>& held : later) worn.insert_or_assign(held.lock(), gl::Rehearsed{held.lock()});
    worn.erase(nullptr);
    std::vector<gl::Rehearsed> materials;
    for (const auto& [material, rehearsed] : worn) materials.push_back(rehearsed);
    return materials;
}

void gatherSun(gl::ScenePass& pass) { pass.environment = withTheSun(pass.environment); }

/// The lamps and spots that light what the frustum holds, as they shine now, with the lights that they are of.
std::vector<std::pair<const Light*, gl::Lamp>> shiningInto(const Frustum& frustum, float night) {
    std::vector<std::pair<const Light*, gl::Lamp>> shining;
    for (const Light* light : Light::allEnabled()) {
        if (light->type == LightType::Sun) continue;
        const float intensity = light->intensity * (light->onlyAtNight ? night : 1);
        if (intensity <= 0 || light->range <= 0) continue;
        const Object& object = light->object();
        const Vec3 position = object.position();
        if (!frustum.intersects({position - light->range, position + light->range})) continue;
        shining.emplace_back(
            light, gl::Lamp{position, object.forward(), light->color.rgb() * light->color.rgb() * intensity,
                            light->range, std::cos(light->spotAngle * kDegToRad / 2), light->type == LightType::Spot});
    }
    return shining;
}

void gatherLamps(gl::ScenePass& pass, const Frustum& frustum) {
    for (const auto& [light, lamp] : shiningInto(frustum, pass.environment.night)) pass.lamps.push_back(lamp);
}

/// Those of the pass's lamps that the shaders light as beams, each carried by the root of its light's object.
std::vector<Beam> beamsOf(const gl::ScenePass& pass) {
    const std::vector<std::pair<const Light*, gl::Lamp>> shining =
        shiningInto(Frustum(pass.view.worldToClip), pass.environment.night);
    std::vector<gl::Lamp> lamps;
    for (const auto& [light, lamp] : shining) lamps.push_back(lamp);
    std::vector<Beam> beams;
    for (const std::size_t at : gl::beamsAmong(lamps, pass.view.eye))
        beams.push_back({&shining[at].first->object().root(), gl::reachOf(lamps[at])});
    return beams;
}

/// Lamps light only what is shaded by light: a view of unlit things alone, such as a map's, needs none of them.
bool anyLit(const DrawQueue& items) {
    return std::ranges::any_of(
        items, [](const DrawItem& item) { return !item.flat && item.material->shading != Shading::Unlit; });
}

bool sunCastsShadows(const gl::ScenePass& pass) {
    return renderQuality().shadows != Shadows::Off && pass.environment.shadowStrength > 0;
}

std::optional<gl::ShadowVolume> shadowVolumeFor(const gl::ScenePass& pass) {
    const RenderQuality& quality = renderQuality();
    if (!sunCastsShadows(pass)) return std::nullopt;
    return gl::ShadowVolume(pass.view.eye + pass.view.forward * (quality.shadowDistance * kShadowAhead),
                            quality.shadowDistance * kShadowRadius, normalized(pass.environment.toSun),
                            quality.shadowMapSize);
}

/// Whether the box's shadow, on ground as low as its foot, can be in view.
bool shadowMayShow(Bounds box, Vec3 toSun, const Frustum& frustum) {
    constexpr float kLowestSun = 0.1f;
    constexpr float kDropBelowFoot = 8; // metres: a roof or a sign is a box of its own, well off the ground
    const Vec3 shift = -toSun * ((box.size().y + kDropBelowFoot) / std::max(toSun.y, kLowestSun));
    box.include(Bounds{box.min + shift, box.max + shift});
    return frustum.intersects(box);
}

/// Lines of memory from `at` on, asked for ahead of their use.
void prefetchLines(const void* at, std::size_t bytes) {
    constexpr std::size_t kLine = 64;
    for (std::size_t offset = 0; offset < bytes; offset += kLine)
        __builtin_prefetch(static_cast<const char*>(at) + offset);
}

/// The enabled renderers of one frame that aren't grouped, sorted by layer once for every camera, with their bounds
/// worked out once when the first camera asks for them.
class Sightings {
public:
    struct Sighting {
        Renderer* renderer;
        const Object* object = nullptr;
        LayerMask layer = 0;
        Bounds box;
        bool boxKnown = false;
    };

    void take(std::span<Renderer* const> renderers) {
        clear();
        sightings_.reserve(renderers.size());
        for (Renderer* renderer : renderers) sightings_.push_back({renderer});
        taken_ = true;
    }
    void clear() {
        sightings_.clear();
        taken_ = sorted_ = false;
    }
    bool taken() const { return taken_; }

    /// Those of the mask's layers, in the order they were enabled. Once the first camera has sorted them, a camera of
    /// one layer, as a map's, walks that layer's list alone.
    template <class Visit> void forEach(LayerMask mask, Visit&& visit) {
        if (mask == 0) return;
        if (!sorted_) return sortVisiting(mask, visit);
        if (std::has_single_bit(mask)) {
            for (std::uint32_t index : byLayer_[std::countr_zero(mask)]) visit(sightings_[index]);
            return;
        }
        for (std::size_t at = 0; at < sightings_.size(); ++at) {
            if (at + kAhead < sightings_.size()) {
                prefetch(sightings_[at + kAhead].renderer);
                prefetch(sightings_[at + kAhead].object);
            }
            if (mask & sightings_[at].layer) visit(sightings_[at]);
        }
    }

    static const Bounds& boundsOf(Sighting& sighting) {
        if (!sighting.boxKnown) {
            sighting.box = sighting.renderer->bounds();
            sighting.boxKnown = true;
        }
        return sighting.box;
    }

private:
    template <class Visit> void sortVisiting(LayerMask mask, Visit& visit) {
        for (std::vector<std::uint32_t>& layer : byLayer_) layer.clear();
        const std::size_t count = sightings_.size();
        for (std::size_t at = 0; at < count; ++at) {
            // The renderers and their objects lie all over the heap: each is asked for a few steps ahead of its turn.
            if (at + 2 * kAhead < count) prefetch(sightings_[at + 2 * kAhead].renderer);
            if (at + kAhead < count) prefetch(&sightings_[at + kAhead].renderer->object());
            Sighting& sighting = sightings_[at];
            sighting.object = &sighting.renderer->object();
            const int layer = sighting.object->layer();
            sighting.layer = layerBit(layer);
            byLayer_[layer].push_back(static_cast<std::uint32_t>(at));
            if (mask & sighting.layer) visit(sighting);
        }
        sorted_ = true;
    }

    static constexpr std::size_t kAhead = 8;

    /// Of a renderer, the lines that a mesh's holds; of an object, the whole of it.
    template <class T> static void prefetch(const T* item) {
        prefetchLines(item, std::is_same_v<T, Object> ? sizeof(Object) : sizeof(MeshRenderer));
    }

    std::vector<Sighting> sightings_;
    std::array<std::vector<std::uint32_t>, kLayerCount> byLayer_;
    bool taken_ = false;
    bool sorted_ = false;
};

/// Those of the frame being drawn: nothing moves between its cameras, and the screen's cameras, which see most of the
/// layers, sort them before the cameras that draw into pictures.
Sightings frameSightings;

/// Takes the frame's sightings, of the renderers that aren't grouped, while it lives.
struct FrameSightings {
    FrameSightings() {
        RendererGrid& grid = RendererGrid::instance();
        grid.settle();
        frameSightings.take(grid.loose());
    }
    ~FrameSightings() { frameSightings.clear(); }
    FrameSightings(const FrameSightings&) = delete;
    FrameSightings& operator=(const FrameSightings&) = delete;
};

/// Those that a camera that draws only under an object may draw, in the order they were enabled.
std::vector<Renderer*> renderersUnder(const Object& root) {
    std::vector<Renderer*> under = root.getAllInChildren<Renderer>();
    std::erase_if(under, [](const Renderer* renderer) { return !renderer->activeAndEnabled(); });
    std::ranges::sort(under, {}, &Renderer::listedOrder);
    return under;
}

/// What a camera culls with.
struct Look {
    const Camera& camera;
    Frustum frustum;
    Frustum sun; ///< of the shadow map's volume
    bool shadows;
    Vec3 toSun;
    Vec3 eye;
};

/// Whether any of the group may be drawn or cast its shadow: never no when one of them would be, with a margin for
/// the rounding of sums over larger bounds.
bool mayKeepAny(const RendererGrid::Group& group, const Look& look) {
    constexpr float kMargin = 0.05f; // metres
    const Camera& camera = look.camera;
    const LayerMask layers = group.layers & camera.cullingMask;
    if (group.box.empty() || layers == 0) return false;
    const Vec3 eye = look.eye;
    const Bounds& origins = group.origins;
    if (glm::distance(eye, glm::clamp(eye, origins.min, origins.max)) >= group.range.farthest + kMargin) return false;
    if (glm::length(glm::max(glm::abs(eye - origins.min), glm::abs(eye - origins.max))) + kMargin < group.range.nearest)
        return false;
    const float toBox = glm::distance(eye, glm::clamp(eye, group.box.min, group.box.max));
    bool withinSomeLayersDistance = false;
    for (LayerMask left = layers; left != 0 && !withinSomeLayersDistance; left &= left - 1) {
        const float limit = camera.layerCullDistances[std::countr_zero(left)] * camera.cullDistanceScale;
        withinSomeLayersDistance = limit <= 0 || toBox <= limit + kMargin;
    }
    if (!withinSomeLayersDistance) return false;
    const Bounds box{group.box.min - kMargin, group.box.max + kMargin};
    // What stands still casts into the kept shadow map wherever the shadows are seen from.
    return look.frustum.intersects(box) || (look.shadows && look.sun.intersects(box));
}

/// One that a camera draws or has cast its shadow.
struct Kept {
    std::uint64_t order;
    Renderer* renderer;
    bool seen;
    bool casts;
    std::uint64_t placing = 0; ///< if it stands still in a group, and isn't one that may move again: its shadow is kept
};

/// Whether the kept shadow map holds one of the group's members that may still cast into it.
bool mayHoldAny(const RendererGrid::Group& group, const Look& look, std::span<const std::uint64_t> held) {
    return !held.empty() && look.shadows && (group.layers & look.camera.cullingMask) != 0 &&
           look.sun.intersects(group.box);
}

/// Those of the grid's groups that the camera keeps. A member that stands still and that the kept shadow map holds
/// (`held`) still casts into it once out of the camera's visible range, as long as it lies in the map's volume.
void keepGrouped(const Look& look, std::span<const std::uint64_t> held, std::vector<Kept>& kept) {
    static std::vector<const RendererGrid::Group*> inReach;
    inReach.clear();
    for (const RendererGrid::Group& group : RendererGrid::instance().groups())
        if (mayKeepAny(group, look) || mayHoldAny(group, look, held)) inReach.push_back(&group);
    const auto castsHeld = [&](const RendererGrid::Member& member) {
        return !member.mayMoveAgain && member.renderer->castShadows &&
               (look.camera.cullingMask & layerBit(member.layer)) && look.sun.intersects(member.box) &&
               std::ranges::binary_search(held, member.placing);
    };
    // Each group's members lie together, away from the others': the next group's are asked for while one is looked at.
    constexpr std::size_t kMostAhead = 512; // bytes
    for (std::size_t at = 0; at < inReach.size(); ++at) {
        if (at + 1 < inReach.size()) {
            const std::vector<RendererGrid::Member>& next = inReach[at + 1]->members;
            prefetchLines(next.data(), std::min(next.size() * sizeof(RendererGrid::Member), kMostAhead));
        }
        for (const RendererGrid::Member& member : inReach[at]->members) {
            const Bounds& box = member.box;
            if (!look.camera.accepts(member.layer, box, member.range, member.origin)) {
                if (look.shadows && castsHeld(member))
                    kept.push_back({member.order, member.renderer, false, true, member.placing});
                continue;
            }
            const bool seen = look.frustum.intersects(box);
            // One that may move again casts as the loose do, where its shadow may show.
            const bool casts = look.shadows && member.renderer->castShadows && look.sun.intersects(box) &&
                               (!member.mayMoveAgain || seen || shadowMayShow(box, look.toSun, look.frustum));
            if (seen || casts)
                kept.push_back({member.order, member.renderer, seen, casts, member.mayMoveAgain ? 0 : member.placing});
        }
    }
}

bool castsStill(const Kept& one) { return one.casts && one.placing != 0; }

/// Tells one set of casters that stand still, in the order they were enabled, from another: a caster that has moved
/// and stood still again since is another.
std::uint64_t fingerprintOfStill(std::span<const Kept> kept) {
    std::uint64_t print = 0x9E3779B97F4A7C15u;
    for (const Kept& one : kept) {
        if (!castsStill(one)) continue;
        std::uint64_t mixed = (one.placing + print) * 0xBF58476D1CE4E5B9u;
        print = (mixed ^ (mixed >> 31)) * 0x94D049BB133111EBu;
    }
    return print;
}

/// For a perspective view, the cover of the walls of what it draws, worked out anew for each view.
const WallCover* coverOf(const Camera& camera, const View& view, std::span<const Kept> kept) {
    if (camera.orthographic) return nullptr;
    static WallCover cover;
    cover.clear(view.worldToClip, view.eye, camera.nearClip);
    for (const Kept& one : kept) {
        if (!one.seen) continue;
        const std::span<const WalledBox> walls = one.renderer->walls();
        for (std::size_t first = 0; first < walls.size();) {
            std::size_t end = first + 1;
            while (end < walls.size() && walls[end].joinsBefore) ++end;
            cover.fill(walls.subspan(first, end - first));
            first = end;
        }
    }
    return cover.empty() ? nullptr : &cover;
}

gl::ScenePass gather(const Camera& camera) {
    gl::ScenePass pass{camera.view(), camera.ownEnvironment ? *camera.ownEnvironment : environment(), camera.background,
                       camera.backgroundColor, camera.viewport};
    pass.ground = GroundCover::seenBy(camera);
    gatherSun(pass);
    if (camera.shadows) {
        if (const std::optional<gl::ShadowVolume> sphere = shadowVolumeFor(pass))
            pass.shadowVolume = gl::volumeToShade(*sphere);
    }
    const Look look{camera,
                    Frustum(pass.view.worldToClip),
                    Frustum(pass.shadowVolume ? pass.shadowVolume->worldToClip : Mat4()),
                    pass.shadowVolume.has_value(),
                    normalized(pass.environment.toSun),
                    camera.object().position()};

    Sightings own;
    Sightings* sightings = &frameSightings;
    if (camera.drawsOnlyUnder || !frameSightings.taken()) {
        sightings = &own;
        own.take(camera.drawsOnlyUnder ? renderersUnder(*camera.drawsOnlyUnder) : Renderer::allEnabled());
    }
    std::vector<Kept> kept;
    if (sightings == &frameSightings)
        keepGrouped(look, look.shadows ? gl::stillCastersHeld(*pass.shadowVolume) : std::span<const std::uint64_t>{},
                    kept);
    // A map's camera sees few of the layers: the rest are passed over before their bounds are worked out.
    sightings->forEach(camera.cullingMask, [&](Sightings::Sighting& sighting) {
        Renderer* renderer = sighting.renderer;
        const Bounds& box = Sightings::boundsOf(sighting);
        const bool seen = look.frustum.intersects(box);
        const bool casts = look.shadows && renderer->castShadows && look.sun.intersects(box) &&
                           (seen || shadowMayShow(box, look.toSun, look.frustum));
        if (!(seen || casts) || !camera.accepts(*renderer, box)) return;
        kept.push_back({renderer->listedOrder(), renderer, seen, casts});
    });
    // Sent in the order they were enabled, as the grouped and the loose were before they were told apart.
    std::ranges::sort(kept, {}, &Kept::order);
    // The shadow of what stands still is kept: its casters are sent only when it is to be drawn anew.
    if (std::ranges::any_of(kept, castsStill)) {
        const std::uint64_t still = fingerprintOfStill(kept);
        if (gl::keepsStillCasters(*pass.shadowVolume, still)) {
            pass.stillCasters = gl::StillCasters{still};
        } else {
            std::vector<std::uint64_t> placings;
            for (const Kept& one : kept)
                if (castsStill(one)) placings.push_back(one.placing);
            std::ranges::sort(placings);
            pass.stillCasters = gl::stillCastersFor(*pass.shadowVolume, still, std::move(placings));
        }
    }
    pass.view.cover = coverOf(camera, pass.view, kept);
    constexpr std::size_t kAhead = 4;
    for (std::size_t at = 0; at < kept.size(); ++at) {
        if (at + kAhead < kept.size()) prefetchLines(kept[at + kAhead].renderer, sizeof(MeshRenderer));
        const Kept& one = kept[at];
        guarded(one.renderer, [&] {
            if (one.seen) one.renderer->submit(pass.view, pass.items);
            if (!one.casts) return;
            if (one.placing == 0) return one.renderer->submitShadow(pass.view, pass.shadowCasters);
            if (pass.stillCasters->needs(one.placing)) one.renderer->submitShadow(pass.view, *pass.stillCasters->items);
        });
    }
    if (const WallCover* cover = std::exchange(pass.view.cover, nullptr)) {
        std::erase_if(pass.items, [cover](const DrawItem& item) {
            return !item.flat && !item.material->alwaysOnTop && cover->hides(item.bounds);
        });
        pass.cover = std::make_shared<const WallCover>(*cover);
    }
    if (pass.shadowCasters.empty() && !pass.stillCasters) pass.shadowVolume.reset();
    // Shaders rehearsed for every material are made for the light of the view they are rehearsed in.
    if (requests().rehearsalWanted || anyLit(pass.items)) gatherLamps(pass, look.frustum);
    return pass;
}

/// Into its target, if that was looked at since the camera last drew: otherwise only once it is looked at again, when
/// it is drawn as it would have been now. Nobody sees a hidden widget's camera, or the small map under the large one.
void drawIntoTarget(Camera& camera) {
    RenderTexture* target = camera.targetTexture.get();
    if (!target || camera.viewport.empty()) return;
    if (target->takeLookedAt()) return camera.render();
    if (target->paintOnFirstUse) return;
    target->paintOnFirstUse = [camera = Ref<Camera>(camera)](RenderTexture& self) {
        if (camera && camera->activeAndEnabled() && camera->targetTexture.get() == &self) camera->render();
    };
}

/// In drawing order, without those that a later one covers.
std::vector<const Camera*> screenCameras(const std::vector<Camera*>& byDepth) {
    std::vector<const Camera*> cameras;
    for (const Camera* camera : byDepth) {
        if (camera->targetTexture || camera->viewport.empty()) continue;
        if (camera->background != Background::Keep && camera->viewport == Rect{{0, 0}, {1, 1}}) cameras.clear();
        cameras.push_back(camera);
    }
    return cameras;
}

void addMaterial(Fingerprint& print, const Material& m) {
    print.add(m.shading, m.blend, m.color, m.textureScale, m.textureOffset, m.emission, m.glowsOnlyAtNight, m.gloss,
              m.reflectivity, m.doubleSided, m.fogged, m.hazeDepth, m.alwaysOnTop, m.decalLayer, m.texture,
              m.emissionMap, m.reflectionMap, m.swells, m.swellsAtNight, m.textureAtNight, m.evenFrom.level,
              m.evenFrom.metresAcross);
}

/// What the pass draws into a picture of that size, or nothing if it can't be told from what it is drawn from: the sky
/// drifts with time, a shadow follows its casters and lamps their lights, and a picture drawn over the last one
/// differs from it.
void addItems(Fingerprint& print, std::span<const DrawItem> items) {
    for (const DrawItem& item : items) {
        print.add(item.slot, item.toWorld, item.bounds, item.receiveShadows, item.sortingOrder, item.mesh.get());
        if (item.mesh) print.add(item.mesh->changes(), item.mesh->triangleCount());
        addMaterial(print, *item.material);
        if (!item.flat) continue;
        print.addAll(item.flat->vertices());
        for (const DrawList::Batch& batch : item.flat->batches()) {
            print.add(batch.texture);
            print.addAll(std::span(batch.indices));
        }
    }
}

std::optional<std::uint64_t> pictureOf(const gl::ScenePass& pass, IVec2 size) {
    if (pass.background == Background::Sky || pass.background == Background::Keep || pass.shadowVolume ||
        !pass.lamps.empty() || !pass.rehearsed.empty())
        return std::nullopt;
    Fingerprint print;
    print.add(pass.view.eye, pass.view.forward, pass.view.worldToClip, pass.backgroundColor, pass.viewport, size,
              renderQuality().edges, pass.environment);
    addItems(print, pass.items);
    return print.value();
}

/// Whether it shows a picture that a camera paints, whose changes its texture's count does not tell.
bool showsACamerasPicture(const DrawItem& item) {
    const Material& m = *item.material;
    return std::ranges::any_of(
        std::array{&m.texture, &m.emissionMap, &m.reflectionMap, &m.textureAtNight},
        [](const TexturePtr* texture) { return dynamic_cast<const RenderTexture*>(texture->get()) != nullptr; });
}

/// What the screen's passes draw, with their shadows and lamps, or 0 if a camera does not keep still pictures or it
/// can't be told from what they are drawn from: a sky's clouds drift with time.
std::uint64_t stillPrint(std::span<const Camera* const> cameras, std::span<const gl::ScenePass> passes, IVec2 size) {
    if (passes.empty() || !std::ranges::all_of(cameras, &Camera::keepsStillPicture)) return 0;
    const RenderQuality& quality = renderQuality();
    Fingerprint print;
    print.add(size, quality.edges, quality.renderScale);
    for (const gl::ScenePass& pass : passes) {
        const bool drifts = pass.background == Background::Sky && pass.environment.cloudCover > 0;
        if (drifts || pass.background == Background::Keep || !pass.rehearsed.empty() ||
            std::ranges::any_of(pass.items, showsACamerasPicture))
            return 0;
        print.add(pass.view.eye, pass.view.forward, pass.view.worldToClip, pass.background, pass.backgroundColor,
                  pass.viewport, pass.environment, pass.items.size(), pass.lamps.size());
        addItems(print, pass.items);
        for (const gl::Lamp& lamp : pass.lamps)
            print.add(lamp.position, lamp.direction, lamp.light, lamp.range, lamp.cosHalfAngle, lamp.isSpot);
        print.add(pass.shadowVolume.has_value());
        if (!pass.shadowVolume) continue;
        print.add(pass.shadowVolume->worldToClip, pass.shadowVolume->centre, pass.shadowVolume->toSun,
                  pass.shadowCasters.size());
        addItems(print, pass.shadowCasters);
        print.add(pass.stillCasters.has_value());
        if (!pass.stillCasters) continue;
        print.add(pass.stillCasters->casters, pass.stillCasters->placings.size());
        for (const std::uint64_t placing : pass.stillCasters->placings) print.add(placing);
    }
    return print.value();
}

} // namespace

/// A picture that would come out as the one already there is not drawn again, as that of a map whose car stands still.
void Camera::render() const {
    if (!targetTexture || viewport.empty()) return;
    gl::ScenePass pass = gather(*this);
    const std::optional<std::uint64_t> picture = pictureOf(pass, {targetTexture->width(), targetTexture->height()});
    if (picture && *picture == targetTexture->drawnFrom) return;
    gl::drawSceneInViewport(pass, gl::TextureAccess::target(*targetTexture), renderQuality().edges);
    targetTexture->drawnFrom = picture.value_or(0);
}

namespace {

/// A loading screen compiles the shaders of the scene that it brings in: those of the scene it brought in before, such
/// as the other map's or the same map's for the lesson before, and the driver's variants of them for that map's
/// textures and state, go first.
void dropShadersOfTheSceneBefore() {
    if (SceneManager::loadedScenes().empty()) return;
    Scene& active = SceneManager::active();
    FrameRequests& asked = requests();
    if (asked.rehearsedFor.get() == &active) return;
    if (std::exchange(asked.rehearsedAny, true)) asked.shadersToDrop = true;
    asked.rehearsedFor = active;
}

/// The largest few: each more costs the driver a little in every frame, and saves little.
std::vector<Rect> largestFew(std::span<const Rect> hidden) {
    constexpr std::size_t kMostHidden = 8;
    std::vector<Rect> kept(hidden.begin(), hidden.end());
    const auto area = [](const Rect& rect) { return rect.size().x * rect.size().y; };
    std::ranges::sort(kept, std::greater{}, area);
    if (kept.size() > kMostHidden) kept.resize(kMostHidden);
    return kept;
}

} // namespace

void drawCameras(bool world, std::span<const Rect> hidden) {
    gl::requireContext();
    // The picture that the last call left to be smoothed is finished before anything is drawn over it or from it.
    gl::finishScenes();
    gl::collectGarbage();
    FrameRequests& asked = requests();
    // A load still waiting brings more behind the cover, and may bring the light that it is played in: a map asks for
    // its lesson's scenes as it wakes, and a lesson by night is lit so as they come. Shaders rehearsed before then are
    // made for a light that never shows, and would be held for the lesson beside its own.
    if (!world && SceneManager::busy()) asked.rehearsalWanted = false;
    if (asked.rehearsalWanted) dropShadersOfTheSceneBefore();
    if (std::exchange(asked.shadersToDrop, false)) {
        gl::dropPrograms();
        gl::forgetRehearsed();
        gl::returnFreedMemory();
        // What the loading ran is not run again: the compiles to come run on top of what the frames run alone.
        gl::handBackCodeOfFiles();
        asked.settledBehindTheCover = false;
    } else if (std::exchange(asked.memoryToGiveBack, false)) {
        gl::returnFreedMemory();
    }
    if (std::exchange(asked.codeToLetGo, false)) gl::handBackCodeOfFiles();
    // The streams that no pass took for a while went with their buffers, deleted above, and so may the buffer that the
    // scene is read into: their room is given back once the driver has let go of it.
    if (gl::Stream::someLetGoOf() || gl::sceneRoomLetGoOf()) asked.memoryToGiveBack = true;
    renderStats() = {};
    const gl::Target& screen = screenTarget();

    std::vector<Camera*> cameras = Camera::allEnabled();
    std::ranges::stable_sort(cameras, {}, &Camera::depth);
    const std::vector<const Camera*> onScreen = screenCameras(cameras);
    std::vector<gl::ScenePass> passes;
    StillWorld& still = stillWorld();
    still.shown = false;
    {
        const FrameSightings sightings;
        // A loading screen hides the world while the shaders are rehearsed behind it.
        if (world || Object::liveCount() != asked.objectsWhenSettled) asked.settledBehindTheCover = false;
        const bool showsWorld = world || (asked.rehearsalWanted && !asked.settledBehindTheCover);
        if (showsWorld)
            for (const Camera* camera : onScreen) passes.push_back(gather(*camera));
        // The frame before is handed on before anything is drawn, or where the world is drawn, once the scene has
        // sent the sun's shadow and set the workers sifting (`gl::drawScenes`).
        if (!showsWorld) gl::Stream::fenceFrameHandedOn();
        for (Camera* camera : cameras) drawIntoTarget(*camera);
        if (!showsWorld) {
            gl::showsNoWorld();
            asked.rehearsalWanted = false;
            still.print = 0;
            still.picture.reset();
            still.toTake = false;
            return;
        }
    }
    // A world that came out the same as in the two drawings before is shown from the picture of the last, which drew
    // it whole: one that leaves out what the panels hide has the next drawing drawn whole for it.
    const std::uint64_t print =
        asked.rehearsalWanted ? 0 : stillPrint(onScreen, passes, {screen.area().width, screen.area().height});
    const bool same = print != 0 && print == still.print;
    still.print = print;
    if (!same) {
        still.picture.reset();
        still.toTake = false;
    }
    if (same && still.picture) {
        // Unless it is still to be taken from this frame's first drawing, which stands whole on the screen.
        still.shown = !still.toTake;
        gl::Stream::fenceFrameHandedOn();
        return;
    }
    if (same && hidden.empty()) {
        still.picture = std::make_shared<RenderTexture>(screen.area().width, screen.area().height);
        still.toTake = true;
    } else if (same) {
        expectPictureOfTheWorld();
    }
    // A light with no sun's shadow, as the night's, has no use for the depth kept of what stands still: it goes before
    // the frame compiles anything for that light, and its room is given back once the driver has let go of it.
    if (!passes.empty() && std::ranges::none_of(passes, sunCastsShadows) && gl::letGoOfKeptShadow()) {
        gl::deleteGarbage();
        asked.memoryToGiveBack = true;
    }
    const bool rehearsing = std::exchange(asked.rehearsalWanted, false) && !passes.empty();
    if (rehearsing) {
        passes.front().rehearsed = everyMaterial(beamsOf(passes.front()));
        for (const std::weak_ptr<Texture>& held : std::exchange(asked.toPaintBehindTheCover, {}))
            if (const TexturePtr picture = held.lock()) gl::TextureAccess::prepare(picture.get(), false);
        gl::rehearseClearingInPart();
        gl::rehearseSmoothingInMemory();
        gl::rehearseSettledPictures();
    }
    // Once the scenes that asked are all there and drawn, the programs that the scenes before them linked and that
    // none of theirs can be drawn with go, and their room with them.
    if (asked.programsToLetGo && world && !rehearsing && !passes.empty() && !SceneManager::busy()) {
        asked.programsToLetGo = false;
        passes.front().programsKeptFor = everyMaterial(beamsOf(passes.front()));
        asked.memoryToGiveBack = true;
    }
    const RenderQuality& quality = renderQuality();
    shownOverlay().drawnOver = true;
    ++shownOverlay().worldsSince;
    ++asked.worldsDrawn;
    gl::drawScenes(passes, screen, std::clamp(quality.renderScale, kSmallestRenderScale, 1.0f), quality.edges,
                   largestFew(hidden), world && !asked.worldPicture && !still.toTake);
    gl::Stream::fenceFrameHandedOn();
    if (rehearsing && !world) {
        asked.settledBehindTheCover = !passes.front().rehearsalUnfinished;
        asked.objectsWhenSettled = Object::liveCount();
    }
}

namespace {

std::vector<ShownShape> shapesShown(const DrawList& overlay) {
    std::vector<ShownShape> now;
    now.reserve(overlay.shapes().size());
    for (const DrawList::Shape& shape : overlay.shapes()) {
        Fingerprint print;
        // A picture painted again changes what the same triangles show; a sheet of glyphs grown into clear room
        // does not.
        print.add(shape.print, shape.texture ? shape.texture->shownVersion() : 0);
        now.push_back({print.value(), shape.area});
    }
    return now;
}

/// The overlay that the screen shows from now on. Over the world its textures are not held but looked after.
void holdShown(const DrawList& overlay, std::vector<ShownShape> now, IVec2 size, bool overWorld) {
    ShownOverlay& shown = shownOverlay();
    shown.shapes = std::move(now);
    shown.textures.clear();
    shown.seen.clear();
    for (const DrawList::Batch& batch : overlay.batches()) {
        if (!batch.texture) continue;
        if (overWorld)
            shown.seen.push_back(batch.texture);
        else
            shown.textures.push_back(batch.texture);
    }
    shown.size = size;
    shown.valid = true;
    shown.drawnOver = false;
    shown.overWorld = overWorld;
}

/// Whether every texture that the overlay draws with over the area is one that the screen's overlay drew with, and
/// still there.
bool seenBefore(const DrawList& overlay, const gl::Area& area) {
    const ShownOverlay& shown = shownOverlay();
    const auto reaches = [&area](const Rect& rect) {
        return rect.max.x > static_cast<float>(area.x) && rect.min.x < static_cast<float>(area.x + area.width) &&
               rect.max.y > static_cast<float>(area.y) && rect.min.y < static_cast<float>(area.y + area.height);
    };
    return std::ranges::all_of(overlay.batches(), [&](const DrawList::Batch& batch) {
        return !batch.texture || std::ranges::none_of(batch.areas, reaches) ||
               std::ranges::any_of(shown.seen, [&batch](const std::weak_ptr<Texture>& texture) {
                   return texture.lock() == batch.texture;
               });
    });
}

/// The parts of the screen to draw the overlay in: where it changed since the overlay that the screen shows, or all
/// of it, cut where its large opaque faces hide what lies under them.
std::vector<OverlayPart> partsToDraw(const DrawList& overlay, IVec2 size) {
    const ShownOverlay& shown = shownOverlay();
    std::vector<ShownShape> now = shapesShown(overlay);
    std::vector<OverlayPart> parts = shown.valid && !shown.drawnOver && !shown.overWorld && shown.size == size
                                         ? partsChanged(shown.shapes, now, size)
                                         : wholeScreen(size);
    holdShown(overlay, std::move(now), size, false);
    return cutByCovers(std::move(parts), overlay.coversInOrder());
}

/// Over the world drawn anew in this frame, the parts of the screen to draw the overlay in: all of it but where the
/// world's drawing left the screen as it was, under the overlay's opaque faces, and the overlay there is the same as
/// the one that the screen shows. Only the one drawing of the world since then, finished now, may have drawn into
/// the screen.
std::vector<OverlayPart> partsOverWorld(const DrawList& overlay, IVec2 size, std::span<const gl::Area> asItWas) {
    const ShownOverlay& shown = shownOverlay();
    std::vector<ShownShape> now = shapesShown(overlay);
    std::vector<OverlayPart> unchanged, changed;
    if (shown.valid && shown.overWorld && shown.worldsSince == 1 && shown.size == size && !asItWas.empty()) {
        changed = partsChanged(shown.shapes, now, size);
        for (const gl::Area& area : asItWas)
            if (seenBefore(overlay, area))
                unchanged.push_back({{area.x, area.y}, {area.x + area.width, area.y + area.height}});
    }
    holdShown(overlay, std::move(now), size, true);
    return aroundUnchanged(size, unchanged, changed);
}

/// Where a part drawn from a picture shown pixel for pixel on meets the picture's opaque face, the screen takes the
/// picture's pixels there by a copy, which costs the driver a small share of drawing them, and what came after the
/// picture is drawn over them; the rest of the part is drawn as it was. `overWorld`: what is drawn from the first
/// addition on lies over a world already drawn there. Gives the pixels copied.
int copyShownPictures(const DrawList& overlay, std::vector<OverlayPart>& parts, const gl::Target& screen,
                      bool overWorld) {
    int copied = 0;
    std::vector<OverlayPart> drawn;
    for (const OverlayPart& part : parts) {
        const OverlayPart* left = &part;
        for (const DrawList::Cover& cover : overlay.coversInOrder()) {
            if (cover.drawnFrom != part.from || !cover.shown.picture || (part.from == 0 && overWorld)) continue;
            // Only the pixels wholly inside it.
            const IVec2 low = glm::max(part.min, IVec2(glm::ceil(cover.rect.min))),
                        high = glm::min(part.max, IVec2(glm::floor(cover.rect.max)));
            const gl::Target* picture = gl::TextureAccess::drawnInto(*cover.shown.picture);
            const IVec2 from = low - cover.shown.at, to = high - cover.shown.at;
            if (glm::any(glm::lessThanEqual(high, low)) || !picture || glm::any(glm::lessThan(from, IVec2(0))) ||
                to.x > picture->area().width || to.y > picture->area().height)
                continue;
            picture->copyPartTo(screen, {from.x, from.y, to.x - from.x, to.y - from.y}, low);
            copied += (high.x - low.x) * (high.y - low.y);
            cutRound(part, low, high, part.from + 1, drawn);
            left = nullptr;
            break;
        }
        if (left) drawn.push_back(*left);
    }
    parts = std::move(drawn);
    return copied;
}

} // namespace

namespace {

/// The overlay of a frame whose scene was read into memory, to be drawn over that scene in the next frame.
struct HeldOverlay {
    DrawList list;
    bool hidesAll = false;
};

std::optional<HeldOverlay>& heldOverlay() {
    static std::optional<HeldOverlay> held;
    return held;
}

} // namespace

void drawOverlay(const DrawList& overlayNow, bool hidesAllNow) {
    StillWorld& still = stillWorld();
    const RenderTexturePtr world = std::move(requests().worldPicture);
    const RenderTexturePtr stillPicture = std::exchange(still.toTake, false) ? still.picture : nullptr;
    // Where the frame before's scene was read into memory and presented, it is shown now, smoothed there, with the
    // overlay that was drawn over it then, so that what the overlay marks in the world lies where it was marked; this
    // frame's scene and overlay are held for the next. A picture of the world taken now is of this frame's.
    // One read as it was presented holds its overlay already, and none is drawn over it again.
    std::optional<HeldOverlay>& held = heldOverlay();
    static const DrawList none;
    const bool late = !world && !stillPicture && !still.shown &&
                      gl::showSceneBefore(held ? held->list.opaqueFaces() : std::span<const Rect>{});
    const DrawList& overlay = late ? (held ? held->list : none) : overlayNow;
    const bool hidesAll = late ? held && held->hidesAll : hidesAllNow;
    for (const RenderTexturePtr& picture : {world, stillPicture}) {
        if (!picture) continue;
        // Smoothed whole: the overlay that covers it now may not cover it where the picture is shown.
        gl::finishScenes();
        screenTarget().copyTo(gl::TextureAccess::target(*picture));
    }
    // What the overlay's opaque faces hide is not smoothed, and its pictures are painted once that has been sent.
    const std::vector<gl::Area> asItWas = late ? std::vector<gl::Area>{} : gl::finishScenes(overlay.opaqueFaces());
    // Pictures of widgets painted for this frame count as the overlay's too.
    RenderStats& stats = renderStats();
    const RenderStats before = stats;
    gl::prepareFlat(overlay);
    const gl::Target& screen = screenTarget();
    screen.bind();
    glDisable(GL_DEPTH_TEST);
    const Mat4 toClip = glm::ortho<float>(0, screen.area().width, 0, screen.area().height);
    const IVec2 size{screen.area().width, screen.area().height};
    // A still world shown from its picture lies under the overlay as its backdrop would, where the overlay draws.
    DrawList under;
    if (still.shown) under.addRect({{0, 0}, Vec2(size)}, Pixel{255, 255, 255, 255}, still.picture);
    gl::prepareFlat(under);
    int copied = 0;
    if ((hidesAll || still.shown) && overlay.shapes().size() == overlay.additions()) {
        std::vector<OverlayPart> parts = partsToDraw(overlay, size);
        copied = copyShownPictures(overlay, parts, screen, still.shown);
        screen.bind();
        std::vector<OverlayPart> below;
        for (const OverlayPart& part : parts)
            if (part.from == 0) below.push_back(part);
        if (still.shown && !below.empty()) gl::drawFlat(under, toClip, below);
        gl::drawFlat(overlay, toClip, parts);
    } else if (!late && !still.shown && overlay.shapes().size() == overlay.additions()) {
        // Over the world drawn in a picture of its own: where neither the edges' smoothing nor the sky's fill reached,
        // under the overlay's opaque faces, the screen shows what the overlay drew there in the frame before.
        const std::vector<OverlayPart> parts = partsOverWorld(overlay, size, asItWas);
        if (parts == wholeScreen(size))
            gl::drawFlat(overlay, toClip, true);
        else
            gl::drawFlat(overlay, toClip, parts);
    } else {
        // The next frame is drawn whole too, so what this one showed need not be held: a held world's picture let go
        // meanwhile is freed before the next is made.
        ShownOverlay& shown = shownOverlay();
        shown.valid = false;
        shown.shapes.clear();
        shown.textures.clear();
        if (still.shown) gl::drawFlat(under, toClip, true);
        gl::drawFlat(overlay, toClip, true);
    }
    shownOverlay().worldsSince = 0;
    stats.overlayTriangles = stats.triangles - before.triangles;
    stats.overlayDrawCalls = stats.drawCalls - before.drawCalls;
    stats.overlayPixelsCopied = copied;
    std::optional<HeldOverlay> next;
    if (gl::readSceneIntoMemory()) next = HeldOverlay{overlayNow, hidesAllNow};
    held = std::move(next);
    gl::settleCompilerCode();
}

void drawFrame(const DrawList& overlay) {
    drawCameras();
    drawOverlay(overlay);
}

void drawFrame() {
    drawCameras();
    gl::finishScenes();
}

std::uint64_t worldsDrawn() { return requests().worldsDrawn; }

RenderTexturePtr pictureOfTheWorld() {
    const IVec2 size = glm::max(Screen::size(), 1);
    requests().worldPicture = std::make_shared<RenderTexture>(size.x, size.y);
    return requests().worldPicture;
}

bool worldPictureWanted() { return requests().worldPicture != nullptr; }

RenderTexturePtr stillWorldShown() { return stillWorld().shown ? stillWorld().picture : nullptr; }

void expectPictureOfTheWorld() { requests().worldPictureExpected = true; }

bool pictureOfTheWorldExpected() { return std::exchange(requests().worldPictureExpected, false); }

std::uint64_t viewOfTheWorld() {
    std::vector<Camera*> cameras = Camera::allEnabled();
    std::ranges::stable_sort(cameras, {}, &Camera::depth);
    Fingerprint print;
    for (const Camera* camera : screenCameras(cameras)) print.add(camera->view().worldToClip, camera->viewport);
    return print.value();
}

RenderTexturePtr flatPicture(DrawList list, IVec2 pixels) {
    auto picture = std::make_shared<RenderTexture>(pixels.x, pixels.y);
    paintFlatPictureAgain(*picture, std::move(list));
    return picture;
}

void paintFlatPictureAgain(RenderTexture& picture, DrawList list) {
    picture.paintOnFirstUse = [list = std::move(list)](RenderTexture& self) {
        gl::prepareFlat(list);
        const gl::Target& target = gl::TextureAccess::target(self);
        target.clear(kClear);
        glDisable(GL_DEPTH_TEST);
        gl::drawFlat(list, glm::ortho<float>(0, target.area().width, 0, target.area().height), true);
    };
}

bool paintsPending(const DrawList& list) {
    return std::ranges::any_of(list.batches(), [](const DrawList::Batch& batch) {
        const auto* picture = dynamic_cast<const RenderTexture*>(batch.texture.get());
        return picture && picture->paintOnFirstUse;
    });
}

void rehearseShaders() { requests().rehearsalWanted = true; }
namespace {

/// Those let go of since go first: where no frame rehearses, as in a run that draws nothing, the list would only grow.
template <class Thing>
void holdForTheCover(std::vector<std::weak_ptr<Thing>>& held, const std::shared_ptr<Thing>& thing) {
    std::erase_if(held, [](const std::weak_ptr<Thing>& one) { return one.expired(); });
    if (thing) held.push_back(thing);
}

} // namespace

void rehearseAlso(const MaterialPtr& material) { holdForTheCover(requests().heldForLater, material); }
void developAhead(Texture& picture) {
    gl::TextureAccess::prepare(&picture, true);
    gl::TextureAccess::send(picture);
}

void paintBehindTheCover(const TexturePtr& picture) { holdForTheCover(requests().toPaintBehindTheCover, picture); }
std::size_t picturesToPaintBehindTheCover() { return requests().toPaintBehindTheCover.size(); }
void dropCompiledShaders() { requests().shadersToDrop = true; }
void giveBackFreedMemory() { requests().memoryToGiveBack = true; }
void letGoOfCodeRun() { requests().codeToLetGo = true; }
void letGoOfProgramsOfTheScenesBefore() {
    gl::noteProgramsUsed();
    requests().programsToLetGo = true;
}
void letGoOfCodeRunNow() { gl::handBackCodeOfFiles(); }
void giveBackFreedMemoryNow() { gl::returnFreedMemory(); }
void letGoOfTakenDownNow() { gl::deleteGarbage(); }
void letGoOfPictureRoom(IVec2 pixels) { gl::Target::letGoOfSize(pixels.x, pixels.y); }

RenderStats& renderStats() {
    static RenderStats stats;
    return stats;
}

RenderQuality& renderQuality() {
    static RenderQuality quality;
    return quality;
}

} // namespace kb
