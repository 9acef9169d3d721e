#include "engine/render/gl/surfaces.hpp"

#include "engine/render/frame.hpp"
#include "engine/render/gl/context.hpp"
#include "engine/render/gl/rehearsal.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/texture.hpp"

#include <glm/gtc/matrix_inverse.hpp>

namespace kb::gl {
namespace {

constexpr float kDecalSlopeBias = -0.5f;
constexpr float kDecalConstantBias = -4;

Vec3 emissionOf(const Material& material, const Environment& environment) {
    return material.emission.rgb() * (material.glowsOnlyAtNight ? environment.night : 1);
}

void setFinish(const Program& program, const Material& material, const Environment& air, bool colorsInVertices,
               bool even) {
    Color color = colorsInVertices ? kWhite : material.color;
    // The even levels' colour multiplies the vertices' as the read would have multiplied the surface.
    if (even)
        color = {color.r * material.evenFrom.color.r, color.g * material.evenFrom.color.g,
                 color.b * material.evenFrom.color.b, color.a};
    const Vec3 emission = emissionOf(material, air);
    const float sharpness = std::exp2(1 + 7 * material.gloss);
    const float perMetre = material.fogged ? material.hazeDepth / std::max(air.fogEnd - air.fogStart, 1.0f) : 0;
    glUniform4f(program.color, color.r, color.g, color.b, color.a);
    glUniform3f(program.emission, emission.r, emission.g, emission.b);
    glUniform3f(program.finish, sharpness, material.reflectivity, material.blend != Blend::Additive);
    glUniform2f(program.fog, -perMetre, 1 + air.fogStart * perMetre);
}

/// Whether its faces may show a strip of its picture once for each storey.
bool stacks(const Material& material) {
    return (material.texture || material.emissionMap) && material.stackedStrips > 0;
}

} // namespace

const TexturePtr& swellsIn(const Material& material, const Environment& environment) {
    return environment.night >= kFullNight && material.swellsAtNight ? material.swellsAtNight : material.swells;
}

const TexturePtr& pictureIn(const Material& material, const Environment& environment) {
    return environment.night >= kFullNight && material.textureAtNight ? material.textureAtNight : material.texture;
}

bool hasEvenLevels(const Material& material, const Environment& environment) {
    // Opaque, as the colour stands in for the read's alpha too; and sent at eight bits a channel, at which the colour
    // was told, not packed into sixteen bits a pixel.
    if (material.evenFrom.level <= 0 || !material.texture || material.blend != Blend::Opaque) return false;
    const TextureOptions& sent = material.texture->options();
    return pictureIn(material, environment) == material.texture && !(sent.packsOpaque && !sent.keepsPixels);
}

unsigned surfaceFeatures(const Material& material, const Environment& environment, unsigned lighting) {
    unsigned features = 0;
    // The soft spot is worked out in each pixel rather than read, which costs it a fraction of the read.
    if (material.texture == softSpotTexture()) {
        features |= kSoftSpot;
    } else if (material.texture) {
        features |= kTextured;
    }
    if (material.texture && material.swells) features |= kTwoScales;
    if (stacks(material)) features |= kStacked;
    if (material.blend == Blend::Cutout) features |= kCutout;
    if (material.blend > Blend::Cutout) features |= kBlended;
    // Most surfaces give no light of their own, and a software rasteriser would pay for adding none in every pixel.
    if (emissionOf(material, environment) != Vec3()) features |= material.emissionMap ? kEmissionMap : kEmissive;
    // What reads a map of its own light, as walls do by night near by and far off, is drawn by one program whether its
    // faces stack storeys or not: a program more for the far walls in each light would cost more memory than the few
    // steps that the others take for nothing.
    if (features & kEmissionMap) features |= kStacked;
    // A map of its own light that is its picture, as the signs', is read once for both: by day, when nothing reads a
    // map that only night lights, as the walls' lit windows, whose program it would share by night.
    const bool glowIsPicture = material.emissionMap == pictureIn(material, environment);
    if ((features & kEmissionMap) && (features & kTextured) && glowIsPicture && environment.night <= 0)
        features |= kGlowIsPicture;
    if (material.shading == Shading::Glossy) features |= kGlossy;
    if (material.shading == Shading::Glossy && material.reflectionMap) features |= kReflectionMap;
    return material.shading == Shading::Unlit ? features : features | kLit | lighting;
}

/// A software rasteriser pays for each look-up in the shadow map in every lit pixel, and the second that softens the
/// edges costs more than a sixth of a frame there; one filtered look-up already leaves no stairs.
unsigned shadowFeatures() {
    return renderQuality().shadows == Shadows::Soft && !drawsInSoftware() ? kShadowed | kSoftShadows : kShadowed;
}

void setBlendAndDepth(const Material& material) {
    const bool solid = material.blend <= Blend::Cutout;
    (solid ? glDisable : glEnable)(GL_BLEND);
    glDepthMask(solid);
    (material.alwaysOnTop ? glDisable : glEnable)(GL_DEPTH_TEST);
    const auto layer = static_cast<float>(material.decalLayer);
    (layer != 0 ? glEnable : glDisable)(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kDecalSlopeBias * layer, kDecalConstantBias * layer);
}

void drawSurface(const DrawItem& item, const Shapes& shapes, const Environment& environment, unsigned lighting,
                 std::size_t part, bool even) {
    const Material& material = *item.material;
    even = even && hasEvenLevels(material, environment);
    const unsigned features = surfaceFeatures(material, environment, lighting) | (even ? kEvenPicture : 0u);
    const Program& program = useProgram(Shader::Surface, features);
    noteDrawn(material, environment, lighting);
    const Mat4& toWorld = shapes.toWorld(item);
    const Mat3 normalToWorld = glm::inverseTranspose(Mat3(toWorld));
    glUniformMatrix4fv(program.toWorld, 1, GL_FALSE, &toWorld[0][0]);
    glUniformMatrix3fv(program.normalToWorld, 1, GL_FALSE, &normalToWorld[0][0]);
    if ((features & kEmissionMap) && !(features & kGlowIsPicture))
        TextureAccess::bind(*material.emissionMap, kEmissionUnit);
    if (features & kReflectionMap) TextureAccess::bind(*material.reflectionMap, kReflectionUnit);
    if (features & kTwoScales) TextureAccess::bind(*swellsIn(material, environment), kSwellUnit);
    setBlendAndDepth(material);
    setFinish(program, material, environment, shapes.colorsInVertices(item), even);
    if (features & kStacked) {
        // None for a material of no strips, whose faces are read as they are.
        const float strip = stacks(material) ? 1.0f / static_cast<float>(material.stackedStrips) : 0.f;
        glUniform3f(program.stacking, strip, material.stripInset * strip, (1 - 2 * material.stripInset) * strip);
    }
    const int before = renderStats().drawCalls;
    shapes.draw(item, program, features, pictureIn(material, environment), part);
    if (features & kShadowed) renderStats().shadowReadCalls += renderStats().drawCalls - before;
    if (features & kEvenPicture) renderStats().evenPictureCalls += renderStats().drawCalls - before;
}

} // namespace kb::gl
