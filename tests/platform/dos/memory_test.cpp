// DOS memory blocks on the arena's chain of control blocks.

#include "platform/dos/memory.h"
#include "platform/dos/program_edges.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using dostest::DosMachine;
using dostest::ErrorOf;

// Drives the DOS memory calls through Int21 and checks the answers against the control blocks in
// machine memory. The helpers load the registers for a call, and Type, Owner and Size read the
// one-paragraph header just below a block's segment. Expected sizes come from kWholeArena, less
// the paragraphs in use and one header for each further block. The last test starts and ends a
// program to see how its memory is claimed and given back.
class Memory : public DosMachine {
 protected:
  pc::Regs Allocate(uint16_t paragraphs) {
    pc::Regs r;
    r.ah = 0x48;
    r.bx = paragraphs;
    return Int21(r);
  }
  pc::Regs Free(uint16_t segment) {
    pc::Regs r;
    r.ah = 0x49;
    r.es = segment;
    return Int21(r);
  }
  pc::Regs Resize(uint16_t segment, uint16_t paragraphs) {
    pc::Regs r;
    r.ah = 0x4A;
    r.es = segment;
    r.bx = paragraphs;
    return Int21(r);
  }
  // What a failed request for everything answers.
  uint16_t Largest() {
    // FFFFh paragraphs are more than the arena has, so the call fails with error 8 and leaves the
    // largest free size in BX. The chain must be intact, or the error is 7.
    const pc::Regs r = Allocate(0xFFFF);
    EXPECT_EQ(ErrorOf(r), 8);
    return r.bx;
  }
  char Type(uint16_t segment) { return char(m->Peek(pc::Linear(uint16_t(segment - 1), 0))); }
  uint16_t Owner(uint16_t segment) { return m->PeekW(pc::Linear(uint16_t(segment - 1), 1)); }
  uint16_t Size(uint16_t segment) { return m->PeekW(pc::Linear(uint16_t(segment - 1), 3)); }

  // The arena as one block: its paragraphs less one for the header.
  static constexpr uint16_t kWholeArena = dos::kArenaTop - dos::kFirstMcb - 1;
};

TEST_F(Memory, AllocateResizeFreeAndTheLargestBlock) {
  EXPECT_EQ(Largest(), kWholeArena);
  const pc::Regs a = Allocate(0x100);
  ASSERT_FALSE(a.Carry());
  EXPECT_EQ(a.ax, dos::kFirstMcb + 1);
  EXPECT_EQ(Type(a.ax), 'M');
  EXPECT_EQ(Size(a.ax), 0x100);
  const uint16_t b = Allocate(0x200).ax;
  EXPECT_EQ(b, a.ax + 0x101);
  // Two blocks use 100h + 200h paragraphs and add two headers: 302h.
  EXPECT_EQ(Largest(), kWholeArena - 0x302);

  // A block grows only into free space after it; one that cannot stays as it was.
  EXPECT_EQ(ErrorOf(Resize(a.ax, 0x101)), 8);
  EXPECT_EQ(Resize(a.ax, 0x101).bx, 0x100);
  EXPECT_EQ(Size(a.ax), 0x100);
  EXPECT_EQ(ErrorOf(Resize(b, 0x1000)), 0);
  EXPECT_EQ(Size(b), 0x1000);
  const pc::Regs tooBig = Resize(b, 0xFFFF);
  EXPECT_EQ(ErrorOf(tooBig), 8);
  // All that follows the first block and its header, b's own paragraphs included.
  EXPECT_EQ(tooBig.bx, kWholeArena - 0x101);
  EXPECT_EQ(ErrorOf(Resize(b, 0x10)), 0);
  EXPECT_EQ(Largest(), kWholeArena - 0x101 - 0x11);

  // Freeing the first block: allocations take the first block that fits.
  EXPECT_EQ(ErrorOf(Free(a.ax)), 0);
  EXPECT_EQ(Allocate(0x80).ax, a.ax);
  EXPECT_EQ(Allocate(0x80).ax, b + 0x11);  // 7Fh paragraphs left before b do not hold it
  EXPECT_EQ(ErrorOf(Resize(a.ax, 0x100)), 0);  // the 7Fh free paragraphs and their header
  EXPECT_EQ(Size(a.ax), 0x100);
}

TEST_F(Memory, BadBlocksAndABrokenChain) {
  const uint16_t a = Allocate(0x10).ax;
  EXPECT_EQ(ErrorOf(Free(a + 1)), 9);
  EXPECT_EQ(ErrorOf(Resize(0x1234, 1)), 9);
  EXPECT_EQ(ErrorOf(Free(0)), 9);
  m->Poke(pc::Linear(uint16_t(a - 1), 0), 'X');
  EXPECT_EQ(ErrorOf(Allocate(1)), 7);
  EXPECT_EQ(ErrorOf(Free(a)), 7);
  EXPECT_EQ(ErrorOf(Resize(a, 1)), 7);
  // The good signature comes back so that the size alone breaks the chain next.
  m->Poke(pc::Linear(uint16_t(a - 1), 0), 'M');
  m->PokeW(pc::Linear(uint16_t(a - 1), 3), 0xF000);  // runs past the arena
  EXPECT_EQ(ErrorOf(Allocate(1)), 7);
}

TEST_F(Memory, TheProgramsBlockTakesTheArenaUntilItShrinks) {
  {
    dostest::HostDirectory here(root.path);
    dos::StartProgram(*m, {"quz4"}, "QUZ4.EXE");
  }
  const dos::ProgramBlockInfo block = dos::ProgramBlock(*m);
  EXPECT_EQ(Owner(block.psp), block.psp);
  EXPECT_EQ(Type(block.psp), 'Z');
  EXPECT_EQ(block.psp + block.paragraphs, dos::kArenaTop);
  EXPECT_EQ(m->PeekW(pc::Linear(block.psp, 2)), dos::kArenaTop);
  const uint16_t environment = m->PeekW(pc::Linear(block.psp, 0x2C));
  EXPECT_EQ(environment, dos::kFirstMcb + 1);
  EXPECT_EQ(Owner(environment), block.psp);
  // The program's block ends at the arena's top, so nothing is left until it shrinks.
  EXPECT_EQ(Largest(), 0);

  ASSERT_EQ(ErrorOf(Resize(block.psp, 0x1000)), 0);
  EXPECT_EQ(dos::ProgramBlock(*m).paragraphs, 0x1000);
  const pc::Regs mine = Allocate(0x100);
  ASSERT_FALSE(mine.Carry());
  EXPECT_EQ(Owner(mine.ax), block.psp);
  dos::EndProgram(*m);
  // Ending the program frees what it allocated as well as its own block; owner 0 marks a free
  // block.
  EXPECT_EQ(Owner(mine.ax), 0);
  EXPECT_EQ(Owner(block.psp), 0);
  // This size is reached only when the freed neighbours, the environment among them, count as one
  // block.
  EXPECT_EQ(Largest(), kWholeArena);
}

}  // namespace
