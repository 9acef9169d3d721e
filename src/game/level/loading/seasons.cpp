/*
 * On awake, adds the active season's scene if it is missing and unloads the other's if it is
 * there. On start the season goes out as an event, and texture changers that are enabled by then
 * switch their materials to match.
 */
#include "game/level/loading/seasons.hpp"

#include "engine/core/scene.hpp"
#include "engine/render/material.hpp"

namespace kb {

std::pair<bool, bool> SeasonsChanger::CheckIfSceneIsLoaded() const {
    return {SceneManager::isLoaded(SummerSceneName), SceneManager::isLoaded(WinterSceneName)};
}

void SeasonsChanger::ManageScenes(bool summerSceneLoaded, bool winterSceneLoaded) {
    const bool isSummer = _activeSeason == Season::Summer;
    // With Summer active and only the winter scene loaded, both branches run; with only summer
    // loaded, neither does.
    if (isSummer ? winterSceneLoaded : summerSceneLoaded)
        SceneManager::unload(isSummer ? WinterSceneName : SummerSceneName);
    if (!(isSummer ? summerSceneLoaded : winterSceneLoaded))
        SceneManager::loadAdditive(isSummer ? SummerSceneName : WinterSceneName);
}

void SeasonsChanger::onAwake() {
    const auto [summer, winter] = CheckIfSceneIsLoaded();
    ManageScenes(summer, winter);
}

void SeasonsTextureChanger::ChangeTextures(SeasonsChanger::Season season) {
    for (const SeasonsMaterialAsset& asset : materialAssets) {
        asset.material->texture = season == SeasonsChanger::Season::Winter ? asset.winterTexture : asset.summerTexture;
    }
}

} // namespace kb
