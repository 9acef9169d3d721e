#pragma once

#include "engine/core/component.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// Keeps each chapter's saved star thresholds and coin multipliers at the newest document's values.
class LoadDynamicData : public Component {
public:
    static inline Ref<LoadDynamicData> dynamicData;
    static constexpr auto LevelDataSuffix = "_level_data_1_3";

    /// Whether newer documents are downloaded.
    bool isOnline = true;

    /// Applies the shipped documents, then downloads the others unless `isLevelDynamicDataLoaded`.
    void LoadLevelData();
    /// Saves the document's values for the chapter, unless a later version has been applied.
    static void applyDocument(GameMode chapter, const std::string& text);

private:
    void onAwake() override;
    void onStart() override;
    Routine downloadDocuments();

    RoutineHandle download_;
};

/// A level of the older list, which names its destination and not its scene.
struct LevelData {
    std::string IntroText;
    std::string IntroImageLink;
    std::string DestinationName;
    /// The picture is on the device, at `LoadAllLevelsData::imagePath`.
    bool isImageLoaded = false;
};

struct AllLevelData {
    std::vector<LevelData> _levelsData = std::vector<LevelData>(10);
};

/// Reads the older list of levels, and keeps a copy of each one's intro picture on the device.
class LoadAllLevelsData : public Component {
public:
    static inline Ref<LoadAllLevelsData> instance;

    /// Entry n - 1 is level n.
    AllLevelData LD;

    /// The PNG file of the entry at that index.
    static std::string imagePath(int index);

private:
    void onAwake() override;
    void onStart() override;
    Routine cacheImages();
};

/// The scenes that a destination of the older list is played in: the resources "LevelData/...".
struct LevelConfig {
    std::string DestinationName;
    TextList _levelScenes;
    TextList _environmentScenes;

    /// Each draws one entry of its list; empty when there is none.
    std::string GetLevelScene() const;
    std::string GetEnvironmentScene() const;
};

} // namespace kb
