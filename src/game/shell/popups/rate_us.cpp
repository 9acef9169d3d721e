/*
 * Decides when the player may be asked for a rating, and runs the popup that asks. `LevelWon`
 * counts wins while `Status` is 0, `CanReviewGame` weighs that count against the day's prompts,
 * and `Show` records a prompt. The popup's buttons end in `leave`, and a rating started online
 * sets `Status`, which stops both the counting and the asking.
 */
#include "game/shell/popups/rate_us.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/startup/main_controller.hpp"
#include "platform/device.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr float kRuleVersion = 8;
constexpr int kRated = 2;
constexpr int kPromptsADay = 3;
constexpr int kPromptingWins[] = {2, 5, 8};
constexpr Saved<std::string> kAdaptedToRule{"hasadaptedtonewappraterule", "", Flush::Later};

std::chrono::seconds unixNow() { return std::chrono::floor<std::chrono::seconds>(Clock::utcNow().time_since_epoch()); }

void reportPopup(const std::string& buttonName = {}) {
    AnalyticsEvent event("display_custom_rateus_popup");
    if (IsAnyOfTheSpecialEventRunning())
        event.eventBlock();
    else
        event.chapter().level();
    event.shownOrTapped(buttonName).add("count", RateUs::ReviewPromptCount.get()).send();
}

} // namespace

void RateUs::Init() {
    // A stored version of 7 puts `Status` back to 0, even for a player who has rated; a stored 8
    // leaves it alone.
    if (ReviewVersion < kRuleVersion)
        Status = 0;
    else
        kAdaptedToRule = "yes";
}

void RateUs::LevelWon() {
    if (Status != 0) return;
    ++ReviewLevelWins;
    store::save();
}

bool RateUs::CanReviewGame() {
    if (!isInternetAvailable() || Status != 0) return false;
    // The reset comes before the limit is tested; otherwise a player with 3 prompts would stay
    // refused after the 24 hours.
    if (const auto remaining = GetRemainingTime(); remaining.count() <= 0) {
        ReviewPromptCount = 0;
        store::save();
        Log::debug("[RateUs] 24 hours elapsed. Review prompt count reset.");
    } else {
        Log::debug("[RateUs] Remaining time before reset: {} s", remaining.count());
    }
    if (ReviewPromptCount >= kPromptsADay) {
        Log::debug("[RateUs] Daily review prompt limit reached. No more popups today.");
        return false;
    }
    // The count must match exactly: wins 2, 5 and 8 pass, 3 does not.
    if (std::ranges::count(kPromptingWins, ReviewLevelWins.get()) == 0) return false;
    Log::debug("[RateUs] Popup allowed at win #{}, Count={}", ReviewLevelWins.get(), ReviewPromptCount.get());
    return true;
}

// Measured from the latest prompt, since `ReviewPrompted` rewrites the time: an hour after it,
// 82800 s remain. Text that isn't a number gives zero, which counts as elapsed.
std::chrono::seconds RateUs::GetRemainingTime() {
    const std::optional<std::int64_t> promptedAt = parseInteger(ReviewPromptTime.get());
    if (!promptedAt) return {};
    return std::chrono::hours(24) - (unixNow() - std::chrono::seconds(*promptedAt));
}

void RateUs::ReviewPrompted() {
    ++ReviewPromptCount;
    ReviewPromptTime = std::to_string(unixNow().count());
    store::save();
}

void RateUs::ReviewCompleted() {
    Status = kRated;
    // Without this, the next `Init` would set `Status` back to 0.
    ReviewVersion = kRuleVersion;
}

void RateUsPopup::Show() {
    Popup::Show();
    showing_ = true;
    ZivBackButtonHelper::closes(
        BackLayer::ArrivalPopup, *this, [this] { return showing_; }, [this] { Close(); });
    // Counted before the report, so the reported count includes this showing.
    RateUs::ReviewPrompted();
    reportPopup();
}

void RateUsPopup::Close() {
    reportPopup("close");
    leave();
}

void RateUsPopup::RateGame() {
    reportPopup("ratenow");
    leave();
    // Offline, nothing is recorded as rated, so the player can be asked again.
    if (isInternetAvailable()) {
        RateUs::ReviewCompleted();
        platform::device().openLink(RateUsLink);
    } else {
        AnalyticsEvent("display_no_internet").source("rateus_popup").chapter().level().send();
        ShowNoInternetPopup();
    }
}

void RateUsPopup::Later() {
    TriggerPopupTapEvent("later");
    leave();
}

void RateUsPopup::TriggerPopupTapEvent(const std::string& buttonName) {
    AnalyticsEvent("tap_custom_rateus_popup")
        .chapter()
        .level()
        .action("tap")
        .button(buttonName)
        .source("auto_interim")
        .add("count", RateUs::ReviewPromptCount.get())
        .send();
}

void RateUsPopup::leave() {
    showing_ = false;
    // Calls the base directly, because this class's own `Close` would report "close" and call
    // `leave` again.
    Popup::Close();
    // A manager that has been replaced since no longer closes its popups.
    object().setActive(false);
    // Cleared before it runs, so a second `leave` can't call it twice.
    if (const auto goOn = std::exchange(OnRateUsClosed, nullptr)) goOn();
}

} // namespace kb
