/*
 * Simulates a store whose account survives between runs in a text file. start() supplies the
 * products that buy() looks up, so it has to come first for a purchase to succeed. The mode then
 * decides whether buy() settles the outcome itself or leaves it to the player on a sheet. Answers
 * to the game travel through the reply queue, but approve() has already recorded and saved the
 * purchase by the time its answer is queued.
 */
#include "platform/local/local_purchases.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "platform/device.hpp"
#include "platform/local/replies.hpp"
#include "platform/local/system_sheet.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kb::platform {
namespace {

constexpr float kAnswerSeconds = 0.3f;

// The account is a line for each thing it holds: "owned ID", "unacknowledged TOKEN ID", and "orders N", the
// purchases made so far, from which each new token is numbered.
constexpr std::string_view kOwned = "owned ";
constexpr std::string_view kUnacknowledged = "unacknowledged ";
constexpr std::string_view kOrders = "orders ";

bool holds(const Holdings& account, std::string_view productId) {
    return std::ranges::count(account.owned, productId) > 0;
}

} // namespace

// The match is exact, so "Ask" or an empty name gives nullopt.
std::optional<PurchaseMode> parsePurchaseMode(std::string_view name) {
    constexpr std::pair<std::string_view, PurchaseMode> kModes[] = {
        {"ask", PurchaseMode::Ask},
        {"approve", PurchaseMode::Approve},
        {"cancel", PurchaseMode::Cancel},
        {"fail", PurchaseMode::Fail},
    };
    for (const auto& [modeName, mode] : kModes)
        if (modeName == name) return mode;
    return std::nullopt;
}

LocalPurchases::LocalPurchases(const Device& device, Replies& replies)
    : device_(device), replies_(replies), path_(device.dataFolder() + "/" + std::string(kFileName)) {
    // A missing file reads as an empty account, and a line with an unknown prefix is skipped.
    for (const std::string& line : split(readFile(path_).value_or(""), '\n')) {
        const std::string_view entry = line;
        if (entry.starts_with(kOwned)) {
            account_.owned.emplace_back(entry.substr(kOwned.size()));
        } else if (entry.starts_with(kUnacknowledged)) {
            // "unacknowledged order-3 coins" gives the token "order-3" and the product "coins".
            // Any other number of words drops the line, so the format relies on ids and tokens
            // without spaces.
            const std::vector<std::string> words = split(entry.substr(kUnacknowledged.size()), ' ');
            if (words.size() == 2) account_.unacknowledged.push_back({.productId = words[1], .token = words[0]});
        } else if (entry.starts_with(kOrders)) {
            orders_ = static_cast<int>(parseInteger(entry.substr(kOrders.size())).value_or(0));
        }
    }
}

void LocalPurchases::start(std::vector<Product> products, std::function<void(const Holdings&)> done) {
    products_ = std::move(products);
    replies_.after(kAnswerSeconds, [this, done = std::move(done)] {
        const Holdings reported = account_; // what the game then acknowledges changes the account
        done(reported);
    });
}

void LocalPurchases::buy(std::string_view productId, std::function<void(const PurchaseAnswer&)> done) {
    const Product* product = find(productId);
    // Checked before the mode, so even Approve fails when offline or for an unknown product.
    // Owning a product blocks only a one-time one; others can be bought repeatedly.
    const bool refused = !product || !device_.online() || (product->oneTime && holds(account_, product->id));
    if (refused || mode_ == PurchaseMode::Fail) return answer(std::move(done), {PurchaseResult::Failed});
    if (mode_ == PurchaseMode::Cancel) return answer(std::move(done), {PurchaseResult::Cancelled});
    if (mode_ == PurchaseMode::Approve) return answer(std::move(done), {PurchaseResult::Bought, approve(*product)});

    // Captures the id and not the pointer: the sheet can stay open while start() replaces
    // products_, which would leave the pointer dangling. Both lambdas copy `done`, since either
    // may be the one to use it.
    const auto confirm = [this, done, id = product->id] {
        if (const Product* chosen = find(id)) answer(done, {PurchaseResult::Bought, approve(*chosen)});
    };
    const auto cancel = [this, done] { answer(done, {PurchaseResult::Cancelled}); };
    // A one-time product passes its price into a caption; any other shows the bare price.
    const ui::Caption terms =
        product->oneTime ? ui::Caption("Sheet.Purchase.KeptForGood", {product->price}) : ui::plain(product->price);
    showSystemSheet(product->title, terms,
                    {{.label = "Cancel", .onChosen = cancel, .onBack = true, .words = "Sheet.Purchase.Cancel"},
                     {.label = "Buy", .onChosen = confirm, .words = "Sheet.Purchase.Buy"}});
}

void LocalPurchases::acknowledge(const Purchase& purchase) {
    // Matched by token, because the same product can be waiting under several purchases. The file
    // is rewritten only if something was removed, so a repeated acknowledgement writes nothing.
    if (std::erase_if(account_.unacknowledged, [&](const Purchase& held) { return held.token == purchase.token; }))
        save();
}

// Grants ownership without an order: no token is used up, and nothing is left to acknowledge.
void LocalPurchases::own(const std::string& productId) {
    if (holds(account_, productId)) return;
    account_.owned.push_back(productId);
    save();
}

// Null for an unknown id. The pointer leads into products_, so it must not be kept past the next
// start().
const Product* LocalPurchases::find(std::string_view productId) const {
    const auto found = std::ranges::find(products_, productId, &Product::id);
    return found == products_.end() ? nullptr : &*found;
}

void LocalPurchases::answer(std::function<void(const PurchaseAnswer&)> done, PurchaseAnswer answer) {
    replies_.after(kAnswerSeconds, [done = std::move(done), answer = std::move(answer)] { done(answer); });
}

Purchase LocalPurchases::approve(const Product& product) {
    // The first order of a new account is "order-1". The counter is saved along with the purchase,
    // so the next run numbers on from there.
    const Purchase purchase{.productId = product.id, .token = fmt::format("order-{}", ++orders_)};
    // Every purchase waits for its acknowledgement, but only a one-time product also becomes
    // owned.
    account_.unacknowledged.push_back(purchase);
    if (product.oneTime) account_.owned.push_back(product.id);
    save();
    return purchase;
}

// Rewrites the whole account each time. After a first order for a one-time product "x", the file
// reads "owned x", "unacknowledged order-1 x" and "orders 1", which the constructor reads back by
// the same prefixes.
void LocalPurchases::save() const {
    std::vector<std::string> lines;
    for (const std::string& id : account_.owned) lines.push_back(std::string(kOwned) + id);
    for (const Purchase& purchase : account_.unacknowledged)
        lines.push_back(fmt::format("{}{} {}", kUnacknowledged, purchase.token, purchase.productId));
    lines.push_back(fmt::format("{}{}", kOrders, orders_));
    if (!writeFileAtomically(path_, join(lines, "\n") + "\n")) Log::warn("Cannot keep the store account in {}", path_);
}

} // namespace kb::platform
