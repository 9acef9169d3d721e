#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/render/fwd.hpp"

namespace kb {

/// Keeps the active season's scenery scene, and not the other's, loaded beside the map.
class SeasonsChanger : public Component {
public:
    enum class Season { Summer, Winter };

    /// Raised on the first frame.
    static inline Event<Season> OnSeasonChanged;

    Season _activeSeason = Season::Summer;
    std::string SummerSceneName;
    std::string WinterSceneName;

    /// Whether the summer scene, and the winter scene, are loaded.
    std::pair<bool, bool> CheckIfSceneIsLoaded() const;
    void ManageScenes(bool summerSceneLoaded, bool winterSceneLoaded);
    void LoadActiveSeasonEvent() const { OnSeasonChanged.raise(_activeSeason); }

private:
    void onAwake() override;
    void onStart() override { LoadActiveSeasonEvent(); }
};

struct SeasonsMaterialAsset {
    MaterialPtr material;
    TexturePtr summerTexture;
    TexturePtr winterTexture;
};

/// Gives materials the texture of the season.
class SeasonsTextureChanger : public Component {
public:
    std::vector<SeasonsMaterialAsset> materialAssets;

    void ChangeTextures(SeasonsChanger::Season season);

private:
    void onEnable() override {
        SeasonsChanger::OnSeasonChanged.subscribe(this, &SeasonsTextureChanger::ChangeTextures);
    }
    void onDisable() override { SeasonsChanger::OnSeasonChanged.unsubscribe(this); }
};

} // namespace kb
