#include "scenes/events/combo/combo_pictures.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/combo/combo_event_manager.hpp"
#include "game/events/combo/combo_level_select.hpp"
#include "scenes/events/combo/combo_event.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"
#include "support/picture.hpp"

#include <set>

namespace kb::scenes {
namespace {

class ComboPictures : public GameDataTest {
protected:
    ComboPictures() {
        registerAll();
        startData();
    }

    static Image picture(const std::string& name) {
        return dynamic_cast<RenderTexture&>(*Resources::load<Texture>(name)).read();
    }
};

// Every level of the run has a picture under its own name; two levels of one kind, parked at different places of the
// town, and two of the park's, each seen from its side, look apart.
TEST_F(ComboPictures, EachLevelShowsItsOwnStart) {
    const ComboEventData& run = ComboEventManager::shipped();
    std::set<std::string> names;
    for (const ComboLevelData& level : run.levelData) {
        EXPECT_TRUE(defineComboLevelPicture(level)) << level.levelIcon;
        names.insert(level.levelIcon);
    }
    EXPECT_EQ(names.size(), run.levelData.size()) << "a name shared by two levels";

    const auto apart = [](const ComboLevelData& a, const ComboLevelData& b) {
        SCOPED_TRACE(a.levelIcon + " and " + b.levelIcon);
        EXPECT_EQ(a.subEventType, b.subEventType);
        EXPECT_GT(difference(thumbnail(picture(a.levelIcon)), thumbnail(picture(b.levelIcon))), 8);
    };
    apart(run.levelData[0], run.levelData[4]); // bus parking, events 1 and 4
    apart(run.levelData[2], run.levelData[9]); // safari jobs, events 0 and 2
}

// The list hands the pictures it shows to the level that it starts: in a combo level its star panel holds them past
// the loading screen, which lets go of every picture that nothing else holds, so that the list opens over the level
// without drawing them again. A level of another run lets go of them with the rest.
TEST_F(ComboPictures, TheListsPicturesOutlastTheLoadingOfAComboLevelOnly) {
    SceneManager::active().add("ComboEventManager").add<ComboEventManager>();
    SceneManager::define("Level", [](Scene& scene) { ui::build(scene.add("UIManager"), comboEventHud()); });
    for (const bool comboLevel : {true, false}) {
        SCOPED_TRACE(comboLevel ? "a combo level" : "a level of another run");
        specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
        SceneManager::load(ComboEventLevelSelect::kSceneName);
        runFrames(2);
        ASSERT_TRUE(ComboEventLevelSelect::instance);
        std::vector<std::weak_ptr<Texture>> shown;
        for (const ComboLevelData& level : ComboEventManager::shipped().levelData)
            if (Resources::has<Texture>(level.levelIcon)) shown.push_back(Resources::find<Texture>(level.levelIcon));
        ASSERT_EQ(shown.size(), ComboEventManager::shipped().levelData.size());

        ComboEventLevelSelect::instance->StartLevel(1);
        specialEventState().sPECIAL_EVENT_TYPE =
            comboLevel ? ComboEventManager::instance->ComboEventType() : SPECIAL_EVENT_TYPE::NONE;
        SceneManager::load("Level");
        runFrames(2);
        EXPECT_TRUE(ComboEventManager::instance->listPictures.empty()) << "the level's panel takes them over";
        Resources::letGoOfUnheld<Texture>();
        for (const std::weak_ptr<Texture>& picture : shown) EXPECT_EQ(picture.expired(), !comboLevel);
    }
}

} // namespace
} // namespace kb::scenes
