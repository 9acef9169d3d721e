#include "art/geometry/mesh_builder.hpp"
#include "art/rewards/reward_art.hpp"

#include <cmath>
#include <numbers>

namespace kb::art {

MeshPtr collectibleStarMesh(float radius) {
    constexpr int kPoints = 5;
    constexpr float kWaist = 0.45f; // the inner corners, as a share of the tips
    const float depth = radius * 0.32f;
    std::vector<Vec3> rim;
    for (int i = 0; i < kPoints * 2; ++i) {
        const float angle = std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * static_cast<float>(i) / kPoints;
        const float reach = i % 2 == 0 ? radius : radius * kWaist;
        rim.push_back({reach * std::cos(angle), reach * std::sin(angle), 0});
    }
    MeshBuilder b;
    // Faceted, so that every face catches the light differently as it turns: a ridge from each tip to the middle.
    // Front faces wind clockwise.
    b.flat();
    const Vec3 front{0, 0, depth}, back{0, 0, -depth};
    for (int i = 0; i < std::ssize(rim); ++i) {
        const Vec3& a = rim[static_cast<std::size_t>(i)];
        const Vec3& c = rim[static_cast<std::size_t>((i + 1) % rim.size())];
        const Color face = i % 2 == 0 ? Color::hex(0xFFD23F) : Color::hex(0xF5A400);
        b.color(face).triangle(front, c, a);
        b.color(face).triangle(back, a, c);
    }
    return b.build();
}

} // namespace kb::art
