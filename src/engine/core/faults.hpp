#pragma once

#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

namespace kb {

class Referable;

/// A defect of the game or its content that the engine survives. Any of them fails a test.
struct Fault {
    enum class Kind { Exception, MissingResource, MissingText, Unwired };
    Kind kind;
    std::string message;
};

namespace Faults {
/// Logs the fault and counts it, whatever the log's level.
void report(Fault::Kind kind, std::string message);
/// Reports the exception being handled, naming `culprit` if it is an object or a component.
void reportException(const Referable* culprit);
std::size_t count();
/// The first faults since the last call; resets the count. A test that provokes one takes it.
std::vector<Fault> take();
} // namespace Faults

/// Runs one callback: an exception ends it, not the game.
template <class Callback> void guarded(const Referable* culprit, Callback&& callback) {
    try {
        callback();
    } catch (...) {
        Faults::reportException(culprit);
    }
}

std::string readableName(const std::type_info& type);

} // namespace kb
