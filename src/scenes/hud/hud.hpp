#pragma once

namespace kb {
class Object;
}

namespace kb::scenes {

/// Defines the scene "HUD" and the intro that loads its own level.
void registerHud();

// intro_pages.cpp
void buildLevelIntro(Object& root);
void buildLoadingIntro(Object& root);

} // namespace kb::scenes
