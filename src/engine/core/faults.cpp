#include "engine/core/faults.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <utility>

namespace kb {
namespace {

constexpr std::size_t kMostKept = 100;
std::vector<Fault> kept;
std::size_t total = 0;

std::string describe(const Referable* culprit) {
    if (const auto* component = dynamic_cast<const Component*>(culprit))
        return fmt::format(" (in {} on {})", readableName(typeid(*component)), component->object().path());
    if (const auto* object = dynamic_cast<const Object*>(culprit)) return fmt::format(" (on {})", object->path());
    return {};
}

} // namespace

void Faults::report(Fault::Kind kind, std::string message) {
    Log::write(Log::Level::Exception, message);
    ++total;
    if (kept.size() < kMostKept) kept.push_back({kind, std::move(message)});
}

void Faults::reportException(const Referable* culprit) {
    try {
        throw;
    } catch (const EmptyReference& error) {
        report(Fault::Kind::Unwired, error.what() + describe(culprit));
    } catch (const std::exception& error) {
        report(Fault::Kind::Exception, error.what() + describe(culprit));
    } catch (...) {
        report(Fault::Kind::Exception, "unknown exception" + describe(culprit));
    }
}

std::size_t Faults::count() { return total; }

std::vector<Fault> Faults::take() {
    total = 0;
    return std::exchange(kept, {});
}

std::string readableName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

} // namespace kb
