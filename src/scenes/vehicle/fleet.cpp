#include "scenes/vehicle/fleet.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/studio.hpp"
#include "engine/render/texture.hpp"
#include "scenes/vehicle/customisation_fitting.hpp"
#include "scenes/vehicle/player_vehicle.hpp"

namespace kb::scenes {
namespace {

using ModelPtr = std::shared_ptr<const vehicles::VehicleModel>;

/// A description, and the meshes that every copy of the vehicle shares while any copy is about. The last copy to go
/// takes them with it, so that a screen that shows one vehicle after another holds only those on show.
class Blueprint {
public:
    explicit Blueprint(Json description)
        : description_(std::move(description)), design_(vehicles::VehicleDesign::read(description_)) {}

    const vehicles::VehicleDesign& design() const { return design_; }

    ModelPtr model() {
        if (ModelPtr made = model_.lock()) return made;
        ModelPtr made;
        try {
            made = std::make_shared<const vehicles::VehicleModel>(vehicles::buildVehicleModel(design_));
        } catch (const std::invalid_argument& unknownName) {
            description_.fail(unknownName.what());
        }
        model_ = made;
        return made;
    }

private:
    Json description_;
    vehicles::VehicleDesign design_;
    std::weak_ptr<const vehicles::VehicleModel> model_;
};

/// Keeps the meshes of its vehicle for as long as this copy of it lasts.
class SharedModel : public Component {
public:
    explicit SharedModel(ModelPtr model) : model(std::move(model)) {}
    ModelPtr model;
};

/// Builds a copy of the vehicle with `build`, which holds on to the meshes it shares.
template <class Build> void buildHolding(Object& root, Blueprint& blueprint, Build build) {
    const ModelPtr model = blueprint.model();
    build(*model);
    root.add<SharedModel>(model);
}

/// A portrait is painted when it is first drawn, and only then are its car's meshes made, or borrowed from a copy on
/// show: a screen that lists many cars and shows few holds no meshes for the rest.
TexturePtr portraitOf(std::shared_ptr<Blueprint> blueprint) {
    const StudioShot shot{.yaw = 42};
    auto picture = std::make_shared<RenderTexture>(shot.size.x, shot.size.y, Filter::Trilinear);
    picture->name = "Showpiece";
    picture->paintOnFirstUse = [blueprint = std::move(blueprint), shot](RenderTexture& self) {
        const ModelPtr held = blueprint->model();
        Object& showpiece = Object::create("Showpiece");
        showpiece.setActive(false);
        const VehicleParts parts = assembleVehicle(showpiece, blueprint->design(), *held);
        parts.driver->setActive(false);
        parts.shadow->setActive(false); // the studio lays its own
        for (const Ref<Object>& front : {parts.wheels[0], parts.wheels[1]}) front->setLocalEulerAngles({0, -18, 0});
        const RenderTexturePtr posed = photograph(showpiece, shot);
        showpiece.destroyNow();
        std::exchange(posed->paintOnFirstUse, {})(self);
    };
    return picture;
}

} // namespace

void defineVehicle(const std::string& id, Json description, MeshesMade made) {
    const auto blueprint = std::make_shared<Blueprint>(std::move(description));
    if (made == MeshesMade::Now) blueprint->model();
    Template::define("CarsPrefab/" + id, [id, blueprint](Object& root) {
        buildHolding(root, *blueprint, [&](const vehicles::VehicleModel& model) {
            buildPlayerVehicle(root, id, blueprint->design(), model);
        });
    });
    Template::define("CarsShowpiece/" + id, [blueprint](Object& root) {
        buildHolding(root, *blueprint, [&](const vehicles::VehicleModel& model) {
            addStandIn(root, model, assembleVehicle(root, blueprint->design(), model));
        });
    });
    Resources::define<Texture>("CarsImage/" + id + "_Image", [blueprint] { return portraitOf(blueprint); });
}

void registerFleet() {
    defineCustomisationParts();
    constexpr std::string_view kFolder = "vehicles/", kSuffix = ".json";
    for (const std::string& file : Assets::names(kFolder)) {
        defineVehicle(file.substr(kFolder.size(), file.size() - kFolder.size() - kSuffix.size()), Assets::json(file));
    }
}

} // namespace kb::scenes
