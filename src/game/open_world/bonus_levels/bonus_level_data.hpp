#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/named_enum.hpp"

#include <string>
#include <vector>

namespace kb {

class Json;

/// A bonus level's theme. Only a puzzle behaves differently: its lose picture. A race is a level without
/// collectibles, whatever its theme.
KB_NAMED_ENUM(BonusLevelType, NONE, BALLOON, CHRITMAS, SERVEMALL, MEDALS, COLORSBOX, RACE, PUZZLE, RAMP, HOOP, PARTY,
              SPORTS)
/// Which vehicle the intro tells the player to drive.
KB_NAMED_ENUM(BonusVehicleType, BUS, CAR, ANY)
/// The chapter names of the saved keys, which are those of `GetChapterName`.
KB_NAMED_ENUM(BonusChapterName, NONE, School_Duty, Drive_Teachers, Field_Trips, VIP_Specials)
/// A bonus level's icon on the home screen's list.
enum class BonusLevelStatus { completed, unlocked, locked };

/// One bonus level, as assets/bonus_levels/BonusLevelDataCollection.json holds it. Pictures are the names of
/// the pictures that scenes/open_world/bonus_pictures.cpp draws.
struct BonusLevelData {
    using Type = BonusLevelType;

    Type levelType = Type::NONE;
    /// Unique: analytics' "bonus_name", and the saved key of the best count collected.
    std::string bonusLevelName;
    /// From 1, by its place in its chapter's list, whatever the document says.
    int bonusLevelIndex = 1;
    /// The chapter level after which it opens.
    int levelNumberToUnlock = 1;
    /// A hunt for items; otherwise a race against one AI car.
    bool isCollectibleAvailableInThisLevel = false;
    int totalCollectibles = 0;
    std::string collectibleName;
    int scoreForEachCollectible = 0;
    /// Coins for every item; each item counts `maximumPointsToEarn / totalCollectibles` during the level.
    int maximumPointsToEarn = 0;
    int tokenCoinsIfNothingCollected = 0;

    std::string graphicToDisplayInGameOverRightPanel;
    std::string graphicToDisplayInLoading;
    /// The item's picture: on the counter and on the results.
    std::string graphicToDisplayInLoadingTargetIcon;
    std::string graphicToDisplayInGameOverWin;
    /// A puzzle's lose picture.
    std::string graphicToDisplayInGameOverLose;
    std::string iconGraphicForLevelSelectScreen;
    bool shouldShowTargetInIntroScreen = false;

    MapConfig mapConfig = MapConfig::City1;
    LightMode lightMode = LightMode::Day;
    std::string citySceneToLoad, lightSceneToLoad;
    /// The level's scene, added over the map.
    std::string levelToLoad;
    /// The catalogue's id of the vehicle it is driven with; empty for the default bus.
    std::string carNameToLoad;
    BonusVehicleType vehicleType = BonusVehicleType::ANY;
    int scoreForRaceWin = 0;
    int scoreForRaceLose = 0;

    // Text keys.
    std::string levelNameLocalisarionKey;
    /// Formatted with `totalCollectibles` in the puzzle's overlay.
    std::string introTextLocalisationKey;
    std::string winTextLocalisationKey, looseTextLocalisationKey;
    std::string loseHeaderTagLocalisationKey, WinHeaderTagLocalisationKey;
    std::string targetTextLocalisationKey;
    /// The race's result line.
    std::string winCollectedLocalisationKey, loseCollectedLocalisationKey;
    std::string tryAgainButtonAfterWinLocalisationkey1, tryAgainButtonAfterWinLocalisationkey2;
    /// Formatted with `maximumPointsToEarn`.
    std::string tryAgainButtonAfterLoseLocalisationkey1, tryAgainButtonAfterLoseLocalisationkey2;
    std::string characterToShowOnWin;
    /// The lose picture of every level but a puzzle.
    std::string characterToShowOnLose;

    /// Throws a `DocumentError` that names the field.
    static BonusLevelData read(const Json& level);
};

/// One chapter's bonus levels, in the order they are played.
struct BonusChapterData {
    using ChapterName = BonusChapterName;

    ChapterName chapterName = ChapterName::NONE;
    int PreBonusLevelUnlockInterval = 3;
    int NoOfLevelsWithPreBonusInterval = 2;
    int bonusLevelUnlockInterval = 5;
    std::vector<BonusLevelData> bonusLevelData;

    /// The tuned interval of the chapter; nothing depends on it.
    int BonusLevelUnlockInterval() const;
    /// Numbers the levels 1, 2, 3... by their place.
    void Init();
    /// The first level that opens after that chapter level; null when none does.
    const BonusLevelData* GetBonusLevelDataForLevel(int levelNumberToUnlock) const;
};

/// Every chapter's bonus levels: School_Duty, Drive_Teachers, Field_Trips, VIP_Specials, in that order.
struct BonusLevelDataCollection {
    static constexpr auto AssetPath = "BonusLevelDataCollection";

    std::vector<BonusChapterData> bonusChapterData;

    /// The shipped collection; throws a `DocumentError` if it is wrong.
    static BonusLevelDataCollection load();
    static BonusLevelDataCollection read(const Json& document);

    void Init();
    /// -1 when the chapter has no level that opens after that one.
    int BonusLevelIndex(int chapterNumber, int levelNumber) const;
    /// Null for a chapter number past the list, or when no level opens after that one.
    const BonusLevelData* GetBonusLevelData(int chapterNumber, int levelNumber) const;
    const BonusChapterData& ChapterBonusLevels(int chapterNumber) const { return bonusChapterData.at(chapterNumber); }
};

} // namespace kb
