/* stb_image's code for the page, PNG only: the window icon, a file packed with the game (the desktop links
   Debian's compiled libstb). Advert images never come here: the browser's own decoder takes them. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
