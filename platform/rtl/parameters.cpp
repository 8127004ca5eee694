/*
 * Holds the command line that SetParameters stores at the start.
 */
#include "platform/rtl/parameters.h"

namespace rtl {
namespace {

std::vector<std::string> gParameters;

}  // namespace

// The path is not counted; before SetParameters the count is 0, not -1.
int ParamCount() { return gParameters.empty() ? 0 : int(gParameters.size()) - 1; }

std::string ParamStr(int i) {
  return i >= 0 && size_t(i) < gParameters.size() ? gParameters[size_t(i)] : std::string();
}

void SetParameters(std::vector<std::string> dosForm) { gParameters = std::move(dosForm); }

}  // namespace rtl
