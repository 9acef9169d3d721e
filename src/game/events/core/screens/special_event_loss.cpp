/*
 * Puts the loss panel over the level and leads the player on from it. show() makes the panel once,
 * fills it for the present loss and starts a routine that reveals the ways on after a wait. The
 * panel is found through a static instance, set as it awakes and cleared as it is destroyed;
 * hiding only switches it off, so the next loss uses it again.
 */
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
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

SpecialEventLossPanel* SpecialEventLossPanel::show(int reason, int starCount, int coins, int buttons) {
    if (!instance) placeAmongHudScreens(Template::load(kTemplate).instantiate());
    SpecialEventLossPanel* shown = instance.get();
    if (!shown || !shown->panel) return nullptr;
    // The reason is matched by position: Wrecked is 0 and lights the first text, Missed is 1 and
    // lights the second. The rest go off, which clears an earlier loss.
    for (int index = 0; const Ref<ui::Text>& text : shown->statusTexts)
        if (text) text->object().setActive(index++ == reason);
    if (shown->lossyouGotCount)
        shown->lossyouGotCount->setText(fmt::format("{}/{}", specialEventState().TotalCollectibleCollected,
                                                    specialEventState().MaximumCollectible));
    if (shown->losseventIcon)
        shown->losseventIcon->sprite = Resources::find<Texture>(specialEventState().IconToShowInInterim);
    if (shown->lossyourBonus) shown->lossyourBonus->setNumber(coins);
    // With a starCount of 2, stars 0 and 1 show and later ones are hidden.
    for (int index = 0; const Ref<Object>& star : shown->stars) setActiveIfAny(star, index++ < starCount);
    // The panel is reused, so buttons left from an earlier loss are hidden before it appears.
    for (const Ref<Object>& button : shown->levelLossButtons) setActiveIfAny(button, false);
    shown->panel->setActive(true);
    shown->run(shown->ShowSpecialEventLevellossButtons(buttons));
    return shown;
}

Routine SpecialEventLossPanel::ShowSpecialEventLevellossButtons(int buttons) {
    co_await nextFrame();
    co_await realSeconds(kButtonsDelay);
    // Looked at after the wait, not before: a reward claimed in the meantime keeps the buttons
    // hidden.
    if (isAlreadyClaimed) co_return;
    // With 2 buttons, try again and the way to the open world show, and next stays hidden.
    for (int index = 0; const Ref<Object>& button : levelLossButtons) setActiveIfAny(button, index++ < buttons);
}

void SpecialEventLossPanel::onDestroy() {
    // Only the registered panel clears the link, so a newer one that has taken its place stays
    // reachable.
    if (instance.get() == this) instance = {};
}

void SpecialEventLossPanel::hide() { setActiveIfAny(panel, false); }

// The level's flow sees the panel up as it chooses the way on, which it reports as taken from here.
void SpecialEventLossPanel::TryAgain() {
    // If the flow does not take the request, the panel stays up and the player can choose again.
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
