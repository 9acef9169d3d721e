/*
 * Drives the coin and blueprint balance displays through three events per currency. `countUp`
 * starts the number climbing and sets a timer; when that runs out, `blast` is raised, which shows
 * the effect on the enabled widgets of that currency, while `pulse` briefly enlarges them. A tap
 * looks up the widget's placement in a table for its analytics names, then leaves the source and
 * the section in shared globals and loads the store scene on top.
 */
#include "game/shell/rewards/balance_widgets.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/data/links.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/toolkit_links.hpp"
#include "kits/tween/tween.hpp"

namespace kb {
namespace {

constexpr float kPulseScale = 1.05f;
constexpr float kPulseSeconds = 0.05f;
constexpr float kBlastSeconds = 2;

/// How a tap on a widget at one placement is reported.
struct StoreEntry {
    // Matched exactly against `SourceForGA`, which is why the tables list both "Interim Screen"
    // and "Interim_Screen".
    std::string_view placement;
    std::string_view tapSource;
    std::string_view storeSource;
};

constexpr StoreEntry kCoinEntries[] = {
    {"Interim Screen", "interim_screen", "interim_screen_store_button"},
    {"Interim_Screen", "interim_screen", "interim_screen_store_button"},
    {"Chapter Select", "chapter_select", "chapter_select_store_button"},
    {"Level Select", "level_select", "level_select_store_button"},
    {"GameOver", "end_screen", "end_screen_store_button"},
    {"Rewards", "gift", "gift"},
    {"academy_level_select", "academy_level_select", "academy_level_selectt_store_button"},
    {"buy_more_seats", "buy_more_seats", "buy_more_seats"},
    {"Catalogue", "garage", "garage_store_button"},
    {"Garage", "garage", "garage_store_button"},
};

constexpr StoreEntry kBlueprintEntries[] = {
    {"GameOver", "end_screen", "end_screen_rbpHud_button"},
    {"Chapter Select", "chapter_select", "chapter_select_rbpHud_button"},
    {"Garage", "garage", "garage_rbpHud_button"},
    {"Catalogue", "garage", "garage_rbpHud_button"},
    {"Level Select", "level_select", "level_select_rbpHud_button"},
    {"Interim Screen", "interim_screen", "interim_rbpHud_button"},
    {"Interim_Screen", "interim_screen", "interim_rbpHud_button"},
    {"Rewards", "gift", "gifts_rbpHud_button"},
};

struct Sources {
    std::string tap;
    std::string store;
};

// Gives nothing for an unlisted placement, and each caller picks its own fallback.
std::optional<Sources> sourcesOf(std::span<const StoreEntry> entries, std::string_view placement) {
    const auto entry = std::ranges::find(entries, placement, &StoreEntry::placement);
    if (entry == entries.end()) return std::nullopt;
    // The dismissal is attempted for "Garage" alone, as `&&` skips the call elsewhere. When it
    // returns true, the coin source becomes "garage_store_button_notenough".
    const bool shortOfFunds = placement == "Garage" && links::dismissNotEnoughPopup();
    return Sources{std::string(entry->tapSource), std::string(entry->storeSource) + (shortOfFunds ? "_notenough" : "")};
}

void loadStore(const std::string& source, StorePreference section) {
    // Both globals are set before the load starts, so the store scene finds them in place.
    ZivGameConstants::storeComingFrom = source;
    ZivGameConstants::_storepreference = section;
    SceneManager::loadAdditive(BalanceWidget::kStoreScene);
}

} // namespace

void BalanceWidget::onEnable() {
    kind_.blast.subscribe(this, &BalanceWidget::EnableAnimations);
    kind_.pulse.subscribe(this, &BalanceWidget::HighlighIcons);
    kind_.countUp.subscribe(this, &BalanceWidget::HighlightTextValue);
    // The resting size that a pulse multiplies and then returns to.
    cacheScale_ = object().localScale();
}

void BalanceWidget::onDisable() {
    kind_.blast.unsubscribe(this);
    kind_.pulse.unsubscribe(this);
    kind_.countUp.unsubscribe(this);
}

void BalanceWidget::onStart() {
    if (!CoinValue) CoinValue = object().getInChildren<ui::Text>();
    if (isRealtimeUpdate) {
        // Unlike the three animation events, this subscription isn't undone in `onDisable`, so a
        // widget disabled later still keeps its number current.
        kind_.currency.changed.subscribe(this, &BalanceWidget::UpdateDisplay);
        // The balance stays as it is. The subscription comes first so that a change raised by this
        // call reaches `UpdateDisplay`.
        kind_.currency.add(0);
    }
    if (auto* button = object().get<ui::Button>(); button && isStoreButton)
        button->onTap.subscribe(this, &BalanceWidget::OpenStore);
}

void BalanceWidget::UpdateDisplay() {
    if (CoinValue) CoinValue->setNumber(kind_.currency.balance());
}

// The pulse and the count run in real time, like the icons that set them off.
void BalanceWidget::HighlighIcons() {
    // Grows to 1.05 times the resting scale in 0.05 s, then shrinks back in 0.05 s for coins or
    // 0.1 s for blueprints.
    tween::sequence(*this)
        .append(tween::scale(object(), cacheScale_ * kPulseScale, kPulseSeconds))
        .append(tween::scale(object(), cacheScale_, kind_.pulseReturnSeconds))
        .realTime();
}

void BalanceWidget::HighlightTextValue(float duration, float timeForBlast) {
    if (!CoinValue) return;
    // The count starts from the number on screen, not from an earlier balance: with 100 shown and
    // a balance of 150 it runs from 100 to 150. Text that doesn't parse starts it at 0.
    const auto shown = static_cast<int>(parseInteger(CoinValue->text()).value_or(0));
    tween::sequence(*this)
        .append(tween::count(*CoinValue, shown, kind_.currency.balance(), duration))
        .realTime()
        .onComplete([this] {
            // Something may have been paid or spent during the count.
            if (isRealtimeUpdate) UpdateDisplay();
            onCountEnded();
        });
    // This timer runs beside the count, so the blast may come before or after the last number.
    tween::after(*this, timeForBlast, [this] {
        // Goes out through the event shared by the currency, so other enabled widgets of the same
        // kind play the effect too.
        kind_.blast.raise(true);
        onBlastDue();
    }).realTime();
}

// The argument is ignored: raising the event with false would also show the effect, which is
// hidden again after 2 seconds.
void BalanceWidget::EnableAnimations(bool) {
    setActiveIfAny(blashEffect, true);
    if (iconImage) iconImage->setLocalScale(Vec3(1));
    invoke("disableParticle", kBlastSeconds, [this] { setActiveIfAny(blashEffect, false); });
}

CoinBalance::CoinBalance()
    : BalanceWidget(
          {ScoreManager::coins, HighlightTextValueAction, EnableCoinAddAnimation, HighlightIcon, kPulseSeconds}) {}

void CoinBalance::onCountEnded() {
    if (!AudioManager::instance) return;
    AudioManager::instance->PlayCoinCollectCompletion();
    AudioManager::instance->StopSplashSound();
}

void CoinBalance::OpenStore() {
    if (ZivGameConstants::ftue_open_store == 0) {
        ZivGameConstants::ftue_open_store = 1;
        AnalyticsEvent("ftue_open_store").add("tap", "tap").leavePending();
    }
    // Overwrites the widget's own placement, so later taps keep this source as well.
    if (links::isSeatUpgradePopupUp()) SourceForGA = "buy_more_seats";
    // An unlisted placement is reported under its own name, with "store" as the store source.
    const Sources sources = sourcesOf(kCoinEntries, SourceForGA).value_or(Sources{SourceForGA, "store"});
    ZivFirebaseEventsManager::TapScreenButton("store", sources.tap);
    AnalyticsEvent("open_store")
        .comboTag()
        .chapter()
        .levelOrOne()
        .add("ftue", "tap")
        .source(links::crateEventSource().value_or(sources.store))
        .send();
    ZivGameConstants::gameState = GameStates::STORE;
    loadStore(sources.store, StorePreference::COINS);
}

RbpBalance::RbpBalance()
    : BalanceWidget({ScoreManager::blueprints, HighlightTextValueAction, EnableRbpAddAnimation, HighlightIcon,
                     2 * kPulseSeconds}) {}

// Blueprints sound when the blast is due, whereas coins wait for the count to end.
void RbpBalance::onBlastDue() {
    if (AudioManager::instance) AudioManager::instance->PlayCoinCollectCompletion();
}

void RbpBalance::OpenStore() {
    // An unlisted placement sends no tap event here, but the store still opens, with "Chapter
    // Select" as its source.
    const std::optional<Sources> sources = sourcesOf(kBlueprintEntries, SourceForGA);
    if (sources)
        AnalyticsEvent("tap_screen_button")
            .comboTag()
            .chapter()
            .levelOrOne()
            .source(sources->tap)
            .button("rbp_hud")
            .send();
    loadStore(sources ? sources->store : "Chapter Select", StorePreference::RBPS);
}

} // namespace kb
