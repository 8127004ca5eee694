/*
 * Fills a table of function pointers at run time: the library is opened, then a macro run over the
 * function list looks up each entry by its own name. The outcome is kept in function statics, so
 * later calls repeat the first answer, a failure and its reason included.
 */
#include "platform/host/sdl_library.h"

#include <dlfcn.h>

namespace host {
namespace {

bool Resolve(SdlLibrary& sdl, std::string& error) {
  // RTLD_NOW makes an unresolved symbol fail here, with a message, not in the middle of a run.
  sdl.handle = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!sdl.handle) {
    const char* why = dlerror();
    error = std::string("cannot load ") + kSdlLibrary + (why ? std::string(": ") + why : "");
    return false;
  }
#define TAVOLIN_SDL_RESOLVE(name)                                                      \
  sdl.name = reinterpret_cast<decltype(sdl.name)>(sdl.Find(#name));                    \
  if (!sdl.name) {                                                                     \
    error = std::string(kSdlLibrary) + " has no " #name;                               \
    return false;                                                                      \
  }
  TAVOLIN_SDL_FUNCTIONS(TAVOLIN_SDL_RESOLVE)
#undef TAVOLIN_SDL_RESOLVE
  return true;
}

}  // namespace

void* SdlLibrary::Find(const char* name) const { return dlsym(handle, name); }

const SdlLibrary* LoadSdl(std::string& error) {
  static SdlLibrary sdl;
  static std::string why;
  static const bool loaded = Resolve(sdl, why);
  error = why;
  return loaded ? &sdl : nullptr;
}

}  // namespace host
