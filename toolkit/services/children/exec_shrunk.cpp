#include "toolkit/services/children/exec_shrunk.h"

#include "platform/rtl/dos_services.h"
#include "platform/rtl/heap.h"
#include "toolkit/services/children/program_block.h"

namespace toolkit {
namespace {

constexpr uint16_t kRoomAboveHeap = 0x200;  // paragraphs: 8 KB

}  // namespace

void ExecShrunk(std::string_view program, std::string_view parameters) {
  const pc::FarPtr heapTop = rtl::HeapPtr();
  const pc::FarPtr top = pc::MakeFar(uint16_t(pc::SegOf(heapTop) + kRoomAboveHeap), pc::OffOf(heapTop));
  ResizeProgramBlock(ParagraphsUpTo(top));
  const pc::FarPtr heapEnd = rtl::HeapEnd();
  rtl::SetHeapEnd(top);
  rtl::Exec(program, parameters);
  rtl::SetHeapEnd(heapEnd);
  ResizeProgramBlock(ParagraphsUpTo(heapEnd));
}

}  // namespace toolkit
