#include "platform/rtl/memory_layout.h"

#include <stdexcept>

namespace rtl {
namespace {

uint16_t gPspSegment = 0;
uint32_t gBlockBytes = 0;

// Nothing of the block may be used before the program has one (it would be low memory).
uint16_t StartedSegment() {
  if (!gPspSegment) throw std::logic_error("the run time has not started");
  return gPspSegment;
}

}  // namespace

void SetProgramBlock(uint16_t segment, uint32_t bytes) {
  gPspSegment = segment;
  gBlockBytes = bytes;
}

uint16_t PspSegment() { return gPspSegment; }
uint32_t ProgramBlockBytes() { return gBlockBytes; }

uint32_t BlockLinear(uint32_t offset) { return pc::Linear(StartedSegment(), 0) + offset; }

pc::FarPtr BlockFar(uint32_t offset) { return pc::MakeFar(StartedSegment(), uint16_t(offset)); }

pc::FarPtr ImageStart() { return BlockFar(kImageStartOffset); }

}  // namespace rtl
