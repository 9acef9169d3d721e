#pragma once

#include "engine/core/faults.hpp"
#include "engine/core/ref.hpp"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kb {

/// Names one subscription of one event.
enum class SubscriptionId : std::uint32_t { None };

/// A list of subscribers, raised over a snapshot of itself. A subscription ends with its owner.
///
///     inline Event<int> OnCoinsChanged;
///     OnCoinsChanged.subscribe(this, &Wallet::Refresh);
///     OnCoinsChanged.subscribe(this, [this](int coins) { show(coins); });
///     OnCoinsChanged.raise(250);
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId subscribe(Ref<const Referable> owner, Handler handler) {
        return add(owner, true, std::move(handler));
    }
    template <class Owner, class Base, class Result, class... Params>
    SubscriptionId subscribe(Owner* owner, Result (Base::*method)(Params...)) {
        return add(owner, true, [owner, method](Args... args) { (owner->*method)(args...); });
    }
    /// For handlers that capture nothing mortal: lasts until unsubscribed or cleared.
    SubscriptionId subscribeUnowned(Handler handler) { return add({}, false, std::move(handler)); }

    /// Ends all of the owner's subscriptions.
    void unsubscribe(const Referable* owner) {
        std::erase_if(subscribers_, [&](const auto& entry) { return entry->owned && entry->owner.get() == owner; });
    }
    void unsubscribe(SubscriptionId id) {
        std::erase_if(subscribers_, [&](const auto& entry) { return entry->id == id; });
    }
    void clear() { subscribers_.clear(); }

    bool empty() const {
        for (const auto& entry : subscribers_)
            if (entry->alive()) return false;
        return true;
    }

    void raise(Args... args) const {
        const auto snapshot = subscribers_;
        for (const auto& entry : snapshot)
            if (entry->alive()) guarded(entry->owner.get(), [&] { entry->handler(args...); });
    }

private:
    struct Subscriber {
        SubscriptionId id;
        Ref<const Referable> owner;
        bool owned;
        Handler handler;
        bool alive() const { return !owned || owner; }
    };

    SubscriptionId add(Ref<const Referable> owner, bool owned, Handler handler) {
        std::erase_if(subscribers_, [](const auto& entry) { return !entry->alive(); });
        const SubscriptionId id{++lastId_};
        subscribers_.push_back(std::make_shared<Subscriber>(Subscriber{id, owner, owned, std::move(handler)}));
        return id;
    }

    std::vector<std::shared_ptr<const Subscriber>> subscribers_;
    std::uint32_t lastId_ = 0;
};

} // namespace kb
