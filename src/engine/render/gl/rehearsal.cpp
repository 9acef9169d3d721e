/*
 * Has the driver compile surface shaders early by drawing an invisible quad with each material
 * under the light masks it may meet. What the driver holds is kept as variants in two sets, one
 * filled by `rehearse` and one by `noteDrawn`, and the queries build the same key through
 * `variantOf` and look it up. `rehearse` is called again until it returns false, since it stops
 * once its time is spent. When programs are dropped or all are to be compiled anew, the sets must
 * shrink with them, or `rehearse` would skip work that is needed again.
 */
#include "engine/render/gl/rehearsal.hpp"

#include "engine/render/gl/surfaces.hpp"
#include "engine/render/texture.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <set>

namespace kb::gl {
namespace {

// Looked at only after a draw, so one slow compile can overrun it, yet a call with work left gets
// at least one variant done.
constexpr std::chrono::milliseconds kTimeAllowed{20};

/// What a software driver compiles into a shader besides its source.
struct Variant {
    struct Sampling {
        Wrap wrap;
        Filter filter;
        bool evenWidth, evenHeight; ///< powers of two

        auto operator<=>(const Sampling&) const = default;
    };

    unsigned features;
    bool alwaysOnTop;
    int decalLayer;
    Sampling main, emission;

    // The sets order and match by every field: one left out would make two variants pass for one,
    // and the second would go unrehearsed.
    auto operator<=>(const Variant&) const = default;
};

Variant::Sampling samplingOf(const TexturePtr& texture) {
    // No texture gives the zero values, a key of its own. A 256 by 100 texture gives an even width
    // and an uneven height.
    if (!texture) return {};
    return {texture->options().wrap, texture->options().filter, std::has_single_bit<unsigned>(texture->width()),
            std::has_single_bit<unsigned>(texture->height())};
}

/// A camera may be drawing into such a texture, or its picture may be yet to paint.
bool isDrawnInto(const TexturePtr& texture) { return dynamic_cast<const RenderTexture*>(texture.get()); }

void drawUnseen(const MaterialPtr& material, const Environment& environment, unsigned lighting) {
    const DrawQueue items{{.mesh = quadMesh(), .material = material}};
    // A scale of zero brings all the quad's corners together, so its triangles cover no pixel
    // though the draw is still issued.
    const Mat4 ontoOnePoint = composeMatrix({}, {}, Vec3(0));
    drawSurface(items.front(), Shapes(items, ontoOnePoint, std::nullopt), environment, lighting);
}

std::set<Variant>& compiled() {
    static std::set<Variant> variants;
    return variants;
}

std::set<Variant>& drawn() {
    static std::set<Variant> variants;
    return variants;
}

Variant variantOf(const Material& material, const Environment& environment, unsigned lighting) {
    return {surfaceFeatures(material, environment, lighting), material.alwaysOnTop, material.decalLayer,
            samplingOf(material.texture), samplingOf(material.emissionMap)};
}

} // namespace

void forgetRehearsed() {
    compiled().clear();
    drawn().clear();
}

void noteDrawn(const Material& material, const Environment& environment, unsigned lighting) {
    drawn().insert(variantOf(material, environment, lighting));
}

bool isCompiled(const Material& material, const Environment& environment, unsigned lighting) {
    const Variant variant = variantOf(material, environment, lighting);
    return compiled().contains(variant) || drawn().contains(variant);
}

bool isRehearsed(const Material& material, const Environment& environment, unsigned lighting) {
    return compiled().contains(variantOf(material, environment, lighting));
}

namespace {

/// From the distance to the foreground, which is the order in which each kind of light begins to reach things.
std::array<unsigned, 4> lightStages() { return {0, kPools, kPools | shadowFeatures(), ~0u}; }

} // namespace

void keepOnlyProgramsOf(std::span<const Rehearsed> materials, const Environment& environment, unsigned lighting) {
    const std::array stages = lightStages();
    std::set<unsigned> kept;
    for (const auto& [material, inAllTheLight, takesShadow] : materials) {
        const unsigned reaching = lighting & (takesShadow ? ~0u : ~shadowFeatures());
        for (const unsigned stage : inAllTheLight ? std::span(stages).last(1) : std::span(stages))
            kept.insert(surfaceFeatures(*material, environment, reaching & stage));
    }
    const std::vector<unsigned> dropped = dropSurfaceProgramsBut(kept);
    // Programs go by features alone, so every variant with dropped features goes, whatever its
    // sampling or layer.
    const auto wasDropped = [&dropped](const Variant& variant) {
        return std::ranges::find(dropped, variant.features) != dropped.end();
    };
    std::erase_if(compiled(), wasDropped);
    std::erase_if(drawn(), wasDropped);
}

bool rehearse(std::span<const Rehearsed> materials, const Environment& environment, unsigned lighting) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeAllowed;
    const std::array stages = lightStages();
    bool compiledAny = false;
    for (const auto& [material, inAllTheLight, takesShadow] : materials) {
        if (isDrawnInto(material->texture) || isDrawnInto(material->emissionMap)) continue;
        // With pools and shadows in `lighting` but `takesShadow` false, the four stages give the
        // masks 0, pools, pools, pools: the repeats are found in the set and cost no draw.
        const unsigned reaching = lighting & (takesShadow ? ~0u : ~shadowFeatures());
        for (const unsigned stage : inAllTheLight ? std::span(stages).last(1) : std::span(stages)) {
            const Variant variant = variantOf(*material, environment, reaching & stage);
            if (!compiled().insert(variant).second) continue;
            drawUnseen(material, environment, reaching & stage);
            compiledAny = true;
            if (std::chrono::steady_clock::now() > deadline) return true;
        }
    }
    return compiledAny;
}

} // namespace kb::gl
