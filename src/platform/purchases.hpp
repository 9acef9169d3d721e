#pragma once

#include "engine/ui/caption.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kb::platform {

/// Something that the game sells for money.
struct Product {
    std::string id;
    /// As the store's sheet shows it, in the device's language.
    ui::Caption title;
    std::string price;
    /// Bought once and kept for good, such as removing the ads; otherwise bought as often as the player likes.
    bool oneTime = false;
};

/// A purchase that the store has approved, which the game is to hand over and then acknowledge.
struct Purchase {
    std::string productId;
    /// The store's name for this one purchase, never used for another.
    std::string token;
};

enum class PurchaseResult { Bought, Cancelled, Failed };

struct PurchaseAnswer {
    PurchaseResult result = PurchaseResult::Failed;
    /// Filled for `Bought`.
    Purchase purchase;
};

/// What the player's account holds, as the store reports it when the game starts.
struct Holdings {
    /// One-time products bought on this account, on this device or another.
    std::vector<std::string> owned;
    /// Approved purchases that the game has not acknowledged, perhaps because it was closed before it could.
    std::vector<Purchase> unacknowledged;
};

/// The app store's purchases. Answers come on a later frame.
class Purchases {
public:
    virtual ~Purchases() = default;

    /// Tells the store what the game sells, and asks what the account holds.
    virtual void start(std::vector<Product> products, std::function<void(const Holdings&)> done) = 0;
    /// Shows the store's sheet for the product, where the player confirms or cancels.
    virtual void buy(std::string_view productId, std::function<void(const PurchaseAnswer&)> done) = 0;
    /// The purchase has been handed over: the store stops reporting it.
    virtual void acknowledge(const Purchase& purchase) = 0;
};

Purchases& purchases();

} // namespace kb::platform
