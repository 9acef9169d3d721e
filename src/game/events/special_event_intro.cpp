/*
 * Offers a bus-parking event before its level starts. The static showBusParking creates the intro
 * if there is none, and ShowBusParking fills it from the event's first level and stores the
 * event's id and source. Play, Later and their reports work from those stored values, so they need
 * a successful ShowBusParking first. Play loads the level, while Later closes the panel and, at
 * the end of a level, also returns to free drive.
 */
#include "game/events/special_event_intro.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/events/bus_parking/bus_parking_loader.hpp"
#include "game/events/screens/special_event_interim_screen.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

void SpecialEventIntro::ShowBusParking(int eventId, const std::string& source) {
    const BusParkingEventData* event = BusParkingEventDataCollection::shipped().GetData(eventId);
    // An unknown id and an event without a first level both end up as null here; the intro then
    // keeps its earlier id, source and texts.
    const auto* level = event ? event->GetSpecialEventIndex(1) : nullptr;
    if (!level) {
        Log::warn("The intro has no bus-parking event {}", eventId);
        return;
    }
    // The id and the source have to be stored before the "shown" report at the end, which reads
    // both.
    eventId_ = eventIdToLoadForBusParkingIntro = eventId;
    source_ = source;
    const EventReward reward = BusParkingEventResult::reward();
    if (header) header->setKey(level->levelNameLocalisarionKey);
    if (busParking.vehicleToLoad)
        busParking.vehicleToLoad->sprite = Resources::find<Texture>("CarsImage/" + level->carNameToLoad + "_Image");
    if (description) description->setKey(level->introTextLocalisationKey);
    if (busParking.busParkingLivesText)
        busParking.busParkingLivesText->setKey("BusParking.Intro.Lives", {std::to_string(reward.lives)});
    if (busParking.busParkingEarnUptoText)
        busParking.busParkingEarnUptoText->setNumber(reward.total(3, reward.lives, true));
    if (busParking.busParkingtimerBonus) busParking.busParkingtimerBonus->setNumber(reward.timeBonus);
    setActiveIfAny(panel, true);
    report("shown");
}

void SpecialEventIntro::report(const std::string& buttonName) const {
    // Looked up again by id at each report; an id without data sends an empty "level_name".
    const BusParkingEventData* event = BusParkingEventDataCollection::shipped().GetData(eventId_);
    AnalyticsEvent("display_level_intro")
        .source(source_)
        .chapter()
        .add("event_level_type", "ow_schlbus_prkng")
        .add("source_type", source_)
        .add("time_bonus", Bus_Parkg_Timer_Bonus.get())
        .add("time", BusParkingEventLoader::ReturnLevelTimeForBusParking(eventId_))
        .add("level_name", event ? event->levelType : std::string())
        .shownOrTapped(buttonName == "shown" ? std::string() : buttonName)
        .send();
}

void SpecialEventIntro::showBusParking(int eventId, const std::string& source) {
    // Relies on the new intro's onAwake having set instance by the next line, which tests it again
    // in case the template yielded none.
    if (!instance) Template::load(kTemplate).instantiate();
    if (instance) instance->ShowBusParking(eventId, source);
}

// The order index is moved only while it is negative, that is before the order has begun, so
// showing the first intro again does not set a player back.
void SpecialEventIntro::Play() {
    report("lets_go");
    setActiveIfAny(panel, false);
    // The first intro plays the first of the order, so Next goes on to the second.
    if (source_ == kFirstTimeIntro && busParkingLevelsOrderIndex < 0 && eventId_ == busParkingLevelsOrder.front())
        busParkingLevelsOrderIndex = 0;
    // Loads level 1, the one whose texts and vehicle ShowBusParking put on the panel.
    BusParkingEventLoader::LoadEvent(eventId_, 1, source_);
}

void SpecialEventIntro::Later() {
    // Opened from the end of an event's level, it leads back to free drive rather than to that end.
    if (UIManager* hud = UIManager::ui.get();
        hud && (SpecialEventInterimScreen::IsActive() || RevivePopup::IsActive())) {
        setActiveIfAny(panel, false);
        report("later");
        hud->BackToOPenWorld("splevent_revive");
        // Leaves here so that "later" is not reported a second time below.
        return;
    }
    report("later");
    setActiveIfAny(panel, false);
}

bool SpecialEventIntro::isShowing() const { return panel && panel->activeInHierarchy(); }

} // namespace kb
