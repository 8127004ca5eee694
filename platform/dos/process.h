#pragma once
// What DOS keeps for the one program of this process: its PSP, DTA, handles, searches in
// progress, console buffers, parameters and environment.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc/far_ptr.h"
#include "platform/pc/whole_file.h"

namespace dos {

struct OpenFile {
  enum class Kind : uint8_t { Console, Ems, Host };
  enum Access : uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };

  Kind kind = Kind::Host;
  uint8_t access = kReadWrite;
  int fd = -1;      // Host: the descriptor
  int stream = 1;   // Console: the host stream its output goes to (1 or 2)
  int drive = 0;    // Host: the drive the file lies on
  int64_t position = 0;  // Host: DOS's file pointer (a seek may put it before the start)
  bool written = false;
  // Host: a file of the whole rewrite (dos.h), which takes its name only at CommitWhole; closed
  // before, it is gone.
  std::unique_ptr<pc::WholeFile> whole;

  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();
};

struct FoundEntry {
  uint8_t attributes;
  uint16_t time, date;
  uint32_t size;
  std::string name;  // short name
};

struct Search {
  uint32_t id;
  std::vector<FoundEntry> entries;
};

// A temporary file of the program (temporary_files.h).
struct TemporaryFile {
  std::string host;
  uint64_t device, inode;
};

struct Process {
  static constexpr int kHandles = 20;
  static constexpr size_t kSearches = 64;  // searches kept in progress; older ones end

  uint16_t psp = 0;
  pc::FarPtr dta = 0;
  bool child = false;
  std::array<std::shared_ptr<OpenFile>, kHandles> handles;
  std::deque<Search> searches;
  uint32_t nextSearchId = 1;
  int pendingScan = -1;        // the scan code an extended key still owes a character read
  std::string cookedLine;      // the rest of a console line read through handle 0
  std::array<bool, 3> pendingReturn{};  // a CR held back per host stream, for CR LF -> LF
  uint16_t childExitCode = 0;
  std::vector<std::string> parameters;   // CP866; [0] is the program's DOS path
  std::vector<std::string> environment;  // CP866 NAME=value
  std::vector<TemporaryFile> temporaryFiles;
};

// The program of this process. Install starts it afresh.
Process& Proc();
void ResetProcess();

}  // namespace dos
