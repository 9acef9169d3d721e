/*
 * Decides what the right panel offers by walking option lists whose positions are saved, so one
 * level end goes on where the last one stopped. A general turn picks an option and may lead into
 * the promotion flow or into the cross-promotion turn, which in its turn falls back on the store
 * offer order. The faces do the showing and answer whether they could; on false,
 * `DetectWhatToShowInRightPanel` takes another turn, and at last the open world. The general count
 * moves before the face answers, so a refused option has still used its place.
 */
#include "game/results/upsells/right_panel_flow.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/iap_packs.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/tables.hpp"
#include "game/garage/customisation/customisation_keys.hpp"
#include "game/offers/special_offers/ziv_special_offer_manager.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/results/results_state.hpp"
#include "game/results/upsells/customisation_upsell_kinds.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ziv_quillo_caching.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Option = GameoverUpsellOptions;

/// Cycles neon, neon, colour, colour for the `SPECTRUM` option.
constexpr Saved<int> SpectrumUpsellIndex{"spec_upsell_ind", 0};

// The result has at least one entry, which the turns rely on when they index these lists and take
// remainders by their size.
std::vector<Option> optionsOf(const TextList& names) {
    std::vector<Option> options;
    for (const std::string& name : names) options.push_back(RightPanelFlow::GetUpsellOption(name));
    // A served value that is empty still gives one entry, as the empty name would.
    if (options.empty()) options.push_back(Option::IAP);
    return options;
}

/// The remainder as the flows take it, which is negative for a negative count.
int remainder(int count, std::size_t size) { return size == 0 ? count : count % static_cast<int>(size); }

/// "TYPE:name" into its two halves; an entry without the separator has no name.
std::pair<std::string, std::string> entryOf(const std::string& entry) {
    // Splits at the first colon only, so "IAP:a:b" gives "IAP" and "a:b".
    const auto colon = entry.find(':');
    if (colon == std::string::npos) return {entry, {}};
    return {entry.substr(0, colon), entry.substr(colon + 1)};
}

bool owns(IAPPackId id) {
    const IAPPack* pack = IAPPack::find(id);
    return pack && pack->IsPurchased();
}

// The callers pass `IAPCarName` as the car, which is the name last kept by a `CAR` entry of the
// store order.
void logRightPanel(const std::string& productId, const std::string& car) {
    AnalyticsEvent("display_levelend_rightpanel")
        .add("content_name", GetCurrentChapterName())
        .add("level", currentLevelNo)
        .source("levelend")
        .action("shown")
        .add("item_name", car)
        .add("item_type", "iap")
        .add("product_id", productId)
        .send();
}

void saveBonusLevelCompletion() {
    // A replay saves nothing and leaves the chapter flag as it is; the other two paths clear that
    // flag, so it does not carry over to a later level.
    if (isReplay) return;
    if (isBonusLevelSelectedFromChapterUI) {
        BonusLevelHandler::SetCurrentBonusLevelCompletionStatus();
        isBonusLevelSelectedFromChapterUI = false;
        resultsState().showPurchaseUpsellPostTD = false;
        return;
    }
    BonusLevelHandler::Instance().SetBonusLevelCompletionStatus(gameMode, ScoreManager::GetUnlockedLevels() - 1);
    isBonusLevelSelectedFromChapterUI = false;
}

} // namespace

// The three lists are read once, at construction; values served afterwards do not reach a flow
// that already exists.
RightPanelFlow::RightPanelFlow()
    : userOnBoradFlow(optionsOf(game_over_user_Onboard_Flow)),
      generalGameOverFlow(optionsOf(game_over_user_general_Flow)),
      promotionUpsellFlow(optionsOf(game_over_promotion_Flow)) {}

GameoverUpsellOptions RightPanelFlow::GetUpsellOption(const std::string& name) {
    // An unknown name still fills its place in a flow, as `IAP`, so the positions of the other
    // options do not shift.
    const std::optional<Option> option = parseEnum<Option>(name);
    return option.value_or(Option::IAP);
}

// With three options a count of 2 gives index 2, saves 3 and ends the onboarding flow. A count
// already past the end wraps: 4 gives index 1.
int RightPanelFlow::GetOptionIndexForOnboardFTUE() {
    const int count = OnBoardFTUECount;
    const int index = remainder(count, userOnBoradFlow.size());
    OnBoardFTUECount = count + 1;
    if (count + 1 >= static_cast<int>(userOnBoradFlow.size())) IsOnBoardFlowEnded = true;
    return index;
}

// The saved count is the next position. With five options a count of 4 gives index 4 and saves 5;
// the next call finds 5 out of range, gives index 0 and saves 1. A negative count can give a
// negative index, which `generalTurn` takes as the cue for the promotion flow.
int RightPanelFlow::GetOptionIndexForGeneralFTUE() {
    int count = GeneralFTUECount;
    int index = 0;
    if (count < static_cast<int>(generalGameOverFlow.size()))
        index = remainder(count, generalGameOverFlow.size());
    else
        count = 0;
    GeneralFTUECount = count + 1;
    return index;
}

void RightPanelFlow::DetectWhatToShowInRightPanel(RightPanelFaces& faces, const LevelEnd& level) {
    tried.clear();
    // A bonus level only has its completion saved: no face is asked for, not even the open world.
    if (level.bonusLevel) {
        saveBonusLevelCompletion();
        return;
    }
    if (GeneralFTUECount < 0) GeneralFTUECount = 0;
    if (CurrentCar.get() != defaultBus && !isTestDriving) IsOnBoardFlowEnded = true;
    // Taken before the turns and acted on after them. While they run, a decal turn can still ask
    // for its first-use form; afterwards onboarding ends, whether or not a decal came up. A second
    // run on the same screen is therefore an ordinary one.
    const bool onboarding = !IsOnBoardFlowEnded;
    // Every option that passes its turn on runs the flow again: one pass over the flows, then the open world.
    const std::size_t turns = generalGameOverFlow.size() + promotionUpsellFlow.size() + 1;
    // With five general and two promotion options there are at most eight turns. The limit is
    // needed because a store order that shows nothing sets the counts back to 0, so the same
    // options could otherwise come round without end.
    bool shown = false;
    for (std::size_t turn = 0; turn < turns && !shown; ++turn) shown = generalTurn(faces, level);
    if (!shown) faces.showOpenWorld();
    if (onboarding) IsOnBoardFlowEnded = true;
}

bool RightPanelFlow::generalTurn(RightPanelFaces& faces, const LevelEnd& level) {
    isFollowingGenerlFlowInGameOver = true;
    const std::size_t size = generalGameOverFlow.size();
    // The count points to the next option, so the one before it was the last served: a count of 3
    // gives index 2. At 0 the `max` keeps the index from going negative.
    const int previous = remainder(std::max(GeneralFTUECount - 1, 0), size);
    // True when the normal offer of either spectrum has been shown and its other one has not. The
    // count then steps back: with `SPECTRUM` at index 2 a count of 3 becomes 2, and index 2 is
    // served again.
    const bool spectrumHalfShown =
        (isNeonSpectrumNormalUpsellShownInLevelEnd && !isNeonSpectrumUpsellShownInLevelEnd) ||
        (isColorSpectrumNormalUpsellShownInLevelEnd && !isColorSpectrumUpsellShownInLevelEnd);
    // A spectrum shown at its full price comes again, at its discount.
    if (generalGameOverFlow[previous] == Option::SPECTRUM && spectrumHalfShown) GeneralFTUECount = GeneralFTUECount - 1;
    const int index = GetOptionIndexForGeneralFTUE();
    if (index < 0) return promotionTurn(faces, level);

    Option option = generalGameOverFlow[index];
    if (option == Option::SPECTRUM) {
        // The clamp brings a damaged saved value back into range. Positions 0 and 1 give neon, 2
        // and 3 give colour, and (3 + 1) % 4 returns to 0. Like the count, it moves on even if the
        // face refuses.
        const int spectrum = std::clamp<int>(SpectrumUpsellIndex, 0, 3);
        option = spectrum < 2 ? Option::NEONSPECTRUM : Option::COLORSPECTRUM;
        SpectrumUpsellIndex = (spectrum + 1) % 4;
    }
    // Recorded after `SPECTRUM` has been resolved, so listeners get the neon or colour spectrum by
    // name.
    currentUpsellOption = option;
    tried.push_back(option);
    OnGeneralFlowEvent.raise(nameOf(option));

    const _DynamicCarProperties& car = CarDynamicData::find(CurrentCar);
    switch (option) {
    case Option::COLOR: return faces.showCustomisation(UpsellOption::Color, false);
    case Option::DECAL: return faces.showCustomisation(UpsellOption::Decal, !IsOnBoardFlowEnded);
    case Option::NEON: return faces.showCustomisation(UpsellOption::Neon, false);
    case Option::TESTDRIVE: return faces.showCarPanel();
    case Option::IAP: return crossPromotionTurn(faces, level);
    case Option::NEONSPECTRUM:
        // A spectrum that the car already has passes its turn on; the colour spectrum also needs
        // palette prices for this car.
        if (customisationKeys::unlocked(car._CarName, CustomiseOptions::NEONS, kSpectrumNumber)) return false;
        return faces.showCustomisation(UpsellOption::Neon_Spectrum, false);
    case Option::COLORSPECTRUM:
        if (car._ColorPallettePricing.empty() ||
            customisationKeys::unlocked(car._CarName, CustomiseOptions::COLORS, kSpectrumNumber))
            return false;
        return faces.showCustomisation(UpsellOption::Color_Spectrum, false);
    default: return false;
    }
}

bool RightPanelFlow::promotionTurn(RightPanelFaces& faces, const LevelEnd& level) {
    const std::size_t size = promotionUpsellFlow.size();
    // A count that no turn could have left starts the flow again.
    if (GeneralPromotionCount < 0 || GeneralPromotionCount >= static_cast<int>(size)) GeneralPromotionCount = 0;
    const Option option = promotionUpsellFlow[remainder(GeneralPromotionCount, size)];
    currentUpsellOption = option;
    tried.push_back(option);
    bool shown = false;
    if (option == Option::IAP) {
        shown = crossPromotionTurn(faces, level);
    } else if (option == Option::QUILLO) {
        if (owns(IAPPackId::NO_ADS)) {
            // Past the last option this leaves the count equal to the size; the range check at the
            // top of the next promotion turn puts it back to 0.
            GeneralPromotionCount = GeneralPromotionCount + 1;
            return false;
        }
        // The level number is raised to the threshold so that the early-level check in
        // `crossPromotionTurn` does not skip the tile. With a threshold of 10, level 4 is passed
        // as 10.
        shown = crossPromotionTurn(
            faces, {.won = level.won, .levelNumber = std::max(level.levelNumber, int(VideoQuilloLevelNumber))});
    }
    GeneralPromotionCount = GeneralPromotionCount + 1;
    if (GeneralPromotionCount >= static_cast<int>(size)) {
        GeneralPromotionCount = 0;
        GeneralFTUECount = 0;
    }
    return shown;
}

bool RightPanelFlow::crossPromotionTurn(RightPanelFaces& faces, const LevelEnd& level) {
    if (level.levelNumber < VideoQuilloLevelNumber) return storeOfferOrder(faces, level);
    // Read before the flag flips. The flip happens even when no creative is loaded, so a missing
    // tile uses up its turn, and a tile that cannot show gives way to the store order at once.
    const bool tile = GameOverUpsellQuilloShow && ZivQuillocaching::quilloLoaded;
    // The tile and the store offer take turns.
    GameOverUpsellQuilloShow = !GameOverUpsellQuilloShow;
    if (tile) {
        faces.hideStorePromos();
        tried.push_back(Option::QUILLO);
        if (faces.showCrossPromotion()) return true;
    }
    return storeOfferOrder(faces, level);
}

// With four entries a counter of 3 becomes 4, which is past the end: the popup flags are cleared
// and the counter returns to 0.
void RightPanelFlow::advanceOrder() {
    const int length = static_cast<int>(GetInterimScreenAnalyticsUpsellOrder.get().size());
    InterimScreenAnalyticsUpsellOrderCounter = InterimScreenAnalyticsUpsellOrderCounter + 1;
    if (InterimScreenAnalyticsUpsellOrderCounter < length) return;
    // Once round the order, the chapters' unlock popups may show again.
    for (const GameMode mode : membersOf<GameMode>()) {
        if (mode == GameMode::Safari || mode == GameMode::FREE_DRIVE || mode == GameMode::GAME_MODE_NONE) continue;
        SavedAt<bool>{std::string(KEY_CHAPTERUNLOCKPOPUPSHOWN) + nameOf(mode)} = false;
    }
    InterimScreenAnalyticsUpsellOrderCounter = 0;
}

bool RightPanelFlow::storeOfferOrder(RightPanelFaces& faces, const LevelEnd& level) {
    const TextList order = GetInterimScreenAnalyticsUpsellOrder;
    const int length = static_cast<int>(order.size());
    if (InterimScreenAnalyticsUpsellOrderCounter < 0 || InterimScreenAnalyticsUpsellOrderCounter >= length)
        InterimScreenAnalyticsUpsellOrderCounter = 0;
    bool shown = false;
    // The counter must keep step with `i`. `advanceOrder` moves it to the next entry, and its wrap
    // to 0 breaks the match and ends the walk. Starting at 1 of three, entries 1 and 2 are tried
    // and entry 0 waits for a later call.
    for (int i = InterimScreenAnalyticsUpsellOrderCounter; i < length && i == InterimScreenAnalyticsUpsellOrderCounter;
         ++i) {
        const auto [type, name] = entryOf(order[i]);
        // Comparing the found car's name with the entry's rejects a lookup that returns some other
        // car's record. A match ends the walk without showing anything, so this call still answers
        // false after moving the order on.
        if (type == "CAR" && !name.empty() && CarDynamicData::find(name)._CarName == name && !isCarUnlocked(name) &&
            !owns(IAPPackId::ALL_IN_ONE) && !owns(IAPPackId::COMBO) && !ComboPurchased) {
            // Kept for the screen's car panel; the order itself opens nothing for a car.
            nothingToShow = false;
            IAPCarName = name;
            advanceOrder();
            break;
        }
        if (type == "SPL" && ZivSpecialOfferManager::instance &&
            ZivSpecialOfferManager::instance->CanShowSpecialOffer()) {
            const IAPPack* pack = IAPPack::named(name);
            // A repeatable pack stays on offer after it is bought; another is passed over once
            // owned.
            if (!name.empty() && pack && (pack->repeatable || !pack->IsPurchased())) {
                storeComboName = name;
                faces.hideStorePromos();
                // After a loss the special offer waits for a win, and keeps its place.
                if (!level.won) return false;
                // If the card cannot be shown, control drops to the end of the loop body, which
                // gives up this entry and tries the next.
                if (faces.showSpecialOffer(name)) {
                    logRightPanel(std::string(pack->productId), IAPCarName);
                    advanceOrder();
                    return true;
                }
            }
        }
        if (type == "IAP") {
            // Chosen in order of preference: a pack of that name, then the first answer for a
            // category of that name, then the "budget" one. The popup is still looked up by the
            // entry's own name, not by the chosen pack's.
            const IAPPack* pack = IAPPack::ofCategory("budget");
            if (const IAPPack* named = IAPPack::named(name))
                pack = named;
            else if (const IAPPack* category = IAPPack::ofCategory(name))
                pack = category;
            if (pack && (pack->repeatable || !pack->IsPurchased())) {
                storeComboName = name;
                IAP_ID = std::string(pack->productId);
                shown = faces.showStorePromo(name, *pack);
                // The store counter moves only for a popup that really came up, and wraps at the
                // length of its own order.
                if (shown) {
                    InterimScreenStoreComboUpsellCounter = InterimScreenStoreComboUpsellCounter + 1;
                    if (InterimScreenStoreComboUpsellCounter >=
                        static_cast<int>(IntermScreenStoreUpsellOrder.get().size()))
                        InterimScreenStoreComboUpsellCounter = 0;
                    logRightPanel(IAP_ID, IAPCarName);
                }
                // A pack that may be sold ends the walk whether or not its popup appeared, and its
                // place in the order is used either way.
                nothingToShow = false;
                advanceOrder();
                break;
            }
        }
        // Reached when the entry had nothing to offer, such as a pack already owned or an unknown
        // type; the walk goes on to the next one.
        nothingToShow = true;
        advanceOrder();
    }
    if (shown) return true;
    // Nothing of the order showed: the flows start again from their first option.
    GeneralPromotionCount = 0;
    GeneralFTUECount = 0;
    return false;
}

} // namespace kb
