#pragma once

#include "game/data/named_enum.hpp"

namespace kb {

// Reported by name.
KB_NAMED_ENUM(AdsType, banner, intertitial_video, rewarded_video)
KB_NAMED_ENUM(AdsStatus, AdLoadFailed, AdShowSucceeded, AdShowFailed, AdClicked, AdOpened, AdClosed)

} // namespace kb
