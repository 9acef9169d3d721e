/*
 * Shows the health and speed rows of a car and carries a purchase from the tap to the redrawn row.
 * VehicleChanged copies the car and sets up the rows, whose taps come back to OnUpgradeClicked.
 * That method passes the price to spendOrHandOff, whose callback runs ExecuteUpgradeProcess to
 * raise the level, save it, refresh the garage and open the popup. Stats are held by shared
 * pointer, so the rows, the callbacks and the copied car all see the same level.
 */
#include "game/garage/upgrades/car_upgrades.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/garage/screen/garage_hud.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/shell/back_key.hpp"
#include "kits/localisation/localisation.hpp"

#include <cmath>
#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

namespace {

/// The level reached in gold, out of the top one.
std::string levelOf(int level, int top) { return fmt::format("<color=#ECC90F>{}</color>/{}", level, top); }

// Any key other than the health key counts as speed. The result also chooses the shortfall text in
// OnUpgradeClicked, so a third stat would need its own case here and there.
std::string itemTypeOf(const std::string& key) { return key == CarUpgradeUIHandler::kHealthKey ? "health" : "speed"; }

void setText(const Ref<ui::Text>& text, const std::string& words) {
    if (text) text->setText(words);
}

} // namespace

void UpgradableStatUIHandler::Setup(std::shared_ptr<UpgradableStat> stat, std::string /*statKey*/, std::string label,
                                    std::function<std::string()> extraValueProvider,
                                    std::function<void()> upgradeAction) {
    statData = std::move(stat);
    onUpgradeClickedCallback_ = std::move(upgradeAction);
    // Stored before UpdateUI runs, because UpdateUI already asks the provider for its text.
    extraValueProvider_ = std::move(extraValueProvider);
    setText(statLabelText, label);
    UpdateUI();
    if (upgradeButton) {
        // A row is set up again for each car shown. Without clearing, handlers would pile up and
        // one tap would call OnUpgradeButtonClicked several times.
        upgradeButton->onTap.clear();
        upgradeButton->onTap.subscribe(this, [this] { OnUpgradeButtonClicked(); });
    }
    if (extraValueContainer) {
        // A row without a provider, such as health, hides the container, so a text left in it is
        // not seen.
        extraValueContainer->setActive(static_cast<bool>(extraValueProvider_));
        if (extraValueProvider_) setText(extraValueText, extraValueProvider_());
    }
}

void UpgradableStatUIHandler::UpdateUI() {
    if (!statData) return;
    const UpgradableStat& stat = *statData;
    const bool maxed = stat.IsMaxed();
    setActiveIfAny(maxedContainer, maxed);
    setActiveIfAny(upgradeContainer, !maxed);
    if (maxed) {
        // The top level is written on both sides, so a maxed stat with five levels reads 5/5
        // whatever currentLevel holds.
        setText(maxedLevelText, levelOf(stat.maxLevel, stat.maxLevel));
    } else {
        setText(levelText, levelOf(stat.currentLevel, stat.maxLevel));
        // A stat can be below its top and still not be upgradable; it then shows dashes for a
        // price and its button is dead.
        setText(upgradeCostText, stat.CanUpgrade() ? std::to_string(stat.CurrentCost()) : "---");
        if (upgradeButton) upgradeButton->interactable = stat.CanUpgrade();
    }
    // Asked again at each redraw, because the speed changes with the level.
    if (extraValueText && extraValueProvider_) extraValueText->setText(extraValueProvider_());
}

void UpgradableStatUIHandler::OnUpgradeButtonClicked() {
    // CanUpgrade is checked again at the tap, as the stat is shared and may have moved since the
    // button was last drawn.
    if (statData && statData->CanUpgrade() && onUpgradeClickedCallback_) onUpgradeClickedCallback_();
}

void UpgradeStatPopup::Init(Ziv::UI::PopupDataPtr data) {
    Popup::Init(data);
    ZivBackButtonHelper::add(BackLayer::ScreenPopup, *this, [this] {
        // While the popup is opening or closing the handler answers false and does not call Close
        // a second time.
        if (CurrentState() != State::Opened) return false;
        Close();
        return true;
    });
    // The cast gives null both for missing data and for data of another type; either way the error
    // is logged and the popup keeps the contents it was laid out with.
    if (const auto* stat = dynamic_cast<const UpgradeStatPopupData*>(data.get())) return SetupPopup(*stat);
    Log::error("Invalid popup data passed to UpgradeStatPopup.");
}

void UpgradeStatPopup::SetupPopup(const UpgradeStatPopupData& data) {
    setText(titleText, data.Title);
    if (statIconImage) statIconImage->sprite = data.StatIcon;
    setText(levelText, fmt::format("{}/{}", data.NewLevel, data.MaxLevel));
    // Called during set-up and not on closing, so the row behind the popup already shows the new
    // level.
    if (data.OnComplete) data.OnComplete();
}

std::string CarUpgradeUIHandler::speedText(int speed) {
    // Rounds to the nearest whole number and does not cut off: 200 / 1.3 is 153.8 and shows as
    // 154.
    const auto shown = static_cast<std::int16_t>(std::nearbyint(static_cast<float>(speed) / 1.3f));
    return Localisation::format("Upgrade.SpeedValue", shown);
}

void CarUpgradeUIHandler::VehicleChanged(const _DynamicCarProperties& car) {
    // The copy comes first, since the rows are built from it and later purchases take the car's
    // name and category from it.
    carProperties = car;
    SetupStatHandlers();
}

void CarUpgradeUIHandler::SetupStatHandlers() {
    struct Row {
        Ref<UpgradableStatUIHandler> handler;
        std::shared_ptr<UpgradableStat> stat;
        const char* key;
        ui::Sprite icon;
        std::string title, popupTitle;
        bool showsSpeed;
    };
    const Row rows[] = {
        {healthStatUIHandler, carProperties._HealthStat, kHealthKey, healthStatIcon, healthTitle, healthUpgradeTitle,
         false},
        {speedStatUIHandler, carProperties._SpeedStat, kSpeedKey, speedStatIcon, speedTitle, speedUpgradeTitle, true},
    };
    for (const Row& row : rows) {
        if (!row.handler) continue;
        // The row of a stat that is missing or not upgradable is hidden and not set up; hiding it
        // matters when the previous car did have that stat.
        const bool shown = row.stat && row.stat->isUpgradable;
        row.handler->object().setActive(shown);
        if (!shown) continue;
        std::function<std::string()> extra;
        // Captures the shared pointer and not a number, so each call gives the speed at the level
        // reached by then.
        if (row.showsSpeed) extra = [stat = row.stat] { return speedText(stat->CurrentValue()); };
        // The row is captured by copy because the array is gone by the time of a tap. The popup's
        // title is looked up at the tap, the row's label now.
        row.handler->Setup(row.stat, row.key, Localisation::text(row.title), extra, [this, row] {
            OnUpgradeClicked(row.stat, row.key, row.icon, Localisation::text(row.popupTitle), row.handler);
        });
    }
}

void CarUpgradeUIHandler::OnUpgradeClicked(const std::shared_ptr<UpgradableStat>& stat, const std::string& key,
                                           const ui::Sprite& icon, const std::string& title,
                                           const Ref<UpgradableStatUIHandler>& row) {
    if (!stat) return;
    const std::string itemType = itemTypeOf(key);
    const AnalyticsParameters pairs = {{"content_name", toLower(GetCurrentChapterName())},
                                       {"level", std::to_string(currentLevelNo)},
                                       {"source", "garage"},
                                       {"item_name", carProperties._CarName},
                                       {"item_category", toLower(nameOf(carProperties._CarCategory))},
                                       {"type", "car_upgrade_upsell"},
                                       {"item_type", itemType}};
    // Taken before Upgrade moves the stat on, since the cost goes with the level it stands at.
    const int cost = stat->CurrentCost();
    // What was paid is what is booked as bought or earned coins.
    spendOrHandOff({.reason = itemType == "health" ? "NoCoins.HealthUpgrade" : "NoCoins.SpeedUpgrade",
                    .target = ShortfallReason::OfferTarget::UPGRADE_ITEM,
                    .price = cost,
                    .eventData = pairs,
                    .carName = carProperties._CarName},
                   [&](const std::string& spendType) {
                       // Kept in a member because the report at the end of ExecuteUpgradeProcess
                       // reads it. The callback captures by reference, so it relies on this
                       // method's locals and arguments still being alive.
                       spendType_ = spendType;
                       ExecuteUpgradeProcess(stat, key, icon, title, row);
                   });
}

void CarUpgradeUIHandler::ExecuteUpgradeProcess(const std::shared_ptr<UpgradableStat>& stat, const std::string& key,
                                                const ui::Sprite& icon, const std::string& title,
                                                const Ref<UpgradableStatUIHandler>& row) {
    if (!stat) return;
    // A stat that can no longer rise keeps its level, but the steps below still run.
    if (stat->CanUpgrade()) stat->Upgrade();
    stat->SaveCurrentLevel(carProperties._CarName, key);
    if (BaseGarageUIManager::instance) BaseGarageUIManager::instance->GarageUIRefresh(carProperties, true);
    const std::string itemType = itemTypeOf(key);
    // With a popup the row is redrawn through OnComplete, and the upsell event is sent. Without a
    // template or a popup manager the row is redrawn directly and that event is left out.
    if (upgradeStatPopup && Ziv::UI::PopupManager::Instance) {
        auto data = std::make_shared<UpgradeStatPopupData>();
        data->NewLevel = stat->currentLevel;
        data->MaxLevel = stat->maxLevel;
        data->Title = title;
        data->StatIcon = icon;
        // Holds its own copy of the row reference, since the popup may run this after the method
        // has returned.
        data->OnComplete = [row] {
            if (row) row->UpdateUI();
        };
        Ziv::UI::PopupManager::Instance->AddPopup(upgradeStatPopup, Ziv::UI::PopupOpenMode::Immediate, data);
        ZivFirebaseEventsManager::CarUpgradeUpsell(itemType, stat->currentLevel, stat->maxLevel);
    } else if (row) {
        row->UpdateUI();
    }
    // The exchange empties spendType_ as it is reported, so one purchase's payment can't appear in
    // the next report. A direct call that skips OnUpgradeClicked reports it empty.
    ZivFirebaseEventsManager::UnlockItem(carProperties._CarName, CurrentCarCategory.get(), "",
                                         {{"item_type", itemType},
                                          {"count", std::to_string(stat->CurrentCost())},
                                          {"progress", std::to_string(stat->currentLevel)},
                                          {"action", "car_upgrade_upsell"},
                                          {"spend_type", std::exchange(spendType_, {})}});
}

} // namespace kb
