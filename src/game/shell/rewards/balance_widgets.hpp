#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

class Currency;

/// Shows a balance, counts it up when icons fly in, and opens the store. `scenes::coinPill` and
/// `scenes::blueprintPill` make them.
class BalanceWidget : public Component {
public:
    static constexpr std::string_view kStoreScene = "Store";

    /// Where flying icons should land.
    Ref<Object> iconImage;
    Ref<Object> blashEffect;
    Ref<Object> fadeEffect;
    /// The first text below it, if left empty.
    Ref<ui::Text> CoinValue;
    /// Which screen it is on: "Chapter Select", "Level Select", "Interim Screen" and so on.
    std::string SourceForGA;
    bool isRealtimeUpdate = true;
    bool isStoreButton = true;

    void UpdateDisplay();
    void Fade(bool on) { setActiveIfAny(fadeEffect, on); }
    virtual void OpenStore() = 0;

protected:
    /// What sets the two currencies' widgets apart.
    struct Kind {
        Currency& currency;
        Event<float, float>& countUp;
        Event<bool>& blast;
        Event<>& pulse;
        float pulseReturnSeconds;
    };
    explicit BalanceWidget(const Kind& kind) : kind_(kind) {}

    virtual void onCountEnded() {}
    virtual void onBlastDue() {}

private:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    void HighlighIcons();
    void HighlightTextValue(float duration, float timeForBlast);
    void EnableAnimations(bool enable);

    Kind kind_;
    Vec3 cacheScale_{1};
};

class CoinBalance final : public BalanceWidget {
public:
    /// Each reaches every enabled coin widget. The first takes the length of the count and the time to the blast.
    static inline Event<float, float> HighlightTextValueAction;
    static inline Event<bool> EnableCoinAddAnimation;
    static inline Event<> HighlightIcon;

    CoinBalance();
    void UpdateDisplayCoins() { UpdateDisplay(); }
    void OpenStore() override;

private:
    void onCountEnded() override;
};

class RbpBalance final : public BalanceWidget {
public:
    static inline Event<float, float> HighlightTextValueAction;
    static inline Event<bool> EnableRbpAddAnimation;
    static inline Event<> HighlightIcon;

    RbpBalance();
    void UpdateDisplayRbp() { UpdateDisplay(); }
    void OpenStore() override;

private:
    void onBlastDue() override;
};

} // namespace kb
