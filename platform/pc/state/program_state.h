#pragma once
// The programs on one machine: who is running (a stack of slots, the newest in the foreground),
// and the requests by which one program has another serve a handler it owns.

#include <pthread.h>

#include <cstdint>

#include "platform/pc/regs.h"

namespace pc {

struct ProgramEntry {
  int32_t pid;
  uint8_t used;
  uint8_t parent;      // slot of the program that started it; 0 for the one started from the shell
  // Set by this program's child as it ends: the termination type it ended with.
  uint8_t childEnded;
  uint8_t childType;
  // What the window's title names the program by (UTF-8, NUL-terminated; Machine::SetCaption).
  char caption[96];
};

// One call of a handler owned by another program: posted by the caller, taken and answered by the
// owner, which copies the registers back.
struct CallRequest {
  enum State : uint8_t { kPosted = 1, kTaken = 2, kAnswered = 3 };
  uint8_t from, to;  // slots
  uint8_t state;
  uint32_t token;
  alignas(uint16_t) uint8_t regs[sizeof(Regs)];
};

struct CallChannel {
  static constexpr uint32_t kDepth = 8;  // calls nested across programs
  pthread_mutex_t mutex;  // process-shared and robust: a program that dies holding it frees it
  uint32_t bell;          // futex word: bumped whenever a request changes or a program leaves
  uint32_t depth;         // requests[0..depth) are in progress, the newest last
  CallRequest requests[kDepth];
};

}  // namespace pc
