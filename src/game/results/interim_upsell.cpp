/*
 * Fills one slot of the results with praise, an offer or the stand-by object, tried in that order.
 * Init makes the choice: praise for an eligible new player, then an offer while useUpsellList is
 * set, with a ready VIP crate ahead of the saved rotation. A chosen offer is shown, pointed at if
 * its introduction is due, and reported. isOnboarding, once set, makes taps on an offer send the
 * onboarding event as well as the panel's own.
 */
#include "game/results/interim_upsell.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/rewards/crates/crate_panels.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/rewards/scratch/scratch_cards.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/widgets/onboarding_pointer.hpp"

#include <array>

namespace kb {

using namespace ZivGameConstants;

namespace {

// Both arrays are indexed by the value of Upsell, so all three must keep the same order: 1 is
// FreeCrate here and free_crate below.
constexpr std::array kNames{"VIPCrate", "FreeCrate", "ScratchCard"};
constexpr std::array kAnalyticsNames{"vip_crate", "free_crate", "scratch_card"};

} // namespace

std::optional<InterimUpsell::Upsell> InterimUpsell::parse(const std::string& name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<Upsell>(i);
    return std::nullopt;
}

const char* InterimUpsell::analyticsName(Upsell upsell) { return kAnalyticsNames[static_cast<std::size_t>(upsell)]; }

void InterimUpsell::onStart() { Init(); }

bool InterimUpsell::isEligibleForPraise() const {
    const bool eligible =
        drivePraised == 0 && isNewUser && gameMode == GameMode::School && GameManager::lastLevel().thisLevelNumber == 1;
    // The first check that fails with nothing saved yet closes the chance for good. A new player
    // whose first check comes after level 2 gets 1 saved here, and finishing level 1 later brings
    // no praise.
    if (!eligible && !drivePraised.exists()) drivePraised = 1;
    return eligible;
}

bool InterimUpsell::isEligibleForFreeCratePointer() const {
    const CrateSystemManager* crates = Crates::Manager();
    const bool eligible = isNewUser && freeCrateOnboard == 0 && crates && crates->IsFreeCrateReady();
    // A crate that is not ready, or a missing manager, also counts as a failed check and uses up
    // the pointer if nothing was saved before.
    if (!eligible && !freeCrateOnboard.exists()) freeCrateOnboard = 1;
    return eligible;
}

bool InterimUpsell::IsDrivePraiseActive() const { return praiseTitle1 && praiseTitle1->activeInHierarchy(); }

void InterimUpsell::showPraise() {
    for (const Ref<Object>& each : {praiseTitle1, praiseTitle2, praiseDesc}) setActiveIfAny(each, true);
    drivePraised = 1;
    isOnboarding = true;
}

std::optional<InterimUpsell::Upsell> InterimUpsell::nextInOrder() {
    // The saved index can outlast a change of the order, so one that no longer fits starts again
    // at 0. An empty order leaves the loop without a turn and gives no offer.
    if (!IsValidUpsellOrderIndex(UpsellOrderIndex)) UpsellOrderIndex = 0;
    // One pass over the order: a name that is no offer is passed over.
    for (std::size_t tried = 0; tried < upsellOrder.size(); ++tried) {
        const std::optional<Upsell> upsell = parse(upsellOrder[static_cast<std::size_t>(UpsellOrderIndex.get())]);
        // Moves on before the name is judged, so an unknown name does not hold up the rotation.
        // With two names the index goes from 0 to 1 and back to 0.
        UpsellOrderIndex = UpsellOrderIndex + 1 == std::ssize(upsellOrder) ? 0 : UpsellOrderIndex + 1;
        if (upsell) return upsell;
    }
    return std::nullopt;
}

std::optional<InterimUpsell::Upsell> InterimUpsell::Init() {
    const auto otherwiseShown = [this] {
        setActiveIfAny(otherwise, true);
        return std::nullopt;
    };
    // A bonus level is no lesson: its results have the wheel beside their own panels.
    if (!isPlayingBonusLevel && isEligibleForPraise()) {
        showPraise();
        return std::nullopt;
    }
    if (!useUpsellList || isPlayingBonusLevel) return otherwiseShown();
    const CrateSystemManager* crates = Crates::Manager();
    // A ready VIP crate does not touch the saved index, so the rotation later resumes where it
    // stood.
    const std::optional<Upsell> upsell = crates && crates->IsVIPCrateReady() ? Upsell::VIPCrate : nextInOrder();
    if (!upsell) return otherwiseShown();
    const auto index = static_cast<std::size_t>(*upsell);
    if (index < upsellItems.size()) setActiveIfAny(upsellItems[index], true);
    // Cleared only once an offer is found; after praise, or a pass without a usable name, later
    // results may still bring one.
    useUpsellList = false;
    shown_ = upsell;
    point(*upsell);
    panelEvent(*upsell, "shown");
    return upsell;
}

void InterimUpsell::point(Upsell upsell) {
    switch (upsell) {
    case Upsell::ScratchCard:
        // Tested before anything is reported, so an offer already introduced is shown without a
        // pointer and leaves isOnboarding as it was.
        if (!ScratchCardManagerUI::IsEligibleForOnboarding()) return;
        isOnboarding = true;
        onboardingEvent("shown", analyticsName(upsell));
        if (scratchCardClaim) OnboardingPointer::Point(*scratchCardClaim, OnboardingPointer::Direction::Right);
        ScratchCardManagerUI::SetOnboardCompleted();
        return;
    case Upsell::FreeCrate:
        if (!isEligibleForFreeCratePointer()) return;
        isOnboarding = true;
        onboardingEvent("shown", analyticsName(upsell));
        if (freeCrateUpsellHandler) freeCrateUpsellHandler->ShowOnboarding();
        // Saved as soon as the pointer is due, so the next check fails and it is not shown again.
        freeCrateOnboard = 1;
        return;
    case Upsell::VIPCrate: return;
    }
}

void InterimUpsell::TriggerUpsellItemTapEvent(const std::string& upsellName) {
    const std::optional<Upsell> upsell = parse(upsellName);
    // A name that matches no offer exactly sends no event.
    if (!upsell) return;
    panelEvent(*upsell, "tap");
    if (isOnboarding) onboardingEvent("tap", analyticsName(*upsell));
}

void InterimUpsell::panelEvent(Upsell upsell, const std::string& action) const {
    AnalyticsEvent("display_interim_rightpanel")
        .comboTag()
        .add("content_name", toLower(GetCurrentChapterName()))
        .add("level", currentLevelNo)
        .action(action)
        .add("button_name", upsell == Upsell::ScratchCard ? "scratch_now" : "claim_now")
        .add("type", analyticsName(upsell))
        .send();
}

void InterimUpsell::onboardingEvent(const std::string& action, const std::string& buttonName) const {
    AnalyticsEvent("get_ftue_flow")
        .add("content_name", toLower(GetCurrentChapterName()))
        .add("level", currentLevelNo)
        .action(action)
        .add("button_name", buttonName)
        .source("interim_screen")
        .send();
}

void InterimUpsell::setNextInteractable(bool interactable) {
    if (nextButton) nextButton->interactable = interactable;
}

} // namespace kb
