/*
 * Defines the garage's data as resources and holds the lists of parts that other code adds to its
 * screen. `registerGarage` assigns the links and defines two resources from the same catalogue
 * file: a colour-order document rewritten by `colourOrderDocument`, and a `CarData` that loads the
 * text itself.
 */
#include "scenes/garage/garage.hpp"

#include "art/vehicles/options.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "game/data/car_data.hpp"
#include "game/garage/customisation/car_color_material_reorder.hpp"
#include "game/garage/customisation/car_customisation_helper.hpp"
#include "game/garage/garage_links.hpp"
#include "scenes/vehicle/fleet.hpp"

#include <nlohmann/json.hpp>

namespace kb::scenes {
namespace {

namespace vehicles = art::vehicles;

/// The catalogue's palettes as the colour-order document lists them: "Name" and "Version", then a member for each
/// car, numbered from 1.
std::string colourOrderDocument() {
    const nlohmann::ordered_json catalogue = nlohmann::ordered_json::parse(Assets::text("catalogue/cars.json"));
    // The ordered type keeps members as they are inserted. The library's plain type sorts its
    // keys, which would put car "10" before car "2".
    nlohmann::ordered_json document{{"Name", catalogue.value("Name", "")},
                                    {"Version", catalogue.value("Version", 1.0)}};
    int number = 0;
    // The number is raised before use, so the first car becomes member "1". A palette of two
    // colours gives "PalleteColor_1" and "PalleteColor_2".
    for (const auto& car : catalogue["Cardata"]) {
        nlohmann::ordered_json entry{{"CarName", car["Name"]}};
        const auto& palette = car["ColorPal"];
        for (std::size_t i = 0; i < palette.size(); ++i) entry["PalleteColor_" + std::to_string(i + 1)] = palette[i];
        document[std::to_string(++number)] = entry;
    }
    return document.dump();
}

} // namespace

Parts<ui::Node()>& garageTools() {
    // Created on the first call, so parts can be added without depending on the order in which the
    // program's statics are set up.
    static Parts<ui::Node()> parts;
    return parts;
}

Parts<ui::Node()>& garageMenus() {
    static Parts<ui::Node()> parts;
    return parts;
}

Parts<ui::Node(BaseGarageUIManager&)>& garageCarWays() {
    static Parts<ui::Node(BaseGarageUIManager&)> parts;
    return parts;
}

void registerGarage() {
    linkGarage();
    links::carModelsAhead = [](const std::vector<std::string>& cars) { return vehiclesAhead(cars); };
    Resources::define<std::string>(CarColorMaterialReorder::kColourOrderDocument,
                                   [] { return std::make_shared<std::string>(colourOrderDocument()); });
    Resources::define<CarData>(CarColorMaterialReorder::kCatalogue, [] {
        auto data = std::make_shared<CarData>();
        // The text is set before `LoadValues`, which takes no argument.
        data->txtCD = Assets::text("catalogue/cars.json");
        data->LoadValues();
        return data;
    });
}

void addGarageObjects(Scene& scene) {
    auto& helper = scene.add("CarCustomisationHelper").add<CarCustomisationHelper>();
    helper.garageCommonCubeMap = vehicles::garageReflectionMap();
    helper.gameplayCommonCubeMap = vehicles::gameplayReflectionMap();
}

} // namespace kb::scenes
