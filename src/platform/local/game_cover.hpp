#pragma once

namespace kb::platform {

/// While one exists, something of the system's is in front of the game: game time stands still and the
/// game's polling sees no input.
class GameCover {
public:
    GameCover();
    ~GameCover();
    GameCover(const GameCover&) = delete;
    GameCover& operator=(const GameCover&) = delete;
};

} // namespace kb::platform
