/*
 * Loads English and Welsh texts, then checks that shown labels follow a change of language and
 * that the choice outlives a restart through the load and save callbacks.
 */
#include "engine/ui/ui.hpp"
#include "kits/localisation/localisation.hpp"
#include "support/engine_test.hpp"
#include "support/fingers.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using testing::ElementsAre;

class Languages : public EngineTest {
protected:
    Languages() {
        Localisation::addTexts("English", Json::parse(R"({"T.Stop": "Stop", "T.Level": "Level {0} of {1}"})", "first"));
        Localisation::addTexts("English", Json::parse(R"({"T.Go": "Go"})", "second"));
        Localisation::addTexts("Welsh", Json::parse(R"({"T.Stop": "Aros", "T.Level": "O {1}, lefel {0}"})", "first"));
        start();
    }
    // Called again in a test, it stands for the next launch: stored is all that carries over.
    void start() {
        Localisation::start(
            {.load = [this] { return stored; }, .save = [this](const std::string& language) { stored = language; }});
    }

    // A language without texts, so the first start has to settle on English.
    std::string stored = "Klingon";
};

TEST_F(Languages, AChangeReachesEveryTextAtOnceFallsBackToEnglishAndIsKept) {
    // The argument "{0}" must come out as it stands: filled-in values aren't searched for
    // placeholders again.
    ui::screen(Object::create("Screen"),
               {ui::label("T.Stop"), ui::label("T.Go"), ui::label({"T.Level", {"3", "{0}"}})});
    EXPECT_THAT(shownTexts(), ElementsAre("Stop", "Go", "Level 3 of {0}"));

    EXPECT_TRUE(Localisation::trySetLanguage("Welsh"));
    EXPECT_FALSE(Localisation::trySetLanguage("Klingon"));
    EXPECT_THAT(shownTexts(), ElementsAre("Aros", "Go", "O {0}, lefel 3"));
    start();
    EXPECT_EQ(Localisation::format("T.Level", 1, 20), "O 20, lefel 1");
}

TEST_F(Languages, AMissingKeyIsAFaultEvenOnAHiddenWidget) {
    ui::label("T.Absent").hidden();
    EXPECT_THAT(Faults::take(), ElementsAre(testing::Field(&Fault::kind, Fault::Kind::MissingText)));
}

} // namespace
} // namespace kb
