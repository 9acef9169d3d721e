#pragma once

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace kb {

enum class Shading {
    Lit,    ///< matte: sun, shadows, sky fill and lamps
    Glossy, ///< Lit, with the sun's highlight and a reflection of the sky
    Unlit   ///< its own colour, whatever the light
};

enum class Blend {
    Opaque,
    Cutout,      ///< pixels under half alpha are dropped: leaves, fences, sign shapes
    Transparent, ///< drawn after everything opaque, far to near
    Additive     ///< adds light: glows and beams
};

/// Where a solid surface is drawn among the others of its stage: before them, among them by distance, or after them.
enum class SolidOrder { First, Among, Last };

/// How a surface is drawn. A plain value: `clone()` one to change it for a single user. Colours are sRGB.
class Material {
public:
    static MaterialPtr lit(Color color = {1, 1, 1, 1}, TexturePtr texture = {});
    static MaterialPtr paint(Color color, TexturePtr texture = {});
    /// Mirror-like; see-through if the colour's alpha is under 1, which costs more to draw.
    static MaterialPtr glass(Color color);
    static MaterialPtr unlit(Color color = {1, 1, 1, 1}, TexturePtr texture = {});
    static MaterialPtr cutout(TexturePtr texture, Color color = {1, 1, 1, 1});
    /// Unlit and see-through.
    static MaterialPtr transparent(Color color, TexturePtr texture = {});
    static MaterialPtr additive(Color color, TexturePtr texture = {});

    MaterialPtr clone() const;

    std::string name;
    Shading shading = Shading::Lit;
    Blend blend = Blend::Opaque;

    Color color{1, 1, 1, 1}; ///< "_Color" and "_TintColor"
    TexturePtr texture;      ///< "_MainTex"
    Vec2 textureScale{1};
    Vec2 textureOffset{0};
    /// Broad swells of shade and hue laid over the picture, sixteen times its size, for wide ground whose own repeat
    /// melts into one colour far off: mid grey leaves the picture as it is, paler or darker brightens or darkens it
    /// there, so the colour stays about the same if it averages mid grey. A small picture with no smaller levels, each
    /// of its pixels many of the screen's across, it carries the ground's variation from 12 m to 150 m out, where the
    /// picture's own smaller levels carry none (seen along the ground, any pixel of theirs that stands out from its
    /// neighbours is drawn out sideways into a streak, and each step from one level to the next into a band).
    TexturePtr swells;
    /// Read in place of `swells` by night, if set: under the night's dim, even light the same shares of a far darker
    /// colour come to a level or two of the screen's, and a lawn reads as one dark green.
    TexturePtr swellsAtNight;
    /// Read in place of `texture` by night, if set, as `swellsAtNight` is: a lawn's grain, whose shares of light and
    /// shade came to a few levels of the screen's under the lamps, painted to stray further from the same average.
    TexturePtr textureAtNight;
    /// Of ground laid from above, its picture `metresAcross` to a side along the world's x and z, the first of its
    /// smaller levels from which each is one colour, `color` (to a level in 255), as ground's levels even out far off:
    /// ground of no slope seen so far off that every pixel of it is read from those levels is drawn with that colour
    /// in place of the read. None while `level` is 0.
    struct EvenLevels {
        int level = 0;
        Color color{1, 1, 1, 1};
        float metresAcross = 0;
    };
    EvenLevels evenFrom;

    /// A picture of this many strips, one above the other, each a storey of wall that repeats sideways, which a face
    /// of several storeys shows once for each (`stackedV`); 0 if it has none. `stripInset` of a strip is left unread
    /// at its foot and its top, so that the strips beside it do not bleed in. A face whose v lies under 2 reads the
    /// picture as it is.
    int stackedStrips = 0;
    float stripInset = 0;

    Color emission{0, 0, 0, 1};    ///< "_EmissionColor": light of its own, added to the lit colour
    TexturePtr emissionMap;        ///< "_EmissionMap": multiplies `emission`
    bool glowsOnlyAtNight = false; ///< scales the emission by `Environment::night`: windows, street lamps

    float gloss = 0.6f;         ///< Glossy: 0 a broad dull highlight, 1 a tight bright one
    float reflectivity = 0.08f; ///< Glossy: the share of sky seen head-on; about 0.3 for glass, 0.7 for chrome
    /// "_RefCube", Glossy: a panorama of what is round the surface, longitude across and straight up at the top, that
    /// brightens or darkens the sky it reflects (grey 0.5 changes nothing). A material has the property only while it
    /// has one.
    TexturePtr reflectionMap;

    bool doubleSided = false;
    bool fogged = true;
    /// Of the way from where the haze starts to where it hides all, the share that it thickens over for this surface:
    /// under 1 for far hills that close a view, which kept a tenth of their colour in the whole haze and read as flat
    /// pale shapes, as a painter keeps more of a far hill than of the plain at its foot.
    float hazeDepth = 1;
    /// Whether it casts the sun's shadow: fine detail that a simpler part already shades for does not.
    bool castsShadows = true;
    /// Drawn only into the sun's shadow map, never seen: a cheap stand-in that casts the shadow of something finer,
    /// which casts none itself.
    bool onlyCastsShadows = false;
    bool alwaysOnTop = false; ///< ignores depth: markers and guide lines
    int decalLayer = 0;       ///< wins over coplanar surfaces of a lower layer: road 0, markings 1, skid marks 2
    /// Where a solid surface is drawn among the solid things of its stage (`sortForDrawing`), each group nearest first:
    /// `First` for what stands over or in front of much of what lies round it, such as roofs and leaves seen from a
    /// street, `Last` for what lies under or behind much of what is near it, such as paving, so that the pixels that
    /// one hides of the other fail the depth test before they are shaded.
    SolidOrder solidOrder = SolidOrder::Among;

    /// Properties by name: those named above, and any other that has been set.
    bool hasProperty(std::string_view property) const;
    void setColor(std::string_view property, Color value);
    void setFloat(std::string_view property, float value);
    void setTexture(std::string_view property, TexturePtr value);
    Color getColor(std::string_view property) const;
    float getFloat(std::string_view property) const;
    TexturePtr getTexture(std::string_view property) const;

private:
    template <class T> T extra(std::string_view property, T fallback) const;

    std::map<std::string, std::variant<float, Color, TexturePtr>, std::less<>> extras_;
};

/// The v, for a material with `stackedStrips`, of a face's corner `storeys` storeys up from its foot (0 to 62) in the
/// strip `fromFoot` strips up from the picture's foot: the face shows that strip once for each storey.
constexpr float stackedV(int fromFoot, float storeys) { return 2 + 64 * static_cast<float>(fromFoot) + storeys; }
inline constexpr int kMostStackedStoreys = 62;
/// How far along its strip such a face shifts the storey `storey` up from its foot, 0 or a half, as storeys laid one by
/// one shift their bays so that their windows do not stand in columns.
float stackedShift(int storey);

} // namespace kb
