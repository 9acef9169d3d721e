#pragma once

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/fwd.hpp"

#include <vector>

namespace kb {

/// The loss panel of a level of items, over the level: what was collected of them, its stars and coins, and
/// after a while the ways on: try again, back to the open world and the next level, as many as the level has.
class SpecialEventLossPanel : public Component {
public:
    static constexpr auto kTemplate = "UI/SpecialEventLossPanel";
    static inline Ref<SpecialEventLossPanel> instance;
    /// Seconds of real time before the ways on show.
    static constexpr float kButtonsDelay = 6;

    Ref<Object> panel;
    Ref<ui::Text> youLoseText;
    /// Why it was lost: the car was wrecked, or an item was missed.
    std::vector<Ref<ui::Text>> statusTexts;
    Ref<ui::Text> lossyouGotCount;
    Ref<ui::Image> losseventIcon;
    Ref<ui::Text> lossyourBonus;
    std::vector<Ref<Object>> stars;
    /// Try again, back to the open world, next.
    std::vector<Ref<Object>> levelLossButtons;

    /// Why the level was lost, as its status text says.
    enum Reason { Wrecked, Missed };

    /// Puts the panel up, made the first time, with `reason`'s status text, `starCount` stars and `coins` as the
    /// bonus; after a moment, the first `buttons` ways on. Null without the panel.
    static SpecialEventLossPanel* show(int reason, int starCount, int coins, int buttons);
    static bool isShowing() { return instance && instance->panel && instance->panel->activeInHierarchy(); }

    void TryAgain();
    void BackToOpenWorld();
    void Next();

private:
    void onAwake() override { instance = this; }
    void onDestroy() override;
    Routine ShowSpecialEventLevellossButtons(int buttons);
    void hide();
};

} // namespace kb
