/*
 * Sets up the run-time state inside the program's memory block and takes it down again. The size
 * check precedes every change, so a refused block leaves the variables as they were.
 */
#include "platform/rtl/run_time.h"

#include <stdexcept>

#include "platform/rtl/dos_services.h"
#include "platform/rtl/exit_chain.h"
#include "platform/rtl/files.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/memory_layout.h"
#include "platform/rtl/random.h"
#include "platform/rtl/text_file.h"
#include "platform/rtl/vectors.h"

namespace rtl {

void StartRunTime(uint16_t blockSegment, uint32_t blockBytes) {
  if (blockBytes < kSmallestBlock) throw std::runtime_error("the program's memory block is too small");
  SetProgramBlock(blockSegment, blockBytes);
  ResetIo();
  FileMode = 2;
  DosError = 0;
  RandSeed = 0;
  ExitProc = nullptr;
  ExitCode = 0;
  // The heap bounds are taken only after the block has been set above.
  InitHeap(BlockLinear(kHeapOffset), BlockLinear(blockBytes));
  OpenStandardFiles();
  TakeOverVectors();
}

void EndRunTime() {
  // The buffers go out while the program's vectors and block are still in place.
  CloseStandardFiles();
  GiveBackVectors();
  SetProgramBlock(0, 0);
}

}  // namespace rtl
