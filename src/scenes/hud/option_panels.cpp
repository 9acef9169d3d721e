/*
 * Builds the controls and sound pages that the pause and settings screens share, and the phone
 * pictures that illustrate the control schemes. A page builder gets an `OptionsScreen`, hooks that
 * object's methods to the widgets as handlers and binds the widgets to its fields, so the object
 * must outlive the nodes. `layoutPicture` hands `paintLayout` a pen that is already placed, tilted
 * and scaled. `registerOptionScreens` ties the two scene names to their builders, so it has to run
 * before either scene is loaded by name.
 */
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/tables.hpp"
#include "game/hud/option_widgets.hpp"
#include "game/hud/pause.hpp"
#include "game/hud/settings.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/startup/save_migrations.hpp"
#include "scenes/hud/options.hpp"
#include "scenes/level_ui/hud_art.hpp"

namespace kb::scenes {
namespace {

using ui::Node, ui::Pen;
namespace theme = ui::theme;

// The units that `paintLayout` draws in. `layoutPicture` scales by width alone, so a picture
// should keep this 2 to 1 shape: at 360 by 180 the scale is 360 / 200 = 1.8.
constexpr Vec2 kPictureSize{200, 100};

/// Keeps the chosen scheme's button, which is locked, from looking it.
class NeverGreyed : public Component, public ui::Decorator {
public:
    void decorate(ui::Look& look) const override { look.saturation = look.brightness = 1; }
};

/// About the origin, at `kPictureSize`. `side` is -1 to steer on the left and 1 on the right.
void paintLayout(Pen pen, ControlScheme scheme, float side) {
    // The body spans -100 to 100 by -50 to 50 and the glass is inset by 6. Y grows upwards, so
    // `glass.min.y` is the bottom edge and the ground runs from there up to the horizon.
    const Rect body = ui::around({}, kPictureSize), glass = ui::grown(body, -6);
    pen.rect(body, theme::kInk, 14);
    pen.rect(glass, {Color::hex(0x6DBEF7), Color::hex(0xD8EEFC)}, 9);
    constexpr float kHorizon = 8;
    pen.rect({glass.min, {glass.max.x, kHorizon}}, {Color::hex(0x8CCB70), Color::hex(0x5FAE55)}, 4);
    // The road narrows from 112 wide at the bottom of the glass to 12 at the horizon, which gives
    // the depth.
    const Vec2 road[] = {{-56, glass.min.y}, {56, glass.min.y}, {6, kHorizon}, {-6, kHorizon}};
    pen.polygon(road, Color::hex(0x566074));
    pen.line({0, -38}, {0, -24}, 3, kWhite);
    pen.line({0, -13}, {0, -5}, 2, kWhite);

    // The pedals take the side opposite the steering, hence `-side`. With `side` 1 they are
    // centred at x -78 and -52, while the wheel is at 60.
    hud_art::pedal(pen, ui::around({-side * 78, -18}, {20, 42}), 3, true);
    hud_art::pedal(pen, ui::around({-side * 52, -27}, {24, 24}), 2, false);
    if (scheme == ControlScheme::Steering) hud_art::steeringWheel(pen, ui::around({side * 60, -11}, Vec2(60)));
    // Tilt gets neither a wheel nor arrows: the rocking added by `layoutPicture` shows how it
    // steers.
    if (scheme != ControlScheme::Touch) return;
    // `offset` is not multiplied by `side`, so the left arrow stays on the left when the pair
    // changes sides: x 37 and 73 on the right, -73 and -37 on the left. Centres 36 apart with a
    // radius of 16 leave a gap of 4.
    for (const auto& [offset, icon] : {std::pair{-18.0f, Icon::ChevronLeft}, {18.0f, Icon::ChevronRight}}) {
        const Vec2 centre{side * 55 + offset, -23};
        pen.circle(centre, 16, theme::kInk.withAlpha(0.85f));
        pen.icon(icon, centre, 28, kWhite);
    }
}

Node schemeCard(OptionsScreen& screen, ControlScheme scheme, std::string name, const char* caption,
                void (OptionsScreen::*select)()) {
    // The scheme's numeric value is the index of its card, so `schemes` needs a slot for each
    // scheme passed here, and renumbering the enum moves the cards' slots with it.
    OptionsScreen::SchemeCard& card = screen.schemes[static_cast<std::size_t>(scheme)];
    return ui::tile(std::move(name), {layoutPicture(scheme).size(kPictureSize.x, kPictureSize.y),
                                      ui::heading(caption).fontSize(24).singleLine(),
                                      ui::note().color(kWhite.withAlpha(0.85f)).bind(card.selectText)})
        .spacing(4)
        .fillWidth()
        .with<NeverGreyed>()
        .bind(card.button)
        .bind(card.face)
        .onTap(screen, select);
}

// Finishes a slider that the caller has already given its range and handlers: sets the width and
// binds both the slider and its value text to `control`. A `Node` is a handle, so a const one can
// still be configured.
Node sliderRow(Icon icon, const char* caption, const Node& slider, OptionsScreen::LabelledSlider& control) {
    const Node value =
        ui::number().fontSize(theme::kBodySize).width(72).align(ui::Anchor::Right).bind(control.valueText);
    return ui::settingRow(icon, caption, ui::row({slider.width(340).bind(control.slider), value}).spacing(4));
}

// The fixed size keeps the card around the pages from changing shape when another page is shown.
Node page(std::string name, const ui::Nodes& rows) {
    return ui::column(rows).named(std::move(name)).size(kOptionPageSize.x, kOptionPageSize.y).fadeIn();
}

} // namespace

// The lambda copies its arguments because it runs long after this call has returned. The saved
// side is read inside it, at painting time, so a flip of the controls shows without rebuilding the
// picture.
Node layoutPicture(ControlScheme scheme, std::optional<bool> steersOnTheRight) {
    return ui::drawing([=](Pen& pen, const Rect& rect) {
        constexpr float kRockDegrees = 7, kRockingScale = 0.88f;
        const bool tilts = scheme == ControlScheme::Tilt;
        // The sine swings the phone between -7 and 7 degrees, about once in 3.1 seconds. At full
        // lean a 200 by 100 picture is about 211 wide; the factor 0.88 brings that to about 185,
        // within the original width.
        const float lean = tilts ? kRockDegrees * static_cast<float>(std::sin(Time::realTime() * 2)) : 0;
        const float scale = rect.size().x / kPictureSize.x * (tilts ? kRockingScale : 1);
        // An explicit false means left. The saved side counts just when no value is given, and
        // there 2 stands for the right.
        paintLayout(pen.placed(rect.centre(), lean, scale), scheme,
                    steersOnTheRight.value_or(kDriveSide == 2) ? 1 : -1);
    });
}

Node controlsPage(OptionsScreen& screen, std::string screenName) {
    using enum ControlScheme;
    // The page supplies the two colours as data on the screen object; which card gets which is not
    // decided here.
    screen.controlSelectedColor = theme::kGreen;
    screen.controlDeselectedColor = theme::kRaised;
    const Node schemes = ui::row({
        schemeCard(screen, Steering, "SchemeWheel", "Options.Wheel", &OptionsScreen::SelectSteering),
        schemeCard(screen, Touch, "SchemeButtons", "Options.Buttons", &OptionsScreen::SelectButtons),
        schemeCard(screen, Tilt, "SchemeTilt", "Options.Tilt", &OptionsScreen::SelectAccelerometer),
    });
    // The slider's value is an index into the sensitivity table, hence whole numbers from 0 to
    // size - 1: five entries give 0 to 4. The table must not be empty, as the unsigned subtraction
    // would wrap round.
    const Node sensitivity =
        ui::slider("Sensitivity", 0, 0, static_cast<float>(ZivGameConstants::sensitivity.size() - 1))
            .edit<ui::Slider>([](ui::Slider& slider) { slider.wholeNumbers = true; })
            .onSlide(screen, &OptionsScreen::ChangeSensitivity)
            .onRelease(screen, &OptionsScreen::SensitivitySliderPointerUp);
    const Node flip =
        ui::toggle("FlipControls").bind(screen.flipControlsToggle).onToggle(screen, &OptionsScreen::FlipControls);
    const Node manual =
        ui::toggle("Gearbox").bind(screen.manualToggle).onToggle(screen, &OptionsScreen::MaultransmissionBtn);
    // The lambda refers to the local `screenName`, so it must run before this function returns and
    // must not be kept.
    const Node abs = ui::toggle("ABS").with<ABSToggle>([&](ABSToggle& made) { made.Screenname = screenName; });
    const Node switches = ui::well({
        ui::settingRow(Icon::Hand, "Options.Flip", flip),
        ui::settingRow(Icon::Settings, "Options.Manual", manual),
        ui::settingRow(Icon::Shield, "Options.Abs", abs),
        sliderRow(Icon::Tune, "GamePaused.SteeringSensitivity.Text", sensitivity, screen.sensitivitySlider),
    });
    return page("ControlsPage", {schemes.fillWidth(), switches.fillWidth().spacing(6).padding(20, 12)});
}

// The music switch's handler comes from the caller because the two screens use different methods
// for it. It takes no argument, so it is not told whether the switch went on or off.
Node soundPage(OptionsScreen& screen, std::function<void()> onMusicSwitch) {
    // Builds a volume slider with separate handlers for the drag and for letting go. It starts at
    // 0 whatever the saved volume is, so the screen object has to set the real value through the
    // bound field.
    const auto volume = [&screen](const char* name, auto change, auto release) {
        return ui::slider(name, 0, 0, kFullVolumeSetting).onSlide(screen, change).onRelease(screen, release);
    };
    const Node rows = ui::well({
        ui::settingRow(Icon::Music, "Options.Music",
                       ui::toggle("MusicSwitch").bind(screen.musicToggle).onToggle(screen, onMusicSwitch)),
        ui::divider(),
        sliderRow(Icon::Tune, "Options.MusicVolume",
                  volume("MusicVolume", &OptionsScreen::UpdateMusic, &OptionsScreen::MusicSliderPointerUp),
                  screen.musicSlider),
        ui::divider(),
        sliderRow(Icon::Sound, "Options.EffectsVolume",
                  volume("EffectsVolume", &OptionsScreen::UpdateSfx, &OptionsScreen::SfxSliderPointerUp),
                  screen.sfxSlider),
    });
    return page("SoundPage",
                {ui::emblem(Icon::Music, theme::kSky, 130), ui::gap(4), rows.fillWidth().spacing(16).padding(20)});
}

void registerOptionScreens() {
    SceneManager::define(Pause::kSceneName, buildPause);
    SceneManager::define(Settings::kSceneName, buildSettings);
    // The pause object is looked up when the link is called, not when it is assigned, so a call
    // while no pause screen exists does nothing.
    links::resumeFromPause = [] {
        if (Pause::pause) Pause::pause->ResumeUnlessCovered();
    };
}

} // namespace kb::scenes
