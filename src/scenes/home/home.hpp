#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Defines "ChapterSelect", "LevelSelect", the rating popup and their pictures, and assigns the home screen's links.
void registerHome();
/// For the first scene: the downloader of the tiles for other games.
void addHomeServices(Scene& scene);

void buildHomeScreen(Scene& scene);
void buildLevelList(Scene& scene);

} // namespace kb::scenes
