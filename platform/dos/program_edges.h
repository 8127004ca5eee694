#pragma once
// The edges of a program in DOS form: what it is started with (PSP, memory block, environment,
// parameters, current directory) and the conversions between host paths and DOS paths.
//
// Memory layout at start: the chain's first control block at 0060h holds the environment
// (COMSPEC, then the word 1 and the program's DOS path), owned by the program; the program's
// block follows it and takes the whole rest of the arena up to A000h: the PSP at its start, the
// run time's heap inside it. A program that wants DOS memory shrinks its block first (4Ah).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/machine.h"

namespace dos {

struct StartOptions {
  // Started by another program of this machine: standard output goes through INT 10h teletype
  // onto the parent's screen, parameters are DOS text already, the current directories are the
  // machine's as the parent left them.
  bool child = false;
  // A child's parameter 0 (CP866): the path by which its parent started it.
  std::optional<std::string> path0;
};

// Starts the program of this process on its machine (after Install). hostArgv is the host's
// argv; its parameters that hold '/' are host paths and become DOS paths through the drive
// mapping, the others pass unchanged, UTF-8 turned into CP866. Parameter 0 is the current
// directory joined with dosProgramName ("QUZ4.EXE"). From the shell, the host's current directory
// becomes the DOS current drive and directory: when it lies on no drive, pc::SettingsError says
// so (the program ends with exit code 125, like every host-side refusal).
void StartProgram(pc::Machine& m, const std::vector<std::string>& hostArgv, std::string_view dosProgramName,
                  const StartOptions& options = {});
// Closes the program's handles, removes its temporary files (temporary_files.h) and frees its
// memory blocks.
void EndProgram(pc::Machine& m);

// Parameter 0..n in DOS form (CP866), whole: the PSP's command tail holds only what fits.
const std::vector<std::string>& Parameters();
// NAME=value strings of the program's environment (CP866), as the environment block holds them.
const std::vector<std::string>& Environment();

struct ProgramBlockInfo {
  uint16_t psp = 0;         // segment of the PSP; the block's control block is one below
  uint16_t paragraphs = 0;  // the block's size now
};
ProgramBlockInfo ProgramBlock(pc::Machine& m = pc::M());

// The host path a DOS path names (an entry to be created keeps its name); nothing when a drive
// or directory on the way is not there.
std::optional<std::string> HostPathOf(pc::Machine& m, std::string_view dosPath);
// The DOS path of a host path ("C:\HOME\U\F.GLB"): short names for what exists, the rest as
// given; nothing when the path lies on no drive.
std::optional<std::string> DosPathOf(pc::Machine& m, std::string_view hostPath);
// The current directory of a drive (0 = current, 1 = A:) with its drive ("C:\HOME\U"), whole.
std::optional<std::string> CurrentDirectory(pc::Machine& m, int drive);

}  // namespace dos
