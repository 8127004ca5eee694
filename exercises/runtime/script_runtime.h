#pragma once
// The script run-time of the exercise programs. A program generated from a script calls, in this
// order: RuntimeInit (which hands it the block of its variables), StateBlock::Place for every
// variable in block order, RegisterVar for `__Mark1`, `__Mark2` and every script variable,
// RuntimeStart (variable files read, text mode), then the script's statements, which address
// their variables directly and write ScriptPosition as they begin.
//
// At exit the run-time's handler, chained after every module initialisation so that it runs
// first, beeps for an exit code above 0 (1000 Hz, 300 ms) or, at a normal end (code 0 or below,
// not an error stop), saves through the variable files; then it mirrors the exit code into the
// word at 0000:04F0.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/runtime/name_list.h"
#include "exercises/runtime/state_block.h"

namespace exercise {

// The BIOS inter-application words the exercises write and nobody reads.
constexpr uint32_t kExitCodeMirror = 0x4F0;
constexpr uint32_t kScriptPosition = 0x4F2;

struct VariableEntry {
  std::string Name;      // as registered, at most 255 characters
  uint16_t Address = 0;  // offset in the state block
  VariableType Type;
};

// Module initialisation: `StrictAddr` on, nothing registered, no error stop.
void InitScriptRuntime();

// The first statement of every generated program: an empty registry, the exit handler chained,
// `ProgName` := the identifier cut to 8 characters. Returns the program's new, zeroed variable
// block, which lives until the next RuntimeInit (the exit handler still reads it).
StateBlock& RuntimeInit(std::string_view identifier);

// Appends {name cut to 255, the variable's offset and type} to the registry. A variable outside
// the block, or a registration before RuntimeInit, is a fault of the program (std::logic_error).
void RegisterVariable(const void* address, VariableType type, std::string_view name);
template <class T>
void RegisterVar(T* address, std::string_view name) {
  RegisterVariable(address, TypeOf<T>(), name);
}

// After the last RegisterVar: LoadDictionary, LoadDiffValues, OpenStateFile, then text mode 3.
void RuntimeStart();

// The registered variable of exactly that name (letter case significant); the last registration
// of a name decides. An unknown name ends the program through FatalBadAddress while
// `StrictAddr` holds (always, after InitScriptRuntime); otherwise it gives nil.
const VariableEntry* AddrL(std::string_view name);
// "Internal Error - bad address in AddrL" and CR LF in colour 12, then an error stop.
[[noreturn]] void FatalBadAddress();
// The bytes of a registered variable in the block.
uint8_t* VariableBytes(const VariableEntry& entry);

// Whether the word, upper-cased, occurs anywhere in the last parameter upper-cased (the option
// words "DIFF", "load" and "save"). False without parameters.
bool ParamPresent(std::string_view word);

// The save of a normal end: SaveDiffValues, then SaveStateFile when "save" is present.
void SaveOnExit();

// The command line as the scripts see it: the parameters as the language's strings hold them
// (cut to 255 characters), an empty one left out as if it were not there.
int ScriptParamCount();
std::string ScriptParam(int i);

// Writes column x 256 + line into the word at 0000:04F2.
void SetScriptPosition(uint8_t line, uint8_t column);

const std::string& ProgName();
const std::string& ProgramDir();
bool DiffMode();
const std::vector<VariableEntry>& VariableRegistry();
// The names of the ".v" file.
const NameList& ListedNames();

}  // namespace exercise
