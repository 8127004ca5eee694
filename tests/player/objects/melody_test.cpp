// The melody player on a machine whose monitor writes down every change of the speaker: the
// divisors programmed, when each tone starts and how long it lasts, how long a melody takes,
// and what a cut-short or hostile file plays.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/virtual_clock.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/program.h"
#include "platform/rtl/real48.h"
#include "player/objects/melody_player.h"
#include "tests/support/program_fixture.h"

namespace {

using player::kMelodyRecordLimit;

// The defaulted comparison lets whole vectors of expected and recorded tones be compared at once,
// so a missing, extra or shifted tone fails the case.
struct Tone {
  uint64_t start;  // ms from the start of the melody
  uint32_t divisor;
  uint64_t length;  // ms
  bool operator==(const Tone&) const = default;
};

// GoogleTest finds this by the argument's type and uses it in failure messages.
void PrintTo(const Tone& t, std::ostream* os) { *os << "{" << t.start << " ms, " << t.divisor << ", " << t.length << " ms}"; }

// The division drops the part of a millisecond, so the start and end of a span are cut the same
// way.
uint64_t NowMs(pc::Machine& m) { return m.Shared().clock.now / pc::kUnitsPerMs; }

// Stands in for the machine's monitor. A tone's length becomes known when the speaker next
// changes, so a call first closes the sounding tone and then opens the new one.
class SpeakerRecorder : public pc::VirtualClock {
 public:
  void Tone(pc::Machine& m, bool on, uint32_t divisor) override {
    const uint64_t now = NowMs(m);
    // A tone still sounding when the melody returns would keep length 0, which the expected tones
    // would show.
    if (sounding_) tones.back().length = now - tones.back().start;
    sounding_ = on;
    if (on) tones.push_back({now, divisor, 0});
  }

  // The qualified name is needed: inside this class, Tone alone means the method.
  std::vector<::Tone> tones;

 private:
  // Guards the back() above: the first call may switch the speaker off while the vector is still
  // empty.
  bool sounding_ = false;
};

// Not owned. It points into the monitor handed to RunProgram and is set anew for each run, so
// PlayName copies what it needs while the program is still running.
SpeakerRecorder* recorder = nullptr;

// The starting values of gates and pending differ from the 0 that ExpectPlays wants, so a run
// whose body was never reached cannot pass.
struct Played {
  std::vector<Tone> tones;  // started since the melody began, their starts relative to it
  uint64_t took = 0;        // ms
  uint8_t gates = 0xFF;     // port 61h bits 0 and 1 afterwards
  uint16_t pending = 0xFFFF;
};

// The braces build the string from a list of bytes, so zero bytes are kept. Note(4, 10, 1) is the
// record type 1 followed by 4, 10 and 1.
std::string Note(uint8_t divisor, uint8_t index, uint8_t octave) { return {1, char(divisor), char(index), char(octave)}; }
// Two bytes, 2 and the tempo; with parentheses the same values would mean two copies of the tempo
// byte.
std::string Tempo(uint8_t tempo) { return {2, char(tempo)}; }
std::string Style(uint8_t style) { return {3, char(style)}; }
std::string RealBytes(double v) {
  const rtl::Real48 r = rtl::ToReal48(v);
  return std::string(r.bytes.begin(), r.bytes.end());
}
// One type byte and two six-byte reals, 13 bytes in all. The cut-short case keeps 9 of them: the
// whole frequency but only two bytes of the duration.
std::string ToneOf(double hz, double ms) { return "\x04" + RealBytes(hz) + RealBytes(ms); }

constexpr uint32_t k220Hz = 5409;  // Trunc(1190000 / 220)

// The time is stated apart from the tones because rests and pauses take time without leaving a
// tone.
struct Case {
  const char* what;
  std::string file;
  std::vector<Tone> tones;
  uint64_t took;
};

class Melody : public rtl_test::ProgramTest {
 protected:
  // Each file played as the case says: its tones, its time, the speaker off, nothing pending.
  void ExpectPlays(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const Played played = Play(c.file);
      EXPECT_EQ(played.tones, c.tones) << c.what;
      EXPECT_EQ(played.took, c.took) << c.what;
      EXPECT_EQ(played.gates, 0) << c.what;
      EXPECT_EQ(played.pending, 0) << c.what;
    }
  }

  // The file as the melody player plays it.
  Played Play(const std::string& bytes) {
    PutHostFile("TUNE.MEL", bytes);
    return PlayName("TUNE.MEL");
  }

  // Runs a complete program for one melody, so that a call starts with its own machine and its own
  // recorder. The file must already be in place.
  Played PlayName(const std::string& name) {
    Played played;
    char program[] = "melody_test";
    char* argv[] = {program, nullptr};
    const int code = rtl::RunProgram(
        1, argv, rtl::ProgramInfo{"TEST.EXE"},
        [](const pc::Settings&) {
          auto monitor = std::make_unique<SpeakerRecorder>();
          // The pointer is taken before ownership of the monitor passes to the caller.
          recorder = monitor.get();
          return monitor;
        },
        [&] {
          // Tones recorded while the program started up are left out by remembering how many there
          // were.
          pc::Machine& m = pc::M();
          const size_t before = recorder->tones.size();
          const uint64_t start = NowMs(m);
          player::PlayMelodyFile(name);
          played.took = NowMs(m) - start;
          for (size_t i = before; i < recorder->tones.size(); ++i) {
            Tone t = recorder->tones[i];
            // Works on a copy; the recorder keeps the machine's own times.
            t.start -= start;
            played.tones.push_back(t);
          }
          // Bits 0 and 1 of this port gate the timer channel and the speaker, so 0 means that the
          // melody has switched both off.
          played.gates = m.In(0x61) & 3;
          played.pending = rtl::IOResult();
        });
    EXPECT_EQ(code, 0);
    return played;
  }
};

// A quarter at tempo 114 lasts 60000 / 114 = 526.3 ms. Style 1 sounds seven eighths of it, 460.5,
// cut to 460; style 3 sounds three quarters, 394.7, cut to 394. A rest is shortened too: the half
// rest takes 1052.6 x 7/8 = 921 ms.
TEST_F(Melody, NotesTonesTemposAndStyles) {
  ExpectPlays({
      {"a quarter A at tempo 114, style 1", Note(4, 10, 1), {{0, k220Hz, 460}}, 460},
      {"octave 0", Note(4, 10, 0), {{0, 10818, 460}}, 460},
      {"octave 3", Note(4, 10, 3), {{0, 1352, 460}}, 460},
      {"octave 6: C", Note(4, 1, 6), {{0, 284, 460}}, 460},  // Trunc(130.81 x 32) = 4185 Hz
      {"octave 9 is the table's", Note(4, 10, 9), {{0, k220Hz, 460}}, 460},
      {"a half rest", Note(2, 0, 1), {}, 921},
      {"tempo 228 halves the note", Tempo(228) + Note(4, 10, 1), {{0, k220Hz, 230}}, 230},
      {"style 2 keeps the whole length", Style(2) + Note(4, 10, 1), {{0, k220Hz, 526}}, 526},
      {"style 3 keeps three quarters", Style(3) + Note(4, 10, 1), {{0, k220Hz, 394}}, 394},
      {"a tone", ToneOf(1000, 300), {{0, 1190, 300}}, 300},
      {"a tone of frequency 0 is a pause", ToneOf(0, 300), {}, 300},
      {"a tone below 19 Hz", ToneOf(10, 50), {{0, 65000, 50}}, 50},
      {"an empty file", "", {}, 0},
      // No silence between notes: the same note again sounds on.
      {"the same note twice", Note(4, 10, 1) + Note(4, 10, 1), {{0, k220Hz, 920}}, 920},
      {"a rest between notes", Note(4, 10, 1) + Note(4, 0, 1) + Note(8, 12, 2),
       {{0, k220Hz, 460}, {920, 2413, 230}}, 1150},  // B above: Trunc(246.94 x 2) = 493 Hz
  });
}

// With tempo 228 and style 2 carried over, the note would take 263 ms instead of 460.
TEST_F(Melody, EveryMelodyStartsAgainFromTempo114AndStyle1) {
  Play(Tempo(228) + Style(2));
  EXPECT_EQ(Play(Note(4, 10, 1)).took, 460u);
}

// A bad note costs no time and the records after it still play, while an unknown type or a cut
// record ends the melody. Below 19 Hz the quotient outgrows 16 bits (1190000 / 18 = 66111), and
// the cases expect 65000 there. Frequency 0.5 sounds at that divisor, unlike frequency 0, which is
// a pause.
TEST_F(Melody, HostileFilesPlayWhatIsWholeAndEnd) {
  const std::string a = Note(4, 10, 1);
  const Tone first{0, k220Hz, 460};
  ExpectPlays({
      {"tempo 0: the note is passed over", Tempo(0) + a + Tempo(114) + a, {first}, 460},
      {"divisor 0: passed over", Note(0, 10, 1) + a, {first}, 460},
      {"note index 13: passed over", Note(4, 13, 1) + a, {first}, 460},
      {"note index 255: passed over", Note(4, 255, 1) + a, {first}, 460},
      {"an unknown type ends the melody", a + "\x09" + a, {first}, 460},
      {"type 0 ends it too", a + std::string(1, '\0') + a, {first}, 460},
      {"a note cut short", a + "\x01\x04\x0A", {first}, 460},
      {"a tone cut short", a + ToneOf(1000, 300).substr(0, 9), {first}, 460},
      {"a tempo without its byte", a + "\x02", {first}, 460},
      {"a type byte alone", "\x01", {}, 0},
      {"an endless tone waits the longest wait", ToneOf(1000, 1e30), {{0, 1190, 65535}}, 65535},
      {"a negative duration waits nothing", ToneOf(1000, -5) + a, {{0, 1190, 0}, first}, 460},
      {"a frequency beyond 16 bits", ToneOf(1e30, 10), {{0, 36, 10}}, 10},  // 1190000 / 32767
      {"a negative frequency", ToneOf(-500, 10), {{0, 65000, 10}}, 10},
      {"a frequency below 1 Hz", ToneOf(0.5, 10), {{0, 65000, 10}}, 10},
  });
}

// Style records take no time, so the time shows whether the tone was reached. The loop writes one
// record less than the limit: the tone is then the last record read, and with one more style
// before it the tone falls outside.
TEST_F(Melody, NoMoreRecordsAreReadThanTheLimit) {
  std::string file;
  for (uint16_t i = 1; i < kMelodyRecordLimit; ++i) file += Style(2);
  EXPECT_EQ(Play(file + ToneOf(1000, 300)).took, 300u);
  EXPECT_EQ(Play(file + Style(2) + ToneOf(1000, 300)).took, 0u);
}

TEST_F(Melody, AFileThatCannotBeOpenedPlaysNothing) {
  std::filesystem::create_directory("FOLDER.MEL");
  // The third name is given with its length, 10, so that the zero byte and the X after it stay
  // part of the name.
  for (const std::string& name : std::vector<std::string>{"MISSING.MEL", "A?.MEL", {"TUNE.MEL\0X", 10}, "FOLDER.MEL"}) {
    // The file exists under the part before the zero byte, so a name cut off there would play 460
    // ms and fail the test.
    PutHostFile("TUNE.MEL", Note(4, 10, 1));
    const Played played = PlayName(name);
    EXPECT_TRUE(played.tones.empty()) << name;
    EXPECT_EQ(played.took, 0u) << name;
    EXPECT_EQ(played.pending, 0) << name;
  }
}

// Opening the file for writing as well would be refused to an ordinary user. PlayName is called
// directly because Play would first write the file again.
TEST_F(Melody, AFileTheProgramMayNotWritePlays) {
  PutHostFile("TUNE.MEL", Note(4, 10, 1));
  std::filesystem::permissions("TUNE.MEL", std::filesystem::perms::owner_read);
  EXPECT_EQ(PlayName("TUNE.MEL").took, 460u);
}

}  // namespace
