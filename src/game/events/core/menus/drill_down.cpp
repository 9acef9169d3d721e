/*
 * Supplies the menus with their thumbnails and opens the intros of event kinds.
 * `DrillDownPopUpConfigurations::read` checks the menus' document; `GetConfiguration` and
 * `GetRecommondedConfiguration` then pick a list from it and save the order or set that the
 * following opening depends on. `EventIntros` keeps separate maps, by kind name, for a kind's own
 * intro, its level intro, the one over a level and the one on the home. The define calls fill
 * them, so a kind has to be defined before it can be opened, and calls that take an event turn it
 * into its kind's name first.
 */
#include "game/events/core/menus/drill_down.hpp"

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved.hpp"
#include "game/events/core/event_document.hpp"
#include "game/events/core/event_kinds.hpp"

#include <algorithm>
#include <map>

namespace kb {
namespace {

using Type = SPECIAL_EVENT_TYPE;
using Sub = SPECIAL_EVENT_SUB_TYPE;

constexpr Saved<int> kRecommendedIndex{"CURRENT_RECOMMONDEDCONFIG_INDEX", 0};
constexpr Saved<int> kRecommendedReversed{"ReverseRecommondedContent", 0, Range<int>{0, 1}};

// Built at the first call, so kinds can register whatever the order in which source files
// initialise their statics.
std::vector<std::pair<std::string, std::string (*)()>>& thumbnailNames() {
    static std::vector<std::pair<std::string, std::string (*)()>> all;
    return all;
}

SavedAt<int> orderKey(DrillDownMenuType type) {
    // The key ends in the type's number, so renumbering the enum would hand the menus each other's
    // saved order.
    return SavedAt<int>{"DrillDownMenuOrder_" + std::to_string(static_cast<int>(type)), 0, Range<int>{0, 1}};
}

std::vector<TumbnailData> readThumbnails(const Json& list) {
    std::vector<TumbnailData> thumbnails;
    for (const Json& entry : list.items()) {
        entry.allowOnly({"event", "sub"});
        const TumbnailData thumbnail{namedField<Type>(entry["event"]), namedField<Sub>(entry["sub"])};
        // An empty name is the answer of `GetThumbnailName` for a pair that opens nothing, such as
        // an event listed under the wrong map, so a mistake in the document comes out at reading
        // and not at a tap.
        if (DrillDownMenuManager::GetThumbnailName(thumbnail.eventType, thumbnail.subEventType).empty())
            entry.fail("opens no content");
        thumbnails.push_back(thumbnail);
    }
    // Reports name the first two thumbnails of every menu.
    if (thumbnails.size() < 2) list.fail("expected two thumbnails or more");
    return thumbnails;
}

std::vector<TumbnailData> ordered(std::vector<TumbnailData> thumbnails, bool keep) {
    // Works on its own copy, so the configuration itself keeps the document's order from one
    // opening to the next.
    if (!keep) std::ranges::reverse(thumbnails);
    return thumbnails;
}

struct DefinedIntro {
    EventIntros::Open open;
    bool (*isShowing)() = nullptr;
};

// Each by the name of its kind.
template <class Intro> using ByKind = std::map<std::string, Intro, std::less<>>;

// The transparent `std::less<>` lets these maps be searched with a string_view, without building a
// string for each lookup.
ByKind<DefinedIntro>& intros() {
    static ByKind<DefinedIntro> defined;
    return defined;
}

ByKind<EventIntros::OpenLevel>& levelIntros() {
    static ByKind<EventIntros::OpenLevel> defined;
    return defined;
}

ByKind<std::function<void()>>& overLevelIntros() {
    static ByKind<std::function<void()>> defined;
    return defined;
}

ByKind<EventIntros::OpenOnHome>& homeIntros() {
    static ByKind<EventIntros::OpenOnHome> defined;
    return defined;
}

/// The kind that documents and the menus' slots name by its number.
std::string_view kindOf(Sub event) { return levelKind(event).name; }

} // namespace

DrillDownPopUpConfigurations DrillDownPopUpConfigurations::read(const Json& document) {
    document.allowOnly({"menus", "recommended"});
    DrillDownPopUpConfigurations read;
    for (const Json& menu : document["menus"].items()) {
        menu.allowOnly({"type", "title", "thumbnails"});
        ThumbnailConfigurations& made = read.configurations.emplace_back();
        made.type = namedField<DrillDownMenuType>(menu["type"]);
        made.titleTextKey = menu["title"].asText();
        made.thumbnails = readThumbnails(menu["thumbnails"]);
        // The new menu is already in the list and counts itself, so 1 is the normal result and 2
        // means a duplicate.
        if (std::ranges::count(read.configurations, made.type, &ThumbnailConfigurations::type) > 1)
            menu["type"].fail("a second menu of this type");
    }
    for (const Json& rotation : document["recommended"].items()) {
        rotation.allowOnly({"type", "sets"});
        RecommondedThumbnailConfigurations& made = read.recommended.emplace_back();
        made.type = namedField<DrillDownMenuType>(rotation["type"]);
        for (const Json& set : rotation["sets"].items()) made.popupDetails.push_back(readThumbnails(set));
        // `GetRecommondedConfiguration` falls back to set 0 without asking whether there is one,
        // so a rotation has to have at least one set.
        if (made.popupDetails.empty()) rotation["sets"].fail("expected a set or more");
    }
    return read;
}

std::string DrillDownMenuManager::GetEventType(DrillDownMenuType type) {
    switch (type) {
    case DrillDownMenuType::RECOMMENDED_CONTENT: return "recmmended_selection";
    case DrillDownMenuType::OPEN_WORLD_CONTENT: return "open_worlds_selection";
    case DrillDownMenuType::BUS_PARKING_CONTENT: return "bus_parking_selection";
    case DrillDownMenuType::SAFARI_CONTENT: return "safari_missions_selection";
    case DrillDownMenuType::FUN_CONTENT: return "fun_stuff_selection";
    default: return "";
    }
}

const LevelKind* DrillDownMenuManager::GetThumbnailKind(SPECIAL_EVENT_TYPE type, SPECIAL_EVENT_SUB_TYPE subType) {
    if (subType == Sub::NONE) return nullptr;
    const LevelKind& kind = levelKind(subType);
    // A kind on any map but the safari counts as the open world's. A slot whose type names the
    // other map gets null.
    const Type map = kind.map == LevelKind::Map::Safari ? Type::SAFARI_EVENT : Type::OPEN_WORLD_EVENT;
    return type == map ? &kind : nullptr;
}

std::string DrillDownMenuManager::GetThumbnailName(SPECIAL_EVENT_TYPE type, SPECIAL_EVENT_SUB_TYPE subType) {
    struct Name {
        Type type;
        const char* name;
    };
    // A kind's thumbnail stands among the slots of its map, named by its row or by the event it stands for.
    if (subType != Sub::NONE) {
        const LevelKind* kind = GetThumbnailKind(type, subType);
        if (!kind) return "";
        // Names given through `nameThumbnail` go before the kind's own row, and their function is
        // called at each request, so the name may change while the game runs. The row's name
        // serves only kinds that are events.
        for (const auto& [named, name] : thumbnailNames())
            if (EventKinds::event(named) == subType) return name();
        return kind->isEvent() ? kind->analytics.thumbnail : "";
    }
    // Without a sub type the slot stands for the garage or a whole map; another type gets the
    // empty name.
    constexpr Name kNames[] = {
        {Type::NONE, "garage"},
        {Type::SAFARI_EVENT, "safari"},
        {Type::OPEN_WORLD_EVENT, "open_world"},
    };
    for (const Name& each : kNames)
        if (each.type == type) return each.name;
    return "";
}

void DrillDownMenuManager::nameThumbnail(std::string_view kind, std::string (*name)()) {
    auto& all = thumbnailNames();
    // Dropping the earlier entry first leaves one name for each kind, the last one given.
    std::erase_if(all, [kind](const auto& entry) { return entry.first == kind; });
    all.emplace_back(kind, name);
}

bool DrillDownMenuManager::GetContentOrder(DrillDownMenuType type) {
    // True means the document's order. The recommended menu has its own flag, which turns after a
    // whole round of its sets, while the flags of the other menus turn at each `GetConfiguration`.
    if (type == DrillDownMenuType::RECOMMENDED_CONTENT) return kRecommendedReversed == 0;
    return GetDrillDownPopupOrder(type) == 0;
}

int DrillDownMenuManager::GetDrillDownPopupOrder(DrillDownMenuType type) { return orderKey(type).get(); }

void DrillDownMenuManager::SetDrillDownPopupOrder(DrillDownMenuType type, bool value) {
    // True stores 1, which `GetContentOrder` reads as reversed.
    orderKey(type) = value ? 1 : 0;
}

std::vector<TumbnailData> DrillDownMenuManager::GetConfiguration(const DrillDownPopUpConfigurations& configurations,
                                                                 DrillDownMenuType type) {
    // Turned before the list is ordered: a menu with nothing saved goes from 0 to 1 and first
    // shows reversed, then in the document's order, and so on. The turn is saved even when the
    // type has no menu and the result is empty.
    SetDrillDownPopupOrder(type, GetDrillDownPopupOrder(type) == 0);
    const auto found = std::ranges::find(configurations.configurations, type, &ThumbnailConfigurations::type);
    if (found == configurations.configurations.end()) {
        Log::error("There are no thumbnails for the menu {}", nameOf(type));
        return {};
    }
    return ordered(found->thumbnails, GetContentOrder(type));
}

std::vector<TumbnailData>
DrillDownMenuManager::GetRecommondedConfiguration(const DrillDownPopUpConfigurations& configurations,
                                                  DrillDownMenuType type) {
    const auto found = std::ranges::find(configurations.recommended, type, &RecommondedThumbnailConfigurations::type);
    if (found == configurations.recommended.end()) {
        Log::error("There are no recommended sets for {}", nameOf(type));
        return {};
    }
    const int count = static_cast<int>(found->popupDetails.size());
    int index = kRecommendedIndex;
    // A saved index can lie past the end once the document has fewer sets than before.
    if (index < 0 || index >= count) index = 0;
    // Taken before the index and the flag move on, so this opening shows what the last one saved
    // for it. With 3 sets and nothing saved, the recommended menu shows sets 0, 1 and 2 as
    // written, then 0, 1 and 2 reversed, then as written again.
    const std::vector<TumbnailData> shown = ordered(found->popupDetails[index], GetContentOrder(type));
    if (++index >= count) {
        index = 0;
        kRecommendedReversed = kRecommendedReversed == 0 ? 1 : 0;
    }
    kRecommendedIndex = index;
    return shown;
}

void EventIntros::define(std::string_view kind, Open open, bool (*isShowing)()) {
    // Defining a kind again replaces its intro. `isShowing` may be null, and then the kind does
    // not count in `EventIntros::isShowing`.
    intros().insert_or_assign(std::string(kind), DefinedIntro{std::move(open), isShowing});
}

bool EventIntros::has(std::string_view kind) { return intros().contains(kind); }

// NONE is turned away first, so it does not reach the level kind lookup in `kindOf`.
bool EventIntros::has(SPECIAL_EVENT_SUB_TYPE event) { return event != Sub::NONE && has(kindOf(event)); }

bool EventIntros::open(std::string_view kind, const std::string& source, std::function<void(bool)> closed) {
    const auto found = intros().find(kind);
    if (found == intros().end()) {
        // `closed` is dropped uncalled here, so a caller that gets false has to carry on by
        // itself.
        Log::error("{} has no intro to open", kind);
        return false;
    }
    // True says only that the opener was called; it has no answer of its own to pass on.
    found->second.open(source, std::move(closed));
    return true;
}

bool EventIntros::open(SPECIAL_EVENT_SUB_TYPE event, const std::string& source, std::function<void(bool)> closed) {
    if (event == Sub::NONE) {
        Log::error("{} has no intro to open", nameOf(event));
        return false;
    }
    return open(kindOf(event), source, std::move(closed));
}

bool EventIntros::isShowing() {
    return std::ranges::any_of(
        intros(), [](const auto& each) { return each.second.isShowing != nullptr && each.second.isShowing(); });
}

void EventIntros::defineLevelIntro(std::string_view kind, OpenLevel open) {
    levelIntros().insert_or_assign(std::string(kind), std::move(open));
}

bool EventIntros::hasLevelIntro(SPECIAL_EVENT_SUB_TYPE event) {
    return event != Sub::NONE && levelIntros().contains(kindOf(event));
}

bool EventIntros::openLevel(std::string_view kind, int eventId, int levelNo, const LevelIntroFrom& from) {
    const auto found = levelIntros().find(kind);
    // False when no intro is defined and also when the defined one declines, so `hasLevelIntro`
    // being true does not promise that this opens.
    return found != levelIntros().end() && found->second(eventId, levelNo, from);
}

bool EventIntros::openLevel(SPECIAL_EVENT_SUB_TYPE event, int eventId, int levelNo, const LevelIntroFrom& from) {
    return event != Sub::NONE && openLevel(kindOf(event), eventId, levelNo, from);
}

void EventIntros::defineOverLevel(std::string_view kind, std::function<void()> open) {
    overLevelIntros().insert_or_assign(std::string(kind), std::move(open));
}

bool EventIntros::hasOverLevel(SPECIAL_EVENT_SUB_TYPE event) {
    return event != Sub::NONE && overLevelIntros().contains(kindOf(event));
}

bool EventIntros::openOverLevel(SPECIAL_EVENT_SUB_TYPE event) {
    if (event == Sub::NONE) return false;
    const auto found = overLevelIntros().find(kindOf(event));
    if (found == overLevelIntros().end()) return false;
    found->second();
    return true;
}

void EventIntros::defineOnHome(std::string_view kind, OpenOnHome open) {
    homeIntros().insert_or_assign(std::string(kind), std::move(open));
}

bool EventIntros::hasOnHome(std::string_view kind) { return homeIntros().contains(kind); }

bool EventIntros::openOnHome(std::string_view kind, const std::string& source) {
    const auto found = homeIntros().find(kind);
    if (found == homeIntros().end()) {
        Log::error("{} has nothing to open on the home", kind);
        return false;
    }
    // The opener's own answer, so false can also come from a defined kind, and then without the
    // error logged above.
    return found->second(source);
}

} // namespace kb
