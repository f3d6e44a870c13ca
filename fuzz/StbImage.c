// The picture decoder's implementation, from the system's stb_image header, for the fuzz build
// only (the game links the system's library built from the same header).
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
