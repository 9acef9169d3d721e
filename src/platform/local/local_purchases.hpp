#pragma once

#include "platform/purchases.hpp"

#include <optional>

namespace kb::platform {

class Device;
class Replies;

enum class PurchaseMode {
    Ask,     ///< the sheet waits for the player's choice
    Approve, ///< every purchase is approved without a sheet
    Cancel,  ///< every purchase is cancelled
    Fail,    ///< every purchase fails, as when the store can't be reached
};

/// "ask", "approve", "cancel" or "fail".
std::optional<PurchaseMode> parsePurchaseMode(std::string_view name);

/// A store account kept in the profile, in a file of its own. A purchase is approved the moment the player
/// confirms it, and the game hears so a moment later; until the game acknowledges it, each start reports it again.
class LocalPurchases final : public Purchases {
public:
    static constexpr std::string_view kFileName = "purchases.txt";

    LocalPurchases(const Device& device, Replies& replies);

    void start(std::vector<Product> products, std::function<void(const Holdings&)> done) override;
    void buy(std::string_view productId, std::function<void(const PurchaseAnswer&)> done) override;
    void acknowledge(const Purchase& purchase) override;

    void setMode(PurchaseMode mode) { mode_ = mode; }
    /// The account owns the product, as if it had been bought on another device.
    void own(const std::string& productId);
    const Holdings& holdings() const { return account_; }

private:
    const Product* find(std::string_view productId) const;
    void answer(std::function<void(const PurchaseAnswer&)> done, PurchaseAnswer answer);
    Purchase approve(const Product& product);
    void save() const;

    const Device& device_;
    Replies& replies_;
    std::string path_;
    PurchaseMode mode_ = PurchaseMode::Ask;
    std::vector<Product> products_;
    Holdings account_;
    int orders_ = 0;
};

} // namespace kb::platform
