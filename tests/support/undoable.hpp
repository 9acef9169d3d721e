#pragma once

#include <functional>

namespace kb {

/// A change a test makes to what it draws, named for the test's trace, and the step that puts it back.
struct Undoable {
    const char* what;
    std::function<void()> change, undo;
};

} // namespace kb
