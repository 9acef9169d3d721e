#pragma once

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/car_properties.hpp"

namespace kb {

class CarCustomisation;

/// A price of an option as the player sees it: coins on one half, the videos still to watch on the other, and a half
/// hidden when the option isn't sold that way.
class PriceBadge : public Component {
public:
    Ref<Object> coinHalf, videoHalf;
    Ref<ui::Text> coinText, videoText;

    void show(CustomOptionPricing price, int videosLeft);
    /// "{0} VIDEOS", or "{0} VIDEO" for one.
    static std::string videosText(int videos);
};

/// One option of a palette: its picture, its price while it is locked, and a mark while it is the one selected in its
/// row. A tap selects it, locked or not, and hands its price to the price popup; what is put on the car is the
/// palette's business, and what is bought or saved the car's. The spectrum's entry, after the palette's own options,
/// opens the spectrum's panel instead.
class CustomOptionButton : public Component {
public:
    CustomiseOptions kind = CustomiseOptions::COLORS;
    bool isSpectrum = false;
    /// Each is optional.
    Ref<Object> Locked, Selected, Owned;
    /// Paint's colour, or the option's icon; a neon preset without one is tinted with its colour.
    Ref<ui::Image> image;
    Ref<PriceBadge> price;
    Color normalColor{1, 1, 1, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};

    bool IsSelected() const { return isSelected_; }
    void IsSelected(bool selected);
    bool IsLocked() const { return isLocked_; }
    void IsLocked(bool locked);
    int OptionIndex() const { return index_; }
    /// The palette numbers its segments; a spectrum's entry takes the spectrum's number.
    void setOptionIndex(int index) { index_ = index; }

    /// Picture, price and lock from the car on show.
    void UpdateCustomOptionButton();
    void SelectButton();
    /// The clear button was pressed: no option of the row stays marked.
    void OnReset();
    /// Greys a decal's picture out, or brings it back.
    void SetInteractable(bool interactable);

    /// The button of the kind that carries the selection mark, if it still exists.
    static CustomOptionButton* currentlySelected(CustomiseOptions kind, bool spectrum);

private:
    void onEnable() override;
    void onDisable() override;
    void tapped();
    void unmark();

    bool isSelected_ = false;
    bool isLocked_ = false;
    int index_ = 0;
    /// The car whose spectrum this entry follows.
    Ref<CarCustomisation> listenedTo_;
};

} // namespace kb
