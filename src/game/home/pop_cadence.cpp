/*
 * Shows the home's arrival popups one at a time from a queue shared through queue().
 * initCaddenceSequence() and enqueue() fill it; checkCadenceAndShowPopup() takes kinds from the
 * head until one opens, and is called again through either subscribed event to move on. When the
 * queue runs out with nothing opened, NoPopupsPending is raised. The state in the queue carries
 * the update and first-launch cases over to later calls.
 */
#include "game/home/pop_cadence.hpp"

#include "game/data/run_state.hpp"
#include "game/data/saved_settings.hpp"
#include "game/home/chapter_select.hpp"
#include "game/home/update_popup.hpp"
#include "game/home/whats_new.hpp"
#include "game/offers/store/iap_upsell.hpp"
#include "game/rewards/crates/crate_events.hpp"
#include "game/rewards/crates/crate_flow.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/rewards/scratch/scratch_cards.hpp"
#include "game/shell/startup/save_migrations.hpp"

namespace kb {

using namespace ZivGameConstants;
using enum CadencePoups;

namespace {

bool hasBeenUpdated() {
    // Both saved versions must be older than the running one; if either has caught up, this no
    // longer counts as an update.
    return kInstalledAppVersion < ApplicationVersion() && kLastInstalledVersion < ApplicationVersion();
}

} // namespace

void PopCadenceHandler::onAwake() {
    instance = this;
    CrateSystemUIHandler::autDailyRewards = false;
}

void PopCadenceHandler::onEnable() {
    CheckCadenceAction.subscribe(this, &PopCadenceHandler::checkCadenceAndShowPopup);
    // The crates' popups ask for the next arrival popup when they close.
    CrateSystemUIHandler::CheckCadence.subscribe(this, &PopCadenceHandler::checkCadenceAndShowPopup);
}

void PopCadenceHandler::onDisable() {
    CheckCadenceAction.unsubscribe(this);
    CrateSystemUIHandler::CheckCadence.unsubscribe(this);
}

void PopCadenceHandler::initCaddenceSequence(bool isFirstLaunch) {
    Queue& run = queue();
    // A first launch empties the queue and adds nothing. The next ordinary call finds
    // SKIP_DAILY_REWARDS, so it keeps what has been queued since and adds the three update kinds
    // behind it. In UPDATE_SCENARIO the queue is emptied and left so.
    if (isFirstLaunch || run.state != CADENCE_FLOW_STATE::SKIP_DAILY_REWARDS) run.cadencePoups.clear();
    if (isFirstLaunch) {
        run.state = CADENCE_FLOW_STATE::SKIP_DAILY_REWARDS;
    } else if (run.state != CADENCE_FLOW_STATE::UPDATE_SCENARIO) {
        for (const CadencePoups kind : {UPDATE_POPUP, UPDATE_REWARD_POPUP, WHATSNEW}) enqueue(kind);
    }
}

void PopCadenceHandler::enqueue(CadencePoups kind) {
    // These two kinds can be queued again after they have had their turn; the others get one turn,
    // as popupShown keeps them out. No kind is queued twice at once.
    const bool mayReturn = kind == IAP_UPSELL || kind == RECOMMENDED_CONTENT;
    Queue& run = queue();
    if (std::ranges::count(run.cadencePoups, kind) > 0) return;
    if (mayReturn || std::ranges::count(run.popupShown, kind) == 0) run.cadencePoups.push_back(kind);
}

void PopCadenceHandler::checkCadenceAndShowPopup() {
    Queue& run = queue();
    while (!run.cadencePoups.empty()) {
        // Copied rather than referenced, because tryToShow() may itself erase entries from the
        // queue.
        const CadencePoups kind = run.cadencePoups.front();
        // Without the chapter screen nothing can be shown, so the whole queue drains and
        // NoPopupsPending is raised.
        const bool shown = ChapterSelect::_inst && tryToShow(kind);
        // The news keep their place at the head until their last page has ended the update.
        if (shown && kind == WHATSNEW && hasBeenUpdated()) return;
        std::erase(run.cadencePoups, kind);
        // A kind that declined to open is recorded too, so it has used up its turn just like one
        // that was shown.
        if (std::ranges::count(run.popupShown, kind) == 0) run.popupShown.push_back(kind);
        if (shown) return;
    }
    NoPopupsPending.raise();
}

bool PopCadenceHandler::tryToShow(CadencePoups kind) {
    switch (kind) {
    case UPDATE_POPUP: return tryUpdate();
    case UPDATE_REWARD_POPUP: return tryUpdateReward();
    case WHATSNEW: return tryWhatsNew();
    case DAILY_REWARDS: return tryCrates();
    case IAP_UPSELL: return tryPackUpsell();
    case RECOMMENDED_CONTENT: return ChapterSelect::_inst->ShowRecommendedPopup();
    default: return false;
    }
}

bool PopCadenceHandler::tryPackUpsell() {
    IAPUpsellManager* upsell = IAPUpsellManager::instance.get();
    if (!upsell || !upsell->canShowUpsell()) return false;
    upsell->ShowNextUpsellUI(SpecialOfferShowPosition::IAPUpsell_HomeScreen);
    // Asking for the next upsell doesn't prove that one opened; returning false lets the queue go
    // on to the next popup instead of waiting on nothing.
    return upsell->isUIActive();
}

bool PopCadenceHandler::tryCrates() {
    const CrateSystemManager* crates = Crates::Manager();
    CrateSystemUIHandler* handler = CrateSystemUIHandler::Instance();
    // A scratch card is enough to open the crates' popup even when no crate is available.
    const bool cardDue = ScratchCardsAvailableCount() > 0 || iSscratchAvailableByTime;
    if (!crates || !handler || !(crates->IsCrateAvailable() || cardDue)) return false;
    CrateEvents::EventSource = "auto";
    handler->ShowAllCratesPopup();
    CrateSystemUIHandler::autDailyRewards = true;
    return true;
}

bool PopCadenceHandler::tryUpdate() {
    if (!ChapterSelect::_inst->ShowUpdatePopup()) return false;
    // This state keeps later calls of initCaddenceSequence() from queueing the update popups
    // again.
    queue().state = CADENCE_FLOW_STATE::UPDATE_SCENARIO;
    return true;
}

bool PopCadenceHandler::tryUpdateReward() {
    // Needs a real update and a reward version older than the running one, so a reward already
    // given for this version isn't offered again.
    if (UpdatePopup::RewardGivenVersion >= ApplicationVersion() || !hasBeenUpdated()) return false;
    TimesUpdatePopupShown = 0;
    ChapterSelect::_inst->updateGameRewardsPopup->setActive(true);
    return true;
}

bool PopCadenceHandler::tryWhatsNew() {
    const Ref<WhatsNewHandler> news = ChapterSelect::_inst->whatsnewPopup;
    if (!isWhatsNePopupEnabled || !hasBeenUpdated() || !news->canShowWhatsNewPopup()) return false;
    news->ShowWhatsNewPoup();
    news->object().setActive(true);
    news->resetAfterLastPage();
    // The news take the place of the daily rewards: a crates popup still waiting in the queue is
    // dropped and won't follow them.
    std::erase(queue().cadencePoups, DAILY_REWARDS);
    queue().state = CADENCE_FLOW_STATE::WHATS_NEW_SCENARIO;
    return true;
}

} // namespace kb
