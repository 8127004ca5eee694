// The adapter on the machine: video memory at A0000h and the register ports.

#include <memory>
#include <unordered_map>

#include "platform/ega/ega.h"

namespace ega {
namespace {

constexpr uint16_t kAttribute = 0x3C0, kAttributeRead = 0x3C1;
constexpr uint16_t kSequencerIndex = 0x3C4, kSequencerData = 0x3C5;
constexpr uint16_t kGraphicsIndex = 0x3CE, kGraphicsData = 0x3CF;
constexpr uint16_t kCrtcIndex = 0x3D4, kCrtcData = 0x3D5;
constexpr uint16_t kInputStatus = 0x3DA;

template <size_t N>
uint8_t ReadIndexed(const uint8_t (&regs)[N], uint8_t index) {
  return index < N ? regs[index] : 0xFF;
}

template <size_t N>
void WriteIndexed(uint8_t (&regs)[N], uint8_t index, uint8_t value) {
  if (index < N) regs[index] = value;
}

class Adapter final : public pc::MemoryDevice, public pc::PortDevice {
 public:
  explicit Adapter(pc::EgaState& s) : s_(s) {}

  uint8_t Read(uint32_t linear) override { return ReadVideo(s_, uint16_t(linear - pc::kVideoBase)); }
  void Write(uint32_t linear, uint8_t value) override {
    WriteVideo(s_, uint16_t(linear - pc::kVideoBase), value);
  }

  uint8_t In(uint16_t port) override {
    switch (port) {
      case kAttribute: return s_.attrIndex;
      case kAttributeRead: return ReadAttribute(s_.attrIndex & 0x1F);
      case kSequencerIndex: return s_.seqIndex;
      case kSequencerData: return ReadIndexed(s_.seq, s_.seqIndex);
      case kGraphicsIndex: return s_.gcIndex;
      case kGraphicsData: return ReadIndexed(s_.gc, s_.gcIndex);
      case kCrtcIndex: return s_.crtcIndex;
      case kCrtcData: return ReadIndexed(s_.crtc, s_.crtcIndex);
      case kInputStatus:
        // Reading the status resets the attribute controller to expect an index. The vertical
        // retrace (bit 3) and display-disabled (bit 0) bits change at every read, so a loop that
        // waits for a retrace to begin or end finishes at once.
        s_.attrFlipFlop = 0;
        s_.retrace ^= 0x09;
        return s_.retrace;
      default: return 0xFF;
    }
  }

  void Out(uint16_t port, uint8_t value) override {
    switch (port) {
      case kAttribute: WriteAttribute(value); break;
      case kSequencerIndex: s_.seqIndex = value; break;
      case kSequencerData: WriteIndexed(s_.seq, s_.seqIndex, value); break;
      case kGraphicsIndex: s_.gcIndex = value; break;
      case kGraphicsData: WriteIndexed(s_.gc, s_.gcIndex, value); break;
      case kCrtcIndex: s_.crtcIndex = value; break;
      case kCrtcData:  // start address and cursor: the picture may change
        WriteIndexed(s_.crtc, s_.crtcIndex, value);
        ++s_.generation;
        break;
      default: break;
    }
  }

 private:
  uint8_t ReadAttribute(uint8_t index) const {
    if (index < 16) return s_.palette[index];
    if (index == 0x10) return s_.attrMode;
    if (index == 0x11) return s_.overscan;
    return 0xFF;
  }

  // The attribute controller takes an index and a value alternately at the same port.
  void WriteAttribute(uint8_t value) {
    if (!s_.attrFlipFlop) {
      s_.attrIndex = value & 0x3F;
      s_.attrFlipFlop = 1;
      return;
    }
    s_.attrFlipFlop = 0;
    const uint8_t index = s_.attrIndex & 0x1F;
    if (index < 16)
      s_.palette[index] = value & 0x3F;
    else if (index == 0x10)
      s_.attrMode = value;
    else if (index == 0x11)
      s_.overscan = value & 0x3F;
    else
      return;
    ++s_.generation;
  }

  pc::EgaState& s_;
};

// One adapter for each machine of the process (tests make several, one after another).
std::unordered_map<pc::Machine*, std::unique_ptr<Adapter>>& Adapters() {
  static std::unordered_map<pc::Machine*, std::unique_ptr<Adapter>> adapters;
  return adapters;
}

}  // namespace

void Install(pc::Machine& m) {
  auto& adapter = Adapters()[&m];
  adapter = std::make_unique<Adapter>(m.Shared().ega);
  m.MapMemory(pc::kVideoBase, pc::kVideoSize, adapter.get());
  m.MapPorts(kAttribute, kGraphicsData, adapter.get());
  m.MapPorts(kCrtcIndex, kCrtcData, adapter.get());
  m.MapPorts(kInputStatus, kInputStatus, adapter.get());
  if (m.Creator()) ResetForMode(m.Shared().ega, false);  // the machine starts in text mode
}

}  // namespace ega
