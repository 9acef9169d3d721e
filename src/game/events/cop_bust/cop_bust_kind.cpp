/*
 * Answers the shared event code's questions about a chase. The answers that depend on its end read
 * the level manager's static end type, and those that name the chase use the one under way.
 */
#include "game/events/cop_bust/cop_bust_kind.hpp"

#include "game/data/special_event_state.hpp"
#include "game/events/cop_bust/cop_bust_data.hpp"
#include "game/events/cop_bust/cop_bust_event.hpp"
#include "game/events/cop_bust/cop_bust_level.hpp"
#include "game/events/cop_bust/cop_bust_state.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {
namespace {

bool busted() { return CopBust::CopBustLevelManager::coPBustEndType == CopBust::CoPBustEndType::BUSTED; }

} // namespace

bool CopBustKind::wasSuspectBusted() const { return busted(); }

void CopBustKind::addStarsInfo(AnalyticsEvent& event) const {
    // A chase missing from the collection still reports its id, with an empty level name.
    const int eventId = chaseUnderWay();
    const CopBustEventData* chase = CopBustEventDataCollection::shipped().GetData(eventId);
    event.add("event_level_type", "cop_bust")
        .add("level_no", eventId)
        .add("level_name", chase ? chase->SceneName() : std::string());
}

// Its reports begin with the chase, as its event block does.
EventParameterList CopBustKind::reportHead() const { return kChaseBlock; }

// Null after any end but a bust, as with the multiplier's ad.
const char* CopBustKind::endScreenAd() const { return busted() ? ZivGameConstants::int_copbust_win : nullptr; }

// Goes through LoadCopBustEvent, not LoadEvent alone, so that the record the level reads is
// registered.
void CopBustKind::startForDeveloper(int eventId, int) const { CopBustScreens::LoadCopBustEvent(eventId); }

const char* CopBustKind::multiplierAd() const {
    return busted() ? ZivGameConstants::PlacementId_copbust_win_multiplier : nullptr;
}

} // namespace kb
