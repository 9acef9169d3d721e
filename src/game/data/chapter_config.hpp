#pragma once

#include "engine/core/json.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"

namespace kb {

struct CharIntroSettings {
    /// A text key.
    std::string IntroText;
    int AnimNo = 0;
};

/// One chapter's definition: the resource "ChapterData/<mode name>", read from assets/chapters.
/// Levels count from 1, pictures are resource names and texts are text keys.
class ChapterConfig {
public:
    /// Null for a mode that has no lessons.
    static ChapterConfig* find(GameMode mode);
    /// In the order a player meets them.
    static std::vector<ChapterConfig*> all();
    static ChapterConfig read(GameMode mode, const Json& document);

    GameMode mode = GameMode::School;
    /// The answers of the last `GetMapConfig` and `GetLightMode`.
    MapConfig mapConfig = MapConfig::City1;
    LightMode lightMode = LightMode::Day;

    int ChapterLevelCount = 0;
    int UnlockCoins = 0;
    int RequiredLevelsToUnlock = 0;
    std::string ChapterPopupImage;
    std::string ChapterText;
    std::string DaySprite = "LightModeImage/Day";
    std::string DuskSprite = "LightModeImage/Dusk";
    std::string NightSprite = "LightModeImage/Night";

    /// The id of the vehicle that comes with the chapter; empty for none.
    std::string DefaultVehiclePrefab;
    std::string DefaultVehicleToUnlockSprite;
    VehicleCategory _vehicleCategory = VehicleCategory::BUS;

    std::vector<CharIntroSettings> IntroSettings;
    /// Shown at the first hit, and when one point of health is left.
    std::string FirstDamageText;
    std::string LastDamageText;

    // The level scenes played in each region and light, and those that have traffic.
    TextList _City1Scenes;
    TextList _City2Scenes;
    TextList _City1DuskScenes;
    TextList _City2DuskScenes;
    TextList _City1NightScenes;
    TextList _City2NightScenes;
    TextList _ITSLevels;

    std::string name() const { return nameOf(mode); }
    /// "School_Level_3".
    std::string sceneName(int levelNo) const;

    MapConfig GetMapConfig(int levelNo);
    LightMode GetLightMode(int levelNo);
    bool isITS(int levelNo) const;
    std::string GetIntroTexts(int levelNo) const;
    int GetIntroAnimNo(int levelNo) const;
    /// Every kind of vehicle may play every chapter.
    bool isVehicleCategory(VehicleCategory) const { return true; }

    IntList GetDayLevels() const;
    IntList GetDuskLevels() const;
    /// Sorted, unlike the other two.
    IntList GetNightLevels() const;
    std::optional<int> GetNextNightLevel(int currentLevel) const;
    bool IsNightLevel(int currentLevel) const;
    bool IsHavingNightLevel() const;

private:
    bool lists(const TextList& scenes, int levelNo) const;
    CharIntroSettings introOf(int levelNo) const;
};

} // namespace kb
