#include "toolkit/services/files/file_exists.h"

#include "platform/rtl/dos_services.h"
#include "platform/rtl/io_result.h"

namespace toolkit {

bool FileExists(std::string_view name) {
  if (name.empty()) return false;
  rtl::IOResult();
  const uint16_t attributes = rtl::GetFAttr(name);
  return rtl::DosError == 0 && (attributes & (rtl::kDirectory | rtl::kVolumeId)) == 0;
}

}  // namespace toolkit
