#pragma once

#include "engine/core/scene.hpp"
#include "engine/ui/query.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "scenes/scenes.hpp"
#include "support/platform_test.hpp"

namespace kb {

/// The whole game, started by a player who has been through the first visit, and waiting at home.
class AtHome : public PlatformTest {
protected:
    void SetUp() override {
        ZivGameConstants::ZivGDPRPopupShown = true;
        ZivGameConstants::ZivConsentShown = 2;
        ZivGameConstants::OnetimeLevelSelect = true;
        scenes::registerAll();
        SceneManager::load(scenes::kFirstScene);
        ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }));
        runSeconds(1);
    }

    static bool shows(std::string_view name) {
        return std::ranges::count(ui::visibleWidgets(), name, &Object::name) > 0;
    }
};

} // namespace kb
