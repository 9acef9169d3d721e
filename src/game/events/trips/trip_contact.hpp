#pragma once

namespace kb {

class GameManager;
class Object;

/// On a trip a pedestrian knocked costs one life, as any hit does, where elsewhere it ends the level; it has no
/// cooldown. Whether the contact was the pedestrian's, and so handled.
bool tripPedestrianHit(GameManager& level, Object& other);

} // namespace kb
