/* stb_image's code for the page (advert images): the desktop links Debian's compiled libstb, the browser compiles it. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
