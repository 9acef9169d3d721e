/*
 * Builds the popups for a video that can't be found and for a missing connection. Both return a
 * hidden node marked InFront, which the calling screen places and shows.
 */
#include "scenes/services/video_popups.hpp"

#include "engine/ui/ui.hpp"
#include "game/home/no_internet_events.hpp"
#include "game/services/ads/video_search_popup.hpp"

namespace kb::scenes {

// One VideoSearchPopup on the outer group governs two dialogs. The searching panel starts visible
// inside the hidden group and the failed one hidden, so showing the group for the first time shows
// the search. Cancel and Later both close it, while TryAgain searches again.
ui::Node noVideoPopup() {
    const ui::Node popup = ui::group("NoVideoPopup").fill().hidden().with<ui::InFront>().with<VideoSearchPopup>();
    auto& search = popup.get<VideoSearchPopup>();
    return popup.add({
        ui::dialog("SearchPanel", "VideoSearch.Searching.Title",
                   {
                       ui::stack({ui::spinner(132), ui::emblem(Icon::Video)}),
                       ui::paragraph("VideoSearch.Searching.Text"),
                       ui::quietButton("CancelSearch", "VideoSearch.Cancel").onTap(search, &VideoSearchPopup::Close),
                   })
            .bind(search.searchPanel),
        ui::dialog("FailedPanel", "VideoSearch.Failed.Title",
                   {
                       ui::emblem(Icon::NoVideo, ui::theme::kRed),
                       ui::paragraph("VideoSearch.Failed.Text"),
                       ui::row({
                           ui::quietButton("Later", "VideoSearch.Later").onTap(search, &VideoSearchPopup::Close),
                           ui::primaryButton("TryAgain", "VideoSearch.TryAgain", Icon::Refresh)
                               .onTap(search, &VideoSearchPopup::Retry),
                       }),
                   })
            .hidden()
            .bind(search.failedPanel),
    });
}

ui::Node noInternetPopup() {
    const ui::Node popup =
        ui::dialog("NoInternetPopup", "Offline.Title", {}).hidden().with<ui::InFront>().with<NoInternetEvents>();
    // The lambda is called long after this function has returned, so it keeps its own Ref to the
    // object instead of referring to the local node.
    const auto hide = [object = Ref<Object>(popup.object())] { object->setActive(false); };
    return popup.add({
        ui::emblem(Icon::Offline, ui::theme::kRed),
        ui::paragraph("Offline.Text"),
        ui::primaryButton("OK", "Offline.OK").onTap(hide),
    });
}

} // namespace kb::scenes
