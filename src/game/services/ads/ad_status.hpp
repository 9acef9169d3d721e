#pragma once

#include "game/services/ads/ads_type.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

/// Reports one step in the life of an ad. Where the ad appeared is decided when it opens, and kept until the next.
void get_ads_status(AdsType type, AdsStatus status);

/// Adds what was going on when the ad was shown, in the form that the revenue event takes.
void addAdValueContext(AnalyticsEvent& event);

} // namespace kb
