#include "scenes/hud/hud.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/ui.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/hud/in_game_hud.hpp"
#include "game/hud/level_loading_intro_panel.hpp"
#include "game/hud/pause.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/free_drive/free_drive_preview_timer.hpp"
#include "game/results/revive_popup.hpp"
#include "game/vehicle/cameras/custom_camera.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/events/core/event_level.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/level_ui/hud_parts.hpp"
#include "scenes/offers/offers.hpp"
#include "scenes/open_world/open_world.hpp"
#include "scenes/results/results.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/menu_screens.hpp"

#include <algorithm>
#include <iterator>

namespace kb::scenes {
namespace {

/// Keeps its widgets out of sight while the controls are only on show behind the intro.
class OnlyWhileDriving : public Component, public ui::Decorator {
    void decorate(ui::Look& look) const override {
        if (UIManager::ui && !UIManager::ui->isPlayerDriving()) look.alpha = 0;
    }
};

/// Keeps the first lesson's control labels out of the way while the player places the camera, when the car is
/// held and the editor's own words and buttons need the room.
class AwayWhilePlacingCamera : public Component, public ui::Decorator {
    void decorate(ui::Look& look) const override {
        if (UIManager::ui && UIManager::ui->customCameraUI && UIManager::ui->customCameraUI->activeSelf())
            look.alpha = 0;
    }
};

/// The first level to teach the controls shows its hints in place of the event's star bar, which comes up once the
/// hints are put away: till then it is neither seen nor tapped.
class AwayWhileInstructions : public Component {
    void onAwake() override {
        if (!object().get<ui::CanvasGroup>()) object().add<ui::CanvasGroup>();
    }
    void onLateUpdate() override {
        auto* group = object().get<ui::CanvasGroup>();
        const bool hintsUp =
            UIManager::ui && UIManager::ui->InstructionPanel && UIManager::ui->InstructionPanel->activeSelf();
        group->alpha = hintsUp ? 0 : 1;
        group->interactable = group->blocksPointer = !hintsUp;
    }
};

/// Keeps the instructor's words from showing round the edges of the pause panel.
class AwayWhilePaused : public Component, public ui::Decorator {
    void decorate(ui::Look& look) const override {
        if (Pause::inPause) look.alpha = 0;
    }
};

/// Keeps the events' toasts out of the way of the tray of times of day, which opens under the view buttons where a
/// toast reaches: the toast is back once a time is chosen or the tray is shut.
class AwayWhileChoosingTheLight : public Component, public ui::Decorator {
    void decorate(ui::Look& look) const override {
        const UIManager* hud = UIManager::ui.get();
        if (hud && hud->timeOfTheDayPanel && hud->timeOfTheDayPanel->activeInHierarchy()) look.alpha = 0;
    }
};

/// Keeps the seasonal bar out from under the notices of the events that share the top of the view with it: a
/// toast, or the prompt of the marker that the car stands in.
class AwayUnderEventNotices : public Component, public ui::Decorator {
public:
    Ref<Object> toasts;

private:
    void decorate(ui::Look& look) const override {
        const bool toastUp =
            toasts && std::ranges::any_of(toasts->children(), [](const Object* toast) { return toast->activeSelf(); });
        if (toastUp || SpecialEventMarker::isCarInAnyShownMarker()) look.alpha = 0;
    }
};

void buildHud(Scene& scene) {
    Object& root = scene.add("UIManager");
    auto& hud = root.add<UIManager>();
    hud.customCameraHelpFtueLayoutHandler = root.add<CustomCameraViewLayoutHandler>();

    const ui::Node adBreak = scenes::adBreak();
    auto& breaks = adBreak.get<FreeDrivePreviewTimer>();
    const ui::Node driving = ui::group("OnScreenUI", {customCameraEditor(hud), drivingControls(hud), dashboard(hud)});
    EventHudParts events;
    for (const auto& part : eventHudParts().all()) part.make(hud, events);
    // Under the toasts, which keep their buttons in front of it.
    const ui::Node toasts = eventToasts(hud).with<AwayWhileChoosingTheLight>();
    for (const ui::Node& part : events.underToasts)
        part.with<AwayUnderEventNotices>().get<AwayUnderEventNotices>().toasts = toasts.object();
    ui::Nodes extras{statusCorner(hud),
                     eventButton(hud),
                     engineSwitch(hud),
                     viewButtons(hud),
                     instructionPanel(hud).with<AwayWhilePlacingCamera>(),
                     developerStrip(hud)};
    for (const ui::Node& part : events.whileDriving) extras.push_back(part.with<AwayWhileInstructions>());
    driving.add({ui::group("Extras", extras).with<OnlyWhileDriving>()});
    // The events' lists and the questions they ask stand in front of the wreck's panel, whose list of levels in the
    // open they are.
    ui::Nodes screen{damageFlash(hud), driving.fadeIn().hidden().bind(hud.onScreenUIPanel),
                     notices(hud).with<AwayWhilePaused>()};
    std::ranges::copy(events.underToasts, std::back_inserter(screen));
    screen.insert(screen.end(), {toasts, ui::group("Floating").bind(hud.floatingUIRoot), coinFloater()});
    std::ranges::copy(events.overCoins, std::back_inserter(screen));
    screen.insert(screen.end(), {screenEventIntro([held = Ref<UIManager>(&hud)] {
                                     if (held) held->SeasonalEventLetsGo();
                                 }).bind(hud.SeasonalEventIntro),
                                 bonusLevelHud(hud), adBreak, fullNotice(hud), timeOfDayLoader(hud), revivePanel(hud),
                                 eventList(hud)});
    std::ranges::copy(events.afterEventList, std::back_inserter(screen));
    screen.insert(screen.end(), {notEnoughCoinsPopup(), noVideoPopup().bind(hud.noVideoAvailablePopup),
                                 noInternetPopup()
                                     .bind(hud.noInternetPopup)
                                     .bind(hud.revivePanel->require<RevivePopup>().noInternetPopup)
                                     .bind(breaks.NoInternetPopup),
                                 levelEventMenus()});
    std::ranges::copy(events.front, std::back_inserter(screen));
    ui::screen(root, screen, ui::Order::Hud);
    // The drag that looks round the car takes what no widget takes, those of an event's own HUD too; the markers'
    // prompt lies under it.
    ui::screen(scene.add("LookRound"), {markerPromptGroup(), orbitArea(hud)}, kEventHudOrder - 1);
    buildLevelIntro(scene.add("LevelIntro"));
}

} // namespace

void registerHud() {
    linkLevelUi();
    linkHud();
    SceneManager::define(UIManager::kSceneName, buildHud);
    Template::define(LevelLoadingIntroPanel::ResourcePath, buildLoadingIntro);
}

} // namespace kb::scenes
