#pragma once
// The exercise programs' variable files. Per program, next to it (ProgramDir + ProgName + the
// extension):
// - ".v": 165-byte VariableListRecords, no header; the names the import accepts, and the
//   variables the export writes (both flags 1);
// - ".nv": names, one a line, only read;
// - ".dtf": line pairs, a variable's name and its value in decimal, CR LF; the import reads it at
//   start with "DIFF", the export replaces it at a normal end;
// - ".ds": one record, the exact image of the variable block from `__Mark1` up to `__Mark2`.
// And "standart.vo" in the current directory: names, one a line, only read, when present.
//
// A message of these operations ends the program as an error stop (error_stop.h): nothing is then
// saved, and an old ".dtf" stays as it was.

#include <array>
#include <cstdint>

#include "platform/rtl/pstring.h"

namespace exercise {

struct VariableListRecord {
  rtl::PString<131> Name;  // a stored length above 131 reads as 131
  uint8_t ExportFlag1 = 0;
  uint8_t ExportFlag2 = 0;
  std::array<uint8_t, 31> Unused{};
};
static_assert(sizeof(VariableListRecord) == 165);

// Reads "standart.vo" through when it is there; sets ProgramDir from parameter 0 (everything up
// to and including its last '\' or ':'); fills the name list from the ".v" file and reads the
// ".nv" file through. Neither side file is ever truncated: each is opened for reading and, when
// it cannot be, created empty (never over an existing entry); a failure to create it leaves no
// names. A last ".v" record shorter than 165 bytes is not taken; a read error stops the program
// with the run-time error of its code.
void LoadDictionary();

// `DiffMode` := "DIFF" present. With it, each name of the ".dtf" file (upper-cased, trailing
// characters 0..32 removed; empty name lines are passed over; a 1Ah byte ends the file) must be
// in the name list ("Cannot found variable NAME in program!" and CR LF otherwise), and its value
// must be a number that fits the variable ("Error by converting variable NAME!" otherwise); it is
// stored converted to the variable's type. A missing ".dtf" imports nothing.
void LoadDiffValues();

// `StateSize` := offset of `__Mark2` minus offset of `__Mark1`. Opens the ".ds" file for reading
// and writing, creating it empty when it does not exist; any other failure leaves it closed,
// silently. With "load", reads its record over the block from `__Mark1` (a shorter file changes
// only the bytes it holds).
void OpenStateFile();

// With `DiffMode`: every flagged name of the ".v" file is resolved and its value formatted first
// (an unknown name ends through FatalBadAddress, a string variable with the conversion message,
// a missing ".v" with "Ошибка! Не найден файл переменных " + ProgName + ".v !"); then the lines
// replace the ".dtf" whole (rtl::RewriteWhole): it is the old file or the new one at every
// instant. Any failure leaves the old ".dtf" as it was; a failure of DOS or a short write stops
// the program with the run-time error of its code.
void SaveDiffValues();

// Writes the block as record 0 of the ".ds" file, the rest of the file kept, and closes it: the
// file is replaced whole, and only when it opens for reading and writing. Nothing unless
// OpenStateFile ran. Failures are not reported and leave the file as it was.
void SaveStateFile();

}  // namespace exercise
