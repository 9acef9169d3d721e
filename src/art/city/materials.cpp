#include "art/city/materials.hpp"

#include <array>

#include "art/city/facades.hpp"
#include "art/city/signs.hpp"
#include "art/paint/painter.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace kb::art {
namespace {

using namespace colors;

constexpr Color kSnow = Color::hex(0xF2F6FC);

Image paintRoofs(bool isWinter) {
    constexpr std::array kCovers{Color::hex(0xD2603F), Color::hex(0x617089), Color::hex(0x96634A),
                                 Color::hex(0x5FAE98)};
    constexpr int kTiles = 8; // each way in a strip
    constexpr float kPixels = 128;
    Image image(static_cast<int>(kPixels), static_cast<int>(kPixels * kCovers.size()));
    Random random(4);
    for (size_t cover = 0; cover < kCovers.size(); ++cover) {
        Painter strip = Painter(image).area({0, kPixels * cover}, Vec2(kPixels), Vec2(kTiles));
        const Color color = isWinter ? lerp(kCovers[cover], kSnow, 0.92f) : kCovers[cover];
        strip.fill(color.shaded(isWinter ? 0.96f : 0.76f));
        for (int row = 0; row < kTiles; ++row) {
            for (int column = -1; column < kTiles; ++column) {
                const Color tile = color.shaded(random.range(0.95f, 1.04f));
                const Vec2 corner(column + 0.5f * (row % 2), row);
                strip.rect(corner, {0.95f, 0.9f}, Brush::linear(corner, tile.shaded(0.93f), corner + Vec2{0, 1}, tile),
                           0.15f);
            }
        }
    }
    return image;
}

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

Image paintPaving(bool isWinter) {
    constexpr int kSlabs = 4;
    const Color stone = isWinter ? kSnow : Color::hex(0xD3CCC0);
    Image image(128, 128, stone.shaded(isWinter ? 0.95f : 0.85f));
    Painter slabs = Painter(image).area({0, 0}, {128, 128}, Vec2(kSlabs));
    Random random(2);
    for (int i = 0; i < kSlabs * kSlabs; ++i) {
        slabs.rect(Vec2(i % kSlabs, i / kSlabs) + 0.02f, Vec2(0.96f), stone.shaded(random.range(0.96f, 1.03f)));
    }
    return image;
}

Image paintGrass(bool isWinter) {
    Image image(128, 128, isWinter ? kSnow : Color::hex(0x7DB750));
    const float roughness = isWinter ? 0.3f : 1;
    Painter(image).noise(0.05f * roughness, 32, 1).noise(0.04f * roughness, 8, 2).noise(0.05f * roughness, 1.5f, 3);
    return image;
}

Image paintAsphalt() {
    Image image(256, 256, Color::hex(0x6D727D));
    Painter(image).noise(0.03f, 64, 5).noise(0.02f, 12, 6).noise(0.05f, 1, 7);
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

Image paintWater() {
    Image image(128, 128, Color::hex(0x3FA0D4));
    Painter water(image);
    water.noise(0.06f, 32, 8);
    Random random(9);
    for (int i = 0; i < 36; ++i) {
        const Vec2 start{random.range(2.f, 108.f), random.range(2.f, 126.f)};
        water.line(start, start + Vec2{random.range(6.f, 18.f), 0}, 1.6f, kChalk.withAlpha(0.25f));
    }
    return image;
}

MaterialPtr glowingAtNight(MaterialPtr material, Color emission, TexturePtr map = {}) {
    material->emission = emission;
    material->emissionMap = std::move(map);
    material->glowsOnlyAtNight = true;
    return material;
}

/// The largest pictures of the town, which nothing reads back once they are drawn.
TexturePtr makeCardOnlyTexture(Image image) { return makeTexture(std::move(image), {.keepsPixels = false}); }

std::vector<MaterialPtr> makeMaterials() {
    std::vector<MaterialPtr> materials(slot::Count);
    const TexturePtr signs = makeCardOnlyTexture(paintSigns());
    materials[slot::Plain] = Material::lit();
    materials[slot::Facade] = glowingAtNight(Material::lit(kWhite, makeCardOnlyTexture(paintFacades())), kWhite,
                                             makeCardOnlyTexture(paintLitWindows()));
    // Signs take less of the light and give some of their own, so that they read in shade and at night.
    materials[slot::Sign] = Material::lit(kWhite.shaded(0.58f), signs);
    materials[slot::Sign]->emission = kWhite.shaded(0.48f);
    materials[slot::Sign]->emissionMap = signs;
    materials[slot::Lamp] = glowingAtNight(Material::lit(), kLampLight);
    materials[slot::Fence] = Material::cutout(makeTexture(paintFences()));
    materials[slot::Fence]->doubleSided = true;
    materials[slot::Marking] = Material::lit();
    materials[slot::Marking]->decalLayer = 1;
    materials[slot::Asphalt] = Material::lit(kWhite, makeTexture(paintAsphalt()));
    materials[slot::Water] = Material::paint(kWhite, makeTexture(paintWater()));
    materials[slot::Shade] = Material::transparent(Color::hex(0x10202C), softSpotTexture());

    materials[slot::Shade]->decalLayer = 2;
    for (const int seasonal : kSeasonalSlots)
        materials[seasonal] = Material::lit(kWhite, seasonTexture(seasonal, false));
    return materials;
}

} // namespace

const std::vector<MaterialPtr>& cityMaterials() {
    static const std::vector<MaterialPtr> materials = makeMaterials();
    return materials;
}

TexturePtr seasonTexture(int seasonalSlot, bool isWinter) {
    static std::array<std::array<TexturePtr, 2>, slot::Count> textures;
    TexturePtr& texture = textures[seasonalSlot][isWinter];
    if (texture) return texture;
    switch (seasonalSlot) {
    case slot::Roof: return texture = makeTexture(paintRoofs(isWinter));
    case slot::Foliage: return texture = makeTexture(paintFoliage(isWinter), {Wrap::Clamp, Filter::Linear});
    case slot::Paving: return texture = makeTexture(paintPaving(isWinter));
    default: return texture = makeTexture(paintGrass(isWinter));
    }
}

} // namespace kb::art
