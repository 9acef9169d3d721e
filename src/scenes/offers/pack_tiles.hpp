#pragma once

#include "engine/ui/node.hpp"
#include "game/data/iap_packs.hpp"

#include <memory>
#include <vector>

namespace kb::scenes {

/// Makes `root` a card of that size, a column whose top is lit by `top`.
ui::Node slotFace(Object& root, Color top, Color bottom, Vec2 size);
/// What the pack gives, drawn: coins, the cars it holds, the pass, or ads crossed out.
ui::Node packPicture(IAPPackId pack, float height);
/// A `StorePackButton` on `root`: its picture, title and price.
void buildPackCard(Object& root, IAPPackId id, Vec2 size);
/// Makes the meshes of the cars that these packs' pictures show ahead (`vehiclesAhead`), held while the answer lasts:
/// those whose pictures are still to be painted.
std::shared_ptr<const void> packCarsAhead(const std::vector<IAPPackId>& packs);
/// Paints one of the pictures of these packs' cars that are still to be painted, of those whose meshes are made (so
/// that it waits for no making), and returns whether it painted one.
bool paintPackCarAhead(const std::vector<IAPPackId>& packs);

} // namespace kb::scenes
