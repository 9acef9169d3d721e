/*
 * Builds the HUD parts that tell the player something: the pause corner with the health and the
 * counters, the notices at the top, the dialog for a full notice and the red flash. The builders
 * make trees of nodes and bind the ones that change to fields of UIManager, which can then show,
 * hide or rewrite them without knowing the layout. Several parts therefore start hidden and wait
 * for their field to be used. The health works the other way round: its hearts are painted from
 * numbers read from the manager and from a progress bar that draws nothing itself.
 */
#include "engine/core/time.hpp"
#include "engine/render/fingerprint.hpp"
#include "engine/ui/ui.hpp"
#include "game/hud/driving_buttons.hpp"
#include "game/level/rules/notification_panel.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "scenes/level_ui/hud_art.hpp"
#include "scenes/level_ui/hud_parts.hpp"

namespace kb::scenes {
namespace {

using ui::Node, ui::Pen;
namespace Anchor = ui::Anchor;
namespace theme = ui::theme;

/// Makes its drawing as wide as the health has hearts.
class HeartRow : public Component {
    void onLateUpdate() override {
        // Three hearts take 3 * 33 = 99 and five take 165, but six would take 198 and are held to
        // 190, so from there on the hearts share a fixed width.
        constexpr float kHeart = 33, kWidest = 190;
        const float width = std::min(kHeart * object().require<ui::ProgressBar>().maxValue, kWidest);
        // The exchange stores the new width and hands back the old one, so the element is resized
        // only when the maximum health has changed. As width_ starts at 0, the first update with
        // any health sets the size.
        if (std::exchange(width_, width) != width) object().require<ui::Element>().setSize({width, kHeart});
    }

    float width_ = 0;
};

/// Fades its group out whenever it is activated, and then hides it.
class Flash : public Component {
    // The fade hangs on activation, so showing the object is all that a caller has to do.
    void onEnable() override { run(fadeOut()); }

    // Unscaled time keeps the flash moving while game time is slowed or stopped. At 60 frames a
    // second alpha drops by about 0.024 a frame, so it is gone after some 42 frames.
    Routine fadeOut() {
        constexpr float kSeconds = 0.7f;
        auto& group = object().require<ui::CanvasGroup>();
        for (group.alpha = 1; group.alpha > 0; group.alpha -= Time::unscaledDeltaTime() / kSeconds)
            co_await nextFrame();
        // Without this the object would stay active but invisible, and activating it again would
        // not start a new fade.
        object().setActive(false);
    }
};

/// Hidden until the player has chosen one.
Node chosenInstructor(UIManager& hud) {
    return ui::picture({}, ui::kRound).named("Instructor").size(40).hidden().bind(hud.instructorFace);
}

Node health(UIManager& hud) {
    hud.damageGreenColor = theme::kGreen;
    hud.damageOrangeColor = Color::hex(0xFF9A2E);
    hud.damageRedColor = theme::kRed;
    // The hearts follow the health at once; the bar's slower way down only shows the lost ones going.
    const auto paint = [&hud](Pen& pen, const Rect& rect) {
        // The bar is looked up when painting, not when the lambda is made: hud.healthBar is bound
        // further down, after both lambdas exist.
        const ui::ProgressBar& bar = *hud.healthBar;
        const auto left = static_cast<float>(hud.shownHealth());
        const Color color = hud.GetHealthColorByPercent(left, bar.maxValue);
        // With 3 health left and the bar still at 3.6, a lost share of 0.6 is shown going. When
        // health rises ahead of the bar the difference is negative, and the clamp makes it 0.
        hud_art::hearts(pen, rect, left, roundToInt(bar.maxValue), color, std::max(bar.value - left, 0.0f));
    };
    // The fingerprint stands for the picture, so it covers the same values that paint reads.
    // Anything new that paint takes from the manager or the bar has to be added here as well.
    const auto drawnFrom = [&hud] {
        const ui::ProgressBar& bar = *hud.healthBar;
        const auto left = static_cast<float>(hud.shownHealth());
        Fingerprint print;
        print.add(left, bar.maxValue, bar.value, hud.GetHealthColorByPercent(left, bar.maxValue));
        return print.value();
    };
    // The bar only holds the numbers: the hearts are drawn in its place.
    const Node hearts = ui::drawing(paint, drawnFrom).named("Hearts").size(33).with<HeartRow>();
    // HeartRow is attached before the bar it requires, which works because it first asks for the
    // bar in its late update. A disabled bar still holds its values for HeartRow and the two
    // lambdas.
    hearts.with<ui::ProgressBar>([](ui::ProgressBar& bar) { bar.setEnabled(false); }).bind(hud.healthBar);
    return ui::pill({chosenInstructor(hud), hearts})
        .named("Health")
        .padding(14, 0)
        .bind(hud.objectsToHideOnInstructorPopUp);
}

// `text` is a reference to the caller's field, filled here with the number's text. The pill itself
// is left for the caller to bind, as statusCorner does with its panels.
Node counter(std::string name, Icon icon, Ref<ui::Text>& text) {
    return ui::pill({ui::icon(icon, 28).color(theme::kYellow), ui::number().bind(text)})
        .named(std::move(name))
        .hidden();
}

Node instructorNotice(UIManager& hud) {
    constexpr float kPortrait = 92;
    const Node portrait =
        ui::box(theme::kSky, ui::kRound).gradient(Color::hex(0x9AD5FF), theme::kSky).border(4, kWhite).shadow(8);
    portrait.size(kPortrait).add({ui::picture({}, ui::kRound).fill(4).bind(hud.CharacterImage)});
    const Node words = ui::label().named("NoticeText").textColor(theme::kInk).fontSize(22).align(Anchor::Left);
    const Node bubble = ui::box(kWhite, 22).shadow(10).fill({kPortrait / 2, 8, 0, 8}).bind(hud.NotificationBgImg);
    // The bubble starts at 46, behind the middle of the 92-wide portrait, and the words at 106,
    // which is 14 clear of its edge. The portrait comes last so that it lies over the bubble.
    return ui::group("Notice", {bubble, words.fill({kPortrait + 14, 12, 16, 12}).bind(hud.notificationText),
                                portrait.at(Anchor::Left)})
        // As wide as the gap between the widest health and the five view buttons at 1280 units across, so that the
        // notice never hides a button; a longer notice shrinks its words to fit.
        .size(528, kPortrait)
        .slideIn({0, 40})
        .with<NotificationPanel>([&](NotificationPanel& panel) { words.bind(panel.notifText); })
        .bind(hud.notificationPanel);
}

Node destinationToast() {
    const Node text = ui::label();
    const Node toast =
        ui::pill({ui::icon(Icon::Flag).color(theme::kYellow), text}).named("DestinationToast").popIn().hidden();
    // The component sits on the outer stack rather than on the toast, so it stays active while the
    // toast is hidden.
    return ui::stack({toast}).with<DestinationReachedNotification>([&](DestinationReachedNotification& notice) {
        toast.bind(notice.notificationPanel);
        text.bind(notice.reachText);
    });
}

} // namespace

Node hintBubble(std::string name, const char* key) {
    return ui::row({ui::heading(key).fontSize(20).textColor(theme::kInk).maxWidth(340).balanced()})
        .named(std::move(name))
        .with<ui::Image>()
        .gradient(lerp(theme::kYellow, kWhite, 0.25f), theme::kYellow)
        .radius(16)
        .shadow(6)
        .padding(16, 8)
        .popIn()
        .bob({0, 3});
}

Node statusCorner(UIManager& hud) {
    const Node pause = ui::glassButton("Pause", Icon::Pause, 60).onTap(hud, &UIManager::_Pause);
    // The bubble is bound twice, once as the panel to show and once for its text, so both fields
    // lead to the same node.
    const Node counters = ui::column(
        {health(hud), counter("Timer", Icon::Timer, hud.timer).bind(hud.timerPanel),
         counter("CarsParked", Icon::Parking, hud.multicarCarParkText).bind(hud.multiCarCountPanel),
         hintBubble("CustomNotice", "").hidden().bind(hud.customNotificationPanel).bind(hud.customNotificationText)});
    return ui::group("Status", {pause.at(Anchor::TopLeft, Vec2(theme::kMargin)),
                                counters.spacing(10).align(Anchor::TopLeft).at(Anchor::TopLeft, {96, 30})});
}

Node notices(UIManager& hud) {
    hud.RashDrivingTexts = {"Hud.RashDriving1", "Hud.RashDriving2", "Hud.RashDriving3"};
    return ui::column({instructorNotice(hud), destinationToast()}).named("Notices").at(Anchor::Top, {0, 14});
}

Node fullNotice(UIManager& hud) {
    return ui::dialog(
               "FullNotice", {},
               {ui::emblem(Icon::Info), ui::paragraph().bind(hud.FullNotificationText),
                ui::primaryButton("Ok", "Hud.Ok").onTap(hud, &UIManager::OKOnFullNotification).keys({Key::Enter})})
        .hidden()
        .bind(hud.notificationPanelFull);
}

Node damageFlash(UIManager& hud) {
    // Flash requires a CanvasGroup on this same object. The edges depend on nothing but the
    // rectangle, so no fingerprint is given; activating damageAnimationObject is what plays the
    // flash.
    return ui::drawing(hud_art::redEdges)
        .named("DamageFlash")
        .opacity(1)
        .with<Flash>()
        .hidden()
        .bind(hud.damageAnimationObject);
}

} // namespace kb::scenes
