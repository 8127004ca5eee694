/*
 * Answers how much room a drive has, taken from a configured figure when one is set for it and
 * from the host file system otherwise. DiskFree turns that byte count into the sector and cluster
 * counts of the registers, so both must map the drive number through DriveOf.
 */
#include "platform/dos/disk.h"

#include <sys/statvfs.h>

#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/dos/paths.h"

namespace dos {
namespace {

constexpr uint64_t kSectorBytes = 512;
constexpr uint64_t kMostSectorsPerCluster = 64;
constexpr uint64_t kMostClusters = 0xFFFF;

int DriveOf(pc::Machine& m, uint8_t drive) { return drive == 0 ? CurrentDrive(m) : drive - 1; }

}  // namespace

std::optional<uint64_t> DiskFreeBytes(pc::Machine& m, uint8_t drive) {
  const int d = DriveOf(m, drive);
  if (!DriveReady(m, d)) return std::nullopt;
  const auto& figures = m.GetSettings().diskFree;
  if (const auto it = figures.find(char('A' + d)); it != figures.end()) return it->second;
  struct statvfs vfs {};
  if (statvfs(DriveFolder(m, d)->c_str(), &vfs) != 0) return std::nullopt;
  return uint64_t(vfs.f_bavail) * vfs.f_frsize;
}

void DiskFree(pc::Machine& m, pc::Regs& r) {
  const auto bytes = DiskFreeBytes(m, r.dl);
  if (!bytes) {
    r.ax = 0xFFFF;
    return;
  }
  // The smallest cluster that keeps the count within 16 bits wins. With 104857600 bytes free, 1
  // and 2 sectors give 204800 and 102400 clusters, so 4 is taken and gives 51200.
  uint64_t sectors = 1;
  while (sectors < kMostSectorsPerCluster && *bytes / (kSectorBytes * sectors) > kMostClusters) sectors *= 2;
  const uint64_t cluster = kSectorBytes * sectors;
  const uint64_t free = std::min(*bytes / cluster, kMostClusters);
  // The total is never below the free count, since a configured figure may exceed the host's size.
  uint64_t total = free;
  struct statvfs vfs {};
  if (statvfs(DriveFolder(m, DriveOf(m, r.dl))->c_str(), &vfs) == 0)
    total = std::max(free, std::min(uint64_t(vfs.f_blocks) * vfs.f_frsize / cluster, kMostClusters));
  r.ax = uint16_t(sectors);
  r.bx = uint16_t(free);
  r.cx = uint16_t(kSectorBytes);
  r.dx = uint16_t(total);
}

}  // namespace dos
