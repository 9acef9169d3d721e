// Zips each folder of packs/ that packs/packages.json names, and writes the manifest. The server gets every
// pack; the game's own "client" folder gets the manifest, the packs that ship with it, and the list of
// which asset is in which pack.

#include "engine/assets/archive.hpp"
#include "engine/core/strings.hpp"
#include "server_tool.hpp"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace kb;
using namespace kb::tools;

using Names = std::vector<std::string>;

constexpr auto kOnServer = "qor/7_7/android/live/android";
constexpr auto kInClient = "AssetBundles/android";
constexpr auto kManifestPack = "Android";

// Takes the names by value because it quotes them in place; they must come in unquoted.
std::string jsonList(Names names) {
    for (std::string& name : names) name = jsonQuoted(name);
    return fmt::format("[{}]", join(names, ", "));
}

// Quotes the name alone: the value must already be JSON text, which lets lists and objects built
// here nest in one another.
std::string jsonField(const std::string& name, const std::string& value) { return jsonQuoted(name) + ": " + value; }
std::string jsonObject(const Names& fields) { return fmt::format("{{{}}}", join(fields, ", ")); }

/// Parsed, so that a slip in a document fails the build and not the player's download.
Archive::Entries readDocuments(const fs::path& folder, const std::string& kind) {
    // Looks at the folder's own files only, not at subfolders, and keys each by its kind:
    // "bus.json" of the kind "vehicles" becomes "vehicles/bus.json".
    Archive::Entries entries;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        if (file.path().extension() != ".json") continue;
        const std::string name = kind / file.path().filename();
        if (!isContainedName(name)) throw std::runtime_error(file.path().string() + ": a pack can't hold that name");
        entries[name] = Json::parse(mustRead(file.path()), file.path()).dump();
    }
    return entries;
}

// Lists what a pack offers by bare name, without folder or extension. A vehicle's document counts
// twice: "vehicles/bus.json" gives "bus" and "bus_Image".
Names assetsOf(const Archive::Entries& entries) {
    Names assets;
    for (const auto& [name, text] : entries) {
        const std::string stem = fs::path(name).stem();
        assets.push_back(stem);
        if (name.starts_with("vehicles/")) assets.push_back(stem + "_Image");
    }
    return assets;
}

void buildPacks(const std::string& assets, const std::string& server) {
    // Both folders are siblings of the ones given: /a/assets leads to /a/packs, and /a/server to
    // /a/client.
    const fs::path sources = fs::path(assets).parent_path() / "packs";
    const fs::path client = fs::path(server).parent_path() / "client";
    const auto publish = [&](const std::string& name, const Archive::Entries& entries, bool isShipped) {
        Archive::write(fs::path(server) / kOnServer / name, entries);
        if (isShipped) Archive::write(client / kInClient / name, entries);
    };

    // Filled side by side in the loop: packages groups the packs with their assets for the
    // client's list, while manifest is one flat object of each pack's needs, whatever its package.
    Names packages, manifest;
    const fs::path description = sources / "packages.json";
    for (const auto& [packageName, package] : Json::parse(mustRead(description), description).fields()) {
        const std::string location = package["location"].asText();
        Names packs;
        for (const auto& [name, pack] : package["packs"].fields()) {
            pack.allowOnly({"holds", "needs"});
            const Archive::Entries entries = readDocuments(sources / name, pack["holds"].asText());
            if (entries.empty()) pack.fail("its folder holds no documents");
            // Only the exact location "CLIENT" puts a copy in the client's folder; any other value
            // leaves the pack on the server alone.
            publish(name, entries, location == "CLIENT");
            packs.push_back(jsonField(name, jsonList(assetsOf(entries))));
            // The needs pass through as the JSON they were written in, and a pack that states none
            // gets an empty list, so each pack has an entry in the manifest.
            manifest.push_back(jsonField(name, pack["needs"] ? pack["needs"].dump() : "[]"));
        }
        packages.push_back(jsonField(packageName, jsonObject({jsonField("location", jsonQuoted(location)),
                                                              jsonField("packs", jsonObject(packs))})));
    }
    // Has to follow the loop, which gathers the entries. It is itself an archive holding one
    // document, and goes to both sides whatever the packages' locations.
    publish(kManifestPack, {{"AssetBundleManifest.json", jsonObject(manifest)}}, true);
    mustWrite(client / "packages.json", jsonObject(packages));
}

} // namespace

int main(int argc, char** argv) { return run(argc, argv, buildPacks); }
