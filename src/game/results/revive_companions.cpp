/*
 * Fits a revive panel to the running level each time it is enabled: the repair buttons get the
 * kind's own repair or the lesson's, and one of the figures is shown. The rating and older store
 * buttons only decide whether to hide themselves.
 */
#include "game/results/revive_companions.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/store/iap_upsell.hpp"
#include "game/open_world/free_drive/stars.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr Saved<int> kLastFigure{"revivenpc"};
constexpr Saved<bool> kRated{"rated"};

/// The two ways to mend one kind of level.
struct Repair {
    std::function<void()> byVideo;
    std::function<void()> withPass;
};

/// The running kind's, where it has its own; a lesson's otherwise.
Repair repairOfRunningKind() {
    const EventKind& kind = runningKind().own();
    Repair repair{[] { UIManager::ui->WatchAd("revive_video"); }, [] { UIManager::ui->ReviveWithoutAds(); }};
    // The lambda holds a reference to the kind, so the kind must outlive the button's
    // subscription.
    if (kind.ownRepairByVideo()) repair.byVideo = [&kind] { kind.repairByVideo(); };
    if (kind.ownRepairWithPass()) repair.withPass = [&kind] { kind.repairWithPass(); };
    return repair;
}

} // namespace

void SpecialEventReviveScreenManager::AssignTheData() {
    const auto assign = [this](const Ref<ui::Button>& button, const std::function<void()>& repair,
                               std::optional<bool> shown) {
        if (!button) return;
        // An empty value leaves the button's visibility as it was set elsewhere.
        if (shown) button->object().setActive(*shown);
        // The panel can be enabled many times; without this, each enabling would add one more
        // repair to a single tap.
        button->onTap.unsubscribe(this);
        button->onTap.subscribe(this, repair);
    };
    const bool hasPass = AllAccessPassOwned;
    IAPUpsellManager::source = runningKind().results.revivePackSource;
    const Repair repair = repairOfRunningKind();
    assign(fixNowRhs, repair.byVideo, {});
    for (const auto& button : {fixNowLeft, fixNowLhs}) assign(button, repair.byVideo, !hasPass);
    for (const auto& button : {fixNowLeftWithoutAds, fixNowLhsWithoutAds}) assign(button, repair.withPass, hasPass);
}

void RevivePanelNpcAlternator::onEnable() {
    if (npcs.size() < 2) return Log::warn("{} needs two figures", object().path());
    std::optional<int> figure = runningKind().results.reviveFigure;
    if (!figure) {
        // A pedestrian loss leaves the figures alone and uses up no turn.
        if (gameOverByPedestrian) return;
        // With nothing saved figure 0 comes first; a saved 0 then gives 1, and a saved 1 gives 0
        // again.
        figure = kLastFigure.exists() && kLastFigure != 1 ? 1 : 0;
        kLastFigure = *figure;
    }
    for (int index = 0; const Ref<Object>& each : npcs) each->setActive(index++ == *figure);
}

void RateUsButton::onStart() {
    // Stays only while dynamic_rateus is on and no rating has been given; otherwise the star label
    // goes with it.
    if (GameConstants::dynamic_rateus && !kRated) return;
    if (StarsRequired* label = findOfType<StarsRequired>()) label->object().setActive(false);
    object().setActive(false);
}

void PurchaseButtons::onEnable() {
    if (myType == 0 && GameConstants::dynamic_rateus) object().setActive(false);
}

} // namespace kb
