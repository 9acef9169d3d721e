/*
 * Loads a pack by parsing its entries as JSON, keeping those at the top as plain documents and
 * passing the others to the reader for their folder. Readers report back what they define through
 * `holds` and `holdsScene`, which queue the matching removals. `unload` runs that queue, and a
 * failed `load` uses it to undo the part already done.
 */
#include "engine/assets/pack.hpp"

#include "engine/assets/archive.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"

#include <filesystem>

namespace kb {

void Pack::defineReader(const std::string& kind, Reader reader) {
    Resources::add<Reader>(kind, std::make_shared<Reader>(std::move(reader)));
}

PackPtr Pack::load(const std::string& path) {
    const auto pack = std::make_shared<Pack>();
    pack->name_ = std::filesystem::path(path).filename();
    try {
        for (const auto& [entryName, text] : Archive::read(path)) pack->read(entryName, text);
        return pack;
    } catch (const std::exception& error) {
        Log::error("cannot load the pack {}: {}", pack->name_, error.what());
        pack->unload();
        return nullptr;
    }
}

void Pack::read(const std::string& entryName, std::string_view text) {
    const std::filesystem::path entry = entryName;
    const Json document = Json::parse(text, name_ + ":" + entryName);
    // "items/sword.json" goes to the reader of "items" under the name "sword"; "about.json" is
    // kept as the document "about".
    if (!entry.has_parent_path()) {
        documents_[entry.stem()] = document;
        return;
    }
    const auto reader = Resources::find<Reader>(entry.parent_path().string());
    if (!reader) document.fail("no such kind of document");
    (*reader)(*this, entry.stem(), document);
}

Json Pack::document(const std::string& name) const {
    const auto found = documents_.find(name);
    return found == documents_.end() ? Json() : found->second;
}

void Pack::unload() {
    // The list is emptied before the removals run, so a second `unload` repeats none of them.
    for (const auto& remove : std::exchange(removals_, {})) remove();
    assets_.clear();
    documents_.clear();
}

void Pack::holdsScene(std::string sceneName) {
    removals_.push_back([name = std::move(sceneName)] { SceneManager::undefine(name); });
}

void Pack::addResource(std::type_index type, std::string_view assetName, std::string resourceName) {
    // The type is part of the key, so assets of different types may share a name. "Sword" and
    // "sword" are one asset, and the later replaces the earlier.
    assets_[{type, toLower(assetName)}] = std::move(resourceName);
}

const std::string* Pack::findResource(std::type_index type, std::string_view assetName) const {
    const auto found = assets_.find({type, toLower(assetName)});
    return found == assets_.end() ? nullptr : &found->second;
}

} // namespace kb
