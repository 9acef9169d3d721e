#pragma once

#include "engine/render/fwd.hpp"
#include "game/rewards/crates/crate_reward_data.hpp"

namespace kb {
class Scene;
}

namespace kb::scenes {

/// "Rewards": the free gift's boxes, over the screen that opened it.
void buildFreeGiftScreen(Scene& scene);

/// The crates' models "Crate/Model/<name>", with a still of each, shut, "Crate/Picture/<name>".
void defineCrateModels();
/// The crate flow's popups "UI/Popups/<name>".
void defineCratePopups();
/// A still of the crate in its everyday dress.
TexturePtr cratePicture(CrateType type);
/// The crate flow's handler, with its canvas, kept across scenes.
void addCrateObjects(Scene& scene);
/// The scratch cards' prizes, card and cell.
void defineScratchCards();
/// The scratch cards' stock and screen, kept across scenes.
void addScratchCardObjects(Scene& scene);

} // namespace kb::scenes
