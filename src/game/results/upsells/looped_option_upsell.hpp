#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/car_properties.hpp"
#include "game/data/saved.hpp"

#include <functional>
#include <span>

namespace kb {

class CarCustomisation;
class CarStage;

/// What differs between the level end's decal offer and its neon offer.
struct LoopedOptionRow {
    CustomiseOptions kind;
    /// Steps taken for the current car, which a change of car sets back to 0; and the number last offered.
    const Saved<int>* loopCounter;
    const Saved<int>* indexCounter;
    /// Analytics: the item's type and number parameter, the video's type, the tap's button.
    std::string_view itemType, numberParameter, videoType, buttonName;
    /// The right panel's events name the chapter as stored rather than in lower case, and say "discounts" "no"
    /// when shown.
    bool chapterAsStored;
    /// The coin purchase reports its tap too.
    bool coinTapReported;
    /// The first tagline ever, once a device; empty for none.
    std::string_view firstTaglineKey;
    const Saved<int>* firstTaglineShown;
};

const LoopedOptionRow& decalOfferRow();
const LoopedOptionRow& neonOfferRow();

/// The walk through one car's options, one step a level end, that stops after twice as many steps as the car has
/// options. `owned` says whether the player has an option.
namespace optionLoop {
using Owned = std::function<bool(int number)>;

/// -1 when the car has none, the loop has ended, or every option is owned; else the first one not owned.
int available(const LoopedOptionRow& row, int count, const Owned& owned);
/// The option to offer now, moving the loop on: the next that is not owned after the last offered, from option 0
/// the first time. -1, with nothing moved, when there is none to offer.
int next(const LoopedOptionRow& row, int count, const Owned& owned);
} // namespace optionLoop

/// The level end's offer of one decal or one neon for the player's car, at the catalogue's price in videos or
/// coins. Each time it is enabled it takes the next step of its loop on the car that stands on the stage
/// (`CarCustomisation::instance`), previews the option on it and offers it; with nothing to offer it hands the panel
/// back. The decal offer has a first-use form, a fixed coin price with pointing hands.
class LoopedOptionUpsell : public Component {
public:
    /// The first of each that wakes, while it lasts.
    static inline Ref<LoopedOptionUpsell> decalInstance, neonInstance;

    const LoopedOptionRow* row = &decalOfferRow();
    /// Where the player's car stands; without one, the car last made.
    Ref<CarStage> stage;

    Ref<Object> offerPanel;
    /// The decal's icon, or the neon's colour.
    Ref<ui::Image> optionImage;
    Ref<Object> optionBackground;
    /// One is shown, by the kind of vehicle on the stage.
    Ref<Object> carIcon, busIcon;
    Ref<ui::Button> videoButton;
    Ref<ui::Text> videoText;
    Ref<ui::Button> coinButton;
    Ref<ui::Text> coinText;
    Ref<Object> allSetButton;
    Ref<ui::Text> taglineText, readyText;
    /// Drawn from the first two while the screen follows its general flow, else from the last two.
    std::vector<std::string> taglineKeys, readyKeys, onboardTaglineKeys, onboardReadyKeys;

    // The first-use form.
    Ref<Object> firstUseCoinButton, firstUseBlocker, firstUseFade, firstUseLeftBlocker, firstUseHand, nextHand;

    /// The screen takes the panel back and chooses again; its Next turns primary; it opens its no-internet popup.
    std::function<void()> handBack;
    std::function<void()> nextAsPrimary;

    /// The option on offer; -1 for none.
    int offered() const { return offered_; }
    bool isFirstUse() const { return firstUse_; }

    void WatchVideoToApply();
    void BuyFromCoins();
    void OnFTUEDecalUpsell();
    void FirstUseBuyFromCoin();
    /// Whether the car on the stage has an option of the row's kind left to offer in this loop.
    bool isAvailable() const;

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;

    Routine showcase();
    Routine darkenAfterAWhile();
    void setUpOffer();
    void showTexts();
    void applied();
    void report(const std::string& action, bool tapped) const;
    /// "display_ftue_customization_upsell", as the first-use form is entered and its item applied.
    void reportFirstUse(const std::string& action) const;
    int count() const;
    CarCustomisation* onStage() const;
    CustomOptionPricing price() const;
    bool owned(int number) const;

    int offered_ = -1;
    bool firstUse_ = false;
    Ref<CarCustomisation> car_;
};

} // namespace kb
