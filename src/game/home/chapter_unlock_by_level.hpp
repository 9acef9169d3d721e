#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"

namespace kb {

class ChapterConfig;

/// For the game-over screen: unlocks the chapters that completed levels have earned, as soon as it
/// wakes, and holds the popup that announces one.
class ChapterUnlockByLevelPopUpController : public Component {
public:
    Ref<Object> ChapterUnlockPopUp;
    Ref<ui::Text> ChapterUnlockedText;
    Ref<ui::Text> ChapterUnlockedContentText;
    Ref<ui::Image> UnlockedGameModeImage;
    Ref<ui::Image> UnlockedVehicleImage;

    /// The last one unlocked or announced.
    GameMode UnlockedGameMode = GameMode::School;
    bool isUnlockedNewChapter = false;

    void UnlockChaptersByLevel(const std::string& source);
    void ShowChapterUnlockPopup(const ChapterConfig& chapter);

    // The popup's buttons.
    void PlayNewLevel();
    void Later();
    void ShowGameOver();

private:
    void onAwake() override { UnlockChaptersByLevel("gameover"); }
};

} // namespace kb
