#pragma once

#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "game/data/named_enum.hpp"
#include "game/events/core/event_base.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

/// One reader for the documents that list a kind's events and their levels:
///
///     {"_levelsData": [{"eventId": 1, "levelType": "Bus_Parkg_lvl_1", "levels": [{"levelNo": 1, ...}, ...]}, ...]}
///
/// It checks what every kind shares, naming the file and the field of the first mistake: ids from 1 (or the kind's
/// `firstId`) without gaps
/// (a menu, a marker or a saved replay finds event n at place n), the level type where the kind has one, level
/// numbers from 1 and once each, a level 1 in every event, and no more events or levels than a menu could list. The
/// kind reads and checks its own level's fields.
///
/// A kind's event record derives from `EventData` and has a `Level` type with an int `levelNo`, a list of them,
/// `int noOfLevelsInThisLevelType`, and, if its format names a level type, `std::string levelType`. A new kind:
///
///     // school_trip_data.hpp
///     struct SchoolTripSpecialEventData : EventData {
///         struct SchoolTripSpecialEventLevelData { int levelNo = 1; std::string sceneToLoad; ... };
///         using Level = SchoolTripSpecialEventLevelData;
///         int noOfLevelsInThisLevelType = 0;
///         std::vector<Level> schoolTripSpecialEventLevelDatas;
///         const Level* GetSpecialEventIndex(int levelNo) const { return
///         levelNumbered(schoolTripSpecialEventLevelDatas, levelNo); } static const
///         EventDocumentFormat<SchoolTripSpecialEventData> kDocument;
///     };
///     using SchoolTripSpecialEventlDataCollection = EventDataCollection<SchoolTripSpecialEventData>;
///
///     // school_trip_data.cpp: the level's own fields, each checked with `Json::fail`
///     Level readLevel(const Json& level) { level.allowOnly({"levelNo", "sceneToLoad", ...}); ... }
///     const EventDocumentFormat<SchoolTripSpecialEventData> SchoolTripSpecialEventData::kDocument{
///         .assetName = "events/SchoolTripSpecialEventData.json", .kindName = "school-trip",
///         .levels = &SchoolTripSpecialEventData::schoolTripSpecialEventLevelDatas, .readLevel = readLevel};
///
/// Then `SchoolTripSpecialEventlDataCollection::shipped()` is the shipped document, read once, and
/// `collection.levelToStart(id, level)` the level a loader starts, or null (logged) if the document lacks it.
template <class Event> struct EventDocumentFormat {
    using Level = typename Event::Level;
    /// Several times the most that a kind ships or a pack brings.
    static constexpr int kMostEvents = 200;
    static constexpr int kMostLevels = 100;

    const char* assetName = "";
    /// For messages: "bus-parking", "academy".
    const char* kindName = "";
    std::vector<Level> Event::*levels = nullptr;
    /// Reads one level, checking its own fields; `levelNo` is checked after.
    Level (*readLevel)(const Json& level) = nullptr;
    /// "Bus_Parkg_lvl_": every event's "levelType" is this and its id. Empty: events have no level type.
    std::string_view levelTypePrefix;
    /// The first event's id; the others follow it without gaps.
    int firstId = 1;
};

/// A document's field that names a member of `E`.
template <NamedEnum E> E namedField(const Json& field) {
    const std::optional<E> value = parseEnum<E>(field.asText());
    if (!value) field.fail("is not one of the names it may be");
    return *value;
}

/// The first level numbered so, or null.
template <class Level> const Level* levelNumbered(const std::vector<Level>& levels, int levelNo) {
    const auto found = std::ranges::find(levels, levelNo, &Level::levelNo);
    return found == levels.end() ? nullptr : &*found;
}

/// A kind's events as its document lists them: event n at place n.
template <class Event> class EventDataCollection {
public:
    using Level = typename Event::Level;
    static constexpr bool kHasLevelType = requires(const Event& event) { event.levelType; };

    /// Reads and checks a document by `Event::kDocument`; a wrong one throws a `DocumentError` naming file and field.
    static EventDataCollection read(const Json& document);
    /// The shipped document, read once.
    static const EventDataCollection& shipped() {
        static const EventDataCollection collection = read(Assets::json(Event::kDocument.assetName));
        return collection;
    }

    const std::vector<Event>& LevelsData() const { return levels_; }
    /// Null if the collection lacks that id.
    const Event* GetData(int id) const {
        const int place = id - Event::kDocument.firstId;
        return place >= 0 && place < std::ssize(levels_) ? &levels_[static_cast<std::size_t>(place)] : nullptr;
    }
    /// The event whose level type is that name.
    std::optional<int> GetLevelEventId(std::string_view levelType) const requires kHasLevelType {
        const auto found = std::ranges::find(levels_, levelType, &Event::levelType);
        if (found == levels_.end()) return std::nullopt;
        return found->eventId;
    }
    /// That event's level; null if the collection lacks either.
    const Level* levelOf(int eventId, int levelNo) const {
        const Event* event = GetData(eventId);
        return event ? levelNumbered(event->*Event::kDocument.levels, levelNo) : nullptr;
    }
    /// The level that a loader starts; null, and logged, if the collection lacks the event or its level, as an id
    /// kept from an older document or a miswired menu would.
    const Level* levelToStart(int eventId, int levelNo) const {
        const Level* level = levelOf(eventId, levelNo);
        if (!level) Log::warn("There is no {} event {} with a level {}", Event::kDocument.kindName, eventId, levelNo);
        return level;
    }

private:
    std::vector<Event> levels_;
};

template <class Event> EventDataCollection<Event> EventDataCollection<Event>::read(const Json& document) {
    const EventDocumentFormat<Event>& format = Event::kDocument;
    document.allowOnly({"_levelsData"});
    EventDataCollection collection;
    for (const Json& json : document["_levelsData"].items(format.kMostEvents)) {
        json.allowOnly({"eventId", "levelType", "levels"});
        Event event;
        event.eventId = json["eventId"].asInt();
        const int expected = format.firstId + static_cast<int>(collection.levels_.size());
        if (event.eventId != expected)
            json["eventId"].fail(
                fmt::format("the ids run from {} without gaps, so this one is {}", format.firstId, expected));
        if constexpr (kHasLevelType) {
            event.levelType = json["levelType"].asText();
            if (event.levelType != fmt::format("{}{}", format.levelTypePrefix, event.eventId))
                json["levelType"].fail(fmt::format("an event's level type is {}<its id>", format.levelTypePrefix));
        } else if (json.has("levelType")) {
            json["levelType"].fail("this kind's events have no level type");
        }
        std::vector<Level>& levels = event.*format.levels;
        for (const Json& level : json["levels"].items(format.kMostLevels)) {
            Level read = format.readLevel(level);
            if (read.levelNo < 1) level["levelNo"].fail("levels are numbered from 1");
            if (levelNumbered(levels, read.levelNo)) level["levelNo"].fail("another level has this number");
            levels.push_back(std::move(read));
        }
        if (!levelNumbered(levels, 1)) json["levels"].fail("every event has a level 1");
        event.noOfLevelsInThisLevelType = static_cast<int>(levels.size());
        collection.levels_.push_back(std::move(event));
    }
    return collection;
}

} // namespace kb
