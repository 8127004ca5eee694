#include "exercises/runtime/variable_files.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "exercises/runtime/error_stop.h"
#include "exercises/runtime/runtime_state.h"
#include "exercises/runtime/value_exchange.h"
#include "platform/pc/cp866.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/files.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/numbers.h"
#include "platform/rtl/parameters.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/text_file.h"
#include "platform/textkit/strings.h"

namespace exercise {
namespace {

constexpr char kStandardNames[] = "standart.vo";
constexpr uint16_t kFileNotFound = 2;
constexpr uint8_t kReadOnly = 0, kReadWrite = 2;
constexpr uint16_t kCopyPiece = 8192;

// The DOS access mode of typed and untyped opens while the scope lasts.
class WithFileMode {
 public:
  explicit WithFileMode(uint8_t mode) : previous_(rtl::FileMode) { rtl::FileMode = mode; }
  ~WithFileMode() { rtl::FileMode = previous_; }
  WithFileMode(const WithFileMode&) = delete;
  WithFileMode& operator=(const WithFileMode&) = delete;

 private:
  uint8_t previous_;
};

std::string TrimTrailing(std::string s) {
  while (!s.empty() && uint8_t(s.back()) <= ' ') s.pop_back();
  return s;
}

std::string DirectoryPart(const std::string& path) {
  const size_t last = path.find_last_of("\\:");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// DOS 5Bh: creates the file only where no entry of that name exists (nor a symbolic link, which
// it never follows). DOS's error, 0 when the file is open.
uint16_t CreateNew(rtl::File& f, const std::string& name, uint16_t recSize) {
  rtl::Assign(f, name);
  pc::Regs r;
  r.ah = 0x5B;
  r.cx = 0;
  const uint16_t error = rtl::CallWithName(r, name);
  if (error) return error;
  f.handle = r.ax;
  f.mode = rtl::kFileInOut;
  f.recSize = recSize;
  return 0;
}

// A side file that cannot be opened is created empty, unless an entry of that name exists.
void CreateEmptyWhenMissing(const std::string& name) {
  rtl::File f;
  if (CreateNew(f, name, 1) == 0) rtl::Close(f);
  rtl::IOResult();
}

bool OpenReadOnly(rtl::File& f, uint16_t recSize) {
  WithFileMode readOnly(kReadOnly);
  rtl::Reset(f, recSize);
  return rtl::IOResult() == 0;
}

bool OpenText(rtl::TextFile& t) {
  rtl::Reset(t);
  return rtl::IOResult() == 0;
}

// Reads a names file through to its end; what the names are is of no use to these programs.
// Read errors stop the program when `checked`.
void ReadThrough(const std::string& name, bool createWhenMissing, bool checked) {
  rtl::TextFile t;
  rtl::Assign(t, name);
  if (!OpenText(t)) {
    if (!createWhenMissing) return;
    CreateEmptyWhenMissing(name);
    if (!OpenText(t)) return;
  }
  rtl::IoChecking checking(checked);
  std::string line;
  while (!rtl::Eof(t)) rtl::ReadLn(t, line);
  rtl::Close(t);
}

struct ListedVariable {
  std::string name;
  bool exported = false;
};

// The records of the ".v" file, at most NameList::kMostNames; nothing when it cannot be opened
// (and, with createWhenMissing, cannot be created either). A short last record is not taken.
std::optional<std::vector<ListedVariable>> ReadVariableList(bool createWhenMissing) {
  const std::string name = ProgramFile(".v");
  rtl::File f;
  rtl::Assign(f, name);
  if (!OpenReadOnly(f, sizeof(VariableListRecord))) {
    if (!createWhenMissing) return std::nullopt;
    CreateEmptyWhenMissing(name);
    if (!OpenReadOnly(f, sizeof(VariableListRecord))) return std::vector<ListedVariable>{};
  }
  std::vector<ListedVariable> list;
  rtl::IoChecking checking;
  VariableListRecord record;
  uint16_t got = 0;
  while (list.size() < NameList::kMostNames) {
    rtl::BlockRead(f, &record, 1, &got);
    if (got == 0) break;
    list.push_back({record.Name.str(), record.ExportFlag1 == 1 && record.ExportFlag2 == 1});
  }
  rtl::Close(f);
  return list;
}

// Stops the program with the run-time error of the failure, after giving up the unfinished file,
// which leaves the file of its name as it was.
void StopIfFailed(rtl::File& unfinished, uint16_t failure) {
  if (!failure) return;
  if (rtl::IsOpen(unfinished)) rtl::Close(unfinished);
  rtl::IOResult();
  rtl::RunError(uint8_t(failure));
}

// The bytes as the whole new content of the file: its name holds at every instant the old file or
// the new one whole (rtl::RewriteWhole). A failure stops the program with the run-time error of
// its code (a short write on a full disk: 101).
void ReplaceWhole(const std::string& target, const std::string& bytes) {
  rtl::File f;
  rtl::Assign(f, target);
  rtl::RewriteWhole(f, 1);
  StopIfFailed(f, rtl::IOResult());
  for (size_t done = 0; done < bytes.size();) {
    const uint16_t piece = uint16_t(std::min<size_t>(bytes.size() - done, 0xFFFF));
    uint16_t written = 0;
    rtl::BlockWrite(f, bytes.data() + done, piece, &written);
    StopIfFailed(f, rtl::IOResult());
    StopIfFailed(f, written < piece ? rtl::kDiskWriteError : 0);
    done += piece;
  }
  rtl::CommitWhole(f);
  StopIfFailed(f, rtl::IOResult());
}

// The block as the first record of the open state file, followed by what the file holds beyond
// that record (the rest of a file of another layout), as the whole new file; on a failure the
// file stays as it was.
void ReplaceState(RuntimeState& rt) {
  rtl::File fresh;
  rtl::Assign(fresh, rt.stateFile.name);
  rtl::RewriteWhole(fresh, 1);
  uint16_t put = 0;
  rtl::BlockWrite(fresh, rt.block->Bytes(rt.stateStart), rt.stateSize, &put);
  bool whole = put == rt.stateSize;
  rtl::Seek(rt.stateFile, rt.stateSize);
  std::vector<uint8_t> piece(kCopyPiece);
  for (uint16_t got = kCopyPiece; whole && got == kCopyPiece;) {
    rtl::BlockRead(rt.stateFile, piece.data(), kCopyPiece, &got);
    rtl::BlockWrite(fresh, piece.data(), got, &put);
    whole = put == got;
  }
  if (whole && rtl::IOResult() == 0) rtl::CommitWhole(fresh);
  else if (rtl::IsOpen(fresh)) rtl::Close(fresh);
}

std::string WithCrLf(const std::string& line) { return line + "\r\n"; }

}  // namespace

void LoadDictionary() {
  RuntimeState& rt = Runtime();
  rt.names.Clear();
  ReadThrough(kStandardNames, false, false);
  rt.programDir = DirectoryPart(rtl::ParamStr(0));
  const auto listed = ReadVariableList(true);
  for (const ListedVariable& v : *listed) rt.names.AppendName(v.name);
  ReadThrough(ProgramFile(".nv"), true, true);
}

void LoadDiffValues() {
  RuntimeState& rt = Runtime();
  rt.diffMode = ParamPresent("DIFF");
  if (!rt.diffMode) return;
  rtl::TextFile t;
  rtl::Assign(t, ProgramFile(".dtf"));
  if (!OpenText(t)) return;
  std::string name, value;
  while (!rtl::Eof(t)) {
    rtl::ReadLn(t, name);
    name = TrimTrailing(textkit::StUpcase(name));
    if (name.empty()) continue;
    rtl::ReadLn(t, value);
    value = TrimTrailing(textkit::StUpcase(value));
    if (!rt.names.Holds(name)) StopWithMessage("Cannot found variable " + name + " in program!\n\r");
    const VariableEntry& variable = *AddrL(name);
    rtl::Real48 number;
    if (rtl::Val(value, number) != 0 || !StoreNumber(VariableBytes(variable), variable.Type.kind, number))
      StopWithMessage("Error by converting variable " + name + "!");
  }
  rtl::Close(t);
  rtl::IOResult();
}

void OpenStateFile() {
  RuntimeState& rt = Runtime();
  const uint16_t mark2 = AddrL("__Mark2")->Address;
  const uint16_t mark1 = AddrL("__Mark1")->Address;
  rt.stateStart = mark1;
  rt.stateSize = mark2 > mark1 ? uint16_t(mark2 - mark1) : 0;
  rt.stateFileOpened = true;
  rtl::Assign(rt.stateFile, ProgramFile(".ds"));
  {
    WithFileMode readWrite(kReadWrite);
    rtl::Reset(rt.stateFile, rt.stateSize);
  }
  if (rtl::IOResult() == kFileNotFound) rtl::Rewrite(rt.stateFile, rt.stateSize);
  rtl::IOResult();
  if (ParamPresent("load") && rtl::IsOpen(rt.stateFile) && rt.stateSize > 0) {
    uint16_t got = 0;
    rtl::BlockRead(rt.stateFile, rt.block->Bytes(rt.stateStart), 1, &got);
    rtl::IOResult();
  }
}

void SaveDiffValues() {
  RuntimeState& rt = Runtime();
  if (!rt.diffMode) return;
  const auto list = ReadVariableList(false);
  if (!list) StopWithMessage(pc::Utf8ToCp866("Ошибка! Не найден файл переменных ") + rt.progName + ".v !");
  std::string text;
  for (const ListedVariable& listed : *list) {
    if (!listed.exported) continue;
    const VariableEntry& variable = *AddrL(listed.name);
    const auto number = ReadNumber(VariableBytes(variable), variable.Type.kind);
    if (!number) StopWithMessage("Error by converting variable " + listed.name + "!");
    text += WithCrLf(listed.name) + WithCrLf(rtl::Str(*number));
  }
  ReplaceWhole(ProgramFile(".dtf"), text);
}

void SaveStateFile() {
  RuntimeState& rt = Runtime();
  if (!rt.stateFileOpened) return;
  {
    WithFileMode readWrite(kReadWrite);
    rtl::Reset(rt.stateFile, 1);
  }
  if (rtl::IOResult() != 0) return;
  if (rt.stateSize > 0) ReplaceState(rt);
  rtl::Close(rt.stateFile);
  rtl::IOResult();
}

}  // namespace exercise
