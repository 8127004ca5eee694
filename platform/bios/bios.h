#pragma once
// The BIOS of the machine: INT 10h video services (modes 3 and 10h), INT 16h keyboard services,
// the timer tick (INT 08h), our keyboard controller (INT 09h) and the data area at 0040:0000.
// Install registers the handlers (machine handler ids 0100h + vector number) and, on the machine's
// creator, sets the vectors, initialises the data area and sets mode 3.

#include <cstdint>
#include <optional>

#include "platform/pc/machine.h"

namespace bios {

void Install(pc::Machine& m);

// Linear addresses in the BIOS data area.
constexpr uint32_t kLpt1Port = 0x408;
constexpr uint32_t kEquipment = 0x410;
constexpr uint32_t kMemoryKb = 0x413;
constexpr uint32_t kShiftFlags = 0x417;    // 01h right Shift, 02h left Shift, 04h Ctrl, 08h Alt,
                                           // 10h Scroll Lock, 20h Num Lock, 40h Caps Lock
constexpr uint32_t kToggleKeysHeld = 0x418;  // 10h, 20h, 40h: that toggle key is down
constexpr uint32_t kKeyHead = 0x41A;       // offsets in segment 40h of the next key to read
constexpr uint32_t kKeyTail = 0x41C;       // and of the next free slot
constexpr uint16_t kKeyBufferFirst = 0x1E;  // 16 slots of scan << 8 | character, 0040:001E..003D
constexpr uint16_t kKeyBufferEnd = 0x3E;
constexpr uint32_t kVideoMode = 0x449;
constexpr uint32_t kColumns = 0x44A;
constexpr uint32_t kPageSize = 0x44C;
constexpr uint32_t kPageStart = 0x44E;
constexpr uint32_t kCursorPositions = 0x450;  // per page: column, row
constexpr uint32_t kCursorType = 0x460;       // end line, start line
constexpr uint32_t kActivePage = 0x462;
constexpr uint32_t kCrtcBase = 0x463;
constexpr uint32_t kTickCount = 0x46C;
constexpr uint32_t kMidnight = 0x470;   // set when the tick count passed midnight
constexpr uint32_t kBreakFlag = 0x471;  // bit 7: Ctrl-Break was pressed
constexpr uint32_t kRowsLess1 = 0x484;
constexpr uint32_t kCharHeight = 0x485;
constexpr uint32_t kEgaInfo = 0x487;  // bit 7: the last mode set kept video memory
constexpr uint32_t kEgaSwitches = 0x488;

constexpr uint8_t kTextMode = 0x03;      // 80 x 25 colour text at B800h
constexpr uint8_t kGraphicsMode = 0x10;  // EGA 640 x 350, 16 colours
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kCellHeight = 14;  // pixel rows of a character cell in mode 10h

// Poll points: what is due is delivered, then the value is read, then a little time passes
// (as at every read that finds nothing new), so that a loop waiting on them reaches its event.
uint32_t TickCount(pc::Machine& m);
uint8_t ShiftFlags(pc::Machine& m);

// Plain readers of the data area (not poll points).
uint8_t VideoMode(const pc::SharedBlock& s);
bool InGraphicsMode(const pc::SharedBlock& s);
uint8_t ActivePage(const pc::SharedBlock& s);
struct CursorPosition {
  uint8_t column, row;
};
CursorPosition Cursor(const pc::SharedBlock& s, uint8_t page);

// The keyboard buffer, for code that stuffs keys itself. StoreKey answers false and drops the
// key when the buffer is full (it holds 15 keys).
bool StoreKey(pc::SharedBlock& s, uint16_t key);
std::optional<uint16_t> PeekKey(pc::SharedBlock& s);
std::optional<uint16_t> TakeKey(pc::SharedBlock& s);

}  // namespace bios
