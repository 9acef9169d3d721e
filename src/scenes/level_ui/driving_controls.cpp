/*
 * Builds the on-screen driving controls as trees of ui::Node and hands their parts to the
 * UIManager. Presses, taps and keys run to the hud's methods or to a component on the button
 * itself, such as Blinkers; the other way, `bind` stores nodes in hud fields, through which they
 * can be shown, hidden or changed later. The larger controls carry a ButtonID and take their place
 * from layoutConfig, so one tree serves both left-handed and right-handed layouts. The UIManager
 * has to outlive the nodes, whose callbacks refer to it, and dashboard must run before
 * instructionPanel.
 */
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/hud/cabin_clearance.hpp"
#include "game/hud/driving_buttons.hpp"
#include "game/hud/tilt_control.hpp"
#include "game/level/rules/blinkers.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/driving_mode_layout.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/steering.hpp"
#include "game/vehicle/vehicle_widgets.hpp"
#include "scenes/level_ui/hud_art.hpp"
#include "scenes/level_ui/hud_parts.hpp"

#include <bit>

namespace kb::scenes {
namespace {

using namespace DrivingModeLayout;
using ui::Node, ui::Pen;
using ui::Anchor::Bottom, ui::Anchor::BottomLeft, ui::Anchor::BottomRight, ui::Anchor::Top;
namespace theme = ui::theme;

constexpr float kSwitchSize = 60;
constexpr float kWheelSize = 248;
// The wheel and the tilt control share this whole list, while turnButtons splits the same keys
// into a left and a right pair.
const std::vector<Key> kSteeringKeys{Key::Left, Key::Right, Key::A, Key::D};

/// `middle` is measured from the bottom corner on the wheel's side, or, if x is negative, on the pedals'.
ButtonPositionData spot(Vec2 middle) {
    // The sign of x picks the corner and also stays in the offset: {160, 146} lies 160 right of
    // the bottom left corner, {-160, 146} lies 160 left of the bottom right one. An x of 0 counts
    // as the right corner.
    const Vec2 corner = middle.x > 0 ? BottomLeft : BottomRight;
    return {corner, corner, middle};
}

// Negating x changes the corner along with the offset, so one left-handed place gives both. The
// gas pedal at {-80, 124} from the right corner becomes {80, 124} from the left one.
ButtonData mirrored(ButtonID id, Vec2 leftHand) { return {id, spot(leftHand), spot(leftHand * Vec2(-1, 1))}; }

DrivingModeLayoutConfig layoutConfig() {
    // The blinkers are written out for both hands because `mirrored` would swap them and put the
    // left arrow to the right of the right one. The pair stays centred over the wheel in both
    // layouts: (66 + 254) / 2 = 160, the wheel's own x, and -160 on the other side.
    constexpr float kOuter = 66, kInner = 254, kBlinkerHeight = 304;
    return {{
        mirrored(ButtonID::SteeringWheel, {160, 146}),
        {ButtonID::LeftBlinker, spot({kOuter, kBlinkerHeight}), spot({-kInner, kBlinkerHeight})},
        {ButtonID::RightBlinker, spot({kInner, kBlinkerHeight}), spot({-kOuter, kBlinkerHeight})},
        mirrored(ButtonID::Speedometer, {368, 88}),
        mirrored(ButtonID::Acceleration, {-80, 124}),
        mirrored(ButtonID::Brake, {-216, 90}),
        mirrored(ButtonID::ManualGear, {-338, 100}),
        mirrored(ButtonID::Respawn, {-56, 322}),
        mirrored(ButtonID::CustomCamera, {-130, 322}),
    }};
}

// The corner set here is the same for every control; the id is what ties the node to its entry in
// layoutConfig, which the handler on the parent group holds. A new control placed this way needs
// an entry there for both hands.
Node placedAs(ButtonID id, const Node& node) {
    return node.at(BottomLeft).with<ButtonIdentifier>([id](ButtonIdentifier& tag) { tag.buttonID = id; });
}

/// A lesson of several vehicles hands over from car to bus, so the badge follows the one being driven.
Icon drivenBadge() {
    const Cars* car = LevelLink::currentCar();
    // With no car there is no name to look up, so the badge falls back to the bus.
    if (!car) return Icon::Bus;
    const bool isBus = ZivGameConstants::IsBusCategory(CarDynamicData::find(car->carName)._CarCategory, car->carName);
    return isBus ? Icon::Bus : Icon::Car;
}

// Puts the wheel and the tilting phone in one slot, bound to separate hud fields so that one can
// be shown without the other. Steering sits on a holder around the wheel and is given the drawing
// inside it, so hiding the holder hides both.
Node steeringSlot(UIManager& hud) {
    const auto draw = [](Pen& pen, const Rect& rect) { hud_art::steeringWheel(pen, rect, drivenBadge()); };
    const Node wheel = ui::drawing(draw).named("SteeringWheel").size(kWheelSize).keys(kSteeringKeys);
    // It only turns, and is the costliest drawing of the controls.
    wheel.with<ui::Snapshot>([](ui::Snapshot& snapshot) {
        // The wheel's shadow has a radius of 103 where the edge of its rectangle is at 100, so at
        // this size it spills over by 3 * 248 / 200 = 3.72. The margin of 9.92 keeps that from
        // being cut off.
        snapshot.margin = kWheelSize * 0.04f;
        // The badge is what can change in the picture while the wheel is in use, so its value
        // serves as the snapshot's key. Anything else that comes to alter the drawing has to go
        // into this number too, or the old picture stays.
        snapshot.drawnFrom = [] { return static_cast<std::uint64_t>(drivenBadge()); };
    });
    const Node holder =
        ui::group("Steering", {wheel}).with<Steering>([&](Steering& made) { wheel.bind(made.UI_Element); });
    const Node tilt =
        ui::drawing([](Pen& pen, const Rect& rect) { hud_art::tiltingPhone(pen, rect, Input::acceleration().x); })
            .named("Tilt")
            .size(kWheelSize, 120)
            .offset(0, -50)
            .with<TiltControl>()
            .keys(kSteeringKeys);
    return ui::group("SteeringSlot", {holder.bind(hud.steering), tilt.bind(hud.tiltControl)}).size(kWheelSize);
}

// Makes one pair of turn buttons; drivingControls asks for it twice, once for each bottom corner.
// The offset counts inwards from whichever corner is given, so the same {22, 40} suits both, and
// left stays left of right in either. A press sends 1 to the hud's turn method and the release
// sends 0.
Node turnButtons(UIManager& hud, std::string name, Vec2 corner) {
    const auto button = [&](const char* buttonName, Icon icon, auto turn, std::vector<Key> keys) {
        return ui::glassButton(buttonName, icon, 124)
            .silent()
            .onPress(hud, turn, 1.0f)
            .onRelease(hud, turn, 0.0f)
            .keys(std::move(keys));
    };
    return ui::row({button("TurnLeft", Icon::ChevronLeft, &UIManager::TurnLeftButton, {Key::Left, Key::A}),
                    button("TurnRight", Icon::ChevronRight, &UIManager::TurnRightButton, {Key::Right, Key::D})})
        .named(std::move(name))
        .spacing(14)
        .at(corner, {22, 40});
}

Node pedal(UIManager& hud, bool isGas) {
    const auto paint = [isGas](Pen& pen, const Rect& rect) { hud_art::pedal(pen, rect, isGas ? 4 : 3, isGas); };
    // These insets and the radius of 18 match the steel plate in hud_art::pedal, which is set in
    // by 4 at the sides and top and by 9 at the bottom, with corners of 22 - 4. Change one and the
    // glow no longer fits the plate.
    const Node glow = ui::box((isGas ? theme::kGreen : theme::kRed).withAlpha(0.45f), 18).fill({4, 4, 4, 9});
    glow.edit<ui::Image>([](ui::Image& image) {
        image.fillMethod = ui::Image::FillMethod::BottomToTop;
        image.fillAmount = 0;
    });
    const Node label = ui::heading(isGas ? "Hud.Gas" : "Hud.Brake").fontSize(20).textColor(theme::kInk).singleLine();
    // The pedal's art stays as it is: only the glow over it fills as it is held.
    const Node node = ui::drawing(paint, [] { return 0; })
                          .named(isGas ? "Gas" : "Brake")
                          .add({glow, label.size(92, 28).at(Bottom, {0, 15})});
    // The order in this chain counts: the callback looks up the node's ui::Idle, so it has to run
    // once the node has one. The DrivingButtons added here is fetched again below for the press
    // handlers.
    node.size(isGas ? 108 : 136, isGas ? 200 : 132).pulse(0.07f).with<DrivingButtons>([&](DrivingButtons& button) {
        button.isAcce = isGas;
        button.isBrake = !isGas;
        button.myAnimator = node.get<ui::Idle>();
        glow.bind(button.fill);
        button.raiseCurve = {{{0, 0.15f}, {0.45f, 1}}};
        button.fallCurve = {{{0.7f, 0}, {1, 1}}};
    });

    auto& button = node.get<DrivingButtons>();
    const auto work = isGas ? &UIManager::Accelerator : &UIManager::Brake;
    // The hud receives the pedal as 1 or 0, with nothing between. The same press and release also
    // go to DrivingButtons, which looks after how the pedal appears.
    node.onPress(hud, work, 1.0f).onPress(hud, &UIManager::ResetOrbitalModeOnDrive).onRelease(hud, work, 0.0f);
    node.onPress(button, &DrivingButtons::isDown).onPress(button, &DrivingButtons::AnimatePress);
    // Pressing either pedal also dismisses the instructions. The check keeps later presses from
    // closing a panel that is already gone, and it needs InstructionPanel to be bound before the
    // first press.
    node.onPress(hud, [&hud] {
        if (hud.InstructionPanel->activeSelf()) hud.OnInstructionPanelClosed();
    });
    node.onRelease(button, &DrivingButtons::AnimateRelease).silent();
    return isGas ? node.keys({Key::Up, Key::W}).bind(hud.acc) : node.keys({Key::Down, Key::S}).bind(hud.brakeButton);
}

// Both knobs exist from the start, D shown and R hidden, and are bound to the hud so that it can
// swap them. Their centres are 152 - 2 * 8 - 60 = 76 apart, so a slide of 70 from the other's side
// looks like the lever crossing the gate.
Node gearLever(UIManager& hud) {
    const auto knob = [](const char* letter, Color color) {
        return ui::drawing([=](Pen& pen, const Rect& rect) { hud_art::gearKnob(pen, rect, letter, color); }).size(60);
    };
    return ui::drawing(hud_art::gearGate)
        .named("Gear")
        .size(76, 152)
        .add({knob("D", theme::kGreen).named("GearDrive").at(Top, {0, 8}).slideIn({0, -70}).bind(hud.gearOn),
              knob("R", theme::kRed)
                  .named("GearReverse")
                  .at(Bottom, {0, 8})
                  .slideIn({0, 70})
                  .hidden()
                  .bind(hud.gearReverse)})
        .onTap(hud, &UIManager::SwitchGear)
        .keys({Key::G})
        .bind(hud.manualGearButton);
}

Node indicator(float side) {
    constexpr float kFlashesPerSecond = 1.4f;
    const auto paintOff = [side](Pen& pen, const Rect& rect) {
        pen.framed(rect, theme::kGlass, 2, kWhite.withAlpha(0.4f), rect.size().x / 2);
        hud_art::arrow(pen, rect, side, theme::kYellow);
    };
    // One flash takes 1 / 1.4 = 0.71 s and is bright for the first 0.6 of it, about 0.43 s. At 0.5
    // s the value is 0.7, so dark; at 0.8 s it is 1.12, which wraps to 0.12, so bright. Both sides
    // read the same clock and therefore blink in step.
    const auto bright = [] { return repeat(static_cast<float>(Time::time()) * kFlashesPerSecond, 1) < 0.6f; };
    const auto paintLit = [side, bright](Pen& pen, const Rect& rect) {
        const bool on = bright();
        if (on) pen.blur(rect, 12, theme::kYellow.withAlpha(0.7f), rect.size().x / 2);
        pen.circle(rect.centre(), rect.size().x / 2, on ? theme::kYellow : theme::kInk);
        hud_art::arrow(pen, rect, side, on ? theme::kInk : theme::kYellow);
    };
    // The second function is the drawing's key: it changes when the light flips, so the lit arrow
    // is repainted twice a flash and not every frame.
    const Node lit =
        ui::drawing(paintLit, [bright] { return bright() ? 1 : 0; }).named(side < 0 ? "LeftLit" : "RightLit").hidden();
    // The lit arrow is a child laid over the unlit one, and Blinkers holds it as myChild. The
    // unlit picture therefore needs no repaint, which its constant key says.
    const Node button = ui::drawing(paintOff, [] { return 0; }).with<Blinkers>([&](Blinkers& blinker) {
        blinker.myType = side < 0 ? Blinkers::BlinkerType::Left : Blinkers::BlinkerType::Right;
        lit.bind(blinker.myChild);
    });
    return button.onTap(button.get<Blinkers>(), &Blinkers::StartBlinker)
        .named(side < 0 ? "IndicatorLeft" : "IndicatorRight")
        .size(68)
        .add({lit})
        .keys({side < 0 ? Key::Q : Key::E});
}

Node respawnButton(UIManager& hud) {
    const Node button = ui::glassButton("Respawn", Icon::Replay, kSwitchSize).with<RespawnButton>();
    return button.onTap(button.get<RespawnButton>(), &RespawnButton::Respawn).keys({Key::R}).bind(hud.respawnButton);
}

/// Of the top speed.
float shownSpeed() {
    const VehicleControl* car = LevelLink::currentVehicle();
    // Without a vehicle the dial reads as standing still.
    return car ? car->speed / car->maxSpeed : 0;
}

Node speedometer(UIManager& hud) {
    // The face is drawn once; the needle again only as the speed changes.
    const auto needle = [](Pen& pen, const Rect& rect) { hud_art::speedNeedle(pen, rect, shownSpeed()); };
    // The float's bits make the key, so even a small change of speed counts. Converting the
    // fraction itself to an integer would give 0 all the way up to top speed, and the needle would
    // stand still.
    const auto needlePlace = [] { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(shownSpeed())); };
    const Node reading = ui::heading().named("Speed").fontSize(24).singleLine().bind(hud.speedText);
    const Node plate = ui::box(theme::kInk, 12).border(2, theme::kMuted).size(112, 36).at(Bottom, {0, -4});
    const Node dial = ui::drawing([](Pen& pen, const Rect& rect) { hud_art::speedDial(pen, rect); }, [] { return 0; });
    // A second Drawing on the same object lies over the face and has a key of its own, which is
    // how the needle can be redrawn without the face.
    dial.object().add<ui::Drawing>(needle, needlePlace);
    return dial.named("Speedometer").size(128).add({plate.add({reading.fill({6, 0, 6, 0})})});
}

/// The picture of a `glassButton`.
Ref<ui::Image> faceOf(const Node& button) { return button.object().child(0).require<ui::Image>(); }

Node headlightButton() {
    const Node button = ui::glassButton("Headlights", hud_art::headlamp(kWhite, 12), kSwitchSize).keys({Key::L});
    button.with<HeadlightSwitcher>([&](HeadlightSwitcher& lights) {
        // The first entry is the picture the button is built with, so the two agree before the
        // first press.
        lights.headlightSprites = {hud_art::headlamp(kWhite, 12), hud_art::headlamp(theme::kSky, 0),
                                   hud_art::headlamp(theme::kGreen, 12)};
        // faceOf relies on the picture being the button's first child and an ui::Image; a child
        // put in front of it would break this and the horn and seat belt buttons as well.
        lights.headlightImage = faceOf(button);
    });
    return button.onTap(button.get<HeadlightSwitcher>(), &HeadlightSwitcher::OnHeadlightButtonPressed);
}

/// From the dashboard's buttons to above the cabin's gauge cluster, which stands right over them.
constexpr float kOverCabinGauges = 200;

// Hints start hidden and wait for the hud to show them. At 74 above the bottom of a slot 60 high,
// they leave a gap of 14 over the button.
Node hintAbove(std::string name, const char* key) {
    return hintBubble(std::move(name), key).at(Bottom, {0, 74}).hidden();
}

Node hornButton(UIManager& hud) {
    hud.HornIcon = hud_art::horn();
    hud.SirenEnabled = hud_art::beacon(true);
    hud.SirenDisabled = hud_art::beacon(false);
    hud.normalHornColor = theme::kGlass;
    hud.normalSirenColor = Color::hex(0x2456D6, 0.85f);
    const Node button = ui::glassButton("Horn", hud.HornIcon, kSwitchSize).silent().keys({Key::H}).bind(hud.hornButton);
    hud.hornImage = faceOf(button);
    // The slot has the size of the button alone, so the wider hints do not push the dashboard's
    // other buttons apart.
    return ui::group("HornSlot",
                     {button.onTap(hud, &UIManager::Honk), hintAbove("SirenHelp", "Hud.SirenHelp").bind(hud.sirenHelp),
                      hintAbove("SirenOffHelp", "Hud.SirenOffHelp").bind(hud.sirenOffHelp)})
        .size(kSwitchSize);
}

Node seatBeltButton(UIManager& hud) {
    // The blinking sprites are the same as the steady ones, so swapping between the two does not
    // alter the picture: red while unfastened, white once fastened.
    hud.seatBeltOffSprite = hud.seatBeltOffSpriteBlink = hud_art::seatBelt(Color::hex(0xFF5A5F));
    hud.seatBeltOnSprite = hud.seatBeltOnSpriteBlink = hud_art::seatBelt(kWhite);
    // Once fastened the button is locked, and faded as far as a locked button is it vanished over a pale deck or
    // ramp; the green ring beside it already tells that it is done, so it fades only a little, over a dark disc.
    const Node button = ui::glassButton("SeatBelt", hud.seatBeltOffSprite, kSwitchSize)
                            .silent()
                            .keys({Key::B})
                            .edit<ui::Button>([](ui::Button& made) { made.lockedAlpha = 0.85f; });
    hud.seatBeltButtonImage = faceOf(button);
    // The key for both drawings below. They read seatBeltOn as they paint, and without a key that
    // follows it they would keep showing the old state.
    const auto fastened = [&hud] { return hud.seatBeltOn ? 1 : 0; };
    const Node backing = ui::drawing(
        [&hud](Pen& pen, const Rect& rect) {
            if (hud.seatBeltOn) pen.circle(rect.centre(), rect.size().x / 2, theme::kInk.withAlpha(0.75f));
        },
        fastened);
    // Beside the button, not on it, so that it stays green when the button is locked.
    const Node tick = ui::drawing(
        [&hud](Pen& pen, const Rect& rect) {
            if (!hud.seatBeltOn) return;
            pen.ring(rect.centre(), rect.size().x / 2, 3, theme::kGreen);
            pen.circle(rect.max - 9.0f, 12, theme::kGreen);
            pen.icon(Icon::Check, rect.max - 9.0f, 18, kWhite);
        },
        fastened);
    // The order is from back to front: the dark disc under the button, the tick over it.
    return ui::group("SeatBeltSlot",
                     {backing, button.onTap(hud, &UIManager::SeatBelt).bind(hud.seatBeltButton), tick,
                      hintAbove("SeatBeltWarning", "Hud.SeatBeltWarning")
                          .with<CabinClearance>([](CabinClearance& clearance) { clearance.lift = kOverCabinGauges; })
                          .bind(hud.seatBeltWarnMessege)})
        .size(kSwitchSize);
}

Node absButton(UIManager& hud) {
    const Node label = ui::heading().fontSize(theme::kNoteSize).size(46, 46).edit<ui::Text>([](ui::Text& text) {
        text.restyle().lineSpacing = 0.85f;
    });
    return ui::box(theme::kGlass, ui::kRound)
        .named("ABS")
        .border(2, kWhite.withAlpha(0.4f))
        .size(kSwitchSize)
        .add({label})
        .onTap(hud, &UIManager::ABSToggle)
        .bind(hud.ABSButton);
}

// Lays out the labels for one hand. Those for the wheel and the buttons go to the wheel's corner
// and the one for the gas to the opposite corner; since offsets count inwards, both hands use the
// same numbers. The two references pass the labels out to the caller's hud fields.
Node handLabels(std::string name, bool leftHand, Ref<Object>& wheelLabel, Ref<Object>& buttonsLabel) {
    const Vec2 wheelCorner = leftHand ? BottomLeft : BottomRight, pedalCorner = leftHand ? BottomRight : BottomLeft;
    return ui::group(std::move(name),
                     {hintBubble("WheelLabel", "Hud.Label.Wheel").at(wheelCorner, {290, 190}).bind(wheelLabel),
                      hintBubble("ButtonsLabel", "Hud.Label.Buttons").at(wheelCorner, {30, 190}).bind(buttonsLabel),
                      hintBubble("GasLabel", "Hud.Label.Gas").at(pedalCorner, {14, 240})});
}

} // namespace

Node drivingControls(UIManager& hud) {
    // Both indicators have to exist before either can be linked, since each one's Blinkers is
    // given the other node as its otherBlinker.
    const Node left = indicator(-1), right = indicator(1);
    left.bind(right.get<Blinkers>().otherBlinker);
    right.bind(left.get<Blinkers>().otherBlinker);
    // The two sets of turn buttons skip placedAs: they have no ButtonID and stay in their own
    // corners whichever hand is chosen.
    return ui::group("DrivingControls",
                     {placedAs(ButtonID::SteeringWheel, steeringSlot(hud)),
                      turnButtons(hud, "TouchButtonsLeft", BottomLeft).bind(hud.touchButtonsLeft),
                      turnButtons(hud, "TouchButtonsRight", BottomRight).bind(hud.touchButtonsRight),
                      placedAs(ButtonID::LeftBlinker, left), placedAs(ButtonID::RightBlinker, right),
                      placedAs(ButtonID::Speedometer, speedometer(hud)), placedAs(ButtonID::Brake, pedal(hud, false)),
                      placedAs(ButtonID::Acceleration, pedal(hud, true)),
                      placedAs(ButtonID::ManualGear, gearLever(hud)), placedAs(ButtonID::Respawn, respawnButton(hud)),
                      placedAs(ButtonID::CustomCamera, customCameraButton(hud))})
        .with<DrivingModeLayoutHandler>(
            [](DrivingModeLayoutHandler& handler) { handler.drivingModeLayoutConfig = layoutConfig(); })
        .bind(hud.drivingModeLayoutHandler);
}

Node dashboard(UIManager& hud) {
    return ui::row({headlightButton(), hornButton(hud), seatBeltButton(hud), absButton(hud)})
        .named("Dashboard")
        .spacing(10)
        .align(Bottom)
        .at(Bottom, {0, 16});
}

// The button is bound to two hud fields, engineButton and engineStartButton, which thus refer to
// one node. The two pointers have fields of their own inside a hint that is hidden as a whole, so
// a pointer shows once noMapNotification is shown too.
Node engineSwitch(UIManager& hud) {
    const auto pointer = [](const char* name, Vec2 corner) {
        return hintBubble(name, "Hud.StartEngine").at(corner, {96, 106});
    };
    const Node button = ui::glassButton("Engine", Icon::Power, kSwitchSize).onTap(hud, &UIManager::StartEngine);
    // The margins bring the controller's two places for the button into line with the corners' other buttons.
    const Node frame =
        ui::group("EngineFrame", {button.at(ui::Anchor::TopLeft).bind(hud.engineButton).bind(hud.engineStartButton)});
    const Node hint =
        ui::group("EngineHint", {pointer("Left", ui::Anchor::TopLeft).bind(hud.leftStartEngineNotification),
                                 pointer("Right", ui::Anchor::TopRight).bind(hud.rightStartEngineNotification)});
    return ui::group("EngineSwitch", {frame.fill({-65.8f, -42, -48, 0}), hint.hidden().bind(hud.noMapNotification)});
}

Node instructionPanel(UIManager& hud) {
    const Node belt = hintBubble("BeltLabel", "Hud.Label.Belt").at(Bottom, {35, 90});
    // The seat belt's label goes away as soon as the belt is tapped. This reaches through
    // hud.seatBeltButton, which seatBeltButton binds while the dashboard is built. The callback
    // keeps its own copy of the node, as the local one ends with this function.
    hud.seatBeltButton->onTap.subscribe(belt.object(), [belt] { belt.hidden(); });
    return ui::group("InstructionPanel",
                     {handLabels("LHIntroPanel", true, hud.lhSteering, hud.lhArrows).bind(hud.LHIntroPanel),
                      handLabels("RHIntroPanel", false, hud.rhSteering, hud.rhArrows).bind(hud.RHIntroPanel), belt})
        .bind(hud.InstructionPanel);
}

} // namespace kb::scenes
