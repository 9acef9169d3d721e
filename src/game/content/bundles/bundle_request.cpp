/*
 * Runs the part of a pack request that is the same for all agents, leaving the fetching to the
 * subclass.
 */
#include "game/content/bundles/bundle_request.hpp"

#include "game/content/bundles/asset_handler.hpp"

namespace kb::content {

Routine BundleRequest::work() {
    if (bundleName_.empty()) co_return fail(" not present");
    if (const PackPtr loaded = AssetHandler::Instance().loadedBundle(bundleName_)) co_return complete(loaded);
    co_await fetch();
}

Task<PackPtr> BundleRequest::GetBundleAsync() {
    Send();
    while (IsInProgress()) co_await nextFrame();
    co_return result();
}

PackPtr BundleRequest::LoadBundleFromFile(const std::string& path) const {
    // Checked again because another request may have loaded the pack during the fetch.
    const PackPtr loaded = AssetHandler::Instance().loadedBundle(bundleName_);
    return loaded ? loaded : Pack::load(path);
}

} // namespace kb::content
