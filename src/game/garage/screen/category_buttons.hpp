#pragma once

#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"
#include "game/data/game_enums.hpp"

namespace kb {

/// One tab of the garage's category strip, beside its toggle. Switching it on shows its category.
class CategoryButton : public Component {
public:
    VehicleCategory CarCategory = VehicleCategory::POPULAR;
    Ref<ui::Text> _text;
    Color SelectedTextColor = kWhite;
    Color OriginalColor = kWhite;
    Ref<ui::Toggle> _catButton;
    /// The tab's selection marker.
    Ref<Object> selected;
    /// Copied to the strip when the tab is chosen: whether the strip may glide to it.
    bool canScrollCategoryPanel = true;

    /// The garage's first category, or the one that browsing ran into.
    void SetCategory(VehicleCategory category);
    void SelectCategory();
    void SelectCategoryToggle(bool isOn);
    /// The category's name in the player's language: "MY VEHICLES" for the player's own cars.
    void SetCategoryText();
    static std::string labelKeyOf(VehicleCategory category);

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;

    bool listening_ = false;
};

/// Gives the tabs under it the catalogue's order of categories, in the order of the children.
class CategoryButtonOrderHandler : public Component {
public:
    Ref<Object> categoryButtonsContainer;
    std::vector<Ref<CategoryButton>> categoryButtons;

    void FetchCategoryButtons();
    /// The first tabs take the first categories of the order; tabs beyond it keep theirs.
    void SetCategoryButtonsOrder();

private:
    void onAwake() override {
        FetchCategoryButtons();
        SetCategoryButtonsOrder();
    }
};

/// The look of the tab of the player's own cars, and the hint that points to it until it has been chosen.
class MyCarsCategoryButtonUiHandler : public Component {
public:
    Ref<ui::Image> icon;
    Ref<ui::Image> bg;
    Color selectedIconColor = kWhite;
    Color unselectedIconColor = kWhite;
    ui::Sprite selectedIconImage;
    ui::Sprite unselectedIconImage;
    Ref<ui::Toggle> toggle;
    Ref<Object> helpObject;
    bool animationStarted = false;

    void SelectCategoryToggle(bool isOn);

private:
    void onAwake() override;
    void onStart() override { run(showHint()); }
    void onUpdate() override;

    Routine showHint();
};

} // namespace kb
