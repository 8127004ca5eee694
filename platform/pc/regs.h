#pragma once
// The register set handed to an interrupt, with the byte views of the general registers.

#include <cstdint>

namespace pc {

#define PC_REG_PAIR(x, l, h) \
  union {                    \
    uint16_t x;              \
    struct {                 \
      uint8_t l, h;          \
    };                       \
  }

struct Regs {
  PC_REG_PAIR(ax, al, ah);
  PC_REG_PAIR(bx, bl, bh);
  PC_REG_PAIR(cx, cl, ch);
  PC_REG_PAIR(dx, dl, dh);
  uint16_t bp = 0, si = 0, di = 0, ds = 0, es = 0, flags = 0;

  Regs() : ax(0), bx(0), cx(0), dx(0) {}

  static constexpr uint16_t kCarry = 0x0001;
  static constexpr uint16_t kZero = 0x0040;

  bool Carry() const { return flags & kCarry; }
  void SetCarry(bool on) { flags = on ? (flags | kCarry) : (flags & ~kCarry); }
  bool Zero() const { return flags & kZero; }
  void SetZero(bool on) { flags = on ? (flags | kZero) : (flags & ~kZero); }
};

#undef PC_REG_PAIR

}  // namespace pc
