/*
 * Tests two separate popup systems. The first has panels that switch on and off through a
 * transition with hooks, and a PopupManager that keeps popups in a stack. The second, in Ziv::UI,
 * queues popups so that one waits for another, orders overlays by priority, and picks the canvas
 * they open on. Opening and closing partly happen in later frames, so the tests run frames between
 * a request and its check, and leave them out where the state in between is the point.
 */
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/ui.hpp"
#include "game/shell/popups/popup.hpp"
#include "game/shell/popups/queued_popups.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct RecordingPanel : PanelBase {
    void InitializePanel() override { hooks += 'I'; }
    void PrepareEnablePanel(bool) override { hooks += 'e'; }
    void CompleteEnablePanel() override { hooks += 'E'; }
    void PrepareDisablePanel(bool) override { hooks += 'd'; }
    void CompleteDisablePanel() override { hooks += 'D'; }
    std::string hooks;
};

class Panels : public GameDataTest {
protected:
    // The transition and the one-second delays are set before Initialize, which leaves the panel
    // switched off and the history at "IdD".
    static RecordingPanel& make(PanelTransition transition) {
        auto& panel = Object::create("Panel").add<RecordingPanel>();
        panel.trans = transition;
        panel.delayOn = panel.delayOff = 1;
        panel.Initialize(true);
        return panel;
    }
};

TEST_F(Panels, EveryTransitionRunsItsHooksInOrderAndCanBeInterrupted) {
    using enum PanelTransition;
    for (const PanelTransition transition : {NONE, TWEEN, ALPHA, DELAY}) {
        SCOPED_TRACE(static_cast<int>(transition));
        RecordingPanel& panel = make(transition);
        EXPECT_FALSE(panel.object().activeSelf());
        panel.Enable(false);
        // Without a transition the panel is on as soon as Enable returns; the other kinds are
        // still under way.
        EXPECT_EQ(panel.InTransition, transition != NONE);
        // Just over the one-second delay, so every kind of transition has finished.
        runSeconds(1.1);
        EXPECT_EQ(panel.hooks, "IdDeE");
        EXPECT_EQ(panel.object().localPosition(), Vec3(0));

        panel.Disable(false);
        // Halfway through switching off, so the next call interrupts a transition that is still
        // running.
        runSeconds(0.5);
        panel.Enable(true);
        runSeconds(1);
        // An interrupted switch-off never completes, so "d" is followed directly by "eE". With
        // NONE it had completed before the interruption, which adds the "D". The second waited
        // above would also have brought out a late "D".
        EXPECT_EQ(panel.hooks, transition == NONE ? "IdDeEdDeE" : "IdDeEdeE");
        EXPECT_TRUE(panel.Active && panel.object().activeSelf());
    }
}

TEST_F(Panels, ADelayIsInGameTime) {
    RecordingPanel& panel = make(PanelTransition::DELAY);
    Time::setScale(0);
    panel.Enable(false);
    // Twice the panel's delay, yet with the time scale at zero the transition must not end.
    runSeconds(2);
    EXPECT_TRUE(panel.InTransition);
    EXPECT_EQ(panel.object().localPosition(), Vec3(0));
}

TEST_F(Panels, TheStackClosesFromTheTopOrTheMiddleAndForgetsDestroyedPopups) {
    Template::define("UI/Popups/Note", [](Object& root) { root.add<Popup>(); });
    PopupManager manager(Object::create("Canvas"));
    int emptied = 0;
    manager.OnAllPopupClosed.subscribeUnowned([&] { ++emptied; });
    // A braced list is evaluated from left to right, so popups[0] is the bottom of the stack and
    // popups[3] the top.
    const std::array<Ref<Popup>, 4> popups{manager.GetPopup("Note"), manager.GetPopup("Note"), manager.GetPopup("Note"),
                                           manager.GetPopup("Note")};

    // One popup leaves from the middle by Close and the top one by plain destruction. ClosePopup
    // must then pass over the destroyed one and close popups[2], which leaves only popups[0].
    popups[1]->Close();
    popups[3]->object().destroyNow();
    EXPECT_TRUE(manager.ClosePopup());
    runFrames();
    EXPECT_THAT(manager.Popups(), ElementsAre(popups[0]));
    EXPECT_FALSE(popups[1] || popups[2]);
    // The bottom popup is still open, so the event for an empty stack must not have fired.
    EXPECT_EQ(emptied, 0);

    manager.GetPopup("Note");
    runDetached(manager.DelayedCloseAllPopups());
    // Of the two popups open, one goes as soon as the routine starts; the other needs the frames
    // that follow.
    EXPECT_EQ(manager.Popups().size(), 1u);
    runFrames(2);
    EXPECT_EQ(emptied, 1);
    // On an empty stack the call reports false.
    EXPECT_FALSE(manager.ClosePopup());
}

class QueuedPopups : public GameDataTest {
protected:
    using Mode = Ziv::UI::PopupOpenMode;

    // Makes a template whose root has a canvas group and a popup of the given kind. The cast
    // yields null unless the kind is an overlay, so for other kinds the priority is ignored. Name
    // and priority are copied, so the recipe can outlive the call.
    template <class Kind = Ziv::UI::Popup> static Template recipe(std::string name, int priority = 0) {
        return {std::move(name), [=](Object& root) {
                    root.add<ui::CanvasGroup>();
                    if (auto* overlay =
                            dynamic_cast<Ziv::UI::OverlayPopup*>(static_cast<Ziv::UI::Popup*>(&root.add<Kind>())))
                        overlay->Priority = priority;
                }};
    }
    // Shortens each name to its first letter, "A(Clone)" to "A", so popups in one test need
    // different initials.
    static std::vector<std::string> open() {
        std::vector<std::string> names;
        for (const auto* popup : findAllOfType<Ziv::UI::Popup>()) names.push_back(popup->object().name().substr(0, 1));
        return names;
    }

    Ziv::UI::PopupManager& manager = Object::create("Manager").add<Ziv::UI::PopupManager>();
};

TEST_F(QueuedPopups, WaitTheirTurnAndFadeInWhilePaused) {
    Time::setScale(0);
    manager.AddPopup(recipe("A"), Mode::Immediate);
    // Immediate does not jump the queue: B waits while A is open.
    manager.AddPopup(recipe("B"), Mode::Immediate);
    const auto& group = manager.GetCurrentPopup()->object().require<ui::CanvasGroup>();
    // During the fade-in the popup takes no input. The fade finishes within 0.3 seconds although
    // the time scale is zero.
    EXPECT_FALSE(group.interactable);
    runSeconds(0.3);
    EXPECT_TRUE(group.interactable && group.alpha == 1);
    EXPECT_THAT(open(), ElementsAre("A"));

    manager.GetCurrentPopup()->Close();
    runFrames(2);
    EXPECT_THAT(open(), ElementsAre("B"));
    // C is queued behind the open B. Close must leave nothing to follow, so two frames later
    // neither of them is open.
    manager.AddPopup(recipe("C"), Mode::NextFrame);
    manager.Close();
    runFrames(2);
    EXPECT_THAT(open(), IsEmpty());
}

TEST_F(QueuedPopups, OverlaysCloseByPriorityEvenAfterOneWentOutOfOrder) {
    for (const auto& [name, priority] : {std::pair("A", 5), {"B", 10}, {"C", 5}})
        manager.AddPopup(recipe<Ziv::UI::OverlayPopup>(name, priority), Mode::NextFrame);
    // No frame has run since the overlays were added, and C can already be found: overlays open at
    // once, even with NextFrame. Destroying it skips the manager, which has to notice the gap.
    findObject("C(Clone)")->destroyNow();
    // B goes first, as its 10 beats the 5 of A, although A was added earlier.
    manager.Close();
    runFrames();
    EXPECT_THAT(open(), ElementsAre("A"));
    EXPECT_EQ(manager.overlayQueue().size(), 1u) << "the destroyed one has left the queue";
    manager.Close();
    runFrames();
    EXPECT_THAT(open(), IsEmpty());
    EXPECT_TRUE(manager.overlayQueue().empty());
}

TEST_F(QueuedPopups, GoToTheNewestCanvasThatStillExists) {
    const auto canvas = [](const char* name) -> Object& {
        return Object::create(name).add<Ziv::UI::PopupCanvas>().object();
    };
    // Created in this order, so Top is the newest. Middle is destroyed first, which must change
    // nothing while Top exists and must be passed over once Top is gone.
    Object &low = canvas("Low"), &middle = canvas("Middle"), &top = canvas("Top");
    middle.destroyNow();
    EXPECT_EQ(manager.ShowPopup(recipe("A"))->object().parent(), &top);
    top.destroyNow();
    EXPECT_EQ(manager.ShowPopup(recipe("B"))->object().parent(), &low);
}

TEST_F(QueuedPopups, OneQueuedInASceneThatIsLeftNeverOpensOverTheNext) {
    SceneManager::define("Left", [](Scene&) {});
    SceneManager::define("Next", [](Scene&) {});
    SceneManager::load("Left");
    runFrames();
    // No frame runs between these requests and the change of scene, so both are still waiting when
    // their scene is left.
    manager.AddPopup(recipe("A"), Mode::NextFrame);
    manager.AddPopup(recipe("B"), Mode::Immediate);
    SceneManager::load("Next");
    runFrames(2);
    EXPECT_THAT(open(), IsEmpty());

    manager.AddPopup(recipe("C"), Mode::NextFrame);
    runFrames();
    EXPECT_THAT(open(), ElementsAre("C")) << "one asked for by the scene now shown still opens";
}

TEST_F(QueuedPopups, AOnceOnlyPopupIsMarkedWhenItIsShownNotWhenItIsQueued) {
    struct Hint : Ziv::UI::PopupOnce {
        // The key under which the shown state is kept, and by which ShouldShow asks for it.
        std::string popupKey() const override { return "Hint"; }
    };
    manager.AddPopup(recipe<Hint>("Hint"), Mode::NextFrame);
    // Queued but not yet opened, so it still counts as unseen; the frame that opens it marks it.
    EXPECT_TRUE(Hint::ShouldShow("Hint"));
    runFrames();
    EXPECT_FALSE(Hint::ShouldShow("Hint"));
    findOfType<Hint>()->ResetShownState();
    EXPECT_TRUE(Hint::ShouldShow("Hint"));
    EXPECT_FALSE(Hint::ShouldShow(""));
}

} // namespace
} // namespace kb
