#include "platform/rtl/memory_layout.h"

namespace rtl {
namespace {

uint16_t gPspSegment = 0;
uint32_t gBlockBytes = 0;

}  // namespace

void SetProgramBlock(uint16_t segment, uint32_t bytes) {
  gPspSegment = segment;
  gBlockBytes = bytes;
}

uint16_t PspSegment() { return gPspSegment; }
uint32_t ProgramBlockBytes() { return gBlockBytes; }

uint32_t BlockLinear(uint32_t offset) { return pc::Linear(gPspSegment, 0) + offset; }

pc::FarPtr BlockFar(uint32_t offset) { return pc::MakeFar(gPspSegment, uint16_t(offset)); }

pc::FarPtr ImageStart() { return BlockFar(kImageStartOffset); }

}  // namespace rtl
