// Copies assets/server/ to the server's folder. In a JSON file, {"$file": "<path under assets>"} stands for
// that shipped document, so that the server's copy and the game's own cannot drift apart: as the whole
// file it is replaced by the document, and as the value of a top-level field by the document as a text.

#include "engine/core/assets.hpp"
#include "engine/core/strings.hpp"

#include <fmt/format.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace kb;

constexpr std::string_view kReference = "$file";

std::string mustRead(const fs::path& path) {
    std::optional<std::string> bytes = readFile(path);
    if (!bytes) throw std::runtime_error(fmt::format("cannot read {}", path.string()));
    return std::move(*bytes);
}

std::string expandReferences(const Json& document, const fs::path& assets) {
    const auto referredText = [&](const Json& reference) { return mustRead(assets / reference[kReference].asText()); };
    if (document.has(kReference)) return referredText(document);

    std::vector<std::string> fields;
    for (const auto& [name, value] : document.fields()) {
        const std::string text = value.has(kReference) ? jsonQuoted(referredText(value)) : value.dump();
        fields.push_back(fmt::format("  {}: {}", jsonQuoted(name), text));
    }
    return fmt::format("{{\n{}\n}}\n", join(fields, ",\n"));
}

void publish(const fs::path& assets, const fs::path& server) {
    const fs::path sources = assets / "server";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file()) continue;
        std::string bytes = mustRead(entry.path());
        if (entry.path().extension() == ".json" && contains(bytes, kReference))
            bytes = expandReferences(Json::parse(bytes, entry.path()), assets);

        const fs::path target = server / entry.path().lexically_relative(sources);
        if (!writeFileAtomically(target, bytes))
            throw std::runtime_error(fmt::format("cannot write {}", target.string()));
    }
}

} // namespace

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: publish_documents <assets folder> <server folder>");
    publish(argv[1], argv[2]);
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
