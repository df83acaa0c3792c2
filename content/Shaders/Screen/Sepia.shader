// An old photograph of the whole screen.
@name Screen/Sepia
@blend replace
@depth off
@fragment
void main() {
    float light = dot(mainTexel(v_uv).rgb, vec3(0.3, 0.59, 0.11));
    o_color = vec4(light * vec3(1.1, 0.95, 0.75), 1.0);
}
