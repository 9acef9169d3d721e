/*
 * Runs the buttons and banners that lead to special offers. The open button hides itself and
 * schedules another check for when the last offer runs out. The banner list and CycleEnabler each
 * show one entry per start and save whose turn is next, while the garage button picks a look at
 * random.
 */
#include "game/offers/special_offers/offer_buttons.hpp"

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/screens.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/offers/special_offers/ziv_special_offer_manager.hpp"
#include "game/offers/store/store_pack_button.hpp"

namespace kb {

void SpecialOfferOpenButton::onStart() {
    if (specialOfferButton && !SpecialOfferButtonImage)
        SpecialOfferButtonImage = specialOfferButton->object().get<ui::Image>();
    DisplayButtonOrNot();
    CheckForRemainingTime();
}

void SpecialOfferOpenButton::onEnable() { DisplayButtonOrNot(); }

// Drops the pending check, so it does not fire on a disabled button; onEnable makes up for it by
// checking at once.
void SpecialOfferOpenButton::onDisable() { cancelInvoke("DisplayButtonOrNot"); }

void SpecialOfferOpenButton::onApplicationFocus(bool focused) {
    if (focused) CheckForRemainingTime();
}

/// The button keeps a picture once it has one; it stays hidden, as the store's offers beside it do.
void SpecialOfferOpenButton::DisplayButtonOrNot() {
    if (SpecialOfferButtonImage && !SpecialOfferButtonImage->sprite && ZivSpecialOfferManager::instance)
        SpecialOfferButtonImage->sprite =
            ZivSpecialOfferManager::instance->GiveMeTheSpriteOfButtonAccordingToPara(specialOfferShowPositionEnum);
    if (specialOfferButton) specialOfferButton->object().setActive(false);
    if (StoreSpecialOffer) StoreSpecialOffer->setActive(false);
}

// Also runs when the app regains focus. The earlier timer is cancelled first, so repeated calls
// leave at most one pending.
void SpecialOfferOpenButton::CheckForRemainingTime() {
    cancelInvoke("DisplayButtonOrNot");
    if (!ZivSpecialOfferManager::instance) return;
    const double left = ZivSpecialOfferManager::instance->GiveMeLastOfferTimeInSecs();
    // The extra second puts the check after the expiry: 30 seconds left schedules it in 31.
    if (left > 0)
        invoke("DisplayButtonOrNot", static_cast<float>(left + 1), [this] { DisplayButtonOrNot(); });
    else if (specialOfferButton && specialOfferButton->object().activeInHierarchy())
        DisplayButtonOrNot();
}

void SpecialOfferOpenButton::OpenSpecialOfferPoupup() {
    if (!ZivGameConstants::isInternetAvailable()) return ZivGameConstants::ShowNoInternetPopup();
    if (specialOfferUIHandlerPopup) specialOfferUIHandlerPopup->ShowOfferUI(specialOfferShowPositionEnum, false);
}

void SpecialOfferBannerTrunOnOffAlternate::onStart() {
    constexpr Saved<int> index{"SpecialOfferBannerIndex", 0};
    if (bannerGOList.empty()) return;
    int i = index;
    // The saved index may equal the list's size: with 3 banners, showing the last saves 3, and the
    // next start wraps it to 0. This also covers a list that has become shorter.
    if (i >= std::ssize(bannerGOList) || i < 0) i = 0;
    if (const Ref<Object>& banner = bannerGOList[static_cast<std::size_t>(i)]) {
        banner->setActive(true);
        index = i + 1;
    }
}

void SpecialOffersGarageButton::changeImage() {
    if (specialOffersButtonUI.empty()) return;
    const int chosen = rng().range(0, static_cast<int>(specialOffersButtonUI.size()));
    // All looks are hidden first, so one left active by an earlier call does not stay beside the
    // new choice.
    for (const Ref<Object>& look : specialOffersButtonUI)
        if (look) look->setActive(false);
    if (const Ref<Object>& look = specialOffersButtonUI[static_cast<std::size_t>(chosen)]) look->setActive(true);
}

// Owned packs must be removed first, because EnableIt takes its turn from the list that remains.
void CycleEnabler::onStart() {
    CheckifPurchased();
    EnableIt();
}

void CycleEnabler::CheckifPurchased() {
    // Empty references go as well, which lets EnableIt use the entries without checking them.
    std::erase_if(_listOfChildObjects, [](const Ref<Object>& button) {
        const auto* seller = button ? button->getInChildren<StorePackButton>(Search::IncludeInactive) : nullptr;
        return !button || (seller && seller->isPackPurchased());
    });
}

void CycleEnabler::EnableIt() {
    const int n = static_cast<int>(_listOfChildObjects.size());
    if (n < 1) return;
    // Objects with the same name share one saved turn.
    const SavedAt<int> turn{object().name() + "_cycleenableindex", 0};
    // Keeps negative values in range too: with n = 3, -1 becomes 2 and 3 becomes 0. A turn saved
    // for a longer list is therefore still valid.
    const auto wrap = [n](int i) { return ((i % n) + n) % n; };
    const int i = wrap(turn);
    for (int k = 0; k < n; ++k) _listOfChildObjects[static_cast<std::size_t>(k)]->setActive(k == i);
    if (auto* seller =
            _listOfChildObjects[static_cast<std::size_t>(i)]->getInChildren<StorePackButton>(Search::IncludeInactive))
        seller->Refresh();
    turn = wrap(i + 1);
}

} // namespace kb
