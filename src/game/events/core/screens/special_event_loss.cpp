#include "game/events/core/screens/special_event_loss.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/stunt/stunt_event.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

SpecialEventLossPanel* SpecialEventLossPanel::showForRun(Reason reason, int buttons) {
    if (GameManager* level = GameManager::gameManager.get()) {
        level->currentGameState = GameManager::AllGameStates::PAUSED;
        if (level->myCar) {
            level->myCar->activeControl = false;
            level->myCar->ToggleVehicleAudio(false, true);
        }
        level->stopCar();
    }
    if (UIManager* hud = UIManager::ui.get()) {
        hud->HideOnScreenUI();
        hud->isCarDamaged = true;
    }
    if (FunLevelHud::instance) setActiveIfAny(FunLevelHud::instance->counter, false);
    const int coins = StuntSpecialEventResult::GetCoinsEarnedForEvents();
    const int stars = StuntSpecialEventResult::GetStarsEarned(static_cast<float>(TotalCollectibleCollected),
                                                              static_cast<float>(MaximumCollectible));
    TotalReward = OpenWorldEventsCoinEarned = coins;
    // The panel has no claim of its own: what it shows as the total is the player's as it comes up.
    ScoreManager::UpdateCoinBalance(coins);
    AnalyticsEvent("display_level_lose_screen")
        .comboTag()
        .add("event_name", snakeCase(SpecialEventName))
        .add("bonus_type", SpecialEventType)
        .add("bonus_level", SpecialEventIndex)
        .action("shown")
        .add("button_name", "none")
        .add("item_name", CarToLoad.empty() ? CurrentCar.get() : CarToLoad)
        .add("item_category", "car")
        .add("item_no", CarNoInGarage)
        .add("count_coins", coins)
        .add("count_target_score", MaximumCollectible)
        .add("end_reason", "lose")
        .add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .addIf(IsChristmasEvent(), "event_level_status",
               store::has(SpecialEventType + "wonChristmasLevel") ? "retry" : "new")
        .add("event_level_type", "ow_fun_level")
        .send();
    return show(reason, stars, coins, buttons);
}

SpecialEventLossPanel* SpecialEventLossPanel::show(int reason, int starCount, int coins, int buttons) {
    if (!instance) placeAmongHudScreens(Template::load(kTemplate).instantiate());
    SpecialEventLossPanel* shown = instance.get();
    if (!shown || !shown->panel) return nullptr;
    for (int index = 0; const Ref<ui::Text>& text : shown->statusTexts)
        if (text) text->object().setActive(index++ == reason);
    if (shown->lossyouGotCount)
        shown->lossyouGotCount->setText(fmt::format("{}/{}", TotalCollectibleCollected, MaximumCollectible));
    if (shown->losseventIcon) shown->losseventIcon->sprite = Resources::find<Texture>(IconToShowInInterim);
    if (shown->lossyourBonus) shown->lossyourBonus->setNumber(coins);
    for (int index = 0; const Ref<Object>& star : shown->stars) setActiveIfAny(star, index++ < starCount);
    for (const Ref<Object>& button : shown->levelLossButtons) setActiveIfAny(button, false);
    shown->panel->setActive(true);
    shown->run(shown->ShowSpecialEventLevellossButtons(buttons));
    return shown;
}

Routine SpecialEventLossPanel::ShowSpecialEventLevellossButtons(int buttons) {
    co_await nextFrame();
    co_await realSeconds(kButtonsDelay);
    if (isAlreadyClaimed) co_return;
    for (int index = 0; const Ref<Object>& button : levelLossButtons) setActiveIfAny(button, index++ < buttons);
}

void SpecialEventLossPanel::onDestroy() {
    if (instance.get() == this) instance = {};
}

void SpecialEventLossPanel::hide() { setActiveIfAny(panel, false); }

// The level's flow sees the panel up as it chooses the way on, which it reports as taken from here.
void SpecialEventLossPanel::TryAgain() {
    if (goOnwardFromLevel(LevelFlow::Onward::Replay) == LevelFlow::OnwardBy::Taken) hide();
}

void SpecialEventLossPanel::Next() {
    if (goOnwardFromLevel(LevelFlow::Onward::Next) == LevelFlow::OnwardBy::Taken) hide();
}

void SpecialEventLossPanel::BackToOpenWorld() {
    UIManager* hud = UIManager::ui.get();
    if (!hud) return;
    hud->ButtonNameForThisIntrestitial("back_to_openworld");
    hud->ShowIntrestitialForBackToOpenWorld("lose");
    // The way back sees the panel up, and reports the level as lost.
    hud->BackToOPenWorld("splevent_lose");
    hide();
}

} // namespace kb
