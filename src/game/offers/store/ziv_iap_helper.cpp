#include "game/offers/store/ziv_iap_helper.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/formatting.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/data/unlocks.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "platform/purchases.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

/// The tokens of the purchases handed over that the store may not yet know to be acknowledged.
constexpr Saved<TextList> kHandedOver{"PurchasesHandedOver"};

/// Special offers bought or restored while no offer says what they give: before the server's offers are in, or
/// after the server has withdrawn the offer. They are neither given nor acknowledged, so the store keeps reporting
/// them, and a game that ends first loses nothing.
std::vector<platform::Purchase> waitingPurchases;
std::vector<std::string> waitingOwned;

std::optional<ZivIAPHelper::OfferTerms> termsOf(const IAPPack& pack) {
    return ZivIAPHelper::offerTerms ? ZivIAPHelper::offerTerms(std::string(pack.productId)) : std::nullopt;
}

/// A special offer gives what its offer says, and waits for an offer that says it.
bool awaitsTerms(const IAPPack& pack) { return pack.isSpecialOffer() && !termsOf(pack); }

void unlockCars(const PackContents& gives) {
    for (const std::string_view car : gives.cars) UnlockCar(std::string(car));
    if ((!gives.everyCar && !gives.category) || !CarDynamicData::isAvailable()) return;
    for (const _DynamicCarProperties& car : CarDynamicData::carDynamicData->SortedDynamicCars)
        if (gives.everyCar || gives.category == car._CarCategory) UnlockCar(car._CarName);
}

void addBoughtCoins(int coins) {
    if (coins <= 0) return;
    ScoreManager::UpdateCoinBalance(coins);
    CoinsBought += coins;
}

/// A pack restored on another install gives again all that it gave but its coins, which were spent there.
void giveContents(const IAPPack& pack, bool withCoins) {
    if (withCoins) addBoughtCoins(pack.coins());
    if (pack.gives.noAds) NoAdsPurchased = true;
    unlockCars(pack.gives);
    if (pack.gives.everyChapter)
        for (const GameMode chapter : kLessonChapters) unlockChapter(chapter);
    if (!pack.repeatable) pack.markPurchased();
}

/// A special offer is given only once `termsOf` has it.
void give(const IAPPack& pack, bool withCoins) {
    if (!pack.isSpecialOffer()) return giveContents(pack, withCoins);
    const ZivIAPHelper::OfferTerms terms = termsOf(pack).value();
    if (withCoins) addBoughtCoins(terms.coins);
    // An offer's coins stand in for its pack's own (its card strikes the pack's out); the rest of the pack comes too.
    if (const IAPPack* original = IAPPack::withProduct(terms.originalProductId))
        giveContents(*original, withCoins && terms.coins <= 0);
    pack.markPurchased();
}

ui::Caption titleOf(const IAPPack& pack) {
    return pack.coins() > 0 ? ui::Caption(std::string(pack.title), {NumericFormat(pack.coins())})
                            : ui::Caption(std::string(pack.title));
}

} // namespace

void ZivIAPHelper::onAwake() {
    if (claimPersistentInstance(instance, this)) tellStore();
}

void ZivIAPHelper::tellStore() {
    std::vector<platform::Product> products;
    for (const IAPPack& pack : IAPPack::all())
        products.push_back({.id = std::string(pack.productId),
                            .title = titleOf(pack),
                            .price = std::string(pack.price),
                            .oneTime = !pack.repeatable});
    platform::purchases().start(std::move(products), takeHoldings);
}

void ZivIAPHelper::takeHoldings(const platform::Holdings& holdings) {
    bool changed = false;
    for (const std::string& productId : holdings.owned) {
        const IAPPack* pack = IAPPack::withProduct(productId);
        if (!pack || pack->repeatable) {
            Log::warn("The store account owns {}, which the game does not sell as a pack to keep", productId);
        } else if (!pack->IsPurchased() && awaitsTerms(*pack)) {
            if (std::ranges::count(waitingOwned, productId) == 0) waitingOwned.push_back(productId);
            waitForTerms();
        } else if (!pack->IsPurchased()) {
            const store::Together oneSave;
            give(*pack, false);
            changed = true;
        }
    }
    for (const platform::Purchase& purchase : holdings.unacknowledged) changed = handOver(purchase) || changed;

    // Only the purchases that the store still reports can come again.
    const TextList handedOver = kHandedOver;
    TextList stillReported;
    for (const platform::Purchase& purchase : holdings.unacknowledged)
        if (std::ranges::count(handedOver, purchase.token) > 0) stillReported.push_back(purchase.token);
    if (stillReported != handedOver) kHandedOver = stillReported;
    if (changed) packsChanged.raise();
}

bool ZivIAPHelper::handOver(const platform::Purchase& purchase) {
    const IAPPack* pack = IAPPack::withProduct(purchase.productId);
    if (!pack) {
        Log::warn("The store reports a purchase of {}, which the game does not sell", purchase.productId);
        return false;
    }
    if (awaitsTerms(*pack)) {
        if (std::ranges::count(waitingPurchases, purchase.token, &platform::Purchase::token) == 0)
            waitingPurchases.push_back(purchase);
        waitForTerms();
        return false;
    }
    TextList handedOver = kHandedOver;
    const bool isNew = std::ranges::count(handedOver, purchase.token) == 0;
    if (isNew) {
        const store::Together oneSave;
        give(*pack, true);
        handedOver.push_back(purchase.token);
        kHandedOver = handedOver;
    }
    platform::purchases().acknowledge(purchase);
    return isNew;
}

void ZivIAPHelper::waitForTerms() {
    if (!instance || instance->waiting_) return;
    instance->waiting_ = true;
    instance->run(instance->handOverOnceTermsAreIn());
}

Routine ZivIAPHelper::handOverOnceTermsAreIn() {
    // In real time, as a purchase may be answered over the pause screen.
    while (!waitingOwned.empty() || !waitingPurchases.empty()) {
        co_await realSeconds(0.5);
        handOverWaiting();
    }
    waiting_ = false;
}

void ZivIAPHelper::handOverWaiting() {
    bool changed = false;
    for (const std::string& productId : std::exchange(waitingOwned, {})) {
        const IAPPack* pack = IAPPack::withProduct(productId);
        if (awaitsTerms(*pack)) {
            waitingOwned.push_back(productId);
        } else if (!pack->IsPurchased()) {
            const store::Together oneSave;
            give(*pack, false);
            changed = true;
        }
    }
    for (const platform::Purchase& purchase : std::exchange(waitingPurchases, {}))
        changed = handOver(purchase) || changed;
    if (changed) packsChanged.raise();
}

void ZivIAPHelper::BuyPack(IAPPackId id) {
    if (const IAPPack* pack = IAPPack::find(id))
        BuyProductID(std::string(pack->productId));
    else
        Log::warn("There is no pack {} to buy", static_cast<int>(id));
}

void ZivIAPHelper::BuyProductID(const std::string& productId) {
    if (!isInternetAvailable()) return ShowNoInternetPopup();
    platform::purchases().buy(productId, [](const platform::PurchaseAnswer& answer) {
        if (answer.result == platform::PurchaseResult::Bought && handOver(answer.purchase)) packsChanged.raise();
    });
}

} // namespace kb
