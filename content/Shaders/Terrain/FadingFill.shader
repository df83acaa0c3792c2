// The inside of a terrain piece while it can be seen through.
@name Terrain/FadingFill
@color-scale 2
