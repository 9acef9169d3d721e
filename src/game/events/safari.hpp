#pragma once

// What only the safari's missions keep of the running event.
namespace kb::ZivGameConstants {

/// The id of the running zoo job, tour or safari bus-parking level.
inline int currentZooPassngerEventId = 0;

} // namespace kb::ZivGameConstants
