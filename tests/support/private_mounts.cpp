/*
 * Forks a child that detaches its mount table, lets a callback mount and work there, and hands
 * back only the child's exit status. The memory disk goes away with that child, so the nearly full
 * disk run copies its outputs and the disk's files into a temporary folder outside the mount, from
 * which the parent rebuilds the result. Exit status 77 is reserved for a refused mount and becomes
 * an empty optional.
 */
#include "tests/support/private_mounts.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/kill_matrix.h"
#include "tests/support/temp_dir.h"

namespace testsupport {
namespace {

// Fills the folder's file system with its file "filler" until no more than `freeBytes` stay free.
void FillDisk(const std::string& folder, size_t freeBytes) {
  constexpr size_t kPage = 4096;
  const std::string filler = folder + "/filler";
  {
    std::ofstream out(filler, std::ios::binary);
    const std::string page(kPage, 'f');
    // Flushing every page makes the stream fail at the page that no longer fits.
    while (out.write(page.data(), kPage).flush()) {
    }
  }
  // Cutting the file frees whole pages only: with 256 pages written and freeBytes 10000, 254 pages
  // stay in use and 8192 bytes become free.
  const size_t size = std::filesystem::file_size(filler) / kPage * kPage;
  std::filesystem::resize_file(filler, size > freeBytes ? size - freeBytes : 0);
}

bool WriteProcFile(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return bool(out.flush());
}

// A mount namespace of this process's own, with nothing it mounts reaching the others.
bool OwnMountNamespace() {
  // Both ids are read before unshare, since in a new user namespace they read as the overflow id
  // until the maps are written.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWNS) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // An unprivileged process must deny setgroups before the kernel accepts its gid_map.
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  }
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace

std::optional<int> InPrivateMounts(const std::function<int()>& inside) {
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  // _exit keeps the child from running the exit handlers and flushing the stdio buffers it
  // inherited from the test.
  if (pid == 0) _exit(OwnMountNamespace() ? inside() : kMountRefused);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  if (WEXITSTATUS(status) == kMountRefused) return std::nullopt;
  return WEXITSTATUS(status);
}

bool MountMemoryDisk(const std::string& folder, size_t bytes) {
  return mount("tavolin-test", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0;
}

std::optional<DiskRun> RunOnNearlyFullDisk(const std::vector<std::string>& argv, size_t diskBytes, size_t freeBytes,
                                           const std::function<void(const std::string& folder)>& prepare) {
  namespace fs = std::filesystem;
  const TempDir dir;
  const std::string disk = dir / "disk", after = dir / "after";
  fs::create_directory(disk);
  DiskRun run;
  // The lambda runs in the child, so anything it stored in `run` would be lost to the parent;
  // files carry the result instead.
  const auto made = InPrivateMounts([&] {
    if (!MountMemoryDisk(disk, diskBytes)) return kMountRefused;
    prepare(disk);
    FillDisk(disk, freeBytes);
    const ProgramResult result = RunProgram(argv, OwnDrive({}, disk), disk);
    WriteFile(dir / "exit", std::to_string(result.exitCode));
    WriteFile(dir / "out", result.out);
    WriteFile(dir / "err", result.err);
    fs::copy(disk, after, fs::copy_options::recursive);
    return 0;
  });
  if (!made) return std::nullopt;
  if (*made != 0 || !FileExists(dir / "exit")) throw std::runtime_error("the run on a nearly full disk failed");
  run.result.exitCode = std::stoi(ReadFile(dir / "exit"));
  run.result.out = ReadFile(dir / "out");
  run.result.err = ReadFile(dir / "err");
  for (const auto& entry : fs::directory_iterator(after))
    if (entry.path().filename() != "filler") run.files[entry.path().filename()] = ReadFile(entry.path());
  return run;
}

}  // namespace testsupport
