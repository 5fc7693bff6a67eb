/* What the window's tests' libraries share, included before any other header: in front of SDL in the game's
 * process, they learn the game's window from the first frame that it draws, count its frames, and act as a frame
 * ends, in the `FrameEnded` that each defines. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <string.h>

/* Each stretch of a test runs this many frames. */
enum { kFrames = 40 };

/* The game's window, once it has drawn a frame. */
static void* window;
/* The frames that have ended since the window drew its first, and those drawn: a test may count them again from 0. */
static int frames, drawn;

/* Called as each frame ends, once the window is known, after `frames` has counted it. */
static void FrameEnded(void);

void SDL_GL_SwapWindow(void* shown) {
  static void (*swap)(void*);
  if (!swap) swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  window = shown;
  ++drawn;
  swap(shown);
}

/* The window's loop reads the queue until it is empty once a frame, drawn or not: that last read ends a frame. */
int SDL_PollEvent(void* event) {
  static int (*poll)(void*);
  if (!poll) poll = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_PollEvent");
  const int got = poll(event);
  if (!got && window) {
    ++frames;
    FrameEnded();
  }
  return got;
}

/* Calls SDL's function of that name on the window, as the window's system would. */
static inline void CallOnWindow(const char* name) { ((void (*)(void*))dlsym(RTLD_DEFAULT, name))(window); }

/* Closes the window as a player does: SDL's quit event, as its close button brings. */
static inline void Quit(void) {
  enum { kQuit = 0x100 /* SDL_QUIT */ };
  uint8_t quit[64];
  memset(quit, 0, sizeof quit);
  *(uint32_t*)quit = kQuit;
  ((int (*)(void*))dlsym(RTLD_DEFAULT, "SDL_PushEvent"))(quit);
}
