#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// Hands over to the game-over screen as soon as it starts.
class InterimAdManager : public Component {
public:
    void CheckforInterstitialAds();

private:
    void onStart() override { CheckforInterstitialAds(); }
};

/// A developer's overlay on the results, hidden until something shows it.
class InterimTester : public Component {
public:
    Ref<ui::Text> testinfo;

    void SimulateInterim();

private:
    void onAwake() override { object().setActive(false); }
    void onStart() override;
};

/// A store combo pack and the popup that promotes it.
struct IAPComboPromo {
    std::string storeComboName;
    Ref<Object> PopUp;
};

} // namespace kb
