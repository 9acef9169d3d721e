#include "engine/render/gl/scene_pass.hpp"

#include "engine/core/time.hpp"
#include "engine/render/gl/flat_pass.hpp"
#include "engine/render/gl/sky.hpp"
#include "engine/render/mesh.hpp"

#include <glm/gtc/matrix_inverse.hpp>

#include <tuple>

namespace kb::gl {
namespace {

constexpr double kCloudDriftPerSecond = 0.0004;
/// Anything lower than this is taken for ground.
constexpr float kGroundThickness = 0.6f;
constexpr float kDecalSlopeBias = -0.5f;
constexpr float kDecalConstantBias = -4;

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

/// Solid things go nearest first and the ground last, top layer first, so that hidden pixels are never shaded.
/// See-through things follow: those that lie on a surface, then the rest from far to near.
void sortForDrawing(DrawQueue& items, Vec3 eye) {
    using Key = std::tuple<int, int, int, float>;
    const auto keyOf = [eye](const DrawItem& item) -> Key {
        const Material& material = *item.material;
        const Bounds& box = item.bounds;
        if (isBlended(item)) {
            const int layer = material.decalLayer > 0 ? material.decalLayer : std::numeric_limits<int>::max();
            return {material.alwaysOnTop ? 3 : 2, item.sortingOrder, layer, -glm::distance(eye, box.centre())};
        }
        if (box.size().y < kGroundThickness) return {1, 0, -material.decalLayer, -box.max.y};
        return {0, 0, 0, glm::distance(eye, glm::clamp(eye, box.min, box.max))};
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

/// Draws one pass's items, each with the cheapest shader that will do.
class SurfacePainter {
public:
    SurfacePainter(const ScenePass& pass, const Bounds& lampReach) : pass_(pass), lampReach_(lampReach) {
        if (pass.shadowVolume) shadowed_.emplace(pass.shadowVolume->worldToClip);
    }

    void draw(const DrawItem& item) const {
        setBlendAndDepth(*item.material);
        if (item.flat) return drawFlat(*item.flat, pass_.view.worldToClip * item.toWorld);

        const Vec3 emission = emissionOf(*item.material);
        const unsigned features = featuresFor(item, emission != Vec3());
        const Program& program = useProgram(Shader::Surface, features);
        const Mat3 normalToWorld = glm::inverseTranspose(Mat3(item.toWorld));
        bindShape(item, program, features, pass_.view.worldToClip);
        glUniformMatrix4fv(program.toWorld, 1, GL_FALSE, &item.toWorld[0][0]);
        glUniformMatrix3fv(program.normalToWorld, 1, GL_FALSE, &normalToWorld[0][0]);
        glUniform3f(program.emission, emission.r, emission.g, emission.b);
        if (features & kEmissionMap) TextureAccess::bind(*item.material->emissionMap, kEmissionUnit);
        setFinish(program, *item.material);
        drawMesh(*item.mesh, item.slot);
    }

private:
    Vec3 emissionOf(const Material& material) const {
        return material.emission.rgb() * (material.glowsOnlyAtNight ? pass_.environment.night : 1);
    }

    unsigned featuresFor(const DrawItem& item, bool glows) const {
        const Material& material = *item.material;
        unsigned features = 0;
        if (material.texture) features |= kTextured;
        if (material.blend == Blend::Cutout) features |= kCutout;
        if (material.emissionMap && glows) features |= kEmissionMap;
        if (material.shading == Shading::Unlit) return features;

        features |= material.shading == Shading::Glossy ? kLit | kGlossy : kLit;
        if (!lampReach_.empty() && lampReach_.intersects(item.bounds)) features |= kLamps;
        if (item.receiveShadows && shadowed_ && shadowed_->intersects(item.bounds)) {
            features |= renderQuality().shadows == Shadows::Soft ? kShadowed | kSoftShadows : kShadowed;
        }
        return features;
    }

    void setFinish(const Program& program, const Material& material) const {
        const Color& color = material.color;
        const float sharpness = std::exp2(1 + 7 * material.gloss);
        glUniform4f(program.color, color.r, color.g, color.b, color.a);
        glUniform4f(program.finish, sharpness, material.reflectivity, material.blend <= Blend::Cutout,
                    material.blend != Blend::Additive);
        const Environment& air = pass_.environment;
        const float perMetre = material.fogged ? 1 / std::max(air.fogEnd - air.fogStart, 1.0f) : 0;
        glUniform2f(program.fog, perMetre, -air.fogStart * perMetre);
    }

    static void setBlendAndDepth(const Material& material) {
        const bool solid = material.blend <= Blend::Cutout;
        (solid ? glDisable : glEnable)(GL_BLEND);
        glDepthMask(solid);
        (material.alwaysOnTop ? glDisable : glEnable)(GL_DEPTH_TEST);
        const auto layer = static_cast<float>(material.decalLayer);
        (layer != 0 ? glEnable : glDisable)(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(kDecalSlopeBias * layer, kDecalConstantBias * layer);
    }

    const ScenePass& pass_;
    Bounds lampReach_;
    std::optional<Frustum> shadowed_;
};

bool fillsTarget(const ScenePass& pass) { return pass.viewport == Rect{{0, 0}, {1, 1}}; }

void beginViewport(const ScenePass& pass, const Target& target) {
    const Vec2 size(target.area().width, target.area().height);
    const IVec2 from(glm::round(pass.viewport.min * size));
    const IVec2 extent = IVec2(glm::round(pass.viewport.max * size)) - from;
    target.bind();
    glViewport(from.x, from.y, extent.x, extent.y);
    if (!fillsTarget(pass)) {
        glScissor(from.x, from.y, extent.x, extent.y);
        glEnable(GL_SCISSOR_TEST);
    }
    setClearColor(pass.backgroundColor);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | (pass.background == Background::Color ? GL_COLOR_BUFFER_BIT : 0));
}

void drawScene(ScenePass& pass, const Target& target) {
    ViewUniforms uniforms = uniformsFor(pass.view, pass.environment);
    const SurfacePainter painter(pass, bindLamps(pass.lamps, pass.view, uniforms));
    if (pass.shadowVolume) drawShadowMap(*pass.shadowVolume, pass.shadowCasters, uniforms);
    setViewUniforms(uniforms);

    beginViewport(pass, target);
    sortForDrawing(pass.items, pass.view.eye);
    const auto firstBlended = std::ranges::find_if(pass.items, isBlended);
    for (const DrawItem& item : std::span(pass.items.begin(), firstBlended)) painter.draw(item);
    if (pass.background == Background::Sky) drawSky(pass.view, pass.environment);
    for (const DrawItem& item : std::span(firstBlended, pass.items.end())) painter.draw(item);
}

void filterEdges(const Target& scene, const Target& destination) {
    destination.bind();
    const Program& program = useProgram(Shader::EdgeFilter, 0);
    const Vec2 texel = 1.0f / Vec2(scene.area().width, scene.area().height);
    glUniform4f(program.uvTransform, texel.x, texel.y, 0, 0);
    glActiveTexture(GL_TEXTURE0 + kMainUnit);
    glBindTexture(GL_TEXTURE_2D, scene.texture());
    for (const GLenum state : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE}) glDisable(state);
    drawMesh(*quadMesh(), 0);
}

} // namespace

void drawScenes(std::span<ScenePass> passes, const Target& destination, float scale, EdgeSmoothing edges) {
    if (passes.empty()) return destination.clear(kBlack);
    for (const ScenePass& pass : passes) {
        prepareTextures(pass.items);
        prepareTextures(pass.shadowCasters);
    }

    if (edges == EdgeSmoothing::Automatic)
        edges = drawsInSoftware() ? EdgeSmoothing::Filter : EdgeSmoothing::Multisample;
    const bool multisample = edges == EdgeSmoothing::Multisample;
    const int width = std::max(1, roundToInt(destination.area().width * scale));
    const int height = std::max(1, roundToInt(destination.area().height * scale));
    const Target* scene = &Target::pooled(multisample ? Target::Kind::SmoothScene : Target::Kind::Scene, width, height);
    if (!fillsTarget(passes.front()) || passes.front().background == Background::Keep) scene->clear(kClear);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (ScenePass& pass : passes) drawScene(pass, *scene);

    if (edges == EdgeSmoothing::Filter) return filterEdges(*scene, destination);
    if (multisample && (width != destination.area().width || height != destination.area().height)) {
        const Target& resolved = Target::pooled(Target::Kind::Color, width, height);
        scene->copyTo(resolved);
        scene = &resolved;
    }
    scene->copyTo(destination);
}

} // namespace kb::gl
