#pragma once

#include "game/data/named_enum.hpp"

namespace kb {

/// A chapter or open map. The names are part of saved keys and scene names.
KB_NAMED_ENUM(GameMode, Field, School, Teacher, VIP, Safari, FREE_DRIVE, GAME_MODE_NONE)

/// The screen the game is in.
KB_NAMED_ENUM(GameStates, INTRO, CHAPTER_SELECT, LEVEL_SELECT, STORE, GARAGE, GAME_PLAY, GAME_PAUSE, GAME_WIN,
              GAME_LOSE, GAME_END, ACADEMY_LEVEL_SELECT, GAME_STATE_NONE)

KB_NAMED_ENUM(SPECIAL_EVENT_TYPE, NONE, CUSTOM_OPEN_WORLD_EVENT, OPEN_WORLD_EVENT, CUSTOM_SAFARI_EVENT, SAFARI_EVENT)

KB_NAMED_ENUM(SPECIAL_EVENT_SUB_TYPE, NONE, BUS_PARKING, STUNT, SCHOOL_TRIP, PREMIUM_TRIP, SAFARI_JOB, SAFARI_TOURS,
              SAFARI_BUS_PARKING, CHRISTMAS, DRIVING_RULES, COPBUST)

/// A tab of the garage. `POPULAR`, `MY_CARS`, `WIN` and `NEW` are picked from the other ones.
KB_NAMED_ENUM(VehicleCategory, BUS, MUSCLE, SUV, _911, CRAZY, TRUCKS, SPORTS, HATCHBACK, VINTAGE, CONCEPT, SEDAN,
              DESIGNER, POPULAR, MY_CARS, WIN, NEW, FREE)

KB_NAMED_ENUM(LightMode, Day, Dusk, Night)

/// Where the steering comes from. `GameManager::allDrivesLocal`.
enum class allDrivesLocal { STEERING, BUTTONS, ACCELEROMETER };

/// The time of day of a free drive, numbered as `LightMode` is.
KB_NAMED_ENUM(FreeDriveModes, Day, Dusk, Night)

/// The map region a level is played on.
KB_NAMED_ENUM(MapConfig, City1, City2, OpenWorld)

/// A map as the content packs hold it: each comes in a pack of its own. `LevelDataManager::MAPS`.
enum class MAPS { CITY, SAFARI };

/// How something is paid for: customisation options take coins or videos, seat upgrades coins or blueprints.
KB_NAMED_ENUM(PriceOptions, VIDEO, KEY, COINS, BLUEPRINT, IAP)

/// The tab the store opens on.
KB_NAMED_ENUM(StorePreference, RBPS, COINS, SPECIAL_ACCESS)

/// The screen a reported button tap came from.
KB_NAMED_ENUM(SourceForScreenButtonTap, chapter_select_screen, level_select_screen, pause_screen, ingame_screen,
              interim_screen, end_screen, setting_screen, garage_screen, store_screen)

/// The kinds of customisation a car offers, as a set of bits.
enum class CustomiseOptions {
    COLORS = 1,
    DECALS = 2,
    RIMS = 4,
    SPOILERS = 8,
    NEONS = 16,
    SPECTRUM = 32,
    POLICE_DECAL = 64
};

constexpr CustomiseOptions operator|(CustomiseOptions a, CustomiseOptions b) {
    return static_cast<CustomiseOptions>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool includes(CustomiseOptions set, CustomiseOptions option) {
    return (static_cast<int>(set) & static_cast<int>(option)) != 0;
}

/// The chapters that have lessons, in the order a player meets them.
inline constexpr GameMode kLessonChapters[] = {GameMode::School, GameMode::Teacher, GameMode::Field, GameMode::VIP};

} // namespace kb
