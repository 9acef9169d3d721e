/*
 * Runs CarImageChecker over the catalogue that startData loads and expects no car reported, then
 * over a short list with three made-up names.
 */
#include "game/data/car_dynamic_data.hpp"
#include "game/devtools/cheat_items.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

class CarImageCheckerTest : public GameDataTest {
protected:
    CarImageCheckerTest() {
        scenes::registerAll();
        startData();
    }
};

TEST_F(CarImageCheckerTest, EveryCatalogueCarHasItsPictureAndAnyOtherNameIsReportedInOrder) {
    CarList cars = CarDynamicData::carDynamicData->DynamicCars;
    ASSERT_FALSE(cars.empty());
    EXPECT_THAT(CarImageChecker::GetCarsWithoutImage(cars), testing::IsEmpty());

    // One car with a picture stays in front, so the exact match below also proves it is left out.
    // Read as a path, the last name leads back to hm_bus_001, yet it must be reported as written.
    cars.resize(1);
    for (const char* name : {"no_such_car", "../../CarsImage/hm_bus_001", "hm_bus_001/../hm_bus_001"})
        cars.emplace_back()._CarName = name;
    EXPECT_THAT(CarImageChecker::GetCarsWithoutImage(cars),
                testing::ElementsAre("no_such_car", "../../CarsImage/hm_bus_001", "hm_bus_001/../hm_bus_001"));
}

} // namespace
} // namespace kb
