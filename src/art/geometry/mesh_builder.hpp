#pragma once

#include <functional>
#include <vector>

#include "art/geometry/outline.hpp"
#include "engine/render/mesh.hpp"

namespace kb::art {

class CompactMesh;

/// Points in space, in order: a polygon's corners, one ring of a loft, the path of a tube.
using Points = std::vector<Vec3>;

/// Makes a mesh from simple shapes. Each shape takes the current transform, colour, material slot, texture area and
/// smoothing. Solids always face outwards, mirrored or not; flat faces are seen from where their corners run clockwise.
///
///     MeshBuilder b;
///     b.color(kIron).cylinder({0, 0, 0}, {0, 4, 0}, 0.06f);
///     b.bothSides([&] { b.translate({0.5f, 4, 0}).slot(kLampSlot).sphere({0, 0, 0}, 0.2f); });
///     MeshPtr lamppost = b.build();
class MeshBuilder {
    struct State {
        Mat4 transform{1};
        Color color{1, 1, 1, 1};
        int slot = 0;
        float creaseDegrees = 70;
        float roundTolerance = 0;
        Vec2 uvMin{0}, uvMax{1};
    };

public:
    /// Puts the builder's state back as it was when it ends.
    class [[nodiscard]] Scope {
    public:
        explicit Scope(MeshBuilder& builder) : builder_(builder), saved_(builder.state_) {}
        Scope(MeshBuilder& builder, Vec3 position, float yawDegrees) : Scope(builder) {
            builder.translate(position).rotateY(yawDegrees);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { builder_.state_ = saved_; }

    private:
        MeshBuilder& builder_;
        State saved_;
    };

    /// One corner of a face of `surface`.
    struct Corner {
        int point = 0;
        Vec2 uv{0};
    };
    using Face = std::vector<Corner>;

    Scope scope() { return Scope(*this); }
    /// A scope that starts moved to `position` and turned about y.
    Scope at(Vec3 position, float yawDegrees = 0) { return Scope(*this, position, yawDegrees); }
    /// Runs `draw` as it is and again mirrored in x, each time in a scope of its own.
    template <class Draw> void bothSides(Draw&& draw) {
        for (const float side : {1.f, -1.f}) {
            const Scope saved(*this);
            scale({side, 1, 1});
            draw();
        }
    }

    MeshBuilder& translate(Vec3 offset);
    /// Positive turns take y to z, z to x and x to y: the same as an object's Euler angles.
    MeshBuilder& rotateX(float degrees);
    MeshBuilder& rotateY(float degrees);
    MeshBuilder& rotateZ(float degrees);
    MeshBuilder& scale(Vec3 factors);
    MeshBuilder& transform(const Mat4& matrix);
    MeshBuilder& color(Color color);
    MeshBuilder& slot(int slot);
    /// Edges of a curved shape that bend by less than this are shaded as smooth. The default keeps right angles sharp.
    MeshBuilder& smooth(float creaseDegrees = 70);
    MeshBuilder& flat() { return smooth(0); }
    /// Round shapes from here on take only as many of the sides they ask for as keep them within `metres` of their
    /// true curves, in the mesh's own space: for a model seen only from so far that the difference is under a pixel.
    /// 0, the default, gives each the sides it asks for.
    MeshBuilder& roundWithin(float metres);
    /// The part of the texture that a shape's own 0..1 coordinates cover: an atlas cell, or several repeats.
    MeshBuilder& uvArea(Vec2 min, Vec2 max);

    MeshBuilder& triangle(Vec3 a, Vec3 b, Vec3 c);
    /// Bottom left, top left, top right, bottom right, as seen from the front; the texture is upright.
    MeshBuilder& quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    /// Any flat simple polygon, convex or not.
    MeshBuilder& polygon(const Points& corners);
    /// An outline in the plane at `z`, facing -z (towards a camera that looks along +z), textured over its bounds.
    MeshBuilder& panel(const Outline& outline, float z = 0);
    /// An outline of (x, z) points lying at height `y`, facing up, textured over its bounds.
    MeshBuilder& floor(const Outline& outline, float y = 0);

    MeshBuilder& box(Vec3 centre, Vec3 size);
    MeshBuilder& boxBetween(Vec3 corner, Vec3 opposite);
    /// `segments` faces make each rounded edge: 44 triangles for 1, 92 for 2.
    MeshBuilder& roundedBox(Vec3 centre, Vec3 size, float radius, int segments = 1);
    /// A bar of rectangular section; `section.x` is its level width.
    MeshBuilder& beam(Vec3 from, Vec3 to, Vec2 section);
    MeshBuilder& cylinder(Vec3 from, Vec3 to, float radius, int sides = 10, bool capped = true);
    MeshBuilder& cone(Vec3 from, Vec3 to, float fromRadius, float toRadius = 0, int sides = 10, bool capped = true);
    MeshBuilder& sphere(Vec3 centre, float radius, int sides = 10);
    MeshBuilder& ellipsoid(Vec3 centre, Vec3 radii, int sides = 10);
    /// `from` and `to` are the centres of the two round ends.
    MeshBuilder& capsule(Vec3 from, Vec3 to, float radius, int sides = 8);
    /// A ring lying flat around `centre`.
    MeshBuilder& torus(Vec3 centre, float radius, float tubeRadius, int sides = 16, int tubeSides = 6);
    /// Turns (radius, height) points about the y axis. A profile that climbs faces outwards; radius 0 closes an end.
    MeshBuilder& lathe(const std::vector<Vec2>& profile, int sides = 12);
    /// An (x, y) outline drawn out along z, such as a gable.
    MeshBuilder& extrude(const Outline& outline, float fromZ, float toZ);
    /// An (x, z) outline drawn out along y, such as a floor plan.
    MeshBuilder& extrudeUp(const Outline& outline, float fromY, float toY);
    /// A (z, y) outline drawn out along x, such as a side view.
    MeshBuilder& extrudeAcross(const Outline& outline, float fromX, float toX);
    /// A skin over closed rings that have the same number of points.
    MeshBuilder& loft(const std::vector<Points>& rings, bool capped = true);
    MeshBuilder& tube(const Points& path, float radius, int sides = 6, bool capped = true);
    /// An open skin over rows of equal length. With rows that run along +x, each further along +z, it faces up.
    MeshBuilder& sheet(const std::vector<Points>& rows);

    /// Convex faces over shared points, with normals worked out by the current smoothing.
    MeshBuilder& surface(const Points& points, const std::vector<Face>& faces);
    /// One convex face with normals of its own; its colours multiply the current one.
    MeshBuilder& face(const std::vector<Vertex>& corners);
    /// Triangles that share their corners, three indices into `corners` each; the corners have normals of their own
    /// and their colours multiply the current one. A smooth skin stored once a corner rather than once a face.
    MeshBuilder& skinOver(const std::vector<Vertex>& corners, const Mesh::Indices& triangles);
    /// A whole mesh, tinted by the current colour; its slot n goes to the current slot + n.
    MeshBuilder& add(const Mesh& mesh);
    /// The same, the same to the byte as from the mesh made whole.
    MeshBuilder& add(const CompactMesh& mesh);

    /// Darkens what has been built towards the ground: by `strength` at `groundY`, and not at all `height` above it.
    MeshBuilder& shadeNearGround(float groundY, float height, float strength);
    /// Multiplies the colour of each corner built since the first `kept` by the light that `light` gives it.
    MeshBuilder& shadeAfter(std::size_t kept, const std::function<float(const Vertex&)>& light);
    /// Gives each corner built since the first `kept` the place in the picture that `place` gives it.
    MeshBuilder& placeAfter(std::size_t kept, const std::function<Vec2(const Vertex&)>& place);
    /// Gives each corner built since the first `kept` the normal that `normal` gives it, made of unit length.
    MeshBuilder& turnAfter(std::size_t kept, const std::function<Vec3(const Vertex&)>& normal);
    std::size_t vertexCount() const { return mesh_.vertices.size(); }

    const Mesh& mesh() const { return mesh_; }
    bool empty() const { return mesh_.vertices.empty(); }
    /// Hands over the mesh, with at least `slots` material slots, and leaves the builder empty.
    MeshPtr build(int slots = 1);
    /// The same, for a mesh that is only drawn: its vertices are let go of once the card has them.
    MeshPtr buildToDraw(int slots = 1);

private:
    /// The sides for a round shape of `radius` in the current space, by the tolerance of `roundWithin`.
    int sidesFor(int sides, float radius) const;

    /// Moves vertices of the builder's current space into the mesh.
    class Emitter;

    Mesh mesh_;
    State state_;
};

} // namespace kb::art
