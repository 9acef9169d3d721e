/*
 * Builds the widgets that many screens share: balance pills, collectors of flying icons, spark
 * bursts, the blueprint popup and the theme switch. Registration defines the templates and links,
 * and the collectors load their flying icons from those templates by path, so it has to come
 * first. The pills read their balances from ScoreManager, and the blueprint pill reaches its popup
 * through the handler's instance, which addToolkitObjects puts in the scene.
 */
#include "scenes/shell/toolkit.hpp"

#include "art/icons/icons.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/score_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/device/device_size.hpp"
#include "game/shell/popups/queued_popups.hpp"
#include "game/shell/rewards/balance_widgets.hpp"
#include "game/shell/rewards/blueprint_info.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "game/shell/theme/themeables.hpp"
#include "game/shell/toolkit_links.hpp"
#include "game/shell/widgets/onboarding_pointer.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/level_link.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;

// These paths are used both to define the templates and to load them in the collectors, so the two
// sides cannot drift apart.
constexpr std::string_view kFlyingCoin = "UI/FlyingCoin";
constexpr std::string_view kFlyingBlueprint = "UI/FlyingBlueprint";
constexpr float kPillIconSize = 58;

/// Sparks that fly out and shrink away, in real time, from each enable.
class SparkBurst final : public ui::Graphic {
public:
    void paint(ui::Pen& pen, const Rect& rect) override {
        constexpr float kSeconds = 0.55f;
        constexpr int kSparks = 10;
        // Runs from 0 to 1 over 0.55 seconds; after that nothing is painted, even while the object
        // stays enabled.
        const float t = static_cast<float>(Time::realTime() - startedAt_) / kSeconds;
        if (t >= 1) return;
        // Reach grows fast and then slows, while `left` shrinks evenly. Halfway through a burst of
        // size 150 the radius is 75, the reach 75 * 0.875 = 65.6 and `left` 0.5, so each star
        // measures 75 * 0.16 * 0.5 = 6.
        const float radius = rect.size().x / 2, reach = radius * eased(Ease::OutCubic, t), left = 1 - t;
        pen.ring(rect.centre(), reach * 0.8f, radius * 0.1f * left, color.withAlpha(0.6f * left));
        // The sparks stand 36 degrees apart. Odd ones take the burst's colour and fly the full
        // reach, even ones are white and stop at 70 percent of it, which makes two rings of five.
        for (int i = 0; i < kSparks; ++i) {
            const Vec2 spark =
                rect.centre() + ui::polar(360.0f * static_cast<float>(i) / kSparks, i % 2 ? reach : reach * 0.7f);
            pen.polygon(ui::starOutline(spark, radius * 0.16f * left), i % 2 ? color : kWhite, spark);
        }
    }

private:
    // The clock restarts here, so hiding the burst and showing it again is what replays it.
    void onEnable() override { startedAt_ = Time::realTime(); }

    double startedAt_ = 0;
};

void defineFlyingIcon(std::string_view path, ui::Sprite (*sprite)()) {
    // The template keeps the function and not its sprite, so the icon is asked for when the
    // template is built and not during registration.
    Template::define(path, [sprite](Object& root) { ui::wrap(root, ui::icon(sprite(), 56)); });
}

void buildHand(Object& root) {
    auto& pointer = root.add<OnboardingPointer>();
    pointer.offset = 40;
    pointer.duration = 0.45f;
    ui::wrap(root, ui::icon(art::pointingHandIcon(), 96));
}

ui::Node collector(std::string_view icon) {
    return ui::group("ItemCollector").fill().with<ItemCollector>([&](ItemCollector& made) {
        made.itemPrefab = Template::load(icon);
    });
}

// Shared by both currencies. The widget type has to offer the fields bound here, from CoinValue to
// blashEffect, as well as SourceForGA and isStoreButton.
template <class Widget>
ui::Node balancePill(std::string name, ui::Sprite sprite, const Currency& currency, std::string source) {
    // The pill opens a store only where the store scene can be loaded. Without it there is no
    // button and the plus is hidden, and the right padding grows from 7 to 20 to make up for the
    // missing plus.
    const bool hasStore = SceneManager::canLoad(BalanceWidget::kStoreScene);
    const ui::Node pill = ui::pill().named(std::move(name)).height(50).padding({46, 0, hasStore ? 7.0f : 20.0f, 0});
    auto& balance = pill.object().add<Widget>();
    balance.SourceForGA = std::move(source);
    balance.isStoreButton = hasStore;
    if (hasStore) pill.with<ui::Button>();
    // Order matters, as later children lie over earlier ones: the scrim covers the number and the
    // plus, and the icon stays above it. The icon is 58 wide and starts 18 outside the pill, so it
    // reaches 40 inside, which the left padding of 46 clears.
    pill.add({
        ui::number(currency.balance()).minWidth(52).bind(balance.CoinValue),
        ui::emblem(Icon::Plus, theme::kGreen, 36).named("Plus").hidden(!hasStore),
        ui::box(theme::kScrim, ui::kRound).fill().hidden().bind(balance.fadeEffect),
        ui::icon(std::move(sprite), kPillIconSize)
            .at(ui::Anchor::Left, {-18, 0})
            .bind(balance.iconImage)
            .add({sparkBurst(150).hidden().bind(balance.blashEffect)}),
    });
    // The icon hangs over the pill's end, and needs the room in a row.
    return ui::stack({pill}).named("Balance").padding({18, 0, 0, 0});
}

/// What the blueprint popup reports as having opened it: "chapter_select_rbpHud_button".
std::string infoSource(std::string_view screen) { return replaceAll(toLower(screen), " ", "_") + "_rbpHud_button"; }

void buildBlueprintInfo(Object& root) {
    auto& handler = root.add<RbpHudPopupHandler>();
    const ui::Node popup = ui::dialog(
        "BlueprintInfo", "BlueprintInfo.Title",
        {
            ui::closeButton().onTap(handler, &RbpHudPopupHandler::closePopup),
            ui::stack({ui::sunburst(260), ui::icon(blueprintSprite(), 140).bob()}).padding(0, 20),
            ui::paragraph("BlueprintInfo.Text").maxWidth(480),
            ui::primaryButton("GotIt", "BlueprintInfo.Button").onTap(handler, &RbpHudPopupHandler::closePopup),
        });
    // The handler gets the popup twice, once as the object it shows and once as its RbpInfoPopup
    // component, so the component has to be added before the second bind.
    popup.with<RbpInfoPopup>().hidden().bind(handler.rbpPopup).bind(handler.rbpInfo);
    // Over the store, whose blueprint balance explains itself too.
    ui::screen(root, {popup}, ui::Order::Popup + 3).bind(handler.canvas);
    // The canvas starts off as well as the popup being hidden, so both have to be turned on before
    // anything shows.
    handler.canvas->setEnabled(false);
}

} // namespace

void registerToolkit() {
    defineFlyingIcon(kFlyingCoin, coinSprite);
    defineFlyingIcon(kFlyingBlueprint, blueprintSprite);
    Template::define("SourceBlastEffect", [](Object& root) { ui::wrap(root, sparkBurst(280)); });
    Template::define(OnboardingPointer::kHandTemplate, buildHand);

    // The links are asked afresh at each call, since the theme controller, the car and the camera
    // come and go with the scenes. Where there is none, the caller gets an empty name or a null
    // pointer and has to allow for it.
    links::themeName = [] { return ThemeController::Exists() ? nameOf(ThemeController::CurrentThemeId()) : ""; };
    links::playerCar = [] {
        return LevelLink::inLevel() && LevelLink::currentCar() ? &LevelLink::currentCar()->object() : nullptr;
    };
    links::playerCarCamera = [] {
        return MyCarCamera::instance && Camera::main() ? &Camera::main()->object() : nullptr;
    };
}

void addToolkitObjects(Scene& scene) {
    // Lives until the function returns, so the scope covers all the objects added below.
    const BuildScope asleep;
    scene.add("PopupManager").add<Ziv::UI::PopupManager>();
    scene.add("DeviceSize").add<DeviceSize>();
    buildBlueprintInfo(scene.add("RbpHudPopup"));
}

ui::Sprite coinSprite() { return art::coinIcon(); }
ui::Sprite blueprintSprite() { return art::blueprintIcon(); }
ui::Node coinAmount(int amount) { return ui::iconNumber(coinSprite(), amount); }
ui::Node blueprintAmount(int amount) { return ui::iconNumber(blueprintSprite(), amount); }

ui::Node dockDoor(ui::Node button) { return button.height(54).minWidth(0).fontSize(17).padding({6, 0, 10, 6}); }

ui::Node coinPill(std::string source) {
    return balancePill<CoinBalance>("CoinBalance", coinSprite(), ScoreManager::coins, std::move(source));
}

ui::Node blueprintPill(std::string source) {
    // The popup's source text is worked out before `source` is moved into the pill, so this has to
    // stay above that call. The handler is looked up at the tap; if there is none, the tap does
    // nothing.
    const auto explain = [from = infoSource(source)] {
        if (RbpHudPopupHandler::instance) RbpHudPopupHandler::instance->ShowPopup(from);
    };
    const ui::Node pill =
        balancePill<RbpBalance>("RbpBalance", blueprintSprite(), ScoreManager::blueprints, std::move(source));
    // Takes the icon that the pill has already bound and gives it a tap of its own, apart from the
    // store button on the pill round it.
    ui::Node(*pill.get<RbpBalance>().iconImage).named("BlueprintInfoButton").onTap(explain);
    return pill;
}

ui::Node coinCollector() { return collector(kFlyingCoin); }
ui::Node blueprintCollector() { return collector(kFlyingBlueprint); }

ui::Node sparkBurst(float size) { return ui::Node("Sparks").size(size).with<SparkBurst>().color(Color::hex(0xFFD84D)); }

ThemeController& addThemeController(Object& object) {
    auto& controller = object.add<ThemeController>();
    // Each pair swaps light and dark together, so text keeps its contrast: ink on paper in the
    // light theme, paper on a panel in the dark one.
    controller.themeData =
        std::make_shared<ThemeData>(ThemeData{.backgroundColor = {.light = theme::kPaper, .dark = theme::kPanel},
                                              .textColor = {.light = theme::kInk, .dark = theme::kPaper}});
    return controller;
}

ui::Node themeSwitch(ThemeController& controller) {
    // How far the knob's centre moves to either side. Half the track is 54 and half the knob 23,
    // so a shift of 26 leaves 5 units at the end, the same as above and below the knob in a track
    // 56 high.
    constexpr float kKnobTravel = 26;
    const ui::Node track =
        ui::box(theme::kGlass, ui::kRound).named("ThemeSwitch").size(108, 56).border(2, theme::kEdge);
    auto& toggle = track.object().add<ThemeToggleUI>();
    toggle.themeController = controller;
    toggle.knobOnPos = {kKnobTravel, 0};
    toggle.knobOffPos = {-kKnobTravel, 0};
    const ui::Node knob = ui::box(theme::kSky, ui::kRound).size(46).shadow(4).bind(toggle.knob);
    // Both icons ride on the knob and are bound separately, so that the toggle can choose between
    // them.
    knob.add({ui::icon(Icon::Sun, 30).bind(toggle.iconLight), ui::icon(Icon::Moon, 30).bind(toggle.iconDark)});
    return track.add({knob}).onTap(toggle, &ThemeToggleUI::ToggleTheme);
}

} // namespace kb::scenes
