#include "platform/printer/printer.h"

#include <memory>

#include "platform/printer/output.h"

namespace printer {
namespace {

constexpr uint8_t kStrobe = 0x01;

// The host end of this process's printer port.
std::unique_ptr<Output> gOutput;

uint8_t Status() { return gOutput && gOutput->Failed() ? kStatusError : kStatusReady; }

// INT 17h reports the status port with the acknowledge and error lines the right way up.
uint8_t BiosStatus() { return uint8_t((Status() & 0xF8) ^ 0x48); }

void Print(uint8_t byte) {
  if (gOutput) gOutput->Send(byte);
}

class Ports : public pc::PortDevice {
 public:
  uint8_t In(uint16_t port) override {
    const pc::PrinterState& s = pc::M().Shared().printer;
    if (port == kDataPort) return s.data;
    if (port == kStatusPort) return Status();
    return uint8_t(s.control | 0xE0);
  }
  void Out(uint16_t port, uint8_t value) override {
    pc::PrinterState& s = pc::M().Shared().printer;
    if (port == kDataPort) {
      s.data = value;
    } else if (port == kControlPort) {
      const bool strobe = (value & kStrobe) && !(s.control & kStrobe);
      s.control = value & 0x1F;
      if (strobe) Print(s.data);
    }
  }
};

// One set of ports serves the machine of the process.
Ports gPorts;

void Bios(pc::Machine& m, pc::Regs& r) {
  if (r.dx != 0) return;  // LPT1 is the only printer
  switch (r.ah) {
    case 0x00:
      m.Shared().printer.data = r.al;
      Print(r.al);
      r.ah = BiosStatus();
      break;
    case 0x01:
    case 0x02:
      r.ah = BiosStatus();
      break;
    default:
      break;
  }
}

}  // namespace

void Install(pc::Machine& m) {
  m.MapPorts(kDataPort, kControlPort, &gPorts);
  m.RegisterMachineHandler(kHandlerId, [&m](pc::Regs& r) { Bios(m, r); });
  gOutput = std::make_unique<Output>(m.GetSettings().printer, m.Descriptor());
  if (!m.Creator()) return;
  m.SetIntVec(kVector, pc::MakeFar(pc::kMachineTokenSegment, kHandlerId));
  m.Shared().printer = pc::PrinterState{};
}

void Close(pc::Machine&) {
  if (gOutput) gOutput->Close();
}

}  // namespace printer
