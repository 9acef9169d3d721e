#include "art/vehicles/vehicle_materials.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/paint/painter.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace kb::art::vehicles {
namespace {

MaterialPtr named(std::string name, MaterialPtr material) {
    material->name = std::move(name);
    return material;
}

MaterialPtr makeLettering(TexturePtr sheet) {
    MaterialPtr material = Material::lit(kWhite, sheet);
    material->textureScale = 1.f / Vec2(sheet->width(), sheet->height());
    material->blend = Blend::Transparent;
    return material;
}

/// Every label's words, white on clear, in its cell.
Image paintSheet(const std::vector<Label>& labels) {
    constexpr float kCapitalShare = 0.7f, kWidthShare = 0.96f;
    Vec2 size{1};
    for (const Label& label : labels) size = glm::max(size, label.area.max);
    Image sheet(int(size.x), int(size.y), kWhite.withAlpha(0));
    for (const auto& [text, area] : labels) {
        Painter(sheet).text(text, {area.centre().x, size.y - area.centre().y}, area.size().y * kCapitalShare, kWhite,
                            area.size().x * kWidthShare);
    }
    return sheet;
}

// Lettering is mostly seen at a slant, where mipmaps would smear it; from afar, without them, it would break up into
// specks.
constexpr TextureOptions kNearLettering{Wrap::Clamp, Filter::Linear}, kFarLettering{Wrap::Clamp, Filter::Trilinear};

/// Up close and as the stand-in sees it.
std::array<MaterialPtr, 2> makeLetterings(const std::vector<Label>& labels) {
    // The stand-in's copy is taken when it is first drawn.
    const TexturePtr near = makeTexture(paintSheet(labels), kNearLettering);
    const TexturePtr far = makeTexture(
        {near->width(), near->height()}, [near] { return near->image(); }, kFarLettering);
    return {named("VehicleLettering", makeLettering(near)), named("VehicleLetteringFar", makeLettering(far))};
}

MaterialPtr makeGlow() {
    MaterialPtr glow = Material::additive(kWhite.withAlpha(0.55f), softSpotTexture());
    glow->doubleSided = false;
    return glow;
}

MaterialPtr lyingOnRoad(MaterialPtr material) {
    constexpr int kOverMarkingsAndSkids = 3;
    material->decalLayer = kOverMarkingsAndSkids;
    return material;
}

MaterialPtr makeChrome() {
    MaterialPtr chrome = Material::paint(kWhite);
    chrome->gloss = 0.9f;
    chrome->reflectivity = 0.35f;
    return chrome;
}

} // namespace

std::vector<MaterialPtr> makeBodyMaterials(Color paint, const std::vector<Label>& labels) {
    static const MaterialPtr matte = named("VehicleMatte", Material::lit());
    static const MaterialPtr enamel = named("VehicleEnamel", Material::paint(kWhite));
    static const MaterialPtr chrome = named("VehicleChrome", makeChrome());
    static const MaterialPtr glass = named("VehicleGlass", Material::glass(kWhite.withAlpha(0.45f)));
    const auto [lettering, farLettering] = makeLetterings(labels);
    return {named("VehiclePaint", Material::paint(paint)), matte,       enamel, chrome, glass, lettering,
            named("StopSign", Material::paint(kWhite)),    farLettering};
}

MaterialPtr makeFarLettering(const std::vector<Label>& labels) {
    return named("VehicleLetteringFar", makeLettering(makeTexture(paintSheet(labels), kFarLettering)));
}

const std::vector<MaterialPtr>& litLampMaterials() {
    static const std::vector materials{makeGlow(), Material::unlit()};
    return materials;
}

const MaterialPtr& contactShadowMaterial() {
    static const MaterialPtr material =
        lyingOnRoad(Material::transparent(Color::hex(0x080C18, 0.55f), softPatchTexture()));
    return material;
}

const MaterialPtr& skidMarkMaterial() {
    static const MaterialPtr material = [] {
        constexpr int kOverMarkings = 2;
        MaterialPtr rubber = Material::transparent(Color::hex(0x16181C, 0.7f));
        rubber->decalLayer = kOverMarkings;
        rubber->doubleSided = true;
        rubber->castsShadows = false;
        return named("SkidMarks", rubber);
    }();
    return material;
}

MaterialPtr makeUnderglowMaterial(Color color) {
    return named("VehicleNeon", lyingOnRoad(Material::additive(color, softPatchTexture())));
}

MeshPtr makeGroundPatch(Vec3 vehicleSize, float spread) {
    const Vec2 reach = Vec2(vehicleSize.x, vehicleSize.z) / 2.f + spread;
    return MeshBuilder().floor(rectangle(-reach, reach)).build();
}

} // namespace kb::art::vehicles
