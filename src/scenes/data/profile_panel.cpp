/*
 * Builds the player's profile dialog and connects its parts to a `ProfileUI` component. The
 * component is added first, then the dialog's nodes are bound to its fields, and last the name
 * field's event is subscribed to, since that needs the bound input. The statistics are bound to
 * empty labels, so the component is what gives them their values.
 */
#include "scenes/data/profile_panel.hpp"

#include "engine/ui/ui.hpp"
#include "game/data/profile_ui.hpp"

namespace kb::scenes {
namespace {

// Four statistics of 178 take 712 of this width, which leaves 48 for the three gaps in a row.
constexpr float kWidth = 760;

// `value` is an output: binding stores the new label in the caller's field, so each field may be
// passed once.
ui::Node statistic(const char* captionKey, Ref<ui::Text>& value) {
    return ui::well({ui::label().font(ui::Font::ExtraBold).singleLine().bind(value), ui::note(captionKey).singleLine()})
        .spacing(4)
        .padding(8)
        .width(178);
}

// The order of the stack is the order of its layers: the dark track, the green bar that shows the
// progress, and the percentage on top.
ui::Node progressTrack(ProfileUI& profile) {
    return ui::stack({
                         ui::box(ui::theme::kInk, ui::kRound),
                         ui::box(ui::theme::kGreen, ui::kRound).bind(profile.GameProgress),
                         ui::label().bind(profile.GameProgressPercentage),
                     })
        .size(kWidth, 36);
}

} // namespace

void buildProfilePanel(Object& root) {
    // Has to live to the end of the function, so that it spans both the adding of the component
    // and the building and binding of its nodes.
    const BuildScope asleep;
    auto& profile = root.add<ProfileUI>();
    ui::dialog(root, "Profile.Title",
               {
                   ui::closeButton().onTap(profile, [&root] { root.setActive(false); }),
                   ui::textInput("Name", ui::plain("")).width(kWidth).bind(profile.usernameInput),
                   progressTrack(profile),
                   ui::row({
                       statistic("Profile.Distance", profile.DistanceDriven),
                       statistic("Profile.Wins", profile.WinPercentage),
                       statistic("Profile.Time", profile.TimeSpend),
                       statistic("Profile.Cars", profile.CarsOwned),
                   }),
                   ui::row({
                       statistic("Profile.Challenges", profile.ChallangesCompleted),
                       statistic("Profile.Signals", profile.SignalsBroken),
                       statistic("Profile.Crashes", profile.Crash),
                       statistic("Profile.Revives", profile.RevivesUsed),
                   }),
               });
    // Possible only now, because the input is bound while the dialog is built.
    profile.usernamePlaceholder = profile.usernameInput->placeholder;
    profile.usernameInput->onEndEdit.subscribe(&profile, [&profile](const std::string&) { profile.EditNameEndEdit(); });
}

} // namespace kb::scenes
