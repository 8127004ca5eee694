#include "platform/picture/disk_swap.h"

#include <algorithm>
#include <cstdio>

#include "platform/picture/dos_file.h"
#include "platform/picture/results.h"

namespace picture {
namespace {

constexpr uint16_t kFileExists = 80;
constexpr int kNameTries = 1000;
constexpr uint32_t kNameCycle = 100000;  // KIT00000.SWP .. KIT99999.SWP

}  // namespace

void DiskSwap::Start(std::string_view directory) {
  // A second start is ignored, so the first directory stays in force until End.
  if (active_) return;
  active_ = true;
  directory_ = std::string(directory);
}

std::string DiskSwap::NextName() {
  char base[16];
  std::snprintf(base, sizeof base, "KIT%05u.SWP", unsigned(nextName_));
  nextName_ = (nextName_ + 1) % kNameCycle;
  std::string name = directory_;
  // "C:" gives C:KIT00000.SWP, relative to that drive's current directory; an empty directory must
  // gain no backslash, or the name would point to the root.
  if (!name.empty() && name.back() != '\\' && name.back() != ':') name += '\\';
  return name + base;
}

uint8_t DiskSwap::Drive() const {
  if (directory_.size() >= 2 && directory_[1] == ':') {
    // Clearing bit 20h folds lower case to upper: "c:" gives drive 3.
    const char letter = char(directory_[0] & ~0x20);
    if (letter >= 'A' && letter <= 'Z') return uint8_t(letter - 'A' + 1);
  }
  return 0;
}

int64_t DiskSwap::Create(uint32_t size) {
  if (!active_) return kKitNoDiskSwap;
  const auto free = DiskFreeBytes(Drive());
  if (!free || *free < size) return kKitDiskError;
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    std::string name = NextName();
    DosFile file;
    const uint16_t error = file.CreateNew(name);
    if (error == kFileExists) continue;
    if (error) return kKitDiskError;
    // Held before the next DOS call, so that no path leaves the file behind unrecorded.
    files_.push_back(SwapFile{nextSerial_, std::move(name), file.Release()});
    // The handle is all the kit needs: without its name the file goes with the last handle,
    // however the program ends. One that cannot lose its name is deleted when freed.
    if (DeleteDosFile(files_.back().name)) files_.back().name.clear();
    return nextSerial_++;
  }
  return kKitDiskError;
}

std::optional<uint16_t> DiskSwap::HandleOf(uint32_t serial) const {
  for (const SwapFile& f : files_)
    if (f.serial == serial) return f.handle;
  return std::nullopt;
}

void DiskSwap::Free(uint32_t serial) {
  const auto it = std::find_if(files_.begin(), files_.end(), [serial](const SwapFile& f) { return f.serial == serial; });
  if (it == files_.end()) return;
  CloseDosFile(it->handle);
  if (!it->name.empty()) DeleteDosFile(it->name);
  files_.erase(it);
}

void DiskSwap::End() {
  while (!files_.empty()) Free(files_.back().serial);
  // The serial counter is not reset, so a serial from an ended swap finds no later file until the
  // 32-bit count wraps.
  active_ = false;
  directory_.clear();
}

}  // namespace picture
