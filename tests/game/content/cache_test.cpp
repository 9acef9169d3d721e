/*
 * Checks the cache index and the cache manager on files in a temporary folder, and the text form
 * of byte counts. One test compares the index with literal bytes; the manager's tests go through
 * encode and decode, so they would not notice a layout changed in both. Saving and clearing are
 * followed by flush before the disk is looked at.
 */
#include "engine/core/assets.hpp"
#include "game/content/bundles/utility.hpp"
#include "game/content/downloader/cache_manager.hpp"
#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>

namespace kb::content {
namespace {

using namespace std::string_literals;

TEST(CacheIndex, KeepsItsByteLayoutAndIgnoresWhatFollows) {
    const std::string address = '/' + std::string(199, 'a');
    const CacheLibrary library{{address, {"car", 258, -1, true}}};
    // A four-byte count of entries, lowest byte first, then the address behind its length in
    // groups of seven bits: 0xC8 0x01 is 72 + 128 = 200. The sizes take eight bytes, 258 being 2 +
    // 1 * 256. The s suffix keeps the zero bytes in the string.
    const std::string bytes = "\1\0\0\0\xC8\1"s + address + "\3car\2\1\0\0\0\0\0\0"s + std::string(8, '\xFF') + '\1';
    EXPECT_EQ(CacheIndex::encode(library), bytes);

    CacheLibrary read;
    CacheIndex::decode(bytes + "left over", read);
    EXPECT_EQ(read, library);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        read.clear();
        EXPECT_THROW(CacheIndex::decode(bytes.substr(0, length), read), std::runtime_error) << length;
    }
}

TEST(CacheManager, TrustsOnlyEntriesWhoseFileIsInsideTheCache) {
    const TemporaryFolder storage;
    // The file for "/unfinished" exists, so its entry alone says that it is not downloaded;
    // preferences.db exists too, so the entries naming it cannot be dropped as missing.
    for (const char* file : {"Ziv/chapters", "Ziv/unfinished", "preferences.db"})
        writeFileAtomically(storage / file, "x");
    writeFileAtomically(storage / "ZivCacheInfo",
                        CacheIndex::encode({
                            {"http://127.0.0.1:4000/packs/chapters", {"chapters", 1, 1, true}},
                            {"/unfinished", {"unfinished", 0, 9, false}},
                            {"/gone", {"gone", 1, 1, true}},
                            {"/above", {"../preferences.db", 1, 1, true}},
                            {"/absolute", {storage / "preferences.db", 1, 1, true}},
                        }));
    CacheManager cache(storage.path(), "Ziv");
    EXPECT_EQ(cache.CacheFolder(), storage.path() + "/Ziv");
    EXPECT_EQ(cache.GetPath("chapters"), cache.CacheFolder() + "/chapters");
    EXPECT_TRUE(cache.FileDownloaded("/packs/chapters"));
    EXPECT_FALSE(cache.FileDownloaded("/unfinished"));
    for (const char* dropped : {"/gone", "/above", "/absolute"}) EXPECT_FALSE(cache.GetCacheInfo(dropped)) << dropped;

    cache.ClearCache();
    cache.flush();
    EXPECT_FALSE(readFile(storage / "Ziv/chapters"));
    EXPECT_FALSE(readFile(storage / "ZivCacheInfo"));
    EXPECT_TRUE(readFile(storage / "preferences.db"));
}

// Each save follows one more Store, so an index with fewer than 30 entries would mean that an
// earlier save had won.
TEST(CacheManager, NoSaveIsLostBehindAnother) {
    const TemporaryFolder storage;
    CacheManager cache(storage.path(), "Ziv");
    for (int i = 0; i < 30; ++i) {
        cache.Store('/' + std::to_string(i), std::to_string(i));
        cache.SaveCacheInfo();
    }
    cache.flush();
    CacheLibrary saved;
    CacheIndex::decode(*readFile(cache.CacheInfoPath()), saved);
    EXPECT_EQ(saved.size(), 30u);
}

TEST(ByteSizes, TakeTheLargestUnitThatFits) {
    EXPECT_EQ(Utility::GetBytesStr(1023, 0), "1023 B");
    EXPECT_EQ(Utility::GetBytesStr(1536, 1), "1.5 KB");
    // TB is the last unit, so the number grows past 1023 there.
    EXPECT_EQ(Utility::GetBytesStr(std::pow(1024, 5), 0), "1024 TB");
}

} // namespace
} // namespace kb::content
