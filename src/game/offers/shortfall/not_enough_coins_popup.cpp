/*
 * Fills, shows and closes the panel that tells the player how much is missing. A coin opening
 * keeps the caller's analytics pairs, undoes what a blueprint opening changed, fills the slots
 * from the next set of contents, shows the panel and writes the header, then decides whether
 * videos towards the item are offered. A blueprint opening uses the same panel with its slots
 * emptied. Both headers read the shared `unlocktype` and `CoinRequired`, so these must be saved
 * before an opening. `Close` reports with the pairs that the opening kept, and empties them.
 */
#include "game/offers/shortfall/not_enough_coins_popup.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/links.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/offers/offer_links.hpp"
#include "game/offers/shortfall/video_handler.hpp"
#include "game/offers/special_offers/special_offer_handler.hpp"
#include "game/offers/store/special_access_ui.hpp"
#include "game/offers/store/store.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "game/offers/store/ziv_iap_helper.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/shell/back_key.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Target = NotEnoughCoinUIHandlerPopup::OfferTarget;

constexpr float kLateCloseSeconds = 1;
constexpr std::string_view kStoreScene = "Store";

// Decides whether the buttons that lead to the store are shown at all, as its scene may not be
// there to load.
bool hasStore() { return SceneManager::canLoad(kStoreScene); }

} // namespace

// The shared counter holds the index of the set to show next. With three sets, a stored 2 gives
// the last one and stores 3; the next call finds 3 out of range, gives the first and stores 1. The
// same test covers a stored index left over from a longer list.
const NotEnoughPopupContentSetSO::NotEnoughPopupSet* NotEnoughPopupContentSetSO::GetContentSet() {
    if (contentSets.empty()) return nullptr;
    int next = NotEnoughPopupContentSet;
    if (next < 0 || next >= std::ssize(contentSets)) next = 0;
    NotEnoughPopupContentSet = next + 1;
    return &contentSets[static_cast<std::size_t>(next)];
}

Ref<NotEnoughCoinUIHandlerPopup> NotEnoughCoinUIHandlerPopup::Instance() {
    // The search runs only while no popup is held, so one put in place by `SetInstance` wins.
    // Inactive objects count, as a popup may be waiting hidden.
    if (!instance_) instance_ = findOfType<NotEnoughCoinUIHandlerPopup>(Search::IncludeInactive);
    return instance_;
}

void NotEnoughCoinUIHandlerPopup::onAwake() {
    ZivBackButtonHelper::closes(
        BackLayer::NotEnoughCoins, *this, [this] { return isUIActive(); }, [this] { Close(); });
}

// Coins bought while it is up count as a video's would.
void NotEnoughCoinUIHandlerPopup::onEnable() {
    ZivIAPHelper::packsChanged.subscribe(this, [this] {
        // A blueprint opening is left alone, since `showCoinsAdded` deals with the coins still
        // missing.
        if (isUIActive() && rewardType == RewardType::COINS) showCoinsAdded();
    });
}

void NotEnoughCoinUIHandlerPopup::onDisable() { ZivIAPHelper::packsChanged.unsubscribe(this); }

// Asks the panel, not this component, because closing hides the panel alone and leaves the
// component enabled.
bool NotEnoughCoinUIHandlerPopup::isUIActive() const { return UIPanel && UIPanel->activeSelf(); }

// Opening.

void NotEnoughCoinUIHandlerPopup::ShowNotEnoughCoinsPopup(GameMode chapterModePara, AnalyticsParameters eventData) {
    eventData_ = std::move(eventData);
    chapterMode = chapterModePara;
    openCoinVariant(SpecialOfferShowPosition::NotEnoughCoinsContentPopup);
    // A scene that lends no chapter unlock leaves `left` empty, and calling an empty std::function
    // throws, so it is tested first.
    offerVideosTowards(ChapterUnlockController.left && ChapterUnlockController.left(chapterMode) > 0);
}

void NotEnoughCoinUIHandlerPopup::ShowNotEnoughCoinsPopup(OfferTarget offerTarget, AnalyticsParameters eventData) {
    constexpr std::pair<Target, SpecialOfferShowPosition> kPositions[] = {
        {Target::EntryPass, SpecialOfferShowPosition::OpenWorldEntryPassCoins},
        {Target::ScratchCard, SpecialOfferShowPosition::ScratchCard},
        {Target::UPGRADE_ITEM, SpecialOfferShowPosition::GaragePopup},
    };
    eventData_ = std::move(eventData);
    const auto position =
        std::ranges::find(kPositions, offerTarget, &std::pair<Target, SpecialOfferShowPosition>::first);
    // A target with no position gets its header written and nothing else: the slots, the panel and
    // the video slot stay as they are.
    if (position == std::end(kPositions)) {
        rewardType = RewardType::COINS;
        return writeCoinHeader();
    }
    openCoinVariant(position->second);
    offerVideosTowards(false);
}

void NotEnoughCoinUIHandlerPopup::ShowNotEnoughCoinsPopup(const std::string& carNamePara, OfferTarget offerTarget,
                                                          AnalyticsParameters eventData) {
    eventData_ = std::move(eventData);
    carName = carNamePara;
    openCoinVariant(SpecialOfferShowPosition::NotEnoughCoinsItemPopup);
    const _DynamicCarProperties& car = CarDynamicData::find(carName);
    // Videos are offered only for a car that was found, that videos can unlock, that is still
    // locked, and whose saved count is above 0. A shortfall for something else about a car, such
    // as unlimited health, fails the first test.
    const bool videosUnlock = offerTarget == Target::Car && !car._CarName.empty() && car._UnlockByAds &&
                              !isCarUnlocked(carName) && SavedAt<int>{carName + KEY_NOADSWATCHED, car._AdsValue} > 0;
    offerVideosTowards(videosUnlock);
}

void NotEnoughCoinUIHandlerPopup::ShowNotEnoughCoinsPopup(const std::string& carNamePara, CustomiseOptions, int,
                                                          AnalyticsParameters eventData,
                                                          StorePreference storePreferencePara, OfferTarget) {
    eventData_ = std::move(eventData);
    storePreference = storePreferencePara;
    carName = carNamePara;
    openCoinVariant(SpecialOfferShowPosition::NotEnoughCoinsItemPopup);
    offerVideosTowards(false);
}

/// Whatever a blueprint opening changed, a coin opening puts back.
void NotEnoughCoinUIHandlerPopup::openCoinVariant(SpecialOfferShowPosition position) {
    rewardType = RewardType::COINS;
    for (const Ref<Object>& blueprintsOnly : {NotEnoughRbpPanel, NotEnoughRbpInfo})
        setActiveIfAny(blueprintsOnly, false);
    ShowOfferUI(position);
    writeCoinHeader();
    setActiveIfAny(bottomMeggesgeText, true);
    rbpHeader->object().setActive(false);
    popupHeader->setEnabled(true);
    ZivAdHelper::ToggleBanner(false);
}

void NotEnoughCoinUIHandlerPopup::writeCoinHeader() {
    popupHeader->object().setActive(true);
    // The amount is worked out at each writing: 500 required with a balance of 320 shows 180, and
    // writing it again after 100 more coins shows 80.
    popupHeader->setKey(unlocktype, {std::to_string(CoinRequired - ScoreManager::GetCoinBalance())});
    setActiveIfAny(moreOffersButton, hasStore());
}

void NotEnoughCoinUIHandlerPopup::ShowOfferUI(SpecialOfferShowPosition position) {
    rewardType = RewardType::COINS;
    specialOfferShowPositionEnum = position;
    setActiveIfAny(moreOffersButton, hasStore());
    clearSlots();
    // When the contents don't fit, the panel's visibility is left as it was.
    if (fillSlots()) OpenUI();
}

void NotEnoughCoinUIHandlerPopup::clearSlots() {
    for (const Ref<Object>& slot : rectTransforms) {
        // Walks a copy of the list, as destroying a child at once would change the slot's own list
        // under the loop.
        for (Object* child : std::vector(slot->children())) child->destroyNow();
    }
}

/// False, with nothing shown, when the set of contents doesn't fit the slots.
bool NotEnoughCoinUIHandlerPopup::fillSlots() {
    const NotEnoughPopupContentSetSO::NotEnoughPopupSet* set = notenoughSo ? notenoughSo->GetContentSet() : nullptr;
    if (!set) {
        const Template fallback[] = {rvBox, iapBoosterpack, iapValuePack};
        // Stops at the shorter of the two lists: two slots get `rvBox` and `iapBoosterpack`, and
        // `iapValuePack` is left out.
        for (std::size_t slot = 0; slot < std::size(fallback) && slot < rectTransforms.size(); ++slot)
            fallback[slot].instantiate(rectTransforms[slot].get());
        return true;
    }
    // A set may have more templates than there are slots, and the extra ones go unused, but an
    // empty template anywhere in it refuses the whole set. With three slots, four good templates
    // pass and two don't. The turn has already moved on, so the next opening tries another set.
    const bool fits = set->size() >= rectTransforms.size() && std::ranges::all_of(*set, &Template::operator bool);
    if (!fits) {
        Log::warn("The not-enough-coins popup's contents have {} templates for its {} slots", set->size(),
                  rectTransforms.size());
        return false;
    }
    for (std::size_t slot = 0; slot < rectTransforms.size(); ++slot) {
        Object& made = (*set)[slot].instantiate(rectTransforms[slot].get());
        // What holds neither a pack button nor an offer slot is taken for the video box and gets
        // its buttons wired here.
        const bool sells = made.getInChildren<StorePackButton>(Search::IncludeInactive) ||
                           made.getInChildren<NotEnoughOfferSlot>(Search::IncludeInactive);
        if (!sells) wireVideoBox(made);
    }
    return true;
}

/// Its first button asks for the video; the one that the pass shows claims the coins; its second child's second child
/// says how many.
void NotEnoughCoinUIHandlerPopup::wireVideoBox(Object& box) {
    if (auto* watch = box.getInChildren<ui::Button>(Search::IncludeInactive))
        watch->onTap.subscribe(this, [this] { WatchRewardVideoFreeCoins(); });
    const auto* toggle = box.getInChildren<SpecialAccessUIToggle>(Search::IncludeInactive);
    if (auto* claim =
            toggle && toggle->obj2 ? toggle->obj2->getInChildren<ui::Button>(Search::IncludeInactive) : nullptr)
        claim->onTap.subscribe(this, [this] { RewardVideoFreeCoins(); });
    // The counts are checked before the children are indexed, so a box laid out otherwise keeps
    // the text it came with.
    if (box.childCount() > 1 && box.child(1).childCount() > 1)
        if (auto* amount = box.child(1).child(1).get<ui::Text>())
            amount->setText(NumericFormat(NotEnoughCoinsRvAmount));
}

void NotEnoughCoinUIHandlerPopup::OpenUI() {
    UIPanel->setActive(true);
    // The blueprint opening shows the panel itself and doesn't set this time.
    ZivSpecialOfferManager::setOfferPopupShownAt(offerClockNow());
    ZivAdHelper::ToggleBanner(false);
}

void NotEnoughCoinUIHandlerPopup::offerVideosTowards(bool videosUnlock) {
    // The item of the last opening goes first, even when no videos are offered now, so that a
    // second opening can't leave two items in the slot or one for the wrong car.
    if (videoHandlerRef) videoHandlerRef->object().destroyNow();
    videoHandlerRef = nullptr;
    if (!videoSlot) return;
    videoSlot->setActive(videosUnlock);
    if (videosUnlock) SetUpVideoItem(*videoSlot);
}

// Here `CoinRequired` holds a price in blueprints: 40 required with a balance of 15 shows 25.
// Whatever is switched here must be switched back in `openCoinVariant`, since both kinds of
// opening share one panel.
void NotEnoughCoinUIHandlerPopup::ShowNotEnoughRbpsPopup(const std::string& carNamePara, OfferTarget,
                                                         AnalyticsParameters eventData) {
    carName = carNamePara;
    rewardType = RewardType::BLUEPRINTS;
    eventData_ = std::move(eventData);
    clearSlots();
    offerVideosTowards(false);
    UIPanel->setActive(true);
    setActiveIfAny(NotEnoughRbpInfo, false);
    setActiveIfAny(NotEnoughRbpPanel, true);
    setActiveIfAny(getRbpButton, hasStore());
    // A link converts to true once something is bound to it, so the button shows only where there
    // is a selection screen to open.
    setActiveIfAny(earnRbpButton, static_cast<bool>(links::openEventSelection));
    popupHeader->object().setActive(false);
    rbpHeader->object().setActive(true);
    rbpHeader->setKey(unlocktype, {std::to_string(CoinRequired - ScoreManager::GetRBPBalance())});
    setActiveIfAny(bottomMeggesgeText, false);
    popupHeader->setEnabled(false);
    ZivAdHelper::ToggleBanner(false);
    setActiveIfAny(moreOffersButton, false);
}

// Closing.

void NotEnoughCoinUIHandlerPopup::Close() {
    // Taken and cleared in one step, so that the next plain close isn't read as leaving for
    // blueprints. `getRbp` must therefore have run before `Close` for the name to count.
    const std::string pressed = std::exchange(getRbppresedButtonName, "");
    const bool isLeavingForBlueprints = pressed == "get_rare_bps" || pressed == "earn_rare_bps";
    // On the way to the blueprints the panel stays up for `kLateCloseSeconds`, and `isUIActive`
    // stays true for as long; the report below is still sent at once.
    if (isLeavingForBlueprints)
        CallCloseLate();
    else
        UIPanel->setActive(false);
    if (isScreenUp(GameScreen::GameOver)) {
        links::levelEndShortfallClosed();
        ZivAdHelper::ShowBannerIfActive();
    }

    const char* event = rewardType == RewardType::BLUEPRINTS ? "display_not_enough_rbps" : "display_not_enough_coins";
    // The pairs are left pending under the event's name, the special event's parameters join them,
    // and the last builder adds the action and sends. All three must use the same name, and the
    // sending must come last.
    AnalyticsEvent(event).add(std::exchange(eventData_, {})).leavePending();
    ZivFirebaseEventsManager::AddParametersRelatedToEvents(event, false);
    AnalyticsEvent(event).comboTag().action(isLeavingForBlueprints ? pressed : "close").send();
}

void NotEnoughCoinUIHandlerPopup::CallCloseLate() {
    invoke("Actualclose", kLateCloseSeconds, [this] { Actualclose(); });
}

void NotEnoughCoinUIHandlerPopup::Actualclose() { UIPanel->setActive(false); }

// The buttons.

void NotEnoughCoinUIHandlerPopup::getRbp(const std::string& name) { getRbppresedButtonName = name; }

void NotEnoughCoinUIHandlerPopup::OnMoreOffersButtonClicked() {
    // These are set before the branch below, so a store that is already loaded and one that is
    // about to load both find them.
    _storepreference = StorePreference::COINS;
    gameState = GameStates::STORE;
    storeComingFrom = "more_offers";
    links::seatsShortfallTapped("more_offers");
    if (isScreenUp(GameScreen::Garage)) ZivFirebaseEventsManager::TapScreenButton("more_option", "garage", {});
    // A loaded store is only put in order again for the coin preference, with the popup hidden.
    // Otherwise the scene is loaded on top of this one and the panel is left up.
    if (isStoreLoaded) {
        UIPanel->setActive(false);
        if (Store::_store) Store::_store->SetStoreOrderByPreference();
        return;
    }
    SceneManager::loadAdditive(kStoreScene);
}

void NotEnoughCoinUIHandlerPopup::OpenStoreForRbp() {
    // The origin and the preference are written before the load, so they are in place when the
    // store's scene starts.
    storeComingFrom = "not_enough_rarebp_garage";
    _storepreference = StorePreference::RBPS;
    AnalyticsEvent("open_store")
        .comboTag()
        .chapter()
        .levelOrOne()
        .add("ftue", "tap")
        .source("not_enough_rarebp_garage")
        .send();
    SceneManager::loadAdditive(kStoreScene);
}

void NotEnoughCoinUIHandlerPopup::OpenSpecialeventSelectionScreen() { links::openEventSelection(); }

} // namespace kb
