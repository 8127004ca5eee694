#pragma once
// Heap strings: a length byte and the CP866 characters in a block of the run time's heap of
// exactly length + 1 bytes, so that their size shows in the heap's accounting. Nil holds no
// string.

#include <string>
#include <string_view>

#include "platform/pc/far_ptr.h"

namespace textkit {

// A heap string of the text (at most 255 characters; a longer one is cut, as a string of
// capacity 255 holds it); nil when the largest free block cannot hold it.
pc::FarPtr StringToHeap(std::string_view text);
// The text of a heap string; empty for nil.
std::string StringFromHeap(pc::FarPtr string);
// Frees the block by its length byte; nil is passed over.
void DisposeString(pc::FarPtr string);

}  // namespace textkit
