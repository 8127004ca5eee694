#pragma once
// The program's own DOS memory block, the one its PSP begins, resized through DOS (INT 21h 4Ah)
// as a program does before it starts a child.

#include <cstdint>

#include "platform/pc/far_ptr.h"

namespace toolkit {

// The block's size in paragraphs, as its memory control block (the paragraph before the PSP)
// holds it at offset 3.
uint16_t ProgramBlockParagraphs();
// Paragraphs from the PSP up to end, rounded up to a whole paragraph.
uint16_t ParagraphsUpTo(pc::FarPtr end);
// DOS's error, 0 when the block has the new size.
uint16_t ResizeProgramBlock(uint16_t paragraphs);

}  // namespace toolkit
