/*
 * Loads the figures for the chapters' levels and the list of levels with intro pictures. For the
 * figures, LoadDynamicData applies the shipped documents first and then, when online, the
 * downloaded ones; both go through applyDocument, which refuses a version older than the one
 * applied. Its results go to the store under keys that begin with the chapter's name.
 * LoadAllLevelsData reads its list from a resource and then fetches the pictures one by one.
 * LevelConfig draws scenes at random from its lists.
 */
#include "game/data/level_data.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/image.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/documents.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/text_values.hpp"
#include "platform/device.hpp"
#include "platform/http.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

// The references point to saved values that must outlive the table. Assigning through
// `appliedVersion` changes the store, not the constant row.
struct Source {
    GameMode chapter;
    const Saved<std::string>& address;
    const Saved<float>& appliedVersion;
};

// downloadDocuments pairs its requests with these rows by index, so both must keep the same order.
constexpr Source kSources[] = {
    {GameMode::School, QORSchoolChapterDataURL, dynamicVersionSchoolChapter},
    {GameMode::Field, QORFieldChapterDataURL, dynamicVersionFieldChapter},
    {GameMode::Teacher, QORTeacherChapterDataURL, dynamicVersionTeacherChapter},
    {GameMode::VIP, QORVIPChapterDataURL, dynamicVersionVIPChapter},
};

std::string shippedDocument(GameMode chapter) {
    return shippedText(toLower(nameOf(chapter)) + LoadDynamicData::LevelDataSuffix);
}

/// One field of every level; 0 where it is missing or unreadable.
template <class T>
std::vector<T> column(const Json& document, int levelCount, const char* field,
                      std::optional<T> (*parse)(const std::string&)) {
    // The result has one entry for each level even where the document has gaps, with level 1 at
    // index 0. With levels "1" and "3" present and a count of 3, the middle entry is 0.
    std::vector<T> values;
    for (int level = 1; level <= levelCount; ++level)
        values.push_back(parse(textOf(document[std::to_string(level)][field])).value_or(0));
    return values;
}

AllLevelData readLevelList(const std::string& text) {
    std::vector<LevelData> levels;
    for (const Json& level : Json::parse(text, "AllLevels")["_levelsData"].items())
        levels.push_back({level["IntroText"].asText(""), level["IntroImageLink"].asText(""),
                          level["DestinationName"].asText(""), level["isImageLoaded"].asBool(false)});
    return {levels};
}

/// Whether the picture at that address is now on the device.
Task<bool> cacheImage(int index, std::string address) {
    const std::string path = LoadAllLevelsData::imagePath(index);
    const SavedAt<std::string> cachedFrom{"ImageUrlGrumboldLevel_" + std::to_string(index)};
    // The address is compared, not just the file's presence, so a picture that moves to a new
    // address is fetched again.
    if (cachedFrom == address) co_return true;

    const platform::HttpRequest request = platform::http().get(address);
    co_await request.finished();
    // Decoding first keeps a reply that isn't a picture from replacing a good file.
    const std::optional<Image> image = request.ok() ? Image::decode(request.body()) : std::nullopt;
    if (!image || !writeFileAtomically(path, image->encodePng())) co_return false;
    // Recorded only after the file is written; a failed download or write leaves the old address,
    // and the next run tries again.
    cachedFrom = address;
    co_return true;
}

std::string drawFrom(const TextList& scenes) { return scenes.empty() ? "" : rng().pick(scenes); }

} // namespace

void LoadDynamicData::onAwake() { claimPersistentInstance(dynamicData, this); }

void LoadDynamicData::onStart() {
    // Versions are saved, so without this reset a higher one from an earlier session would keep
    // the shipped documents from being applied.
    for (const Source& source : kSources) source.appliedVersion = 0;
    LoadLevelData();
}

void LoadDynamicData::LoadLevelData() {
    // Gives every listed chapter its figures before any network reply, and without one.
    for (const Source& source : kSources) applyDocument(source.chapter, shippedDocument(source.chapter));
    // The check on `download_` keeps a second call from starting another download while one runs.
    if (!isOnline || isLevelDynamicDataLoaded || !isInternetAvailable() || download_.running()) return;
    download_ = run(downloadDocuments());
}

Routine LoadDynamicData::downloadDocuments() {
    std::vector<platform::HttpRequest> requests;
    for (const Source& source : kSources) requests.push_back(platform::http().get(source.address.get()));
    // All requests are made before the first wait, so none is held back until another has
    // finished.
    for (const platform::HttpRequest& request : requests) co_await request.finished();

    for (std::size_t i = 0; i < requests.size(); ++i) {
        const GameMode chapter = kSources[i].chapter;
        // A failed request falls back to the shipped text, which the version check refuses if
        // something newer is already applied.
        applyDocument(chapter, requests[i].ok() ? requests[i].body() : shippedDocument(chapter));
    }
    // Set even when requests failed; later calls of LoadLevelData then stop after the shipped
    // documents.
    isLevelDynamicDataLoaded = true;
}

void LoadDynamicData::applyDocument(GameMode chapter, const std::string& text) {
    const Source* source = std::ranges::find(kSources, chapter, &Source::chapter);
    const ChapterConfig* config = ChapterConfig::find(chapter);
    const Json document = parseOrAbsent(text, nameOf(chapter) + " level data");
    if (source == std::end(kSources) || !config || !document.isObject()) return;

    const float version = parseDecimal(textOf(document["Version"])).value_or(0);
    // An equal version is applied again: with 1.2 applied, 1.1 is skipped and 1.2 is written once
    // more. A missing version counts as 0.
    if (version < source->appliedVersion) return;
    const auto keep = [&](const char* suffix, const char* field, auto parse) {
        store::write(config->name() + suffix, column(document, config->ChapterLevelCount, field, parse), Flush::Later);
    };
    keep("_star_1", "Star_1", parseInt);
    keep("_star_2", "Star_2", parseInt);
    keep("_star_3", "Star_3", parseInt);
    keep("_bonus", "Level_Multiplier", parseDecimal);
    source->appliedVersion = version;
}

std::string LoadAllLevelsData::imagePath(int index) {
    return platform::device().dataFolder() + "/GrumboldLevelImg_" + std::to_string(index) + ".img";
}

void LoadAllLevelsData::onAwake() { claimPersistentInstance(instance, this); }

void LoadAllLevelsData::onStart() {
    // Without the resource, LD keeps what it had and the picture loop has only that to go through.
    if (const auto text = Resources::find<std::string>("AllLevels")) LD = readLevelList(*text);
    if (isInternetAvailable()) run(cacheImages());
}

Routine LoadAllLevelsData::cacheImages() {
    constexpr float kStartDelay = 0.5f;
    co_await seconds(kStartDelay);
    for (int i = 0; i < std::ssize(LD._levelsData); ++i) {
        // A copy, so the address stays valid across the wait below whatever happens to the list.
        const std::string address = LD._levelsData[i].IntroImageLink;
        if (address.empty()) continue;
        const bool cached = co_await cacheImage(i, address);
        // Only ever raised here; after a failure the level keeps the value read from the list.
        if (cached) LD._levelsData[i].isImageLoaded = true;
    }
}

// Draws anew on each call, so two calls may name different scenes; a caller that needs the same
// one twice must keep the result. An empty list gives an empty name.
std::string LevelConfig::GetLevelScene() const { return drawFrom(_levelScenes); }

std::string LevelConfig::GetEnvironmentScene() const { return drawFrom(_environmentScenes); }

} // namespace kb
