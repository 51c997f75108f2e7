/* Loads SVG files with SDL2_image, the loader the game uses, and reports any
 * that fail to load or draw nothing: what rsvg shows is not always what the
 * game shows.  With -o DIR it also writes each picture as a PNG there.
 * Usage: nanosvg_render [-o DIR] FILE.svg...   Prints "FAIL file: why" lines. */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <string.h>

static int drawsSomething(SDL_Surface* s) {
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!c) return 0;
  int found = 0;
  SDL_LockSurface(c);
  for (int y = 0; y < c->h && !found; ++y) {
    const Uint8* row = (const Uint8*)c->pixels + (size_t)y * c->pitch;
    for (int x = 0; x < c->w; ++x)
      if (row[x * 4 + 3] != 0) { found = 1; break; }
  }
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  return found;
}

int main(int argc, char** argv) {
  const char* outDir = NULL;
  int first = 1, failed = 0;
  if (argc > 2 && strcmp(argv[1], "-o") == 0) { outDir = argv[2]; first = 3; }
  for (int i = first; i < argc; ++i) {
    SDL_Surface* s = IMG_Load(argv[i]);
    if (!s) { printf("FAIL %s: does not load (%s)\n", argv[i], IMG_GetError()); failed = 1; continue; }
    if (!drawsSomething(s)) { printf("FAIL %s: draws nothing\n", argv[i]); failed = 1; }
    if (outDir) {
      const char* base = strrchr(argv[i], '/');
      char out[4096];
      snprintf(out, sizeof out, "%s/%04d_%s.png", outDir, i - first, base ? base + 1 : argv[i]);
      IMG_SavePNG(s, out);
    }
    SDL_FreeSurface(s);
  }
  return failed;
}
