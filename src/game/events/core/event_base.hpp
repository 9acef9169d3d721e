#pragma once

#include "game/data/run_states.hpp"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

namespace kb {

/// One event of a kind: its id within the kind's collection, from 1.
struct EventData {
    int eventId = 0;
};

/// Where a run of an event stands.
enum class EventState { INIT = 0, ACCEPT = 1, REJECT = 2, COMPLETED = 3, FAILED = 4, RETRY = 5, ABORT = 6 };

/// The stars and coins of a finished run. Results keep no state of their own: they read the level and the tuning.
class IEventResult {
public:
    virtual ~IEventResult() = default;
    virtual int CalculateStars() = 0;
    virtual int CalculateTotalReward(int starCount) = 0;
    virtual int CalculateBaseReward(int starCount) = 0;
};

/// What the events' results have counted, whichever kind's.
struct EventResultState {
    /// The stars of the result counted last, which the report of an event level's end gives.
    int starCountInSpecialPassengerMission = 0;
};

inline EventResultState& eventResultState() { return runState<EventResultState>(); }

/// Keeps the stars that a result has just counted, and gives them back.
inline int keepCountedStars(int stars) { return eventResultState().starCountInSpecialPassengerMission = stars; }

/// A kind's result whose rules are class-wide functions, seen through the interface a run holds.
template <class Rules> class EventResultOf final : public IEventResult {
public:
    int CalculateStars() override { return Rules::CalculateStars(); }
    int CalculateTotalReward(int starCount) override { return Rules::CalculateTotalReward(starCount); }
    int CalculateBaseReward(int starCount) override { return Rules::CalculateBaseReward(starCount); }
};

/// One run of an event: its data, its result and its state.
class BaseEvent {
public:
    BaseEvent(const kb::EventData& data, std::shared_ptr<IEventResult> result)
        : _eventData(&data), _eventResult(std::move(result)) {}
    virtual ~BaseEvent() = default;

    virtual const kb::EventData& EventData() const { return *_eventData; }
    virtual void Aborted() = 0;
    virtual void Accepted() = 0;
    virtual void Failed() = 0;
    virtual void Init() = 0;
    virtual void Rejected() = 0;

    EventState state() const { return _eventState; }
    IEventResult& result() const { return *_eventResult; }

protected:
    const kb::EventData* _eventData;
    EventState _eventState = EventState::INIT;
    std::shared_ptr<IEventResult> _eventResult;
};

/// A kind's manager: each state operation only records its state. `Data` is the kind's event record.
template <class Data> class EventManagerOf : public BaseEvent {
public:
    EventManagerOf(const Data& data, std::shared_ptr<IEventResult> result) : BaseEvent(data, std::move(result)) {}

    const Data& data() const { return static_cast<const Data&>(*_eventData); }
    void Aborted() override { _eventState = EventState::ABORT; }
    void Accepted() override { _eventState = EventState::ACCEPT; }
    void Failed() override { _eventState = EventState::FAILED; }
    void Init() override { _eventState = EventState::INIT; }
    void Rejected() override { _eventState = EventState::REJECT; }
};

/// Keeps a kind's collection for the whole run of the game and records each run registered with it.
/// `Manager` is the kind's own manager class; a run of any other class is not this kind's and changes nothing.
template <class Manager, class Data> class EventRegisterManager {
public:
    static EventRegisterManager& instance() {
        static EventRegisterManager one;
        return one;
    }

    const std::shared_ptr<BaseEvent>& ActiveEvent() const { return _activeEvent; }

    void RegisterEvent(const std::shared_ptr<BaseEvent>& e) {
        if (!e || typeid(*e) != typeid(Manager)) return;
        _activeEvent = e;
        controlData = &static_cast<const Manager&>(*e).data();
        specialEventControlIds.push_back(e->EventData().eventId);
        isSpecialEventStarted = true;
    }

    bool CheckifEventRegistered(const BaseEvent& e) const {
        return std::ranges::find(specialEventControlIds, e.EventData().eventId) != specialEventControlIds.end();
    }

    /// The ids of every run registered, in order, repeats kept.
    std::vector<int> specialEventControlIds;
    /// The data of the run registered last.
    const Data* controlData = nullptr;
    bool isSpecialEventStarted = false;

private:
    EventRegisterManager() = default;
    std::shared_ptr<BaseEvent> _activeEvent;
};

} // namespace kb
