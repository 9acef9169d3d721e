#include "scenes/events/combo/combo_pictures.hpp"

#include "engine/core/log.hpp"
#include "game/data/level_kind.hpp"
#include "game/events/combo/combo_event_data.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/level/lesson/lesson.hpp"

#include <optional>

namespace kb::scenes {
namespace {

using Sub = SPECIAL_EVENT_SUB_TYPE;

/// Twice a button's picture, for the larger screens.
constexpr IVec2 kPictureSize{304, 172};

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

/// A city level's vehicle at the kerb of its start, in its light, as its kind's document has them.
bool defineCityPicture(const ComboLevelData& level) {
    const LevelKind& kind = levelKind(level.subEventType);
    // The run starts a kind's level 1, or the trip's level that it names.
    const std::optional<LevelKind::LevelLook> look = kind.own().levelLook(level.levelToLoad, level.subLevelToLoad);
    const std::string* start = look ? eventLevelStart(look->scene) : nullptr;
    const std::optional<TownPlace> at = start ? townPlace(*start) : std::nullopt;
    if (!at) return false;
    // A car is seen lower and nearer than a bus.
    const bool bus = look->vehicle.find("_bus_") != std::string::npos;
    defineVehiclePicture(level.levelIcon, {.size = kPictureSize,
                                           .town = at->town,
                                           .light = look->light,
                                           .place = at->place,
                                           .vehicle = look->vehicle,
                                           .eye = bus ? Vec3{-7.5f, 3, 8} : Vec3{-5, 1.5f, 6.5f},
                                           .focus = bus ? Vec3{0.8f, 1.6f, 0} : Vec3{0.4f, 0.8f, 0},
                                           .fieldOfView = 44});
    return true;
}

} // namespace

bool defineComboLevelPicture(const ComboLevelData& level) {
    if (level.levelIcon.empty()) return false;
    if (defineCityPicture(level)) return true;
    const char* kind = levelKind(level.subEventType).name;
    for (const auto& part : levelPictures().all())
        if (part.make(level.levelIcon, kind, level.levelToLoad, kPictureSize)) return true;
    Log::warn("The combo level picture {} has no start to show", level.levelIcon);
    return false;
}

} // namespace kb::scenes
