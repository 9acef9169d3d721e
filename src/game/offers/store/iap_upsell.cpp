/*
 * Picks an upsell that the player doesn't own, builds its content under `prefabParent` and raises
 * `canvas`. Each showing first refreshes two lists of indexes into `configuration.upsells`: one
 * holds the candidates, the other what is left of the current round. Closing goes through the
 * static `DisableUpsellUI` event, which the live manager answers by lowering the canvas and
 * reporting the tap from `currentPack` and `source`. The tile components read the same pack data
 * and the live manager's discount table.
 */
#include "game/offers/store/iap_upsell.hpp"

#include "engine/core/application.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/documents.hpp"
#include "game/data/formatting.hpp"
#include "game/offers/special_offers/special_offer_handler.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "game/services/analytics/events_manager.hpp"

#include <optional>

namespace kb {
namespace {

/// Screens narrower than this are shrunk.
constexpr float kWideAspect = 1.9f;
constexpr float kNarrowScale = 0.9f;
/// Screens as square as this or squarer have a tablet's layout.
constexpr float kTabletAspect = 1.34f;

float aspect() {
    const Vec2 size(Screen::size());
    // A height below 1 counts as 1, so the division can't be by zero.
    return size.x / std::max(size.y, 1.0f);
}

/// Drops the owned from `list`, keeping its order and each index once.
void dropOwned(std::vector<int>& list, const std::vector<int>& owned) {
    // With `list` {3, 1, 3, 2} and `owned` {1}, this leaves {3, 2}.
    std::vector<int> kept;
    for (const int index : list)
        if (std::ranges::count(owned, index) == 0 && std::ranges::count(kept, index) == 0) kept.push_back(index);
    list = std::move(kept);
}

} // namespace

// A repeatable pack never counts as purchased, so it stays in the rotation. Every type but a store
// pack is looked up by car name, and counts as not owned while there is no car data.
bool UpsellData::IsPurchased() const {
    if (upsellTypeData.upsellType == UpsellType::IAP_StorePacks) {
        const IAPPack* pack = IAPPack::find(upsellTypeData.pack);
        return pack && !pack->repeatable && pack->IsPurchased();
    }
    return CarDynamicData::carDynamicData && CarDynamicData::carDynamicData->IsCarUnlocked(upsellTypeData.carName);
}

const Template* IAPUpsellConfiguration::GetSpecialOfferPrefab(IAPPackId pack) const {
    const auto found = std::ranges::find_if(upsells, [&](const UpsellData& entry) {
        return entry.upsellTypeData.upsellType == UpsellType::IAP_StorePacks && entry.upsellTypeData.pack == pack;
    });
    // Points into `upsells`, so the pointer holds only until that vector changes.
    return found == upsells.end() ? nullptr : &found->fullScreenUIPrefab;
}

// Discounts.

int Special_Offer_DiscountConfig::getDiscount(IAPPackId pack) const {
    const auto found = std::ranges::find(discounts, pack, &DiscountData::pack);
    return found == discounts.end() ? 0 : found->discount;
}

void Special_Offer_DiscountConfig::SetJson(const std::string& json) {
    try {
        const Json document = Json::parse(json, "Special_Offer_Discounts");
        if (!document["discounts"].isArray()) document["discounts"].fail("expected a list");
        // Filled aside and moved in at the end, so a document error halfway through leaves the old
        // table whole.
        std::vector<DiscountData> read;
        for (const Json& entry : document["discounts"].items()) {
            // A pack that isn't a number becomes -1 and goes through the same lookup. An entry
            // whose lookup fails is skipped alone; the rest still count.
            const int pack = entry["pack"].isNumber() ? truncatedInt(entry["pack"]) : -1;
            if (!IAPPack::find(static_cast<IAPPackId>(pack))) {
                Log::warn("A discount names no pack: {}", entry.dump());
                continue;
            }
            read.push_back(
                {static_cast<IAPPackId>(pack), entry["discount"].isNumber() ? truncatedInt(entry["discount"]) : 0});
        }
        discounts = std::move(read);
    } catch (const DocumentError& error) {
        Log::warn("The discounts stay as they were: {}", error.what());
    }
}

std::string Special_Offer_DiscountConfig::getJson() const {
    std::string json = R"({"discounts":[)";
    for (const DiscountData& entry : discounts) {
        // Comparing addresses finds the first entry, so the loop must go by reference; a copy
        // would never match.
        if (&entry != &discounts.front()) json += ',';
        json += fmt::format(R"({{"pack":{},"discount":{}}})", static_cast<int>(entry.pack), entry.discount);
    }
    return json + "]}";
}

// The upsell.

void IAPUpsellManager::onAwake() {
    // A manager whose claim fails doesn't subscribe, so it doesn't answer the close event beside
    // the live one.
    if (!claimPersistentInstance(instance, this)) return;
    DisableUpsellUI.subscribe(this, &IAPUpsellManager::DisableUI);
    setActiveIfAny(canvas, false);
}

int IAPUpsellManager::discountOf(IAPPackId pack) {
    return instance ? instance->specialOfferDiscount.getDiscount(pack) : 0;
}

const Template* IAPUpsellManager::GetSpecialOfferPrefab(const std::string& productId) const {
    const IAPPack* pack = IAPPack::withProduct(productId);
    return pack ? GetSpecialOfferPrefab(pack->id) : nullptr;
}

bool IAPUpsellManager::isUIActive() const { return canvas && canvas->activeSelf(); }

bool IAPUpsellManager::canShowUpsell() {
    checkAndInitUpdateList();
    return true;
}

void IAPUpsellManager::checkAndInitUpdateList() {
    const auto& entries = configuration.upsells;
    // Candidates are gathered only while the list is empty; later calls just take out what has
    // been bought since.
    if (indexesOfUpsells.empty())
        for (int index = 0; index < std::ssize(entries); ++index)
            if (entries[index].IsOn() && !entries[index].IsPurchased()) indexesOfUpsells.push_back(index);
    std::vector<int> owned;
    for (int index = 0; index < std::ssize(entries); ++index)
        if (entries[index].IsOn() && entries[index].IsPurchased()) owned.push_back(index);
    if (!indexesOfUpsells.empty()) dropOwned(indexesOfUpsells, owned);
    // A round runs until its list is used up, then starts again from the candidates. With 0 and 2
    // left to sell, showing 2 leaves {0}, showing 0 leaves {}, and the next call refills it to {0,
    // 2}.
    if (!iteratingList.empty())
        dropOwned(iteratingList, owned);
    else
        iteratingList = indexesOfUpsells;
}

std::vector<int> IAPUpsellManager::GetShuffledListElements(std::vector<int> list) {
    // Swaps the last unsettled place with a random one at or before it. `range` has to leave out
    // its upper end, or `list[j]` would run past the list. Lists of one or none come back
    // unchanged.
    for (int m = std::ssize(list); m >= 2;) {
        const int j = rng().range(0, m);
        --m;
        std::swap(list[m], list[j]);
    }
    return list;
}

void IAPUpsellManager::ShowNextUpsellUI(SpecialOfferShowPosition position) {
    // Each pass takes one entry off the list, so this ends.
    while (true) {
        checkAndInitUpdateList();
        source = std::string(nameOf(position));
        iteratingList = GetShuffledListElements(iteratingList);
        if (iteratingList.empty()) return;
        // Prefers an entry other than the last one shown: {2, 0} after 2 gives 0. If only 2 is
        // left, it is taken again.
        auto picked = std::ranges::find_if(iteratingList, [this](int index) { return index != lastRandomIndex; });
        if (picked == iteratingList.end()) picked = iteratingList.begin();
        // Copied because the erase below invalidates `picked`.
        const int index = *picked;
        lastRandomIndex = index;
        if (prefabParent)
            for (Object* child : prefabParent->children()) child->destroy();
        iteratingList.erase(picked);
        // The lists outlive a single call, so an index is checked against the configuration as it
        // is now.
        if (index < 0 || index >= std::ssize(configuration.upsells)) continue;
        const UpsellData& entry = configuration.upsells[index];
        if (entry.IsPurchased()) continue;

        // Kept for the report that `DisableUI` makes on closing.
        currentPack = entry.upsellTypeData;
        Object* made = prefabParent && entry.fullScreenUIPrefab
                           ? &entry.fullScreenUIPrefab.instantiate(prefabParent.get())
                           : nullptr;
        // A car's entry also has a `pack`, by default COINPACK_1, so the type is checked too
        // before the card is set up.
        const IAPPack* pack = IAPPack::find(entry.upsellTypeData.pack);
        if (auto* card = made ? made->getInChildren<SpecialOfferHandler>(Search::IncludeInactive) : nullptr;
            card && pack && pack->isSpecialOffer() && entry.upsellTypeData.upsellType == UpsellType::IAP_StorePacks)
            card->initForUpsell(0, std::string(pack->productId), position, static_cast<int>(pack->id));
        report(entry, "shown", {});
        setActiveIfAny(canvas, true);
        return;
    }
}

void IAPUpsellManager::report(const UpsellData& entry, const std::string& action, const std::string& buttonName) const {
    const UpsellTypeData& shown = entry.upsellTypeData;
    if (shown.upsellType == UpsellType::IAP_StorePacks) {
        const IAPPack* pack = IAPPack::find(shown.pack);
        // An unknown pack reports nothing, whereas a car without a known pack is still reported,
        // with an empty product.
        if (!pack) return;
        ZivFirebaseEventsManager::IAP_Upsell_Popup("iap", action, buttonName, std::string(pack->enumName), source,
                                                   std::string(pack->productId), pack->coins(),
                                                   shown.pack == IAPPackId::MIGHTY_BUSES_NOADS ? "car" : "coins");
    } else if (shown.upsellType == UpsellType::IAP_CAR) {
        const IAPPack* pack = IAPPack::find(shown.carPack);
        ZivFirebaseEventsManager::IAP_Upsell_Popup("car", action, buttonName, shown.carName, source,
                                                   pack ? std::string(pack->productId) : "", 0, "car");
    }
}

void IAPUpsellManager::DisableUpsell(bool fromClose) { DisableUpsellUI.raise(fromClose); }

void IAPUpsellManager::DisableUI(bool fromClose) {
    // A second close while the popup is down neither reports nor raises anything.
    if (!isUIActive()) return;
    if (fromClose) {
        const UpsellData entry{.upsellTypeData = currentPack};
        report(entry, "tap", "close");
    }
    // Lowered before the event is raised, so a listener that shows another upsell doesn't have it
    // hidden again.
    canvas->setActive(false);
    if (fromClose) closedByPlayer.raise(source);
}

// Pieces of the pack tiles.

void IAPUpsellDiscountHandler::onEnable() {
    if (discount) discount->setText(std::to_string(IAPUpsellManager::discountOf(pack)) + "%");
}

void IAPUpsellDiscountHandler::onLateUpdate() {
    // Checked each frame, so a label already on screen goes as soon as its pack is bought.
    const IAPPack* sold = IAPPack::find(pack);
    if (sold && !sold->repeatable && sold->IsPurchased()) object().setActive(false);
}

void CoinPackRewardHandler::onEnable() {
    const IAPPack* sold = IAPPack::find(pack);
    if (text && sold) text->setText(ZivGameConstants::NumericFormat(sold->coins()));
}

void UpsellScaler::onAwake() {
    // 1920x1080 is about 1.78 and shrinks to 0.9; 2400x1080 is about 2.22 and keeps its scale.
    if (parent && aspect() < kWideAspect) parent->setLocalScale(Vec3(kNarrowScale));
}

void iPadAdjustment::onAwake() {
    // 4:3 is about 1.333, so it is moved; 16:9 is not.
    if (aspect() > kTabletAspect) return;
    if (auto* element = object().get<ui::Element>()) element->setAnchoredPosition({targetX, targetY});
}

} // namespace kb
