#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kb {

class AnimalBrain;

/// What a transition waits for. A condition keeps nothing of its own between calls, so that one state can serve
/// any number of animals: what an animal remembers of its state, such as how long it has been in it, its brain keeps.
class AiCondition {
public:
    virtual ~AiCondition() = default;
    virtual bool holds(const AnimalBrain& brain) const = 0;
    /// A copy of this condition alone: one that holds others shares them until they are replaced.
    virtual std::shared_ptr<AiCondition> copy() const = 0;
};

template <class Derived> class CopyableCondition : public AiCondition {
public:
    std::shared_ptr<AiCondition> copy() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

/// Holds once the animal has been in its state for a time between the two, both inclusive, drawn as it entered.
class WaitCondition : public CopyableCondition<WaitCondition> {
public:
    float minWaitTime = 1; ///< seconds
    float maxWaitTime = 1;

    WaitCondition() = default;
    WaitCondition(float min, float max) : minWaitTime(min), maxWaitTime(max) {}
    bool holds(const AnimalBrain& brain) const override;
};

/// Holds while every one of its conditions does; with none, always.
class AllOfCondition : public CopyableCondition<AllOfCondition> {
public:
    std::vector<std::shared_ptr<AiCondition>> conditions;

    AllOfCondition() = default;
    explicit AllOfCondition(std::vector<std::shared_ptr<AiCondition>> all) : conditions(std::move(all)) {}
    bool holds(const AnimalBrain& brain) const override;
};

/// Holds while what the animal fears is nearer than its wariness times `share`, or, with `isNear` off, further.
/// With nothing to fear it is never near.
class ThreatCondition : public CopyableCondition<ThreatCondition> {
public:
    float share = 1;
    bool isNear = true;

    ThreatCondition() = default;
    ThreatCondition(float share, bool isNear) : share(share), isNear(isNear) {}
    bool holds(const AnimalBrain& brain) const override;
};

/// Holds for this share of the times that the animal enters its state, decided as it enters.
class ChanceCondition : public CopyableCondition<ChanceCondition> {
public:
    float share = 0.5f;

    ChanceCondition() = default;
    explicit ChanceCondition(float share) : share(share) {}
    bool holds(const AnimalBrain& brain) const override;
};

/// Holds once the animal's movement has reached the place it was making for.
class ArrivedCondition : public CopyableCondition<ArrivedCondition> {
public:
    bool holds(const AnimalBrain& brain) const override;
};

/// What an animal does while it is in a state; its movement control and its animations follow it.
enum class AiActivity { Stand, Rest, Graze, Wander, Flee, Swim, Float };

/// A way out of a state, taken when its condition holds; a state's transitions are tried in order.
struct AiTransition {
    std::shared_ptr<AiCondition> condition;
    int toState = 0; ///< a state's id in the brain's behaviour
};

/// One state of an animal's behaviour.
class AiState {
public:
    int id = 0;
    std::string name;
    AiActivity activity = AiActivity::Stand;
    std::vector<AiTransition> transitions;

    /// A copy that shares the transitions' conditions until they are replaced.
    std::shared_ptr<AiState> copy() const { return std::make_shared<AiState>(*this); }
};

using AiStatePtr = std::shared_ptr<const AiState>;

/// The states that an animal can be in, found by id.
struct AnimalBehaviour {
    std::vector<AiStatePtr> states;

    /// Null for an id that it lacks.
    AiStatePtr find(int id) const;
};

} // namespace kb
