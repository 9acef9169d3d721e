#pragma once

namespace kb {

/// Answers what the lower folders ask of the content packs.
void linkContent();

} // namespace kb
