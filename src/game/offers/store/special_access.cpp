/*
 * Limits how often the all-access pass is offered, and runs the popup that offers it. LevelWon()
 * counts level ends, CanShowPopup() checks that count against ownership, connection and the prompt
 * limit, and ShowSpecialAccessIAPUpsellPopup() opens the layout that fits the screen. The popup's
 * Show() calls PopupShown(), which stores the count and time that the next check reads. Once the
 * pass is owned, the popup closes and the buttons hide in answer to the same packsChanged event.
 */
#include "game/offers/store/special_access.hpp"

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/offers/store/ziv_iap_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/popups/rate_us.hpp"

#include <charconv>

namespace kb {
namespace {

namespace chrono = std::chrono;
using namespace ZivGameConstants;

// Measured from the latest prompt, not from the first one or from midnight.
constexpr auto kPromptPeriod = chrono::hours(24);
constexpr int kPromptsAPeriod = 3;
/// Screens as square as this or squarer take the tablet's layout.
constexpr float kTabletAspect = 1.34f;

std::optional<std::int64_t> wholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: an empty text, 12a, or a value too large for 64 bits
    // gives nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

void SpecialAccess::LevelWon() {
    LevelWins = LevelWins + 1;
    store::save();
    Log::info("[SpecialAccess] Level win recorded. Wins={}", LevelWins.get());
}

chrono::milliseconds SpecialAccess::GetRemainingTime() {
    const std::optional<std::int64_t> last = wholeNumber(PromptTime);
    // No readable time counts as a period that has run out.
    if (!last) return chrono::milliseconds(0);
    const auto since = Clock::utcNow() - Clock::TimePoint(chrono::seconds(*last));
    // A prompt 20 hours ago leaves 4 hours; one 30 hours ago gives -6 hours. A stored time ahead
    // of the clock gives more than 24 hours.
    return chrono::duration_cast<chrono::milliseconds>(kPromptPeriod - since);
}

bool SpecialAccess::CanShowPopup() {
    if (AllAccessPassOwned) return false;
    if (!isInternetAvailable()) return false;
    // The count is reset here even if the win check below then refuses the popup.
    if (const chrono::milliseconds left = GetRemainingTime(); left <= chrono::milliseconds(0)) {
        PromptCount = 0;
        store::save();
        Log::info("[special access] 24 hours elapsed. Review prompt count reset.");
    } else {
        Log::info("[special access] Remaining time before reset: {} s",
                  chrono::duration_cast<chrono::seconds>(left).count());
    }
    // Prompts at wins 3, 6 and 9 bring the count to 3. A new launch starts the wins again, but its
    // 3rd win is refused until 24 hours after the last of those prompts.
    if (PromptCount >= kPromptsAPeriod) {
        Log::info("[special access] Daily review prompt limit reached. No more popups today.");
        return false;
    }
    const int wins = LevelWins;
    // An exact match, so the check belongs after LevelWon() for the same level end; asked at 4 or
    // 5 wins, it refuses.
    if (wins != 3 && wins != 6 && wins != 9) return false;
    Log::info("[special access] Popup allowed at win #{}, Count={}", wins, PromptCount.get());
    return true;
}

void SpecialAccess::PopupShown() {
    PromptCount = PromptCount + 1;
    // Written in the form wholeNumber() reads back. Each prompt moves the time on, which puts off
    // the reset of the count.
    PromptTime = std::to_string(chrono::duration_cast<chrono::seconds>(Clock::utcNow().time_since_epoch()).count());
    store::save();
    Log::info("[SpecialAccess] Popup shown. Count={}", PromptCount.get());
}

// The popup.

void SpecialAccessIAPPopup::onAwake() {
    // The back key goes through Close(), so it is reported as a tap on close.
    ZivBackButtonHelper::closes(
        BackLayer::ScreenPopup, *this, [this] { return object().activeInHierarchy(); }, [this] { Close(); });
    // The event does not say which pack changed, so ownership is checked. A purchase closes the
    // popup without reporting a close tap.
    ZivIAPHelper::packsChanged.subscribe(this, [this] {
        if (AllAccessPassOwned && object().activeInHierarchy()) closeWithoutEvent();
    });
}

void SpecialAccessIAPPopup::report(const std::string& action, const std::string& buttonName) {
    AnalyticsEvent event("all_access_pass");
    if (IsAnyOfTheSpecialEventRunning())
        event.chapter().eventBlock();
    else
        event.chapter().level();
    event.action(action);
    if (!buttonName.empty()) event.add("button_name", buttonName);
    event.source(specialAccessPopupSource).add("count", RateUs::ReviewPromptCount.get()).send();
}

void SpecialAccessIAPPopup::Show() {
    Popup::Show();
    // Counted here, so that a popup opened without asking CanShowPopup() uses up the limit as
    // well.
    SpecialAccess::PopupShown();
    report("shown");
}

void SpecialAccessIAPPopup::closeWithoutEvent() {
    // A listener may destroy the popup while the event is raised; the reference tells whether it
    // is still there to close.
    const Ref<SpecialAccessIAPPopup> self(this);
    OnPopupClosed.raise();
    // Calls the base version by name, since the override would report a tap and come back here.
    if (self) Popup::Close();
}

void SpecialAccessIAPPopup::Close() {
    report("tap", "close");
    closeWithoutEvent();
}

void SpecialAccessIAPPopup::Later() {
    TriggerPopupTapEvent("later");
    closeWithoutEvent();
}

void SpecialAccessIAPPopup::Buy() {
    TriggerPopupTapEvent("buy");
    // The popup stays open during the purchase; the packsChanged handler closes it once the pass
    // is owned.
    ZivIAPHelper::BuyPack(IAPPackId::SPECIAL_ACCESS);
}

void SpecialAccessIAPPopup::TriggerPopupTapEvent(const std::string& buttonName) { report("tap", buttonName); }

// Buttons that only those without the pass see.

void SpecialAccessButton::onStart() { hideIfOwned(); }
void SpecialAccessButton::onEnable() { ZivIAPHelper::packsChanged.subscribe(this, &SpecialAccessButton::hideIfOwned); }
void SpecialAccessButton::onDisable() { ZivIAPHelper::packsChanged.unsubscribe(this); }
void SpecialAccessButton::hideIfOwned() {
    if (AllAccessPassOwned) object().setActive(false);
}

bool ZivGameConstants::ShowSpecialAccessIAPUpsellPopup(Object& canvas, std::function<void()> onClose) {
    const Vec2 size(Screen::size());
    // 2048 by 1536 gives 1.33 and takes the tablet popup; 1920 by 1080 gives 1.78 and takes the
    // phone's. The lower bound on the height avoids dividing by zero.
    const bool tablet = size.x / std::max(size.y, 1.0f) <= kTabletAspect;
    auto* popup = dynamic_cast<SpecialAccessIAPPopup*>(
        PopupManager::forCanvas(Ref<Object>(&canvas))
            .GetPopup(tablet ? SpecialAccessIAPPopup::kTablet : SpecialAccessIAPPopup::kPhone));
    if (!popup) return false;
    // Subscribed before the popup opens, so that no closing can be missed. When there is no popup,
    // onClose is not called at all.
    if (onClose) popup->OnPopupClosed.subscribeUnowned(std::move(onClose));
    popup->Show();
    return true;
}

} // namespace kb
