#pragma once

#include "art/people/look.hpp"

namespace kb::art {

class MeshBuilder;

/// A head of radius 1 round the builder's origin, facing +z, with its face, hair and hat.
void drawHead(MeshBuilder& builder, const Look& look, Detail detail);

} // namespace kb::art
