#pragma once

#include "engine/core/routine.hpp"

#include <chrono>
#include <future>
#include <type_traits>

namespace kb {

namespace Background {
/// For a stepped clock: a routine that waits for work in the background holds up its frame until the work is done, so
/// that a run is repeatable. Off until set.
void setStepped(bool stepped);
bool stepped();
} // namespace Background

/// Runs `work` on a thread of its own, for a routine to `co_await` while the frames go on:
///
///     Task<std::optional<Image>> decoding = inBackground([bytes] { return Image::decode(bytes); });
///     const std::optional<Image> picture = co_await decoding;
///
/// The work must touch only what it was given. A routine that dies first waits for it as it goes, so keep it short.
template <class Work> Task<std::invoke_result_t<Work&>> inBackground(Work work) {
    std::future<std::invoke_result_t<Work&>> result = std::async(std::launch::async, std::move(work));
    const auto isReady = [&result] {
        if (Background::stepped()) result.wait();
        return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    co_await until(isReady);
    co_return result.get();
}

} // namespace kb
