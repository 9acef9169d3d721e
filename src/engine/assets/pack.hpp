#pragma once

#include "engine/core/json.hpp"
#include "engine/core/resources.hpp"

#include <map>
#include <typeindex>

namespace kb {

class Pack;
using PackPtr = std::shared_ptr<Pack>;

/// A loaded content pack: a zip of JSON documents, never code. Each "<kind>/<name>.json" in it is handed to
/// the reader of that kind, which defines scenes or resources from it; they last until `unload`.
class Pack {
public:
    using Reader = std::function<void(Pack& pack, const std::string& name, const Json& document)>;

    static void defineReader(const std::string& kind, Reader reader);
    /// Null, with the reason logged and nothing left defined, if any of the file can't be used.
    static PackPtr load(const std::string& path);

    /// The name of its file.
    const std::string& name() const { return name_; }
    /// The document "<name>.json" at the top of the pack; absent if there is none.
    Json document(const std::string& name) const;
    /// Null if the pack has no such asset. Names ignore case.
    template <class T> std::shared_ptr<T> asset(std::string_view assetName) const {
        const std::string* resource = findResource(typeid(T), assetName);
        return resource ? Resources::find<T>(*resource) : nullptr;
    }
    /// Objects that were made from its assets live on.
    void unload();

    // For readers: what they have defined.
    template <class T> void holds(std::string_view assetName, std::string resourceName) {
        addResource(typeid(T), assetName, resourceName);
        removals_.push_back([resourceName] { Resources::remove<T>(resourceName); });
    }
    void holdsScene(std::string sceneName);

private:
    void read(const std::string& entryName, std::string_view text);
    void addResource(std::type_index type, std::string_view assetName, std::string resourceName);
    const std::string* findResource(std::type_index type, std::string_view assetName) const;

    std::string name_;
    std::map<std::string, Json> documents_;
    /// Resource names, by type and lower-case asset name.
    std::map<std::pair<std::type_index, std::string>, std::string> assets_;
    std::vector<std::function<void()>> removals_;
};

} // namespace kb
