@name Book/Leaf
@depth off
@vertex
// Swings the story book's leaf about its binding, and curls it on the way.
uniform vec4 u_slope_x;
uniform vec4 u_waveProgress;
uniform vec4 u_pageWidth;
uniform vec4 u_offset;
out float v_facing;

const float curl = 0.45;
const float lift = 0.3;  // Less than life, or the leaf would sweep through the camera.

void main() {
    vec3 onPage = a_position + u_offset.xyz;
    float along = onPage.x / u_pageWidth.x;
    float angle = acos(clamp(u_slope_x.x, -1.0, 1.0)) + u_waveProgress.x * curl * (along - 0.5);
    vec3 bent = vec3(onPage.x * cos(angle), onPage.y, -abs(onPage.x) * sin(angle) * lift);
    place((u_model * vec4(bent - u_offset.xyz, 1.0)).xyz);
    v_facing = cos(angle);
}
@fragment
uniform vec4 u_side;    // 1 shows only while the leaf leans right, -1 left, and 0 always.
uniform vec4 u_glyphs;  // 1 when the texture is a font's atlas.
in float v_facing;

void main() {
    vec4 texel = mainTexel(v_uv);
    float edge = fwidth(texel.r) * 0.7;
    texel = mix(texel, vec4(smoothstep(0.5 - edge, 0.5 + edge + 1e-4, texel.r)), u_glyphs.x);
    float light = 0.8 + 0.2 * abs(v_facing);
    o_color = texel * v_color * vec4(vec3(light), 1.0) * step(0.0, v_facing * u_side.x);
}
