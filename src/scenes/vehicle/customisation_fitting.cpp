#include "scenes/vehicle/customisation_fitting.hpp"

#include "art/vehicles/options.hpp"
#include "art/vehicles/wheels.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/studio.hpp"
#include "engine/render/texture.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/disable_caliber_in_game.hpp"
#include "game/garage/customisation/glow_projector.hpp"

namespace kb::scenes {
namespace {

/// The paint a spoiler's picture shows it in.
constexpr Color kSpoilerPictureColor = Color::hex(0xD5DAE2);

using Kind = CustomiseOptions;

/// As many as the record prices and the garage has made.
int offered(const PriceList& prices, int made) { return std::min(static_cast<int>(prices.size()), made); }

/// The paint with a wrap in place of its plain colour, so that it keeps its gloss. It reflects the street until the
/// car is shown in the garage.
MaterialPtr wrapped(const Material& paint, std::string name, TexturePtr wrap) {
    MaterialPtr material = paint.clone();
    material->name = std::move(name);
    material->color = kWhite;
    material->texture = std::move(wrap);
    material->reflectionMap = vehicles::gameplayReflectionMap();
    return material;
}

ui::Sprite pictureOf(const std::string& name) { return Resources::load<Texture>(name); }

void fitPaint(CarCustomisation& custom, const _DynamicCarProperties& record, const MaterialPtr& paint) {
    custom._defaultColorMaterials = {paint};
    custom._defaultDecalMaterials = {paint};
    custom._ColorPalletes = record._ColorPallette;
    custom._BodyColorPalletes = record._ColorPallette;
    custom._BodyColorPalletes.push_back(kClear); // the spectrum's, once it is chosen
    if (includes(record._CustomiseOption, Kind::DECALS))
        for (int number = 0; number < offered(record._DecalsPricing, vehicles::kDecalCount); ++number) {
            custom._decalMaterials.push_back(
                wrapped(*paint, "Decal_" + std::to_string(number), vehicles::decalTexture(number)));
            custom._decalIcons.emplace_back(vehicles::decalIcon(number));
        }
    if (includes(record._CustomiseOption, Kind::POLICE_DECAL))
        for (int number = 0; number < offered(record._PoliceDecalPricing, vehicles::kPoliceDecalCount); ++number) {
            custom._policeDecalMaterials.push_back(
                wrapped(*paint, "PoliceDecal_" + std::to_string(number), vehicles::policeDecalTexture(number)));
            custom._policeDecalIcons.emplace_back(vehicles::policeDecalIcon(number));
            custom.countryIcons.emplace_back(vehicles::policeBadge(number));
        }
}

void fitNeon(CarCustomisation& custom, const _DynamicCarProperties& record, Object& root, const VehicleParts& parts) {
    custom._shadow = parts.shadow;
    custom.NeonMaterial = vehicles::makeNeonMaterial(kWhite);
    Object* underglow = root.findChild("Underglow");
    if (!underglow) return;
    auto& glow = underglow->add<GlowProjector>();
    glow.material = custom.NeonMaterial;
    custom._glow = glow;
    for (int number = 0; number < offered(record._NeonPricing, vehicles::kNeonPresetCount); ++number) {
        const Color color = vehicles::neonPresetColor(number);
        custom.neonPreset.push_back({color, vehicles::neonIcon(number), vehicles::makeNeonMaterial(color)});
    }
}

void fitRims(CarCustomisation& custom, const _DynamicCarProperties& record, const vehicles::VehicleDesign& design,
             const vehicles::VehicleModel& model) {
    custom._defaultRim = Template::find("CarRims/Stock_" + design.rims);
    custom._rimScale = model.wheels.radius * model.wheels.rimShare;
    for (int number = 0; number < offered(record._RimPricing, vehicles::kRimPresetCount); ++number) {
        const std::string name = std::to_string(number);
        custom._rimObjects.push_back(
            {Template::load("CarRims/Rim_" + name), 0, pictureOf("CustomisationIcon/Rim_" + name)});
    }
}

void fitSpoilers(CarCustomisation& custom, const _DynamicCarProperties& record, Object& root,
                 const vehicles::VehicleModel& model) {
    custom.SpoilerAnchor = root.findChild("SpoilerAnchor");
    custom._defaultSpoiler = root.findChild("FactorySpoiler");
    custom.SpoilerMaterial = vehicles::spoilerMaterial();
    // A roof's spoiler is narrower, lower and shorter than a boot's.
    const bool onRoof = model.spoilerAnchor.y > model.size.y * 0.8f;
    const float reach = model.size.x / 2 - 0.14f;
    const Vec3 scale = onRoof ? Vec3(reach * 0.85f, 0.55f, 0.9f) : Vec3(reach, 1, 1);
    for (int number = 0; number < offered(record._SpoilerPricing, vehicles::kSpoilerPresetCount); ++number) {
        const std::string name = std::to_string(number);
        custom._spoilerObjects.push_back({Template::load("CarSpoilers/Spoiler_" + name),
                                          {0, 0},
                                          scale,
                                          pictureOf("CustomisationIcon/Spoiler_" + name)});
    }
}

/// Behind each rim, where the garage shows it.
void fitBrakes(const VehicleParts& parts, const vehicles::VehicleModel& model) {
    static const MeshPtr kBrakes[] = {vehicles::makeBrakes(model.wheels, false),
                                      vehicles::makeBrakes(model.wheels, true)};
    std::vector<Ref<Object>> wheels(parts.wheels.begin(), parts.wheels.end());
    wheels.insert(wheels.end(), parts.extraWheels.begin(), parts.extraWheels.end());
    for (const Ref<Object>& wheel : wheels) {
        if (!wheel || wheel->childCount() == 0) continue;
        const Object& holder = wheel->child(0);
        const bool left = holder.localPosition().x < 0;
        Object& brakes = wheel->addChild("Brakes", holder.localPosition(), holder.localRotation());
        brakes.setLocalScale(Vec3(model.wheels.radius * model.wheels.rimShare));
        // Inside the wheel, its shadow falls within the tyre's.
        brakes.add<MeshRenderer>(kBrakes[left ? 1 : 0], vehicles::partMaterials()).castShadows = false;
        wheel->add<DisableCaliberInGame>().CaliberObject = brakes;
    }
}

/// Shared by every copy of a part.
template <class Make> MeshPtr once(std::vector<MeshPtr>& cache, std::size_t slot, Make make) {
    if (cache.size() <= slot) cache.resize(slot + 1);
    if (!cache[slot]) cache[slot] = make();
    return cache[slot];
}

void definePart(const std::string& path, std::function<MeshPtr()> mesh, std::vector<MaterialPtr> materials) {
    Template::define(path, [mesh = std::move(mesh), materials = std::move(materials)](Object& root) {
        root.add<MeshRenderer>(mesh(), materials).castShadows = true;
    });
}

/// How an option's picture shows its part.
struct PictureShot {
    float yaw = 0, pitch = 0;
    /// Pixels; a part much wider than it is tall takes the shape of the option button's picture.
    IVec2 size{192, 192};
    /// What the part is drawn in for its picture, in place of its own materials; its own when empty.
    std::vector<MaterialPtr> materials;
    /// The share of the picture left free on each side.
    float margin = 0.1f;
};

/// A picture of the part, made when an option button first shows it.
void definePicture(const std::string& name, const std::string& part, PictureShot shot) {
    Resources::define<Texture>(name, [part, shot = std::move(shot)] {
        Object& subject = Object::create("Portrait");
        subject.setActive(false);
        Object& made = Template::load(part).instantiate(&subject);
        if (auto* renderer = made.get<MeshRenderer>(); renderer && !shot.materials.empty())
            renderer->materials = shot.materials;
        const TexturePtr picture =
            photograph(subject, {.size = shot.size, .yaw = shot.yaw, .pitch = shot.pitch, .margin = shot.margin});
        subject.destroyNow();
        return picture;
    });
}

void defineRims() {
    static std::vector<MeshPtr> presets, stock;
    for (int number = 0; number < vehicles::kRimPresetCount; ++number) {
        const std::string path = "CarRims/Rim_" + std::to_string(number);
        definePart(
            path,
            [number] {
                return once(presets, std::size_t(number), [number] { return vehicles::makeRimPreset(number); });
            },
            vehicles::partMaterials());
        definePicture("CustomisationIcon/Rim_" + std::to_string(number), path, {.yaw = 90});
    }
    for (const std::string style :
         {"spokes", "fine", "gold", "dark", "turbine", "wire", "hubcap", "steel", "black_steel", "yellow_steel"}) {
        const std::size_t slot = stock.size();
        stock.emplace_back();
        definePart(
            "CarRims/Stock_" + style,
            [style, slot] { return once(stock, slot, [style] { return vehicles::makeRim(style, 1); }); },
            vehicles::partMaterials());
    }
}

void defineSpoilers() {
    static std::vector<MeshPtr> presets;
    std::vector<MaterialPtr> materials = vehicles::partMaterials();
    materials[vehicles::kPaintSlot] = vehicles::spoilerMaterial();
    std::vector<MaterialPtr> pictured = vehicles::partMaterials();
    pictured[vehicles::kPaintSlot] = Material::paint(kSpoilerPictureColor);
    for (int number = 0; number < vehicles::kSpoilerPresetCount; ++number) {
        const std::string path = "CarSpoilers/Spoiler_" + std::to_string(number);
        definePart(
            path,
            [number] {
                return once(presets, std::size_t(number), [number] { return vehicles::makeSpoilerPreset(number); });
            },
            materials);
        // The whole wing, from high above and round from behind so that it lies corner to corner, in a light paint:
        // its top and both end plates fill the dark button as a rim does. Seen level, or in its own gloss black, it
        // would be a thin stick across it.
        definePicture("CustomisationIcon/Spoiler_" + std::to_string(number), path,
                      {.yaw = 210, .pitch = 70, .size = {192, 134}, .materials = pictured, .margin = 0.03f});
    }
}

} // namespace

void defineCustomisationParts() {
    defineRims();
    defineSpoilers();
}

void fitCustomisation(Object& root, const std::string& id, const vehicles::VehicleDesign& design,
                      const vehicles::VehicleModel& model, const VehicleParts& parts) {
    const _DynamicCarProperties& record = CarDynamicData::find(id);
    auto& custom = root.add<CarCustomisation>();
    custom._modes = record._CustomiseOption;
    fitPaint(custom, record, parts.body->require<MeshRenderer>().materials.at(vehicles::kPaintSlot));
    fitNeon(custom, record, root, parts);
    fitRims(custom, record, design, model);
    if (includes(record._CustomiseOption, Kind::SPOILERS)) fitSpoilers(custom, record, root, model);
    fitBrakes(parts, model);
}

} // namespace kb::scenes
