#pragma once

#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/gl/lamps.hpp"
#include "engine/render/gl/rehearsal.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/shadow_pass.hpp"
#include "engine/render/ground_cover.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/wall_cover.hpp"

#include <optional>

namespace kb::gl {

/// Everything needed to draw one picture, with no ties to the objects that it came from.
struct ScenePass {
    View view;
    Environment environment;
    Background background = Background::Sky;
    Color backgroundColor;
    Rect viewport{{0, 0}, {1, 1}};
    DrawQueue items;
    /// The ground that the items draw with no gap, where they do: what of the sky's picture looks down onto it is not
    /// cleared.
    std::optional<GroundCover::Seen> ground;
    /// What the walls of the items hide, where the view has any.
    std::shared_ptr<const WallCover> cover;
    std::vector<Lamp> lamps;
    std::optional<ShadowVolume> shadowVolume;
    DrawQueue shadowCasters; ///< drawn into the map anew: all of them, or what moves if `stillCasters` are kept
    std::optional<StillCasters> stillCasters;
    std::vector<Rehearsed> rehearsed; ///< not in the picture, but their shaders are to be made ready
    bool rehearsalUnfinished = false; ///< set by the drawing: it made some of those shaders, or ran out of time
    /// Where set, once the pass is drawn, the surface programs that none of these may be drawn with in its light, and
    /// that nothing drew with meanwhile, are deleted (`keepOnlyProgramsOf`).
    std::optional<std::vector<Rehearsed>> programsKeptFor;
};

/// Solid things go nearest first, by the middle of their bounds, and then the ground, top layer first, so that hidden
/// pixels are seldom shaded; the foreground's (what comes within reach of the eye by the nearest point of its bounds)
/// before the rest, so that its pixels are filled while the distance is being prepared.
/// See-through things follow: those that lie on a surface, then the rest from far to near.
void sortForDrawing(DrawQueue& items, Vec3 eye);

/// Draws the passes in order, at `scale` times the size of `destination`, and leaves the result there. What lies in
/// the `hidden` rectangles, in pixels of `destination`, is left unfilled: something opaque is to be drawn over it.
/// Where the edges are smoothed by a filter, that and the sky above everything are left to `finishScenes`.
/// `mayShowLater`: no picture of the world is taken from this frame, so that where the frame before was presented
/// showing the world whole, this one may be shown a frame later, smoothed in memory.
/// Into the picture shown, the first pass sets the frame before's fence once it has sent the sun's shadow and set the
/// workers sifting, before its own draws, waits for it, and has the workers smooth the scene read in the frame before
/// meanwhile, if it is to be shown in this one.
void drawScenes(std::span<ScenePass> passes, const Target& destination, float scale, EdgeSmoothing edges,
                std::span<const Rect> hidden = {}, bool mayShowLater = false);
/// Finishes the picture that `drawScenes` left, if any, but for the parts under the `faces`, in pixels of its
/// destination, that something opaque is to be drawn over before it is shown. Nothing is to be drawn into the
/// destination, nor into any other picture, between the two. Gives the parts of the destination, under the faces or
/// where the world was left unfilled, that it left as they were, if it finished a picture whose scene was drawn in a
/// picture of its own: one drawn in the picture shown leaves nothing there as it was.
std::vector<Area> finishScenes(std::span<const Rect> faces = {});
/// Where the frame before read its scene into memory and was presented: waits for it, as the frame's end would, then
/// smooths that scene in memory (or waits for the workers that `drawScenes` started on it) and sends it into the
/// picture shown, the sky above everything filled over it but for the overlay's `faces`, in place of the
/// scene that this frame drew, which is left to `readSceneIntoMemory`. The overlay to draw over it is the frame
/// before's. False, and nothing done, where there is none such to show.
bool showSceneBefore(std::span<const Rect> faces);
/// Has the driver read the scene that this frame drew into memory as it reaches the call, to be shown by the next
/// frame's `showSceneBefore` once this one is presented. False where the scene can't be smoothed so.
bool readSceneIntoMemory();
/// Tells that the frame drawing now shows no world at all, as behind a loading screen or a map over all of it.
void showsNoWorld();
/// Whether the buffer that scenes are read into was let go of since this was last asked, so that its room can be given
/// back once the driver has let go of it too.
bool sceneRoomLetGoOf();
/// Tells that the frame drawn last was presented, after which its end sets a fence behind all that it sent.
void scenePresented();
/// Lets go at once of all that the form in memory holds from the frames before, the buffer, the depth drawn with the
/// picture shown and what they were to show, and forgets what those frames told the next: the next frame draws as the
/// first after the window opened did, its world in its own picture if it smooths the edges.
void forgetTheFormInMemory();
/// Clears part of a small picture of the kind shown, and of one of the scene's kind, so that the driver makes what it
/// clears such a part with while a loading screen hides the world: the sky's fill clears what lies below the horizon in
/// the picture shown, the scene the haze between the ground and the sky where the ground is drawn whole, and made
/// only then, in the middle of a drive, it would run the driver's compiler on top of all that the drive holds.
void rehearseClearingInPart();
/// Reads a small picture of the kind shown into a buffer kept mapped and sends it back, as the edge filter in memory
/// does with the scene, so that the driver makes what it reads and sends with while a loading screen hides the world
/// rather than in the drive's first frames smoothed so, on top of all that the drive holds.
void rehearseSmoothingInMemory();
/// Draws one pass into its viewport's part of `destination` alone, at that part's size, and leaves the rest as it was:
/// a camera that draws into a corner of a large texture costs that corner.
void drawSceneInViewport(ScenePass& pass, const Target& destination, EdgeSmoothing edges);

} // namespace kb::gl
