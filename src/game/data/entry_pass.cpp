#include "game/data/entry_pass.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/time_sources.hpp"
#include "game/data/unlocks.hpp"

#include <cmath>
#include <limits>

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kShippedConfig = "open_world/entry_pass.json";

std::optional<EntryPassConfig::Entry> readEntry(const Json& entry) {
    if (!entry.isObject() || !entry["key"].isText() || !entry["count"].isNumber()) return std::nullopt;
    const double count = entry["count"].asDouble();
    if (count != std::trunc(count) || std::abs(count) > std::numeric_limits<int>::max()) return std::nullopt;
    return EntryPassConfig::Entry{entry["key"].asText(), std::max(static_cast<int>(count), 0)};
}

std::optional<std::int64_t> savedStart() {
    return EntryPass::StartTime.exists() ? parseInteger(EntryPass::StartTime.get()) : std::nullopt;
}

} // namespace

EntryPassConfig EntryPassConfig::current() {
    EntryPassConfig config;
    config.read(Assets::text(kShippedConfig));
    if (const std::string remote = OpenWorldEntryData; !remote.empty() && !config.read(remote))
        Log::warn("openworld_entry_data has no usable entry: the entry pass keeps its shipped configuration");
    return config;
}

bool EntryPassConfig::read(std::string_view json) {
    std::vector<Entry> read;
    try {
        const Json list = Json::parse(json, "openworld_entry_data")["data"];
        if (list.isArray())
            for (const Json& item : list.items())
                if (std::optional<Entry> entry = readEntry(item)) read.push_back(std::move(*entry));
    } catch (const DocumentError&) {
        return false;
    }
    if (read.empty()) return false;
    entries = std::move(read);
    return true;
}

int EntryPassConfig::CountForKey(std::string_view key) const {
    const auto entry = std::ranges::find(entries, key, &Entry::key);
    return entry == entries.end() ? 0 : entry->count;
}

namespace EntryPass {

void SetStartTime() {
    if (IsOpenWorldUnlocked() || IsOpenWorldTimerEnabled == 0 || (savedStart() && !canSetTimer)) return;
    StartTime = std::to_string(ServerTimeManager::NOW());
}

Clock::TimePoint GetStartTime() { return TimeHelper::FromUnixTime(savedStart().value_or(ServerTimeManager::NOW())); }

int EntryPassVideoCounter() { return std::max(videosSaved.get(), 0); }

std::string firstTimeOr(const std::string& mode) {
    if (takenBefore.exists()) return mode;
    takenBefore = "true";
    return "ftue_" + mode;
}

} // namespace EntryPass
} // namespace kb
