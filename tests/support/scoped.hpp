#pragma once

#include "engine/core/event.hpp"
#include "game/data/links.hpp"

#include <functional>
#include <type_traits>

// Tests share one process, and the game's links and static events outlive each test: a test that hands them a
// handler of its own takes it back at the end, so that no later test calls into its locals or inherits its answers.

namespace kb {

/// Gives a link a test's own target until the end of the scope, and then the one it had before.
template <class Signature> class ScopedLink {
public:
    ScopedLink(Link<Signature>& link, std::type_identity_t<std::function<Signature>> target)
        : link_(link), before_(link) {
        link_ = std::move(target);
    }
    ~ScopedLink() { link_ = before_; }
    ScopedLink(const ScopedLink&) = delete;
    ScopedLink& operator=(const ScopedLink&) = delete;

private:
    Link<Signature>& link_;
    Link<Signature> before_;
};

/// Subscribes a handler to an event until the end of the scope.
template <class... Args> class ScopedSubscription {
public:
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(event), id_(event.subscribeUnowned(std::move(handler))) {}
    ~ScopedSubscription() { event_.unsubscribe(id_); }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

private:
    Event<Args...>& event_;
    SubscriptionId id_;
};

} // namespace kb
