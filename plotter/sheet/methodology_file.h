#pragma once
// Methodology files (".met"): one plotter sheet, stored as its PlotterRecord from offset 0 and
// nothing after it. Names are DOS names (CP866), taken as the caller gives them.

#include <string_view>

#include "plotter/sheet/plotter_data.h"

namespace plotter {

inline constexpr uint16_t kMethodologyBufferBytes = 1024;

// Writes the sheet through a 1024-byte buffer as the whole new content of the file
// (BufferedFile::RewriteWhole): the name holds at every instant the earlier file or the new one
// whole. A target that DOS would not let a program overwrite (a directory, a read-only, hidden or
// system file) is refused. On any failure the target stays as it was and no other file is left.
// True when the sheet was saved; no I/O result is left pending either way.
bool SaveMethodologyFile(const PlotterData& sheet, std::string_view name);

// Reads the sheet from the file, opened read-only (PlotterData::Load). True when the file held a
// whole plotter record; otherwise the sheet stays as it was. No I/O result is left pending.
bool LoadMethodologyFile(PlotterData& sheet, std::string_view name);

}  // namespace plotter
