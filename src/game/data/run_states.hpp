#pragma once

namespace kb {

/// What one part of the game keeps in memory for as long as the game runs and saves nowhere, gathered in one struct
/// `State` whose members start as a new launch has them. `runState<State>()` is the process's one, made at its
/// first use; its owner names it once beside the struct:
///
///     inline StuntState& stuntState() { return runState<StuntState>(); }
///
/// so that a new value is a member there, and is given back its first value with the rest (`runStates::reset`).
template <class State> State& runState();

/// Every state that `runState` has made.
namespace runStates {

/// Gives each its first values back, as a new launch of the game would have them.
void reset();
/// Called by `runState` as it makes a state: how to give it its first values back.
void add(void (*reset)());

} // namespace runStates

template <class State> State& runState() {
    static State state = (runStates::add([] { runState<State>() = State{}; }), State{});
    return state;
}

} // namespace kb
