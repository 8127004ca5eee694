/*
 * Holds the one RuntimeState that the variable files also work on, and runs a program's life
 * around it. RuntimeInit makes the block and takes over the exit procedure, RegisterVariable
 * records each variable's offset in that block, and RuntimeStart lets the files load into it.
 * AddrL then finds variables through those records, and the exit handler saves from the same
 * block.
 */
#include "exercises/runtime/script_runtime.h"

#include <stdexcept>

#include "exercises/runtime/error_stop.h"
#include "exercises/runtime/runtime_state.h"
#include "exercises/runtime/variable_files.h"
#include "platform/pc/machine.h"
#include "platform/rtl/parameters.h"
#include "platform/rtl/pstring.h"
#include "platform/textkit/crt.h"
#include "platform/textkit/strings.h"

namespace exercise {
namespace {

constexpr size_t kProgNameLength = 8;
constexpr uint16_t kBeepHz = 1000;
constexpr uint32_t kBeepMs = 300;
constexpr uint8_t kTextMode = 3;

RuntimeState gRuntime;

void Beep() {
  textkit::Sound(kBeepHz);
  textkit::Delay(kBeepMs);
  textkit::NoSound();
}

// `RuntimeExitHandler`. The saved procedure is put back first, so that the other modules' exit
// procedures still run when the save below stops the program.
void RuntimeExitHandler() {
  rtl::ExitProc = std::move(gRuntime.savedExitProc);
  const int code = rtl::ExitCode;
  if (code > 0) Beep();
  else if (!ErrorStopped()) SaveOnExit();
  pc::M().PokeW(kExitCodeMirror, uint16_t(code));
}

// The parameters as the scripts see them.
std::vector<std::string> ScriptParams() {
  std::vector<std::string> params;
  // Parameter 0, the program's own path, stays out. A skipped empty parameter moves the later ones
  // down: with "a", "", "b" the script's parameter 2 is "b".
  for (int i = 1; i <= rtl::ParamCount(); ++i)
    if (std::string p = rtl::ParamStr(i); !p.empty()) params.push_back(rtl::CutTo(p, 255));
  return params;
}

}  // namespace

RuntimeState& Runtime() { return gRuntime; }

std::string ProgramFile(std::string_view extension) {
  return gRuntime.programDir + gRuntime.progName + std::string(extension);
}

void InitScriptRuntime() {
  gRuntime = RuntimeState{};
  gRuntime.strictAddr = true;
  ClearErrorStop();
}

StateBlock& RuntimeInit(std::string_view identifier) {
  gRuntime.registry.clear();
  gRuntime.block = std::make_unique<StateBlock>();
  // Taken before the handler goes in, since the handler puts this saved procedure back when it
  // runs.
  gRuntime.savedExitProc = std::move(rtl::ExitProc);
  rtl::ExitProc = RuntimeExitHandler;
  gRuntime.progName = rtl::CutTo(identifier, kProgNameLength);
  return *gRuntime.block;
}

void RegisterVariable(const void* address, VariableType type, std::string_view name) {
  // The null test must come first, as Holds needs a block; OffsetOf below does no check of its
  // own.
  if (!gRuntime.block || !gRuntime.block->Holds(address, type.width))
    throw std::logic_error("script variable " + std::string(name) + " lies outside its block");
  gRuntime.registry.push_back(VariableEntry{rtl::CutTo(name, 255), gRuntime.block->OffsetOf(address), type});
}

void RuntimeStart() {
  // LoadDictionary sets the directory and the name list that the import needs. OpenStateFile comes
  // last, so a loaded state overwrites imported values.
  LoadDictionary();
  LoadDiffValues();
  OpenStateFile();
  textkit::TextMode(kTextMode);
}

const VariableEntry* AddrL(std::string_view name) {
  const VariableEntry* found = nullptr;
  // No early exit, because a later entry of the same name must win. The pointer goes stale once
  // another registration makes the vector grow.
  for (const VariableEntry& entry : gRuntime.registry)
    if (entry.Name == name) found = &entry;
  if (!found && gRuntime.strictAddr) FatalBadAddress();
  return found;
}

void FatalBadAddress() { StopWithMessage("Internal Error - bad address in AddrL\n\r"); }

uint8_t* VariableBytes(const VariableEntry& entry) { return gRuntime.block->Bytes(entry.Address); }

bool ParamPresent(std::string_view word) {
  const std::vector<std::string> params = ScriptParams();
  if (params.empty()) return false;
  // A substring test: a last parameter "autosave" counts as "save".
  return rtl::Pos(textkit::StUpcase(rtl::CutTo(word, 255)), textkit::StUpcase(params.back())) > 0;
}

void SaveOnExit() {
  // Goes first because it can stop the program, and the state file is then left unwritten.
  SaveDiffValues();
  if (ParamPresent("save")) SaveStateFile();
}

int ScriptParamCount() { return int(ScriptParams().size()); }

std::string ScriptParam(int i) {
  const std::vector<std::string> params = ScriptParams();
  return i >= 1 && size_t(i) <= params.size() ? params[size_t(i) - 1] : std::string();
}

void SetScriptPosition(uint8_t line, uint8_t column) {
  pc::M().PokeW(kScriptPosition, uint16_t(column << 8 | line));
}

const std::string& ProgName() { return gRuntime.progName; }
const std::string& ProgramDir() { return gRuntime.programDir; }
bool DiffMode() { return gRuntime.diffMode; }
const std::vector<VariableEntry>& VariableRegistry() { return gRuntime.registry; }
const NameList& ListedNames() { return gRuntime.names; }

}  // namespace exercise
