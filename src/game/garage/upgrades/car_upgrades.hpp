#pragma once

#include "engine/core/object.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"
#include "game/data/car_properties.hpp"
#include "game/shell/popups/queued_popups.hpp"

#include <functional>

namespace kb {

/// One stat of the car on show: its level of the most, the price of the next, and a button that buys it.
class UpgradableStatUIHandler : public Component {
public:
    Ref<ui::Text> statLabelText;
    /// "2/5", while it can still rise, and at the top.
    Ref<ui::Text> levelText;
    Ref<ui::Text> maxedLevelText;
    Ref<ui::Button> upgradeButton;
    Ref<ui::Text> upgradeCostText;
    /// Exactly one of the two shows.
    Ref<Object> upgradeContainer;
    Ref<Object> maxedContainer;
    /// The speed in miles an hour, for the speed alone.
    Ref<Object> extraValueContainer;
    Ref<ui::Text> extraValueText;

    std::shared_ptr<UpgradableStat> statData;

    void Setup(std::shared_ptr<UpgradableStat> stat, std::string statKey, std::string label,
               std::function<std::string()> extraValueProvider, std::function<void()> upgradeAction);
    void UpdateUI();
    void OnUpgradeButtonClicked();

private:
    std::function<void()> onUpgradeClickedCallback_;
    std::function<std::string()> extraValueProvider_;
};

/// What the popup of a new level shows.
struct UpgradeStatPopupData : Ziv::UI::IPopupData {
    std::string Title;
    ui::Sprite StatIcon;
    int NewLevel = 0;
    int MaxLevel = 0;
    /// Runs as the popup is set up: the row redraws through it.
    std::function<void()> OnComplete;
};

/// Says which level a stat has reached.
class UpgradeStatPopup : public Ziv::UI::OverlayPopup {
public:
    static constexpr auto kTemplate = "UI/Popups/UpgradeStatPopup";

    Ref<ui::Text> titleText;
    Ref<ui::Image> statIconImage;
    Ref<ui::Text> levelText;

    void Init(Ziv::UI::PopupDataPtr data) override;
    void SetupPopup(const UpgradeStatPopupData& data);
    void OnCloseClicked() { Close(); }
};

/// The two upgradable stats of the car on show, health and speed, each bought level by level with coins.
class CarUpgradeUIHandler : public Component {
public:
    static constexpr auto kHealthKey = "Hlth_key";
    static constexpr auto kSpeedKey = "Spd_key";

    Ref<UpgradableStatUIHandler> healthStatUIHandler;
    Ref<UpgradableStatUIHandler> speedStatUIHandler;
    ui::Sprite healthStatIcon;
    ui::Sprite speedStatIcon;
    /// May be missing: the purchase then shows no popup.
    Template upgradeStatPopup;
    /// Its stats are the catalogue's own.
    _DynamicCarProperties carProperties;
    /// Text keys.
    std::string healthTitle = "Upgrade.Health";
    std::string speedTitle = "Upgrade.Speed";
    std::string healthUpgradeTitle = "Upgrade.Health.Title";
    std::string speedUpgradeTitle = "Upgrade.Speed.Title";

    void VehicleChanged(const _DynamicCarProperties& car);
    void OnUpgradeClicked(const std::shared_ptr<UpgradableStat>& stat, const std::string& key, const ui::Sprite& icon,
                          const std::string& title, const Ref<UpgradableStatUIHandler>& row);
    void ExecuteUpgradeProcess(const std::shared_ptr<UpgradableStat>& stat, const std::string& key,
                               const ui::Sprite& icon, const std::string& title,
                               const Ref<UpgradableStatUIHandler>& row);
    /// "100 MPH" for a speed of 130.
    static std::string speedText(int speed);

private:
    void SetupStatHandlers();

    /// How the purchase under way was paid, for its report.
    std::string spendType_;
};

} // namespace kb
