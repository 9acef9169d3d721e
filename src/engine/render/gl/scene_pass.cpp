#include "engine/render/gl/scene_pass.hpp"

#include "engine/core/time.hpp"
#include "engine/render/gl/flat_pass.hpp"
#include "engine/render/gl/rehearsal.hpp"
#include "engine/render/gl/sky.hpp"
#include "engine/render/gl/surfaces.hpp"
#include "engine/render/mesh.hpp"

#include <tuple>

namespace kb::gl {
namespace {

constexpr double kCloudDriftPerSecond = 0.0004;
/// Anything lower than this is taken for ground.
constexpr float kGroundThickness = 0.6f;
/// Metres. What is nearer fills most of the pixels; what is further has most of the triangles.
constexpr float kForeground = 45;
/// How many draws a software rasteriser is given at a time. Its threads fill the pixels of each handful while the next
/// is being sent; in larger ones they wait longer for their first, and the frame ends later.
constexpr int kDrawsPerHandOver = 15;

Vec3 linear(const Color& color) { return color.rgb() * color.rgb(); }

ViewUniforms uniformsFor(const View& view, const Environment& environment) {
    const auto drift = static_cast<float>(std::fmod(Time::time() * kCloudDriftPerSecond, 1.0));
    return {
        .eye = Vec4(view.eye, 1),
        .toSun = Vec4(normalized(environment.toSun), 0),
        .sunLight = Vec4(linear(environment.sunColor) * environment.sunIntensity, environment.shadowStrength),
        .skyFill = Vec4(linear(environment.skyFill), 0),
        .groundFill = Vec4(linear(environment.groundFill), environment.groundShade),
        .zenith = Vec4(environment.zenith.rgb(), environment.night),
        .horizon = environment.horizon.rgba(),
        .sunGlow = environment.sunGlow.rgba(),
        .cloudColor = Vec4(environment.cloudColor.rgb(), drift),
        .cloudShade = environment.cloudShade.rgba(),
        .fogColor = environment.fogColor.rgba(),
    };
}

bool isBlended(const DrawItem& item) { return item.material->blend > Blend::Cutout || item.material->alwaysOnTop; }

/// Solid things go nearest first and then the ground, top layer first, so that hidden pixels are never shaded; the
/// foreground's before the rest, so that its pixels are filled while the distance is being prepared.
/// See-through things follow: those that lie on a surface, then the rest from far to near.
void sortForDrawing(DrawQueue& items, Vec3 eye) {
    using Key = std::tuple<int, int, int, float>;
    const auto keyOf = [eye](const DrawItem& item) -> Key {
        const Material& material = *item.material;
        const Bounds& box = item.bounds;
        if (isBlended(item)) {
            const int layer = material.decalLayer > 0 ? material.decalLayer : std::numeric_limits<int>::max();
            return {material.alwaysOnTop ? 5 : 4, item.sortingOrder, layer, -glm::distance(eye, box.centre())};
        }
        const float distance = glm::distance(eye, glm::clamp(eye, box.min, box.max));
        const int stage = distance < kForeground ? 0 : 2;
        if (box.size().y < kGroundThickness) return {stage + 1, 0, -material.decalLayer, -box.max.y};
        return {stage, 0, 0, distance};
    };
    std::vector<std::pair<Key, std::size_t>> order;
    for (std::size_t i = 0; i < items.size(); ++i) order.emplace_back(keyOf(items[i]), i);
    std::ranges::sort(order);
    DrawQueue sorted;
    sorted.reserve(items.size());
    for (const auto& [key, index] : order) sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

void prepareTextures(const DrawQueue& items) {
    for (const DrawItem& item : items) {
        if (item.flat) prepareFlat(*item.flat);
        TextureAccess::prepare(item.material->texture.get());
        TextureAccess::prepare(item.material->emissionMap.get());
    }
}

/// Draws one pass's items, each with only the kinds of light that reach it.
class SurfacePainter {
public:
    SurfacePainter(const ScenePass& pass, const LampReach& lamps) : pass_(pass), lamps_(lamps) {
        if (!lamps.pools.empty()) lighting_ |= kPools;
        if (lamps.beamCount > 0) lighting_ |= lamps.beamCount > 1 ? kBeam | kSecondBeam : kBeam;
        if (!pass.shadowVolume) return;
        lighting_ |= shadowFeatures();
        shadowed_.emplace(pass.shadowVolume->worldToClip);
    }

    /// The features for all the light in the pass.
    unsigned lighting() const { return lighting_; }

    /// Solid surfaces of one material in the same light may be drawn as one.
    std::optional<MergeKey> mergeKey(const DrawItem& item) const {
        if (item.flat || isBlended(item)) return std::nullopt;
        const Material& material = *item.material;
        return MergeKey{&material, surfaceFeatures(material, pass_.environment, lighting_ & reaching(item))};
    }

    void draw(std::span<const DrawItem> items, const Shapes& shapes) {
        for (const DrawItem& item : items) {
            if (item.flat) {
                setBlendAndDepth(*item.material);
                drawFlat(*item.flat, pass_.view.worldToClip * item.toWorld);
            } else if (shapes.shows(item)) {
                drawSurface(item, shapes, pass_.environment, lighting_ & reaching(item));
                if (++drawn_ % kDrawsPerHandOver == 0) handOver();
            }
        }
    }

private:
    /// Each kind of light brings those of longer reach with it, which keeps the shaders few.
    unsigned reaching(const DrawItem& item) const {
        const unsigned allowed = item.receiveShadows ? ~0u : ~shadowFeatures();
        if (lamps_.beamCount > 0 && lamps_.beams.intersects(item.bounds)) return allowed;
        if (item.receiveShadows && shadowed_ && shadowed_->intersects(item.bounds)) return kPools | shadowFeatures();
        return !lamps_.pools.empty() && lamps_.pools.intersects(item.bounds) ? unsigned{kPools} : 0;
    }

    const ScenePass& pass_;
    LampReach lamps_;
    std::optional<Frustum> shadowed_;
    unsigned lighting_ = 0;
    int drawn_ = 0;
};

bool fillsTarget(const ScenePass& pass) { return pass.viewport == Rect{{0, 0}, {1, 1}}; }

Area viewportIn(const Target& target, const Rect& shares) {
    const Vec2 size(target.area().width, target.area().height);
    const IVec2 from(glm::round(shares.min * size));
    const IVec2 extent = IVec2(glm::round(shares.max * size)) - from;
    return {from.x, from.y, extent.x, extent.y};
}

void beginViewport(const ScenePass& pass, const Target& target, const Area& area) {
    target.bind();
    glViewport(area.x, area.y, area.width, area.height);
    if (!fillsTarget(pass)) {
        glScissor(area.x, area.y, area.width, area.height);
        glEnable(GL_SCISSOR_TEST);
    }
    setClearColor(pass.backgroundColor);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | (pass.background == Background::Color ? GL_COLOR_BUFFER_BIT : 0));
}

void drawScene(ScenePass& pass, const Target& target) {
    ViewUniforms uniforms = uniformsFor(pass.view, pass.environment);
    const Area area = viewportIn(target, pass.viewport);
    const bool sifts = drawsInSoftware() && target.kind() != Target::Kind::SmoothScene;
    sortForDrawing(pass.items, pass.view.eye);
    // The workers sift the scene's triangles while this thread sends the shadow's.
    std::optional<Shapes> shapes;
    const auto siftScene = [&] {
        shapes.emplace(pass.items, pass.view.worldToClip,
                       sifts ? std::optional(IVec2(area.width, area.height)) : std::nullopt, Shapes::InBackground{});
    };
    if (pass.shadowVolume) {
        drawShadowMap(*pass.shadowVolume, std::move(pass.shadowCasters), uniforms, siftScene,
                      readFootprint(*pass.shadowVolume, pass.view, pass.items));
    }
    if (!shapes) siftScene();

    SurfacePainter painter(pass, bindLamps(pass.lamps, pass.view, uniforms));
    shapes->finish([&painter](const DrawItem& item) { return painter.mergeKey(item); });
    setViewUniforms(uniforms);
    if (pass.shadowVolume) bindShadowMap(*pass.shadowVolume);

    beginViewport(pass, target, area);
    const auto firstBlended = std::ranges::find_if(pass.items, isBlended);
    painter.draw({pass.items.begin(), firstBlended}, *shapes);
    if (pass.background == Background::Sky) drawSky(pass.view, pass.environment);
    painter.draw({firstBlended, pass.items.end()}, *shapes);
    rehearse(pass.rehearsed, pass.environment, painter.lighting());
}

void filterEdges(const Target& scene, const Target& destination, const Area& region) {
    destination.bind();
    glViewport(region.x, region.y, region.width, region.height);
    const Program& program = useProgram(Shader::EdgeFilter, 0);
    const Vec2 texel = 1.0f / Vec2(scene.area().width, scene.area().height);
    glUniform4f(program.uvTransform, texel.x, texel.y, 0, 0);
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
    glBindTexture(GL_TEXTURE_2D, scene.texture());
    for (const GLenum state : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE}) glDisable(state);
    drawMesh(*quadMesh(), 0);
    handOver();
}

/// Draws the passes at `scale` times the size of `region`, and leaves the result in that part of `destination`.
void drawInto(std::span<ScenePass> passes, const Target& destination, const Area& region, float scale,
              EdgeSmoothing edges) {
    for (const ScenePass& pass : passes) {
        prepareTextures(pass.items);
        prepareTextures(pass.shadowCasters);
    }

    if (edges == EdgeSmoothing::Automatic)
        edges = drawsInSoftware() ? EdgeSmoothing::Filter : EdgeSmoothing::Multisample;
    const bool multisample = edges == EdgeSmoothing::Multisample;
    const int width = std::max(1, roundToInt(static_cast<float>(region.width) * scale));
    const int height = std::max(1, roundToInt(static_cast<float>(region.height) * scale));
    const Target::Keep keep = &destination == lastFrame() ? Target::Keep::UntilReplaced : Target::Keep::AWhile;
    const Target* scene =
        &Target::pooled(multisample ? Target::Kind::SmoothScene : Target::Kind::Scene, width, height, keep);
    if (!fillsTarget(passes.front()) || passes.front().background == Background::Keep) scene->clear(kClear);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (ScenePass& pass : passes) drawScene(pass, *scene);

    if (edges == EdgeSmoothing::Filter) return filterEdges(*scene, destination, region);
    if (multisample && (width != region.width || height != region.height)) {
        const Target& resolved = Target::pooled(Target::Kind::Color, width, height);
        scene->copyTo(resolved);
        scene = &resolved;
    }
    scene->copyTo(destination, region);
}

} // namespace

void drawScenes(std::span<ScenePass> passes, const Target& destination, float scale, EdgeSmoothing edges) {
    if (passes.empty()) return destination.clear(kBlack);
    drawInto(passes, destination, destination.area(), scale, edges);
}

void drawSceneInViewport(ScenePass& pass, const Target& destination, EdgeSmoothing edges) {
    const Area region = viewportIn(destination, pass.viewport);
    if (region.width <= 0 || region.height <= 0) return;
    pass.viewport = {{0, 0}, {1, 1}};
    drawInto({&pass, 1}, destination, region, 1, edges);
}

} // namespace kb::gl
