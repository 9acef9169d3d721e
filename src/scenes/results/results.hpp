#pragma once

#include "engine/animation/animation_clip.hpp"
#include "engine/ui/node.hpp"

namespace kb {
class Animator;
class CoinMultiplierPanel;
class InterimScreen;
class InterimScreenAnimation;
class UIManager;
} // namespace kb

namespace kb::scenes {

struct GarageDoor;

/// Defines "InterimScreen", and assigns the results' links.
void registerResults();

/// The revive popup of a lesson's level, among the HUD's screens.
ui::Node revivePanel(UIManager& hud);
/// A row of home, garage, levels and replay, ending in `next`, with a `BottomButtonsPanel`. The garage's is `door`.
ui::Node bottomButtons(const ui::Node& next, const GarageDoor& door);

/// Holds `content` back until the trigger, and then plays `clip` once.
ui::Node heldBack(std::string name, const ui::Node& content, AnimationClip clip, Ref<Animator>& animator);

/// The video that multiplies the reward, and the tick that replaces it once the reward is claimed.
ui::Node rewardMultiplier(CoinMultiplierPanel& reward, InterimScreen& screen, InterimScreenAnimation& animation,
                          float width);

} // namespace kb::scenes
