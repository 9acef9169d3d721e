/*
 * Binds the game's shipped data files to the resource names under which the game code looks them
 * up. Some resources are given as functions that read and convert their file, while those whose
 * names come from the keys of a JSON file are built during registration. Two promotion texts are
 * copied straight into global constants. A separate call adds the objects that hold the data at
 * run time to the first scene.
 */
#include "scenes/data/data.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/car_assets.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_type_data.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/level_data.hpp"
#include "game/data/papa_grumbold_data.hpp"
#include "game/data/prefs_broker.hpp"
#include "game/data/profile.hpp"
#include "game/data/remote_config.hpp"
#include "game/data/tables.hpp"
#include "game/data/time_sources.hpp"
#include "game/data/ziv_dynamic.hpp"

namespace kb::scenes {
namespace {

/// Defines the resource that `make` returns.
template <class Make> void define(const std::string& name, Make make) {
    using Resource = decltype(make());
    // The type is worked out from what `make` would return, without calling it. The factory keeps
    // its own copy of `make`, so whatever `make` needs has to be captured by value.
    Resources::define<Resource>(name, [make] { return std::make_shared<Resource>(make()); });
}

void defineText(const std::string& name, const std::string& file) {
    define(name, [file] { return Assets::text(file); });
}

TextList textsOf(const Json& list) {
    TextList texts;
    for (const Json& item : list.items()) texts.push_back(item.asText());
    return texts;
}

void defineChapters() {
    for (GameMode mode : kLessonChapters) {
        // The name goes unchanged into the file names and into `ChapterData/`; only the name of
        // the level data resource is put in lower case, and a lookup has to match that.
        const std::string name = nameOf(mode);
        // Both `mode` and `name` are copied, since they end with this turn of the loop while the
        // factory lives on.
        define("ChapterData/" + name,
               [=] { return ChapterConfig::read(mode, Assets::json("chapters/" + name + ".json")); });
        // The game ships the level data that its own server serves.
        defineText(toLower(name) + LoadDynamicData::LevelDataSuffix, "server/level_data/" + name + ".json");
    }
    defineText("AllLevels", "chapters/all_levels.json");
    // The file is read here because its keys are part of the resource names. A key `park` gives
    // `LevelData/park`, with the lists of that destination's levels and environments.
    for (const auto& [destination, scenes] : Assets::json("chapters/destinations.json").fields())
        Resources::add("LevelData/" + destination,
                       std::make_shared<LevelConfig>(
                           LevelConfig{destination, textsOf(scenes["levels"]), textsOf(scenes["environments"])}));
}

void defineCars() {
    defineText(ZivGameConstants::CarsDynamicDataLocalFileResourcesPath, "catalogue/cars.json");
    defineText(CarDataLoader::GetJsonFileName(), "catalogue/shuffled_names.json");
    define(CarCategoryOrder::AssetName, [] { return CarCategoryOrder{}; });
    // The pool is filled before it is handed over, so whoever loads the resource doesn't have to
    // refresh it first.
    define(PopularCarPool::AssetName, [] {
        PopularCarPool pool;
        pool.RefreshCarData();
        return pool;
    });
    define("PapaGrumboldData/GrumboldData",
           [] { return PapaGrumboldData::read(Assets::json("catalogue/companion_seats.json")); });
    // Each type can have two resources: a profile for `van` is `CarTypeData/van`, and the one from
    // the second file is `CarTypeData/van_gameover`. The suffix keeps the second from taking the
    // name of the first.
    for (const auto& [type, profile] : Assets::json("catalogue/camera_profiles.json").fields())
        Resources::add("CarTypeData/" + type, std::make_shared<CarTypeData>(CarTypeData::read(profile)));
    // The level-end screen's: its rig stands at the car, which it frames into the room between its panels.
    for (const auto& [type, profile] : Assets::json("catalogue/camera_profiles_gameover.json").fields())
        Resources::add("CarTypeData/" + type + "_gameover", std::make_shared<CarTypeData>(CarTypeData::read(profile)));
}

} // namespace

void registerData() {
    defineChapters();
    defineCars();
    // These are plain strings and not resources, so they are read at once and hold nothing until
    // this function has run.
    ZivGameConstants::Ingame_multi_promo = Assets::text("promo/ingame_multi_promo.json");
    ZivGameConstants::More_games = Assets::text("promo/more_games.json");
}

// Each component gets an object of its own, named for lookups.
void addDataObjects(Scene& scene) {
    scene.add("GameConstants").add<GameConstants>();
    scene.add("PrefsBroker").add<PrefsBroker>();
    scene.add("DateMaster").add<DateMaster>();
    scene.add("Profile").add<Profile>();
    scene.add("CarDynamicData").add<CarDynamicData>();
    scene.add("ZivDynamic").add<ZivDynamic>();
    scene.add("RemoteConfig").add<ZivFirebaseRemoteConfig>();
    scene.add("LoadDynamicData").add<LoadDynamicData>();
    scene.add("LoadAllLevelsData").add<LoadAllLevelsData>();
}

} // namespace kb::scenes
