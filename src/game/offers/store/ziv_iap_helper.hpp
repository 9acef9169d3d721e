#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/data/iap_packs.hpp"

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace kb::platform {
struct Holdings;
struct Purchase;
} // namespace kb::platform

namespace kb {

/// Sells the store's packs, the one way every pack button takes, and hands over what they give. It lasts for the whole
/// run. A purchase is handed over once however often the store reports it, and then acknowledged.
class ZivIAPHelper : public Component {
public:
    static inline Ref<ZivIAPHelper> instance;
    /// Once for each purchase handed over, and once for the packs that a start has restored: tiles, cards and
    /// rotations show what is owned now.
    static inline Event<> packsChanged;

    /// What a special offer gives: its coins, and what the pack that it stands against gives.
    struct OfferTerms {
        int coins = 0;
        std::string originalProductId;
    };
    /// Nothing for an offer that the catalogue doesn't know, whose purchase then waits for it. The special-offer
    /// catalogue answers it.
    static inline std::function<std::optional<OfferTerms>(const std::string& productId)> offerTerms;

    std::span<const IAPPack> Store_IAPPacks = IAPPack::all();

    /// Offline, the screen's no-internet popup; otherwise the store's sheet, and the pack once it is bought.
    static void BuyPack(IAPPackId pack);
    static void BuyProductID(const std::string& productId);

private:
    void onAwake() override;

    static void tellStore();
    static void takeHoldings(const platform::Holdings& holdings);
    /// False if the product is unknown, or an offer that no offer of the server's says what it gives, and so neither
    /// given nor acknowledged.
    static bool handOver(const platform::Purchase& purchase);
    /// Gives what waited for its offer's terms, once an offer says them.
    static void handOverWaiting();
    static void waitForTerms();
    Routine handOverOnceTermsAreIn();

    bool waiting_ = false;
};

} // namespace kb
