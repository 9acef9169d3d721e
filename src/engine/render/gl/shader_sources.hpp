/*
 * Holds the GLSL of the renderer's programs as string literals: surfaces, shadow casters, the sky,
 * flat shapes and the filter that smooths edges. The shared pieces must stand before the stage
 * texts, which use names such as saturate, position and the view's fields without declaring them.
 * Preprocessor switches such as LIT, POOLS and BLENDED cut one surface text to many materials, and
 * kSurface derives further switches from them. Both stages need the same ones, because these
 * decide the values passed between them and their types. Vertices work out light and map places;
 * pixels then light the pictures and add haze.
 */
#pragma once

// Surfaces are lit in linear light with a gamma of 2: an sRGB colour times the square root of the light that reaches
// it. Every shader writes premultiplied alpha.
namespace kb::gl::source {

// The precision lines are needed for compiling, not only for quality: GLSL ES gives fragment
// shaders no default for float, and gives sampler2DShadow none in either stage, so a text that
// reads the shadow map fails without them. toClip takes column vectors, as toClip * position. In
// the surface and shadow caster stages uvTransform scales by xy and then moves by zw: with (2, 2,
// 0.5, 0) a uv of (0.25, 0.5) becomes (1, 1). The edge filter reads the same uniform as the size
// of a texel instead. Declared in both stages, a uniform must agree in type and precision.
inline constexpr const char* kCommon = R"(
precision highp float;
precision highp sampler2D;
precision highp sampler2DShadow;

uniform mat4 toClip;
uniform vec4 color;
uniform vec4 uvTransform;

float saturate(float x) { return clamp(x, 0.0, 1.0); }
)";

// Written as one std140 block, so what fills it must keep this order: all fields are vec4 or mat4
// and none is padded, which puts beams at byte 272 of 368. The spare w parts carry values of their
// own, such as the share of the sun that a shadow takes in sunLight.w. In a beam, direction.w is
// the cosine where the cone ends and light.w how steeply it brightens inwards: with 0.9 and 10, a
// cosine of 0.95 gets 0.5 before squaring. position.w is one over the reach squared: 0.0025 ends
// the light at about 20.
inline constexpr const char* kView = R"(
struct Beam { vec4 position, direction, light; };
layout(std140) uniform View {
    mat4 worldToShadow;
    vec4 eye, toSun, sunLight, skyFill, groundFill;
    vec4 zenith, horizon, sunGlow, cloudColor, cloudShade, fogColor, poolMapping, shadowShown;
    Beam beams[2];
};

// A beam's cone, its edge taken into its direction so that a pixel has one product fewer, and its light and reach.
vec4 aimOf(Beam beam) { return beam.direction * beam.light.w; }
vec4 lightOf(Beam beam) { return vec4(beam.light.rgb, beam.position.w); }
)";

// The locations are fixed in the text, so one layout of vertex buffer suits every program that
// takes this piece, whichever inputs it reads. Position is a vec4 because GL fills what a buffer
// leaves out with 0, 0, 1: three floats a vertex arrive with a w of 1, which the matrices need to
// move things. The normal need not be of unit length, since kSurfaceVertex normalises it, but a
// zero one has no direction to give. vertexColor holds straight alpha: kFlatVertex multiplies its
// colour by it, and blended surfaces do so in the pixel.
inline constexpr const char* kAttributes = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 vertexColor;
)";

// A software rasteriser pays for every uniform that a pixel reads, so all that can be is worked out at the vertices,
// and what is the same all over a draw, as the fog's colour, reaches the pixels as a flat value: reading one costs a
// pixel far less than reading the uniform. They are few enough to stay within what any driver passes on.
inline constexpr const char* kSurface = R"(
#if defined(POOLS) || defined(BEAM)
#define LAMPS
#endif
// Where the pools are read at the corners and no beam reaches, their light is added there to the rest, and a pixel
// hands on no value of its own for them.
#if defined(POOLS_AT_CORNERS) && !defined(BEAM)
#define POOLS_IN_LIGHT
#endif
// With no lamps, a surface's light only multiplies its colour, so the vertices' colour is taken into the light there
// and each pixel has three products and three interpolated values fewer. So it is with the pools in the light of a
// surface with a picture that is not glossy, as the turntable's top, flat in faces of under a metre: the light is
// eased off at their corners and carried across them, and a pixel eases off nothing; what a shadow takes is carried
// as its share, as with no lamps. The car's eases its light off in each pixel still: its paint beside its own lamps,
// where the pools' light rises steeply across a face, lost the glow round them so, and its plain matte, where nothing
// lies over the light, came out a few levels off across its rounded faces.
#if defined(LIT) && (!defined(LAMPS) || (defined(POOLS_IN_LIGHT) && defined(TEXTURED) && !defined(GLOSSY)))
#define TINTED_LIGHT
#endif
#ifdef SECOND_BEAM
#define BEAMS 2
#else
#define BEAMS 1
#endif
// A driver with room for more values passes the beams' on from the vertices (ROOM_FOR_BEAMS): reading them from the
// view in each pixel cost the lamp-lit surfaces a quarter of their instructions in software.
#if defined(BEAM) && defined(ROOM_FOR_BEAMS)
#define BEAMS_PASSED_ON
#endif
// Of the values that the pools' read takes, the place on their map and the height over their level change evenly
// across a triangle, as the way from the first beam, the way from the eye and the height's share near the ground do:
// where a pixel has one of those, it works the pools' out from it and a value the same all over a draw, and hands on
// only the facing (with either way) or the place and the facing (with the height near the ground). So the second
// beam's way from its lamp is the first's moved by a value the same all over a draw, and only how far along its cone's
// axis is handed on for it.
#if defined(POOLS) && !defined(POOLS_AT_CORNERS) && defined(BEAMS_PASSED_ON)
#define POOLS_ALONG vFromBeam.xyz
#define POOL_VALUES float
#elif defined(POOLS) && !defined(POOLS_AT_CORNERS) && (defined(GLOSSY) || defined(BEAM))
#define POOLS_ALONG vFromEye
#define POOL_VALUES float
#elif defined(POOLS) && !defined(POOLS_AT_CORNERS) && !(defined(TWO_SCALES) || defined(POOLS_IN_LIGHT))
#define POOL_HEIGHT_FROM_GROUND
#define POOL_VALUES vec3
#else
#define POOL_VALUES vec4
#endif
// The height's share near the ground and the shade it takes there, and how far each beam passed on faces its lamp.
#if !defined(BEAMS_PASSED_ON)
#define GROUND_VALUES vec2
#elif defined(SECOND_BEAM)
#define GROUND_VALUES vec4
#else
#define GROUND_VALUES vec3
#endif
// Ground with swells lies at its level or slopes gently from it, where the shade near the ground changes nearly evenly
// across a face: it is worked out at the vertices, and a pixel has one interpolated value and five steps fewer. On a
// hill's face that rises through the shade's reach it spreads a little further up, by a level in 255 or so. So it is
// on the faces of under a metre that take the pools in their light.
#if (defined(TWO_SCALES) || defined(POOLS_IN_LIGHT)) && !defined(BEAMS_PASSED_ON)
#define GROUND_SHADE_AT_CORNERS
#endif
// Where the light is tinted at the corners as well, the shade is taken into it there, both into the light in the open
// and into what a shadow takes from it: a pixel has one interpolated value and three products fewer. On level ground,
// where the shade is none, that is exact; on a face that leans within its reach, the light carried across it differs
// from the two carried apart and multiplied by a level in 255 here and there. Where the light is not tinted, the shade
// is taken into the vertices' colour, which multiplies the surface as the shade did, and a pixel has one interpolated
// value and three products fewer there too: exact where the colour or the shade is one across a face (a face of one
// colour, level ground), and nearly so where both change across it.
#if defined(GROUND_SHADE_AT_CORNERS) && defined(TINTED_LIGHT)
#define GROUND_SHADE_IN_LIGHT
#endif
// And the sky and sun that a glossy surface mirrors, the same all over a draw, as flat values (ROOM_FOR_GLOSS): read
// from the view and the material in each pixel, they were a fifth of a glossy block's instructions in software.
#if defined(GLOSSY) && defined(ROOM_FOR_GLOSS)
#define GLOSS_PASSED_ON
#endif

// Strong light is eased off, so that pale surfaces keep their colour.
vec3 exposed(vec3 light) { return sqrt(min(light, 0.6 + 0.4 * light)); }
)";

// passOn fills the later parts of vGround, which is why main then sets only xy. exposed is not
// linear, so where light is tinted here vSunlight is the difference of two exposed values, not the
// sun's own light. On a white vertex with fill 0.16, sun 0.48 and sunLight.w 1, open is 0.8 and
// the shadowed light 0.4; vSunlight is thus 0.4, and a pixel fully in shadow gets 0.8 - 0.4, just
// what the fill alone would give. Pools taken into the light join fill before this step, since
// they too must be eased off.
inline constexpr const char* kSurfaceVertex = R"(
uniform mat4 toWorld;
uniform mat3 normalToWorld;
uniform vec2 fog; // scale and offset from distance to what is left of the colour before the haze's curve, 1..0
out vec4 vColor;
out POOL_VALUES vPool;
#ifdef POOLS_ALONG
flat out vec4 vPoolsAt; // the pools' place and height where the way that the pixel has starts, and the place's scale
#elif defined(POOL_HEIGHT_FROM_GROUND)
flat out float vPoolLevel; // the pools' height less the height's share near the ground
#endif
out vec3 vLight, vSunlight, vShadow, vFromEye, vNormal;
out vec2 vUv;
out GROUND_VALUES vGround;
flat out vec2 vFog;
flat out vec3 vFogColor;
#if defined(EMISSION_MAP) || defined(EMISSIVE)
uniform vec3 emission;
flat out vec3 vEmission;
#endif
#ifdef BLENDED
uniform vec3 finish;
flat out float vOpaqueAlpha;
#endif
#ifdef SHADOWED
flat out vec3 vShown;
#endif
#ifdef STACKED
uniform vec3 stacking;
flat out vec3 vStacking;
#endif
#ifdef POOLS_AT_CORNERS
uniform sampler2D poolMap;
#endif
#ifdef GLOSS_PASSED_ON
#ifndef BLENDED
uniform vec3 finish;
#endif
flat out vec4 vFinish;
flat out vec3 vToSun, vSeenBelow, vZenith, vHorizon, vHighlight;
#endif
#ifdef BEAMS_PASSED_ON
// The way from each beam's lamp changes evenly across a triangle, and so does how far along the cone's axis a place
// lies, and on a flat face how far it looks back at the lamp: with those, a pixel reads no normal and has two sums of
// three products fewer for each beam. The cone's edge and the beam's light are the same all over a draw.
out vec4 vFromBeam; // the way from the first lamp, and how far along its cone's axis, by its edge's scale
#ifdef SECOND_BEAM
out float vSecondAlong; // how far along the second cone's axis
flat out vec3 vSecondApart; // the second beam's way from its lamp less the first's
#endif
flat out float vBeamEdge[BEAMS];
flat out vec4 vBeamLight[BEAMS];

void passOn(int i, vec3 fromEye, vec3 n) {
    vec3 fromBeam = fromEye - beams[i].position.xyz;
    vec4 aim = aimOf(beams[i]);
    float along = dot(fromBeam, aim.xyz);
#ifdef SECOND_BEAM
    if (i == 1) {
        vSecondAlong = along;
        vSecondApart = beams[0].position.xyz - beams[1].position.xyz;
    } else
#endif
    vFromBeam = vec4(fromBeam, along);
    vGround[2 + i] = -2.0 * dot(n, fromBeam);
    vBeamEdge[i] = aim.w;
    vBeamLight[i] = lightOf(beams[i]);
}
#endif

void main() {
    vec3 world = (toWorld * position).xyz;
    gl_Position = toClip * position;
    vUv = uv * uvTransform.xy + uvTransform.zw;
    vColor = vertexColor * color;
    vFromEye = world - eye.xyz;
    vFog = fog;
    vFogColor = fogColor.rgb;
#ifdef STACKED
    vStacking = stacking;
#endif
#if defined(EMISSION_MAP) || defined(EMISSIVE)
    vEmission = emission;
#endif
#ifdef BLENDED
    vOpaqueAlpha = finish.z;
#endif
#ifdef GLOSS_PASSED_ON
    vFinish = vec4(finish.xy, sunLight.w, 0.0);
    vToSun = toSun.xyz;
    vSeenBelow = groundFill.rgb * 0.9;
    vZenith = zenith.rgb;
    vHorizon = horizon.rgb;
    vHighlight = sunLight.rgb * 0.7;
#endif
#ifdef LIT
    vec3 n = normalize(normalToWorld * normal);
    vNormal = n;
#ifdef BEAMS_PASSED_ON
    passOn(0, vFromEye, n);
#ifdef SECOND_BEAM
    passOn(1, vFromEye, n);
#endif
#endif
    vShadow = (worldToShadow * vec4(world + n * toSun.w, 1.0)).xyz;
#ifdef SHADOWED
    vShown = vec3(shadowShown.xy * shadowShown.z, shadowShown.z);
#endif
    vGround.xy = vec2(world.y * 0.4, groundFill.w * (1.0 - max(n.y, 0.0)));
#ifdef GROUND_SHADE_AT_CORNERS
    float nearGround = max(1.0 - abs(vGround.x), 0.0);
    float groundShade = 1.0 - vGround.y * nearGround * nearGround;
#ifndef GROUND_SHADE_IN_LIGHT
    vColor.rgb *= groundShade;
#endif
#endif
    // The lamps shine down, so a face that looks down (a ceiling, an awning's underside) takes none of their light: as
    // the normal, that changes evenly across a face, and a pixel that reads no normal has three values fewer.
    float facingLamps = 2.6 + 1.4 * n.y + 1.2 * min(n.y, 0.0);
    float poolHeight = (vFromEye.y + poolMapping.w + 32.0) * 0.4 - 0.5;
    vec2 poolPlace = (vFromEye.xz - poolMapping.xy) * poolMapping.z;
#ifdef POOLS_AT_CORNERS
    // On faces small beside the pools their light changes little from corner to corner: read here, it is carried
    // across each face as the pixels' light, and the pixels read no map.
    vec4 pool = textureLod(poolMap, poolPlace, 0.0);
    float belowLamp = saturate(pool.a * 64.0 * 0.4 - poolHeight);
    vPool = vec4(pool.rgb * pool.rgb * (belowLamp * facingLamps), 0.0);
#elif defined(POOLS_ALONG)
    vPool = facingLamps;
#ifdef BEAMS_PASSED_ON
    vec3 start = beams[0].position.xyz;
#else
    vec3 start = vec3(0.0);
#endif
    vPoolsAt = vec4((start.xz - poolMapping.xy) * poolMapping.z, (start.y + poolMapping.w + 32.0) * 0.4 - 0.5,
                    poolMapping.z);
#elif defined(POOL_HEIGHT_FROM_GROUND)
    vPool = vec3(poolPlace, facingLamps);
    vPoolLevel = (poolMapping.w - eye.y + 32.0) * 0.4 - 0.5;
#else
    vPool = vec4(poolPlace, poolHeight, facingLamps);
#endif

    float facingSun = dot(n, toSun.xyz);
    // A little sun bounces back onto the shaded side, so that its walls can be told apart.
    vec3 fill = mix(groundFill.rgb, skyFill.rgb, n.y * 0.5 + 0.5) * (1.0 + 0.15 * facingSun);
    vec3 sun = sunLight.rgb * saturate(facingSun);
    // vLight is the light in the open, and vSunlight what a shadow takes from it; with no lamps, both tinted.
#ifdef POOLS_IN_LIGHT
    fill += vPool.rgb;
#endif
#ifndef TINTED_LIGHT
    vLight = fill + sun;
    vSunlight = sun * sunLight.w;
#else
    vec3 open = exposed(fill + sun);
    vLight = open * vColor.rgb;
    vSunlight = (open - exposed(fill + sun * (1.0 - sunLight.w))) * vColor.rgb;
#ifdef GROUND_SHADE_IN_LIGHT
    vLight *= groundShade;
    vSunlight *= groundShade;
#endif
#endif
#endif
}
)";

// Glow is kept before the swells and the tint change the picture; a cutout discards before it
// divides, so it never divides by an alpha of 0; colour is premultiplied before light, gloss and
// emission are added. Then vOpaqueAlpha, 0 for additive things, clears alpha before the haze, so
// that they fade without adding the haze's colour. The shade near the ground ends 2.5 above or
// below height 0. For the haze, vFog of (-0.005, 1.5) starts it at 100 and ends it at 300: at 200
// kept is 0.5, and a quarter of the colour is left.
inline constexpr const char* kSurfaceFragment = R"(
uniform sampler2D mainTexture, emissionMap, poolMap, reflectionMap;
uniform sampler2DShadow shadowMap;
uniform vec3 emission;
uniform vec3 finish; // highlight sharpness, reflectivity, 0 if additive
in vec4 vColor;
in POOL_VALUES vPool;
#ifdef POOLS_ALONG
flat in vec4 vPoolsAt;
#elif defined(POOL_HEIGHT_FROM_GROUND)
flat in float vPoolLevel;
#endif
in vec3 vLight, vSunlight, vShadow, vFromEye, vNormal;
in vec2 vUv;
in GROUND_VALUES vGround;
flat in vec2 vFog;
flat in vec3 vFogColor;
#if defined(EMISSION_MAP) || defined(EMISSIVE)
flat in vec3 vEmission;
#endif
#ifdef BLENDED
flat in float vOpaqueAlpha;
#endif
#ifdef SHADOWED
flat in vec3 vShown; // the middle of the sphere that shadows are shown in, on the map, and its reach there: (xy z, z)
#endif
#ifdef TWO_SCALES
uniform sampler2D swellMap;
#endif
#ifdef STACKED
flat in vec3 vStacking; // a strip's share of the picture's height, its foot's inset and the share its rows take
#endif
#ifdef BEAMS_PASSED_ON
in vec4 vFromBeam;
#ifdef SECOND_BEAM
in float vSecondAlong;
flat in vec3 vSecondApart;
#endif
flat in float vBeamEdge[BEAMS];
flat in vec4 vBeamLight[BEAMS];
#endif
#ifdef GLOSS_PASSED_ON
flat in vec4 vFinish; // highlight sharpness, reflectivity and the share of the sun that a shadow takes
flat in vec3 vToSun, vSeenBelow, vZenith, vHorizon, vHighlight;
#else
// Read from the view and the material in each pixel where the driver has no room to pass them on.
#define vFinish vec4(finish.xy, sunLight.w, 0.0)
#define vToSun toSun.xyz
#define vSeenBelow (groundFill.rgb * 0.9)
#define vZenith zenith.rgb
#define vHorizon horizon.rgb
#define vHighlight (sunLight.rgb * 0.7)
#endif
out vec4 result;

#ifdef SHADOWED
float shadow() {
#ifdef SOFT_SHADOWS
    vec3 spread = vec3(0.42, 0.42, 0.0) * skyFill.w;
    float lit = 0.5 * (texture(shadowMap, vShadow + spread) + texture(shadowMap, vShadow - spread));
#else
    float lit = texture(shadowMap, vShadow);
#endif
    // The fade is measured from the place on the map, which changes evenly across a triangle, so a triangle whose
    // corners lie far outside the sphere still fades exactly; worked out here from flat values, it costs a pixel
    // less than two more values handed on from the vertices.
    vec2 fromShownCentre = vShadow.xy * vShown.z - vShown.xy;
    return (1.0 - lit) * saturate(4.0 - dot(fromShownCentre, fromShownCentre));
}
#endif

#ifdef BEAM
vec3 beamLight(vec3 ray, vec4 aim, vec4 light, vec3 n) {
    float distanceSquared = dot(ray, ray) + 0.01;
    ray *= inversesqrt(distanceSquared);
    float cone = saturate(dot(ray, aim.xyz) - aim.w);
    float reach = saturate(1.0 - distanceSquared * light.w);
    // Wrapped round, so that a road which the beam only grazes is still lit.
    float facing = saturate(0.7 - 2.0 * dot(n, ray));
    return light.rgb * (cone * cone * reach * reach * facing);
}

#ifdef BEAMS_PASSED_ON
// As above, from what the vertices passed on: the cone is how far along its axis over the distance, less its edge,
// and the facing the same over the distance.
vec3 beamLight(int i, vec3 n) {
#ifdef SECOND_BEAM
    vec3 ray = i == 0 ? vFromBeam.xyz : vFromBeam.xyz + vSecondApart;
    float along = i == 0 ? vFromBeam.w : vSecondAlong;
#else
    vec3 ray = vFromBeam.xyz;
    float along = vFromBeam.w;
#endif
    float distanceSquared = dot(ray, ray) + 0.01;
    float inverse = inversesqrt(distanceSquared);
    float cone = saturate(along * inverse - vBeamEdge[i]);
    float reach = saturate(1.0 - distanceSquared * vBeamLight[i].w);
    float facing = saturate(0.7 + vGround[2 + i] * inverse);
    float lit = cone * reach;
    return vBeamLight[i].rgb * (lit * lit * facing);
}
#else
// Read from the view in each pixel where the driver has no room to pass the beams on.
vec3 beamLight(int i, vec3 n) {
    return beamLight(vFromEye - beams[i].position.xyz, aimOf(beams[i]), lightOf(beams[i]), n);
}
#endif
#endif

vec3 poolLight() {
#ifdef POOLS_AT_CORNERS
    return vPool.rgb;
#elif defined(POOLS_ALONG)
    vec4 pool = texture(poolMap, POOLS_ALONG.xz * vPoolsAt.w + vPoolsAt.xy);
    float belowLamp = saturate(pool.a * 64.0 * 0.4 - (POOLS_ALONG.y * 0.4 + vPoolsAt.z));
    return pool.rgb * pool.rgb * (belowLamp * vPool);
#elif defined(POOL_HEIGHT_FROM_GROUND)
    vec4 pool = texture(poolMap, vPool.xy);
    float belowLamp = saturate(pool.a * 64.0 * 0.4 - (vGround.x + vPoolLevel));
    return pool.rgb * pool.rgb * (belowLamp * vPool.z);
#else
    vec4 pool = texture(poolMap, vPool.xy);
    float belowLamp = saturate(pool.a * 64.0 * 0.4 - vPool.z);
    return pool.rgb * pool.rgb * (belowLamp * vPool.w);
#endif
}

#ifdef GLOSSY
// Adds the sky's reflection and the sun's highlight, both of which show on clear glass too.
vec4 polish(vec4 surface, vec3 n, vec3 view, float sun) {
    float facing = dot(n, view);
    vec3 mirrored = view - 2.0 * facing * n;
    float grazing = 1.0 - abs(facing);
    float mirror = vFinish.y + (0.2 + vFinish.y) * (1.0 - vFinish.y) * grazing * grazing * grazing * grazing;
    float low = 1.0 - saturate(mirrored.y);
    vec3 sky = mix(vZenith, vHorizon, low * low * low);
    vec3 seen = mix(vSeenBelow, sky, smoothstep(-0.22, 0.04, mirrored.y));
#ifdef REFLECTION_MAP
    vec2 around = vec2(atan(mirrored.x, mirrored.z), asin(clamp(mirrored.y, -1.0, 1.0))) * vec2(0.159155, 0.31831) + 0.5;
    seen *= texture(reflectionMap, around).rgb * 2.0;
#endif
    float towardsSun = saturate(dot(mirrored, vToSun));
    float highlight = towardsSun / (vFinish.x - (vFinish.x - 1.0) * towardsSun);
    return mix(surface, vec4(seen, 1.0), mirror) + vec4(vHighlight * (highlight * highlight * sun), 0.0);
}
#endif

#ifdef STACKED
vec2 uvAcross, uvUp;

// The place in the picture of a face that shows a strip once for each storey it stands: above a v of 2, each 64 of v are
// a strip from the picture's foot and each 1 a storey up the face. Read at the level of the place as if the strip went
// on upwards, so that no join between storeys reads from a smaller one; a face with its v under 2, or of a material
// of no strips, is read as it is.
vec2 stackedUv() {
    float stacked = vUv.y - 2.0;
    float strip = floor(stacked * (1.0 / 64.0));
    float storeys = stacked - strip * 64.0;
    float storey = floor(storeys);
    // Every other storey or so shifted by half the strip, as the storeys of a wall are laid one by one, so that lit
    // windows do not stand in columns and flats keep their balconies in line (`stackedShift`).
    float shift = step(0.5, fract(storey * 0.618034 + 0.31)) * 0.5;
    bool isStacked = stacked >= 0.0 && vStacking.x > 0.0;
    vec2 scale = vec2(1.0, isStacked ? vStacking.z : 1.0);
    uvAcross = dFdx(vUv) * scale;
    uvUp = dFdy(vUv) * scale;
    vec2 rows = vec2(vUv.x + shift, strip * vStacking.x + vStacking.y + (storeys - storey) * vStacking.z);
    return isStacked ? rows : vUv;
}
#endif

#ifdef SOFT_SPOT
// The soft spot's picture, white fading out from its middle to nought at its rim as 1 - smoothstep(0, 1, r), 64 texels
// square and read between their centres, worked out from the place on it: the same to two levels in 255, where the
// read was a third of what a pixel of the lamps' halos, the beams on the road and the soft shade under trees cost.
float softSpot() {
    vec2 fromMiddle = vUv * (128.0 / 63.0) - 64.0 / 63.0;
    return 1.0 - smoothstep(0.0, 1.0, length(fromMiddle));
}
#endif

void main() {
    vec4 surface = vec4(1.0);
#ifdef STACKED
    vec2 uv = stackedUv();
#endif
#ifdef TEXTURED
#if defined(EVEN_PICTURE)
    // Ground so far off that each of its pixels reads the picture from levels that are all one colour, which the
    // vertices' colour holds in its place (`Material::evenFrom`): the same as the read, for none.
#elif defined(STACKED)
    surface = textureGrad(mainTexture, uv, uvAcross, uvUp);
#else
    surface = texture(mainTexture, vUv);
#endif
#ifdef GLOW_READ
    vec3 glow = surface.rgb;
#endif
#ifdef TWO_SCALES
    // Broad swells laid sixteen times larger than the picture and turned, so that wide ground keeps swells of shade
    // and hue into the haze, where its own smaller levels are even; within 6 m the picture's own grain reads alone,
    // and by 18 m, where its smaller levels have begun to even out, the swells are whole. Their picture has no
    // smaller levels, each of its pixels half or a quarter of the ground's picture across, so seen along the ground
    // no step from one level to the next draws a line across it; from 150 m out, where a pixel of the screen would
    // skip over several of theirs, they fade out again. A ground's corners hold them back by their alpha, which
    // ground that is not blended has to spare: a track's ruts and crown within its shoulders.
    // Where their alpha is under 0.99 it holds broader patches, drier or lusher, which take over from the swells'
    // own from 50 to 110 m out: seen along the ground a patch is flattened by its distance, and one of a few metres,
    // a pixel or two of the screen tall there, read as a streak. They hold to 250 m and fade out by 500.
    // With s the swells' colour, a their alpha, t the patches' share of them and k the share of both that shows, the
    // ground is multiplied by 1 + k ((1 - t)(2s - 1) + t (a - 0.5) c), c the patches' hue: worked out as
    // 1 - k (1 - t) + 2k (1 - t) s + k t (a - 0.5) c, each channel has a product and a sum for each of its two terms
    // and none more, the shares being worked out once for the three.
    vec4 swell = texture(swellMap, mat2(0.05, -0.0375, 0.0375, 0.05) * vUv);
    float far = swell.a > 0.99 ? 0.0 : saturate(1.83 - 91.7 * gl_FragCoord.w);
    float shown = saturate(1.5 - 9.0 * gl_FragCoord.w) * saturate(mix(300.0, 500.0, far) * gl_FragCoord.w - 1.0) *
                  vColor.a;
    float patches = shown * far;
    float swells = 2.0 * (shown - patches);
    surface.rgb *= (1.0 - 0.5 * swells) + swells * swell.rgb + (patches * (swell.a - 0.5)) * vec3(0.6, 0.4, -0.12);
#endif
#elif defined(SOFT_SPOT)
    surface = vec4(softSpot());
#endif
#ifdef CUTOUT
    if (surface.a * vColor.a < 0.5) discard;
    surface /= surface.a;
#endif
#ifdef TINTED_LIGHT
    vec3 tint = vec3(1.0);
#else
    vec3 tint = vColor.rgb;
#endif
#ifdef BLENDED
    surface *= vec4(tint, 1.0) * vColor.a;
#else
    surface = vec4(surface.rgb * tint, 1.0);
#endif

#ifdef LIT
    vec3 light = vLight;
    float shade = 0.0;
#ifdef SHADOWED
    shade = shadow();
    light -= vSunlight * shade;
#endif
#if defined(POOLS) && !defined(POOLS_IN_LIGHT)
    light += poolLight();
#endif
#ifdef BEAM
    light += beamLight(0, vNormal);
#endif
#ifdef SECOND_BEAM
    light += beamLight(1, vNormal);
#endif
#if defined(LAMPS) && !defined(TINTED_LIGHT)
    light = exposed(light);
#endif
#ifdef GROUND_SHADE_AT_CORNERS
    surface.rgb *= light; // the shade is in the light or in the tint
#else
    float nearGround = max(1.0 - abs(vGround.x), 0.0);
    surface.rgb *= light * (1.0 - vGround.y * nearGround * nearGround);
#endif
#ifdef GLOSSY
    vec3 n = normalize(vNormal);
    surface = polish(surface, n, normalize(vFromEye), (1.0 - shade * vFinish.z) * saturate(dot(n, vToSun) * 8.0));
#endif
#endif

#if defined(EMISSION_MAP) && defined(GLOW_READ)
    surface.rgb += vEmission * glow;
#elif defined(EMISSION_MAP) && defined(STACKED)
    surface.rgb += vEmission * textureGrad(emissionMap, uv, uvAcross, uvUp).rgb;
#elif defined(EMISSION_MAP)
    surface.rgb += vEmission * texture(emissionMap, vUv).rgb;
#elif defined(EMISSIVE)
    surface.rgb += vEmission * surface.a;
#endif
#ifdef BLENDED
    surface.a *= vOpaqueAlpha;
#endif
    // The haze thickens as 1 - (1 - h)^2 with the distance's share h of the way from where it starts to where it hides
    // all, and kept is 1 - h: what is left of the surface's own colour is its square. The distance is the one that the
    // rasteriser divides by anyway, 1 / gl_FragCoord.w: a value handed on from the vertices cost a pixel more.
    float kept = saturate(vFog.x / gl_FragCoord.w + vFog.y);
    vec3 fogged = vFogColor * surface.a;
    result = vec4(fogged + (surface.rgb - fogged) * (kept * kept), surface.a);
}
)";

// Uses toClip as the way into the sun's map, while the surfaces reach the same map through
// worldToShadow, so the two have to describe one projection. The push is 2 / 65535 because clip
// depth spans -1 to 1 and the map's depth 0 to 1, which halves it: at a w of 1, a z of 0.5 becomes
// about 0.50003 and its depth in the map goes from 0.75 to 0.750015. Multiplying by w keeps the
// step the same after the divide by w. vUv is worked out as for surfaces, so that holes in shadows
// match the picture's.
inline constexpr const char* kShadowCasterVertex = R"(
out vec2 vUv;

void main() {
    vUv = uv * uvTransform.xy + uvTransform.zw;
    gl_Position = toClip * position;
    // Pushed away from the sun by a few millimetres, a 65,535th of the map's depth, beside the slope's offset, so
    // that no surface shades itself: the step of a map of sixteen bits, here rather than in the depth offset,
    // whose step is far smaller in a map of floats.
    gl_Position.z += (2.0 / 65535.0) * gl_Position.w;
}
)";

inline constexpr const char* kShadowCasterFragment = R"(
uniform sampler2D mainTexture;
in vec2 vUv;

void main() {
#ifdef CUTOUT
    if (texture(mainTexture, vUv).a < 0.5) discard;
#endif
}
)";

// Places a sheet with corners at plus and minus 0.5 over the whole viewport, since position is
// doubled. With z and w both 1, its depth is the farthest there is, 1, so under a less-or-equal
// test it fills only what nearer things left open. vDirection is neither divided by w nor
// normalised here: it changes evenly over the screen, and kSkyFragment normalises it in each
// pixel, whereas unit vectors carried across would point slightly wrong between the corners. Stars
// start at a zenith.w of 0.9 and are whole at 1: 0.95 gives 0.5.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 toWorld; // from clip space to a direction
out vec3 vDirection;
// The light and colours of the sky, flat as the surfaces' fog is: the pixels would read each from the view's uniforms.
flat out vec3 vToSun, vZenith, vHorizon, vGlow, vCloudLit, vCloudShade, vFog;
flat out vec2 vDriftAndStars;

void main() {
    gl_Position = vec4(position.xy * 2.0, 1.0, 1.0);
    vDirection = (toWorld * gl_Position).xyz;
    vToSun = toSun.xyz;
    vZenith = zenith.rgb;
    vHorizon = horizon.rgb;
    vGlow = sunGlow.rgb;
    vCloudLit = cloudColor.rgb;
    vCloudShade = cloudShade.rgb;
    vFog = fogColor.rgb;
    vDriftAndStars = vec2(cloudColor.w, saturate(zenith.w * 10.0 - 9.0));
}
)";

// Layers go from far to near: sky colour and stars, the sun's disc, clouds over it, and the haze
// last. Below the horizon up is 0, so haze is 1 and the pixel is fogColor alone, the colour that
// far surfaces end in; at up = 1/14 a quarter of it is mixed in, and from 1/7 none. Adding 0.22 to
// up keeps the clouds' place finite at the horizon. starlight puts at most one star in each cell
// of its grid: with its middle 0.25 to 0.75 in and a radius of about 0.16, no cell's edge cuts it.
inline constexpr const char* kSkyFragment = R"(
uniform sampler2D mainTexture; // r: cloud cover, g: how much of it is sunlit
in vec3 vDirection;
flat in vec3 vToSun, vZenith, vHorizon, vGlow, vCloudLit, vCloudShade, vFog;
flat in vec2 vDriftAndStars;
out vec4 result;

float starlight(vec3 direction) {
    vec3 grid = direction * 90.0;
    vec3 random = fract(floor(grid) * vec3(0.1031, 0.1030, 0.0973));
    random += dot(random, random.yxz + 33.33);
    random = fract((random.xxy + random.yxx) * random.zyx);
    vec3 offset = fract(grid) - (0.25 + 0.5 * random);
    return saturate(1.0 - dot(offset, offset) * 40.0) * saturate(random.x * 3.0 - 2.0);
}

void main() {
    vec3 direction = normalize(vDirection);
    float up = max(direction.y, 0.0);
    float fromSun = 1.0 - dot(direction, vToSun);
    float low = 1.0 - up;
    vec3 sky = mix(vZenith, vHorizon, low * low * low) + vGlow / (1.0 + 14.0 * fromSun);
#ifdef STARS
    sky += starlight(direction) * vDriftAndStars.y * saturate(up * 5.0);
#endif
    float disc = saturate((0.0005 - fromSun) * 12000.0) + 0.3 / (1.0 + 700.0 * fromSun);
    sky = mix(sky, vec3(1.0, 0.98, 0.90), saturate(disc));

    vec2 cloud = texture(mainTexture, direction.xz * (0.2 / (up + 0.22)) + vDriftAndStars.x).rg;
    sky = mix(sky, mix(vCloudShade, vCloudLit, cloud.g), cloud.r * saturate(up * 9.0 - 0.15));

    float haze = saturate(1.0 - up * 7.0);
    result = vec4(mix(sky, vFog, haze * haze), 1.0);
}
)";

// Multiplies colour by alpha at the vertices rather than in the pixel, so that what is carried
// across a face is premultiplied: (1, 0.5, 0, 0.5) leaves as (0.5, 0.25, 0, 0.5). Between an
// opaque red corner and a clear white one the middle is then (0.5, 0, 0, 0.5), still pure red,
// where straight values would have mixed in the white. Neither the color uniform nor uvTransform
// has a part here, so a draw's tint and its place in a picture have to be in the vertices already.
// No light or haze is added.
inline constexpr const char* kFlatVertex = R"(
out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = uv;
    vColor = vec4(vertexColor.rgb * vertexColor.a, vertexColor.a);
    gl_Position = toClip * position;
}
)";

// Multiplies all four channels at once, which gives premultiplied alpha only where the picture is
// premultiplied too: vColor (0.5, 0.25, 0, 0.5) times a texel of half-clear white, (0.5, 0.5, 0.5,
// 0.5), gives (0.25, 0.125, 0, 0.25). An opaque white vertex colour shows the picture as it is,
// and an opaque white picture shows the vertex colour. TEXTURED chooses the read here alone, since
// kFlatVertex passes vUv on either way; without it mainTexture is not read and need not be bound.
// Nothing is discarded, so a wholly clear pixel still writes its depth if depth writing is on.
inline constexpr const char* kFlatFragment = R"(
uniform sampler2D mainTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 result;

void main() {
#ifdef TEXTURED
    result = vColor * texture(mainTexture, vUv);
#else
    result = vColor;
#endif
}
)";

// Takes uvTransform.xy as the size of one texel of the picture, 1 over its width and height, for
// kEdgeFilterFragment counts its offsets in texels and multiplies them by it. Without STRETCHED
// that size also turns a pixel's place on the target into one in the picture: at a width of 1280,
// pixel 640 has its centre at 640.5 / 1280, about 0.5004. This holds only if the two match pixel
// for pixel from the same corner; otherwise STRETCHED has to be defined, in both stages, so that
// vUv is handed on. A contrast under 0.025 leaves the pixel unsmoothed.
inline constexpr const char* kEdgeFilterVertex = R"(
#ifdef STRETCHED
out vec2 vUv;
#endif
flat out vec2 vTexel;

void main() {
    vTexel = uvTransform.xy;
#ifdef STRETCHED
    vUv = uv;
#endif
    gl_Position = vec4(position.xy * 2.0, 0.0, 1.0);
}
)";

// Finds which way the edge through a pixel runs, and averages along it. Pixels are shaded in squares of four: each
// reads the brightness at its own corner of the square, and learns the other three from the derivatives, so that the
// four find the same edge. Each then reads the picture once along that edge, away from its neighbour across the
// square in the way the edge runs most, and takes that neighbour's read as the other end of its average, weighted so
// that the average lies at the pixel's own place and spreads along the edge about as far as two reads a reach either
// side of it did: one read of the picture fewer a pixel. A picture drawn back where and at the size that it was made
// is read at the pixel's own place, which a software rasteriser works out anyway: an interpolated texture coordinate
// cost it a twentieth more.
inline constexpr const char* kEdgeFilterFragment = R"(
uniform sampler2D mainTexture;
#ifdef STRETCHED
in vec2 vUv;
#endif
flat in vec2 vTexel;
out vec4 result;

vec2 place;

vec4 at(vec2 texels) { return texture(mainTexture, place + texels * vTexel); }

void main() {
#ifdef STRETCHED
    place = vUv;
#else
    place = gl_FragCoord.xy * vTexel;
#endif
    // Half a texel towards the pixel's own corner, from the lowest bits of its place: cheaper than a fraction.
    vec2 corner = vec2(ivec2(gl_FragCoord.xy) & 1) - 0.5;
    float brightness = dot(at(corner).rgb, vec3(0.3, 0.55, 0.15));
    vec2 slope = vec2(dFdx(brightness), dFdy(brightness));
    slope -= corner.yx * dFdy(slope.x);
    vec2 steepness = abs(slope);
    float contrast = max(steepness.x, steepness.y);
    // Once divided, for both of its parts.
    float scale = 0.4 * saturate(contrast * 20.0 - 0.5) / (min(steepness.x, steepness.y) + 0.25 * contrast + 0.0001);
    vec2 reach = vec2(-slope.y, slope.x) * scale;
    // The neighbour across the square along x where the edge runs more along x than up, else the one above or below.
    bool alongX = steepness.y >= steepness.x;
    vec2 toNeighbour = alongX ? vec2(-2.0 * corner.x, 0.0) : vec2(0.0, -2.0 * corner.y);
    float towards = dot(reach, toNeighbour);
    float spread = dot(reach, reach);
    // Read three quarters of the reach away from the neighbour, which is a pixel apart along the edge by
    // `towards` / |reach|; weighted to put the average at the pixel's own place.
    const float share = 0.75;
    float theirs = share * spread / (abs(towards) + 2.0 * share * spread + 0.0001);
    vec4 mine = at(reach * (towards > 0.0 ? -share : share));
    // The neighbour's read is its step from this one's across the square: one product and sum a channel each way,
    // where choosing between the two steps and mixing took more.
    vec2 weights = theirs * toNeighbour;
#ifdef OPAQUE
    // Where every pixel's alpha is one, so is every blend of them: only the colour is smoothed.
    result = vec4(mine.rgb + weights.x * dFdx(mine.rgb) + weights.y * dFdy(mine.rgb), 1.0);
#else
    result = mine + weights.x * dFdx(mine) + weights.y * dFdy(mine);
#endif
}
)";

} // namespace kb::gl::source
