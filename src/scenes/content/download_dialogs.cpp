/*
 * Defines templates for the dialogs shown around a download: the wait for its size, its progress,
 * the question whether to stop it, and its errors, plus the panel that covers a map's loading.
 * Each dialog goes through one helper, which adds the `Dialog` component, lets a callback make the
 * card's nodes and bind them to that component, and then sets the answer to the back key. The
 * nodes themselves are made when a template is built, not at registration. A topic supplies the
 * text keys and the icon, so that one layout serves chapters, maps, cars and other content.
 */
#include "scenes/content/download_dialogs.hpp"

#include "engine/core/template.hpp"
#include "engine/ui/ui.hpp"
#include "game/content/dialogs/download_popups.hpp"
#include "game/content/map_loading_panel.hpp"
#include "game/shell/dialog_back_key.hpp"

namespace kb::scenes {
namespace {

using ui::Icon;
namespace theme = ui::theme;

// Shared by the progress dialogs and the map loading panel, so the bar keeps its size from one to
// the next.
constexpr float kBarWidth = 520, kBarHeight = 30;
// Each topic that has a progress dialog needs this many texts, with keys numbered from 1.
constexpr int kDescriptionsPerTopic = 3;

/// What is being downloaded: the stem of its text keys, and its sign.
struct Topic {
    const char* texts;
    Icon icon;

    // For example, `kMap.key("Title")` gives `Download.Map.Title`.
    std::string key(std::string_view name) const { return fmt::format("Download.{}.{}", texts, name); }
};

constexpr Topic kChapters{"Chapters", Icon::Bus};
constexpr Topic kMap{"Map", Icon::Map};
constexpr Topic kCars{"Cars", Icon::Car};
constexpr Topic kContent{"Content", Icon::CloudDownload};

/// `fill` gives what the card holds.
void defineDialog(std::string_view name, ui::Caption title, std::optional<DialogBackKey> onBack,
                  std::function<ui::Nodes(Dialog&)> fill) {
    // Everything is captured by copy, because the template is built after this function has
    // returned and its arguments are gone.
    Template::define(fmt::format("{}{}", Dialogs::kTemplateFolder, name), [=](Object& root) {
        auto& dialog = root.add<Dialog>();
        // `fill` runs while the arguments are put together, so the `Dialog` already exists and the
        // callback can add further components to its object and bind buttons to its fields.
        ui::build(root, {ui::dialog("Content", title, fill(dialog)).bind(dialog.content).bind(dialog.title)});
        // This comes after `fill`, by which time the button that `onBack` may point to has been
        // bound.
        answerBackKey(dialog, onBack);
    });
}

template <class Popup> void defineProgress(std::string_view name, Topic topic) {
    // The popup's type alone decides between the two layouts: the wait for the download size has
    // no button and no answer to the back key, while every other popup can be cancelled both ways.
    constexpr bool kIsWait = std::same_as<Popup, ShowFetchDownloadSizePopup>;
    const auto onBack =
        kIsWait ? std::nullopt : std::optional(DialogBackKey{DialogResult::Cancel, &Dialog::cancelButton});
    defineDialog(name, topic.key("Title"), onBack, [topic](Dialog& dialog) {
        auto& popup = dialog.object().add<Popup>();
        // Gives the popup the keys `Text1` to `Text3` of its topic, such as `Download.Cars.Text1`.
        for (int i = 1; i <= kDescriptionsPerTopic; ++i)
            popup.Descriptions.push_back(topic.key(fmt::format("Text{}", i)));
        // The wait is as tall as the download that replaces it, so that the card doesn't jump. When it is too late
        // to cancel, the button goes and uncovers a tick, so that the finished download doesn't end in a hollow.
        const ui::Node foot = kIsWait
                                  ? ui::note("Download.Connecting")
                                  : ui::stack({ui::emblem(Icon::Check, theme::kGreen, 60).named("Done"),
                                               ui::quietButton("Cancel", "Download.Cancel").bind(dialog.cancelButton)});
        // The text, the bar and the heading start without content; they are bound to the popup's
        // fields, through which they are filled while the dialog is open.
        return ui::Nodes{
            ui::stack({ui::spinner(132), ui::emblem(topic.icon)}),
            ui::paragraph().upperCase().width(kBarWidth).bind(dialog.text),
            ui::progressBar().size(kBarWidth, kBarHeight).bind(popup.progressImage),
            ui::heading().bind(popup.progressText),
            ui::stack({foot}).height(theme::kButtonHeight),
        };
    });
}

void defineCancelQuestion(std::string_view name, Topic topic) {
    // The back key answers No, which is the choice that leaves the download running, so a stray
    // press can't stop it.
    defineDialog(name, "Download.Stop.Title", DialogBackKey{DialogResult::No, &Dialog::noButton},
                 [topic](Dialog& dialog) {
                     return ui::Nodes{
                         ui::emblem(topic.icon),
                         ui::paragraph(topic.key("StopText")),
                         ui::row({
                             ui::quietButton("Yes", "Download.Stop.Yes").bind(dialog.yesButton),
                             ui::primaryButton("No", "Download.Stop.No", Icon::Download).bind(dialog.noButton),
                         }),
                     };
                 });
}

void defineError(std::string_view name, Icon icon, const char* title, const char* text) {
    // The strings are kept as bare pointers until the template is built, so callers have to pass
    // literals or other text that lasts as long as the program. The back key has a result here but
    // no button tied to it.
    defineDialog(name, title, DialogBackKey{DialogResult::Custom}, [=](Dialog& dialog) {
        return ui::Nodes{
            ui::closeButton().onTap(dialog, &Dialog::close),
            ui::emblem(icon, theme::kRed),
            ui::paragraph(text).bind(dialog.text),
            ui::primaryButton("Ok", "Download.Ok").bind(dialog.okButton),
        };
    });
}

void buildMapLoadingPanel(Object& root) {
    // The component sits on the root and not in the group that is hidden below, so it stays active
    // and can show that group when a map loads.
    auto& loading = root.add<MapLoadingPanel>();
    // The download that came before is done; the bar below it is the park's own loading.
    const ui::Node downloaded = ui::pill({ui::icon(Icon::Check, 22), ui::label("Download.Map.Done").fontSize(20)})
                                    .color(theme::kGreen)
                                    .bind(loading.hideableElements);
    // The pill is bound apart from the rest, so that it can be hidden while the title, the message
    // and the bar stay.
    const ui::Node contents = ui::column({
        ui::stack({ui::sunburst(320), ui::emblem(Icon::Paw, theme::kGreen, 160)}),
        downloaded,
        ui::title().bind(loading.titleText),
        ui::paragraph().bind(loading.messageText),
        ui::progressBar().size(kBarWidth, kBarHeight).bind(loading.loadingBar),
        ui::heading().bind(loading.percentageTexts),
    });
    // The hidden group is what the component switches on and off; the loading order sets where the
    // screen lies among the others.
    ui::screen(root, {ui::group("Panel", {ui::backdrop(), contents}).hidden().bind(loading.panel)}, ui::Order::Loading);
}

} // namespace

void registerDownloadDialogs() {
    // One popup class serves three templates, which differ just in their topic. The names are the
    // ones by which the dialogs are opened, so renaming one here breaks its callers.
    defineProgress<ShowFetchDownloadSizePopup>("ChapterDownloadWaitPopup", kChapters);
    defineProgress<ShowFetchDownloadSizePopup>("MapDownloadWaitPopup", kMap);
    defineProgress<ShowFetchDownloadSizePopup>("FetchDownloadSizePopup", kContent);
    defineProgress<ChapterDownloadPopup>("ChapterDownloadPopup", kChapters);
    defineProgress<MapDownloadPopup>("MapDownloadPopup", kMap);
    defineProgress<ShowDownloadCarPopup>("DownloadCarPopup", kCars);
    defineProgress<ShowDownloadWallPopup>("DownloadWallPopup", kContent);

    defineCancelQuestion("ChapterDownloadCancelPopup", kChapters);
    defineCancelQuestion("MapDownloadCancelPopup", kMap);
    defineCancelQuestion("DownloadCancelPopup", kCars);

    defineError("DownloadErrorPopup", Icon::Offline, "Garage.NoInternetPopupUnable.Title",
                "Garage.NoInternetPopupUnable.Description");
    defineError("MapDownloadErrorPopup", Icon::Offline, "Download.Failed.Title", "Download.Failed.Text");
    defineError("LowMemoryPopup", Icon::Storage, "Download.LowMemory.Title", "Download.LowMemory.Text");

    // Unlike the dialogs, the panel is registered under its own path, without the dialogs' folder
    // in front.
    Template::define(MapLoadingPanel::ResourcePath, buildMapLoadingPanel);
}

} // namespace kb::scenes
