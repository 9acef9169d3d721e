#include "scenes/events/combo/combo_pictures.hpp"

#include "engine/core/resources.hpp"
#include "engine/render/texture.hpp"
#include "game/events/combo/combo_event_manager.hpp"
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

} // namespace
} // namespace kb::scenes
