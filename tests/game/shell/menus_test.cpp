/*
 * Drives the shell's menus and device helpers as a player would: a test puts panels or components
 * under one canvas, feeds keys and taps, runs frames, then reads back widgets, preferences, logged
 * events, opened links or the active scene. Most of the state checked is shared and global, such
 * as SettingsOpen, the time scale, the render quality and the preferences, so the order of steps
 * inside a test matters. Input and timers act only while frames run, hence the waits between an
 * action and its check. Two tests build no screen at all and compare the language files with each
 * other.
 */
#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/quality.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/unicode.hpp"
#include "game/data/links.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/consent/tracking_permission.hpp"
#include "game/shell/consent/tracking_primer.hpp"
#include "game/shell/device/games_services.hpp"
#include "game/shell/device/push_notifications.hpp"
#include "game/shell/device/screen_resolution.hpp"
#include "game/shell/menus/feedback_form.hpp"
#include "game/shell/menus/small_menus.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/services/services.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/menu_panels.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"

#include <algorithm>
#include <regex>

namespace kb {
namespace {

using namespace ZivGameConstants;
using ::testing::ElementsAre;
using ::testing::SizeIs;

// An empty component that serves as the owner wherever ZivBackButtonHelper::hides or
// registerScreen asks for one.
struct Host : Component {};

class ShellMenuTest : public GameDataTest {
protected:
    // GoogleTest builds a new fixture for each test, so this runs before every test body. The
    // canvas and its host already exist here, because default member initialisers run before the
    // constructor's body.
    ShellMenuTest() {
        scenes::registerServices();
        Localisation::start();
        links::analyticsReady.open();
    }

    // One call is one whole press: the key goes down, frames run, it comes up, and frames run
    // again. Without the release, the next call would feed a key that is already held and not a
    // new press.
    void pressBack() {
        for (const bool down : {true, false}) {
            Input::Feed::key(Key::Escape, down);
            runFrames();
        }
    }

    // Must stay declared above host: members are initialised in the order of declaration, and host
    // is added to this object.
    Object& root = Object::create("Canvas");
    Host& host = root.add<Host>();
};

// Walks through the whole order of closing: nothing at start-up, then Info, then nothing while the
// settings are open, and at last Unlock.
TEST_F(ShellMenuTest, BackClosesOneThingAtATimeFromTheFront) {
    Object::create("BackKey").add<ZivBackButtonHelper>();
    Object& unlock = root.addChild("Unlock");
    Object& info = root.addChild("Info");
    ZivBackButtonHelper::hides(BackLayer::ChapterUnlock, host, unlock);
    ZivBackButtonHelper::hides(BackLayer::BlueprintInfo, host, info);
    // No time has been run yet, so this press falls in the start-up period in which the back key
    // is ignored.
    pressBack();
    EXPECT_TRUE(info.activeSelf()) << "too soon after start-up";

    // Long enough for the start-up period to be over; the next press is the first one that counts.
    runSeconds(5);
    pressBack();
    EXPECT_TRUE(!info.activeSelf() && unlock.activeSelf());
    // Only the flag is set and no settings panel exists here, so the flag alone must keep the
    // press from reaching Unlock.
    SettingsOpen = true;
    pressBack();
    EXPECT_TRUE(unlock.activeSelf()) << "the settings are in front";
    SettingsOpen = false;
    pressBack();
    EXPECT_FALSE(unlock.activeSelf());
}

/// Polls the key itself, as a running level does for its pause, and counts the presses no screen took.
struct KeyPoller : Component {
    // Counts presses seen by this poller for which tookThePress() answered false.
    int untaken = 0;
    void onUpdate() override {
        // Both calls are made in the same update, so the answer has to be right for this frame's
        // press even if the helper has not updated yet.
        if (Input::keyDown(Key::Escape) && !ZivBackButtonHelper::tookThePress()) ++untaken;
    }
};

TEST_F(ShellMenuTest, APressTheScreensTakeIsAnsweredOnceAndGoesNoFurther) {
    // One poller updates before the back key's own helper and one after: both hear the same answer.
    KeyPoller& before = Object::create("Before").add<KeyPoller>();
    Object::create("BackKey").add<ZivBackButtonHelper>();
    KeyPoller& after = Object::create("After").add<KeyPoller>();
    Object& unlock = root.addChild("Unlock");
    Object& info = root.addChild("Info");
    ZivBackButtonHelper::hides(BackLayer::ChapterUnlock, host, unlock);
    ZivBackButtonHelper::hides(BackLayer::BlueprintInfo, host, info);
    // Passes the start-up period, so that every press below is a real candidate for closing
    // something.
    runSeconds(5.5);

    pressBack();
    EXPECT_TRUE(!info.activeSelf() && unlock.activeSelf()) << "one press closes one thing";
    pressBack();
    EXPECT_FALSE(unlock.activeSelf());
    // Two presses closed two objects. A sum of zero means that neither poller, early or late, took
    // one of them for its own.
    EXPECT_EQ(before.untaken + after.untaken, 0);
    SettingsOpen = true;
    pressBack();
    EXPECT_EQ(before.untaken + after.untaken, 0) << "the settings take it";
    SettingsOpen = false;
    pressBack();
    // Nothing is left to close, so the press is free. The counts are checked apart because a sum
    // of 2 could also come from one poller counting twice and the other not at all.
    EXPECT_EQ(before.untaken, 1);
    EXPECT_EQ(after.untaken, 1);
}

// Sends the form twice, first to an address that fails and then to the right one, and checks what
// survives the failure and what finally arrives.
TEST_F(ShellMenuTest, FeedbackKeepsItsTextUntilTheServerHasItsFieldsInOrder) {
    Ref<Object> noInternet;
    ui::screen(root, {scenes::feedbackPanel().hidden(false), scenes::noInternetPopup().bind(noInternet)});
    // Lists the popup under the results screen, with host as its owner; after the failed upload
    // below it must be this popup that comes up.
    registerScreen(GameScreen::Results, host, {noInternet});
    runSeconds(0.5);
    FeedbackScript& form = *FeedbackScript::feedbackScript;
    // Digits and punctuation alone are not enough to send: after a frame the button is still
    // disabled.
    form.feedbackText->setText("10 / 10");
    runFrames();
    EXPECT_FALSE(form.submitButton->interactable);

    // Chosen for the encoding check below: Cyrillic letters, spaces and an ampersand.
    form.feedbackText->setText("Да & no");
    // Breaks the address and keeps the old one in a single step, so that the second attempt can
    // put it back.
    const std::string address = std::exchange(form.uploadurl, "/nowhere");
    runFrames();
    photographScreen("feedback");
    tapWidget("Submit");
    runSeconds(0.5);
    EXPECT_TRUE(noInternet->activeSelf());
    // The failed upload must leave the player's words in the field, since the second attempt sends
    // them without typing them again.
    EXPECT_EQ(form.feedbackText->text(), "Да & no");

    noInternet->setActive(false);
    form.uploadurl = address;
    // The two choices reappear in the upload below: gender value 1 as F and age value 4 as
    // Above21.
    form.gender->setValue(1);
    form.age->setValue(4);
    tapWidget("Submit");
    runSeconds(0.5);
    // The whole file is compared, so the failed attempt must have left no line. Text is
    // percent-encoded byte by byte in UTF-8: Д becomes %D0%94, а space becomes %20, and the
    // ampersand becomes %26, as a bare one would begin a new field. The order of the fields is
    // part of the check.
    EXPECT_EQ(
        readFile(services.device().dataFolder() + "/feedback.txt"),
        "game_id=kerbside&feedback=%D0%94%D0%B0%20%26%20no&age_group=Above21&gender=F&v=8&device=Linux%20desktop\n");
    // Two taps on Submit, one event: the failed attempt is not logged.
    EXPECT_THAT(loggedEvents("feedback"), SizeIs(1));
    tapWidget("Ok");
    EXPECT_FALSE(form.object().activeSelf());
    // A static function, so it needs nothing from the form, which has just closed.
    EXPECT_EQ(FeedbackScript::GetSimplifiedDeviceName("iPad4,5"), "ipad mini 2");
}

TEST_F(ShellMenuTest, PickingALanguageChangesTheTextsAndIsRemembered) {
    ui::screen(root, {scenes::languagePanel().hidden(false)});
    runSeconds(0.5);
    // Checked first, so that the true further down can only come from the tap on Russian.
    EXPECT_FALSE(LanguageChanged.get());
    tapWidget("Russian");
    runSeconds(0.5);
    photographScreen("language");
    EXPECT_THAT(shownTexts(), ::testing::Contains("Выбери язык"));
    EXPECT_TRUE(LanguageChanged.get());
    tapWidget("Done");
    // ElementsAre demands exactly one event, which carries the old language as well as the new
    // one.
    EXPECT_THAT(loggedEvents("select_language"),
                ElementsAre("select_language default_language=english changed_language=russian source=settings"));
}

/// The placeholders and markup of a text, in order of their numbers and names.
std::vector<std::string> fillIns(const std::string& words) {
    // Static, so the pattern is compiled once although the function runs for every text of every
    // language. It matches a number in braces or anything in angle brackets: "<b>{0}</b>" gives
    // "</b>", "<b>" and "{0}" after sorting.
    static const std::regex pattern(R"(\{\d+\}|<[^>]*>)");
    std::vector<std::string> found(std::sregex_token_iterator(words.begin(), words.end(), pattern), {});
    // A translation may need its placeholders in another order, so order is dropped before
    // comparing. Repeats are kept: a text that uses {0} twice does not equal one that uses it
    // once.
    std::ranges::sort(found);
    return found;
}

// Every language of the language screen has every text of English, in a file of the same name, with the same
// placeholders and markup; and no text that English has lost.
TEST_F(ShellMenuTest, EveryLanguageHasEveryTextWithTheSamePlaceholders) {
    EXPECT_THAT(Localisation::languages(), ElementsAre("English", "French", "German", "Indonesian", "Italian",
                                                       "Portuguese", "Russian", "Spanish", "Turkish"));
    const std::vector<std::string> topics = Assets::names("texts/English/");
    // Stops the test if the listing came back empty; the loops below would otherwise check nothing
    // and pass.
    ASSERT_THAT(topics, ::testing::Contains("texts/English/start_up.json"));
    for (const std::string& language : Localisation::languages()) {
        for (const std::string& topic : topics) {
            // The search starts at index 6, just past "texts/", and so finds the slash after the
            // language. "texts/English/start_up.json" leaves "/start_up.json", which for French
            // makes "texts/French/start_up.json".
            const std::string file = "texts/" + language + topic.substr(topic.find('/', 6));
            // An assertion and not an expectation, because the next lines read the file.
            ASSERT_TRUE(Assets::has(file)) << file << " is missing";
            const Json english = Assets::json(topic);
            const Json own = Assets::json(file);
            for (const auto& [key, words] : english.fields()) {
                EXPECT_TRUE(own.has(key) && !own[key].asText().empty()) << file << " lacks " << key;
                // A missing key has been reported just above; this keeps it from being looked up
                // and reported a second time.
                if (own.has(key)) {
                    EXPECT_EQ(fillIns(own[key].asText()), fillIns(words.asText())) << file << ": " << key;
                }
            }
            // The other direction: the loop above goes through the English keys and so cannot
            // notice a key that only the translation has.
            for (const auto& [key, words] : own.fields())
                EXPECT_TRUE(english.has(key)) << file << " has " << key << ", which English lacks";
        }
    }
}

// The ABS button shows the state of a switch, as a dashboard does, never the language's yes or no.
TEST_F(ShellMenuTest, TheAntiSkidButtonSaysOnOrOffRatherThanYesOrNo) {
    // Everything is compared in capitals, so that a difference of case alone cannot make two equal
    // words look different.
    const auto capitals = [](const std::string& words) { return ui::withCasing(words, ui::Casing::UpperCase); };
    for (const std::string& language : Localisation::languages()) {
        const Json options = Assets::json("texts/" + language + "/options.json");
        // Only the part before the first comma counts, so a text such as "Yes, restart" is
        // compared as "YES".
        const std::string yes = capitals(split(options["GamePaused.Restart.Yes"].asText(), ',').front());
        const std::string no = capitals(options["GamePaused.No"].asText());
        const Json hud = Assets::json("texts/" + language + "/hud.json");
        for (const char* key : {"Hud.ABS.On", "Hud.ABS.Off"}) {
            // Drops the first four characters, so "ABS ON" leaves "ON". This relies on the label
            // beginning with "ABS " in every language.
            const std::string state = capitals(hud[key].asText()).substr(std::string_view("ABS ").size());
            EXPECT_NE(state, yes) << language << ": " << key;
            EXPECT_NE(state, no) << language << ": " << key;
        }
    }
}

// The flag at the end of each delivery says whether the player tapped the message. The first is
// not tapped, the second and third are, and only the second may open a link.
TEST_F(ShellMenuTest, OnlyTheFirstTappedPushMessageOpensItsLink) {
    root.add<ZivPNSAndroid>();
    runSeconds(2);
    services.push().deliver({{{"open_url", "/arrived"}}, false});
    // The key appears twice, and the later value is the one that must be used.
    services.push().deliver({{{"open_url", "/ignored"}, {"open_url", "/first"}}, true});
    services.push().deliver({{{"open_url", "/second"}}, true});
    runSeconds(2);
    EXPECT_THAT(services.device().openedLinks(), ElementsAre(::testing::EndsWith("/first")));
    EXPECT_THAT(loggedEvents("app_open_pns"), SizeIs(6));
}

// Visits the primer five times and refuses whenever it appears.
TEST_F(ShellMenuTest, TheTrackingPrimerGivesUpAfterThreeRefusals) {
    services.device().setTrackingAnswer(platform::TrackingStatus::Denied);
    auto& app = root.add<AppTrackingTransparencyApplication>();
    app.Controller = root.add<AppTrackingTransperencyController>();
    AppTrackginTransperencyView& view = *(app.ATTView = root.addChild("View").add<AppTrackginTransperencyView>());
    ui::screen(view.object(),
               {ui::group("GameOver").bind(view.gameOverView),
                ui::row({ui::button("Yes", {}).bind(view.btnEnableAtt), ui::button("No", {}).bind(view.btnDisableAtt)})
                    .bind(view.gdprView)});
    // Starts with the views hidden, so that a view found showing below was opened by InitATT.
    view.HideAllViews();
    int shown = 0;
    for (int visit = 0; visit < 5; ++visit) {
        app.InitATT();
        // Visits on which the primer stays away are skipped, as there is no button on screen to
        // tap. With three refusals allowed, that is the fourth and the fifth.
        if (!view.gdprView->activeInHierarchy()) continue;
        ++shown;
        tapWidget("No");
    }
    EXPECT_EQ(shown, 3);
    EXPECT_FALSE(app.Controller->CanShow());
}

TEST_F(ShellMenuTest, TheSmallSettingsWriteWhatTheyShow) {
    // The device stays offline for the whole test, and with that the purchase button must show and
    // the rating button must not.
    services.device().setOnline(false);
    Ref<ControlSelect> side;
    Ref<DynamicRateUs> rating;
    Ref<SetCanvasBounds> bounds;
    {
        // The components are added first, because the widgets below bind themselves into their
        // fields. The scope closes only when all fields are set, and the first frames run after
        // that.
        const BuildScope asleep;
        side = root.add<ControlSelect>();
        rating = root.add<DynamicRateUs>();
        bounds = root.add<SetCanvasBounds>();
        auto& ads = root.add<ATTSettingScreen>();
        root.add<dpi>();
        ui::screen(
            root,
            {ui::column({
                ui::button("Left", {}).bind(side->LHC).onTap(side, &ControlSelect::SelectLHC),
                ui::button("Right", {}).bind(side->RHC),
                ui::button("Rate", {}).hidden().bind(rating->rateUsButton),
                ui::button("Buy", {}).hidden().bind(rating->puchaseButton),
                ui::toggle("Personal").bind(ads.personalisedAds).onToggle(ads, &ATTSettingScreen::OnToggleChanged),
                ui::toggle("Random").bind(ads.randomnAds),
                ui::row().bind(ads.attCanvasGroup).bind(ads.attToggleObj),
                ui::group("Safe").size(0).at(ui::Anchor::Centre).bind(bounds->panel),
            })});
    }
    runFrames();
    // The right-hand side is the choice at the start, and the button of the current choice is
    // disabled. Tapping Left swaps the two and stores 1 under "drive".
    EXPECT_FALSE(side->RHC->interactable);
    tapWidget("Left");
    tapWidget("Personal");
    EXPECT_TRUE(side->RHC->interactable && !side->LHC->interactable);
    EXPECT_EQ(services.preferences().getInt("drive"), 1);
    EXPECT_EQ(isPlayerGivenPermissionforATT.get(), 1);
    EXPECT_TRUE(rating->puchaseButton->activeSelf() && !rating->rateUsButton->activeSelf());
    EXPECT_EQ(bounds->panel->placement().anchorMax, Vec2(1));
    EXPECT_EQ(ui::dragThreshold, 8);
}

// Takes AnimatedLevels, Introduction and Chapters in turn; the last two are followed by the name
// of the scene they lead to.
TEST_F(ShellMenuTest, TheOlderMenusRevealTheirLevelsAndLeadOn) {
    for (const char* name : {"Image", "One", "Two"}) root.addChild(name);
    root.add<AnimatedLevels>();
    // Two frames in, the first two children show and the third does not yet, so the children
    // appear one after another.
    runFrames(2);
    EXPECT_TRUE(root.child(0).activeSelf() && root.child(1).activeSelf() && !root.child(2).activeSelf());

    SceneManager::define("Chapters", [](Scene& scene) { scene.add("Menu").add<Chapters>(); });
    // Empty scenes are enough, since only the name of the active one is checked.
    for (const char* name : {"Loading", "Time Trial"}) SceneManager::define(name, [](Scene&) {});
    root.add<Introduction>();
    // Introduction must move on by itself within 2.2 seconds. The test stops here if it does not,
    // because the next line uses an object of the Chapters scene.
    ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("Chapters"); }, 2.2));
    findOfType<Chapters>()->TimeTrial();
    runFrames();
    EXPECT_EQ(SceneManager::active().name(), "Time Trial");
    SceneManager::define("Racing Levels", [](Scene&) {});
    Object::create("Menu").add<Chapters>().Racing();
    runFrames();
    EXPECT_EQ(SceneManager::active().name(), "Racing Levels");
}

TEST_F(ShellMenuTest, RevertingTheResolutionDrawsAtTheScreensOwnSizeAgain) {
    auto& resolution = root.add<ScreenResManager>();
    resolution.useLowRes = true;
    resolution.ChangeResolution();
    // Makes sure that the scale really went down; otherwise the check after the revert would pass
    // without anything having been reverted.
    ASSERT_LT(renderQuality().renderScale, 1);
    resolution.RevertResolution();
    EXPECT_EQ(renderQuality().renderScale, 1);
}

TEST_F(ShellMenuTest, TheControlChoiceLetsTheStoppedLevelRunOnAsItCloses) {
    auto& choice = root.add<ControlSelect>();
    choice.LHC = root.addChild("Left").add<ui::Button>();
    choice.RHC = root.addChild("Right").add<ui::Button>();
    // Lets the component start with both buttons in place before time is stopped.
    runFrames();
    Time::setScale(0);
    choice.OnContinue();
    EXPECT_EQ(Time::scale(), 1);
    // The component sits on the canvas itself, so closing the choice deactivates that object.
    EXPECT_FALSE(root.activeSelf());
}

} // namespace
} // namespace kb
