/*
 * Makes materials from a few presets and gives access to their properties by name. A name that
 * stands for a field reads and writes that field, so both ways in see the same value; other names
 * go to one map that holds numbers, colours and textures alike. The last function works out the
 * sideways shift of a storey in a stacked wall.
 */
#include "engine/render/material.hpp"

#include <cmath>

namespace kb {
namespace {

constexpr std::string_view kEmissionColor = "_EmissionColor";
constexpr std::string_view kMainTexture = "_MainTex";
constexpr std::string_view kEmissionMap = "_EmissionMap";
constexpr std::string_view kReflectionMap = "_RefCube";

// Both names reach the one `color` field, so setting either changes what the other reads.
bool isMainColor(std::string_view property) { return property == "_Color" || property == "_TintColor"; }

MaterialPtr make(Shading shading, Blend blend, Color color, TexturePtr texture) {
    auto material = std::make_shared<Material>();
    material->shading = shading;
    material->blend = blend;
    material->color = color;
    material->texture = std::move(texture);
    return material;
}

} // namespace

MaterialPtr Material::lit(Color color, TexturePtr texture) {
    return make(Shading::Lit, Blend::Opaque, color, std::move(texture));
}

MaterialPtr Material::paint(Color color, TexturePtr texture) {
    return make(Shading::Glossy, Blend::Opaque, color, std::move(texture));
}

// Full alpha makes it opaque, which spares it the far-to-near drawing of see-through surfaces.
MaterialPtr Material::glass(Color color) {
    MaterialPtr material = make(Shading::Glossy, color.a < 1 ? Blend::Transparent : Blend::Opaque, color, {});
    material->gloss = 0.9f;
    material->reflectivity = 0.25f;
    return material;
}

MaterialPtr Material::unlit(Color color, TexturePtr texture) {
    return make(Shading::Unlit, Blend::Opaque, color, std::move(texture));
}

MaterialPtr Material::cutout(TexturePtr texture, Color color) {
    return make(Shading::Lit, Blend::Cutout, color, std::move(texture));
}

MaterialPtr Material::transparent(Color color, TexturePtr texture) {
    return make(Shading::Unlit, Blend::Transparent, color, std::move(texture));
}

MaterialPtr Material::additive(Color color, TexturePtr texture) {
    MaterialPtr material = make(Shading::Unlit, Blend::Additive, color, std::move(texture));
    material->doubleSided = true;
    return material;
}

// Copies the fields and the named extras, so that setting a property on the copy leaves this
// material as it was.
MaterialPtr Material::clone() const { return std::make_shared<Material>(*this); }

// The main texture and emission map count as present even while they are unset; the reflection map
// counts only once it holds a texture.
bool Material::hasProperty(std::string_view property) const {
    if (property == kReflectionMap) return static_cast<bool>(reflectionMap);
    return isMainColor(property) || property == kEmissionColor || property == kMainTexture ||
           property == kEmissionMap || extras_.contains(property);
}

void Material::setColor(std::string_view property, Color value) {
    if (isMainColor(property)) {
        color = value;
    } else if (property == kEmissionColor) {
        emission = value;
    } else {
        // Names share one map whatever their type, so a colour set here replaces a number or
        // texture of the same name.
        extras_.insert_or_assign(std::string(property), value);
    }
}

// No name leads to a field here: `gloss`, `reflectivity` and the other numbers are set directly on
// the material.
void Material::setFloat(std::string_view property, float value) {
    extras_.insert_or_assign(std::string(property), value);
}

void Material::setTexture(std::string_view property, TexturePtr value) {
    if (property == kMainTexture) {
        texture = std::move(value);
    } else if (property == kEmissionMap) {
        emissionMap = std::move(value);
    } else if (property == kReflectionMap) {
        reflectionMap = std::move(value);
    } else {
        extras_.insert_or_assign(std::string(property), std::move(value));
    }
}

// Gives the fallback both for a name never set and for one that holds another type: after
// `setFloat`, asking for the same extra as a colour finds none. The map's transparent comparison
// lets it search without building a string.
template <class T> T Material::extra(std::string_view property, T fallback) const {
    const auto found = extras_.find(property);
    const T* value = found == extras_.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

// An unknown name gives black with no alpha, not the opaque black that `emission` starts with.
Color Material::getColor(std::string_view property) const {
    if (isMainColor(property)) return color;
    return property == kEmissionColor ? emission : extra(property, Color{0, 0, 0, 0});
}

float Material::getFloat(std::string_view property) const { return extra(property, 0.0f); }

TexturePtr Material::getTexture(std::string_view property) const {
    if (property == kMainTexture) return texture;
    if (property == kReflectionMap) return reflectionMap;
    return property == kEmissionMap ? emissionMap : extra(property, TexturePtr());
}

// Keeps the fraction of a golden-ratio step for each storey and shifts where it reaches a half:
// storeys 0 to 3 give about 0.31, 0.93, 0.55 and 0.16, so the shifts are 0, 0.5, 0.5 and 0. The
// constants must stay equal to the shader's, or the two disagree about where the bays lie.
float stackedShift(int storey) {
    // As the surface shader works it out.
    const float turn = static_cast<float>(storey) * 0.618034f + 0.31f;
    return turn - std::floor(turn) >= 0.5f ? 0.5f : 0.f;
}

} // namespace kb
