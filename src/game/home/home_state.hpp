#pragma once

#include "game/data/run_states.hpp"

namespace kb {

class ChapterConfig;

/// What the home screen keeps from one visit to the next.
struct HomeState {
    /// A popup of the home's cadence is up.
    bool CadencePopUpShowing = false;
    /// The chapter that the level won last unlocked, which the home's popup announces; null for none.
    ChapterConfig* NewUnlockedChapter = nullptr;
};

inline HomeState& homeState() { return runState<HomeState>(); }

} // namespace kb
