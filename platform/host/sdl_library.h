#pragma once
// SDL, loaded when a window is asked for and not before: a headless run never loads it, nor the
// display and sound libraries it brings along. The programs are not linked with SDL; the window
// monitor calls it through this table.
//
// The file is kSdlLibrary, found by the dynamic loader's own search (LD_LIBRARY_PATH, then the
// system's library folders), so a program in the build tree and an installed one load the same
// library. It is loaded once and never unloaded.

#include <SDL.h>

#include <string>

namespace host {

inline constexpr char kSdlLibrary[] = "libSDL2-2.0.so.0";

#define TAVOLIN_SDL_FUNCTIONS(X)                                                           \
  X(SDL_GetError) X(SDL_SetHint) X(SDL_SetHintWithPriority) X(SDL_InitSubSystem)           \
  X(SDL_GetCurrentVideoDriver) X(SDL_GetDisplayUsableBounds) X(SDL_CreateWindow)           \
  X(SDL_DestroyWindow) X(SDL_SetWindowTitle) X(SDL_SetWindowFullscreen)                    \
  X(SDL_GetWindowFlags) X(SDL_GetWindowSize) X(SDL_CreateRenderer) X(SDL_DestroyRenderer)  \
  X(SDL_GetRendererOutputSize) X(SDL_CreateTexture) X(SDL_DestroyTexture)                  \
  X(SDL_LockTexture) X(SDL_UnlockTexture) X(SDL_SetRenderDrawColor) X(SDL_RenderFillRect)  \
  X(SDL_RenderCopy) X(SDL_RenderPresent) X(SDL_StartTextInput) X(SDL_PollEvent)            \
  X(SDL_WaitEventTimeout) X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice)                   \
  X(SDL_CloseAudioDevice)

struct SdlLibrary {
#define TAVOLIN_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  TAVOLIN_SDL_FUNCTIONS(TAVOLIN_SDL_MEMBER)
#undef TAVOLIN_SDL_MEMBER
  void* handle = nullptr;

  // A function of the library or of one it loaded (the display's own client library), by name.
  void* Find(const char* name) const;
};

// The library with every function of the table; nullptr when it cannot be loaded, and then
// `error` says why.
const SdlLibrary* LoadSdl(std::string& error);

}  // namespace host
