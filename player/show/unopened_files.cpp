/*
 * Tells the host which files could not be opened, each line once until BeginShowing clears the
 * set. The naming file and the lines said persist between calls; ReportIfUnopenable tries the file
 * first and passes a failure on to ReportUnopened.
 */
#include "player/show/unopened_files.h"

#include <set>
#include <string>

#include "platform/rtl/files.h"
#include "platform/rtl/host_edges.h"
#include "platform/rtl/io_result.h"
#include "player/show/read_only.h"

namespace player {
namespace {

std::string& Where() {
  static std::string where;
  return where;
}

std::set<std::string>& Said() {
  static std::set<std::string> said;
  return said;
}

// A read-only open and close; the I/O result pending before is pending after.
bool Openable(std::string_view dosName) {
  rtl::IoChecking unchecked(false);
  // Reading the result also clears it; an older error left here could be mistaken for a failure of
  // the Reset below.
  const uint16_t pending = rtl::IOResult();
  rtl::File file;
  rtl::Assign(file, dosName);
  {
    // The inner block limits the read-only mode to the Reset.
    ReadOnlyFileMode readOnly;
    rtl::Reset(file, 1);
  }
  const bool opened = rtl::IOResult() == 0;
  if (opened) rtl::Close(file);
  rtl::IOResult();
  if (pending) rtl::SetIoError(pending);
  return opened;
}

}  // namespace

void BeginShowing(std::string_view where) {
  Where() = where;
  Said().clear();
}

void ReportUnopened(std::string_view kind, std::string_view dosName) {
  const std::string line = rtl::HostPathNamed(Where()) + ": cannot open the " + std::string(kind) + " " +
                           rtl::HostPathNamed(dosName);
  // The whole line is the key, so the same file reported under another kind is told again.
  if (Said().insert(line).second) rtl::MessageToHost(line);
}

void ReportIfUnopenable(std::string_view kind, std::string_view dosName) {
  if (!Openable(dosName)) ReportUnopened(kind, dosName);
}

}  // namespace player
