/*
 * Supplies how a handle waits for and measures its request, and the encoding of text for addresses
 * and forms.
 */
#include "platform/http.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace kb::platform {

WaitUntil HttpRequest::finished() const {
    // The condition holds the state itself, not this handle, so a routine can wait on a temporary.
    return until([state = state_] { return state->done; });
}

float HttpRequest::progress() const {
    if (ok()) return 1;
    if (contentLength() <= 0) return 0;
    return std::min(1.0f, static_cast<float>(bytesReceived()) / static_cast<float>(contentLength()));
}

std::string urlEncode(std::string_view text) {
    constexpr std::string_view kUnreserved = "-._~";
    std::string encoded;
    for (const char letter : text) {
        // isalnum is undefined for negative values, which a plain char may hold. Bytes C3 A9
        // become "%C3%A9".
        const auto byte = static_cast<unsigned char>(letter);
        if (std::isalnum(byte) || kUnreserved.find(letter) != std::string_view::npos)
            encoded += letter;
        else
            encoded += fmt::format("%{:02X}", byte);
    }
    return encoded;
}

} // namespace kb::platform
