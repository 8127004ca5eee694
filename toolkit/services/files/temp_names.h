#pragma once
// Temporary files: names of eight letters B..Z drawn from the run time's generator, which is never
// seeded, so every run draws the same names; only the existence test and exclusive creation keep
// them apart from the files that are there.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/files.h"

namespace toolkit {

// DOS's answer when a name to be created exists already.
constexpr uint16_t kFileExists = 80;

// Eight letters, then "." and ext (cut to 3 characters) when ext is not empty; a name that no
// existing file has in the current directory.
std::string MakeTempName(std::string_view ext);
std::string MakeTempBaseName();

// Rewrite of the assigned file for a file that must not exist yet (DOS 5Bh, which never follows
// a symbolic link), created with these DOS attributes. Returns DOS's error (kFileExists when
// anything has the name), also left pending; 0 when the file is open, in/out with record size
// recSize.
uint16_t CreateNew(rtl::File& f, uint16_t recSize, uint8_t attributes = 0);

// Draws temporary names, each after the prefix (a directory ending in '\', or empty), until
// CreateNew creates one; the name of the open file, which is erased when the program ends unless
// it is gone or renamed by then (rtl::EraseAtEnd). Empty, with DOS's error pending, when the
// creation fails for another reason than an existing name.
std::string CreateTempFile(rtl::File& f, std::string_view prefix, std::string_view ext, uint16_t recSize,
                           uint8_t attributes = 0);

}  // namespace toolkit
