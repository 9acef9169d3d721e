#include "scenes/events/combo/combo_pictures.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "game/events/combo/combo_event_data.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/safari/safari_pictures.hpp"
#include "scenes/home/town_pictures.hpp"

#include <fmt/format.h>

#include <optional>

namespace kb::scenes {
namespace {

using Sub = SPECIAL_EVENT_SUB_TYPE;

/// Twice a button's picture, for the larger screens.
constexpr IVec2 kPictureSize{304, 172};

/// Where a city level starts, as its kind's documents say: the vehicle it is driven in, at the kerb of its start.
struct CityStart {
    std::string place;
    std::string vehicle;
    LightMode light = LightMode::Day;
};

/// Each city kind's documents: its events, where each level names its scene and vehicle, and its scenes' folder.
struct CityKind {
    Sub sub;
    const char* events;
    const char* scene;
    const char* vehicle;
    const char* folder;
    LightMode light;
};

constexpr CityKind kCityKinds[] = {
    {Sub::BUS_PARKING, "events/BusParking_Data.json", "levelToLoad", "carNameToLoad", "events/bus_parking/",
     LightMode::Day},
    {Sub::SCHOOL_TRIP, "events/SchoolTripSpecialEventData.json", "sceneToLoad", "carToLoad", "events/school_trip/",
     LightMode::Day},
    {Sub::PREMIUM_TRIP, "events/PremiumTripSpecialEventData.json", "sceneToLoad", "carToLoad", "events/premium_trip/",
     LightMode::Dusk},
};

std::optional<CityStart> cityStart(const ComboLevelData& level) {
    const auto kind = std::ranges::find(kCityKinds, level.subEventType, &CityKind::sub);
    if (kind == std::end(kCityKinds)) return std::nullopt;
    // Bus parking starts each event's level 1.
    const int levelNo = level.subEventType == Sub::BUS_PARKING ? 1 : level.subLevelToLoad;
    for (const Json& event : Assets::json(kind->events)["_levelsData"].items()) {
        if (event["eventId"].asInt() != level.levelToLoad) continue;
        for (const Json& each : event["levels"].items()) {
            if (each["levelNo"].asInt() != levelNo) continue;
            const std::string scene = std::string(kind->folder) + each[kind->scene].asText() + ".json";
            if (!Assets::has(scene)) return std::nullopt;
            const LightMode light = each.has("lightMode")
                                        ? static_cast<LightMode>(each["lightMode"].asOneOf({"Day", "Dusk", "Night"}))
                                        : kind->light;
            return CityStart{Assets::json(scene)["start"].asText(), each[kind->vehicle].asText(), light};
        }
    }
    return std::nullopt;
}

/// The place as the map names it, which lasts as long as the pictures, and the town whose streets hold it.
struct TownPlace {
    std::string_view place;
    MapConfig town;
};

std::optional<TownPlace> townPlace(const std::string& name) {
    const RoadMap& map = RoadMap::named();
    const Place* found = map.findPlace(name);
    if (!found || found->lane == kNoIndex) return std::nullopt;
    const int region = map.roads[map.lanes[found->lane].road].region;
    if (region == static_cast<int>(MapConfig::OpenWorld)) return std::nullopt;
    return TownPlace{found->name, static_cast<MapConfig>(region)};
}

bool defineCityPicture(const ComboLevelData& level) {
    const std::optional<CityStart> start = cityStart(level);
    const std::optional<TownPlace> at = start ? townPlace(start->place) : std::nullopt;
    if (!at) return false;
    // A car is seen lower and nearer than a bus.
    const bool bus = start->vehicle.find("_bus_") != std::string::npos;
    defineVehiclePicture(level.levelIcon, {.size = kPictureSize,
                                           .town = at->town,
                                           .light = start->light,
                                           .place = at->place,
                                           .vehicle = start->vehicle,
                                           .eye = bus ? Vec3{-7.5f, 3, 8} : Vec3{-5, 1.5f, 6.5f},
                                           .focus = bus ? Vec3{0.8f, 1.6f, 0} : Vec3{0.4f, 0.8f, 0},
                                           .fieldOfView = 44});
    return true;
}

bool defineParkPicture(const ComboLevelData& level) {
    const char* like = nullptr;
    switch (level.subEventType) {
    case Sub::SAFARI_JOB: like = "DrillDownImage/safari_job"; break;
    case Sub::SAFARI_TOURS: like = "DrillDownImage/safari_tours"; break;
    case Sub::SAFARI_BUS_PARKING: like = "DrillDownImage/safari_bus_parking"; break;
    default: return false;
    }
    // The park's events are downloaded with it, after the pictures are defined: each is seen from its own side.
    const float side = level.levelToLoad % 2 == 0 ? 1 : -1;
    defineSafariPicture(level.levelIcon, like, side * (25 + 10 * static_cast<float>(level.levelToLoad)), kPictureSize);
    return true;
}

} // namespace

bool defineComboLevelPicture(const ComboLevelData& level) {
    if (level.levelIcon.empty()) return false;
    if (defineCityPicture(level) || defineParkPicture(level)) return true;
    Log::warn("The combo level picture {} has no start to show", level.levelIcon);
    return false;
}

} // namespace kb::scenes
