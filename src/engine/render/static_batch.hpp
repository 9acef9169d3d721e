#pragma once

namespace kb {

class Object;

/// Merges the enabled mesh renderers at and under `root` into a few new children of it, one for each square of
/// `cellSize` metres, layer, shadow setting and visible range, and removes the renderers that it merged. Their objects,
/// with any colliders, stay. The whole can still be moved or switched off; its parts cannot.
/// Renderers in a LodGroup, and those with a see-through material, which must be sorted, are left as they are.
void batchStatic(Object& root, float cellSize = 60);

} // namespace kb
