/*
 * Holds the GLSL text for lit surfaces, depth seen from the light, the sky and the copy to the
 * window. The lit pair is completed with switches from outside, so one source yields several
 * variants, while the others stand as they are. The sky and present vertex shaders read no
 * attributes: gl_VertexID 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), a triangle that
 * covers the whole view. litVertex and depthVertex must get the same uLightViewProj, or shadow
 * lookups compare depths from different spaces.
 */
#include "engine/render/RenderShaders.h"

namespace gw::RenderShaders {

// The lit program's sources have no #version line: LitPrograms puts it first, then the switches
// (TEXTURED, ALPHA_TEST, UNLIT: 0 or 1; SHADOW_TAPS: 0 or the odd width of the filter kernel).
const char* const litVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPos;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvScale + uUvOffset;
    vColor = aColor;
    vLightPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Surfaces facing away from the sun skip the shadow lookups, as they get no sunlight anyway.
// Points beyond the light's far plane count as lit. The bias grows from 1.5 texels facing the sun
// to 4.5 at grazing angles, which keeps a surface from shadowing itself. SHADOW_TAPS of 3 gives r
// = 1 and averages 9 lookups. Normals of back faces are flipped so that both sides can be lit, and
// fog changes the colour but leaves alpha alone.
const char* const litFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPos;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uToSun; // unit length, towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogScale; // 1 / the distance over which fog thickens; 0 without fog
uniform float uAlphaCutoff;
out vec4 fragColor;

#if SHADOW_TAPS > 0
float sunVisibility(vec3 n, vec3 toSun) {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.z > 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, toSun), 0.0, 1.0);
    float bias = uShadowTexel * (1.5 + 3.0 * slope);
#if SHADOW_TAPS == 1
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
    const int r = SHADOW_TAPS / 2;
    float sum = 0.0;
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return sum / float(SHADOW_TAPS * SHADOW_TAPS);
#endif
}
#endif

void main() {
    vec4 base = uColor * vColor;
#if TEXTURED
    base *= texture(uTexture, vUv);
#endif
#if ALPHA_TEST
    if (base.a < uAlphaCutoff) discard;
#endif
    vec3 color = base.rgb;
#if !UNLIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toSun = uToSun;
    float diffuse = max(dot(n, toSun), 0.0);
#if SHADOW_TAPS > 0
    float visible = diffuse > 0.0 ? sunVisibility(n, toSun) : 0.0;
#else
    float visible = diffuse > 0.0 ? 1.0 : 0.0;
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 viewDir = normalize(uCameraPos - vWorldPos);
    // The 32nd power by five squarings: a software rasteriser's pow is a logarithm and an exponential.
    float spec = max(dot(n, normalize(toSun + viewDir)), 0.0);
    spec *= spec;
    spec *= spec;
    spec *= spec;
    spec *= spec;
    spec *= spec;
    spec *= 0.15 * visible;
    color = base.rgb * (ambient + uSunColor * diffuse * visible) + uSunColor * spec;
#endif
    // Fog is arithmetic on every pixel either way; switched off its scale is 0.
    float f = clamp((length(uCameraPos - vWorldPos) - uFogStart) * uFogScale, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, f), base.a);
}
)";

// Applies the same transforms as vLightPos in litVertex, so stored and compared depths agree.
const char* const depthVertex = R"(#version 330 core
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Empty because the rasteriser writes depth by itself and no colour is wanted.
const char* const depthFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the whole view at the far plane, drawn after the opaque surfaces so that the
// depth test leaves only the pixels nothing covers. The view ray is linear across the screen, so it
// is worked out at the corners and interpolated.
const char* const skyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(p, -1.0, 1.0);
    vDir = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction is normalised per pixel because interpolation does not keep its length. Below the
// horizon the ground colour is reached in full at h = -0.25, where -h * 4 is 1. The sun's
// direction is negated since it is the way light travels; the 800th power makes the small disc and
// the 12th the wide glow.
const char* const skyFragment = R"(#version 330 core
in vec3 vDir;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    float h = dir.y;
    vec3 sky = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(h, 0.0, 1.0), 0.6))
                        : mix(uSkyHorizon, uGround, clamp(-h * 4.0, 0.0, 1.0));
    float sun = max(dot(dir, -normalize(uSunDirection)), 0.0);
    sky += uSunColor * (pow(sun, 800.0) * 2.0 + pow(sun, 12.0) * 0.15);
    fragColor = vec4(sky, 1.0);
}
)";

// The scaled scene copied over the whole window.
const char* const presentVertex = R"(#version 330 core
uniform vec2 uUvScale; // the part of the buffer the scene was drawn in
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p * uUvScale;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The limit keeps filtering at the edge from reaching texels outside the part the scene was drawn
// in.
const char* const presentFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uUvMax;
out vec4 fragColor;
void main() { fragColor = texture(uScene, min(vUv, uUvMax)); }
)";

} // namespace gw::RenderShaders
