/*
 * Carries out the INT 21h file calls on host files, taking arguments from the DOS registers and
 * answering failures with carry and a code in AX. FileFunction picks the routine by AH; calls on
 * names turn the guest's string into a host path, and calls on handles look up a shared OpenFile
 * in the process's table. Successful opens end in Attach, which fills a handle and its PSP entry.
 * Each OpenFile keeps its own position for pread and pwrite, so the host's file offset plays no
 * part. A whole rewrite runs CreateWhole, writes, then CommitWhole. Calls that may change a
 * folder's names make Listings forget what it holds.
 */
#include "platform/dos/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/attributes.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/guest.h"
#include "platform/dos/host_dir.h"
#include "platform/dos/listings.h"
#include "platform/dos/names.h"
#include "platform/dos/paths.h"
#include "platform/dos/process.h"
#include "platform/pc/cp866.h"
#include "platform/pc/whole_file.h"

namespace dos {
namespace {

using Kind = OpenFile::Kind;

// The handle table within the PSP, one byte per handle: the entry of handle 5 is at 18h + 5 = 1Dh.
constexpr uint16_t kJftOffset = 0x18;
constexpr uint16_t kConsoleInfo = 0x80D3;  // device: console input and output, special, not at end
constexpr uint16_t kEmsInfo = 0xC080;      // device with IOCTL
// Set in a host file's device information until the first write through that open file.
constexpr uint16_t kNotWritten = 0x40;

// The DOS code of a host failure; `missing` is the code for a name that is not there.
uint16_t CodeOf(int error, uint16_t missing) {
  // Host errors without a case of their own, such as EACCES, EROFS or EIO, come out as access
  // denied.
  switch (error) {
    case ENOENT:
    case ENAMETOOLONG:
      return missing;
    case ENOTDIR:
    case ELOOP:
      return kPathNotFound;
    case EEXIST:
      return kFileExists;
    case EMFILE:
    case ENFILE:
      return kTooManyHandles;
    default:
      return kAccessDenied;
  }
}

// The ASCIIZ name at seg:off; a name without its NUL in reach fails the call (path not found).
std::optional<std::string> ReadName(pc::Machine& m, pc::Regs& r, uint16_t seg, uint16_t off) {
  // The failure is already in the registers when this returns nothing, so callers just return.
  auto name = ReadAsciiz(m, seg, off, kMaxDosPath);
  if (!name) Fail(r, kPathNotFound);
  return name;
}

// The existing entry a name means; when there is none, the call fails with DOS's code.
std::optional<Location> Existing(pc::Machine& m, pc::Regs& r, std::string_view name) {
  // Resolve can succeed on a name that does not exist, leaving found false, which a create needs;
  // here that becomes file not found.
  Resolved res = Resolve(m, name);
  if (!res.error && !res.where.found) res.error = kFileNotFound;
  if (res.error) {
    Fail(r, res.error);
    return std::nullopt;
  }
  return std::move(res.where);
}

bool IsEmsDeviceName(std::string_view path) {
  const size_t slash = path.find_last_of("\\/:");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  return pc::UpCase866(name) == "EMMXXXX0";
}

// The JFT in the PSP mirrors which handles are open.
void Mirror(pc::Machine& m, int handle) {
  const Process& p = Proc();
  // Without a PSP there is nothing to mirror into; MirrorHandles can fill the table in later.
  if (!p.psp) return;
  const std::shared_ptr<OpenFile>& f = p.handles[size_t(handle)];
  // A closed handle shows FFh and a console 01h; other open handles hold their own number, so
  // handle 5 on a file holds 05h.
  const uint8_t entry = !f ? 0xFF : f->kind == Kind::Console ? 0x01 : uint8_t(handle);
  m.Poke(pc::Linear(p.psp, uint16_t(kJftOffset + handle)), entry);
}

int FreeHandle() {
  const Process& p = Proc();
  for (int h = 0; h < Process::kHandles; ++h)
    if (!p.handles[size_t(h)]) return h;
  return -1;
}

// Answers a shared reference, so the OpenFile outlives the call even if its table entry is reset
// meanwhile. A number beyond the table gives null, the same as a closed handle.
std::shared_ptr<OpenFile> HandleFile(uint16_t handle) {
  return handle < Process::kHandles ? Proc().handles[handle] : nullptr;
}

// Gives the file the lowest free handle and answers it in AX.
void Attach(pc::Machine& m, pc::Regs& r, std::shared_ptr<OpenFile> file) {
  const int h = FreeHandle();
  // The file is dropped here when the table is full, so callers that would touch the host check
  // HasFreeHandle beforehand.
  if (h < 0) return Fail(r, kTooManyHandles);
  Proc().handles[size_t(h)] = std::move(file);
  Mirror(m, h);
  r.ax = uint16_t(h);
  Succeed(r);
}

std::shared_ptr<OpenFile> HostFile(int fd, uint8_t access, int drive) {
  auto f = std::make_shared<OpenFile>();
  f->kind = Kind::Host;
  f->fd = fd;
  f->access = access;
  f->drive = drive;
  return f;
}

void AttachEmsDevice(pc::Machine& m, pc::Regs& r, uint8_t access) {
  // Without an INT 67h vector no expanded memory driver is present, and the device name then means
  // no file.
  if (m.GetIntVec(0x67) == 0) return Fail(r, kFileNotFound);
  auto f = std::make_shared<OpenFile>();
  f->kind = Kind::Ems;
  f->access = access;
  Attach(m, r, std::move(f));
}

struct HostOpen {
  int fd = -1;
  uint16_t error = 0;
};

// Opens a regular host file; anything else (a pipe, a device, a directory) is refused, and
// nothing waits on the way.
HostOpen OpenRegular(const std::string& host, int flags, uint16_t missing) {
  // O_NONBLOCK keeps the open of a pipe from waiting for its other end, and O_CLOEXEC keeps the
  // descriptor out of child programs.
  const int fd = open(host.c_str(), flags | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return HostOpen{-1, CodeOf(errno, missing)};
  struct stat st {};
  // The type is read from the open descriptor, not from the path, so it describes exactly what was
  // opened.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return HostOpen{-1, kAccessDenied};
  }
  // The flag served only the open; later reads and writes use the descriptor in its ordinary mode.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return HostOpen{fd, 0};
}

bool HasFreeHandle() { return FreeHandle() >= 0; }

enum class CreateKind { kTruncate, kExclusive, kWhole };

// The whole rewrite of an entry (dos.h) that `existing`, opened for writing, shows may be written,
// or of a new name: the new file beside the file the entry leads to. Where that folder takes no
// new file, the existing file itself, emptied.
HostOpen OpenWhole(const Location& at, HostOpen existing, std::unique_ptr<pc::WholeFile>& whole) {
  // Takes over existing.fd: each way out either closes it or hands it back as the result. For a
  // new name it is -1 and is not touched.
  std::string target = at.host;
  std::optional<mode_t> kept;
  if (at.found) {
    struct stat st {};
    // The links are followed to the real file, so that the new file is made in that file's folder
    // and the commit replaces the file, not the link.
    char* real = realpath(at.host.c_str(), nullptr);
    const bool known = real && fstat(existing.fd, &st) == 0;
    if (known) target = real;
    free(real);
    if (!known) {
      close(existing.fd);
      return HostOpen{-1, kAccessDenied};
    }
    kept = st.st_mode & 07777;
  }
  whole = std::make_unique<pc::WholeFile>();
  const int fd = whole->Create(target, kept);
  // Saved at once, because the reset and close calls below may change errno.
  const int error = errno;
  // Only a refusal of permission leads to writing in place. With whole reset the result is an
  // ordinary file, so CommitWhole merely closes it; other failures, such as a full disk, leave the
  // existing contents alone.
  if (fd < 0 && at.found && (error == EACCES || error == EPERM)) {
    whole.reset();
    if (ftruncate(existing.fd, 0) == 0) return existing;
    close(existing.fd);
    return HostOpen{-1, kAccessDenied};
  }
  if (at.found) close(existing.fd);
  if (fd >= 0) return HostOpen{fd, 0};
  whole.reset();
  return HostOpen{-1, CodeOf(error, kFileNotFound)};
}

// 3Ch, 5Bh and the whole rewrite.
void Create(pc::Machine& m, pc::Regs& r, CreateKind kind) {
  const auto name = ReadName(m, r, r.ds, r.dx);
  if (!name) return;
  if (IsEmsDeviceName(*name)) {
    if (kind == CreateKind::kExclusive) return Fail(r, kFileExists);
    return AttachEmsDevice(m, r, OpenFile::kReadWrite);
  }
  // CreateWhole takes no attributes, so whatever CX holds is ignored for it.
  const uint16_t attributes = kind == CreateKind::kWhole ? 0 : r.cx;
  if (attributes & (kVolume | kDirectory)) return Fail(r, kAccessDenied);
  const Resolved res = Resolve(m, *name);
  if (res.error) return Fail(r, res.error);
  const Location& at = res.where;
  // Checked before anything is opened: a full handle table must not leave a file emptied or a new
  // one behind.
  if (!HasFreeHandle()) return Fail(r, kTooManyHandles);
  HostOpen opened;
  if (at.found) {
    if (kind == CreateKind::kExclusive) return Fail(r, kFileExists);
    struct stat st {};
    // stat follows links, so a link that leads nowhere fails here and is refused as access denied.
    if (stat(at.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        (AttributesOf(m, st) & (kReadOnly | kHidden | kSystem)))
      return Fail(r, kAccessDenied);
    // A whole rewrite opens without O_TRUNC: the old contents must last until the commit, and the
    // open itself shows that the file may be written.
    opened = OpenRegular(at.host, O_RDWR | (kind == CreateKind::kWhole ? 0 : O_TRUNC), kAccessDenied);
  } else {
    if (!CreatableName(at.last)) return Fail(r, kFileNotFound);
    if (kind != CreateKind::kWhole) {
      // O_EXCL makes the host refuse a name that Resolve did not report but that exists after all.
      // 5Bh then answers 80, file exists, while 3Ch answers 5.
      opened = OpenRegular(at.host, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, kFileNotFound);
      if (opened.error == kFileExists && kind == CreateKind::kTruncate) opened.error = kAccessDenied;
    }
  }
  std::unique_ptr<pc::WholeFile> whole;
  if (!opened.error && kind == CreateKind::kWhole) opened = OpenWhole(at, opened, whole);
  Listings().Forget();  // the folder may hold a new name
  if (opened.error) return Fail(r, opened.error);
  struct stat st {};
  const bool recorded = fstat(opened.fd, &st) == 0 && RecordHiddenSystem(m, st, uint8_t(attributes));
  if (!recorded) {
    close(opened.fd);
    // Only a file this call has just made is removed again. One that was there before stays, and a
    // whole rewrite has put nothing under this name yet.
    if (!at.found && kind != CreateKind::kWhole) unlink(at.host.c_str());
    return Fail(r, kAccessDenied);
  }
  // Done after the open, since the host checks permission only when opening: the creator can still
  // write through this handle while later opens for writing are refused. Mode 0644 becomes 0444.
  if (attributes & kReadOnly) fchmod(opened.fd, st.st_mode & 07777 & ~S_IWUSR);
  auto file = HostFile(opened.fd, OpenFile::kReadWrite, at.drive);
  file->whole = std::move(whole);
  Attach(m, r, std::move(file));
}

void Open(pc::Machine& m, pc::Regs& r) {
  const uint8_t access = r.al & 0x07;  // the sharing bits are ignored
  if (access > OpenFile::kReadWrite) return Fail(r, kInvalidAccess);
  const auto name = ReadName(m, r, r.ds, r.dx);
  if (!name) return;
  if (IsEmsDeviceName(*name)) return AttachEmsDevice(m, r, access);
  const auto at = Existing(m, r, *name);
  if (!at) return;
  struct stat st {};
  if (stat(at->host.c_str(), &st) != 0) return Fail(r, kFileNotFound);
  if (S_ISDIR(st.st_mode)) return Fail(r, kAccessDenied);
  if (access != OpenFile::kRead && (AttributesOf(m, st) & kReadOnly)) return Fail(r, kAccessDenied);
  if (!HasFreeHandle()) return Fail(r, kTooManyHandles);
  // Indexed by the access code, which was checked above, so the order must follow those codes.
  static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  const HostOpen opened = OpenRegular(at->host, kFlags[access], kFileNotFound);
  if (opened.error) return Fail(r, opened.error);
  Attach(m, r, HostFile(opened.fd, access, at->drive));
}

void Close(pc::Machine& m, pc::Regs& r) {
  const auto f = HandleFile(r.bx);
  if (!f) return Fail(r, kInvalidHandle);
  if (f->whole) Listings().Forget();  // its temporary name goes, or it took the target's
  Proc().handles[r.bx].reset();
  Mirror(m, r.bx);
}

void Read(pc::Machine& m, pc::Regs& r) {
  const auto f = HandleFile(r.bx);
  if (!f) return Fail(r, kInvalidHandle);
  if (f->access == OpenFile::kWrite) return Fail(r, kAccessDenied);
  std::vector<uint8_t> buffer(r.cx);
  size_t count = 0;
  if (f->kind == Kind::Console) {
    count = ConsoleRead(m, buffer.data(), buffer.size());
  } else if (f->kind == Kind::Host) {
    // Seek may leave the position before the start of the file; the failure shows up here, not
    // there.
    if (f->position < 0) return Fail(r, kAccessDenied);
    // Gathers short reads until CX bytes are there or the file ends. An error after some bytes
    // still answers the count so far; only an error on the first read fails the call. At the end
    // of the file AX is 0 with no error.
    while (count < buffer.size()) {
      const ssize_t n = pread(f->fd, buffer.data() + count, buffer.size() - count, off_t(f->position + count));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && count == 0) return Fail(r, kAccessDenied);
      if (n <= 0) break;
      count += size_t(n);
    }
    f->position += int64_t(count);
  }
  CopyToGuest(m, r.ds, r.dx, buffer.data(), count);
  r.ax = uint16_t(count);
}

uint16_t Truncate(OpenFile& f) {
  // The file ends up exactly as long as the position: cut when it was longer, extended with zeros
  // when it was shorter.
  if (f.position < 0 || ftruncate(f.fd, off_t(f.position)) != 0) return kAccessDenied;
  return 0;
}

void Write(pc::Machine& m, pc::Regs& r) {
  std::vector<uint8_t> buffer(r.cx);
  CopyFromGuest(m, r.ds, r.dx, buffer.data(), buffer.size());
  uint16_t written = 0;
  Finish(r, WriteHandle(m, r.bx, buffer.data(), buffer.size(), written));
  // On failure AX already holds the error code and must not be overwritten by the count.
  if (!r.Carry()) r.ax = written;
}

void Seek(pc::Machine&, pc::Regs& r) {
  if (r.al > 2) return Fail(r, kInvalidFunction);
  const auto f = HandleFile(r.bx);
  if (!f) return Fail(r, kInvalidHandle);
  if (f->kind == Kind::Host) {
    // CX:DX is a signed 32-bit distance: FFFFh:FFF0h is -16, which with AL=2 on a file of 100
    // bytes gives position 84.
    const int64_t distance = int32_t((uint32_t(r.cx) << 16) | r.dx);
    int64_t base = 0;
    if (r.al == 1) base = f->position;
    if (r.al == 2) {
      struct stat st {};
      if (fstat(f->fd, &st) != 0) return Fail(r, kAccessDenied);
      base = st.st_size;
    }
    f->position = base + distance;  // before the start is allowed; reading and writing there fail
  }
  // DX:AX carries the low 32 bits of the position, so -16 is answered as FFFFh:FFF0h. Devices have
  // no position and answer 0.
  const uint32_t reported = f->kind == Kind::Host ? uint32_t(f->position) : 0;
  r.dx = uint16_t(reported >> 16);
  r.ax = uint16_t(reported);
}

void Delete(pc::Machine& m, pc::Regs& r) {
  const auto name = ReadName(m, r, r.ds, r.dx);
  const auto at = name ? Existing(m, r, *name) : std::nullopt;
  if (!at) return;
  const char* host = at->host.c_str();
  struct stat st {};
  // lstat looks at the name itself, so a link to a folder is not taken for a directory; unlink
  // below removes the link and leaves what it leads to.
  if (lstat(host, &st) != 0) return Fail(r, kFileNotFound);
  if (S_ISDIR(st.st_mode)) return Fail(r, kAccessDenied);
  // Only a plain file goes: a read-only, hidden or system one must lose those attributes first.
  if (stat(host, &st) == 0 && (AttributesOf(m, st) & (kReadOnly | kHidden | kSystem))) return Fail(r, kAccessDenied);
  const int unlinked = unlink(host);
  Listings().Forget();
  if (unlinked != 0) return Fail(r, CodeOf(errno, kFileNotFound));
}

uint16_t RenameHost(const std::string& from, const std::string& to) {
  // RENAME_NOREPLACE lets the host refuse an existing target in the same step as the rename.
  // EINVAL or ENOSYS means that this form is not supported, and the plain rename below is used.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno == EXDEV) return kNotSameDevice;
  if (errno != EINVAL && errno != ENOSYS) return CodeOf(errno, kPathNotFound);
  // A file system without the no-replace rename: look first.
  struct stat st {};
  if (lstat(to.c_str(), &st) == 0) return kAccessDenied;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : CodeOf(errno, kPathNotFound);
}

void Rename(pc::Machine& m, pc::Regs& r) {
  const auto oldName = ReadName(m, r, r.ds, r.dx);
  const auto newName = oldName ? ReadName(m, r, r.es, r.di) : std::nullopt;
  const auto from = newName ? Existing(m, r, *oldName) : std::nullopt;
  if (!from) return;
  if (from->parts.empty()) return Fail(r, kAccessDenied);  // a drive's root
  std::string last;
  const Resolved to = ResolveFolder(m, *newName, last);
  if (to.error) return Fail(r, kPathNotFound);
  if (to.where.drive != from->drive) return Fail(r, kNotSameDevice);
  if (HasWildcards(last) || !CreatableName(last)) return Fail(r, kFileNotFound);
  const std::string target = JoinHost(to.where.host, pc::Cp866ToUtf8(last));
  // The same host name again is a success with nothing to do.
  if (target == from->host) return;
  const auto existing = FindEntry(to.where.host, last);
  // An entry found under the new name blocks the rename unless it is the source itself, so a file
  // can be given another spelling of its own name.
  if (existing && JoinHost(to.where.host, *existing) != from->host) return Fail(r, kAccessDenied);
  Finish(r, RenameHost(from->host, target));
  Listings().Forget();
}

void Attributes(pc::Machine& m, pc::Regs& r) {
  if (r.al > 1) return Fail(r, kInvalidFunction);
  const auto name = ReadName(m, r, r.ds, r.dx);
  const auto at = name ? Existing(m, r, *name) : std::nullopt;
  if (!at) return;
  struct stat st {};
  // Comes before the choice of subfunction, so setting attributes through a link that leads
  // nowhere also answers file not found.
  if (stat(at->host.c_str(), &st) != 0) return Fail(r, kFileNotFound);
  if (r.al == 1) return Finish(r, SetAttributes(m, at->host.c_str(), r.cx));
  r.cx = AttributesOf(m, st);
  r.ax = r.cx;
}

void Ioctl(pc::Machine& m, pc::Regs& r) {
  // Takes a drive in BL, not a handle in BX, so it is answered before the handle lookup. BL 0 is
  // the current drive; BL 3 (C:) becomes drive index 2.
  if (r.al == 0x08) {
    const int drive = r.bl == 0 ? CurrentDrive(m) : r.bl - 1;
    if (!DriveFolder(m, drive)) return Fail(r, kInvalidDrive);
    r.ax = DriveReady(m, drive) ? 1 : 0;  // 1 fixed; a folder that is not there is a drive without its disk
    return;
  }
  if (r.al != 0x00 && r.al != 0x07) return Fail(r, kInvalidFunction);
  const auto f = HandleFile(r.bx);
  if (!f) return Fail(r, kInvalidHandle);
  if (r.al == 0x07) {
    r.al = 0xFF;  // ready
    return;
  }
  switch (f->kind) {
    case Kind::Console: r.dx = kConsoleInfo; break;
    case Kind::Ems: r.dx = kEmsInfo; break;
    // A file on C: (index 2) answers 0042h before its first write and 0002h after it.
    case Kind::Host: r.dx = uint16_t(f->drive | (f->written ? 0 : kNotWritten)); break;
  }
  r.ax = r.dx;
}

}  // namespace

std::optional<HostStamp> SettledStamp(uint16_t handle) {
  const auto f = HandleFile(handle);
  struct stat st {};
  // Gives nothing for devices and closed handles, or while the stamp does not yet count as settled
  // against the host's present time; callers must handle that as an ordinary answer.
  if (!f || f->kind != Kind::Host || fstat(f->fd, &st) != 0) return std::nullopt;
  const HostStamp stamp = StampOf(st);
  if (!Settled(stamp, HostNow())) return std::nullopt;
  return stamp;
}

void OpenStandardHandles(pc::Machine& m) {
  Process& p = Proc();
  for (int h = 0; h < 3; ++h) {
    auto f = std::make_shared<OpenFile>();
    f->kind = Kind::Console;
    // Only handle 2 goes to standard error; output written to handle 0 goes to standard output
    // like that of handle 1.
    f->stream = h == 2 ? 2 : 1;
    p.handles[size_t(h)] = std::move(f);
    Mirror(m, h);
  }
}

void CloseAllHandles(pc::Machine& m) {
  Process& p = Proc();
  // Whole rewrites not committed by now are given up. The mirroring comes last so that the PSP
  // shows the emptied table.
  for (auto& f : p.handles) f.reset();
  Listings().Forget();  // whole files' temporary names go
  MirrorHandles(m);
}

void MirrorHandles(pc::Machine& m) {
  for (int h = 0; h < Process::kHandles; ++h) Mirror(m, h);
}

uint16_t WriteHandle(pc::Machine& m, int handle, const uint8_t* data, size_t n, uint16_t& written) {
  written = 0;
  const auto f = HandleFile(uint16_t(handle));
  if (!f) return kInvalidHandle;
  if (f->access == OpenFile::kRead) return kAccessDenied;
  switch (f->kind) {
    case Kind::Console:
      ConsoleWrite(m, f->stream, std::string_view(reinterpret_cast<const char*>(data), n));
      break;
    case Kind::Ems:
      // Bytes written to the expanded memory device are discarded but reported as written.
      break;
    case Kind::Host: {
      f->written = true;
      // In DOS a write of zero bytes sets the file's length to the current position instead of
      // doing nothing.
      if (n == 0) return Truncate(*f);
      if (f->position < 0) return kAccessDenied;
      size_t done = 0;
      while (done < n) {
        const ssize_t k = pwrite(f->fd, data + done, n - done, off_t(f->position + done));
        if (k < 0 && errno == EINTR) continue;
        // A full disk or the size limit is no error even on the first write: the call succeeds
        // with a count of 0. Other errors fail the call only if nothing was written; after that
        // the short count is the answer.
        if (k < 0 && done == 0 && errno != ENOSPC && errno != EFBIG) return kAccessDenied;
        if (k <= 0) break;  // a full disk: the short count tells
        done += size_t(k);
      }
      f->position += int64_t(done);
      written = uint16_t(done);
      return 0;
    }
  }
  written = uint16_t(n);
  return 0;
}

void CreateWhole(pc::Machine& m, pc::Regs& r) {
  // Called directly and not through FileFunction, so the registers start from success here.
  Succeed(r);
  Create(m, r, CreateKind::kWhole);
}

void CommitWhole(pc::Machine& m, pc::Regs& r) {
  Succeed(r);
  const auto f = HandleFile(r.bx);
  // Must run before Close, while the descriptor is still open. The handle is closed even when this
  // fails, and the failure is reported afterwards, unless Close has already failed on an invalid
  // handle.
  const int failure = f && f->whole ? f->whole->PutInPlace(f->fd) : 0;
  Close(m, r);
  if (failure && !r.Carry()) Fail(r, CodeOf(failure, kPathNotFound));
}

void FileFunction(pc::Machine& m, pc::Regs& r) {
  switch (r.ah) {
    case 0x3C: return Create(m, r, CreateKind::kTruncate);
    case 0x5B: return Create(m, r, CreateKind::kExclusive);
    case 0x3D: return Open(m, r);
    case 0x3E: return Close(m, r);
    case 0x3F: return Read(m, r);
    case 0x40: return Write(m, r);
    case 0x41: return Delete(m, r);
    case 0x42: return Seek(m, r);
    case 0x43: return Attributes(m, r);
    case 0x44: return Ioctl(m, r);
    case 0x56: return Rename(m, r);
  }
  // Reached only for an AH without a case above, since each case returns.
  Fail(r, kInvalidFunction);
}

}  // namespace dos
