#pragma once
// Everything that is physically shared on a PC, in one plain-data block without pointers. The
// block lives in shared memory: a child program maps the same block, so player and child draw on
// one screen and share one keyboard. Expanded memory pages follow the block.

#include <cstdint>

#include "platform/pc/input_event.h"
#include "platform/pc/state/bios_state.h"
#include "platform/pc/state/dos_state.h"
#include "platform/pc/state/ega_state.h"
#include "platform/pc/state/ems_state.h"
#include "platform/pc/state/mouse_state.h"
#include "platform/pc/state/printer_state.h"
#include "platform/pc/state/program_state.h"
#include "platform/pc/state/speaker_state.h"
#include "platform/pc/time.h"

namespace pc {

constexpr uint32_t kLowMemorySize = 0x600;   // vector table, BIOS data area, 0050:0000 area
constexpr uint32_t kArenaStart = 0x600;
constexpr uint32_t kArenaEnd = 0xA0000;
constexpr uint32_t kVideoBase = 0xA0000;     // A000:0000..AFFF:000F, the EGA planes
constexpr uint32_t kVideoSize = 0x10000;
constexpr uint32_t kTextBase = 0xB8000;      // B800:0000, the colour text buffer
constexpr uint32_t kTextSize = 0x8000;
constexpr uint16_t kEmsFrameSegment = 0xD000;  // four 16 KB pages
constexpr uint32_t kEmsPageSize = 0x4000;

constexpr int kMaxPrograms = 16;

struct ClockState {
  Time now;               // headless: the virtual clock; window: last reading
  int64_t hostBaseNs;     // window: host monotonic time at machine time 0
  uint64_t ticksDelivered;
  uint32_t startTicksOfDay;  // BIOS tick count at machine time 0
  int32_t startDays;         // days since 1980-01-01 at machine time 0
};

struct InputQueue {
  static constexpr int kSize = 256;
  InputEvent events[kSize];
  uint32_t head, tail;  // head == tail: empty
};

struct ScriptCursor {
  uint32_t nextEvent;     // index of the next timeline event of the input script
  uint8_t ended;          // the grace after the last line has passed
};

struct SharedBlock {
  uint32_t magic;
  uint32_t totalSize;     // of the mapping, EMS pages included
  uint8_t low[kLowMemorySize];
  uint8_t text[kTextSize];
  EgaState ega;
  BiosState bios;
  MouseDriverState mouse;
  EmsState ems;
  SpeakerState speaker;
  PrinterState printer;
  DosSharedState dos;
  ClockState clock;
  InputQueue input;
  ScriptCursor script;
  ProgramEntry programs[kMaxPrograms];  // slot 0 is the machine itself
  uint8_t foreground;                   // slot of the program that drains input
  uint32_t captions;                    // bumped whenever a program's caption is set
  CallChannel calls;
  // Set when every program on the machine is to end (the window closed, the script ran out).
  uint8_t endAll;
  uint8_t endAllCode;
  uint8_t mouseMissing;                 // setting: no driver
};

constexpr uint32_t kSharedMagic = 0x54415631;  // "TAV1"

}  // namespace pc
