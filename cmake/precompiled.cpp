// Gives every target a source file, and the precompiled header something to be built with.
