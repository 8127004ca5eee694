/*
 * Answers expanded memory calls and shows the allocated 16 KB pages through a frame of four
 * windows. Manager picks the operation by AH, and the operations change only the tables in the
 * machine's shared EMS state: who owns each page, its logical number, and which page each window
 * shows. PageFrame reads the window table at every access, so a mapping takes effect at once
 * without copying. The number -1 means a free page in one table and an empty window in the other.
 */
#include "platform/ems/ems.h"

#include <algorithm>
#include <cstring>

namespace ems {
namespace {

constexpr int kFramePages = 4;
constexpr uint32_t kFrameBase = uint32_t(pc::kEmsFrameSegment) << 4;
constexpr uint32_t kFrameSize = kFramePages * pc::kEmsPageSize;
// Handle 0 is the system's: open from the start, never given out, never closed.
constexpr int kSystemHandle = 0;

using pc::EmsState;

// D0000h..DFFFFh: each 16 KB window shows the machine page mapped there; unmapped reads FFh.
class PageFrame : public pc::MemoryDevice {
 public:
  uint8_t Read(uint32_t linear) override {
    uint8_t* p = At(linear);
    return p ? *p : 0xFF;
  }
  void Write(uint32_t linear, uint8_t value) override {
    if (uint8_t* p = At(linear)) *p = value;
  }
  // A window's 16 KB slot shows one page: its bytes are plain memory while a page is mapped.
  uint8_t* Plain(uint32_t linear) override { return At(linear); }

 private:
  // For D4005h the offset is 4005h: window 1, byte 5. If that window shows page 7, the byte lies
  // at 7 * 4000h + 5 = 1C005h in the page memory. The pointer is good for this mapping only; after
  // a change of map the address must be looked up again.
  static uint8_t* At(uint32_t linear) {
    const uint32_t offset = linear - kFrameBase;
    const int16_t page = pc::M().Shared().ems.frameMap[offset / pc::kEmsPageSize];
    if (page < 0) return nullptr;
    return pc::M().EmsPages() + size_t(page) * pc::kEmsPageSize + offset % pc::kEmsPageSize;
  }
};

// Holds no state of its own and asks pc::M() each time, so one object is enough.
PageFrame gFrame;

// The range test comes first and keeps the index inside handleUsed.
bool ValidHandle(const EmsState& s, uint16_t handle) { return handle < EmsState::kHandles && s.handleUsed[handle]; }

// Entries beyond totalPages are -1 too but have no memory behind them, so the count stops at
// totalPages.
int FreePages(const EmsState& s) {
  return int(std::count(s.pageOwner, s.pageOwner + s.totalPages, int16_t(-1)));
}

// The handle must have passed ValidHandle: FFFFh would turn into -1 and count the free pages.
int PagesOf(const EmsState& s, uint16_t handle) {
  return int(std::count(s.pageOwner, s.pageOwner + s.totalPages, int16_t(handle)));
}

// All tests come before the first change, so a refusal leaves the tables and DX untouched. With
// 100 pages in total and 30 free, 120 gives kMoreThanTotal and 40 gives kMoreThanFree.
void Allocate(EmsState& s, pc::Regs& r) {
  const uint16_t pages = r.bx;
  if (pages == 0) {
    r.ah = kZeroPages;
    return;
  }
  if (pages > s.totalPages) {
    r.ah = kMoreThanTotal;
    return;
  }
  if (pages > FreePages(s)) {
    r.ah = kMoreThanFree;
    return;
  }
  const uint8_t* free = std::find(s.handleUsed, s.handleUsed + EmsState::kHandles, 0);
  if (free == s.handleUsed + EmsState::kHandles) {
    r.ah = kNoHandles;
    return;
  }
  const int16_t handle = int16_t(free - s.handleUsed);
  s.handleUsed[handle] = 1;
  s.handleSavedMap[handle] = 0;
  // The pages need not be adjacent: if 2, 5 and 6 are free, a request for three numbers them 0, 1
  // and 2. FreePages has already shown that there are enough.
  uint16_t logical = 0;
  for (int p = 0; p < s.totalPages && logical < pages; ++p) {
    if (s.pageOwner[p] >= 0) continue;
    s.pageOwner[p] = handle;
    s.pageIndex[p] = logical++;
  }
  r.ah = kOk;
  r.dx = uint16_t(handle);
}

void Map(EmsState& s, pc::Regs& r) {
  const uint8_t physical = r.al;
  const uint16_t logical = r.bx, handle = r.dx;
  if (!ValidHandle(s, handle)) {
    r.ah = kBadHandle;
    return;
  }
  if (physical >= kFramePages) {
    r.ah = kBadPhysicalPage;
    return;
  }
  // Unmapping, too, needs a valid handle and window, though the window may show another handle's
  // page.
  if (logical == kUnmap) {
    s.frameMap[physical] = -1;
    r.ah = kOk;
    return;
  }
  for (int p = 0; p < s.totalPages; ++p) {
    if (s.pageOwner[p] == int16_t(handle) && s.pageIndex[p] == logical) {
      s.frameMap[physical] = int16_t(p);
      r.ah = kOk;
      return;
    }
  }
  // The window keeps what it showed before.
  r.ah = kBadLogicalPage;
}

void Deallocate(EmsState& s, pc::Regs& r) {
  const uint16_t handle = r.dx;
  if (!ValidHandle(s, handle)) {
    r.ah = kBadHandle;
    return;
  }
  // A handle with a saved map must restore it before it can be closed.
  if (s.handleSavedMap[handle]) {
    r.ah = kMapContextInUse;
    return;
  }
  for (int p = 0; p < s.totalPages; ++p) {
    if (s.pageOwner[p] != int16_t(handle)) continue;
    s.pageOwner[p] = -1;
    // The frame no longer shows a page that may go to someone else.
    std::replace(s.frameMap, s.frameMap + kFramePages, int16_t(p), int16_t(-1));
  }
  // Handle 0 loses its pages here but stays open.
  if (handle != kSystemHandle) s.handleUsed[handle] = 0;
  r.ah = kOk;
}

void SaveMap(EmsState& s, pc::Regs& r) {
  const uint16_t handle = r.dx;
  if (!ValidHandle(s, handle)) {
    r.ah = kBadHandle;
  } else if (s.handleSavedMap[handle]) {
    r.ah = kMapAlreadySaved;
  } else {
    // Saves all four windows, whichever handles own their pages; each handle has room for one such
    // copy.
    std::copy(s.frameMap, s.frameMap + kFramePages, s.savedMap[handle]);
    s.handleSavedMap[handle] = 1;
    r.ah = kOk;
  }
}

void RestoreMap(EmsState& s, pc::Regs& r) {
  const uint16_t handle = r.dx;
  if (!ValidHandle(s, handle)) {
    r.ah = kBadHandle;
  } else if (!s.handleSavedMap[handle]) {
    r.ah = kNoSavedMap;
  } else {
    for (int i = 0; i < kFramePages; ++i) {
      // A page freed since the save stays out of the frame.
      const int16_t page = s.savedMap[handle][i];
      s.frameMap[i] = page >= 0 && page < s.totalPages && s.pageOwner[page] >= 0 ? page : int16_t(-1);
    }
    // The saved copy is used up: the handle can save again or be closed.
    s.handleSavedMap[handle] = 0;
    r.ah = kOk;
  }
}

// AH brings the function number in and takes the status out, so each case must have read what it
// needs before setting it.
void Manager(EmsState& s, pc::Regs& r) {
  switch (r.ah) {
    case 0x40:
      r.ah = kOk;
      break;
    case 0x41:
      r.ah = kOk;
      r.bx = pc::kEmsFrameSegment;
      break;
    case 0x42:
      r.ah = kOk;
      r.bx = uint16_t(FreePages(s));
      r.dx = s.totalPages;
      break;
    case 0x43:
      Allocate(s, r);
      break;
    case 0x44:
      Map(s, r);
      break;
    case 0x45:
      Deallocate(s, r);
      break;
    case 0x46:
      r.ah = kOk;
      r.al = kVersion;
      break;
    case 0x47:
      SaveMap(s, r);
      break;
    case 0x48:
      RestoreMap(s, r);
      break;
    case 0x4B:
      r.ah = kOk;
      // The system's handle is counted, so the answer is 1 before any allocation.
      r.bx = uint16_t(std::count(s.handleUsed, s.handleUsed + EmsState::kHandles, 1));
      break;
    case 0x4C:
      if (!ValidHandle(s, r.dx)) {
        r.ah = kBadHandle;
      } else {
        r.ah = kOk;
        r.bx = uint16_t(PagesOf(s, r.dx));
      }
      break;
    default:
      r.ah = kBadFunction;
      break;
  }
}

void InitialiseState(pc::Machine& m) {
  EmsState& s = m.Shared().ems;
  std::memset(&s, 0, sizeof s);
  s.totalPages = uint16_t(std::min<uint32_t>(m.EmsPageCount(), EmsState::kMaxPages));
  // The cleared memory would mean that handle 0 owns every page and every window shows page 0, so
  // both tables need -1.
  std::fill(std::begin(s.pageOwner), std::end(s.pageOwner), int16_t(-1));
  std::fill(std::begin(s.frameMap), std::end(s.frameMap), int16_t(-1));
  s.handleUsed[kSystemHandle] = 1;
}

}  // namespace

void Install(pc::Machine& m) {
  m.RegisterMachineHandler(kHandlerId, [&m](pc::Regs& r) { Manager(m.Shared().ems, r); });
  m.MapMemory(kFrameBase, kFrameSize, &gFrame);
  // The handler and the frame are set up for every program, but the shared state only by the
  // machine's creator; a program that joins later must not wipe the handles in use.
  if (!m.Creator()) return;
  InitialiseState(m);
  // Present reads totalPages, so the state has to be initialised first. Without pages the vector
  // is 0.
  m.SetIntVec(kVector, Present(m) ? pc::MakeFar(pc::kMachineTokenSegment, kHandlerId) : 0);
}

bool Present(pc::Machine& m) { return m.Shared().ems.totalPages > 0; }

}  // namespace ems
