#pragma once

#include "engine/core/component.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/light_mode.hpp"

#include <vector>

namespace kb {

class ChapterConfig;

/// Starts levels: every screen that plays, replays or advances one goes through it. Kept across scenes.
class LevelDataManager : public Component {
public:
    using MAPS = kb::MAPS;

    static constexpr auto kUnavailableDialog = "LevelUnavailable";
    /// The signals and pedestrians of both towns.
    static constexpr auto kOpenWorldLightsScene = "Traffic_Lights_FreeDrive";
    static inline Ref<LevelDataManager> instance;

    /// In the order a player meets them.
    std::vector<ChapterConfig*> ChapterConfigData;

    /// These two start that level of the current chapter, behind the loading screen.
    void RestartLevel(const std::string& levelText);
    void LoadNextLevel(int levelNum);
    /// The same with no loading screen, for a caller that shows its own. A level that can't be had
    /// ends in `onFailure`.
    Routine StartSceneCo(int levelno, std::function<void()> onFailure = abandonLevelStart);
    /// Downloads the chapters' pack unless it is here, then shows the intro panel, which starts level 1.
    void LoadLevelPostChapterDownload(const std::string& source);
    static void onChaptersDownloaded();
    /// Tells the player that the level can't be started, and goes back to the home screen.
    static void abandonLevelStart();

    /// Adds the signals of the region that the current level is played in, or of the open world.
    void LoadTrafficLightScene();
    static void UnlockChapters();

    /// Free drive again, in the light it was last driven in, from the next spawn scene.
    void RestartFreeDrive();
    /// Every way into the safari park: refused offline without the pass; else the park's pack is downloaded unless
    /// it is here, the vehicle for the park chosen, and the park loaded behind its loading panel.
    void LoadSafari(const std::string& source, LightMode lightMode);
    /// Loads the park as though its pack were here, without asking the network.
    void loadSafariOffline(const std::string& source, LightMode lightMode);
    /// The vehicle for the park, from the car in use, as the table of safari vehicles says.
    static void chooseSafariVehicle();

private:
    void loadSafariOnline(const std::string& source, LightMode lightMode);
    /// The park's loading panel; just after the pack's download it still says that the download is complete.
    void showSafariLoadingPanel(bool justDownloaded = false);
    static void onSafariDownloaded(std::string source, LightMode lightMode);

    void onAwake() override;
    void onUpdate() override;
};

/// Flags of the current level that are older than `GameManager`.
namespace GameData {
inline bool levelWon = false;
inline bool canPark = true;

inline void ClearLevelData() { levelWon = canPark = false; }
} // namespace GameData

} // namespace kb
