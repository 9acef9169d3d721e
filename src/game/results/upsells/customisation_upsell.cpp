/*
 * Offers one customisation item for the current car while that car stands on a stage. Opening an
 * offer waits for the stage's model, then fills a palette of options or, for a spectrum, opens a
 * colour picker in its place. A pick records the offered option and previews it on the model; the
 * model's customisation component reports selections and unlocks back through events, and the
 * handler goes on only once the option is owned. The buttons are derived afresh from the offered
 * option and its ownership. A small panel component answers the customisation code's questions on
 * the offer's behalf and becomes the shared panel when an offer opens.
 */
#include "game/results/upsells/customisation_upsell.hpp"

#include "engine/core/random.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_garage.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_panel.hpp"
#include "game/garage/customisation/option_button.hpp"
#include "game/garage/customisation/option_kinds.hpp"
#include "game/garage/customisation/segmented_control.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/results/stage/car_stage.hpp"
#include "game/results/upsells/customisation_upsell_kinds.hpp"
#include "game/results/upsells/spectrum_upsell.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/widgets/color_picker.hpp"
#include "game/shell/widgets/onboarding_pointer.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

// One key at random, or an empty one when the list has none, so a kind without titles does not
// reach the random pick.
std::string drawn(std::span<const std::string_view> keys) {
    return keys.empty() ? std::string{} : std::string(rng().pick(keys));
}

// Goes by the type's name in lower case, so a type with "bus" anywhere in its name counts.
bool isBus(const _DynamicCarProperties& car) { return toLower(nameOf(car._CarType)).find("bus") != std::string::npos; }

template <class Widget> void showIf(const Ref<Widget>& widget, bool show) {
    if (widget) widget->object().setActive(show);
}

/// What the car asks of the panel that it is customised through, answered for the level end's offer.
class LevelEndCustomisationPanel : public CustomisationPanel {
public:
    Ref<CustomisationUpsell> upsell;

    const _DynamicCarProperties& CurrentCar() const override {
        // Static, because a reference is returned and must stay valid after the call when there is
        // no upsell to ask.
        static const _DynamicCarProperties kNone;
        return upsell ? upsell->record() : kNone;
    }
    void ShowCustomiseOptions() override {}
    void ShowOptionRow(CustomiseOptions) override {}
    bool isShowingButtons() const override { return true; }
    bool BackButtonPressed() override { return true; }
    int SelectedOption(CustomiseOptions) const override { return upsell ? upsell->SelectedOption() : -1; }
    void SelectNeonOption(int) override {}
    void ToggleClearButtonVisibility(bool) override {}
    void AttemptToShowClearButtonPanel(bool) override {}
    void hideGarageCustomisationPriceOptions(CustomiseOptions) override {}
    void showGarageCustomisationPriceOptions(int, CustomiseOptions) override {}
    // This and the price update below lead to a redraw of the offer's buttons. The option they
    // name is ignored, since refresh() works from the option on offer.
    void hidePriceInfoOption(CustomiseOptions, int) override { refresh(); }
    void updateCustomisationPricing(int, CustomiseOptions) override { refresh(); }
    void ShowSpectrumPriceInfo(CustomiseOptions) override {}
    void ShowColorSpectrumPanel() override {}
    void HideColorSpectrumPanel() override {}
    void ShowNeonSpectrumPanel() override {}
    void ColorSpectrumPurchased() override {}
    void SetCurrentPostionColor(CustomiseOptions) override {}
    void updateSpectrumPopupTexts(CustomiseOptions) override {}
    void CallUpdateUIForPurcahse() override {}
    void SetupPricingPanel(CustomiseOptions, int, CustomOptionPricing, bool) override {}
    void HidePricingPanel() override {}
    void ShowPoliceDecalName(bool) override {}

private:
    void refresh() const {
        if (upsell) upsell->refresh();
    }
    void onDestroy() override {
        // Cleared only while it still points here, so that a panel registered later keeps its
        // place.
        if (CustomisationPanel::instance.get() == this) CustomisationPanel::instance = {};
    }
};

void activate(Object* object, bool on) {
    if (object) object->setActive(on);
}
void activate(Component* part, bool on) {
    if (part) part->object().setActive(on);
}

/// A spectrum's parts on the panel: its picker and area, its sale, and where the handle's place is kept.
struct SpectrumParts {
    // Borrowed from the upsell's own references and null where the screen lacks a part. The struct
    // is built anew at each use and not kept.
    Ziv::UI::ColorPicker* picker;
    Object* slider;
    SpectrumUpsell* sale;
    const SpectrumRow& row;
    // The suffix follows the car's name in the saved key, so each car has one handle place for
    // paint and another for neon.
    std::string_view suffix, firstShownKey;
};

// Paint and neon are the kinds with a spectrum; the others get nothing, which callers that pass an
// offer's kind must test.
std::optional<SpectrumParts> spectrumOf(const CustomisationUpsell& upsell, CustomiseOptions kind) {
    if (kind == CustomiseOptions::COLORS)
        return SpectrumParts{upsell.paintColorPicker.get(),
                             upsell.colorSlider.get(),
                             upsell.colorSpectrumOffer.get(),
                             colorSpectrumRow(),
                             "_Color",
                             "ColSpecSliderFTUE"};
    if (kind == CustomiseOptions::NEONS)
        return SpectrumParts{upsell.neonColorPicker.get(),
                             upsell.neonSlider.get(),
                             upsell.neonSpectrumOffer.get(),
                             neonSpectrumRow(),
                             "_Neon",
                             "NeonSpecSliderFTUE"};
    return std::nullopt;
}

} // namespace

void CustomisationUpsell::onAwake() {
    if (!instance) instance = this;
    if (palette) palette->onValueChanged.subscribe(this, &CustomisationUpsell::selected);
    // Added here but not yet the shared panel: Show() makes it that once there is something to
    // offer.
    object().add<LevelEndCustomisationPanel>().upsell = this;
}

// Looked up afresh at each call, because the model arrives late and is replaced with the car. Null
// until it stands on the stage.
CarCustomisation* CustomisationUpsell::car() const {
    Object* model = stage ? stage->model() : nullptr;
    return model ? model->get<CarCustomisation>() : nullptr;
}

void CustomisationUpsell::Show(UpsellOption option, bool isOnboarding) {
    upsell_ = option;
    onboarding_ = isOnboarding;
    offered_ = -1;
    // The offer works from the record taken here, so a change of the current car has no effect on
    // it before the next Show().
    car_ = CarDynamicData::find(ZivGameConstants::CurrentCar);
    const CustomisationUpsellKind& row = customisationUpsellKind(option);
    opening_ = false;
    // With nothing left to sell, the panel closes and control goes back to the caller before the
    // stage is touched.
    if (!hasPendingItem(car_, row)) {
        object().setActive(false);
        if (handBack) handBack();
        return;
    }
    object().setActive(true);
    CustomisationPanel::instance = object().get<LevelEndCustomisationPanel>();
    setActiveIfAny(customisationApplied, false);
    setActiveIfAny(buyOptions, false);
    pointAt(nullptr);
    HideSpectrum();
    setActiveIfAny(colorSpectrumButton, false);
    setActiveIfAny(neonSpectrumButton, false);
    if (palette) palette->DisableParent();
    // A car already on the stage, or on its way there, is left alone; show() would destroy the
    // model and begin again.
    if (stage && stage->shownCar() != car_._CarName) stage->show(car_._CarName);
    // Opens once the car stands on the stage, a second after, framed for the option.
    opening_ = true;
    // `self` is a parameter and not a capture: a coroutine copies its parameters into its own
    // frame, while captures live in the lambda, which is gone after this statement.
    run([](CustomisationUpsell* self) -> Routine {
        while (self->stage && !self->stage->model()) co_await nextFrame();
        co_await showcaseUpsell(self->upsell_, [self] { self->openPalette(); });
    }(this));
}

void CustomisationUpsell::openPalette() {
    opening_ = false;
    const CustomisationUpsellKind& row = customisationUpsellKind(upsell_);
    // The first decal offer has a fixed title; the others draw one at random from their row.
    const std::string title =
        onboarding_ && row.kind == CustomiseOptions::DECALS ? std::string(kFirstUseDecalTitle) : drawn(row.titles);
    if (customisationTitle) customisationTitle->setKey(title);
    if (applyText) applyText->setKey(drawn(onboarding_ ? applyThisKeys() : applyTheseKeys()));
    if (onYourText) onYourText->setKey(std::string(onYourKey(isBus(car_))));

    CarCustomisation* customisation = car();
    if (customisation) {
        // The six events share one handler, which is not told which of them fired, so applied()
        // decides by the ownership of the option on offer.
        for (Event<>* event :
             {&customisation->ColorSelected, &customisation->DecalSelected, &customisation->NeonSelected,
              &customisation->RimSelected, &customisation->SpoilerSelected, &customisation->colorSpectrumUnlockedEvent})
            event->subscribe(Ref<const Referable>(this), [this] { applied(); });
    }

    // A spectrum is sold on its own, without the palette.
    if (palette) palette->object().setActive(!row.spectrum);
    if (row.spectrum) {
        // Sets the offered option and opens the sale itself. The buy buttons, the pointer and the
        // first-use report below belong to palette offers.
        ShowSpectrum();
        return;
    }

    const int pending = pendingItemNumber(car_, row);
    // The kind names a member of the car's record, so one line reads the price list of whichever
    // kind is on offer.
    const PriceList& prices = car_.*(optionKind(row.kind)->prices);
    // The spectrum's own number is the upper limit, so the palette holds the plain options
    // numbered below it. A shorter list gives as many segments as it has prices.
    const int count = static_cast<int>(std::min<std::size_t>(kSpectrumNumber, prices.size()));
    if (palette) {
        // Comes before the segments are made from it, and loads again only when the kind on offer
        // uses another template than the last.
        if (!palette->segmentTemplate || palette->segmentTemplate.name() != row.optionTemplate)
            palette->segmentTemplate = Template::load(std::string(row.optionTemplate));
        palette->InstantateSegments(count);
        palette->EnableParent();
        for (int i = 0; i < count; ++i) {
            CustomOptionButton* button = palette->segment(i);
            // The first-use form leaves only the offered option to pick.
            if (!button) continue;
            const bool pickable = !onboarding_ || button->OptionIndex() == pending;
            button->SetInteractable(pickable);
            auto& group = button->object().getOrAdd<ui::CanvasGroup>();
            // Options that cannot be picked stay visible but dimmed, so the player still sees the
            // range.
            group.alpha = pickable ? 1.0f : 0.45f;
            group.interactable = pickable;
        }
        palette->selectedSegmentIndex(pending);
        if (CustomOptionButton* button = palette->segment(pending)) button->SelectButton();
    }
    // Set explicitly, so that the offer is right even without a palette or when selecting the
    // segment reports no change.
    offered_ = pending;
    // A colour palette has its spectrum only on a car that can be painted from one.
    setActiveIfAny(neonSpectrumButton, row.kind == CustomiseOptions::NEONS);
    setActiveIfAny(colorSpectrumButton, row.kind == CustomiseOptions::COLORS && customisation &&
                                            includes(customisation->_modes, CustomiseOptions::SPECTRUM));
    setActiveIfAny(buyOptions, true);
    // Points at the first thing under the buy options; if there is none, the null merely removes
    // the old pointer.
    pointAt(buyOptions && buyOptions->childCount() > 0 ? &buyOptions->child(0) : nullptr);
    if (row.kind == CustomiseOptions::NEONS && customisation) customisation->BlinkNeon();
    // Comes after the buy options were switched on wholesale, so that ownership and price have the
    // last word on what is shown.
    refresh();
    if (onboarding_) reportFirstUse("shown");
}

void CustomisationUpsell::selected(int segment) {
    // Has to come first: while a spectrum is open, refresh() returns early and applied() would
    // judge the spectrum instead of this option.
    HideSpectrum();
    const CustomOptionButton* button = palette ? palette->segment(segment) : nullptr;
    // Recorded before SetOption(), whose selection event may lead to applied(), which tests this
    // number. A segment without a button falls back to its position.
    offered_ = button ? button->OptionIndex() : segment;
    if (CarCustomisation* customisation = car(); customisation && offered_ >= 0)
        customisation->SetOption(customisationUpsellKind(upsell_).kind, offered_);
    refresh();
}

void CustomisationUpsell::refresh() {
    const CustomisationUpsellKind& row = customisationUpsellKind(upsell_);
    // A spectrum is sold by its own widget, so the coin and video buttons are left as they are.
    if (row.spectrum || spectrumOpen_) return;
    const CarCustomisation* customisation = car();
    // No option on offer counts as owned, which hides the buy buttons; the applied notice below
    // therefore also asks for a real option.
    const bool owned = offered_ < 0 || (customisation && customisation->isOptionUnlocked(offered_, row.kind));
    const CustomOptionPricing price =
        customisation && offered_ >= 0
            ? customisation->priceOf(car_, row.kind, offered_).value_or(CustomOptionPricing{})
            : CustomOptionPricing{};
    setActiveIfAny(customisationApplied, owned && offered_ >= 0);
    setActiveIfAny(buyOptions, !owned);
    // Coins and videos are judged separately, so an option priced in both shows both buttons.
    showIf(coinButton, !owned && price.Coins > 0);
    showIf(videoButton, !owned && price.VideoAds > 0);
    if (coinText) coinText->setNumber(price.Coins);
    if (videoText && customisation && offered_ >= 0) {
        // What is still to be watched, not the full price. Three left uses the plural text with
        // "3", one left the singular.
        const int left = customisation->GetVideoCountRequired(row.kind, offered_, price.VideoAds);
        videoText->setKey(left > 1 ? "Videos.Text" : "Video.Text", {std::to_string(left)});
    }
}

// Nothing is marked as bought here. The outcome returns through the customisation events to
// applied(), or through the panel's price notifications to refresh().
void CustomisationUpsell::UnlockByCurrency() {
    if (CarCustomisation* customisation = car(); customisation && offered_ >= 0)
        customisation->SpendCoinsToSetOption(offered_, customisationUpsellKind(upsell_).kind);
}

void CustomisationUpsell::UnlockByVideo() {
    // While videos are still owed the option stays locked, so applied() turns away a selection
    // event raised in the meantime.
    if (CarCustomisation* customisation = car(); customisation && offered_ >= 0)
        customisation->WatchVideoToSetOption(offered_, customisationUpsellKind(upsell_).kind);
}

void CustomisationUpsell::applied() {
    const CustomisationUpsellKind& row = customisationUpsellKind(upsell_);
    CarCustomisation* customisation = car();
    // A pick only previews; what counts is an option that is now owned.
    if (spectrumOpen_) {
        const CarCustomisation* customisation = car();
        // The events also fire for previews, and a locked spectrum stops here with its sale still
        // open.
        if (!customisation || !customisation->isOptionUnlocked(kSpectrumNumber, row.kind)) return;
        // The colour under the handle is the one bought.
        if (const auto parts = spectrumOf(*this, row.kind)) {
            activate(parts->sale, false);
            // OnColorPicked() can itself raise the event that leads here; without this test the
            // two would call each other without end.
            if (!picking_ && parts->picker && parts->picker->picker) {
                const Vec3 at = parts->picker->picker->localPosition();
                OnColorPicked(parts->picker->GetColor(at.x, at.y));
            }
        }
    } else if (!row.spectrum &&
               (!customisation || offered_ < 0 || !customisation->isOptionUnlocked(offered_, row.kind)))
        return;
    // What is bought stays on the car.
    if (CarCustomisation* kept = car(); kept && !row.spectrum && !spectrumOpen_) {
        // An open spectrum is left out because OnColorPicked() has already kept its colour.
        switch (row.kind) {
        case CustomiseOptions::COLORS: kept->ApplySelectedColor(); break;
        case CustomiseOptions::DECALS: kept->ApplySelectedDecal(); break;
        case CustomiseOptions::NEONS: kept->ApplySelectedNeon(); break;
        case CustomiseOptions::RIMS: kept->ApplySelectedRim(); break;
        case CustomiseOptions::SPOILERS: kept->ApplySelectedSpoiler(); break;
        default: break;
        }
    }
    // Picking an option that was owned before also gets this far, so the steps from here on have
    // to bear repeating.
    if (appliedText) appliedText->setKey(std::string(row.appliedKey));
    setActiveIfAny(customisationApplied, true);
    setActiveIfAny(buyOptions, false);
    if (nextAsPrimary) nextAsPrimary();
    if (onboarding_) {
        reportFirstUse("tap");
        // The panel's own next button comes first, then the one on the game-over screen. With
        // neither, the pointer simply goes away.
        Object* next = nextButton ? nextButton.get() : GameOver::_inst ? GameOver::_inst->nextButton.get() : nullptr;
        // From above, clear of the buttons beside it.
        pointAt(next, true);
    } else {
        pointAt(nullptr);
    }
}

void CustomisationUpsell::ShowSpectrum() {
    const CustomisationUpsellKind& row = customisationUpsellKind(upsell_);
    const auto parts = spectrumOf(*this, row.kind);
    if (!parts) return;
    // Closes whichever spectrum was open and drops its colour subscription. It also resets
    // spectrumOpen_, so it must run before the flag is set.
    HideSpectrum();
    spectrumOpen_ = true;
    offered_ = kSpectrumNumber;
    // The picker takes the palette's place.
    if (palette) palette->object().setActive(false);
    setActiveIfAny(colorSpectrumButton, false);
    setActiveIfAny(neonSpectrumButton, false);
    const CarCustomisation* customisation = car();
    const bool owned = customisation && customisation->isOptionUnlocked(kSpectrumNumber, row.kind);
    // Both go off even when the spectrum is owned; an owned one shows just its picker, a locked
    // one the picker and its sale.
    setActiveIfAny(buyOptions, false);
    setActiveIfAny(customisationApplied, false);
    activate(parts->slider, true);
    if (parts->sale && !owned) {
        // The row and the callback are in place before the sale is switched on, so it does not
        // wake without them.
        parts->sale->row = &parts->row;
        parts->sale->purchased = [this] { applied(); };
        parts->sale->object().setActive(true);
    }
    if (!store::has(std::string(parts->firstShownKey)))
        store::write<int>(std::string(parts->firstShownKey), 1, Flush::Later);
    Ziv::UI::ColorPicker* picker = parts->picker;
    if (!picker || !picker->picker) return;
    // The handle goes back where it stood when this car was last painted from here.
    const FloatList saved = store::read<FloatList>(car_._CarName + std::string(parts->suffix), {});
    // A saved value that is not a pair, such as the empty list of a first visit, puts the handle
    // at the origin.
    const Vec2 at = saved.size() == 2 ? Vec2{saved[0], saved[1]} : Vec2{0};
    picker->SetPickerLocalPosition({at, 0});
    picker->onColorPicked.subscribe(this, &CustomisationUpsell::OnColorPicked);
    // The place is read back from the picker and its colour applied by hand, so the car shows what
    // the handle stands on before the player moves it.
    const Vec3 placed = picker->picker->localPosition();
    OnColorPicked(picker->GetColor(placed.x, placed.y));
}

// Closes both spectrums without asking which was open, so it can be called at any stage of an
// offer.
void CustomisationUpsell::HideSpectrum() {
    spectrumOpen_ = false;
    for (const CustomiseOptions kind : {CustomiseOptions::COLORS, CustomiseOptions::NEONS}) {
        const auto parts = spectrumOf(*this, kind);
        // Read without a test because spectrumOf() answers for both kinds in this loop.
        activate(parts->slider, false);
        activate(parts->sale, false);
        if (parts->picker) parts->picker->onColorPicked.unsubscribe(this);
    }
}

void CustomisationUpsell::CloseSpectrum() {
    HideSpectrum();
    const CustomisationUpsellKind& row = customisationUpsellKind(upsell_);
    // An offer of the spectrum alone has no palette to return to.
    if (row.spectrum || !palette) return;
    palette->object().setActive(true);
    setActiveIfAny(row.kind == CustomiseOptions::NEONS ? neonSpectrumButton : colorSpectrumButton, true);
    // The offered option still holds the spectrum's number; it goes back to the segment selected
    // in the palette, so that the price and the buy buttons match it.
    if (const CustomOptionButton* button = palette->segment(palette->selectedSegmentIndex()))
        offered_ = button->OptionIndex();
    // Puts the palette's option back on the model in place of the spectrum's preview.
    if (CarCustomisation* customisation = car(); customisation && offered_ >= 0)
        customisation->SetOption(row.kind, offered_);
    refresh();
}

// Previews the colour on the model, keeps it if the spectrum is owned, and remembers where the
// handle stands. It runs for the player's picks, when a spectrum opens and after a purchase.
void CustomisationUpsell::OnColorPicked(Color color) {
    const CustomisationUpsellKind& row = customisationUpsellKind(upsell_);
    const auto parts = spectrumOf(*this, row.kind);
    CarCustomisation* customisation = car();
    if (!parts || !customisation) return;
    // Lighting an owned neon spectrum reports a selection, which comes back here through the applied state.
    const bool outer = !picking_;
    picking_ = true;
    if (row.kind == CustomiseOptions::NEONS)
        customisation->SetNeonSpectrumLights(color, customisation->neonSpectrumNumber());
    else
        customisation->ColorChangeInSpectrum(color);
    // An owned spectrum keeps the colour picked; a locked one only previews it.
    if (customisation->isOptionUnlocked(kSpectrumNumber, row.kind))
        row.kind == CustomiseOptions::NEONS ? customisation->ApplySelectedNeon() : customisation->ApplySelectedColor();
    if (parts->picker && parts->picker->picker) {
        // Saved for a locked spectrum too, so the handle returns to the last preview. For a car
        // named "vk_bus_006" the paint key is "vk_bus_006_Color".
        const Vec3 at = parts->picker->picker->localPosition();
        store::write<FloatList>(car_._CarName + std::string(parts->suffix), {at.x, at.y}, Flush::Later);
    }
    // The outermost call alone clears the flag; a nested one would otherwise lift the guard while
    // the first is still at work.
    if (outer) picking_ = false;
}

// Keeps one pointer at a time: the old one is destroyed before a new one is made, and a null
// target just removes it.
void CustomisationUpsell::pointAt(Object* target, bool fromAbove) {
    if (pointer_) pointer_->object().destroy();
    pointer_ = {};
    using Direction = OnboardingPointer::Direction;
    if (target) pointer_ = OnboardingPointer::Point(*target, fromAbove ? Direction::Down : Direction::Right);
}

// Sent as "shown" when a first-use palette opens and as "tap" when applied() finds the option
// owned; the button name tells the kinds of offer apart.
void CustomisationUpsell::reportFirstUse(const std::string& action) const {
    AnalyticsEvent("get_ftue_flow")
        .chapter()
        .level()
        .action(action)
        .button(std::string(customisationUpsellKind(upsell_).buttonName))
        .source("levelend")
        .send();
}

} // namespace kb
