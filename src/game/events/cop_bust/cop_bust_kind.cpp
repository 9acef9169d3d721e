#include "game/events/cop_bust/cop_bust_kind.hpp"

#include "game/data/special_event_state.hpp"
#include "game/events/cop_bust/cop_bust_data.hpp"
#include "game/events/cop_bust/cop_bust_state.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

void CopBustKind::addStarsInfo(AnalyticsEvent& event) const {
    using namespace ZivGameConstants;
    const CopBustEventData* chase = CopBustEventDataCollection::shipped().GetData(CopBustEventId);
    event.add("event_level_type", "cop_bust")
        .add("level_no", CopBustEventId)
        .add("level_name", chase ? chase->SceneName() : std::string());
}

} // namespace kb
