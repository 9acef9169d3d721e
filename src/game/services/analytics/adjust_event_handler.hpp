#pragma once

#include "engine/core/component.hpp"

#include <array>

namespace kb {

/// The settings of an install-attribution service, from assets/settings/attribution.json. None is connected, so
/// tracking sends nothing; the callers mark where the events belong.
class AdjustEventHandler : public Component {
public:
    static inline Ref<AdjustEventHandler> m_instance;

    std::string appToken;
    bool eventBuffering = false;
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
    /// The secret's id, and its four parts.
    int secretId = 0;
    std::array<int, 4> info{};

    /// Empty for an event that has none.
    static std::string GetEventToken(const std::string& eventName);

    static void TrackEvent(const std::string& /*eventName*/) {}
    static void TrackRevenue(const std::string& /*eventName*/, double /*amount*/, const std::string& /*currency*/,
                             const std::string& /*transactionId*/) {}

private:
    void onAwake() override;
};

} // namespace kb
