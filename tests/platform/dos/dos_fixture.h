/*
 * Gives each test a fresh machine whose drive C: is a temporary host folder. The constructor only
 * fills in the settings; SetUp then calls Start, which builds the machine from them and installs
 * DOS, so a derived fixture can add drives in its own constructor. Tests prepare and inspect files
 * from the host side, while the call helpers fill a register block and go through Int21. Helpers
 * that pass names or data share fixed segments of the machine's memory, so a later call overwrites
 * what an earlier one left there.
 */
#pragma once
// A machine with DOS installed on a temporary folder as drive C:, and the calls tests make.

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/pc/machine.h"
#include "platform/pc/virtual_clock.h"

namespace dostest {

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp fills in the X's in place, so the pattern must be a writable array, not a literal.
    char pattern[] = "/tmp/tavolin-dos-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) throw std::runtime_error("mkdtemp failed");
    path = made;
  }
  ~TempFolder() {
    // FTW_DEPTH visits a folder after its contents, so it is empty when removed; FTW_PHYS removes
    // a symbolic link itself instead of following it out of the folder.
    nftw(path.c_str(), [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); }, 16,
         FTW_DEPTH | FTW_PHYS);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path;
};

// The host's current directory for a while.
class HostDirectory {
 public:
  explicit HostDirectory(const std::string& path) {
    char* saved = getcwd(nullptr, 0);
    saved_ = saved ? saved : "/";
    free(saved);
    if (chdir(path.c_str()) != 0) throw std::runtime_error("cannot change to " + path);
  }
  ~HostDirectory() {
    // A destructor must not throw, and going on in the wrong directory would mislead later tests.
    if (chdir(saved_.c_str()) != 0) std::abort();
  }
  HostDirectory(const HostDirectory&) = delete;
  HostDirectory& operator=(const HostDirectory&) = delete;

 private:
  std::string saved_;
};

// The outcome of a call: 0, or the DOS error code with the carry set.
inline uint16_t ErrorOf(const pc::Regs& r) { return r.Carry() ? r.ax : 0; }

class DosMachine : public ::testing::Test {
 protected:
  static constexpr uint16_t kNameSeg = 0x3000;
  static constexpr uint16_t kSecondNameSeg = 0x3100;
  // 64 KB above kNameSeg, so a read of up to FFFFh bytes from offset 0 leaves the names alone.
  static constexpr uint16_t kBufferSeg = 0x4000;

  DosMachine() { settings.drives = {{'C', root.path}}; }
  void SetUp() override { Start(); }

  void Start() {
    // The old machine goes before the new one is made. The folder and the clock stay, so a test
    // can change the settings and start again with its files in place.
    m.reset();
    m = pc::Machine::Create(settings, &clock);
    dos::Install(*m);
  }

  std::string Host(const std::string& relative) const { return root.path + "/" + relative; }

  void Touch(const std::string& relative, const std::string& content = "") {
    std::ofstream(Host(relative), std::ios::binary) << content;
  }
  void MakeDir(const std::string& relative) { ASSERT_EQ(mkdir(Host(relative).c_str(), 0755), 0) << relative; }
  std::string Slurp(const std::string& relative) const {
    // A missing file reads as empty; Exists tells the two apart.
    std::ifstream in(Host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& relative) const {
    struct stat st {};
    return lstat(Host(relative).c_str(), &st) == 0;
  }

  // Works on a copy: the caller's registers stay as they were, and the answer is only in the
  // result.
  pc::Regs Int21(pc::Regs r) {
    dos::Call(*m, r);
    return r;
  }
  void PutName(uint16_t seg, std::string_view name) {
    m->WriteBlock(pc::Linear(seg, 0), name.data(), name.size());
    m->Poke(pc::Linear(seg, uint16_t(name.size())), 0);
  }
  // A call with DS:DX at the ASCIIZ name.
  pc::Regs Named(uint16_t ax, std::string_view name, uint16_t cx = 0) {
    PutName(kNameSeg, name);
    pc::Regs r;
    r.ax = ax;
    r.cx = cx;
    r.ds = kNameSeg;
    r.dx = 0;
    return Int21(r);
  }
  // A handle, or minus the DOS error code.
  int Handle(const pc::Regs& r) { return r.Carry() ? -int(r.ax) : int(r.ax); }
  int Open(std::string_view name, uint8_t access = 0) { return Handle(Named(uint16_t(0x3D00 | access), name)); }
  int Create(std::string_view name, uint16_t attributes = 0) { return Handle(Named(0x3C00, name, attributes)); }
  int CreateNew(std::string_view name) { return Handle(Named(0x5B00, name)); }

  uint16_t Close(int handle) {
    pc::Regs r;
    r.ah = 0x3E;
    r.bx = uint16_t(handle);
    return ErrorOf(Int21(r));
  }
  pc::Regs Write(int handle, std::string_view data) {
    m->WriteBlock(pc::Linear(kBufferSeg, 0), data.data(), data.size());
    pc::Regs r;
    r.ah = 0x40;
    r.bx = uint16_t(handle);
    // CX holds 16 bits, so data must be at most 65535 bytes.
    r.cx = uint16_t(data.size());
    r.ds = kBufferSeg;
    return Int21(r);
  }
  // Reads up to n bytes; the error code goes to `error`.
  std::string Read(int handle, uint16_t n, uint16_t* error = nullptr) {
    pc::Regs r;
    r.ah = 0x3F;
    r.bx = uint16_t(handle);
    r.cx = n;
    r.ds = kBufferSeg;
    r = Int21(r);
    if (error) *error = ErrorOf(r);
    // A failure gives an empty string, as the end of the file does; only `error` separates them.
    if (r.Carry()) return {};
    std::string out(r.ax, '\0');
    m->ReadBlock(pc::Linear(kBufferSeg, 0), out.data(), out.size());
    return out;
  }
  // The new position, or minus the error code.
  int64_t Seek(int handle, uint8_t origin, int32_t distance) {
    pc::Regs r;
    r.ah = 0x42;
    r.al = origin;
    r.bx = uint16_t(handle);
    // The signed distance travels as CX:DX, so -1 becomes FFFFh:FFFFh; the new position comes back
    // in DX:AX.
    r.cx = uint16_t(uint32_t(distance) >> 16);
    r.dx = uint16_t(distance);
    r = Int21(r);
    return r.Carry() ? -int64_t(r.ax) : int64_t((uint32_t(r.dx) << 16) | r.ax);
  }
  std::string ReadFile(std::string_view name) {
    const int h = Open(name);
    if (h < 0) return std::string("error ").append(std::to_string(-h));
    const std::string content = Read(h, 0xFFFF);
    Close(h);
    return content;
  }

  // Members are destroyed in reverse order: the machine first, then the clock it points to, and
  // the folder last.
  TempFolder root;
  pc::Settings settings;
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m;
};

}  // namespace dostest
