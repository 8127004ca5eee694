// A melody file through the melody player, as a frame's melody object plays it: read whole, then
// played on the speaker through the interval timer.
//
// Besides the machine's invariants (fuzz_machine.h), among them the speaker off at the end: the
// melody sounds no more tones than the file holds records, and it lasts no longer than its
// records' longest waits together.

#include <algorithm>

#include "platform/pc/machine.h"
#include "player/objects/melody_player.h"
#include "player/show/player_main.h"
#include "tests/fuzz/fuzz_machine.h"

namespace {

constexpr char kMelodyName[] = "M.MEL";
// The shortest record is a type byte and a byte of payload.
constexpr size_t kShortestRecord = 2;

void Setup() { player::InitialiseModules(); }

void PutMelody(fuzz::Input input) { fuzz::Folder::Put(kMelodyName, fuzz::Text(input)); }

void Play(fuzz::Input input) {
  pc::Machine& m = pc::M();
  const pc::Time start = m.Now();
  player::PlayMelodyFile(kMelodyName);
  const uint64_t records = std::min<uint64_t>(input.size() / kShortestRecord, player::kMelodyRecordLimit);
  fuzz::Check(fuzz::Monitor().tones <= records, "more tones than records");
  // Each record waits at most the longest wait, and the player's own steps take a few more.
  const uint64_t longest = (records + 1) * (player::kLongestWaitMs + 100);
  fuzz::Check(m.Now() - start <= pc::FromMs(longest), "the melody lasted longer than its records");
}

}  // namespace

int main(int argc, char** argv) {
  return fuzz::ResidentMain(argc, argv,
                            {.setup = Setup, .start = player::ResetMelodyState, .put = PutMelody, .run = Play});
}
