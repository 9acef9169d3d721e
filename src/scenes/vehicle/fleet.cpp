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

/// A description, and the meshes that every copy of the vehicle shares once they are needed.
class Blueprint {
public:
    explicit Blueprint(Json description)
        : description_(std::move(description)), design_(vehicles::VehicleDesign::read(description_)) {}

    const vehicles::VehicleDesign& design() const { return design_; }

    const vehicles::VehicleModel& model() {
        try {
            if (!model_) model_ = vehicles::buildVehicleModel(design_);
        } catch (const std::invalid_argument& unknownName) {
            description_.fail(unknownName.what());
        }
        return *model_;
    }

private:
    Json description_;
    vehicles::VehicleDesign design_;
    std::optional<vehicles::VehicleModel> model_;
};

TexturePtr takePortrait(Blueprint& blueprint) {
    const vehicles::VehicleModel& model = blueprint.model();
    Object& showpiece = Object::create("Showpiece");
    showpiece.setActive(false);
    const VehicleParts parts = assembleVehicle(showpiece, blueprint.design(), model);
    parts.driver->setActive(false);
    parts.shadow->setActive(false); // the studio lays its own
    for (const Ref<Object>& front : {parts.wheels[0], parts.wheels[1]}) front->setLocalEulerAngles({0, -18, 0});
    const TexturePtr picture = photograph(showpiece, {.yaw = 42});
    showpiece.destroyNow();
    return picture;
}

} // namespace

void defineVehicle(const std::string& id, Json description, MeshesMade made) {
    const auto blueprint = std::make_shared<Blueprint>(std::move(description));
    if (made == MeshesMade::Now) blueprint->model();
    Template::define("CarsPrefab/" + id, [id, blueprint](Object& root) {
        buildPlayerVehicle(root, id, blueprint->design(), blueprint->model());
    });
    Template::define("CarsShowpiece/" + id,
                     [blueprint](Object& root) { assembleVehicle(root, blueprint->design(), blueprint->model()); });
    Resources::define<Texture>("CarsImage/" + id + "_Image", [blueprint] { return takePortrait(*blueprint); });
}

void registerFleet() {
    defineCustomisationParts();
    constexpr std::string_view kFolder = "vehicles/", kSuffix = ".json";
    for (const std::string& file : Assets::names(kFolder)) {
        defineVehicle(file.substr(kFolder.size(), file.size() - kFolder.size() - kSuffix.size()), Assets::json(file));
    }
}

} // namespace kb::scenes
