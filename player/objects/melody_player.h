#pragma once
// Melodies on the PC speaker, played straight through channel 2 of the interval timer. A melody
// file is a row of records up to its end, each a type byte and its payload: 1 a note (divisor of
// the whole note, note index, octave), 2 a tempo, 3 a style, 4 a free tone (two reals: hertz and
// milliseconds). The whole file is read before the first note sounds; the melody then plays to
// its end without looking at the keyboard.
//
// A file is read as far as it holds whole records of a known type, and no further than
// kMelodyRecordLimit records: a record cut short by the end of the file, or a type byte of no
// known type (its payload's length is unknown), ends the melody there. A note that cannot sound
// (tempo or divisor 0, a note index beyond the table) is passed over. No wait lasts longer than
// kLongestWaitMs.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/rtl/real48.h"

namespace player {

struct NoteRecord {
  uint8_t Divisor;    // 1 whole, 2 half, 4 quarter, ...
  uint8_t NoteIndex;  // 0 a rest, 1..12 the semitones C..B of NoteTable
  uint8_t Octave;     // 0 one below the table's, 1 the table's, 2..6 one to five above; others: 1
};
static_assert(sizeof(NoteRecord) == 3);

struct ToneRecord {
  rtl::Real48 Frequency;  // hertz; 0 a pause
  rtl::Real48 Duration;   // milliseconds
};
static_assert(sizeof(ToneRecord) == 12);

constexpr uint8_t kNoteType = 1, kTempoType = 2, kStyleType = 3, kToneType = 4;
constexpr uint16_t kMelodyRecordLimit = 4096;
constexpr uint32_t kLongestWaitMs = 0xFFFF;

// The octave below middle C, A = 220 Hz, in hundredths; index 0 is silence.
extern const std::array<double, 13> NoteTable;

extern uint8_t MelodyTempo;  // 114 at the start of every melody
extern uint8_t MelodyStyle;  // 1: notes last 7/8 of their length, 3: 3/4, others: all of it

// Reads the file (read-only) and plays it; returns when the melody has ended, with the speaker
// off. A file that cannot be opened, or a name the host cannot take, plays nothing.
void PlayMelodyFile(std::string_view fileName);

// One record: its type byte and its payload (as many bytes as the type has).
void PlayMelodyRecord(uint8_t type, const uint8_t* payload);
void PlayNote(const NoteRecord& note);
void PlayTone(const ToneRecord& tone);

// The divisor 1190000 / frequency (65000 below 19 Hz) on channel 2, square wave, gate and
// speaker on. SpeakerOff disconnects the speaker and leaves the gate bit.
void SpeakerOn(int16_t frequency);
void SpeakerOff();
// Tempo 114, speaker off, style 1.
void ResetMelodyState();

}  // namespace player
