#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/named_enum.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

class Json;
struct LevelKind;

KB_NAMED_ENUM(DrillDownMenuType, NONE, RECOMMENDED_CONTENT, OPEN_WORLD_CONTENT, BUS_PARKING_CONTENT, SAFARI_CONTENT,
              FUN_CONTENT)

/// One thumbnail: the content it opens.
struct TumbnailData {
    SPECIAL_EVENT_TYPE eventType = SPECIAL_EVENT_TYPE::NONE;
    SPECIAL_EVENT_SUB_TYPE subEventType = SPECIAL_EVENT_SUB_TYPE::NONE;

    friend bool operator==(const TumbnailData&, const TumbnailData&) = default;
};

/// The thumbnails of one menu type, and its title.
struct ThumbnailConfigurations {
    DrillDownMenuType type = DrillDownMenuType::NONE;
    std::vector<TumbnailData> thumbnails;
    std::string titleTextKey;
};

/// The recommended popup's sets for a menu type, shown one after another.
struct RecommondedThumbnailConfigurations {
    DrillDownMenuType type = DrillDownMenuType::NONE;
    std::vector<std::vector<TumbnailData>> popupDetails;
};

/// The shipped thumbnail lists of the mode menus and the recommended popup. A shipped data asset.
struct DrillDownPopUpConfigurations {
    static constexpr auto kResourceName = "DrillDownPopUpConfigurations";

    std::vector<ThumbnailConfigurations> configurations;
    std::vector<RecommondedThumbnailConfigurations> recommended;

    /// Refuses a type twice, a menu of fewer than two thumbnails and a title that is no text key.
    static DrillDownPopUpConfigurations read(const Json& document);
};

/// The order in which a menu's thumbnails are shown, and the recommended rotation, kept in the preferences.
namespace DrillDownMenuManager {

/// The name that reports give a menu type; empty for any other.
std::string GetEventType(DrillDownMenuType type);
/// The row of the kind of event that a thumbnail stands for: its sub-type's, among the slots of the kind's map; null
/// for a map, the garage, or a kind on another map.
const LevelKind* GetThumbnailKind(SPECIAL_EVENT_TYPE type, SPECIAL_EVENT_SUB_TYPE subType);
/// The name that reports give a thumbnail; empty for a pair that is no content.
std::string GetThumbnailName(SPECIAL_EVENT_TYPE type, SPECIAL_EVENT_SUB_TYPE subType);
/// Gives the slot of the kind registered under `kind` the name that `name` answers, in the place of its row's: a
/// slot may stand for an event that reports under a name of its own, as the Christmas slot does for the seasonal
/// event.
void nameThumbnail(std::string_view kind, std::string (*name)());

/// True while the configured order is kept. A saved flag other than 0 or 1 reads as 0.
bool GetContentOrder(DrillDownMenuType type);
int GetDrillDownPopupOrder(DrillDownMenuType type);
void SetDrillDownPopupOrder(DrillDownMenuType type, bool value);

/// Flips the type's saved order, then gives its thumbnails in the order to show; none without a configuration.
std::vector<TumbnailData> GetConfiguration(const DrillDownPopUpConfigurations& configurations, DrillDownMenuType type);
/// The set of the saved index, then moves the index on; wrapping flips the order of the sets' thumbnails. An index
/// out of range starts again.
std::vector<TumbnailData> GetRecommondedConfiguration(const DrillDownPopUpConfigurations& configurations,
                                                      DrillDownMenuType type);

} // namespace DrillDownMenuManager

/// What a thumbnail of an event opens: each kind of event defines its own intro.
namespace EventIntros {

using Open = std::function<void(const std::string& source, std::function<void(bool started)> closed)>;

/// Each kind defines its intros under its name (`EventKinds`). `isShowing` asks whether the kind's intro is up; none
/// for a kind whose intro the menus need not wait for.
void define(std::string_view kind, Open open, bool (*isShowing)() = nullptr);
bool has(std::string_view kind);
/// False, logged, for a kind that defines none.
bool open(std::string_view kind, const std::string& source, std::function<void(bool started)> closed = {});
/// The same for the kind of that number, as the menus' and the combo's documents name it; none for `NONE`.
bool has(SPECIAL_EVENT_SUB_TYPE event);
bool open(SPECIAL_EVENT_SUB_TYPE event, const std::string& source, std::function<void(bool started)> closed = {});
/// Whether an intro that a kind defined with its question is up, in whichever screen it was opened.
bool isShowing();

/// Where a run of levels opens a kind's intro from.
struct LevelIntroFrom {
    /// The "source" of the intro's reports and of the level it starts.
    std::string source;
    /// The run's list covers the level: an intro that stands among the level's screens stands on its own over it.
    bool overLevel = false;
};

/// What a kind opens for a run of levels (the combo's list): its intro of that event, or of that level of it for
/// a kind that offers one level at a time, as its marker would. False when the kind defines none, or when no
/// intro came up.
using OpenLevel = std::function<bool(int eventId, int levelNo, const LevelIntroFrom& from)>;
void defineLevelIntro(std::string_view kind, OpenLevel open);
bool hasLevelIntro(SPECIAL_EVENT_SUB_TYPE event);
bool openLevel(std::string_view kind, int eventId, int levelNo, const LevelIntroFrom& from = {});
bool openLevel(SPECIAL_EVENT_SUB_TYPE event, int eventId, int levelNo, const LevelIntroFrom& from = {});
/// What a mode menu's thumbnail opens over a level, whose intro lies over the menu, for a kind that opens its own
/// there: its intro of the level whose turn it is. False when the kind defines none.
void defineOverLevel(std::string_view kind, std::function<void()> open);
bool hasOverLevel(SPECIAL_EVENT_SUB_TYPE event);
bool openOverLevel(SPECIAL_EVENT_SUB_TYPE event);

/// What the home's own button of a kind opens: the kind's intro of the event it offers next, on the home's own
/// panel, or the kind's own list. False, with nothing opened, while the kind's events are not read yet (they come
/// with a pack).
using OpenOnHome = std::function<bool(const std::string& source)>;
void defineOnHome(std::string_view kind, OpenOnHome open);
bool hasOnHome(std::string_view kind);
/// False, logged, for a kind that defines none.
bool openOnHome(std::string_view kind, const std::string& source);

} // namespace EventIntros

} // namespace kb
