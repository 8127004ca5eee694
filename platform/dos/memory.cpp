/*
 * Keeps the arena's block chain entirely in the machine's memory, where the program can read and
 * overwrite it. Allocate, Free, Resize and FreeOwnedBy therefore walk the whole chain before they
 * change anything. Freeing only clears the owner; free neighbours are joined later, when Allocate
 * or Resize comes upon them. InitArena must have run first.
 */
#include "platform/dos/memory.h"

#include <optional>
#include <vector>

#include "platform/dos/dos.h"

namespace dos {
namespace {

constexpr uint8_t kMore = 'M';
constexpr uint8_t kLast = 'Z';
constexpr size_t kNameLength = 8;

struct Mcb {
  pc::Machine& m;
  uint16_t seg;

  uint32_t At(uint32_t offset) const { return uint32_t(seg) * 16 + offset; }
  uint8_t Type() const { return m.Peek(At(0)); }
  uint16_t Owner() const { return m.PeekW(At(1)); }
  uint16_t Size() const { return m.PeekW(At(3)); }
  // In 32 bits, so that a damaged size gives a segment past the top rather than one wrapped round
  // to low memory.
  uint32_t Next() const { return uint32_t(seg) + 1 + Size(); }
  void Set(uint8_t type, uint16_t owner, uint16_t size) const {
    m.Poke(At(0), type);
    m.PokeW(At(1), owner);
    m.PokeW(At(3), size);
  }
};

// The control blocks in order; nothing when the chain is broken.
std::optional<std::vector<uint16_t>> Chain(pc::Machine& m) {
  std::vector<uint16_t> chain;
  uint32_t seg = kFirstMcb;
  while (seg < kArenaTop) {
    const Mcb mcb{m, uint16_t(seg)};
    if (mcb.Type() != kMore && mcb.Type() != kLast) return std::nullopt;
    chain.push_back(mcb.seg);
    // The last block must end exactly at the top. After InitArena, 0060h + 1 + 9F9Fh = A000h.
    if (mcb.Type() == kLast) return mcb.Next() == kArenaTop ? std::optional(chain) : std::nullopt;
    seg = mcb.Next();
  }
  return std::nullopt;
}

// Joins the free blocks that follow a free block into it.
void Coalesce(const Mcb& mcb) {
  while (mcb.Owner() == 0 && mcb.Type() == kMore) {
    const Mcb next{mcb.m, uint16_t(mcb.Next())};
    if (next.Owner() != 0) return;
    // The swallowed control block becomes usable too: free blocks of 10h and 20h paragraphs join
    // into 31h. Taking over the type of the next block moves the 'Z' along when that was the last.
    mcb.Set(next.Type(), 0, uint16_t(mcb.Size() + 1 + next.Size()));
  }
}

// Cuts a block down to `paragraphs`; the rest becomes a free block after it.
void Split(const Mcb& mcb, uint16_t paragraphs) {
  if (mcb.Size() <= paragraphs) return;
  const Mcb rest{mcb.m, uint16_t(mcb.seg + 1 + paragraphs)};
  // The new control block costs one paragraph: cutting 100h down to 40h leaves BFh free, and
  // cutting off a single paragraph leaves a free block of size 0. The rest is written first, as it
  // needs the old type and size.
  rest.Set(mcb.Type(), 0, uint16_t(mcb.Size() - paragraphs - 1));
  mcb.Set(kMore, mcb.Owner(), paragraphs);
  Coalesce(rest);
}

// The control block of a block of the chain.
std::optional<Mcb> Block(pc::Machine& m, uint16_t segment, uint16_t& error) {
  const auto chain = Chain(m);
  if (!chain) {
    error = kArenaDestroyed;
    return std::nullopt;
  }
  // Only a segment right after a control block of the chain is accepted, so a stray value from the
  // program cannot cause a write into its data.
  for (uint16_t seg : *chain)
    if (uint32_t(seg) + 1 == segment) return Mcb{m, seg};
  error = kInvalidBlock;
  return std::nullopt;
}

}  // namespace

void InitArena(pc::Machine& m) { Mcb{m, kFirstMcb}.Set(kLast, 0, uint16_t(kArenaTop - kFirstMcb - 1)); }

MemoryAnswer Allocate(pc::Machine& m, uint16_t paragraphs, uint16_t owner) {
  MemoryAnswer answer;
  if (!Chain(m)) {
    answer.error = kArenaDestroyed;
    return answer;
  }
  for (uint32_t seg = kFirstMcb; seg < kArenaTop;) {
    const Mcb mcb{m, uint16_t(seg)};
    if (mcb.Owner() == 0) {
      Coalesce(mcb);
      if (mcb.Size() >= paragraphs) {
        // The owner is set on the whole block before the cut, because Split carries it over to the
        // front part.
        mcb.Set(mcb.Type(), owner, mcb.Size());
        Split(mcb, paragraphs);
        answer.segment = uint16_t(mcb.seg + 1);
        return answer;
      }
      // Free blocks are measured after joining, so a failed call reports what a second call could
      // really get.
      answer.largest = std::max(answer.largest, mcb.Size());
    }
    if (mcb.Type() == kLast) break;
    seg = mcb.Next();
  }
  answer.error = kNoMemory;
  return answer;
}

uint16_t Free(pc::Machine& m, uint16_t segment) {
  uint16_t error = 0;
  const auto mcb = Block(m, segment, error);
  // Freeing a block that is already free succeeds and changes nothing.
  if (mcb) mcb->Set(mcb->Type(), 0, mcb->Size());
  return error;
}

MemoryAnswer Resize(pc::Machine& m, uint16_t segment, uint16_t paragraphs) {
  MemoryAnswer answer;
  const auto mcb = Block(m, segment, answer.error);
  if (!mcb) return answer;
  answer.segment = segment;
  if (paragraphs > mcb->Size() && mcb->Type() == kMore) {
    const Mcb next{m, uint16_t(mcb->Next())};
    if (next.Owner() == 0) {
      Coalesce(next);
      const uint32_t joined = uint32_t(mcb->Size()) + 1 + next.Size();
      // Takes in the whole free neighbour, and Split below gives back the surplus: 10h with 20h
      // free after it becomes 31h, and a request for 18h leaves 18h free. The block never moves.
      if (joined >= paragraphs) mcb->Set(next.Type(), mcb->Owner(), uint16_t(joined));
      else answer.largest = uint16_t(joined);
    }
  }
  if (paragraphs > mcb->Size()) {
    // With no free block after it, the block's own size is the most it can have.
    answer.largest = std::max(answer.largest, mcb->Size());
    answer.error = kNoMemory;
    return answer;
  }
  Split(*mcb, paragraphs);
  return answer;
}

void FreeOwnedBy(pc::Machine& m, uint16_t owner) {
  const auto chain = Chain(m);
  if (!chain) return;
  for (uint16_t seg : *chain) {
    const Mcb mcb{m, seg};
    if (mcb.Owner() == owner) mcb.Set(mcb.Type(), 0, mcb.Size());
  }
}

void SetOwner(pc::Machine& m, uint16_t segment, uint16_t owner) {
  // The chain is not checked here or in the two functions below: the segment must be that of an
  // existing block.
  const Mcb mcb{m, uint16_t(segment - 1)};
  mcb.Set(mcb.Type(), owner, mcb.Size());
}

uint16_t BlockParagraphs(pc::Machine& m, uint16_t segment) { return Mcb{m, uint16_t(segment - 1)}.Size(); }

void NameBlock(pc::Machine& m, uint16_t segment, std::string_view name) {
  const Mcb mcb{m, uint16_t(segment - 1)};
  // Shorter names are filled up with NULs and longer ones cut; a name of eight characters has no
  // NUL after it.
  for (size_t i = 0; i < kNameLength; ++i) m.Poke(mcb.At(8 + i), i < name.size() ? uint8_t(name[i]) : 0);
}

}  // namespace dos
