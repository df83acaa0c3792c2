// Vertex colour is added, so that the zeros of a tile mesh leave its pictures as they are.
@name TileMap/TransparentWithColor
@fragment
void main() {
    vec4 texel = mainTexel(v_uv);
    o_color = vec4(texel.rgb + v_color.rgb * texel.a, texel.a);
}
