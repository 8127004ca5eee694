#pragma once
// A watcher in front of the EGA adapter's video memory and graphics controller ports, for tests
// of the transition effects. It serves both as the adapter does and notes the cells every latch
// copy writes; a copy ends when the mode register goes back to 0. It can keep the visible page
// after each copy and call the test back.
//
// The machine keeps the watcher from its creation on: it must outlive the machine's use of the
// video memory.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <vector>

#include "platform/ega/ega.h"
#include "platform/pc/machine.h"

namespace effects_test {

constexpr uint16_t kPlaneHalf = 0x8000;  // the hidden page's offset in each plane
constexpr int kRowBytes = 80;

// Byte cells: column, row, columns, rows.
struct Block {
  int column, row, columns, rows;
  bool operator==(const Block&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Block& b) {
  return out << "{" << b.column << ", " << b.row << ", " << b.columns << ", " << b.rows << "}";
}

class CopyWatcher final : public pc::MemoryDevice, public pc::PortDevice {
 public:
  explicit CopyWatcher(pc::Machine& m) : ega_(m.Shared().ega) {
    m.MapMemory(pc::kVideoBase, pc::kVideoSize, this);
    m.MapPorts(0x3CE, 0x3CF, this);
  }

  struct Copy {
    Block block;                   // the cells written, when they make a whole block
    bool whole;                    // the cells written are exactly the block's
    std::vector<uint8_t> visible;  // planes 0 and 1 of the visible page afterwards, when kept
  };
  std::vector<Copy> copies;
  bool keepPages = false;
  std::function<void()> afterCopy;  // called at the end of every copy

  uint8_t Read(uint32_t linear) override { return ega::ReadVideo(ega_, uint16_t(linear - pc::kVideoBase)); }
  void Write(uint32_t linear, uint8_t value) override {
    written_.insert(uint16_t(linear - pc::kVideoBase));
    ega::WriteVideo(ega_, uint16_t(linear - pc::kVideoBase), value);
  }
  uint8_t In(uint16_t port) override {
    if (port == 0x3CE) return ega_.gcIndex;
    return ega_.gcIndex < 9 ? ega_.gc[ega_.gcIndex] : 0xFF;
  }
  void Out(uint16_t port, uint8_t value) override {
    if (port == 0x3CE) {
      ega_.gcIndex = value;
      return;
    }
    if (ega_.gcIndex >= 9) return;
    ega_.gc[ega_.gcIndex] = value;
    if (ega_.gcIndex == 5 && value == 0 && !written_.empty()) EndCopy();
  }

 private:
  void EndCopy() {
    int left = kRowBytes, top = 1 << 20, right = -1, bottom = -1;
    for (uint16_t offset : written_) {
      left = std::min(left, offset % kRowBytes);
      right = std::max(right, offset % kRowBytes);
      top = std::min(top, offset / kRowBytes);
      bottom = std::max(bottom, offset / kRowBytes);
    }
    const Block block{left, top, right - left + 1, bottom - top + 1};
    Copy copy{block, size_t(block.columns * block.rows) == written_.size(), {}};
    if (keepPages) {
      copy.visible.assign(ega_.planes[0], ega_.planes[0] + kPlaneHalf);
      copy.visible.insert(copy.visible.end(), ega_.planes[1], ega_.planes[1] + kPlaneHalf);
    }
    copies.push_back(std::move(copy));
    written_.clear();
    if (afterCopy) afterCopy();
  }

  pc::EgaState& ega_;
  std::set<uint16_t> written_;
};

}  // namespace effects_test
