#pragma once

#include "engine/input/input.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/hud/in_game_hud.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/shell/popups/rate_us.hpp"
#include "scenes/hud/hud.hpp"
#include "support/fingers.hpp"
#include "support/level_test.hpp"

namespace kb {

/// The bare level with the real HUD over it.
class HudTest : public LevelTest {
protected:
    HudTest() {
        scenes::registerHud();
        RateUs::Status = 1; // or the prompt would cover a second revive
        // The bare level is none of the real lessons, and needs no words of theirs.
        for (CharIntroSettings& intro : ChapterConfig::find(GameMode::School)->IntroSettings)
            intro.IntroText = "Chapter.School.Unlocked";
    }

    static UIManager& hud() { return *UIManager::ui; }

    /// Loads a level, and taps through its intro.
    void startDriving(int number = 1, const Content& content = {}) {
        loadLevel(number, 1, content);
        runSeconds(1);
        while (InGameHUD::instance->isAnyPageActive()) tapWidget("Continue");
        runFrames();
    }

    void hold(Key key, bool down = true) {
        Input::Feed::key(key, down);
        runFrames(2);
    }

    void strike(Key key) {
        hold(key);
        hold(key, false);
    }
};

} // namespace kb
