#pragma once

#include "engine/assets/pack.hpp"
#include "game/content/processes/request.hpp"

namespace kb::content {

/// Fetches and loads one pack, unless the handler has it loaded. The delivery agents say how it is fetched.
class BundleRequest : public Request<PackPtr> {
public:
    explicit BundleRequest(std::string bundleName) : bundleName_(std::move(bundleName)) {}

    const std::string& BundleName() const { return bundleName_; }
    /// Sends it and waits; null if it fails.
    Task<PackPtr> GetBundleAsync();

protected:
    /// Ends by completing or failing.
    virtual Routine fetch() = 0;
    /// The handler's copy if it has one by now, so that no pack is loaded twice.
    PackPtr LoadBundleFromFile(const std::string& path) const;

private:
    Routine work() final;

    std::string bundleName_;
};

} // namespace kb::content
