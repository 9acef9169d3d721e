/*
 * Checks that saved preferences survive restarts, damaged files, a full disk and a killed process,
 * and that an unusable profile is refused with a clear message. A restart is played by letting one
 * store go out of scope and opening another on the same folder. What a store writes on destruction
 * is part of what is tested, so the inner blocks matter. Cases that change the user or kill the
 * writer run in a child process.
 */
#include "platform/preferences.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/random.hpp"
#include "platform/preference_file.hpp"
#include "platform/profile_folder.hpp"
#include "platform/startup_error.hpp"
#include "support/full_disk.hpp"
#include "support/temporary_folder.hpp"

#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace kb::platform {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

constexpr uid_t kNobody = 65534;

class PreferencesTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    const std::string file = folder / PreferenceFile::kName;
};

TEST_F(PreferencesTest, ValuesKeepTheirTypeAcrossARestart) {
    // The length is given because the text contains a zero byte, at which it would otherwise end
    // after four characters. The quote, the two-byte letter and the semicolon test that keys and
    // values are stored as they are.
    const std::string awkward("it's\0 \xD0\xB6; DROP TABLE", 20);
    {
        Preferences store(folder.path());
        store.setInt("int", INT32_MIN);
        store.setFloat("whole float", 5);
        store.setFloat("float", 0.1f);
        store.setString("digits", "5");
        store.setString(awkward, awkward);
        store.setInt("gone", 1);
        store.save();
        // Deleted after the last explicit save, so the key is only gone from the next store if
        // closing this one writes the change.
        store.deleteKey("gone");
    }
    const Preferences store(folder.path());
    const PreferenceMap expected = {
        {"int", INT32_MIN}, {"whole float", 5.0f}, {"float", 0.1f}, {"digits", "5"}, {awkward, awkward}};
    EXPECT_EQ(store.all(), expected);
    // A value is not converted to another type: asking for the wrong one gives the default, even
    // for 5.0 as an integer.
    EXPECT_EQ(store.getInt("whole float", -1), -1);
    EXPECT_EQ(store.getFloat("digits", -1), -1);
    EXPECT_EQ(store.getString("int", "none"), "none");
    EXPECT_FALSE(store.hasKey("INT"));
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheLastGoodCopyUsed) {
    // The temporary store is destroyed at the end of the statement, which leaves the value on disk
    // before the file is read.
    Preferences(folder.path()).setInt("coins", 900);
    const std::string good = *readFile(file);
    // The last case keeps the first 4096 bytes and spoils the rest, so the damage lies behind an
    // intact beginning. It needs a good file of at least that size, or the length of the filling
    // would wrap round.
    const std::string damages[] = {"not a database", "", good.substr(0, good.size() / 2),
                                   good.substr(0, 4096) + std::string(good.size() - 4096, '\xFF')};
    int number = 0;
    for (const std::string& damaged : damages) {
        writeFileAtomically(file, damaged);
        const Preferences store(folder.path());
        EXPECT_EQ(store.getInt("coins"), 900);
        EXPECT_FALSE(store.wasLost());
        // Each damaged file is kept unchanged under the next free number, and the next round can
        // only find 900 if the good copy outlives every repair.
        EXPECT_EQ(readFile(file + ".damaged-" + std::to_string(++number)), damaged);
    }
}

TEST_F(PreferencesTest, StartsAfreshWhenTheCopyIsDamagedToo) {
    writeFileAtomically(file, "not a database");
    writeFileAtomically(folder / PreferenceFile::kCopyName, "nor is this one");
    {
        Preferences store(folder.path());
        EXPECT_TRUE(store.wasLost());
        store.setInt("coins", 5);
    }
    const Preferences store(folder.path());
    EXPECT_EQ(store.getInt("coins"), 5);
    EXPECT_FALSE(store.wasLost());
    // The main file is set aside first and its copy second, which fixes their numbers.
    EXPECT_EQ(readFile(file + ".damaged-1"), "not a database");
    EXPECT_EQ(readFile(file + ".damaged-2"), "nor is this one");
}

TEST_F(PreferencesTest, AReadOnlySaveIsNamedAsSuch) {
    Preferences(folder.path()).setInt("coins", 5);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // The folder is opened to everybody so that the other user can reach the file, and the file's
    // own permissions are the only obstacle.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    // Runs in the child process of EXPECT_EXIT, so neither the change of user nor the exit affects
    // the test itself. The exit codes tell the outcomes apart: 0 for opened, 1 for refused and 2
    // for a failed change of user.
    const auto open = [&] {
        // Permissions do not hold back the superuser, so the store is opened as somebody else.
        if (geteuid() == 0 && setresuid(kNobody, kNobody, kNobody) != 0) std::exit(2);
        try {
            const Preferences store(folder.path());
        } catch (const StartupError& error) {
            // EXPECT_EXIT matches its pattern against the child's stderr, so the message has to go
            // there.
            std::fputs(error.what(), stderr);
            std::exit(1);
        }
        std::exit(0);
    };
    EXPECT_EXIT(open(), ::testing::ExitedWithCode(1), "cannot save the game: .*preferences.db is read-only$");
}

TEST_F(PreferencesTest, AFullDiskLosesNothingSaved) {
    const std::string large(300'000, 'x');
    // The round without space comes first: once the other has stored "large", the key would be
    // found in any later round.
    for (const bool spaceReturns : {false, true}) {
        {
            Preferences store(folder.path());
            store.setInt("coins", 1);
            EXPECT_TRUE(store.save());
            // The limit is below the 300,000 bytes of the large value, so the save fails, and the
            // small change made with it must not be stored alone.
            limitFileSize(100'000);
            store.setInt("coins", 2);
            store.setString("large", large);
            EXPECT_FALSE(store.save());
            // With the limit lifted while the store is still open, closing it saves what failed
            // before, and coins becomes 2. Otherwise the file keeps 1.
            if (spaceReturns) limitFileSize(RLIM_INFINITY);
        }
        limitFileSize(RLIM_INFINITY);
        const Preferences store(folder.path());
        EXPECT_EQ(store.getInt("coins"), spaceReturns ? 2 : 1);
        EXPECT_EQ(store.hasKey("large"), spaceReturns);
    }
}

constexpr int kKeysInASave = 12;

// Successive saves use different letters, number 27 giving "b" and 28 "c", so keys left over from
// the previous save show up.
std::string contentsOfSave(int number) { return std::string(600, static_cast<char>('a' + number % 26)); }

[[noreturn]] void saveForever(const std::string& folder, std::atomic<int>& completed) {
    Preferences store(folder);
    for (int number = store.getInt("number") + 1;; ++number) {
        store.setInt("number", number);
        for (int key = 0; key < kKeysInASave; ++key) store.setString(std::to_string(key), contentsOfSave(number));
        // The number is published only after the save has succeeded. A kill between the two leaves
        // the file one ahead of the counter, which is why the test accepts a larger number.
        if (store.save()) completed = number;
    }
}

TEST_F(PreferencesTest, AKillNeverLosesACompletedSaveOrLeavesHalfOfOne) {
    using Counter = std::atomic<int>;
    // The memory is shared across fork, so the parent sees the child's counter, and its last value
    // outlives the kill.
    void* shared = mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    Counter& completed = *new (shared) Counter(0);
    Random random(7);

    for (int round = 0; round < 250; ++round) {
        const int before = completed;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(folder.path(), completed);

        // Four kills in five fall among the saves; the fifth may fall while the store opens.
        while (round % 5 != 4 && completed == before) {
            // A result of 0 means that the child is still running. If it had ended by itself, the
            // wait for a first save would never finish.
            ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the store did not open";
            std::this_thread::yield();
        }
        // A delay of up to 3 ms moves the kill to different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(random.range(0, 3000)));
        kill(child, SIGKILL);
        // Waits until the child is really gone before the same folder is opened here.
        waitpid(child, nullptr, 0);

        const Preferences store(folder.path());
        const int number = store.getInt("number");
        ASSERT_GE(number, completed.load()) << "round " << round;
        for (int key = 0; key < kKeysInASave; ++key)
            ASSERT_EQ(store.getString(std::to_string(key)), contentsOfSave(number)) << "round " << round;
    }
    EXPECT_FALSE(readFile(file + ".damaged-1"));
    munmap(shared, sizeof(Counter));
}

TEST_F(PreferencesTest, AProfileInUseOrUnwritableIsRefused) {
    {
        const ProfileFolder first(folder.path());
        EXPECT_THAT([&] { ProfileFolder second(folder.path()); },
                    ThrowsMessage<StartupError>(HasSubstr("already running")));
    }
    // The profile is held only as long as its object lives, so it can be taken again after the
    // block.
    EXPECT_NO_THROW(ProfileFolder{folder.path()});

    // A plain file stands where a parent folder would be needed, so the profile below it cannot be
    // created.
    writeFileAtomically(folder / "file", "");
    EXPECT_THAT([&] { ProfileFolder below(folder / "file/profile"); },
                ThrowsMessage<StartupError>(HasSubstr("cannot write")));
}

} // namespace
} // namespace kb::platform
