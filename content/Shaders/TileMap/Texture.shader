@name TileMap/Texture
@queue 2000
@blend replace
@depth write
@fragment
void main() { o_color = mainTexel(v_uv); }
