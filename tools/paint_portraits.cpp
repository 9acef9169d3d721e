// Paints the portraits of the cars that the premium rides are driven in, of the bus on the fun levels' tile of free
// drive's event list, of the vehicles that every player starts with, and of the cars that the garage's doors show,
// into the folder that the game reads kept pictures from: each shows first in the middle of a drive (a ride's intro,
// the list, the pause screen and a lesson's intro show the car driven, and the pause screen's garage door one of its
// cars), where painting it would take a scene, a shadow map and the driver's compiler's code on top of all that the
// drive holds.

#include "art/paint/kept_pictures.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "game/data/constants.hpp"
#include "game/events/stunt/stunt_data.hpp"
#include "scenes/garage/garage_doors.hpp"
#include "scenes/vehicle/fleet.hpp"
#include "server_tool.hpp"

#include <filesystem>
#include <set>

int main(int argc, char** argv) {
    using namespace kb;
    try {
        if (argc != 2) throw std::runtime_error(fmt::format("usage: {} <pictures folder>", argv[0]));
        std::set<std::string> cars;
        for (const Json& event : Assets::json("events/PremiumTripSpecialEventData.json")["_levelsData"].items()) {
            for (const Json& level : event["levels"].items()) {
                // A ride whose intro shows a picture of its own shows no portrait.
                if (level["carToLoadImage"].asText("").empty()) cars.insert(level["carToLoad"].asText());
            }
        }
        // The bus that the fun levels' stars win, which their tile in free drive's event list shows.
        cars.insert(ZivGameConstants::StuntLevelWinCarName);
        // The school bus, the car and the park's bus that a player drives before owning any other.
        cars.insert({ZivGameConstants::defaultBus, ZivGameConstants::defaultCar, ZivGameConstants::safariVehicle});
        // The cars of the garage's doors, one of which the pause screen shows over the drive.
        for (const char* car : scenes::doorCars()) cars.insert(car);
        // A car that no ride is driven in any longer keeps no portrait, which would stay as it was painted then.
        const std::string stale = scenes::keptPortraitName("");
        std::filesystem::create_directories(argv[1]);
        for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
            if (entry.path().filename().string().starts_with(stale)) std::filesystem::remove(entry.path());
        Engine engine;
        scenes::registerFleet();
        for (const std::string& car : cars) {
            tools::mustWrite(fmt::format("{}/{}.pixels", argv[1], scenes::keptPortraitName(car)),
                             art::encodeKept(scenes::paintPortrait(car)));
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
