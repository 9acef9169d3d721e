#pragma once

namespace kb {

class AnalyticsEvent;

/// Where a trip's intro was opened, which its reports and its Later follow: over the open world (its markers,
/// toasts, menus and the trips' own ends), in the menus' popup that the home opens, or for a run of levels that
/// `IntroHosts` serves (the combo's list).
enum class TripIntroHost { OpenWorld, Menus, Run };

/// When a trip intro's Play reports its tap: not at all (the trip's start reports it), or before or after the start.
enum class TripIntroPlayReport { None, BeforeStart, AfterStart };

namespace TripIntroHosts {

/// The host of an opening asked for `asked`: a run's while `IntroHosts` serves one.
TripIntroHost of(TripIntroHost asked);
/// Begins the intro's "display_level_intro" as every host's row does: the seasonal or combo event's name when
/// `namesEvent`, then "content_name", the chapter's when `contentName` is null.
void begin(AnalyticsEvent& report, bool namesEvent, const char* contentName);

} // namespace TripIntroHosts

} // namespace kb
