#include "toolkit/services/children/program_block.h"

#include "platform/pc/machine.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/memory_layout.h"

namespace toolkit {
namespace {

constexpr uint32_t kParagraph = 16;
constexpr uint32_t kMcbSizeField = 3;

}  // namespace

uint16_t ProgramBlockParagraphs() {
  return pc::M().PeekW(pc::Linear(uint16_t(rtl::PspSegment() - 1), 0) + kMcbSizeField);
}

uint16_t ParagraphsUpTo(pc::FarPtr end) {
  const uint32_t bytes = pc::LinearOf(end) - rtl::BlockLinear(0);
  return uint16_t((bytes + kParagraph - 1) / kParagraph);
}

uint16_t ResizeProgramBlock(uint16_t paragraphs) {
  pc::Regs r;
  r.ah = 0x4A;
  r.es = rtl::PspSegment();
  r.bx = paragraphs;
  r = rtl::CallDos(r);
  return r.Carry() ? r.ax : 0;
}

}  // namespace toolkit
