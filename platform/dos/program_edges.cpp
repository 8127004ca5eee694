/*
 * Starts and ends a DOS program on the machine and translates between host and DOS paths.
 * StartProgram settles the current directory, then parameters and environment, then lays out
 * memory and writes the PSP, each step using what the one before left. The results stay in the
 * process record that Proc() returns, where EndProgram and the accessors find them. EndProgram
 * releases by owner, so both blocks must belong to the PSP.
 */
#include "platform/dos/program_edges.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <memory>

#include "platform/dos/console.h"
#include "platform/dos/files.h"
#include "platform/dos/memory.h"
#include "platform/dos/parse_name.h"
#include "platform/dos/paths.h"
#include "platform/dos/process.h"
#include "platform/dos/temporary_files.h"
#include "platform/dos/program_lookup.h"
#include "platform/pc/settings.h"
#include "platform/pc/cp866.h"

namespace dos {
namespace {

constexpr size_t kPspSize = 0x100;
constexpr uint16_t kTailAt = 0x80;
constexpr size_t kTailText = 126;  // with its length byte and CR: 128 bytes
constexpr uint16_t kFcb1At = 0x5C, kFcb2At = 0x6C;
// Stands in as owner while the blocks are allocated, because the real owner, the PSP's segment, is
// known only once the second block exists.
constexpr uint16_t kPlaceholderOwner = 0x0008;
constexpr char kCommandName[] = "COMMAND.COM";

// A directory that already ends in a backslash, such as "C:\", gets no second one; an empty
// directory gives "\NAME".
std::string Joined(const std::string& directory, std::string_view name) {
  if (!directory.empty() && directory.back() == '\\') return directory + std::string(name);
  return directory + "\\" + std::string(name);
}

// A switch such as "/c" is '/' and one letter, digit or '?': it stays a switch, not a path.
bool IsSwitch(std::string_view host) {
  return host.size() == 2 && host[0] == '/' && (std::isalnum(uint8_t(host[1])) || host[1] == '?');
}

// A path that lies on no drive is not refused: it falls through and is passed on as text.
std::string Parameter(pc::Machine& m, const std::string& host, bool child) {
  if (!child && host.find('/') != std::string::npos && !IsSwitch(host))
    if (auto dos = DosPathOf(m, host)) return *dos;
  return pc::Utf8ToCp866(host);
}

void TakeHostCurrentDirectory(pc::Machine& m) {
  std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), free);
  const std::string where = cwd ? cwd.get() : "(unknown)";
  const auto place = cwd ? PlaceOfHostPath(m, where) : std::nullopt;
  if (!place)
    throw pc::SettingsError("TAVOLIN_DRIVES: the current directory " + where + " lies on no drive");
  // The drive is switched only after its directory has been accepted, so a refusal leaves the
  // current drive as it was.
  if (!SetCurrentParts(m, place->drive, place->parts))
    throw pc::SettingsError("the current directory " + where + " is too deep for the machine");
  SetCurrentDrive(m, place->drive);
}

// For one entry the bytes are the entry, 0, 0, 1, 0, path0, 0: the second zero ends the list, and
// 1, 0 is the word 1, low byte first.
std::vector<uint8_t> EnvironmentBlock(const std::vector<std::string>& environment, const std::string& path0) {
  std::vector<uint8_t> block;
  for (const std::string& entry : environment) {
    block.insert(block.end(), entry.begin(), entry.end());
    block.push_back(0);
  }
  block.push_back(0);
  block.push_back(1);
  block.push_back(0);
  block.insert(block.end(), path0.begin(), path0.end());
  block.push_back(0);
  return block;
}

// The PSP is built in a local array and written in one go; bytes not set here are zero.
void FillPsp(pc::Machine& m, uint16_t psp, uint16_t paragraphs, uint16_t environment,
             const std::vector<std::string>& parameters) {
  std::array<uint8_t, kPspSize> b{};
  auto put16 = [&](size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
  };
  auto putFar = [&](size_t at, pc::FarPtr p) {
    put16(at, pc::OffOf(p));
    put16(at + 2, pc::SegOf(p));
  };
  b[0x00] = 0xCD;  // INT 20h
  b[0x01] = 0x20;
  put16(0x02, uint16_t(psp + paragraphs));  // the segment after the block
  putFar(0x0A, m.GetIntVec(0x22));
  putFar(0x0E, m.GetIntVec(0x23));
  putFar(0x12, m.GetIntVec(0x24));
  put16(0x16, psp);  // parent: a program started from the shell is its own
  // 18h up to 2Ch is 20 bytes, one for each of Process::kHandles; FFh marks a closed handle.
  std::fill(b.begin() + 0x18, b.begin() + 0x2C, 0xFF);  // the JFT, mirrored by the handles
  put16(0x2C, environment);
  put16(0x32, Process::kHandles);
  putFar(0x34, pc::MakeFar(psp, 0x18));
  putFar(0x38, 0xFFFFFFFF);
  b[0x50] = 0xCD;  // INT 21h, RETF
  b[0x51] = 0x21;
  b[0x52] = 0xCB;
  std::string tail;
  // Parameter 0 is left out and each other one gets a leading space: "A" and "B" give " A B",
  // length 4, with the CR at 85h. Without parameters the length is 0 and the CR stands at 81h.
  for (size_t i = 1; i < parameters.size(); ++i) tail += " " + parameters[i];
  // A full tail of 126 characters puts the CR at FFh, the last byte of the PSP; one more would
  // write past the array.
  tail = tail.substr(0, kTailText);
  b[kTailAt] = uint8_t(tail.size());
  std::copy(tail.begin(), tail.end(), b.begin() + kTailAt + 1);
  b[kTailAt + 1 + tail.size()] = '\r';
  m.WriteBlock(pc::Linear(psp, 0), b.data(), b.size());

  // The two FCBs from the tail, as DOS fills them.
  pc::Regs r;
  // ParseName works on the machine's memory, so the tail must have been written there first. SI is
  // set once, before the loop, so the second parse takes it as the first left it.
  r.ds = r.es = psp;
  r.si = kTailAt + 1;
  for (uint16_t fcb : {kFcb1At, kFcb2At}) {
    r.di = fcb;
    r.al = 0x01;
    ParseName(m, r);
  }
}

// "QUZ4.EXE" gives "QUZ4"; without a dot, find returns npos and the limit of 8 characters applies.
std::string BlockName(std::string_view programName) {
  return pc::UpCase866(programName.substr(0, std::min(programName.find('.'), size_t(8))));
}

}  // namespace

void StartProgram(pc::Machine& m, const std::vector<std::string>& hostArgv, std::string_view dosProgramName,
                  const StartOptions& options) {
  Process& p = Proc();
  p.child = options.child;
  // Must come before parameter 0 is made, which reads the current directory back.
  if (!options.child) TakeHostCurrentDirectory(m);

  p.parameters.clear();
  p.parameters.push_back(options.path0 ? *options.path0
                                       : Joined(CurrentDirectory(m, 0).value_or(""), dosProgramName));
  for (size_t i = 1; i < hostArgv.size(); ++i) p.parameters.push_back(Parameter(m, hostArgv[i], options.child));

  p.environment.clear();
  // When the binary's folder lies on no drive, the environment stays empty.
  if (const auto bin = DosPathOf(m, HostFolderOfBinary())) p.environment.push_back("COMSPEC=" + Joined(*bin, kCommandName));

  InitArena(m);
  const std::vector<uint8_t> env = EnvironmentBlock(p.environment, p.parameters[0]);
  // Rounds up to whole paragraphs: 40 bytes need (40 + 15) / 16 = 3.
  const MemoryAnswer envBlock = Allocate(m, uint16_t((env.size() + 15) / 16), kPlaceholderOwner);
  m.WriteBlock(pc::Linear(envBlock.segment, 0), env.data(), env.size());
  // No block can be FFFFh paragraphs long, so this request serves only to learn the largest free
  // size, which the next line takes whole.
  const uint16_t rest = Allocate(m, 0xFFFF, kPlaceholderOwner).largest;
  const uint16_t psp = Allocate(m, rest, kPlaceholderOwner).segment;
  SetOwner(m, envBlock.segment, psp);
  SetOwner(m, psp, psp);
  NameBlock(m, psp, BlockName(dosProgramName));

  p.psp = psp;
  // The DTA starts on the command tail, so data delivered there overwrites it; Parameters() does
  // not depend on the tail.
  p.dta = pc::MakeFar(psp, kTailAt);
  FillPsp(m, psp, rest, envBlock.segment, p.parameters);
  // Must follow FillPsp, whose block write fills the handle table with FFh.
  MirrorHandles(m);
}

void EndProgram(pc::Machine& m) {
  Process& p = Proc();
  FlushConsole();
  CloseAllHandles(m);
  RemoveTemporaryFiles(m);
  // The segment is needed to find the blocks and is cleared only afterwards; with psp at 0, a
  // repeated call frees nothing.
  if (p.psp) FreeOwnedBy(m, p.psp);
  p.psp = 0;
  p.searches.clear();
  p.cookedLine.clear();
  p.pendingScan = -1;
}

const std::vector<std::string>& Parameters() { return Proc().parameters; }

const std::vector<std::string>& Environment() { return Proc().environment; }

ProgramBlockInfo ProgramBlock(pc::Machine& m) {
  const uint16_t psp = Proc().psp;
  // Before the start and after the end there is no block, and both fields are 0.
  if (!psp) return {};
  return ProgramBlockInfo{psp, BlockParagraphs(m, psp)};
}

std::optional<std::string> HostPathOf(pc::Machine& m, std::string_view dosPath) {
  const Resolved res = Resolve(m, dosPath);
  if (res.error) return std::nullopt;
  return res.where.host;
}

std::optional<std::string> DosPathOf(pc::Machine& m, std::string_view hostPath) {
  const auto place = PlaceOfHostPath(m, hostPath);
  if (!place) return std::nullopt;
  return std::string(1, char('A' + place->drive)) + ":\\" + DosFormOf(m, place->drive, place->parts);
}

std::optional<std::string> CurrentDirectory(pc::Machine& m, int drive) {
  // Drives are numbered from 0 internally, so 3 becomes 2, which is 'C'.
  const int d = drive == 0 ? CurrentDrive(m) : drive - 1;
  if (!DriveFolder(m, d)) return std::nullopt;
  return std::string(1, char('A' + d)) + ":\\" + DosFormOf(m, d, CurrentParts(m, d));
}

}  // namespace dos
