#include "art/vehicles/vehicle_materials.hpp"

#include <stdexcept>

#include "art/paint/painter.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace kb::art {
namespace {

// Labels lie one to a row, in pixels.
constexpr int kSheetWidth = 1024, kRowHeight = 64, kRows = 8;
constexpr float kCapitalHeight = 0.7f * kRowHeight;

float labelWidth(float aspect) { return std::min(aspect * kRowHeight, float(kSheetWidth)); }

TexturePtr paintLabels(const std::vector<Label>& labels) {
    Image sheet(kSheetWidth, kRowHeight * kRows, kWhite.withAlpha(0));
    for (size_t row = 0; row < labels.size(); ++row) {
        const float width = labelWidth(labels[row].aspect);
        Painter(sheet).text(labels[row].text, {width / 2, (float(row) + 0.5f) * kRowHeight}, kCapitalHeight, kWhite,
                            width * 0.96f);
    }
    return makeTexture(std::move(sheet), {.wrap = Wrap::Clamp, .filter = Filter::Trilinear});
}

MaterialPtr named(std::string name, MaterialPtr material) {
    material->name = std::move(name);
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
    const MaterialPtr lettering = named("VehicleLettering", Material::lit(kWhite, paintLabels(labels)));
    lettering->blend = Blend::Transparent;
    return {named("VehiclePaint", Material::paint(paint)), matte, enamel, chrome, glass, lettering,
            named("StopSign", Material::paint(kWhite))};
}

const std::vector<MaterialPtr>& litLampMaterials() {
    static const std::vector materials{Material::unlit(),
                                       Material::additive(kWhite.withAlpha(0.55f), softSpotTexture())};
    return materials;
}

Rect labelArea(int index, float aspect) {
    if (index >= kRows) throw std::invalid_argument("lettering: too many different texts on one vehicle");
    const float top = 1 - float(index) / kRows;
    return {{0, top - 1.f / kRows}, {labelWidth(aspect) / kSheetWidth, top}};
}

} // namespace kb::art
