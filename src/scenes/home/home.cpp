/*
 * Makes the home screen's scenes and rating popup available by name, and fills the links through
 * which other code reaches the home screen.
 */
#include "scenes/home/home.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "game/home/also_play.hpp"
#include "game/home/chapter_select.hpp"
#include "game/home/chapter_unlock_popup.hpp"
#include "game/home/level_select.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/popups/rate_us.hpp"
#include "game/shell/shell_links.hpp"
#include "scenes/home/home_popups.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/shell/menu_screens.hpp"

namespace kb::scenes {

// Has to run before one of these names is asked for or one of these links is called.
void registerHome() {
    registerTownPictures();
    SceneManager::define(ChapterSelect::kSceneName, buildHomeScreen);
    SceneManager::define(LevelSelect::kSceneName, buildLevelList);
    Template::define(std::string(Popup::PrefabPath).append(RateUsPopup::kName), buildRateUsPopup);

    // Reads the source at each call, so a later change is seen.
    links::dailyRewardSource = [] { return ChapterSelect::DailyRewardSource; };
    links::fetchAlsoPlay = [] {
        if (DynamicAlsoPlay::alsoPlay) DynamicAlsoPlay::alsoPlay->FetchAlsoPlay();
    };
    // Without a popup instance, no event is logged.
    links::logFreeDriveVideoCount = [] {
        if (ChapterUnlockPopup::instance) ChapterUnlockPopup::GAFreeDriveVideoCountEvent();
    };
}

void addHomeServices(Scene& scene) { scene.add("DynamicAlsoPlay").add<DynamicAlsoPlay>(); }

} // namespace kb::scenes
