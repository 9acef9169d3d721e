/*
 * Builds the settings scene: a menu on the left, a card of four pages beside it, and popups for
 * the instructor, the language, feedback and a missing connection. `buildSettings` creates the
 * `Settings` component first; the builders bind panels to its fields and route taps to its
 * methods, which switch between the panels. The instructor popup has a component of its own,
 * `SelectInstructor`, which its cards report to. Developer controls pass through
 * `developerControl` before they join the tree.
 */
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/saved_settings.hpp"
#include "game/hud/option_widgets.hpp"
#include "game/hud/settings.hpp"
#include "platform/device.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/hud/options.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/menu_panels.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

using ui::Node;
namespace theme = ui::theme;

constexpr float kMenuWidth = 290;
/// How far the menu and its page sit below the middle of the screen: clear of the top bar, and in a developer run
/// clear of the debug row along the bottom too.
constexpr float kContentDrop = 36;
constexpr float kContentDropOverDebugRow = 10;

// The column is exclusive, so one tab at a time is lit. The tab that starts open has to match the
// page that `buildSettings` leaves visible, which is the controls page for both.
Node menu(Settings& settings) {
    const auto tab = [&](const char* name, const char* caption, Icon icon, void (Settings::*show)(),
                         bool open = false) {
        return ui::choice(name, caption, icon, open)
            .size(kMenuWidth, 72)
            .align(ui::Anchor::Left)
            .onToggle(settings, [&settings, show](bool on) {
                // The handler also runs for the tab being switched off, and that call must not
                // bring its page back.
                if (on) (settings.*show)();
            });
    };
    // Plain buttons rather than choices: they open a popup over the page, so the lit tab stays as
    // it is.
    const auto opener = [](const char* name, const char* caption, Icon icon) {
        return ui::button(name, caption, icon).fontSize(theme::kBodySize).size(kMenuWidth, 72).align(ui::Anchor::Left);
    };
    // As tall as a page plus a margin above and below. The spacer takes up the spare height, which
    // pushes the two openers to the bottom.
    return ui::column({
                          tab("Controls", "Options.Controls", Icon::Gamepad, &Settings::ShowControlsPanel, true),
                          tab("Sound", "Options.Sound", Icon::Sound, &Settings::ShowSoundPanel),
                          tab("Tutorial", "Settings.Tutorial", Icon::Book, &Settings::ShowTutorials),
                          tab("More", "Settings.More", Icon::More, &Settings::ShowSharePanel),
                          ui::spacer(),
                          opener("Instructor", "Settings.Instructor", Icon::Person)
                              .onTap(settings, &Settings::ShowInstructorSelect, true),
                          opener("Language", "Settings.Language", Icon::Language)
                              .onTap(settings, &Settings::ShowLanguageSelection),
                      })
        .height(kOptionPageSize.y + 2 * theme::kMargin)
        .spacing(12)
        .exclusive();
}

// Leaves the tap to the caller, because one of the tiles opens a panel directly while the others
// call `Settings`. Filling the width makes the tiles share the row.
Node link(std::string name, const char* caption, Icon icon, Color color) {
    return ui::tile(std::move(name), {ui::emblem(icon, color, 76), ui::label(caption).fontSize(21).singleLine()})
        .spacing(12)
        .fillWidth()
        .height(172);
}

// Takes the feedback panel from outside because that panel belongs to the screen, not to this
// page, and so is not hidden along with it.
Node morePage(Settings& settings, const Node& feedback) {
    const Node services = ui::row({
        link("Achievements", "Settings.Achievements", Icon::Trophy, Color::hex(0xF59A00))
            .onTap(settings, &Settings::OnGameCenter),
        link("Feedback", "Settings.Feedback", Icon::Feedback, theme::kGreen).onTap([feedback] {
            feedback.hidden(false);
        }),
        link("MoreGames", "Settings.MoreGames", Icon::Gamepad, theme::kRed).onTap(settings, &Settings::MoreGames),
        link("PrivacyPolicy", "Settings.Privacy", Icon::Privacy, theme::kSky)
            .onTap(settings, &Settings::OpenPrivacyPolicy),
    });
    const Node share = ui::well({
        ui::label("Settings.Share"),
        ui::row({ui::button("SharePost", "Settings.Share.Post", Icon::ThumbUp).onTap(settings, &Settings::OnFacebook),
                 ui::button("ShareTweet", "Settings.Share.Tweet", Icon::Share).onTap(settings, &Settings::OnTwitter),
                 ui::button("ShareMessage", "Settings.Share.Message", Icon::Send)
                     .onTap(settings, &Settings::WhatsappShare)}),
    });
    // The switch starts on just for the value 1; any other value, such as one for not asked yet,
    // shows as off. It is read once, when the scene is built.
    const Node consent = ui::toggle("Tracking", ZivGameConstants::isPlayerGivenPermissionforATT == 1)
                             .onToggle(settings, [&settings](bool on) {
                                 // Each direction has its own method, so the new state has to pick
                                 // one.
                                 on ? settings.AllowUserConsent() : settings.RevokeUserConscent();
                             });
    // The tracking row is built on every device but hidden where the system has no tracking
    // prompt. The version is passed as an argument to its text key, so the wording around it can
    // be translated.
    return ui::column({
                          services.fillWidth(),
                          share.fillWidth(),
                          ui::well({ui::settingRow(Icon::Eye, "Settings.Tracking", consent)})
                              .fillWidth()
                              .padding(20, 12)
                              .hidden(!platform::device().hasTrackingPrompt()),
                          ui::note({"Settings.Version", {platform::device().appVersion()}}),
                      })
        .size(kOptionPageSize.x, kOptionPageSize.y)
        .fadeIn();
}

// One index ties the card together: it picks the name and is what a tap sends. The name in turn
// serves as node name, visible caption and part of the texture path, so "Ann" would load
// "Char/Ann_happy". Changing an entry of `kNames` needs a texture to match.
Node instructorCard(SelectInstructor& choice, int index) {
    const std::string name(SelectInstructor::kNames[index]);
    const Node portrait =
        ui::box(theme::kSky, theme::kButtonRadius).gradient(Color::hex(0x9AD5FF), theme::kSky).size(180);
    portrait.add({ui::picture(Resources::load<Texture>(fmt::format("Char/{}_happy", name)), theme::kButtonRadius)});
    // A frame round the whole card with a check mark in its corner. Each card binds its frame to
    // the same field, in index order, so the order of the cards must stay that of `kNames`.
    const Node tick =
        ui::box(kClear, theme::kCardRadius).fill(-4).border(5, theme::kGreen).bind(choice.Chosen_CharacterTick);
    tick.add({ui::emblem(Icon::Check, theme::kGreen, 52).at(ui::Anchor::TopRight, {-14, -14}).popIn()});
    // `tick` comes last among the children, after the portrait and the name that it frames.
    return ui::tile(name, {portrait, ui::heading(ui::plain(name)).fontSize(26), tick})
        .onTap(choice, &SelectInstructor::SelectCharacter, index);
}

Node instructorPanel(Settings& settings) {
    // The dialog is made empty and filled below, because the cards need the `SelectInstructor`
    // that is created along with it.
    const Node panel = ui::dialog("InstructorPanel", "Settings.Instructor.Title", {}).hidden().with<SelectInstructor>();
    auto& choice = panel.get<SelectInstructor>();
    const Node cards = ui::row().spacing(22);
    // `std::ssize` gives a signed count, so the comparison with an int index mixes no signs.
    for (int index = 0; index < std::ssize(SelectInstructor::kNames); ++index)
        cards.add({instructorCard(choice, index)});
    // The close button and Continue make the same call. Neither passes on a choice, as tapping a
    // card has already reported it to `SelectInstructor`.
    return panel.add({
        ui::closeButton().onTap(settings, &Settings::ShowInstructorSelect, false),
        cards,
        ui::primaryButton("Continue", "Intro.Continue")
            .bind(choice.ContinueCharacterSelection)
            .onTap(settings, &Settings::ShowInstructorSelect, false),
    });
}

/// The developer's controls, which the settings show in a developer run only.
Node debugRow(Settings& settings) {
    const auto small = [](std::string name, ui::Caption caption) {
        return ui::button(std::move(name), std::move(caption)).fontSize(theme::kNoteSize).height(48);
    };
    const Node stuntStars = ui::dropdown("StuntTarget", {ui::plain("1"), ui::plain("2"), ui::plain("3")}).width(90);
    // The dropdown reports a position from 0, while the targets count from 1: picking "3" sends
    // index 2, which becomes 3.
    stuntStars.get<ui::Dropdown>().onValueChanged.subscribe(
        &settings, [&settings](int index) { settings.SetStuntLevelTarget(index + 1); });
    // Must keep the order and length of the dropdown's captions below, as the chosen position
    // indexes this table: picking "20" sends 2, and `kBusStars[2]` is 20. Being static, it
    // outlives the function for the handler that reads it.
    static constexpr int kBusStars[] = {5, 10, 20, 40};
    const Node busStars =
        ui::dropdown("BusStarTarget", {ui::plain("5"), ui::plain("10"), ui::plain("20"), ui::plain("40")}).width(90);
    busStars.get<ui::Dropdown>().onValueChanged.subscribe(
        &settings, [&settings](int index) { settings.SetSchoolLevelWinBusStarTarget(kBusStars[index]); });
    // Adding and removing coins share one method; the sign of the amount tells them apart.
    return ui::pill({
                        small("AddCoins", ui::plain("+1000")).onTap(settings, &Settings::AddRemoveCoins, 1000),
                        small("RemoveCoins", ui::plain("-1000")).onTap(settings, &Settings::AddRemoveCoins, -1000),
                        small("DeleteData", "Settings.Debug.DeleteData").onTap(settings, &Settings::deleteData),
                        ui::note("Settings.Debug.StuntStars"),
                        stuntStars,
                        ui::note("Settings.Debug.BusStars"),
                        busStars,
                        small("SwitchRevive", "Settings.Debug.Revive")
                            .bind(settings.switchButton)
                            .onTap(settings, &Settings::SwitchRevive),
                    })
        .spacing(10)
        .at(ui::Anchor::Bottom, {0, 10})
        .bind(settings.debugRow);
}

} // namespace

void buildSettings(Scene& scene) {
    Object& root = scene.add("SettingsScreen");
    auto& settings = root.add<Settings>();
    // Made before the pages because the feedback tile on the last page needs its handle. It joins
    // the tree further down, as a child of the screen.
    const Node feedback = feedbackPanel();
    // The controls page is the one page left visible. The music switch calls `MuteMusic` here,
    // where the pause screen has `toggleMusic`.
    const Node pages = ui::card({
        controlsPage(settings, Settings::kSceneName).bind(settings.controlsPanel),
        soundPage(settings, [&settings] { settings.MuteMusic(); }).hidden().bind(settings.soundPanel),
        tutorialPages(settings).hidden().bind(settings.tutorialsPanel),
        morePage(settings, feedback).hidden().bind(settings.sharePanel),
    });
    // Y grows upwards, so the negative offset moves the menu and pages down: by 36 normally, and
    // by 10 when developer keys are on, which leaves 26 more for the debug row.
    ui::screen(root,
               {
                   ui::backdrop(),
                   ui::topBar("Settings.Title", {ui::iconButton("Back", Icon::Back).onTap(settings, &Settings::GoBack)},
                              {developerControl(root, ui::iconButton("DevPanelButton", Icon::Bug)
                                                          .onTap(settings, &Settings::OpenDevPanel)
                                                          .bind(settings.devPanelButton))}),
                   ui::row({menu(settings), pages})
                       .spacing(28)
                       .offset(0, -(Input::developerKeys() ? kContentDropOverDebugRow : kContentDrop)),
                   developerControl(root, debugRow(settings)),
                   instructorPanel(settings).bind(settings.selectInstructorPanel),
                   languagePanel().bind(settings.languageSelectionPanel),
                   feedback,
                   noInternetPopup().bind(settings.NoInternetPopup),
               },
               // Over the pause and over the store, which both open it.
               ui::Order::Popup + 3);
}

} // namespace kb::scenes
