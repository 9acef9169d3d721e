/*
 * Holds the list of blueprint packs and sells them for coins. SetJson() turns a document into
 * checked entries and swaps them in as a whole; GetJson() writes the list back with the same field
 * names. A tile looks up its entry when it is enabled, keeps a copy and fills its texts from it. A
 * purchase works from that copy, so the price charged is the one on the tile even if the list has
 * changed since. The blueprints are granted in the callback given to spendOrHandOff().
 */
#include "game/offers/store/rbp_store_packs.hpp"

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/documents.hpp"
#include "game/data/formatting.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/offers/store/store.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"

#include <optional>

namespace kb {
namespace {

using namespace ZivGameConstants;

std::optional<RBPPackData> readPack(const Json& entry) {
    // A missing or non-numeric pack becomes -1, which the check below turns away.
    const int pack = entry["pack"].isNumber() ? truncatedInt(entry["pack"]) : -1;
    // A missing or non-numeric field reads as 0, and 0 passes the sign check further down.
    const auto count = [&](std::string_view field) { return entry[field].isNumber() ? truncatedInt(entry[field]) : 0; };
    if (pack != 0 && pack != 1) {
        Log::warn("A blueprint pack of the store names no pack: {}", entry.dump());
        return std::nullopt;
    }
    RBPPackData data{
        .packID = static_cast<RBP_PACK>(pack), .CoinsRequired = count("CoinsReq"), .RBPRewardCount = count("RCount")};
    // The two extra fields are read for the discounted pack only; for the normal one they keep
    // their 0 even if the document has them.
    if (data.packID == RBP_PACK::DISCOUNTED) {
        data.RBPStrikeOutCount = count("RCStriked");
        data.discount = count("discount");
    }
    if (data.CoinsRequired < 0 || data.RBPRewardCount < 0 || data.RBPStrikeOutCount < 0) {
        Log::warn("A blueprint pack of the store has a negative price or count: {}", entry.dump());
        return std::nullopt;
    }
    return data;
}

} // namespace

void RBPStorePacksManager::onAwake() { claimPersistentInstance(instance, this); }

void RBPStorePacksManager::SetJson(const std::string& json) {
    try {
        const Json document = Json::parse(json, "store_rbp_packs_data");
        // Filled apart from the live list, so an error halfway through the entries changes
        // nothing. If all entries are dropped, the list becomes empty and GetPack() finds no pack.
        std::vector<RBPPackData> read;
        for (const Json& entry : document["packs"].items())
            if (std::optional<RBPPackData> pack = readPack(entry)) read.push_back(*pack);
        // This ends the life of the old entries, so a pointer from GetPack() must not be kept
        // across it.
        packs = std::move(read);
    } catch (const DocumentError& error) {
        Log::warn("The store's blueprint packs stay as they were: {}", error.what());
    }
}

std::string RBPStorePacksManager::GetJson() const {
    std::string json = R"({"packs":[)";
    for (const RBPPackData& pack : packs) {
        // Compares addresses to put a comma before each entry but the first. The built-in list
        // begins {"packs":[{"pack":0,"RCount":10,"CoinsReq":5000},{"pack":1, and goes on with the
        // discounted entry.
        if (&pack != &packs.front()) json += ',';
        json += fmt::format(R"({{"pack":{},"RCount":{},"CoinsReq":{})", static_cast<int>(pack.packID),
                            pack.RBPRewardCount, pack.CoinsRequired);
        if (pack.packID == RBP_PACK::DISCOUNTED)
            json += fmt::format(R"(,"RCStriked":{},"discount":{})", pack.RBPStrikeOutCount, pack.discount);
        json += '}';
    }
    return json + "]}";
}

const RBPPackData* RBPStorePacksManager::GetPack(RBP_PACK pack) {
    if (!instance) return nullptr;
    // With two entries for the same pack, the first one counts.
    const auto found = std::ranges::find(instance->packs, pack, &RBPPackData::packID);
    return found == instance->packs.end() ? nullptr : &*found;
}

std::string RBPStorePack::getItemName() const { return std::to_string(data.RBPRewardCount) + "_rare_bps"; }

void RBPStorePack::onEnable() {
    const RBPPackData* found = RBPStorePacksManager::GetPack(pack);
    if (!found) return object().setActive(false);
    // A copy, because the manager may replace its list while the tile is up. New numbers reach the
    // tile the next time it is enabled.
    data = *found;
    if (discountText) discountText->setText(std::to_string(data.discount) + "%");
    if (coinsRequiredText) coinsRequiredText->setText(NumericFormat(data.CoinsRequired));
    if (rbpRewardText) rbpRewardText->setText(std::to_string(data.RBPRewardCount));
    if (rbpStrikedOutText) rbpStrikedOutText->setText(NumericFormat(data.RBPStrikeOutCount));
}

void RBPStorePack::PurcahsePack() {
    const int balanceBefore = ScoreManager::GetCoinBalance();
    // Copied again for the length of the purchase, so that the amount granted and the amount
    // reported belong to the price asked, even if the tile is refreshed in between.
    const RBPPackData bought = data;
    const std::string itemName = getItemName();
    const Ref<Store> store = Store::_store;
    if (ScoreManager::coins.covers(bought.CoinsRequired)) {
        ZivFireBaseHelper::UserProperty("total_coins_spent", std::to_string(balanceBefore));
    } else {
        // Only the store's own popup takes this shortfall.
        if (!store || !store->notEnoughCoins) return;
        // Both are set before the hand-off below, so that the shortfall goes to the store's popup
        // and carries this item's name.
        NotEnoughCoinUIHandlerPopup::SetInstance(store->notEnoughCoins);
        NotEnoughCoinUIHandlerPopup::itemNameForRbpFromStore = itemName;
    }
    // The callback borrows the locals by reference, so it has to run before this method returns.
    // With the built-in discounted pack the price is 10000, the callback adds 25 blueprints, and
    // the item is reported as 25_rare_bps.
    spendOrHandOff({.reason = "NoCoins.rbps",
                    .price = bought.CoinsRequired,
                    .eventData = {{"content_name", currentContentName()},
                                  {"level", std::to_string(currentLevelNo)},
                                  {"source", "store"},
                                  {"popup_type", "coins"},
                                  {"type", "not_enough_popup_rarebps"},
                                  {"item_name", itemName}},
                    .carName = carName},
                   [&](const std::string& spendType) {
                       ScoreManager::UpdateRBPBalance(bought.RBPRewardCount);
                       RBPEarned = RBPEarned + bought.RBPRewardCount;
                       links::addComboEventName("unlock_item");
                       ZivFireBaseHelper::UnlockItemFirebaseEvent({.item_type = "rare_bp",
                                                                   .source = "store",
                                                                   .item_category = "rarebps_coins",
                                                                   .item_name = itemName,
                                                                   .type = "rarebps_coins",
                                                                   .count = std::to_string(bought.RBPRewardCount),
                                                                   .coins_spent = spendType});
                   });
}

} // namespace kb
