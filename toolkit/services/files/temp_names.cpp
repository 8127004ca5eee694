#include "toolkit/services/files/temp_names.h"

#include <algorithm>

#include "platform/rtl/dos_call.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/random.h"
#include "toolkit/services/files/file_exists.h"

namespace toolkit {
namespace {

constexpr int kNameLetters = 8;
constexpr size_t kExtensionLength = 3;

}  // namespace

std::string MakeTempName(std::string_view ext) {
  std::string name;
  do {
    name.clear();
    for (int i = 0; i < kNameLetters; ++i) name += char(rtl::Random(25) + 'B');
    if (!ext.empty()) name += "." + std::string(ext.substr(0, kExtensionLength));
  } while (FileExists(name));
  return name;
}

std::string MakeTempBaseName() { return MakeTempName({}); }

uint16_t CreateNew(rtl::File& f, uint16_t recSize, uint8_t attributes) {
  if (rtl::IsOpen(f)) rtl::Close(f);
  uint16_t error = rtl::kFileNotAssigned;
  if (rtl::Assigned(f)) {
    pc::Regs r;
    r.ah = 0x5B;
    r.cx = attributes;
    error = rtl::CallWithName(r, f.name);
    if (!error) {
      f.handle = r.ax;
      f.recSize = std::max<uint16_t>(recSize, 1);
      f.mode = rtl::kFileInOut;
    }
  }
  if (error) rtl::SetIoError(error);
  rtl::EndIo();
  return error;
}

std::string CreateTempFile(rtl::File& f, std::string_view prefix, std::string_view ext, uint16_t recSize,
                           uint8_t attributes) {
  for (;;) {
    const std::string name = std::string(prefix) + MakeTempName(ext);
    rtl::Assign(f, name);
    const uint16_t error = CreateNew(f, recSize, attributes);
    if (!error) {
      rtl::EraseAtEnd(name);
      return name;
    }
    if (error != kFileExists) return {};
    rtl::IOResult();  // taken already: draw the next
  }
}

}  // namespace toolkit
