/*
 * Runs the menu of thumbnails from which the player picks what to play, and the slots that open
 * each choice. An opening loads the shipped lists, takes the thumbnails in the order to show,
 * fills the slots and only then hooks the menu's callbacks to them. A tap goes from the
 * thumbnail's button to its slot, which picks a handler by the menu type it was filled for. The
 * slot answers through two callbacks: one may close the menu, the other reports the tap.
 */
#include "game/events/core/menus/drill_down_menu.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/audio/audio_hooks.hpp"
#include "game/shell/back_key.hpp"

#include <algorithm>

namespace kb {
namespace {

using Type = SPECIAL_EVENT_TYPE;
using Sub = SPECIAL_EVENT_SUB_TYPE;
using Menu = DrillDownMenuType;

/// The sources of the city's and the safari's event lists stand for the event or chapter they were opened over.
std::string reportedSource(const std::string& source) {
    // Only these two sources are rewritten: over an event they become its level type with
    // "_event_icon" added, otherwise the current content's name with the same ending.
    if (source != "ow_eventlist" && source != "safari_eventlist") return source;
    const LevelKind& kind = runningKind();
    const std::string over =
        kind.isEvent() ? std::string(kind.analytics.levelType) : ZivGameConstants::currentContentName();
    return over + "_event_icon";
}

// Past the end gives an empty name, which `addUnlessEmpty` leaves out: a menu with one name
// reports a left position and no right one.
std::string nameAt(const std::vector<std::string>& names, std::size_t index) {
    return index < names.size() ? names[index] : std::string();
}

} // namespace

// The slot.

void DrillDownSlot::ResetListners() {
    ButtonClickedAction = {};
    SlotIndexClicked = {};
    if (!btn) return;
    btn->onTap.clear();
    btn->onTap.subscribe(this, &DrillDownSlot::OnClicked);
}

void DrillDownSlot::OnClicked() {
    // A fault in opening the content leaves the menu answering.
    try {
        switch (drillMenuType) {
        case Menu::RECOMMENDED_CONTENT: HandleRecommondedPopupAction(); break;
        case Menu::OPEN_WORLD_CONTENT: HandleOpenWorldPopupAction(); break;
        case Menu::BUS_PARKING_CONTENT: HandleBusParkingPopupAction(); break;
        case Menu::SAFARI_CONTENT: HandleSafariContentPopupAction(); break;
        case Menu::FUN_CONTENT: HandleFunLevelsContentAction(); break;
        default: break;
        }
    } catch (const std::exception& fault) {
        Log::error("The thumbnail {} could not open its content: {}",
                   DrillDownMenuManager::GetThumbnailName(type, subType), fault.what());
    }
    // False asks for no closing: a handler that wants the menu closed passes true itself, or does
    // so once its intro reports a start. The index goes last, so the tap is reported after the
    // content was asked for.
    if (ButtonClickedAction) ButtonClickedAction(false);
    if (SlotIndexClicked) SlotIndexClicked(object().siblingIndex());
}

void DrillDownSlot::openIntro(const std::string& source) {
    // The callback may come after the slot is gone, hence the checked reference. `started` becomes
    // `closePopup`, so false leaves the menu up.
    EventIntros::open(subType, source, [slot = Ref<DrillDownSlot>(this)](bool started) {
        if (slot && slot->ButtonClickedAction) slot->ButtonClickedAction(started);
    });
}

// No type and no sub-type is the garage; a map without a sub-type is the map itself. The event
// list test must precede the last branch, which would otherwise open an intro for such a kind on
// either map.
void DrillDownSlot::HandleRecommondedPopupAction() {
    if (!EventHosts::isHome()) return;
    const std::string recommended = EventHosts::kRecommendedSource;
    if (type == Type::NONE && subType == Sub::NONE) {
        EventHosts::openGarage();
        if (ButtonClickedAction) ButtonClickedAction(true);
    } else if (subType == Sub::NONE && (type == Type::OPEN_WORLD_EVENT || type == Type::SAFARI_EVENT)) {
        if (type == Type::OPEN_WORLD_EVENT) EventHosts::openOpenWorld(recommended);
        if (type == Type::SAFARI_EVENT) EventHosts::openSafari(recommended);
        if (ButtonClickedAction) ButtonClickedAction(true);
    } else if (const LevelKind* kind = DrillDownMenuManager::GetThumbnailKind(type, subType);
               kind && kind->own().recommendedOpensEventList()) {
        seasonalEventState().SeasonalEventSource = recommended;
        SpecialEventSelectionScreen::open();
        if (ButtonClickedAction) ButtonClickedAction(false);
    } else if (type == Type::OPEN_WORLD_EVENT || type == Type::SAFARI_EVENT) {
        openIntro(recommended);
    }
}

void DrillDownSlot::HandleOpenWorldPopupAction() {
    if (!EventHosts::isHome() || subType != Sub::NONE) return;
    if (type == Type::OPEN_WORLD_EVENT) EventHosts::openOpenWorld(DrillDownMenu::source);
    if (type == Type::SAFARI_EVENT) EventHosts::openSafari(DrillDownMenu::source);
    if (ButtonClickedAction) ButtonClickedAction(false);
}

void DrillDownSlot::HandleBusParkingPopupAction() { openModeMenuIntro(); }

void DrillDownSlot::HandleSafariContentPopupAction() {
    // On the park the intro comes at once; elsewhere the park is loaded first, and downloaded if it must be.
    openModeMenuIntro();
}

void DrillDownSlot::openModeMenuIntro() {
    const LevelKind* kind = DrillDownMenuManager::GetThumbnailKind(type, subType);
    const char* menu = kind ? kind->own().modeMenu() : nullptr;
    if (menu == nullptr || menu != nameOf(drillMenuType)) return;
    // Through `openIntro` a started event closes the menu. The opening inside a level, below,
    // passes no callback, so there a start does not close it.
    if (!kind->own().modeMenuIntroStaysOver()) return openIntro(DrillDownMenu::source);
    if (EventHosts::isHome()) {
        ZivGameConstants::startLevelSource = DrillDownMenu::source;
        openIntro(DrillDownMenu::source);
    } else if (UIManager::ui) {
        // In a level the intro lies over the menu, which stays for when it is put off.
        EventIntros::open(subType, DrillDownMenu::source);
    }
}

void DrillDownSlot::HandleFunLevelsContentAction() {
    // Neither opening below passes a callback, so the owner hears only the false that `OnClicked`
    // sends.
    if (type != Type::OPEN_WORLD_EVENT || subType == Sub::NONE) return;
    // A kind that opens its own intro over a level opens it only there; any other opens its intro wherever the menu
    // stands.
    if (!EventIntros::hasOverLevel(subType))
        EventIntros::open(subType, DrillDownMenu::source);
    else if (UIManager::ui)
        EventIntros::openOverLevel(subType);
}

std::vector<std::string> fillDrillDownSlots(const std::vector<Ref<DrillDownSlot>>& slots, DrillDownMenuType type,
                                            const std::vector<TumbnailData>& thumbnails) {
    std::vector<std::string> names;
    // Stops at the shorter list: three slots and two thumbnails fill the first two slots and leave
    // the third as it was.
    for (std::size_t i = 0; i < slots.size() && i < thumbnails.size(); ++i) {
        if (!slots[i]) continue;
        DrillDownSlot& slot = *slots[i];
        slot.drillMenuType = type;
        slot.type = thumbnails[i].eventType;
        slot.subType = thumbnails[i].subEventType;
        names.push_back(DrillDownMenuManager::GetThumbnailName(slot.type, slot.subType));
        for (Object* earlier : slot.object().children()) earlier->destroy();
        slot.btn = {};
        const Template thumbnail = Template::find(DrillDownMenu::kThumbnailTemplates + names.back());
        // The name is already in the list, so a slot hidden for want of a template still counts in
        // the reported positions.
        slot.object().setActive(static_cast<bool>(thumbnail));
        if (thumbnail) slot.btn = thumbnail.instantiate(&slot.object()).getInChildren<ui::Button>();
        slot.ResetListners();
    }
    return names;
}

// The menu.

void DrillDownMenu::onAwake() {
    instance = this;
    AudioHooks::isEventMenuOpen = [] { return isUiActive(); };
    // The intro that a slot opened answers the key first.
    ZivBackButtonHelper::closes(
        BackLayer::DrillDownMenu, *this, [this] { return isUiActive() && !EventIntros::isShowing(); },
        [this] { BackButtonClicked(true); });
}

// The card must be up exactly when no intro is. Equal states are the wrong ones: both true hides
// it, both false shows it again. Only the card changes, so `isUiActive` can still answer true
// under an intro.
void DrillDownMenu::onUpdate() {
    // Its title and close button would otherwise show above a smaller intro's card.
    if (card && card->activeSelf() == EventIntros::isShowing()) card->setActive(!card->activeSelf());
}

void DrillDownMenu::onDestroy() {
    // Another menu may have taken `instance` since; it must keep it.
    if (instance.get() == this) instance = {};
}

bool DrillDownMenu::isUiActive() { return instance && instance->UIObject && instance->UIObject->activeSelf(); }

void DrillDownMenu::SetDrillDownMenuType(DrillDownMenuType opened, const std::string& openedFrom) {
    menuType = DrillDownMenuManager::GetEventType(opened);
    type = opened;
    source = openedFrom;
    const auto configurations =
        Resources::load<DrillDownPopUpConfigurations>(DrillDownPopUpConfigurations::kResourceName);
    // Each call flips the saved order, so this must run once for an opening; a second call would
    // undo the turn.
    const std::vector<TumbnailData> thumbnails = DrillDownMenuManager::GetConfiguration(*configurations, opened);
    const auto found = std::ranges::find(configurations->configurations, opened, &ThumbnailConfigurations::type);
    if (titleText) {
        if (found == configurations->configurations.end() || found->titleTextKey.empty())
            titleText->setText("SELECT MODE");
        else
            titleText->setKey(found->titleTextKey);
    }
    // Filling clears the slots' callbacks, so the loop below must come after it. The names must be
    // stored before `report`, which reads the positions from them.
    thumbnailPostions = fillDrillDownSlots(slotList, opened, thumbnails);
    for (const Ref<DrillDownSlot>& slot : slotList) {
        if (!slot) continue;
        slot->ButtonClickedAction = [this](bool close) { SlotClicked(close); };
        slot->SlotIndexClicked = [this](int index) { SlotIndexClicked(index); };
    }
    DrillDownMenuEnable(true);
    report("");
}

void DrillDownMenu::report(const std::string& buttonName) const {
    AnalyticsEvent event("event_selection_screen");
    event.shownOrTapped(buttonName)
        .add("event_type", menuType)
        .addUnlessEmpty("left_position", nameAt(thumbnailPostions, 0))
        .addUnlessEmpty("right_position", nameAt(thumbnailPostions, 1))
        .source(reportedSource(source))
        .send();
}

void DrillDownMenu::BackButtonClicked(bool logevent) {
    DrillDownMenuEnable(false);
    // In a level, free drive or a lesson alike, the menu was opened over the level's event list, whose close button
    // gives the player back the controls: the list comes back. The park has a list of its own.
    if (UIManager* hud = UIManager::ui.get())
        setActiveIfAny(ZivGameConstants::gameMode == GameMode::Safari ? hud->zooSafariDirectAcessPopup
                                                                      : hud->specialEventDirectAcessPopup,
                       true);
    if (!logevent) return;
    // This report passes the source through `reportedSource`, while the tap event below joins the
    // menu's name and the source unchanged: "ow_eventlist" stays as the ending there.
    report("back");
    AnalyticsEvent("tap_screen_button")
        .chapter()
        .seasonalEventName()
        .source(GetSourceForTapEvent())
        .button("back")
        .send();
}

// Unlike the back button, closing here does not bring the level's event list back.
void DrillDownMenu::SlotClicked(bool closePopup) {
    if (closePopup) DrillDownMenuEnable(false);
}

void DrillDownMenu::SlotIndexClicked(int index) {
    // A negative index counts as 0; cast as it is, it would become a huge number and name nothing.
    report(nameAt(thumbnailPostions, static_cast<std::size_t>(std::max(index, 0))));
}

void DrillDownMenu::DrillDownMenuEnable(bool enable) { setActiveIfAny(UIObject, enable); }

} // namespace kb
