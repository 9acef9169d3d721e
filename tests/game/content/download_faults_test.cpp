/*
 * Downloads the chapters' pack while the server, the network, the disk, the cache or the
 * configuration is made to fail, and checks what the player sees and what stays on the disk. Two
 * tables of faults feed the parameterised tests; single tests cover timing, cancelling, resuming
 * and the back key. Many tests spoil something, wait for the dialog or result it leads to, then
 * repair it and expect the next try to succeed. The helpers judge by counters that run through the
 * whole test, so expectNothingKept belongs before the first completion and expectToFinish after
 * one.
 */
#include "content_test.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/content/dialogs/download_popups.hpp"
#include "game/shell/back_key.hpp"
#include "support/scoped.hpp"

#include <functional>

namespace kb {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;

constexpr auto kDownloading = "ChapterDownloadPopup";
constexpr auto kError = "MapDownloadErrorPopup";
constexpr auto kNoRoom = "LowMemoryPopup";

// The using line makes these members public, because the functions in the table of mishaps are not
// members and reach the fixture from outside.
class ChapterDownload : public ContentTest {
public:
    using ContentTest::onServer, ContentTest::server, ContentTest::services;

    void damageThePack() {
        std::string bytes = wholePack;
        // Changes one byte a little way behind the first ".json" in the pack. XOR with a value
        // other than zero always alters the byte, and the length stays the same, so a check of the
        // size alone cannot notice it.
        bytes[bytes.find(".json") + 40] ^= 0x55;
        writeFileAtomically(onServer("chapters"), bytes);
    }

protected:
    void startDownloading() {
        Facade::DownloadChapters(completed);
        ASSERT_TRUE(shows(kDownloading));
    }
    void expectNothingKept() {
        runFrames(2);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(content::DownloadManager::Instance().IsFileDownloaded("chapters"));
        // Looks at the folder itself as well as the manager's answer, so that a partial file left
        // behind without an index entry is found too.
        EXPECT_TRUE(!fs::exists(profile / "Ziv") || fs::is_empty(profile / "Ziv"));
        EXPECT_FALSE(SceneManager::canLoad("Teacher_Level_1"));
    }
    /// With `eachFrame` called before each frame.
    void expectToFinish(double withinSeconds = 10, const std::function<void()>& eachFrame = {}) {
        // A completion alone is not enough: the dialogs have to be gone as well. The hook runs
        // inside the condition, before it is evaluated.
        const auto done = [&] {
            if (eachFrame) eachFrame();
            return completions > 0 && dialog().empty();
        };
        ASSERT_TRUE(runUntil(done, withinSeconds)) << dialog();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(readFile(inCache("chapters")), wholePack);
        EXPECT_TRUE(SceneManager::canLoad("Teacher_Level_1"));
        // Has the index written out, so that the fresh manager below reads from the disk what the
        // next start of the game would find, rather than what this one holds in memory.
        content::DownloadManager::Instance().OnQuit();
        EXPECT_TRUE(content::CacheManager(profile.path(), "Ziv").FileDownloaded(addressOf("chapters")));
    }

    /// Of every file in the download cache, whole or not.
    std::uintmax_t bytesInCache() const {
        std::uintmax_t bytes = 0;
        if (fs::exists(profile / "Ziv"))
            for (const auto& file : fs::directory_iterator(profile / "Ziv")) bytes += file.file_size();
        return bytes;
    }

    // Requires the download dialog to stay in front until the completion, so an error or a
    // question appearing on the way fails the test. The loop stops at the completion, with the
    // dialog possibly still open.
    void expectTheBarToRiseUntilDone() {
        for (float shown = 0; completions == 0; runFrames()) {
            ASSERT_EQ(dialog(), kDownloading);
            // std::exchange hands back the previous value while storing the current one, so one
            // line compares and remembers. Equal values pass: the bar may stand still but not
            // fall.
            ASSERT_GE(ShowDownloadWallPopup::currentProgress,
                      std::exchange(shown, ShowDownloadWallPopup::currentProgress));
        }
    }

    // Read after the base class has copied the packs and before a test can touch them, so it
    // serves both for comparing and for repairing the server's file.
    const std::string wholePack = *readFile(onServer("chapters"));
};

// One row of the table: how to cause the trouble, the dialog it must end in, and how many
// downloads of the pack the server must have counted by then. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct Mishap {
    const char* name;
    void (*arrange)(ChapterDownload&);
    const char* dialog;
    int downloads;
};

// Being a template over the fault, it gives a separate plain function for each one. That fits the
// table's function pointer and lets a test recognise a row by comparing pointers.
template <UnreliableServer::Fault fault> void onTheServer(ChapterDownload& test) { test.server.misbehave(fault); }

/// The chapters' pack, with that document in it.
void withDocument(ChapterDownload& test, const std::string& name, const std::string& text) {
    // Reads all the entries and writes them back, so the pack stays a well-formed archive and just
    // the document's content is at fault. A name that is already there is replaced, a new one is
    // added.
    Archive::Entries entries = Archive::read(test.onServer("chapters"));
    entries[name] = text;
    Archive::write(test.onServer("chapters"), entries);
}

/// The chapters' pack, with one of its lessons in place of the one that it ships.
void withLesson(ChapterDownload& test, const std::string& lesson) {
    withDocument(test, "lessons/Teacher_Level_2.json", lesson);
}

// Builds a route that goes back and forth between two names: 3 gives elm_4, high_4, elm_4. Values
// below 1 still give one name.
std::string lessonWithRoute(int names) {
    std::string route = R"("elm_4")";
    for (int i = 1; i < names; ++i) route += i % 2 ? R"(, "high_4")" : R"(, "elm_4")";
    return R"({"start": "elm_villas", "route": [)" + route + R"(], "stops": [{"drop_off": "market"}]})";
}

std::string lessonOfManyFields() {
    std::string text = R"({"start": "elm_villas")";
    // Stops at the first field that takes the text past the limit, so the document is too large by
    // its length while its syntax stays valid.
    for (int i = 0; text.size() <= Json::kLargestDocument; ++i) text += fmt::format(R"(, "field_{}": {})", i, i);
    return text + "}";
}

using enum UnreliableServer::Fault;

// The last column tells how far a try got. Zero means that it ended before the body was asked for,
// as with a declared length that cannot fit; one means that the body was requested and then
// refused; the stall gives two, the first try and the single retry that the test allows.
const Mishap kMishaps[] = {
    {"NotFound", onTheServer<NotFound>, kError, 1},
    {"ServerError", onTheServer<ServerError>, kError, 1},
    {"Stall", onTheServer<Stall>, kError, 2},
    {"CutMidFile", onTheServer<Cut>, kError, 1},
    {"LengthQueryUnanswered", onTheServer<SilentOnHead>, kError, 0},
    {"HugeDeclaredLength", onTheServer<HugeLength>, kNoRoom, 0},
    {"GoneFromTheServer", [](ChapterDownload& test) { fs::remove(test.onServer("chapters")); }, kError, 0},
    {"DamagedPack", [](ChapterDownload& test) { test.damageThePack(); }, kError, 1},
    {"LessonWithAFieldOfTheWrongType",
     [](ChapterDownload& test) { withLesson(test, R"({"start": "elm_villas", "stops": {"drop_off": "market"}})"); },
     kError, 1},
    {"LessonWithNoStops",
     [](ChapterDownload& test) { withLesson(test, R"({"start": "elm_villas", "route": ["elm_4"], "stops": []})"); },
     kError, 1},
    {"LessonWithAnEnormousRoute", [](ChapterDownload& test) { withLesson(test, lessonWithRoute(20'000)); }, kError, 1},
    {"VehicleWithAPartThatDoesNotExist",
     [](ChapterDownload& test) {
         withDocument(test, "vehicles/odd_van.json",
                      R"({"shape": "van", "extras": ["sail"], "paint": "#FFFFFF", "plate": "A", "engine": "car",
                          "top_speed": 60})");
     },
     kError, 1},
    {"LessonOfManyFields", [](ChapterDownload& test) { withLesson(test, lessonOfManyFields()); }, kError, 1},
    {"PackWithAnEscapingName",
     [](ChapterDownload& test) {
         Archive::write(test.onServer("chapters"), {{"../preferences.db", "{}"}});
     },
     kError, 1},
    {"TooLittleDisk",
     [](ChapterDownload& test) {
         // The pack becomes 3 MiB against 2 MB of free space, so its announced length is already
         // too much and no download is counted.
         fs::resize_file(test.onServer("chapters"), 3 << 20);
         test.services.device().limitFreeDiskMb(2);
     },
     kNoRoom, 0},
    {"Offline", [](ChapterDownload& test) { test.services.device().setOnline(false); }, kError, 0},
};

class ChapterDownloadMishap : public ChapterDownload, public ::testing::WithParamInterface<Mishap> {};

// Runs each row twice over: once with the trouble, up to the dialog and the player's answer, and
// once after the repair, which must end in a complete pack.
TEST_P(ChapterDownloadMishap, EndsInADialogThatWaitsForThePlayerAndTheNextTryWorks) {
    downloadConfig().retryCount = 1;
    // Nothing answers the length query in this row, so the time-out alone ends it. Shortened, it
    // leaves the dialog well within the 60 seconds allowed below.
    if (GetParam().arrange == onTheServer<SilentOnHead>) downloadConfig().requestTimeout = 3;
    GetParam().arrange(*this);

    Facade::DownloadChapters(completed);
    ASSERT_TRUE(shows(GetParam().dialog, 60)) << dialog();
    // The dialog must neither close by itself nor be followed by another attempt in this time,
    // which is why the downloads are counted afterwards.
    runSeconds(20);
    EXPECT_EQ(dialog(), GetParam().dialog);
    EXPECT_EQ(server.downloadsOf("chapters"), GetParam().downloads);
    photographScreen(GetParam().dialog);
    answer("Ok");
    EXPECT_EQ(dialog(), "");
    expectNothingKept();

    // Undoes whatever the row may have done to the server, the pack or the network. The limit on
    // the disk is left as it is, so the shipped pack has to fit within it.
    server.misbehave(None);
    writeFileAtomically(onServer("chapters"), wholePack);
    services.device().setOnline(true);
    Facade::DownloadChapters(completed);
    expectToFinish();
}

INSTANTIATE_TEST_SUITE_P(All, ChapterDownloadMishap, ::testing::ValuesIn(kMishaps),
                         [](const auto& row) { return row.param.name; });

TEST_F(ChapterDownload, ABodyThatGoesOnPastItsAnnouncedLengthIsCutThere) {
    // The 1 makes the fault pass after one download: the second try at the end succeeds without a
    // call that ends it.
    server.misbehave(Endless, 1);
    Facade::DownloadChapters(completed);
    std::uintmax_t mostWritten = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            // Sampled while waiting, because the file is gone once the failure has been dealt with
            // and its size could not be read then.
            mostWritten = std::max(mostWritten, bytesInCache());
            return dialog() == kError;
        },
        20))
        << dialog();
    EXPECT_LE(mostWritten, wholePack.size());
    EXPECT_EQ(server.downloadsOf("chapters"), 1);
    answer("Ok");
    expectNothingKept();

    Facade::DownloadChapters(completed);
    expectToFinish();
}

TEST_F(ChapterDownload, WhatIsWrittenCountsAgainstTheFreeSpaceWhenNoLengthIsAnnounced) {
    fs::resize_file(onServer("chapters"), 4 << 20);
    // The file has just changed its size, and the speed set by the constructor was meant for the
    // old one.
    paceFor("chapters");
    services.device().limitFreeDiskMb(2);
    server.misbehave(NoLength);
    initialise();
    // Goes to the download manager directly, below the dialogs, so that the process's own message
    // can be read. That is why initialise has to run first.
    const auto process = content::DownloadManager::Instance().Download("chapters", false);
    process->Send();
    std::uintmax_t mostWritten = 0;
    ASSERT_TRUE(runUntil([&] {
        mostWritten = std::max(mostWritten, bytesInCache());
        return !process->IsInProgress();
    }));
    EXPECT_EQ(process->Message(), "LowMemory");
    // The bound leaves 1 MiB above the free space for what was written before the check took hold.
    // The file's 4 MiB lie above it, so a download that was never stopped would break it.
    EXPECT_LE(mostWritten, std::uintmax_t{3} << 20) << "what the disk may hold";
    expectNothingKept();
}

// Announcing no length, a body that comes a piece a frame, and reaches the game over four seconds of its clock, twice
// as long as the request's time-out and the check on its progress could let a stuck one run, is never taken for stuck.
TEST_F(ChapterDownload, ASlowSteadyDownloadIsNeverCutOff) {
    downloadConfig().requestTimeout = 1;
    downloadConfig().progressCheckInterval = 1;
    services.http().setDownloadSpeed(static_cast<double>(wholePack.size()) / 4);
    server.misbehave(Trickle);
    startDownloading();
    const double started = Time::realTime();
    // The server sends a piece when trickle is called, so without this hook the body would not
    // move on.
    expectToFinish(30, [this] { server.trickle(); });
    EXPECT_GT(Time::realTime() - started, 3.5) << "over sooner than the time-out and the check could cut it off";
    EXPECT_EQ(server.downloadsOf("chapters"), 1);
}

TEST_F(ChapterDownload, TheBarOnlyRisesAndEndsFull) {
    startDownloading();
    runSeconds(1);
    photographScreen(kDownloading);
    expectTheBarToRiseUntilDone();
    // Has to be read before expectToFinish, which waits until the dialog with this text is gone.
    EXPECT_THAT(shownTexts(), Contains("100%"));
    expectToFinish();
}

TEST_F(ChapterDownload, AStallThatPassesIsRetriedUnseenAndIndexed) {
    // Stalls once. The bar's check then proves that the retry stays out of sight: the download
    // dialog remains in front and its progress does not drop back, though the server counts a
    // second download.
    server.misbehave(Stall, 1);
    startDownloading();
    expectTheBarToRiseUntilDone();
    expectToFinish(30);
    EXPECT_EQ(server.downloadsOf("chapters"), 2);
}

TEST_F(ChapterDownload, GoesOnByItselfWhenTheNetworkIsBack) {
    startDownloading();
    // About half of the two seconds that the download lasts, so the network goes away with part of
    // the pack received.
    runSeconds(1);
    services.device().setOnline(false);
    ASSERT_TRUE(shows(kError));
    runSeconds(5);
    expectNothingKept();
    // No button is pressed here: the error dialog has to disappear and the download has to
    // complete by themselves.
    services.device().setOnline(true);
    expectToFinish();
}

TEST_F(ChapterDownload, CancellingAsksFirstAndKeepsNothing) {
    // Stretches the download to about six seconds, since answering takes 0.4 seconds a time and
    // the pack must still be on its way at the second Cancel.
    services.http().setDownloadSpeed(static_cast<double>(wholePack.size()) / 6);
    startDownloading();
    answer("Cancel");
    EXPECT_EQ(dialog(), "ChapterDownloadCancelPopup");
    runSeconds(0.4);
    photographScreen(dialog());
    answer("No");
    EXPECT_EQ(dialog(), kDownloading);
    answer("Cancel");
    answer("Yes");
    // Longer than the whole download would have taken, so one that went on behind the closed
    // dialog would have completed and be noticed below.
    runSeconds(10);
    EXPECT_EQ(dialog(), "");
    expectNothingKept();

    // This time the question is still open when the download ends.
    startDownloading();
    answer("Cancel");
    // Passes only if the open question goes away without an answer, as it waits for there to be no
    // dialog.
    expectToFinish();
}

TEST_F(ChapterDownload, ADamagedIndexOnlyCostsTheDownload) {
    writeFileAtomically(inCache("chapters"), "half a pack");
    // The entry claims 11 of 11 bytes, just the length of "half a pack". Were the index readable,
    // the bad file would count as downloaded.
    const std::string index = content::CacheIndex::encode({{addressOf("chapters"), {"chapters", 11, 11, true}}});
    // Three bytes short, the index ends inside its last entry, and decoding throws.
    writeFileAtomically(profile / "ZivCacheInfo", index.substr(0, index.size() - 3));
    startDownloading();
    expectToFinish();
}

struct GoneBad {
    const char* name;
    std::string (*damage)(std::string pack);
};

// One file is far too short to be a pack, the other has its full length and a single changed byte,
// so between them they need more than a check of the size.
const GoneBad kCachedPacksGoneBad[] = {
    {"Cut", [](std::string) { return std::string("half a pack"); }},
    {"OneEntryDamaged",
     [](std::string pack) {
         pack[pack.find(".json") + 40] ^= 0x55;
         return pack;
     }},
};

class CachedPackGoneBad : public ChapterDownload, public ::testing::WithParamInterface<GoneBad> {};

// A bad pack in the cache is noticed when it is opened, not before. The first load must report a
// failure without downloading and remove both file and entry; the second then finds nothing cached
// and fetches the pack.
TEST_P(CachedPackGoneBad, FailsOnceIsDroppedFromTheIndexAndIsFetchedAgain) {
    const std::string damaged = GetParam().damage(wholePack);
    writeFileAtomically(inCache("chapters"), damaged);
    // The index gets the damaged file's own length, so the entry and the file agree and nothing
    // gives the damage away early.
    const auto size = static_cast<std::int64_t>(damaged.size());
    writeFileAtomically(profile / "ZivCacheInfo",
                        content::CacheIndex::encode({{addressOf("chapters"), {"chapters", size, size, true}}}));
    Facade::LoadScenes({"Teacher_Level_1"}, completed, failed);
    ASSERT_TRUE(runUntil([&] { return failures == 1; }));
    EXPECT_EQ(server.downloadsOf("chapters"), 0);
    // Writes the index out, so that the manager created in the next line shows that the entry is
    // gone from the disk too.
    content::DownloadManager::Instance().OnQuit();
    EXPECT_FALSE(content::CacheManager(profile.path(), "Ziv").GetCacheInfo(addressOf("chapters")));
    EXPECT_FALSE(fs::exists(inCache("chapters")));

    Facade::LoadScenes({"Teacher_Level_1"}, completed, failed);
    expectToFinish();
    EXPECT_EQ(server.downloadsOf("chapters"), 1);
}

INSTANTIATE_TEST_SUITE_P(All, CachedPackGoneBad, ::testing::ValuesIn(kCachedPacksGoneBad),
                         [](const auto& row) { return row.param.name; });

TEST_F(ChapterDownload, TheBackKeyAnswersTheDialogInFront) {
    Object::create("BackKey").add<ZivBackButtonHelper>();
    runSeconds(5);
    // Frames run between pressing and releasing, so that the game sees both states of the key
    // rather than just the last one.
    const auto pressBack = [this] {
        for (const bool down : {true, false}) {
            Input::Feed::key(Key::Escape, down);
            runFrames();
        }
    };
    services.device().setOnline(false);
    Facade::DownloadChapters(completed);
    ASSERT_TRUE(shows(kError));
    pressBack();
    EXPECT_EQ(dialog(), "");

    services.device().setOnline(true);
    // Six seconds leave time to press the key in three dialogs before the download ends and closes
    // them.
    services.http().setDownloadSpeed(static_cast<double>(wholePack.size()) / 6);
    Facade::DownloadChapters(completed);
    ASSERT_TRUE(shows("ChapterDownloadWaitPopup"));
    pressBack();
    EXPECT_EQ(dialog(), "ChapterDownloadWaitPopup") << "a wait has no way out";
    ASSERT_TRUE(shows(kDownloading));
    pressBack();
    EXPECT_EQ(dialog(), "ChapterDownloadCancelPopup");
    pressBack();
    EXPECT_EQ(dialog(), kDownloading) << "the question is answered no";
    expectToFinish();
}

TEST_F(ChapterDownload, OnlyTheProviderWithoutATransportResumesFromWhatTheCacheHolds) {
    content::DownloadManager& downloader = content::DownloadManager::Instance();
    // Set too early on purpose: Initialize loads the configuration and replaces it. Hence the
    // address and path are set after each Initialize below.
    downloader.SetRemoteBaseUrl("/elsewhere/");
    downloadConfig().requestProvider = content::RequestProviderType::HTTPCLIENT;
    // File and index agree on 40 bytes out of an expected 100, which is the saved progress of 0.4
    // checked below.
    writeFileAtomically(inCache("chapters"), wholePack.substr(0, 40));
    writeFileAtomically(profile / "ZivCacheInfo",
                        content::CacheIndex::encode({{addressOf("chapters"), {"chapters", 40, 100, false}}}));
    ASSERT_TRUE(downloader.Initialize());
    EXPECT_NE(downloader.Config().remoteBaseURL, "/elsewhere/") << "set before the configuration was loaded";
    downloader.SetRemoteBaseUrl(Facade::AssetBundleURL);
    downloader.SetRelativeDownloadPath("android");

    const auto resumable =
        std::dynamic_pointer_cast<content::ResumableDownloadProcess>(downloader.Download("chapters", false));
    // The cast gives null for a process of another type, so this also proves which kind the
    // provider makes.
    ASSERT_TRUE(resumable);
    EXPECT_FLOAT_EQ(resumable->GetSavedProgress(), 0.4f);
    resumable->Send();
    ASSERT_TRUE(runUntil([&] { return !resumable->IsInProgress(); }, 5)) << "it must not wait for ever";
    EXPECT_EQ(resumable->Message(), "Error");
    EXPECT_FALSE(downloader.IsFileDownloaded("chapters"));

    downloadConfig().requestProvider = content::RequestProviderType::WEBREQUEST;
    ASSERT_TRUE(downloader.Initialize());
    downloader.SetRemoteBaseUrl(Facade::AssetBundleURL);
    downloader.SetRelativeDownloadPath("android");
    const auto process = downloader.Download("chapters", false);
    EXPECT_FALSE(std::dynamic_pointer_cast<content::ResumableDownloadProcess>(process));
    process->Send();
    ASSERT_TRUE(runUntil([&] { return process->IsCompleted(); }));
    // Equal to the whole pack, so the 40 bytes from before were neither kept in front of the new
    // ones nor taken for the result.
    EXPECT_EQ(readFile(inCache("chapters")), wholePack);
}

TEST_F(ChapterDownload, AHostileManifestIsRefusedAndNotKept) {
    services.http().setDownloadSpeed(1e6);
    // These lead out of the cache folder in three ways: directly, by an absolute path, and behind
    // a harmless start, as a/../../lock comes down to ../lock.
    for (const char* name : {"../preferences.db", "/etc/passwd", "a/../../lock"}) {
        serveManifest(fmt::format(R"({{"chapters": ["{}"]}})", name));
        Facade::DownloadChapters(completed);
        ASSERT_TRUE(shows(kError)) << name;
        answer("Ok");
        expectNothingKept();
    }
    // Succeeds only if the manifest is fetched anew: had a refused one been kept, this empty one
    // would never be read.
    serveManifest("{}");
    Facade::DownloadChapters(completed);
    expectToFinish();
}

TEST_F(ChapterDownload, AnUnusableConfigurationFailsWhoeverWaits) {
    int announced = 0;
    const ScopedSubscription heard(handler().OnInitializationFailed, [&] { ++announced; });
    const std::function<void()> spoilers[] = {
        [] { Resources::remove<content::DownloadConfig>(content::DownloadConfig::ResourcePath); },
        [] { handlerConfig().assetDeliveryAgentType = content::AssetDeliveryAgentTypes::COMBINE_DELIVERY; },
        [] { Resources::remove<content::AssetHandlerConfig>("Android/Configs/AssetHandlerConfig"); },
    };
    // Nothing is restored between the rounds, so the faults add up. Each load must call its
    // failure callback and raise the event once, which makes three of both.
    for (const auto& spoil : spoilers) {
        spoil();
        Facade::LoadScenes({"Teacher_Level_1"}, completed, failed);
        runSeconds(1);
    }
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(announced, 3);

    // The attempt in the background has no retry action, and takes its own dialog away.
    services.device().setOnline(false);
    Facade::instance->Init();
    ASSERT_TRUE(shows("DownloadErrorPopup"));
    services.device().setOnline(true);
    // An empty name waits for the dialog to go, here within one second and without an answer.
    EXPECT_TRUE(shows("", 1));
}

} // namespace
} // namespace kb
