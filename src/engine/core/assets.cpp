#include "engine/core/assets.hpp"

#include "engine/core/strings.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace kb {
namespace {

namespace fs = std::filesystem;

struct Asset {
    std::string name;
    std::string file;
};

/// By lower-case name.
const std::map<std::string, Asset>& catalogue() {
    static const auto table = [] {
        std::map<std::string, Asset> found;
        const fs::path root = fs::path(installFolder()) / "assets";
        std::error_code missing;
        for (const auto& entry : fs::recursive_directory_iterator(root, missing)) {
            const std::string name = entry.path().lexically_relative(root).generic_string();
            if (entry.is_regular_file()) found[toLower(name)] = {name, entry.path().string()};
        }
        return found;
    }();
    return table;
}

} // namespace

bool Assets::has(std::string_view name) { return catalogue().contains(toLower(name)); }

std::string Assets::text(std::string_view name) {
    const auto found = catalogue().find(toLower(name));
    std::optional<std::string> content = found == catalogue().end() ? std::nullopt : readFile(found->second.file);
    if (!content) throw DocumentError(std::string(name) + ": no such document is installed");
    return std::move(*content);
}

Json Assets::json(std::string_view name) { return Json::parse(text(name), std::string(name)); }

std::vector<std::string> Assets::names(std::string_view prefix) {
    const std::string start = toLower(prefix);
    std::vector<std::string> found;
    for (const auto& [key, asset] : catalogue())
        if (key.starts_with(start)) found.push_back(asset.name);
    return found;
}

const std::string& installFolder() {
    static const std::string folder = [] {
        const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
        // Test and benchmark programs are built one folder below the game.
        return (fs::exists(here / "assets") ? here : here.parent_path()).string();
    }();
    return folder;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::error_code error;
    if (!file || fs::is_directory(path, error)) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string draft = path + ".part";
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    std::ofstream file(draft, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (file) fs::rename(draft, path, error);
    if (file && !error) return true;
    fs::remove(draft, error);
    return false;
}

} // namespace kb
