/*
 * Decides which host file a DOS program name starts and whether that file is a program of this
 * machine. LookUpProgram first compares the base name with a fixed list, whose programs are taken
 * from the folder of the running binary; other names are resolved as DOS paths. For those,
 * CarriesMachineMark reads the ELF section names and looks for the section that this code puts
 * into each binary it is linked into.
 */
#include "platform/dos/program_lookup.h"

#include <elf.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/dos/program_edges.h"
#include "platform/pc/cp866.h"

namespace dos {
namespace {

// Spelt again in the section attribute below; the two must stay equal, or CarriesMachineMark no
// longer finds the mark.
constexpr char kMarkSection[] = ".tavolin_program";
// Every program built on this platform links DOS, and with it this mark.
[[gnu::used, gnu::section(".tavolin_program")]] const char kMachineProgramMark[] = "Tavolin machine program";

constexpr std::array<std::string_view, 6> kOurs = {"TAVOLIN", "QUZ1", "QUZ2", "QUZ3", "QUZ4", "COMMAND"};
constexpr uint16_t kMaxSections = 4096;
constexpr uint64_t kMaxSectionNames = 1 << 20;

class Descriptor {
 public:
  explicit Descriptor(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  // A short read counts as a failure, and so does a file that could not be opened, so callers need
  // no check of their own after construction.
  bool ReadAt(void* out, size_t n, uint64_t at) const {
    return fd_ >= 0 && pread(fd_, out, n, off_t(at)) == ssize_t(n);
  }

 private:
  int fd_;
};

// The base name without ".EXE" or ".COM", upper-cased.
std::string ProgramBase(std::string_view dosName) {
  const size_t slash = dosName.find_last_of("\\/:");
  std::string base = pc::UpCase866(slash == std::string_view::npos ? dosName : dosName.substr(slash + 1));
  // The size test leaves a bare ".EXE" as it is, so the base does not become empty here.
  for (std::string_view extension : {".EXE", ".COM"})
    if (base.size() > extension.size() && base.ends_with(extension)) base.resize(base.size() - extension.size());
  return base;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // Directories carry execute permission too, hence the test for a regular file.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool IsDosExecutable(const std::string& path) {
  char magic[2] = {};
  return Descriptor(path).ReadAt(magic, sizeof magic, 0) && (std::memcmp(magic, "MZ", 2) == 0 || std::memcmp(magic, "ZM", 2) == 0);
}

}  // namespace

std::string HostFolderOfBinary() {
  std::array<char, PATH_MAX> path{};
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  const std::string binary(path.data(), size_t(n));
  // The final '/' is kept, so a file name can be appended directly.
  return binary.substr(0, binary.rfind('/') + 1);
}

bool CarriesMachineMark(const std::string& hostPath) {
  const Descriptor file(hostPath);
  Elf64_Ehdr header{};
  // The section count and the index of the name table are checked here because both are used
  // below, to size the vector and to pick an element.
  if (!file.ReadAt(&header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 ||
      header.e_shnum > kMaxSections || header.e_shstrndx >= header.e_shnum)
    return false;
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!file.ReadAt(sections.data(), sections.size() * sizeof(Elf64_Shdr), header.e_shoff)) return false;
  const Elf64_Shdr& table = sections[header.e_shstrndx];
  if (table.sh_size == 0 || table.sh_size > kMaxSectionNames) return false;
  std::string names(size_t(table.sh_size), '\0');
  if (!file.ReadAt(names.data(), names.size(), table.sh_offset)) return false;
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_name >= names.size()) continue;
    // The string's own terminator follows the bytes read, so strcmp stops even when the last name
    // in the table has none.
    if (std::strcmp(names.c_str() + section.sh_name, kMarkSection) == 0) return true;
  }
  return false;
}

std::optional<ProgramToRun> LookUpProgram(pc::Machine& m, std::string_view dosName) {
  const std::string base = ProgramBase(dosName);
  for (std::string_view ours : kOurs) {
    if (base != ours) continue;
    std::string binary = HostFolderOfBinary();
    for (char c : ours) binary += char(pc::LowCase866(uint8_t(c)));
    // A listed name has no second chance: a missing binary ends the lookup, even if dosName itself
    // leads to a file.
    if (!IsExecutableFile(binary)) return std::nullopt;
    return ProgramToRun{binary, true};
  }
  const auto host = HostPathOf(m, dosName);
  // A file that begins with "MZ" or "ZM" is a DOS program, which the host cannot run itself, so it
  // is refused whatever its permissions say.
  if (!host || !IsExecutableFile(*host) || IsDosExecutable(*host)) return std::nullopt;
  return ProgramToRun{*host, CarriesMachineMark(*host)};
}

}  // namespace dos
