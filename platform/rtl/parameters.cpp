/*
 * Keeps the parameters in DOS form, with the program's path at index 0; until SetParameters runs,
 * the count is 0 and each ParamStr is empty.
 */
#include "platform/rtl/parameters.h"

#include "platform/pc/cp866.h"

namespace rtl {
namespace {

std::vector<std::string> gParameters;

}  // namespace

int ParamCount() { return gParameters.empty() ? 0 : int(gParameters.size()) - 1; }

std::string ParamStr(int i) {
  return i >= 0 && size_t(i) < gParameters.size() ? gParameters[size_t(i)] : std::string();
}

void SetParameters(std::vector<std::string> dosForm) { gParameters = std::move(dosForm); }

std::string ProgramCaption(const std::string& dosName) {
  std::string caption = dosName.substr(0, dosName.find('.'));
  for (int i = 1; i <= ParamCount(); ++i) {
    const std::string p = ParamStr(i);
    // Keeps what follows the last '\' or ':', so "C:\DOCS\A.TXT" adds "A.TXT"; without either,
    // npos + 1 is 0 and all stays.
    caption += ' ' + pc::Cp866ToUtf8(p.substr(p.find_last_of("\\:") + 1));
  }
  return caption;
}

}  // namespace rtl
