/*
 * Wraps a sheet's own Store and Load in opening and closing a buffered file, and turns pending I/O
 * results into a plain true or false.
 */
#include "plotter/sheet/methodology_file.h"

#include "platform/rtl/files.h"
#include "platform/rtl/io_result.h"
#include "toolkit/services/files/buffered_file.h"

namespace plotter {

bool SaveMethodologyFile(const PlotterData& sheet, std::string_view name) {
  // Drops an earlier pending result, so that the checks below see only this save.
  rtl::IOResult();
  toolkit::BufferedFile file;
  file.Assign(name);
  file.RewriteWhole(kMethodologyBufferBytes);
  if (rtl::IOResult() != 0) {
    file.Close();  // frees the buffer
    rtl::IOResult();
    return false;
  }
  sheet.Store(file);
  file.CommitWhole();
  return rtl::IOResult() == 0;
}

bool LoadMethodologyFile(PlotterData& sheet, std::string_view name) {
  toolkit::BufferedFile file;
  file.Assign(name);
  const uint8_t accessMode = rtl::FileMode;
  rtl::FileMode = 0;  // only read
  file.Reset(kMethodologyBufferBytes);
  // The mode is global, so it goes back to its earlier value at once.
  rtl::FileMode = accessMode;
  const bool loaded = rtl::IOResult() == 0 && sheet.Load(file);
  file.Close();
  rtl::IOResult();
  return loaded;
}

}  // namespace plotter
