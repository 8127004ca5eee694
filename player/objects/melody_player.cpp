/*
 * Plays a melody file on the PC speaker and returns when the last record has sounded. The file is
 * first read whole into a list of type and payload blocks and closed, then the records are played
 * in order. Tempo and style records only change MelodyTempo and MelodyStyle, which shape the notes
 * after them; a tone carries its own frequency and duration and ignores both.
 */
#include "player/objects/melody_player.h"

#include <algorithm>

#include "platform/pc/machine.h"
#include "platform/rtl/io_result.h"
#include "platform/textkit/crt.h"
#include "player/show/read_only.h"
#include "player/show/unopened_files.h"
#include "toolkit/services/files/buffered_file.h"
#include "toolkit/services/lists/lists.h"
#include "toolkit/services/maths/real48_steps.h"

namespace player {

// Frequencies in Hz: entry 0 is a rest, 1 to 12 are the semitones from C to B. Octave 1 plays them
// as listed.
const std::array<double, 13> NoteTable = {0.0,    130.81, 138.59, 146.83, 155.56, 164.81, 174.61,
                                          185.0,  196.0,  207.65, 220.0,  233.08, 246.94};

uint8_t MelodyTempo = 114;
uint8_t MelodyStyle = 1;

namespace {

constexpr uint16_t kMelodyBufferSize = 1024;
constexpr uint8_t kInitialTempo = 114, kInitialStyle = 1;
constexpr double kTimerInput = 1190000.0;
// The divisor must fit 16 bits: 1190000 / 19 gives 62631, but 1190000 / 18 would give 66111.
// Lower, zero and negative frequencies take the fixed divisor, about 18.3 Hz.
constexpr int16_t kLowestFrequency = 19;
constexpr uint16_t kLowDivisor = 65000;
// Milliseconds: four beats of 60000 at one beat a minute.
constexpr double kWholeNoteAtTempo1 = 240000.0;
constexpr uint8_t kChannel2SquareWave = 0xB6;
constexpr uint8_t kGateAndSpeaker = 0x03, kSpeakerBit = 0x02;
constexpr uint16_t kCommandPort = 0x43, kCounterPort = 0x42, kControlPort = 0x61;

// 0 marks an unknown type. Its length cannot be told, so ReadMelody stops there and keeps the
// records before it.
uint16_t PayloadSize(uint8_t type) {
  switch (type) {
    case kNoteType: return sizeof(NoteRecord);
    case kTempoType:
    case kStyleType: return 1;
    case kToneType: return sizeof(ToneRecord);
    default: return 0;
  }
}

// A negative duration becomes no wait, and a huge one is cut to kLongestWaitMs.
void WaitMs(double ms) { textkit::Delay(uint32_t(std::clamp<int32_t>(rtl::TruncSaturating(ms), 0, kLongestWaitMs))); }

// The whole records of the file as blocks, type byte and payload, in file order.
void ReadMelody(toolkit::BufferedFile& file, toolkit::BlockList& melody) {
  // Sized for a tone; a type with a longer payload needs more room here and in PlayMelodyFile.
  uint8_t record[1 + sizeof(ToneRecord)];
  for (uint16_t n = 0; n < kMelodyRecordLimit && !file.Eof(); ++n) {
    file.Read(&record[0], 1);
    const uint16_t size = PayloadSize(record[0]);
    if (size == 0) return;
    file.Read(&record[1], size);
    // A record cut off by the end of the file is dropped before any block of it is added.
    if (file.ShortRead) return;
    melody.Add(&record[0], 1);
    melody.Add(&record[1], size);
  }
}

}  // namespace

void SpeakerOn(int16_t frequency) {
  const uint16_t divisor = frequency >= kLowestFrequency ? uint16_t(rtl::Trunc(kTimerInput / frequency)) : kLowDivisor;
  pc::Machine& m = pc::M();
  // The command byte announces a low byte, then a high byte, so this order is fixed. 440 Hz gives
  // 2704, sent as 0x90 and 0x0A.
  m.Out(kCommandPort, kChannel2SquareWave);
  m.Out(kCounterPort, uint8_t(divisor));
  m.Out(kCounterPort, uint8_t(divisor >> 8));
  m.Out(kControlPort, uint8_t(m.In(kControlPort) | kGateAndSpeaker));
}

void SpeakerOff() {
  pc::Machine& m = pc::M();
  // The other bits of the port are kept; the timer gate stays open and only the speaker is cut
  // off.
  m.Out(kControlPort, uint8_t(m.In(kControlPort) & ~kSpeakerBit));
}

void ResetMelodyState() {
  MelodyTempo = kInitialTempo;
  SpeakerOff();
  MelodyStyle = kInitialStyle;
}

void PlayNote(const NoteRecord& note) {
  // A zero tempo or divisor would divide by zero. Such a note is skipped without a wait, so a
  // tempo record of 0 drops the notes up to the next tempo record.
  if (note.NoteIndex >= NoteTable.size() || MelodyTempo == 0 || note.Divisor == 0) return;
  double f = toolkit::AsReal48(NoteTable[note.NoteIndex]);
  if (note.Octave == 0)
    f /= 2;
  else if (note.Octave <= 6)
    f *= double(1 << (note.Octave - 1));
  // At tempo 114 a whole note lasts 2105.3 ms and a quarter 526.3; style 1 makes that 460.5, style
  // 3 394.7, and other styles leave it whole.
  double length = toolkit::AsReal48(toolkit::AsReal48(kWholeNoteAtTempo1 / MelodyTempo) / note.Divisor);
  if (MelodyStyle == 1)
    length = toolkit::AsReal48(toolkit::AsReal48(length * 7) / 8);
  else if (MelodyStyle == 3)
    length = toolkit::AsReal48(toolkit::AsReal48(length * 3) / 4);
  if (f == 0)
    SpeakerOff();
  else
    SpeakerOn(int16_t(rtl::Trunc(f)));
  WaitMs(length);
}

void PlayTone(const ToneRecord& tone) {
  const double frequency = rtl::ToDouble(tone.Frequency);
  if (frequency != 0)
    SpeakerOn(int16_t(std::clamp<int32_t>(rtl::TruncSaturating(frequency), INT16_MIN, INT16_MAX)));
  else
    SpeakerOff();
  WaitMs(rtl::ToDouble(tone.Duration));
}

void PlayMelodyRecord(uint8_t type, const uint8_t* payload) {
  switch (type) {
    case kNoteType: {
      NoteRecord note;
      // Copied into a real record because the payload bytes need not be aligned for one.
      std::copy_n(payload, sizeof note, reinterpret_cast<uint8_t*>(&note));
      PlayNote(note);
      break;
    }
    case kTempoType: MelodyTempo = payload[0]; break;
    case kStyleType: MelodyStyle = payload[0]; break;
    case kToneType: {
      ToneRecord tone;
      std::copy_n(payload, sizeof tone, reinterpret_cast<uint8_t*>(&tone));
      PlayTone(tone);
      break;
    }
    default: break;
  }
}

void PlayMelodyFile(std::string_view fileName) {
  ResetMelodyState();
  // Clears an earlier error, so that the check below sees only that of opening this file.
  rtl::IOResult();
  toolkit::BufferedFile file;
  file.Assign(fileName);
  {
    ReadOnlyFileMode readOnly;
    file.Reset(kMelodyBufferSize);
  }
  if (rtl::IOResult() != 0) {
    file.Close();
    return ReportUnopened("melody", fileName);
  }
  toolkit::BlockList melody;
  ReadMelody(file, melody);
  file.Close();
  rtl::IOResult();

  MelodyTempo = kInitialTempo;
  MelodyStyle = kInitialStyle;
  uint8_t type = 0;
  uint8_t payload[sizeof(ToneRecord)];
  // Blocks are taken in pairs, as ReadMelody added them.
  for (toolkit::ListCursor at = melody.First(1);
       melody.NextBlock(&type, 1, at) && melody.NextBlock(payload, sizeof payload, at);)
    PlayMelodyRecord(type, payload);
  // A note leaves the speaker sounding after its wait, so the last one must be silenced here.
  textkit::NoSound();
  melody.Done();
}

}  // namespace player
