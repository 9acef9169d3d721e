/*
 * Garage category tabs pass a toggle's change on to BaseGarage as a category request, and take the
 * garage's own choice back through OnSetCategoryForFirstTime. A tab starts listening to its toggle
 * only when the first such notice arrives, whichever category it names. The order handler rewrites
 * the tabs' categories and labels by position. A separate handler redraws the own-cars tab and
 * runs its hint, sharing isMyCarsFtueShown between the delayed routine, the per-frame check and
 * the toggle.
 */
#include "game/garage/screen/category_buttons.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/data/car_assets.hpp"
#include "game/data/saved_settings.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/offers/store/iap_upsell.hpp"
#include "game/shell/widgets/carousels.hpp"

namespace kb {

using namespace ZivGameConstants;

std::string CategoryButton::labelKeyOf(VehicleCategory category) { return "Garage.Category." + nameOf(category); }

void CategoryButton::onAwake() {
    setActiveIfAny(selected, false);
    if (!_catButton) _catButton = object().get<ui::Toggle>();
    SetCategoryText();
}

void CategoryButton::onEnable() {
    BaseGarage::OnSetCategoryForFirstTime.subscribe(this, &CategoryButton::SetCategory);
    BaseGarage::isGettingDestroyed = false;
}

void CategoryButton::onDisable() {
    BaseGarage::OnSetCategoryForFirstTime.unsubscribe(this);
    // The flag is static, so one value serves all tabs. While it is true, a toggle switching on
    // changes the tab's looks without requesting a category.
    BaseGarage::isGettingDestroyed = true;
}

void CategoryButton::SetCategoryText() {
    if (_text) _text->setKey(labelKeyOf(CarCategory));
}

void CategoryButton::SetCategory(VehicleCategory category) {
    const bool own = category == CarCategory;
    if (_catButton) {
        // Switched on before the handler is hooked up below, so the first notice does not come
        // back through SelectCategoryToggle as a new request. The marker is therefore lit directly
        // at the end.
        if (own) _catButton->setOn(true);
        // Once: the garage's later notices would otherwise pile up handlers that each ask for the same category.
        if (!std::exchange(listening_, true))
            _catButton->onValueChanged.subscribe(this, &CategoryButton::SelectCategoryToggle);
    }
    if (own) setActiveIfAny(selected, true);
}

void CategoryButton::SelectCategoryToggle(bool isOn) {
    if (!isOn) {
        setActiveIfAny(selected, false);
        if (_text) _text->color = OriginalColor;
        return;
    }
    if (BaseGarage* garage = BaseGarage::_inst.get()) {
        // While the garage is being opened on the last visited car, a category request from here
        // would compete with that choice, so only the marker and text colour change.
        if (!BaseGarage::SwitchToLastVisitedCar && !BaseGarage::isGettingDestroyed) {
            garage->SetCarCategory(nameOf(CarCategory), 0, false);
            if (UIMagnifyScroller::_inst) UIMagnifyScroller::_inst->IsButtonScroll = canScrollCategoryPanel;
        }
        setActiveIfAny(selected, true);
    }
    if (_text) _text->color = SelectedTextColor;
}

void CategoryButton::SelectCategory() {
    if (BaseGarage::_inst) BaseGarage::_inst->SetCarCategory(nameOf(CarCategory), 0, false);
}

void CategoryButtonOrderHandler::FetchCategoryButtons() {
    categoryButtons.clear();
    if (!categoryButtonsContainer) return;
    for (Object* child : categoryButtonsContainer->children())
        if (auto* tab = child->get<CategoryButton>()) categoryButtons.emplace_back(tab);
}

void CategoryButtonOrderHandler::SetCategoryButtonsOrder() {
    const CarCategoryOrder* order = CarCategoryOrder::Instance();
    if (!order) return;
    // The smaller size keeps both lists in range: 8 tabs with 6 categories give 6 passes, and 5
    // tabs leave the sixth category without a tab.
    const std::size_t count = std::min(categoryButtons.size(), order->CategoryOrder.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!categoryButtons[i]) continue;
        categoryButtons[i]->CarCategory = order->CategoryOrder[i];
        // The label is not tied to CarCategory, so it must be set again or the tab would name one
        // category and open another.
        categoryButtons[i]->SetCategoryText();
    }
}

void MyCarsCategoryButtonUiHandler::onAwake() {
    if (toggle) toggle->onValueChanged.subscribe(this, &MyCarsCategoryButtonUiHandler::SelectCategoryToggle);
}

Routine MyCarsCategoryButtonUiHandler::showHint() {
    co_await seconds(1);
    const auto upsellGone = [] { return !IAPUpsellManager::instance || !IAPUpsellManager::instance->isUIActive(); };
    co_await until(upsellGone);
    co_await seconds(1);
    // Checked after the waits, because the tab may have been chosen during them.
    if (isMyCarsFtueShown) co_return;
    setActiveIfAny(helpObject, true);
    animationStarted = true;
}

// animationStarted separates a hint that was closed from one not yet shown, since helpObject is
// inactive in both cases.
void MyCarsCategoryButtonUiHandler::onUpdate() {
    // Closed some other way.
    if (animationStarted && helpObject && !helpObject->activeSelf() && !isMyCarsFtueShown) isMyCarsFtueShown = true;
}

void MyCarsCategoryButtonUiHandler::SelectCategoryToggle(bool isOn) {
    if (isOn) {
        setActiveIfAny(helpObject, false);
        animationStarted = false;
        isMyCarsFtueShown = true;
    }
    if (bg) bg->sprite = isOn ? selectedIconImage : unselectedIconImage;
    if (icon) icon->color = isOn ? selectedIconColor : unselectedIconColor;
}

} // namespace kb
