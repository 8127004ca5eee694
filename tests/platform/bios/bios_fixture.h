/*
 * Tests call the BIOS as a DOS program does, by interrupt with a fresh register set, and check the
 * returned registers, the BIOS data area or the shared block.
 */
#pragma once
// A machine on the virtual clock with the EGA and the BIOS installed, and shorthands for calls.

#include <gtest/gtest.h>

#include "platform/bios/bios.h"
#include "platform/ega/ega.h"
#include "platform/pc/virtual_clock.h"

struct BiosTest : ::testing::Test {
  pc::VirtualClock clock;
  // The machine is given a pointer to the clock, and s refers into the machine, so these three
  // must keep their order.
  std::unique_ptr<pc::Machine> m = pc::Machine::Create(pc::Settings{}, &clock);
  pc::SharedBlock& s = m->Shared();

  BiosTest() {
    ega::Install(*m);
    bios::Install(*m);
  }

  pc::Regs Call(uint8_t vector, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    m->Intr(vector, r);
    return r;
  }
  pc::Regs Video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    return Call(0x10, ax, bx, cx, dx);
  }
  pc::Regs Keyboard(uint16_t ax, uint16_t cx = 0) { return Call(0x16, ax, 0, cx); }

  uint16_t Word(uint32_t at) { return m->PeekW(at); }
  uint32_t Ticks() { return m->PeekD(bios::kTickCount); }
};
