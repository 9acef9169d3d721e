/*
 * Brings up the revive panel of an event that has its own, with the steps that events share around
 * it: repair by video, the words for lost lives, silencing the car, the event list and the placing
 * of screens. show() makes the panel once, registers it with the HUD and sets its ways out afresh
 * for the level being played. Placement needs the HUD; without one a screen stays where it was.
 */
#include "game/events/core/screens/special_event_revive.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/text.hpp"
#include "game/data/level_kind.hpp"
#include "game/level/level_flow.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/vehicle/car_sound_settings.hpp"

namespace kb {

void repairByVideo(const char* placement, std::function<void(const std::string& action, AdsType shown)> repaired) {
    UIManager* hud = UIManager::ui.get();
    // Without a HUD no video is requested, and the callback is never called.
    if (!hud) return;
    ZivAdHelper::RewardedVideoTypeForEvents = placement;
    const auto watched = [repaired = std::move(repaired)](AdsType shown) {
        repaired(shown == AdsType::intertitial_video ? "rv_to_interstitials" : "video", shown);
    };
    requestRewardedVideo(hud, {.placement = placement, .reward = VideoReward::revive, .onWatched = watched});
}

void showLivesLost(SpecialEventRevivePanel& revive, int lives) {
    if (!revive.lossText) return;
    // One life has a key without a number; any other count, zero included, is passed into the
    // plural text.
    if (lives == 1)
        revive.lossText->setKey("EventRevive.LifeLost");
    else
        revive.lossText->setKey("EventRevive.LivesLost", {std::to_string(lives)});
}

void placeAmongHudScreens(Object& screen) {
    const UIManager* hud = UIManager::ui.get();
    if (!hud) return;
    // Just under the event list that its level list opens, or else just over the HUD's own revive panel.
    if (Object* list = hud->specialEventDirectAcessPopup.get(); list && list->parent()) {
        screen.setParent(list->parent(), false);
        return screen.setSiblingIndex(list->siblingIndex());
    }
    Object* revive = hud->revivePanel.get();
    if (!revive || !revive->parent()) return;
    screen.setParent(revive->parent(), false);
    // One place above the revive panel: if that sits at index 5, the screen goes to 6.
    screen.setSiblingIndex(revive->siblingIndex() + 1);
}

void placeUnderHudScreens(Object& screen) {
    UIManager* hud = UIManager::ui.get();
    if (!hud) return;
    // Two steps on purpose: the first brings the screen into the HUD's scene, the second frees it
    // from the HUD's root to stand on its own there.
    screen.setParent(&hud->object().root(), false);
    screen.setParent(nullptr, false);
}

void silenceTheWreck() {
    if (CarSoundSettings::instance) CarSoundSettings::instance->DisableAudio();
}

LevelFlow::OnwardBy listTheEvents() {
    // Stay tells the asking screen that no list opened, so it should remain.
    if (!UIManager::ui) return LevelFlow::OnwardBy::Stay;
    UIManager::ui->ShowSpecialEventDirectAcessPopupInternal();
    return LevelFlow::OnwardBy::Taken;
}

SpecialEventRevivePanel* SpecialEventRevivePanel::show() {
    if (!instance) placeAmongHudScreens(Template::load(kTemplate).instantiate());
    SpecialEventRevivePanel* revive = instance.get();
    if (!revive || !revive->panel) return nullptr;
    if (UIManager* hud = UIManager::ui.get()) {
        hud->eventRevivePanel = revive->panel;
        hud->HideOnScreenUI();
    }
    // Every kind's list of levels leads somewhere from here: its own list, or the events'.
    setActiveIfAny(revive->levelSelectButton, true);
    setActiveIfAny(revive->garageButton, SceneManager::canLoad("Garage"));
    // Set back to the city's words on every show, so a kind with other words must set them after
    // this returns.
    if (revive->backToMapText) revive->backToMapText->setKey(kBackToTheCity);
    revive->panel->setActive(true);
    const bool runsLevel = isRunOfLevelsLevel();
    // Next and the run's ways out are alternatives: a level of a run hides the first and shows the
    // others.
    setActiveIfAny(revive->nextButton, !runsLevel);
    if (runsLevel)
        for (const Ref<Object>& way : revive->runsWaysOut) setActiveIfAny(way, true);
    return revive;
}

SpecialEventRevivePanel* SpecialEventRevivePanel::showForParkMission() {
    SpecialEventRevivePanel* revive = show();
    if (!revive) return nullptr;
    // The HUD now holds the same panel under two names, since show() has already set it as the
    // event revive panel.
    if (UIManager* hud = UIManager::ui.get()) hud->zooPassengerRevive = revive->panel;
    return revive;
}

} // namespace kb
