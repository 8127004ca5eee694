#include "player/elements/trailing_block.h"

#include <algorithm>
#include <vector>

namespace player {

toolkit::BlockList TrailingBlockList;
std::array<uint8_t, kTrailingTextSize> TrailingText{};

void TrailingBlockInit() { ClearTrailingBlock(); }

void ClearTrailingBlock() {
  TrailingBlockList.Done();
  TrailingText.fill(0);
}

void LoadTrailingBlock(FrameReader& in) {
  ClearTrailingBlock();
  const uint16_t count = uint16_t(in.Word());
  std::vector<std::array<uint8_t, kTrailingItemSize>> items;
  for (std::array<uint8_t, kTrailingItemSize> item; items.size() < count && in.Bytes(item.data(), kTrailingItemSize);)
    items.push_back(item);
  // Each item goes in at the head, the last one first: the list is in file order without a walk
  // to its tail for every item.
  for (auto item = items.rbegin(); item != items.rend(); ++item)
    TrailingBlockList.Insert(item->data(), 1, kTrailingItemSize);
  const uint16_t length = uint16_t(in.Word());
  in.Bytes(TrailingText.data(), uint16_t(std::min<size_t>(length, kTrailingTextSize)));
}

}  // namespace player
