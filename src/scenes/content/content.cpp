/*
 * Turns JSON settings, package lists and downloaded documents into named resources that the scenes
 * look up. Registration reads the content settings into two config resources, adds one resource
 * for each package of an optional list, and names a reader for each of two kinds of pack document.
 * When a pack is read, its reader defines the lesson or vehicle and then tells the pack which
 * names it holds. The objects that deliver content are added by a separate call, to a scene.
 */
#include "scenes/content/content.hpp"

#include "engine/assets/pack.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/texture.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/content/bundles/bundle_config.hpp"
#include "game/content/bundles/utility.hpp"
#include "game/content/content_links.hpp"
#include "game/content/downloader/download_config.hpp"
#include "game/content/outdated_packs.hpp"
#include "scenes/content/download_dialogs.hpp"
#include "scenes/level/lesson/lesson.hpp"
#include "scenes/vehicle/fleet.hpp"

namespace kb::scenes {
namespace {

using namespace content;

// A text that names no member of `E` is reported together with the names that would do. The
// dereference after it relies on `fail` not returning, since the optional is empty then.
template <NamedEnum E> E readEnum(const Json& field) {
    const std::optional<E> member = parseEnum<E>(field.asText());
    if (!member) field.fail(fmt::format("expected one of {}", memberList(E{})));
    return *member;
}

std::shared_ptr<DownloadConfig> readDownloadConfig(const Json& settings) {
    // The list repeats the keys read below, so a new setting has to be added in both places.
    settings.allowOnly({"requestProvider", "progressCheckInterval", "requestTimeout", "retryCount", "isLogOn"});
    const auto config = std::make_shared<DownloadConfig>();
    config->requestProvider = readEnum<RequestProviderType>(settings["requestProvider"]);
    config->progressCheckInterval = settings["progressCheckInterval"].asInt();
    config->requestTimeout = settings["requestTimeout"].asInt();
    config->retryCount = settings["retryCount"].asInt();
    config->isLogOn = settings["isLogOn"].asBool();
    return config;
}

std::shared_ptr<AssetHandlerConfig> readHandlerConfig(const Json& settings) {
    settings.allowOnly({"assetDeliveryAgentType", "manifestLocation", "bundlePackagePriority"});
    const auto config = std::make_shared<AssetHandlerConfig>();
    config->assetDeliveryAgentType = readEnum<AssetDeliveryAgentTypes>(settings["assetDeliveryAgentType"]);
    config->manifestLocation = readEnum<Locations>(settings["manifestLocation"]);
    // The order of the names in the settings is kept, as the list ranks the packages.
    for (const Json& name : settings["bundlePackagePriority"].items())
        config->bundlePackagePriority.push_back(name.asText());
    return config;
}

// The handler settings and the packages are registered under the platform's own prefix, so a
// lookup has to build its path with the same prefix.
std::string underPlatform(const std::string& resourcePath) {
    return joinPaths(Utility::GetPlatformName(), resourcePath);
}

/// A downloaded lesson is built once as its load would build it, so that one that could not be played refuses its
/// pack, as a wrong lesson of the game's own fails its test.
void readLesson(Pack& pack, const std::string& name, const Json& document) {
    // The lesson has to be defined first, because the build below finds it by its name alone.
    defineLesson(name, document);
    pack.holdsScene(name);
    SceneManager::buildAside(name);
}

/// A downloaded vehicle's meshes are made as it loads, so that a part it names wrongly refuses its pack.
void readVehicle(Pack& pack, const std::string& id, const Json& document) {
    // An id `van` gives the pack three resources: `CarsPrefab/van`, `CarsShowpiece/van` and
    // `CarsImage/van_Image`. The second argument of each call is that path, the first the name of
    // what was defined.
    defineVehicle(id, document, MeshesMade::Now);
    pack.holds<Template>(id, "CarsPrefab/" + id);
    pack.holds<Template>(id + "_Showpiece", "CarsShowpiece/" + id);
    pack.holds<Texture>(id + "_Image", "CarsImage/" + id + "_Image");
}

} // namespace

void definePackages(const Json& packages) {
    for (const auto& [name, description] : packages.fields()) {
        const auto package = std::make_shared<BundlePackageConfig>();
        package->packageName = name;
        package->downloadLocation = readEnum<Locations>(description["location"]);
        // A pack `p` that lists assets `a` and `b` adds `p` once to the bundle names, and the
        // pairs {a, p} and {b, p}. A pack without assets still counts as a bundle, and an asset
        // listed by two packs gets two pairs.
        for (const auto& [pack, assets] : description["packs"].fields()) {
            package->bundleNames.push_back(pack);
            for (const Json& asset : assets.items()) package->assetNameBundleNamePair.push_back({asset.asText(), pack});
        }
        Resources::add(joinPaths(underPlatform(BundlePackageConfig::ResourcePath), name), package);
    }
}

void registerContent() {
    const Json settings = Assets::json("settings/content.json");
    Resources::add(DownloadConfig::ResourcePath, readDownloadConfig(settings["download"]));
    Resources::add(underPlatform(AssetHandlerConfig::ResourcePath), readHandlerConfig(settings["handler"]));
    const std::string packageList = Utility::streamingAssetsFolder() + "/packages.json";
    // The list is optional: without the file no package is defined, and the rest of the
    // registration goes on.
    if (const auto text = readFile(packageList)) definePackages(Json::parse(*text, packageList));

    // The first argument is the name under which the reader is registered, so it has to match the
    // one that packs use for such documents.
    Pack::defineReader("lessons", readLesson);
    Pack::defineReader("vehicles", readVehicle);
    registerDownloadDialogs();
    linkContent();
}

void addContentObjects(Scene& scene) {
    scene.add("AssetBundleDownloadManager").add<AssetBundleDownloadManager>();
    scene.add("UpdateScenarioAssetBundleHandler").add<UpdateScenarioAssetBundleHandler>();
}

} // namespace kb::scenes
