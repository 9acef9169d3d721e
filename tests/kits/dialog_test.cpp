/*
 * Shows dialogs from a template defined on the spot and taps their buttons, then sends messages to
 * listeners tied to objects. Both tests collect what the callbacks report in a vector and compare
 * it whole, so a missing, repeated or misplaced report fails.
 */
#include "engine/core/template.hpp"
#include "engine/ui/ui.hpp"
#include "kits/dialogs/dialog.hpp"
#include "kits/messenger/messenger.hpp"
#include "support/engine_test.hpp"
#include "support/fingers.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using testing::ElementsAre;
using ui::plain;

using Kits = EngineTest;

TEST_F(Kits, ADialogShowsItsButtonSetReportsOnceAndMayBeShownAgain) {
    Template::define("Dialogs/Question", [](Object& root) {
        auto& dialog = root.add<Dialog>();
        const ui::Nodes parts{ui::paragraph().bind(dialog.text), ui::button("Ok", plain("Ok")).bind(dialog.okButton),
                              ui::button("Yes", plain("Yes")).bind(dialog.yesButton),
                              ui::button("No", plain("No")).bind(dialog.noButton)};
        ui::build(root, {ui::dialog("Content", plain("Stop?"), parts).bind(dialog.content)});
    });
    std::vector<DialogResult> results;
    const auto note = [&](Dialog& done) { results.push_back(done.result()); };
    // With destroyOnClose off, closing only hides this dialog, which is what lets showAgain bring
    // it back.
    const Ref<Dialog> kept = Dialogs::show(
        "Question", {.text = plain("Sure?"), .buttons = DialogButtons::YesNo, .onDone = note, .destroyOnClose = false});
    EXPECT_THAT(shownTexts(), ElementsAre("Stop?", "Sure?", "Yes", "No"));

    // Takes the default buttons, so Ok can only be this one's. Its close destroys it, and the Ref
    // then tests false.
    const Ref<Dialog> once = Dialogs::show("Question", {.onDone = note});
    EXPECT_EQ(Dialogs::top(), once.get());
    tapWidget("Ok");
    EXPECT_FALSE(once);
    tapWidget("No");
    // Already closed by the tap on No: a second close must add no result.
    kept->close();
    EXPECT_EQ(Dialogs::top(), nullptr);
    kept->showAgain();
    tapWidget("Yes");
    EXPECT_THAT(results, ElementsAre(DialogResult::Ok, DialogResult::No, DialogResult::Yes));

    EXPECT_EQ(Dialogs::show("Absent"), nullptr);
    EXPECT_EQ(Faults::take().size(), 1u);
}

TEST_F(Kits, AMessageReachesOnlyItsLivingListeners) {
    std::vector<std::string> heard;
    Object& first = Object::create("First");
    Object& second = Object::create("Second");
    for (Object* owner : {&first, &second})
        Messenger::listen("Prize", *owner, [&](const std::string& prize) { heard.push_back(prize); });
    Messenger::broadcast("Other");
    Messenger::broadcast("Prize", "50");
    first.destroyNow();
    Messenger::stopListening("Prize", second);
    Messenger::broadcast("Prize", "60");
    // One "50" for each listener. By the time of "60", one owner is destroyed and the other has
    // stopped listening.
    EXPECT_THAT(heard, ElementsAre("50", "50"));
}

} // namespace
} // namespace kb
