#pragma once

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "game/data/car_data.hpp"
#include "game/vehicle/cars.hpp"

#include <array>

namespace kb {

/// Puts a car's colour materials in the order of its catalogue palette, as far as an updated order of the colours
/// is known. No such order is kept yet, so a car keeps its order.
class CarColorMaterialReorder : public Component {
public:
    /// The text resource of the palettes' order, one member "1", "2"... for each car after two others.
    static constexpr auto kColourOrderDocument = "Android/car_data_vuq_android_1_1";
    static constexpr auto kCatalogue = "CarData/Car_Data";

    std::array<Color, 4> defColorOrder{};
    std::vector<Color> newColorOrder;
    MaterialList temp;
    std::shared_ptr<CarData> _cardata;
    Ref<Cars> myCar;

    void GetDefaultColorOrder();
    void GetUpdatedColorOrder() { newColorOrder.clear(); }
    void UpdateCarMaterialOrder();
    /// Reads `defColorOrder` from the document; a car that it doesn't list keeps what it had.
    void GetDefaultColorOrderJson();

private:
    void onAwake() override;
};

} // namespace kb
