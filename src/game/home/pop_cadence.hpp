#pragma once

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/event.hpp"

#include <vector>

namespace kb {

enum class CadencePoups {
    NONE,
    UPDATE_POPUP,
    UPDATE_REWARD_POPUP,
    WHATSNEW,
    DAILY_REWARDS,
    IAP_UPSELL,
    RECOMMENDED_CONTENT
};

enum class CADENCE_FLOW_STATE { NORMAL, UPDATE_SCENARIO, WHATS_NEW_SCENARIO, SKIP_DAILY_REWARDS };

/// The queue of the home screen's arrival popups. It shows one at a time, each of which asks for the
/// next when it closes, and offers each at most once a run.
class PopCadenceHandler : public Component {
public:
    static inline Ref<PopCadenceHandler> instance;
    static inline Event<> NoPopupsPending;
    static inline bool isWhatsNePopupEnabled = false;

    void initCaddenceSequence(bool isFirstLaunch);
    /// Shows the next popup that is due. Does nothing away from the home screen.
    static void CheckCadence() { CheckCadenceAction.raise(); }
    /// Adds a kind to the end of the queue, unless it is there or has been offered in this run.
    static void enqueue(CadencePoups kind);

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;

    void checkCadenceAndShowPopup();
    static bool tryToShow(CadencePoups kind);
    static bool tryUpdate();
    static bool tryPackUpsell();
    static bool tryUpdateReward();
    static bool tryWhatsNew();
    /// The crates' panel, with the source "auto", while a crate can be opened.
    static bool tryCrates();

    static inline Event<> CheckCadenceAction;

    /// The queue outlives the home screen, for as long as the game runs.
    struct Queue : System {
        std::vector<CadencePoups> cadencePoups;
        /// Every kind that has come off the queue, shown or not.
        std::vector<CadencePoups> popupShown;
        CADENCE_FLOW_STATE state = CADENCE_FLOW_STATE::NORMAL;
    };
    static Queue& queue() { return engineSystem<Queue>(); }
};

} // namespace kb
