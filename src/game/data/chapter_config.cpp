/*
 * Builds a chapter from its JSON document and answers which region, light, traffic and intro each
 * level has. `read` numbers the levels in document order and files each one's scene name under the
 * list for its region and light. The later questions are answered by searching those lists for the
 * name or by parsing the level number back out of it, so the form of `sceneName` is shared by both
 * halves. `kSettings` ties each list to its region and light for filling and searching alike.
 */
#include "game/data/chapter_config.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/strings.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/text_values.hpp"

namespace kb {
namespace {

// One scene list of a chapter, with the region and light that being on it stands for.
struct Setting {
    TextList ChapterConfig::*scenes;
    MapConfig region;
    LightMode light;
};

// The order matters when a level is on several lists: `GetMapConfig` keeps the last match and
// `GetLightMode` returns the first.
constexpr Setting kSettings[] = {
    {&ChapterConfig::_City1Scenes, MapConfig::City1, LightMode::Day},
    {&ChapterConfig::_City2Scenes, MapConfig::City2, LightMode::Day},
    {&ChapterConfig::_City1DuskScenes, MapConfig::City1, LightMode::Dusk},
    {&ChapterConfig::_City2DuskScenes, MapConfig::City2, LightMode::Dusk},
    {&ChapterConfig::_City1NightScenes, MapConfig::City1, LightMode::Night},
    {&ChapterConfig::_City2NightScenes, MapConfig::City2, LightMode::Night},
};

IntList levelsLit(const ChapterConfig& chapter, LightMode light) {
    IntList levels;
    for (const Setting& setting : kSettings) {
        if (setting.light != light) continue;
        // "School_Level_3" splits into "School", "Level" and "3", and part 2 is the number. The
        // mode's name must therefore hold no underscore. Levels come out list by list, City1
        // before City2, and so not always ascending.
        for (const auto& scene : chapter.*setting.scenes) levels.push_back(parseInt(split(scene, '_').at(2)).value());
    }
    return levels;
}

void addLevel(ChapterConfig& chapter, const Json& level) {
    level.allowOnly({"intro", "introAnimation", "region", "light", "traffic"});
    // The result is cast straight to the enum, so the names here and on the next line must stay in
    // the order of the enum's values.
    const auto region = static_cast<MapConfig>(level["region"].asOneOf({"City1", "City2"}));
    const auto light = static_cast<LightMode>(level["light"].asOneOf({"Day", "Dusk", "Night"}));
    // The count goes up before it is used, which makes the first level 1.
    const std::string scene = chapter.sceneName(++chapter.ChapterLevelCount);

    // Every level adds exactly one entry, even with an empty text, because `introOf` finds level n
    // at index n - 1.
    chapter.IntroSettings.push_back({level["intro"].asText(), level["introAnimation"].asInt(0)});
    if (level["traffic"].asBool(false)) chapter._ITSLevels.push_back(scene);
    for (const Setting& setting : kSettings) {
        if (setting.region == region && setting.light == light) (chapter.*setting.scenes).push_back(scene);
    }
}

} // namespace

// The pointer is borrowed from the resource, so callers must not delete it.
ChapterConfig* ChapterConfig::find(GameMode mode) {
    return Resources::find<ChapterConfig>("ChapterData/" + nameOf(mode)).get();
}

std::vector<ChapterConfig*> ChapterConfig::all() {
    std::vector<ChapterConfig*> chapters;
    for (GameMode mode : kLessonChapters) {
        if (ChapterConfig* chapter = find(mode)) chapters.push_back(chapter);
    }
    return chapters;
}

ChapterConfig ChapterConfig::read(GameMode mode, const Json& document) {
    ChapterConfig chapter;
    // Must be set before the levels are added, since their scene names begin with the mode's name.
    chapter.mode = mode;
    chapter.UnlockCoins = document["UnlockCoins"].asInt();
    chapter.RequiredLevelsToUnlock = document["RequiredLevelsToUnlock"].asInt();
    chapter.ChapterText = document["ChapterText"].asText();
    chapter.ChapterPopupImage = document["ChapterPopupImage"].asText();
    chapter.FirstDamageText = document["FirstDamageText"].asText();
    chapter.LastDamageText = document["LastDamageText"].asText();
    chapter.DefaultVehiclePrefab = document["DefaultVehicle"].asText();
    chapter.DefaultVehicleToUnlockSprite = ZivGameConstants::GetCarSprite(chapter.DefaultVehiclePrefab);

    const auto category = parseEnum<VehicleCategory>(document["VehicleCategory"].asText());
    if (!category) document["VehicleCategory"].fail("expected a vehicle category");
    chapter._vehicleCategory = *category;

    for (const Json& level : document["levels"].items()) addLevel(chapter, level);
    return chapter;
}

std::string ChapterConfig::sceneName(int levelNo) const { return name() + "_Level_" + std::to_string(levelNo); }

// Accepts both "_Level_" and "_level_" in a listed scene name.
bool ChapterConfig::lists(const TextList& scenes, int levelNo) const {
    return isListed(scenes, sceneName(levelNo)) || isListed(scenes, name() + "_level_" + std::to_string(levelNo));
}

MapConfig ChapterConfig::GetMapConfig(int levelNo) {
    // Reset on each call, so a level on no list gives City1 and not the previous answer.
    mapConfig = MapConfig::City1;
    for (const Setting& setting : kSettings) {
        if (lists(this->*setting.scenes, levelNo)) mapConfig = setting.region;
    }
    return mapConfig;
}

LightMode ChapterConfig::GetLightMode(int levelNo) {
    for (const Setting& setting : kSettings) {
        if (lists(this->*setting.scenes, levelNo)) return lightMode = setting.light;
    }
    return lightMode = LightMode::Day;
}

bool ChapterConfig::isITS(int levelNo) const { return lists(_ITSLevels, levelNo); }

// Any number outside 1 to the count of intros gives an empty text and animation 0.
CharIntroSettings ChapterConfig::introOf(int levelNo) const {
    return levelNo >= 1 && levelNo <= std::ssize(IntroSettings) ? IntroSettings[levelNo - 1] : CharIntroSettings{};
}

std::string ChapterConfig::GetIntroTexts(int levelNo) const { return introOf(levelNo).IntroText; }

int ChapterConfig::GetIntroAnimNo(int levelNo) const { return introOf(levelNo).AnimNo; }

IntList ChapterConfig::GetDayLevels() const { return levelsLit(*this, LightMode::Day); }

IntList ChapterConfig::GetDuskLevels() const { return levelsLit(*this, LightMode::Dusk); }

IntList ChapterConfig::GetNightLevels() const {
    IntList levels = levelsLit(*this, LightMode::Night);
    // `GetNextNightLevel` and the binary search in `IsNightLevel` both rely on this order.
    std::ranges::sort(levels);
    return levels;
}

// With night levels 3 and 7, a current level of 3 gives 7, and 7 gives nothing.
std::optional<int> ChapterConfig::GetNextNightLevel(int currentLevel) const {
    for (int level : GetNightLevels()) {
        if (level > currentLevel) return level;
    }
    return std::nullopt;
}

bool ChapterConfig::IsNightLevel(int currentLevel) const {
    return std::ranges::binary_search(GetNightLevels(), currentLevel);
}

bool ChapterConfig::IsHavingNightLevel() const { return !GetNightLevels().empty(); }

} // namespace kb
