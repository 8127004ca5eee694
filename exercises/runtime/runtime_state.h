#pragma once
// The run-time's module state, shared by the registry and the variable files.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exercises/runtime/name_list.h"
#include "exercises/runtime/script_runtime.h"
#include "exercises/runtime/state_block.h"
#include "platform/rtl/exit_chain.h"
#include "platform/rtl/files.h"

namespace exercise {

struct RuntimeState {
  bool strictAddr = false;
  std::unique_ptr<StateBlock> block;
  std::vector<VariableEntry> registry;  // `VariableRegistry`, in registration order
  std::string progName;                 // `ProgName`
  std::string programDir;               // `ProgramDir`, kept whole
  bool diffMode = false;                // `DiffMode`
  rtl::ExitProcedure savedExitProc;     // `SavedExitProc`
  NameList names;                       // `NameList`
  rtl::File stateFile;                  // the ".ds" file, open from start to end
  bool stateFileOpened = false;         // OpenStateFile ran
  uint16_t stateStart = 0;              // offset of `__Mark1`
  uint16_t stateSize = 0;               // `StateSize`
};

RuntimeState& Runtime();

// ProgramDir + ProgName + extension: the name of a per-program file.
std::string ProgramFile(std::string_view extension);

}  // namespace exercise
