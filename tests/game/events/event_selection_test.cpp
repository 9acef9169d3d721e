/*
 * Follows the event selection screen through fetching the safari map, from the choice that starts
 * the download to each way it can end. The fixture puts a small map on a test server and opens the
 * screen; the parameterised test then lets the download succeed, fail or be cancelled. In every
 * case the screen's back button is dead while the download runs, and it must not stay dead
 * afterwards.
 */
#include "engine/core/scene.hpp"
#include "game/content/content_test.hpp"
#include "game/events/core/menus/event_selection.hpp"

namespace kb {
namespace {

using Panel = SpecialEventSelectionScreen;

/// The panel over a scene, with a safari map on the server to fetch.
class EventSelectionDownload : public ContentTest {
protected:
    EventSelectionDownload() {
        // A school lesson's text stands in for the safari level, as the test needs only a map that
        // can be fetched and not its contents.
        Archive::write(onServer("safari"),
                       {{"lessons/Safari_Level_1.json", Assets::text("lessons/School_Level_1.json")}});
        // The safari pack is declared remote, so choosing the event has something to download.
        scenes::definePackages(Json::parse(R"({
            "CAR": {"location": "REMOTE", "packs": {}},
            "SAFARI": {"location": "REMOTE", "packs": {"safari": ["Safari_Level_1"]}},
            "INSTALL_TIME": {"location": "CLIENT", "packs": {}}})",
                                           "packages"));
        paceFor("safari");
        Panel::open();
        runFrames();
        panel = Panel::current();
    }

    Ref<Panel> panel;
};

// One way for the download to end: the server's fault, the dialog buttons pressed in order, and
// whether the map is cached afterwards.
struct Ending {
    const char* name;
    UnreliableServer::Fault fault;
    std::vector<const char*> answers;
    bool mapKept;
};

const Ending kEndings[] = {
    {"Completed", UnreliableServer::Fault::None, {}, true},
    {"Failed", UnreliableServer::Fault::NotFound, {"Ok"}, false},
    {"Cancelled", UnreliableServer::Fault::None, {"Cancel", "Yes"}, false},
};

class EventSelectionDownloadEnding : public EventSelectionDownload, public ::testing::WithParamInterface<Ending> {};

TEST_P(EventSelectionDownloadEnding, BackWaitsForTheSafariMapAndWorksAgainHoweverItsDownloadEnds) {
    ASSERT_TRUE(panel && Panel::isUiActive);
    server.misbehave(GetParam().fault);
    panel->OpenComboEventSelect();
    ASSERT_TRUE(Panel::isDownloadingMap);
    // Either dialog will do, because a failing server may have brought up the error already.
    ASSERT_TRUE(shows("MapDownloadPopup") || shows("MapDownloadErrorPopup")) << dialog();

    // Behind the download's dialogs the panel's own back does nothing.
    panel->ButtonBack();
    EXPECT_TRUE(Panel::getCurrentObject()->activeSelf());

    for (const char* button : GetParam().answers) answer(button);
    // Waits for the flag and the dialogs both, since back is tried next and must find neither in
    // its way.
    ASSERT_TRUE(runUntil([] { return !Panel::isDownloadingMap && dialog().empty(); }, 20)) << dialog();
    EXPECT_EQ(static_cast<bool>(Facade::IsSafariCached), GetParam().mapKept);
    if (GetParam().mapKept) {
        // Downloaded, the map leads on to the combo event's list, which takes the screen.
        EXPECT_TRUE(runUntil([] { return SceneManager::isLoaded("ComboEventLevelSelect"); }, 5));
        return;
    }

    panel->ButtonBack();
    EXPECT_FALSE(Panel::getCurrentObject()->activeSelf());
    EXPECT_FALSE(Panel::isUiActive);
}

// Each row's name becomes part of its test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(All, EventSelectionDownloadEnding, ::testing::ValuesIn(kEndings),
                         [](const auto& row) { return row.param.name; });

} // namespace
} // namespace kb
