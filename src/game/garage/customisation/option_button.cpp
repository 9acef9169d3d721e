/*
 * Draws an option's button from the car on show and keeps track of the marked button in a row.
 * Enabling a button compares its number with the car's saved one, takes or gives up the mark,
 * refreshes lock, price and picture, and subscribes to taps, unlocks and the clear button;
 * disabling drops those subscriptions. A tap on a plain option moves the mark and passes the
 * option to the car's `SetupPricing`. The buttons share the map behind `marked()`, and a plain
 * option's number must be set before it is enabled.
 */
#include "game/garage/customisation/option_button.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_ui.hpp"
#include "kits/localisation/localisation.hpp"

#include <map>

namespace kb {
namespace {

using Kind = CustomiseOptions;

/// The button of each kind that carries the mark; the spectrums' apart from their palettes'.
std::map<std::pair<Kind, bool>, Ref<CustomOptionButton>>& marked() {
    static std::map<std::pair<Kind, bool>, Ref<CustomOptionButton>> buttons;
    return buttons;
}

CarCustomisation* car() { return CarCustomisation::instance.get(); }

} // namespace

// A half is shown by the full price, while the text counts the videos left: a price of 3 videos
// with 1 left shows "1 VIDEO". The text of a hidden half is left as it was.
void PriceBadge::show(CustomOptionPricing price, int videosLeft) {
    setActiveIfAny(coinHalf, price.Coins > 0);
    setActiveIfAny(videoHalf, price.VideoAds > 0);
    if (coinText && price.Coins > 0) coinText->setNumber(price.Coins);
    if (videoText && price.VideoAds > 0) videoText->setText(videosText(videosLeft));
}

std::string PriceBadge::videosText(int videos) {
    // Only 2 and up take the plural key; 1 and 0 both take the singular.
    return Localisation::format(videos > 1 ? "Videos.Text" : "Video.Text", videos);
}

// Changes this button alone; the shared map is kept in step by the callers.
void CustomOptionButton::IsSelected(bool selected) {
    isSelected_ = selected;
    setActiveIfAny(Selected, selected);
}

void CustomOptionButton::IsLocked(bool locked) {
    isLocked_ = locked;
    setActiveIfAny(Locked, locked);
    setActiveIfAny(Owned, !locked);
}

CustomOptionButton* CustomOptionButton::currentlySelected(CustomiseOptions kind, bool spectrum) {
    // Looks up with `find`, since `[]` would add an empty entry for a row that never had a mark.
    const auto found = marked().find({kind, spectrum});
    return found == marked().end() ? nullptr : found->second.get();
}

void CustomOptionButton::onEnable() {
    if (CarCustomisation* shown = car()) {
        // The spectrum's number comes from the car, and has to be known before the comparison with
        // the saved number below.
        if (isSpectrum) index_ = kind == Kind::NEONS ? shown->neonSpectrumNumber() : shown->colorSpectrumNumber();
        // The saved choice is marked, unless it was locked when last looked at.
        IsSelected(index_ == shown->savedNumber(kind) && !isLocked_);
        // An unselected button clears the entry only if it holds it itself, so enabling a whole
        // row doesn't wipe out the mark of another button.
        Ref<CustomOptionButton>& holder = marked()[{kind, isSpectrum}];
        if (isSelected_)
            holder = this;
        else if (holder.get() == this)
            holder = {};
    }
    UpdateCustomOptionButton();
    if (auto* button = object().get<ui::Button>()) button->onTap.subscribe(this, &CustomOptionButton::tapped);
    CarCustomisation::OnOptionUnlocked.subscribe(this, [this](Kind, int) { UpdateCustomOptionButton(); });
    CarCustomisationUI::OnCLearButtonPressed.subscribe(this, &CustomOptionButton::OnReset);
    if (isSpectrum && car()) {
        // Remembered so that `onDisable` unsubscribes from this same car even if another has
        // become the instance by then.
        listenedTo_ = car();
        Event<>& unlocked = kind == Kind::NEONS ? car()->NeonSelected : car()->colorSpectrumUnlockedEvent;
        unlocked.subscribe(this, &CustomOptionButton::UpdateCustomOptionButton);
    }
}

void CustomOptionButton::onDisable() {
    if (auto* button = object().get<ui::Button>()) button->onTap.unsubscribe(this);
    CarCustomisation::OnOptionUnlocked.unsubscribe(this);
    CarCustomisationUI::OnCLearButtonPressed.unsubscribe(this);
    if (listenedTo_) {
        listenedTo_->NeonSelected.unsubscribe(this);
        listenedTo_->colorSpectrumUnlockedEvent.unsubscribe(this);
    }
}

void CustomOptionButton::UpdateCustomOptionButton() {
    CarCustomisation* shown = car();
    if (!shown) return;
    // Paint 0 and a spectrum numbered 0 are open without asking the car; decal 0, say, still goes
    // through `isOptionUnlocked`.
    const bool free = index_ == 0 && (kind == Kind::COLORS || isSpectrum);
    IsLocked(!free && !shown->isOptionUnlocked(index_, kind));
    if (isSpectrum) {
        // Has to come before the mark is worked out again, as it tests the mark the entry had
        // until now.
        if (isSelected_ && CustomisationPanel::instance) CustomisationPanel::instance->HidePricingPanel();
        IsSelected(index_ == shown->savedNumber(kind) && !isLocked_);
    }
    if (const auto pricing = shown->priceOf(shown->thisCar, kind, index_); pricing && price)
        price->show(*pricing, shown->GetVideoCountRequired(kind, index_, pricing->VideoAds));
    if (!image || isSpectrum) return;
    switch (kind) {
    case Kind::COLORS:
        if (index_ < std::ssize(shown->_ColorPalletes)) image->color = shown->_ColorPalletes[std::size_t(index_)];
        break;
    case Kind::DECALS: image->sprite = shown->GetDecalIcon(index_); break;
    case Kind::POLICE_DECAL: image->sprite = shown->GetPoliceDecalIcon(index_); break;
    case Kind::RIMS: image->sprite = shown->GetRimIcon(index_); break;
    case Kind::SPOILERS: image->sprite = shown->GetSpoilerIcon(index_); break;
    case Kind::NEONS:
        // Presets are numbered below the spectrum, so a number from there on has no preset to read
        // and the picture stays as it is.
        if (index_ >= shown->neonSpectrumNumber()) break;
        if (const ui::Sprite icon = shown->GetNeonIcon(index_)) {
            image->sprite = icon;
        } else {
            const Color tint = shown->neonPreset[std::size_t(index_)].neonColor;
            image->color = {tint.r, tint.g, tint.b, 1};
        }
        break;
    default: break;
    }
}

void CustomOptionButton::tapped() {
    CarCustomisationUI* panel = CarCustomisationUI::instance.get();
    if (!isSpectrum) return SelectButton();
    if (!panel) return;
    kind == Kind::NEONS ? panel->NeonColorSpectrumButtonClicked() : panel->ColorOptionClickedForColorSpectrum();
}

void CustomOptionButton::SelectButton() {
    // Paint and neon have two entries in the map, one for the palette and one for the spectrum, so
    // choosing a plain option must also take the mark off the spectrum's button.
    if (kind == Kind::COLORS || kind == Kind::NEONS)
        if (CustomOptionButton* spectrum = currentlySelected(kind, true); spectrum && spectrum != this)
            spectrum->IsSelected(false);
    Ref<CustomOptionButton>& holder = marked()[{kind, isSpectrum}];
    // The old holder loses its mark before the entry is overwritten; afterwards it could no longer
    // be reached from here.
    if (holder && holder.get() != this) holder->IsSelected(false);
    IsSelected(true);
    holder = this;
    if (car()) car()->SetupPricing(kind, index_);
}

// Every enabled button hears the clear event, whatever its kind, and unmarks itself.
void CustomOptionButton::OnReset() { unmark(); }

void CustomOptionButton::unmark() {
    IsSelected(false);
    Ref<CustomOptionButton>& holder = marked()[{kind, isSpectrum}];
    // A disabled holder doesn't hear the event, so another button of its row takes its mark off
    // and empties the entry.
    if (holder && holder.get() != this) {
        holder->IsSelected(false);
        holder = {};
    }
}

void CustomOptionButton::SetInteractable(bool interactable) {
    // Limited to decals because paint and untextured neon presets keep their own colour in
    // `image->color`, which greying would overwrite.
    if (image && (kind == Kind::DECALS || kind == Kind::POLICE_DECAL))
        image->color = interactable ? normalColor : disabledColor;
}

} // namespace kb
