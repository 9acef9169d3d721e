/*
 * Rearranges a car's materials on waking so that they follow an updated colour order. The car
 * component and both orders have to be ready before `UpdateCarMaterialOrder` runs, which matches
 * the orders by colour to find each material's new slot.
 */
#include "game/garage/customisation/car_color_material_reorder.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "game/data/catalogue_format.hpp"
#include "game/data/documents.hpp"

namespace kb {

void CarColorMaterialReorder::onAwake() {
    myCar = object().get<Cars>();
    GetDefaultColorOrder();
    GetUpdatedColorOrder();
    UpdateCarMaterialOrder();
}

void CarColorMaterialReorder::GetDefaultColorOrder() {
    _cardata = Resources::load<CarData>(kCatalogue);
    // The car's record isn't needed until there is an order to follow.
}

void CarColorMaterialReorder::UpdateCarMaterialOrder() {
    if (!myCar) return;
    temp = myCar->myMaterials;
    const std::size_t count = std::min({newColorOrder.size(), defColorOrder.size(), temp.size()});
    // Default order red, blue and new order blue, red send material 0 to slot 1 and material 1 to
    // slot 0. Reading from the car while writing to `temp` keeps a move from overwriting a
    // material not yet moved. A colour absent from the new order moves nothing.
    for (std::size_t i = 0; i < count; ++i) {
        const auto to = std::ranges::find(newColorOrder, defColorOrder[i]);
        if (to != newColorOrder.end() && std::size_t(to - newColorOrder.begin()) < temp.size())
            temp[std::size_t(to - newColorOrder.begin())] = myCar->myMaterials[i];
    }
    myCar->myMaterials = temp;
}

void CarColorMaterialReorder::GetDefaultColorOrderJson() {
    if (!myCar) return;
    try {
        const Json document = Json::parse(shippedText(kColourOrderDocument), kColourOrderDocument);
        const int count = static_cast<int>(document.fields().size());
        // Cars are looked up under numbered names from 1 to two below the field count: ten fields
        // give "1" to "8".
        for (int member = 1; member <= count - 2; ++member) {
            const Json car = document[std::to_string(member)];
            if (car["CarName"].asText("") != myCar->carName) continue;
            // Palette keys count from 1, the array from 0.
            for (std::size_t i = 0; i < defColorOrder.size(); ++i)
                defColorOrder[i] = hexToColor(car["PalleteColor_" + std::to_string(i + 1)]);
            return;
        }
        Log::warn("{}: {} doesn't list the car", myCar->carName, kColourOrderDocument);
    } catch (const DocumentError& error) {
        Log::error("{}", error.what());
    }
}

} // namespace kb
