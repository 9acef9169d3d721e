#include "art/city/materials.hpp"

#include <array>

#include "art/city/facades.hpp"
#include "art/city/signs.hpp"
#include "art/city/surface_pictures.hpp"
#include "art/paint/kept_pictures.hpp"
#include "art/paint/painter.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace kb::art {
namespace {

using namespace colors;

constexpr Color kSnow = Color::hex(0xF2F6FC);

Image paintFoliage(bool isWinter) {
    constexpr std::array<std::array<std::uint32_t, 2>, static_cast<size_t>(Leaves::Count)> kSwatches{{
        {0x3B8A3E, 0x8CCB4E},
        {0x26703F, 0x5DB04F},
        {0x5E9E38, 0xB9DB58},
        {0x1E5C45, 0x44965C},
        {0xD9779B, 0xFFC9DA},
        {0xC4602B, 0xF5A93F},
        {0x2C7038, 0x5FAE48},
        {0xC99A34, 0xF2D565},
    }};
    constexpr int kHeight = 16;
    Image image(static_cast<int>(kSwatches.size()), kHeight);
    for (size_t i = 0; i < kSwatches.size(); ++i) {
        const Color top = isWinter ? kSnow : Color::hex(kSwatches[i][1]);
        const Color bottom = Color::hex(isWinter ? 0x4E7468 : kSwatches[i][0]);
        Painter(image).area({i, 0}, {1, kHeight}).fill(Brush::linear({0, 0}, top, {0, kHeight}, bottom));
    }
    return image;
}

Image paintFences() {
    constexpr float kPixels = 64;
    Image image(64, 128, kChalk.withAlpha(0));
    Painter picket = Painter(image).area({0, 0}, Vec2(kPixels), {1, 1});
    Painter railing = Painter(image).area({0, kPixels}, Vec2(kPixels), {1, 1});
    for (const float y : {0.32f, 0.72f}) picket.rect({-1, y}, {3, 0.1f}, kChalk.shaded(0.82f));
    for (const float y : {0.14f, 0.82f}) railing.rect({-1, y}, {3, 0.07f}, kChalk);
    for (float x = 0.125f; x < 1; x += 0.25f) {
        picket.polygon({{x - 0.075f, 0.98f}, {x - 0.075f, 0.16f}, {x, 0.05f}, {x + 0.075f, 0.16f}, {x + 0.075f, 0.98f}},
                       kChalk);
        railing.rect({x - 0.03f, 0.04f}, {0.06f, 0.94f}, kChalk);
    }
    return image;
}

MaterialPtr glowingAtNight(MaterialPtr material, Color emission, TexturePtr map = {}) {
    material->emission = emission;
    material->emissionMap = std::move(map);
    material->glowsOnlyAtNight = true;
    return material;
}

// Painting these takes a good part of a second, so the build paints them and a start reads them.
constexpr KeptPicture kTownPictures[] = {
    {"facades", paintFacades},
    {"lit_windows", paintLitWindows},
    {"signs", paintSigns},
    {"fences", paintFences},
    {"asphalt", paintAsphalt},
    {"water", paintWater},
    {"earth", paintEarth},
    {"kerb", paintKerbStone},
    {"roofs", [] { return paintRoofs(false); }},
    {"roofs_winter", [] { return paintRoofs(true); }},
    {"foliage", [] { return paintFoliage(false); }},
    {"foliage_winter", [] { return paintFoliage(true); }},
    {"paving", [] { return paintPaving(false); }},
    {"paving_winter", [] { return paintPaving(true); }},
    {"grass", [] { return paintGrass(false); }},
    {"grass_winter", [] { return paintGrass(true); }},
};

Image townPicture(std::string_view name) {
    for (const KeptPicture& picture : kTownPictures) {
        if (picture.name == name) return keptPicture(picture);
    }
    throw std::logic_error("no town picture " + std::string(name));
}

/// The largest pictures of the town, which nothing reads back once they are drawn.
TexturePtr makeCardOnlyTexture(Image image) { return makeTexture(std::move(image), {.keepsPixels = false}); }

std::vector<MaterialPtr> makeMaterials() {
    std::vector<MaterialPtr> materials(slot::Count);
    const TexturePtr signs = makeCardOnlyTexture(townPicture("signs"));
    materials[slot::Plain] = Material::lit();
    materials[slot::Facade] = glowingAtNight(Material::lit(kWhite, makeCardOnlyTexture(townPicture("facades"))), kWhite,
                                             makeCardOnlyTexture(townPicture("lit_windows")));
    // Signs take less of the light and give some of their own, so that they read in shade and at night.
    materials[slot::Sign] = Material::lit(kWhite.shaded(0.58f), signs);
    materials[slot::Sign]->emission = kWhite.shaded(0.48f);
    materials[slot::Sign]->emissionMap = signs;
    materials[slot::Lamp] = glowingAtNight(Material::lit(), kLampLight);
    materials[slot::Fence] = Material::cutout(makeTexture(townPicture("fences")));
    materials[slot::Fence]->doubleSided = true;
    materials[slot::Marking] = Material::lit();
    materials[slot::Marking]->decalLayer = 1;
    materials[slot::Asphalt] = Material::lit(kWhite, makeTexture(townPicture("asphalt")));
    materials[slot::Water] = Material::paint(kWhite, makeTexture(townPicture("water")));
    materials[slot::Earth] = Material::lit(kWhite, makeTexture(townPicture("earth")));
    materials[slot::Kerb] = Material::lit(kWhite, makeTexture(townPicture("kerb")));
    materials[slot::Shade] = Material::transparent(Color::hex(0x10202C), softSpotTexture());

    materials[slot::Shade]->decalLayer = 2;
    for (const int seasonal : kSeasonalSlots)
        materials[seasonal] = Material::lit(kWhite, seasonTexture(seasonal, false));
    return materials;
}

} // namespace

std::span<const KeptPicture> townPictures() { return kTownPictures; }

const std::vector<MaterialPtr>& cityMaterials() {
    static const std::vector<MaterialPtr> materials = makeMaterials();
    return materials;
}

TexturePtr seasonTexture(int seasonalSlot, bool isWinter) {
    static std::array<std::array<TexturePtr, 2>, slot::Count> textures;
    TexturePtr& texture = textures[seasonalSlot][isWinter];
    if (texture) return texture;
    const auto seasonal = [&](std::string_view name) {
        return townPicture(isWinter ? std::string(name) + "_winter" : std::string(name));
    };
    switch (seasonalSlot) {
    case slot::Roof: return texture = makeTexture(seasonal("roofs"));
    case slot::Foliage: return texture = makeTexture(seasonal("foliage"), {Wrap::Clamp, Filter::Linear});
    case slot::Paving: return texture = makeTexture(seasonal("paving"));
    default: return texture = makeTexture(seasonal("grass"));
    }
}

} // namespace kb::art
