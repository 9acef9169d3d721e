#include "art/city/signs.hpp"

#include "art/city/furniture.hpp"
#include "art/geometry/mesh_builder.hpp"

#include <gtest/gtest.h>

namespace kb::art {
namespace {

bool inside(const std::vector<Vec2>& outline, Vec2 point) {
    bool in = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec2 a = outline[i], b = outline[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) in = !in;
    }
    return in;
}

// The rails across a plate's back follow its width at their height: on a triangle or an octagon a rail as wide as
// a square plate would stand out past its edges, seen from behind as bars floating beside the sign.
TEST(SignPlates, BackRailsStayWithinEveryPlate) {
    for (int i = 0; i < static_cast<int>(Sign::Count); ++i) {
        const auto sign = static_cast<Sign>(i);
        MeshBuilder b;
        addSignPlate(b, sign, {}, 1);
        std::vector<Vec2> front;
        int rails = 0;
        for (const Vertex& corner : b.mesh().vertices) {
            if (corner.normal.z < -0.5f) front.emplace_back(corner.position.x, corner.position.y);
        }
        for (const Vertex& corner : b.mesh().vertices) {
            if (corner.position.z < 0.02f) continue;
            ++rails;
            EXPECT_TRUE(inside(front, {corner.position.x, corner.position.y}))
                << "sign " << i << " has a rail's corner at " << corner.position.x << ", " << corner.position.y;
        }
        EXPECT_GE(rails, 8) << "sign " << i << " has no rail across its back";
    }
}

// A signal head's board is a sheet, and its housing in front of it stays within its outline seen from 40 degrees
// aside. A board with edge faces a few centimetres deep, or a housing as wide and deeper in front, showed past the
// board's rim from across a street as a dark sliver a pixel wide down its outline, broken into steps as it leant.
TEST(StreetFurniture, ASignalsHousingStaysBehindItsBoardSeenAside) {
    const Mesh& mesh = *trafficLightMesh();
    const auto isBoard = [](const Vertex& corner) {
        return glm::distance(corner.color.rgb(), colors::kYellow.rgb()) < 0.01f;
    };
    struct Board {
        Vec2 low{kInfinity}, high{-kInfinity};
        float front = -kInfinity;
    };
    std::vector<Board> boards;
    for (const Vertex& corner : mesh.vertices) {
        if (!isBoard(corner)) continue;
        EXPECT_GT(std::abs(corner.normal.z), 0.99f) << "a board's edge face at y " << corner.position.y;
        const Vec2 at{corner.position.x, corner.position.y};
        auto board = std::ranges::find_if(boards, [&](const Board& b) { return glm::distance(at, b.low) < 2.5f; });
        if (board == boards.end()) board = boards.insert(boards.end(), Board{at, at});
        board->low = glm::min(board->low, at), board->high = glm::max(board->high, at);
        board->front = std::max(board->front, corner.position.z);
    }
    ASSERT_EQ(boards.size(), 2u);
    const float aside = std::tan(glm::radians(40.f));
    int inFront = 0;
    for (const Vertex& corner : mesh.vertices) {
        if (isBoard(corner)) continue;
        for (const Board& board : boards) {
            const Vec2 at{corner.position.x, corner.position.y};
            const float ahead = corner.position.z - board.front;
            if (ahead <= 0 || glm::any(glm::lessThan(at, board.low)) || glm::any(glm::greaterThan(at, board.high)))
                continue;
            ++inFront;
            const Vec2 reach = glm::min(at - board.low, board.high - at);
            EXPECT_LT(ahead * aside, std::min(reach.x, reach.y))
                << "the housing's corner at " << at.x << ", " << at.y << " looks past its board's rim";
        }
    }
    EXPECT_GT(inFront, 0);
}

} // namespace
} // namespace kb::art
