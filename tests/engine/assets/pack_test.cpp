/*
 * Writes small archives to a temporary folder and loads them as packs, to check that a pack's
 * contents come and go as one. The fixture's reader turns each document under "numbers" into a
 * shared int resource, and ties it to the pack so that unloading removes it.
 */
#include "engine/assets/pack.hpp"

#include "engine/assets/archive.hpp"
#include "engine/core/assets.hpp"
#include "support/engine_test.hpp"
#include "support/temporary_folder.hpp"

namespace kb {
namespace {

class PackTest : public EngineTest {
protected:
    PackTest() {
        Pack::defineReader("numbers", [](Pack& pack, const std::string& name, const Json& document) {
            Resources::add("Numbers/" + name, std::make_shared<int>(document.asInt()));
            pack.holds<int>(name, "Numbers/" + name);
        });
    }

    const TemporaryFolder folder;
    const std::string path = folder / "sums";
};

TEST_F(PackTest, ItsDocumentsAreResourcesUntilItIsUnloaded) {
    Archive::write(path, {{"numbers/Seven.json", "7"}, {"About.json", R"("sums")"}});
    const PackPtr pack = Pack::load(path);
    ASSERT_TRUE(pack);
    EXPECT_EQ(*pack->asset<int>("seven"), 7);
    // The type is part of the lookup: an int asked for as a float is not found.
    EXPECT_FALSE(pack->asset<float>("seven"));
    EXPECT_EQ(pack->document("About").asText(), "sums");
    pack->unload();
    EXPECT_FALSE(Resources::has<int>("Numbers/Seven"));
}

TEST_F(PackTest, OneBadEntryRefusesItWhole) {
    // Besides paths that climb out, the list has torn JSON, a string where the reader wants a
    // number, a folder the fixture gives no reader, and a document one byte over the limit.
    const std::pair<std::string, std::string> entries[] = {
        {"../up.json", "1"},         {"numbers/../../up.json", "1"},
        {"/tmp/absolute.json", "1"}, {"numbers\\..\\up.json", "1"},
        {"numbers/torn.json", "{"},  {"numbers/wrong.json", R"("one")"},
        {"scripts/run.json", "1"},   {"numbers/swollen.json", std::string(Archive::kMaxBytes, ' ') + '1'},
    };
    for (const auto& entry : entries) {
        // The good entry comes first, so a refusal must also leave nothing of it behind.
        Archive::write(path, {{"numbers/Good.json", "1"}, entry});
        EXPECT_FALSE(Pack::load(path)) << entry.first;
        EXPECT_FALSE(Resources::has<int>("Numbers/Good")) << entry.first;
    }
}

TEST_F(PackTest, NoDamageAndNoFalseSizeChangesWhatIsRead) {
    const Archive::Entries entries{{"numbers/Big.json", "1234567"}};
    Archive::write(path, entries);
    const std::string whole = *readFile(path);
    int refused = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        std::string damaged = whole;
        // Flipping seven bits changes the byte whatever it was. Reading must then give the same
        // entries or throw DocumentError.
        damaged[i] ^= 0x7F;
        writeFileAtomically(path, damaged);
        try {
            EXPECT_EQ(Archive::read(path), entries) << i;
        } catch (const DocumentError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace kb
