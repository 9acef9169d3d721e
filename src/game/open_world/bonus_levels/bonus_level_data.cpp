/*
 * Turns the bonus level document into chapters of typed levels and answers which bonus level opens
 * after a given chapter level. `load` fetches the asset and passes it to `read`, which builds each
 * chapter, has `BonusLevelData::read` check and fill each level, and finishes with `Init` to
 * number them. The lookups then go by the chapter's place in the list and the level's unlock
 * number, and they hand out pointers into the collection's own vectors. Such a pointer holds only
 * while the collection lives and its lists are left alone.
 */
#include "game/open_world/bonus_levels/bonus_level_data.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "game/data/saved_progress.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace kb {
namespace {

// A missing field and a wrong one are treated differently: a missing one quietly takes `fallback`,
// while a name outside the enum fails with the list of accepted names. The dereference at the end
// relies on `fail` not returning.
template <NamedEnum E> E enumOf(const Json& field, E fallback) {
    if (!field) return fallback;
    const std::optional<E> value = parseEnum<E>(field.asText());
    if (!value) field.fail(fmt::format("expected one of {}", memberList(E{})));
    return *value;
}

// For optional texts: a missing field becomes an empty string, which the results screens treat as
// "show nothing" for their headings and button lines. Fields read with a plain `asText()` get no
// such fallback.
std::string text(const Json& level, std::string_view field) { return level[field].asText(""); }

} // namespace

// Reads field by field and stops with an error at the first bad one, so a caller gets a complete
// level or none. `bonusLevelIndex` is not read here; it keeps its default of 1 until `Init`
// numbers the list.
BonusLevelData BonusLevelData::read(const Json& level) {
    BonusLevelData data;
    data.levelType = enumOf(level["levelType"], Type::NONE);
    data.bonusLevelName = level["bonusLevelName"].asText();
    // The name is the key under which the player's best count is saved, so an empty one would
    // leave that count without a key of its own.
    if (data.bonusLevelName.empty()) level["bonusLevelName"].fail("a bonus level needs a name");
    // Left out, it means the level opens after the chapter's first level. Zero and negative
    // numbers are refused.
    data.levelNumberToUnlock = level["levelNumberToUnlock"].asInt(1);
    if (data.levelNumberToUnlock < 1) level["levelNumberToUnlock"].fail("a chapter's levels start at 1");
    data.isCollectibleAvailableInThisLevel = level["isCollectibleAvailableInThisLevel"].asBool(false);
    // Zero is accepted for a race, which has nothing to collect; the check below applies to hunts,
    // where the count is a divisor.
    data.totalCollectibles = level["totalCollectibles"].asInt(0);
    // Each item counts `maximumPointsToEarn / totalCollectibles`.
    if (data.isCollectibleAvailableInThisLevel && data.totalCollectibles < 1)
        level["totalCollectibles"].fail("a hunt needs at least one item");
    data.collectibleName = text(level, "collectibleName");
    data.scoreForEachCollectible = level["scoreForEachCollectible"].asInt(0);
    data.maximumPointsToEarn = level["maximumPointsToEarn"].asInt(0);
    data.tokenCoinsIfNothingCollected = level["tokenCoinsIfNothingCollected"].asInt(0);
    data.graphicToDisplayInGameOverRightPanel = text(level, "graphicToDisplayInGameOverRightPanel");
    data.graphicToDisplayInLoading = text(level, "graphicToDisplayInLoading");
    data.graphicToDisplayInLoadingTargetIcon = text(level, "graphicToDisplayInLoadingTargetIcon");
    data.graphicToDisplayInGameOverWin = text(level, "graphicToDisplayInGameOverWin");
    data.graphicToDisplayInGameOverLose = text(level, "graphicToDisplayInGameOverLose");
    data.iconGraphicForLevelSelectScreen = text(level, "iconGraphicForLevelSelectScreen");
    data.shouldShowTargetInIntroScreen = level["shouldShowTargetInIntroScreen"].asBool(false);
    data.mapConfig = enumOf(level["mapConfig"], MapConfig::City1);
    data.lightMode = enumOf(level["lightMode"], LightMode::Day);
    data.citySceneToLoad = text(level, "citySceneToLoad");
    data.lightSceneToLoad = text(level, "lightSceneToLoad");
    data.levelToLoad = level["levelToLoad"].asText();
    data.carNameToLoad = text(level, "carNameToLoad");
    data.vehicleType = enumOf(level["vehicleType"], BonusVehicleType::ANY);
    data.scoreForRaceWin = level["scoreForRaceWin"].asInt(0);
    data.scoreForRaceLose = level["scoreForRaceLose"].asInt(0);
    data.levelNameLocalisarionKey = level["levelNameLocalisarionKey"].asText();
    data.introTextLocalisationKey = text(level, "introTextLocalisationKey");
    data.winTextLocalisationKey = text(level, "winTextLocalisationKey");
    data.looseTextLocalisationKey = text(level, "looseTextLocalisationKey");
    data.loseHeaderTagLocalisationKey = text(level, "loseHeaderTagLocalisationKey");
    data.WinHeaderTagLocalisationKey = text(level, "WinHeaderTagLocalisationKey");
    data.targetTextLocalisationKey = text(level, "targetTextLocalisationKey");
    data.winCollectedLocalisationKey = text(level, "winCollectedLocalisationKey");
    data.loseCollectedLocalisationKey = text(level, "loseCollectedLocalisationKey");
    data.tryAgainButtonAfterWinLocalisationkey1 = text(level, "tryAgainButtonAfterWinLocalisationkey1");
    data.tryAgainButtonAfterWinLocalisationkey2 = text(level, "tryAgainButtonAfterWinLocalisationkey2");
    data.tryAgainButtonAfterLoseLocalisationkey1 = text(level, "tryAgainButtonAfterLoseLocalisationkey1");
    data.tryAgainButtonAfterLoseLocalisationkey2 = text(level, "tryAgainButtonAfterLoseLocalisationkey2");
    data.characterToShowOnWin = text(level, "characterToShowOnWin");
    data.characterToShowOnLose = text(level, "characterToShowOnLose");
    return data;
}

// The four named chapters take their interval from the game constants and ignore the document's. A
// chapter with no name falls out of the switch and gets its own `bonusLevelUnlockInterval`, 5
// unless the document says otherwise.
int BonusChapterData::BonusLevelUnlockInterval() const {
    using namespace ZivGameConstants;
    switch (chapterName) {
    case ChapterName::School_Duty: return bonus_level_unlock_school;
    case ChapterName::Drive_Teachers: return bonus_level_unlock_teacher;
    case ChapterName::Field_Trips: return bonus_level_unlock_field;
    case ChapterName::VIP_Specials: return bonus_level_unlock_vip;
    case ChapterName::NONE: break;
    }
    return bonusLevelUnlockInterval;
}

void BonusChapterData::Init() {
    // Overwrites whatever index was there, so running it again after a change to the list
    // renumbers from 1: three levels get 1, 2 and 3.
    for (int index = 1; BonusLevelData & level : bonusLevelData) level.bonusLevelIndex = index++;
}

const BonusLevelData* BonusChapterData::GetBonusLevelDataForLevel(int levelNumberToUnlock) const {
    // Compares for equality and takes the first match in list order. With levels that open after
    // 3, 6 and 6, asking for 6 gives the second and asking for 5 gives null.
    const auto found = std::ranges::find(bonusLevelData, levelNumberToUnlock, &BonusLevelData::levelNumberToUnlock);
    return found == bonusLevelData.end() ? nullptr : &*found;
}

BonusLevelDataCollection BonusLevelDataCollection::load() {
    // The path comes out as "bonus_levels/BonusLevelDataCollection.json".
    return read(Assets::json(fmt::format("bonus_levels/{}.json", AssetPath)));
}

BonusLevelDataCollection BonusLevelDataCollection::read(const Json& document) {
    // Holds the document to this one key, as each chapter is held to its five below, so a new
    // field must be added to these lists as well as read.
    document.allowOnly({"bonusChapterData"});
    BonusLevelDataCollection collection;
    for (const Json& chapter : document["bonusChapterData"].items()) {
        chapter.allowOnly({"chapterName", "PreBonusLevelUnlockInterval", "NoOfLevelsWithPreBonusInterval",
                           "bonusLevelUnlockInterval", "bonusLevelData"});
        // The reference points into the vector and would dangle if the vector grew, so the chapter
        // is filled completely before the next pass adds another.
        BonusChapterData& data = collection.bonusChapterData.emplace_back();
        data.chapterName = enumOf(chapter["chapterName"], BonusChapterName::NONE);
        data.PreBonusLevelUnlockInterval = chapter["PreBonusLevelUnlockInterval"].asInt(3);
        data.NoOfLevelsWithPreBonusInterval = chapter["NoOfLevelsWithPreBonusInterval"].asInt(2);
        data.bonusLevelUnlockInterval = chapter["bonusLevelUnlockInterval"].asInt(5);
        for (const Json& level : chapter["bonusLevelData"].items())
            data.bonusLevelData.push_back(BonusLevelData::read(level));
    }
    // Has to follow the loop: until then each level still carries the default index of 1.
    collection.Init();
    return collection;
}

void BonusLevelDataCollection::Init() {
    for (BonusChapterData& chapter : bonusChapterData) chapter.Init();
}

// Real indices start at 1, so -1 can't be mistaken for one. If a chapter's second level opens
// after 6, asking for 6 gives 2 and asking for 7 gives -1.
int BonusLevelDataCollection::BonusLevelIndex(int chapterNumber, int levelNumber) const {
    const BonusLevelData* level = GetBonusLevelData(chapterNumber, levelNumber);
    return level ? level->bonusLevelIndex : -1;
}

const BonusLevelData* BonusLevelDataCollection::GetBonusLevelData(int chapterNumber, int levelNumber) const {
    // `chapterNumber` counts from 0 and is a place in the list, not a `chapterName`, so reordering
    // the document's chapters changes what callers get. With four chapters 0 to 3 are valid; -1
    // and 4 give null.
    if (chapterNumber < 0 || chapterNumber >= static_cast<int>(bonusChapterData.size())) return nullptr;
    return bonusChapterData[chapterNumber].GetBonusLevelDataForLevel(levelNumber);
}

} // namespace kb
