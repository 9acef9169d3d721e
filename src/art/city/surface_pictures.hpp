#pragma once

#include "engine/render/image.hpp"

// The repeating pictures of the town's surfaces. Each tiles without a seam, and keeps its colour's average near the
// plain colour that it replaced, so that the town's palette holds from afar, where only the smallest level shows.
namespace kb::art {

/// Tar 4 m across: a fine grain of stones in the binder, with no mark large enough to show its repeat.
Image paintAsphalt();
/// The same at a smaller level, from 1 to `kPaintedAsphaltLevels`: its grit kept stronger than averaging leaves it
/// from the second on, so that tar 10 to 30 m off, under the headlights too, still reads as grit, and no pixel far
/// paler or darker than the rest, as seen along the road each is drawn out sideways into a dash.
Image smallerAsphalt(int level);
inline constexpr int kPaintedAsphaltLevels = 4;
/// Slabs 1.2 m across in joints, each a shade of its own, some stained or cracked. 4.8 m across.
Image paintPaving(bool isWinter);
/// The summer's at a smaller level, from 1 (half the size) to `kPaintedPavingLevels`: its joints painted afresh, a
/// pixel wide at the least, so that the slabs read apart 15 to 40 m off, where averaged down the joints melted into
/// their shade; and each slab drawn towards its own tone, so that its stains and wear do not blur into blotches.
Image smallerPaving(int level);
inline constexpr int kPaintedPavingLevels = 4;
/// Lawn 16 m across: swells of shade and of hue a metre and a few metres across, clumps and worn patches, over
/// tufts and blades.
Image paintGrass(bool isWinter);
/// The summer lawn for the night, about the same average: its light and shade stray `kNightGrassDepth` times as far
/// from it, the lit blades paler and greyer where dew catches the sky, the shade between them a deeper green.
Image paintGrassAtNight();
inline constexpr float kNightGrassDepth = 2.4f;
/// A smaller level of ground seen along, from 1 (half the size) to `kPaintedGroundLevels`: averaged down, blurred and
/// drawn towards its average in even steps, the third faintly so and from the fourth on its average alone.
/// Seen along the ground a level's pixel is drawn out sideways many times its height, and one that stands out from the
/// next reads as a streak: there the ground's variation is its swells' (`paintGroundSwells`) and its corners' colours.
Image smallerGround(const Image& full, int level);
inline constexpr int kPaintedGroundLevels = 8;
/// The same for a lawn, whose patches, passes and swells a metre and more across are kept further down the levels.
Image smallerLawn(const Image& full, int level);
/// Scales each channel so that the picture is mid grey on the whole, as a picture laid over a colour to vary it
/// should be, so that the colour under it is kept.
void evenToMidGrey(Image& image);
/// Swells of shade, and of hue from `cool` to `warm` by up to `hue`, about mid grey, `pixels` across, to be laid over
/// wide ground sixteen times larger than its picture (`Material::swells`) and read as they are, with no smaller
/// levels: tens of metres across, a few across. At `kGroundSwellPixels` each pixel is half the picture across; a
/// picture of more pixels carries finer swells, `fine` of its shade in patches from a ninth of its width across down to
/// one for every two and a half of its pixels.
Image paintGroundSwells(float shade, float hue, Color warm, Color cool, unsigned seed, int pixels = 16, float fine = 0);
inline constexpr int kGroundSwellPixels = 16;
/// A lawn's swells by day (`Material::swells`), `kLawnSwellPixels` across: those of `paintGroundSwells`, strewn with
/// patches of clover, dry turf, thicker grass and worn ground a few metres across; in their alpha, drier and lusher
/// patches some 20 to 40 m across, which country grass reads in their place from 50 m out, where those of a few
/// metres, flattened along the ground to a pixel or two of the screen, read as streaks.
Image paintLawnSwells();
inline constexpr int kLawnSwellPixels = 128;
/// Rows of tiles or courses of thatch, each strip one `RoofCover`, `kRoofRepeat` along.
Image paintRoofs(bool isWinter);
/// The same at a smaller level, from 1 (half the size) to `kPaintedRoofLevels`, the shadow under each course's butt
/// deepened to a line of the level's own pixels, so that a roof down the street keeps its courses; thatch is only
/// averaged.
Image smallerRoofs(int level);
inline constexpr int kPaintedRoofLevels = 3;
/// Bare earth 8 m across, about white so that its tint shows: grit and pebbles, packed patches and loose ones.
Image paintEarth();
/// The fun levels' ramp, in the strips of `RampPart`, each 4.6 m across and 5 m along: painted steel plates with
/// chevrons that point along +v, a cream top with grip and hazard edges, and sides dirtied towards the ground.
Image paintRamp();
/// One kerb stone, `kKerbStoneLength` along u, across it from the gutter at v = 0, over its arris, to its back.
Image paintKerbStone();
/// The same at a smaller level, from 1 to `kPaintedKerbLevels`, each row evened out along the kerb from the third on,
/// so that far off the stones melt into one tone: averaged down, each stone's joint was a dark dash at every level.
Image smallerKerbStones(int level);
inline constexpr int kPaintedKerbLevels = 5;
/// Road paint 6 m across, about white so that its colour shows: worn through to the tar in patches and grains,
/// scuffed by tyres.
Image paintWornPaint();
/// Ripples that catch the sky, made to be slid along as the water flows.
Image paintWater();

} // namespace kb::art
