#pragma once

#include "engine/core/event.hpp"
#include "engine/ui/node.hpp"
#include "game/rewards/crates/crate_reward_data.hpp"

#include <functional>

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Defines the crates' shipped tables, the daily rewards and the free gift's screen, and assigns the rewards' links.
void registerRewards();
/// For the first scene: the free gift's timer.
void addRewardObjects(Scene& scene);

/// Opens the free gift, counts down to it and lights while it is due. `source` names the screen for analytics.
ui::Node freeGiftButton(std::string source);
/// Opens both crates, and lights while one can be opened. `source` names the screen for analytics.
ui::Node crateButton(std::string source);
/// The level end's offer of a crate: claim it when ready, or watch a video to open the claim.
ui::Node crateOffer(CrateType type);
/// The VIP crate's bar of levels, filling a step at a time when `animated`.
ui::Node vipProgression(bool animated);
/// The level end's offer of one crate, under the VIP crate's bar when `vipProgressionUI` is given to bind it.
ui::Node levelEndCrate(CrateType type, Ref<Object>* vipProgressionUI = nullptr);
/// The way in to the scratch cards: scratch now, or the cooldown, its video and a set to buy.
ui::Node scratchCardWidget();
/// A mark for a corner of a button that lights while the free gift is due.
ui::Node freeGiftBlip();
/// The daily reward's popup and its manager. The home screen's buttons raise `buttonClicked` while a reward can
/// be claimed; the coins fly to `coinCounter`. Put it after the screen's other popups.
ui::Node dailyRewardsPopup(Event<std::function<void()>>& buttonClicked, Object& coinCounter);

/// The three popups about a reward car, and their handler. Put it after the screen's other popups.
ui::Node vehicleRewardPopups();
/// The progress towards the reward car of the current play, or of School duty when `forceShow`; a tap tells more,
/// with `source` in the reports.
ui::Node vehicleRewardBar(std::string name, bool forceShow, std::string source);

} // namespace kb::scenes
