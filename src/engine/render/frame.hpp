#pragma once

#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"

#include <cstddef>
#include <span>

namespace kb {

/// Draws every enabled camera, then `overlay` at the screen's full size. Follow it with `display::present()` or
/// `display::screenshot()`.
void drawFrame(const DrawList& overlay);
/// The same in two steps. The cameras' pixels are still being filled while the overlay is put together between them,
/// and the screen's picture is finished by the second, which leaves what the overlay's opaque faces hide unsmoothed
/// (`DrawList::opaqueFaces`); a screenshot or a frame presented without it is finished whole.
/// Without `world`, as under a screen that hides it, only the cameras that draw into pictures draw; the screen keeps
/// what it held, for the overlay to cover. Nor are the world's pixels filled in the `hidden` parts of the screen, in
/// pixels from its bottom left, where the overlay is to paint opaque (`DrawList::opaqueCovers`).
void drawCameras(bool world = true, std::span<const Rect> hidden = {});
/// `hidesAll` tells that the overlay paints all of the screen opaque under whatever else it draws, as a screen's
/// backdrop does (`ui::worldHidden`): the screen then keeps its picture from frame to frame, and the overlay is drawn
/// again only where it changed, if its shapes are noted (`DrawList::noteShapes`); and within its large opaque faces
/// only what lies over them is drawn.
void drawOverlay(const DrawList& overlay, bool hidesAll = false);
void drawFrame();

/// How many times the cameras have drawn the world over the screen so far: once in a frame that draws it, twice in one
/// whose overlay did not hide what it was left unfilled under.
std::uint64_t worldsDrawn();

/// A picture of the world as the cameras draw it over the screen in this frame, whole and smoothed, taken before the
/// overlay is drawn: for a screen that dims the world so deeply that it may show it still. The cameras are to draw the
/// world whole in a frame that asks for it (`worldPictureWanted`).
RenderTexturePtr pictureOfTheWorld();
bool worldPictureWanted();
/// Told by a screen whose dimming may ask for the world's picture in the next frame, so that the cameras draw the world
/// whole from its start and the picture is taken from that drawing. Asking answers for the frame about to be drawn.
void expectPictureOfTheWorld();
bool pictureOfTheWorldExpected();
/// Where the cameras that draw the world over the screen look from and what they take in, as one number: the same as
/// long as none of them moves, turns or zooms.
std::uint64_t viewOfTheWorld();

/// The picture that the screen's cameras showed the world from in the last `drawCameras`, in place of drawing it, or
/// null: all of them keep still pictures (`Camera::keepsStillPicture`), and what they draw came out the same as in the
/// two drawings before, the last of which drew it whole. The overlay is to draw it first, under all else.
RenderTexturePtr stillWorldShown();

/// A picture of that many pixels, into which the list is drawn over transparency when it is first shown. The list's
/// units are the picture's pixels, from its bottom left.
RenderTexturePtr flatPicture(DrawList list, IVec2 pixels);
/// Has a picture made by `flatPicture` hold the list's drawing in place of what it held, drawn when it is next shown:
/// for a drawing that changes, so that the driver keeps the storage that it had rather than making it anew.
void paintFlatPictureAgain(RenderTexture& picture, DrawList list);
/// Whether a picture in the list is to be painted again before it is next shown, so that a picture of the list would
/// not look as one drawn before.
bool paintsPending(const DrawList& list);

/// Has the next frame, if one is drawn, spend a little time compiling the shaders that the scene's materials may need
/// later in its present light. Call it in every frame that a loading screen covers.
void rehearseShaders();
/// Has the rehearsal compile the shaders of a material that no renderer holds yet but that one is given while the
/// scene runs, as what fades in front of the camera: the first frame to draw with it would otherwise compile them in
/// the middle of a drive, with the driver's compiler as much memory again. Only while the material lives.
void rehearseAlso(const MaterialPtr& material);
/// Has the next frame that rehearses behind a loading screen paint a picture that the scene shows only as it runs, as a
/// notice's portrait: painted where it is first shown, in the middle of a drive, a photograph compiles shaders for its
/// own light and target there, with the driver's compiler as much memory again. Only while the picture lives.
void paintBehindTheCover(const TexturePtr& picture);
/// Paints now a picture that has put its painting off, and one that settles is settled and sent to the card as its
/// first showing would: for a picture made ahead, behind a loading screen, so that it is held from then on as the still
/// picture that it becomes rather than in the target that it was drawn in, and its first showing costs nothing more.
void developAhead(Texture& picture);
/// How many pictures wait for that frame, of those that may still live.
std::size_t picturesToPaintBehindTheCover();
/// Before the next frame, forgets every compiled shader and gives back what the driver held for it, so that the next
/// frames compile only what they draw: for a change of light that leaves the old light's shaders idle, which a
/// software driver would otherwise keep beside the new light's.
void dropCompiledShaders();
/// Before the next frame, gives the system back the memory freed so far, which a software driver keeps for the frames
/// to come: for a moment when the player waits anyway, as at a bus stop, in a level that runs long enough to pile up
/// what the frames leave free.
void giveBackFreedMemory();
/// Before the next frame, lets the code run so far go from memory, to be read in again as it is run: for a screen that
/// ran code of its own and gives way to frames that compile, as the full-screen map does to the drive it sets off, so
/// that what they compile comes on top of what they run alone.
void letGoOfCodeRun();
/// Once the scenes being loaded are all there and the world is drawn, deletes the programs that none of their materials
/// can be drawn with in its light and that no frame drew with meanwhile, and gives back their room: for scenes loaded
/// with no loading screen, whose rehearsal would have dropped what the scenes before them linked. A program deleted
/// so is linked again where something is drawn with it after all.
void letGoOfProgramsOfTheScenesBefore();
/// Lets the code run so far go from memory at once: for pictures developed in the middle of a frame, which compile on
/// top of what they run.
void letGoOfCodeRunNow();
/// Gives the system back at once the memory freed so far: for a picture drawn in the middle of a frame, after what was
/// freed before it. A software driver's threads each keep their own heap, and the memory that the main thread freed in
/// its heap is not where they make room for the picture's scene: returned first, their new room takes its place.
void giveBackFreedMemoryNow();
/// Deletes on the card at once what the objects taken down so far held, rather than at the frame's end: for a stage
/// drawn and taken down within a frame, so that the next one drawn in that frame takes its room rather than more.
void letGoOfTakenDownNow();
/// Lets go of what drawing a picture of that many pixels kept for the next one, its scene and depth among them: for a
/// picture drawn once, as the home's photographs are.
void letGoOfPictureRoom(IVec2 pixels);

/// The cost of the frame last drawn, shadow passes and the overlay included.
struct RenderStats {
    int triangles = 0;
    int drawCalls = 0;
    int shadowTriangles = 0; ///< the part of `triangles` that went into shadow maps
    int shadowDrawCalls = 0; ///< and of `drawCalls`
    /// The part of `drawCalls`, outside the shadow maps, that draws an item's triangles reaching past the picture's
    /// sides apart from its others.
    int sidesDrawCalls = 0;
    int shadowReadCalls = 0; ///< the part of `drawCalls` whose surfaces look their shadow up in the sun's map
    /// The part of `drawCalls` whose surfaces take their picture's even levels' colour in place of its read.
    int evenPictureCalls = 0;
    /// Texels of the sun's kept map copied aside before what moves is drawn over them, and put back after.
    int shadowTexelsSetAside = 0;
    int shadowTexelsPutBack = 0;
    int overlayTriangles = 0; ///< the part of `triangles` that the 2D overlay drew over the screen
    int overlayDrawCalls = 0;
    int overlayPixelsCopied = 0; ///< of the overlay's pictures, copied to the screen rather than drawn
};

RenderStats& renderStats();

} // namespace kb
