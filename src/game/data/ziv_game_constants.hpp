#pragma once

// All of `ZivGameConstants`: the saved values, the state of the run, the built-in tables and the
// rules over them. Saved values and run state read and assign like variables; whatever is computed
// is a function. The running event's own state is in special_event_state.hpp, for the few that read it.

#include "game/data/ad_placements.hpp"
#include "game/data/ad_state.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/formatting.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/reward_rules.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/screens.hpp"
#include "game/data/tables.hpp"
#include "game/data/unlocks.hpp"
