// Copies assets/server/ to the server's folder. In a JSON file, {"$file": "<path under assets>"} stands for
// that shipped document, so that the server's copy and the game's own cannot drift apart: as the whole
// file it is replaced by the document, and as the value of a top-level field by the document as a text.
// {"$painted": "<path under the server folder>"} does the same for a document that a painting tool wrote there.

#include "engine/core/strings.hpp"
#include "server_tool.hpp"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace kb;
using namespace kb::tools;

constexpr std::string_view kReference = "$file";
constexpr std::string_view kPainted = "$painted";

bool isReference(const Json& value) { return value.has(kReference) || value.has(kPainted); }

std::string expandReferences(const Json& document, const fs::path& assets, const fs::path& server) {
    const auto referredText = [&](const Json& reference) {
        return reference.has(kPainted) ? mustRead(server / reference[kPainted].asText())
                                       : mustRead(assets / reference[kReference].asText());
    };
    if (isReference(document)) return referredText(document);

    std::vector<std::string> fields;
    for (const auto& [name, value] : document.fields()) {
        const std::string text = isReference(value) ? jsonQuoted(referredText(value)) : value.dump();
        fields.push_back(fmt::format("  {}: {}", jsonQuoted(name), text));
    }
    return fmt::format("{{\n{}\n}}\n", join(fields, ",\n"));
}

void publish(const std::string& assets, const std::string& server) {
    const fs::path sources = assets + "/server";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file()) continue;
        std::string bytes = mustRead(entry.path());
        if (entry.path().extension() == ".json" && (contains(bytes, kReference) || contains(bytes, kPainted)))
            bytes = expandReferences(Json::parse(bytes, entry.path()), assets, server);
        mustWrite(server / entry.path().lexically_relative(sources), bytes);
    }
}

} // namespace

int main(int argc, char** argv) { return run(argc, argv, publish); }
