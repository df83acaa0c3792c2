// Tile meshes have no vertex colours to speak of.
@name TileMap/Transparent
@fragment
void main() { o_color = mainTexel(v_uv); }
