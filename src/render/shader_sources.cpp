/*
 * Holds the GLSL bodies of three programs and hands out complete stage sources. The mesh pair
 * bends and places instanced vertices, then colours them through palette, texture, light and fog
 * in that order; the UI pair clips, then picks a texel by source number; the stretch pair copies a
 * picture over the viewport. A ShaderPair just points at the bodies, and Source() puts the
 * dialect's header in front when a stage is wanted. An input the fragment stage reads needs an
 * output of the same name and type in its vertex stage, or the program does not link.
 */
#include "shader_sources.h"

namespace pawvane::render {
namespace {

// The curved world: a vertex moves by uBend (world units per unit squared, already in world
// axes, see SceneRenderer) times the square of its distance ahead of the camera along uBendAxis
// (the view direction on the ground). Nothing behind the camera moves.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iUv;
layout(location = 8) in vec4 iLook;

uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uBend;
uniform vec3 uBendAxis;

out vec3 vNormal;
out vec4 vColor;
out float vDistance;
out vec2 vUv;
out float vGlow;
out float vRole;
out vec3 vModel;

void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 n = vec3(dot(iRow0.xyz, aNormal), dot(iRow1.xyz, aNormal), dot(iRow2.xyz, aNormal));
    float ahead = max(dot(world - uCameraPos, uBendAxis), 0.0);
    world += uBend * (ahead * ahead);
    vNormal = n;
    vColor = vec4(aColor, 1.0) * iColor;
    vGlow = iLook.x;
    vRole = iLook.y;
    vModel = aPosition;
    vUv = iUv.xy + (aPosition.xy + 0.5) * iUv.zw; // pictures are drawn on the unit quad
    vDistance = length(world - uCameraPos);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// uUnlit at 1 switches off both light and fog, while vGlow replaces the light alone, so a glowing
// piece still fades into the fog. uLightDir is not normalised here and has to arrive as a unit
// vector. Roles index uRoleColors and must stay within 0 to 3. The alpha cut at 0.5 comes before
// the division that undoes premultiplication, which keeps the divisor away from zero. With a fog
// range of 70 to 260, a distance of 165 gives 95 / 190 = 0.5.
constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in float vDistance;
in vec2 vUv;
in float vGlow;
in float vRole;
in vec3 vModel;

uniform vec3 uLightDir;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uUnlit;
uniform float uTextured;
uniform float uSoft;
uniform sampler2D uSprites;
uniform float uColorBlind;
uniform vec3 uRoleColors[4];

out vec4 fragColor;

void main() {
    vec4 base = vColor;
    // The colour-blind palette (color_blind_look.h): the role's colour, shaded by the piece's own
    // lightness; obstacles striped besides, so that colour is never the only difference.
    int role = int(vRole + 0.5);
    if (uColorBlind > 0.5 && role > 0) {
        float lightness = dot(base.rgb, vec3(0.299, 0.587, 0.114));
        base.rgb = min(uRoleColors[role] * (0.65 + 0.7 * lightness), vec3(1.0));
        if (role == 1 && fract((vModel.x + vModel.y) * 2.5) < 0.35)
            base.rgb *= 0.15;
    }
    if (uTextured > 0.5) {
        vec4 texel = texture(uSprites, vUv); // premultiplied
        if (uSoft > 0.5) {
            base.a *= texel.a; // a soft sprite fades out; blended, it needs no cut
        } else {
            if (texel.a < 0.5)
                discard;
            base.rgb *= texel.rgb / texel.a;
        }
    }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 light = uAmbient * (0.42 + 0.5 * diffuse + 0.16 * sky);
    vec3 lit = mix(base.rgb * light, base.rgb, max(uUnlit, vGlow));
    float fog = clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog * (1.0 - uUnlit)), base.a);
}
)";

constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in float aSource;

uniform mat4 uProjection;

out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
out vec2 vPosition;
flat out int vSource;

void main() {
    vUv = aUv;
    vColor = aColor;
    vClip = aClip;
    vPosition = aPosition;
    vSource = int(aSource + 0.5);
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Source 0: the sprite atlas (premultiplied colour); 1: the text atlas (coverage in red);
// 2: plain colour; 3: a texture's own picture (premultiplied). The output is premultiplied: blend
// with (ONE, ONE_MINUS_SRC_ALPHA), which keeps the transparent edges of linearly filtered sprites
// from darkening.
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
in vec2 vPosition;
flat in int vSource;

uniform sampler2D uSprites;
uniform sampler2D uText;
uniform sampler2D uPicture;

out vec4 fragColor;

void main() {
    if (vPosition.x < vClip.x || vPosition.y < vClip.y || vPosition.x > vClip.z ||
        vPosition.y > vClip.w)
        discard;
    vec4 texel = vec4(1.0);
    if (vSource == 0)
        texel = texture(uSprites, vUv);
    else if (vSource == 1)
        texel = vec4(texture(uText, vUv).r);
    else if (vSource == 3)
        texel = texture(uPicture, vUv);
    vec4 c = texel * vec4(vColor.rgb * vColor.a, vColor.a);
    if (c.a <= 0.002)
        discard;
    fragColor = c;
}
)";

// The scaled 3D view stretched over its place on the screen: one triangle that covers the
// viewport (its corners from the vertex number, no buffer), the picture filtered linearly.
constexpr const char* kStretchVertex = R"(
out vec2 vUv;

void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    vUv = corner * 0.5;
    gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";

// The triangle's corners land at clip positions (-1, -1), (3, -1) and (-1, 3) while vUv runs from
// 0 to 2. Clip position 1 thus meets vUv 1, and the visible part shows the picture exactly once.
constexpr const char* kStretchFragment = R"(
in vec2 vUv;

uniform sampler2D uPicture;

out vec4 fragColor;

void main() {
    fragColor = texture(uPicture, vUv);
}
)";

} // namespace

const ShaderPair& MeshShader() {
    // Built at the first call and kept until exit, so callers may hold on to the reference; its
    // pointers lead to string literals.
    static const ShaderPair s{"mesh", kMeshVertex, kMeshFragment};
    return s;
}

const ShaderPair& UiShader() {
    static const ShaderPair s{"ui", kUiVertex, kUiFragment};
    return s;
}

const ShaderPair& StretchShader() {
    static const ShaderPair s{"stretch", kStretchVertex, kStretchFragment};
    return s;
}

const std::vector<const ShaderPair*>& AllShaders() {
    // Stores the addresses of the accessors' own statics, which these calls construct first. A new
    // pair has to be listed here too, or code that walks the list misses it.
    static const std::vector<const ShaderPair*> all{&MeshShader(), &UiShader(), &StretchShader()};
    return all;
}

std::string Source(const ShaderPair& shader, ShaderStage stage, ShaderDialect dialect) {
    // GLSL wants #version ahead of any other code, so the header goes first. ES gives fragment
    // shaders no default float precision, hence the extra lines.
    std::string s = dialect == ShaderDialect::Gl33Core
                        ? "#version 330 core\n"
                        : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    s += stage == ShaderStage::Vertex ? shader.vertex : shader.fragment;
    return s;
}

} // namespace pawvane::render
