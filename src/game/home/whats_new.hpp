#pragma once

#include "engine/core/object.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// The news of an update, one page for each showing.
class WhatsNewHandler : public Component {
public:
    /// Pages shown so far, and the index of the next one's analytics text.
    static constexpr Saved<int> WhatsNewCounter{"WhatsNewCounter", 0, Flush::Later};
    static constexpr Saved<int> WhatsNewIndex{"WhatsNewIndex", 0, Flush::Later};

    /// A download of the safari park that the news started is under way.
    static inline bool isDownloadingMap = false;

    std::vector<Ref<Object>> whatsNewObjects;
    /// What analytics calls each page.
    TextList whatsNewEventMsg;

    bool canShowWhatsNewPopup() const { return WhatsNewCounter < std::ssize(whatsNewObjects); }
    void ShowWhatsNewPoup();
    /// The page last shown, again, for a player back from where it led.
    void ShowAgain();
    /// After the last page, ends the news of this version and answers true.
    bool resetAfterLastPage();

    /// Drives into the open world.
    void WhatsNewPopupOkButton1();
    /// Only reports: the layout binds where it leads.
    void WhatsNewPopupOkButton2();
    void WhatsNewPopupClose();
    void StartFreeModeScene(FreeDriveModes lightMode);
    /// The combo event's list, after the safari map if it must be downloaded.
    void OpenComboEventSelect();
    /// The blueprint hunt's intro in front of the news, whose later comes back to it; nothing once the hunt is
    /// over, which while it is switched off it always is.
    void OpenSeasonalEvent(const std::string& source);

private:
    void onAwake() override;

    /// Kept over the scene loads between a page's play and the way back.
    static inline int lastShownPage = -1;
    std::string msg_;
    bool tappedButton1_ = false;
    bool tappedButton2_ = false;
};

} // namespace kb
