#pragma once
// DOS paths on the host: drives mapped to host folders, each drive's current directory, and the
// resolution of a DOS path (CP866) to the host path it names. Long components are kept whole:
// nothing is ever cut to DOS's capacities.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/machine.h"

namespace dos {

// The longest ASCIIZ name read from a program; a longer one is a path not found.
constexpr size_t kMaxDosPath = 1024;

// The host folder of a drive (0 = A:), or null when the drive is not mapped.
const std::string* DriveFolder(pc::Machine& m, int drive);
// The drive is mapped and its folder is a directory that can be read.
bool DriveReady(pc::Machine& m, int drive);

int CurrentDrive(pc::Machine& m);
void SetCurrentDrive(pc::Machine& m, int drive);
// The current directory of a drive: host names below its folder.
std::vector<std::string> CurrentParts(pc::Machine& m, int drive);
// False when the directory does not fit the machine's record of it.
bool SetCurrentParts(pc::Machine& m, int drive, const std::vector<std::string>& parts);

struct Location {
  int drive = 0;
  std::vector<std::string> parts;  // host names below the drive's folder
  std::string host;                // the absolute host path
  bool found = false;              // it names an existing entry
  std::string last;                // Resolve: the final component as the program gave it
};

struct Resolved {
  Location where;
  uint16_t error = 0;  // a DOS error code
};

// The folder part of a DOS path: every directory on the way must exist (else error 3). `last`
// receives the final component as the program gave it; empty when the path ends in a separator.
Resolved ResolveFolder(pc::Machine& m, std::string_view path, std::string& last);
// The whole path: the final component looked up among the folder's entries (found), or kept as
// given, for a file to be created (not found). ".", ".." and a trailing separator name folders.
Resolved Resolve(pc::Machine& m, std::string_view path);

// The host path a DOS path would name, for messages: each component that is there as its host
// entry, the rest as written (UTF-8), so a path whose folders are missing still reads whole.
// Nothing when its drive is not mapped.
std::optional<std::string> HostPathTried(pc::Machine& m, std::string_view path);

// The host path names a folder (through symbolic links).
bool IsHostFolder(const std::string& host);

// A name DOS would let a program create: characters of short names and dots, not only dots.
// Its length is not limited: long names are kept whole.
bool CreatableName(std::string_view cp866);

std::string HostPath(pc::Machine& m, int drive, const std::vector<std::string>& parts);
// The DOS form of a directory below a drive's root: short names joined by '\', "" for the root.
// A part that is no longer there keeps its own name.
std::string DosFormOf(pc::Machine& m, int drive, const std::vector<std::string>& parts);

// Where a host path lies: the drive whose folder holds it (the deepest one when several do) and
// the names below that folder. A relative path is taken from the host's current directory.
struct HostPlace {
  int drive = 0;
  std::vector<std::string> parts;
};
std::optional<HostPlace> PlaceOfHostPath(pc::Machine& m, std::string_view hostPath);

}  // namespace dos
