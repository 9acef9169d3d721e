#pragma once

#include "engine/render/mesh.hpp"

#include <cmath>
#include <initializer_list>

namespace kb {

/// Whether a ray from `from` along `along` crosses a triangle of `slots` of `mesh` (of every slot, if none is named)
/// within `length` m; `facing`, only a triangle whose front faces the ray's start, as one that is drawn shows it.
inline bool crosses(const Mesh& mesh, std::initializer_list<int> slots, Vec3 from, Vec3 along, float length,
                    bool facing = false) {
    for (size_t slot = 0; slot < mesh.subMeshes.size(); ++slot) {
        bool named = slots.size() == 0;
        for (const int s : slots) named = named || static_cast<size_t>(s) == slot;
        if (!named) continue;
        const Mesh::Indices& triangles = mesh.subMeshes[slot];
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vec3 a = mesh.vertices[triangles[i]].position, b = mesh.vertices[triangles[i + 1]].position,
                       c = mesh.vertices[triangles[i + 2]].position;
            const Vec3 ab = b - a, ac = c - a, p = glm::cross(along, ac);
            const float det = glm::dot(ab, p);
            if (std::abs(det) < 1e-7f) continue;
            if (facing && glm::dot(glm::cross(ab, ac), along) >= 0) continue;
            const Vec3 t = from - a;
            const float u = glm::dot(t, p) / det;
            const Vec3 q = glm::cross(t, ab);
            const float v = glm::dot(along, q) / det, at = glm::dot(ac, q) / det;
            if (u >= 0 && v >= 0 && u + v <= 1 && at > 0 && at < length) return true;
        }
    }
    return false;
}

} // namespace kb
