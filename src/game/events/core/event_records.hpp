#pragma once

#include "game/services/service_links.hpp"

#include <optional>
#include <string_view>

namespace kb {

/// The record of an event's level that reports name (its number, name, time, first stop), as the kind that keeps
/// its events finds it by the event's id.
using EventRecordLookup = std::optional<links::EventLevel> (*)(int eventId);

/// Where reports find the records of the events of the kind of that name, in the place of any given before for it.
void defineEventRecords(std::string_view kind, EventRecordLookup lookup);

/// Lets reports ask for the records: none for a kind that defined no lookup.
void linkEventRecords();

} // namespace kb
