/*
 * Turns the program's parameters or typed lines into word lists and starts the program that the
 * first word names. With "/C", Main runs one command through RunCommand, and EndAs passes its
 * outcome on as this program's own end. Otherwise Interactive loops over Prompt, SplitWords and
 * RunCommand and drops the outcomes. Failures travel through the shared rtl::DosError, so it must
 * be read before another DOS service replaces it.
 */
#include "apps/command/interpreter.h"

#include <string_view>

#include "platform/dos/program_edges.h"
#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "platform/pc/terminate.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/host_edges.h"
#include "platform/rtl/parameters.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/text_file.h"

namespace command {
namespace {

constexpr std::string_view kInternal[] = {
    "BREAK", "CALL",  "CD",     "CHCP",   "CHDIR", "CLS",      "COPY", "CTTY",     "DATE", "DEL",
    "DIR",   "ECHO",  "ERASE",  "EXIT",   "FOR",   "GOTO",     "IF",   "LOADHIGH", "LH",   "MD",
    "MKDIR", "PATH",  "PAUSE",  "PROMPT", "RD",    "REM",      "REN",  "RENAME",   "RMDIR", "SET",
    "SHIFT", "TIME",  "TRUENAME", "TYPE", "VER",   "VERIFY",   "VOL"};
constexpr char kNotSupported[] = ": внутренние команды и командные файлы здесь не выполняются";
constexpr char kCannotStart[] = ": программа не запускается, ошибка ";
constexpr uint16_t kFileNotFound = 2, kPathNotFound = 3;

std::string Upper(std::string_view s) { return pc::UpCase866(s); }

void Say(const std::string& cp866, const char* utf8, const std::string& tail = {}) {
  rtl::WriteLn(rtl::Output(), cp866 + pc::Utf8ToCp866(utf8) + tail);
}

// Looks for the dot after the last separator, so a dotted directory does not count: "A.B\PROG" has
// no extension, "C:PROG.EXE" has one.
bool HasExtension(const std::string& name) {
  const size_t slash = name.find_last_of("\\/:");
  return name.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

// Overwrites DosError, so an earlier error is lost once this is called.
bool FileThere(const std::string& name) {
  rtl::GetFAttr(name);
  return rtl::DosError == 0;
}

std::string Prompt() { return dos::CurrentDirectory(pc::M(), 0).value_or("") + ">"; }

bool IsExit(const std::vector<std::string>& words) { return !words.empty() && Upper(words[0]) == "EXIT"; }

// Ends the interpreter as the command ended.
void EndAs(const Outcome& outcome) {
  // A nonzero type is thrown together with the code, since Halt takes the code alone; zero for
  // both simply returns to the caller.
  if (outcome.type) throw pc::ProgramTerminate{outcome.code, false, outcome.type};
  if (outcome.code) rtl::Halt(outcome.code);
}

void Interactive() {
  if (pc::M().GetMonitor().Headless() && !pc::M().GetSettings().inputScript) return;
  for (;;) {
    rtl::Write(rtl::Output(), Prompt());
    std::string line;
    rtl::ReadLn(rtl::Input(), line);
    const std::vector<std::string> words = SplitWords(line);
    if (IsExit(words)) return;
    // A blank line splits into no words, which RunCommand cannot take.
    if (!words.empty()) RunCommand(words);
  }
}

}  // namespace

Invocation ReadInvocation(const std::vector<std::string>& parameters) {
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string& p = parameters[i];
    if (Upper(p.substr(0, 2)) != "/C") continue;
    Invocation run{true, {}};
    if (p.size() > 2) run.words.push_back(p.substr(2));  // "/CPROG"
    run.words.insert(run.words.end(), parameters.begin() + long(i) + 1, parameters.end());
    return run;
  }
  return {};
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // The added blank closes the last word. The cast keeps CP866 letters above 127 from turning
  // negative, and so passing for blanks, where char is signed.
  for (const char c : line + ' ') {
    if (uint8_t(c) > ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

bool IsInternalCommand(const std::string& word) {
  const std::string w = Upper(word);
  if (w.size() == 2 && w[1] == ':' && w[0] >= 'A' && w[0] <= 'Z') return true;  // a drive change
  for (std::string_view name : kInternal) {
    // A failed prefix does not end the search: "RENAME" first meets "REN" with "AME" left over,
    // then matches at its own entry.
    if (!w.starts_with(name)) continue;
    const std::string_view rest = std::string_view(w).substr(name.size());
    // "DIR", "DIR/W", "CD\", "CD..", "ECHO." — but "DIRT" or "DIR.EXE" is a program.
    if (rest.empty() || rest[0] == '/' || rest[0] == '\\' || rest.find_first_not_of('.') == std::string_view::npos)
      return true;
  }
  return false;
}

bool IsBatchFile(const std::string& word) { return Upper(word).ends_with(".BAT"); }

// Needs at least one word: at(0) throws on an empty list.
Outcome RunCommand(const std::vector<std::string>& words) {
  const std::string& name = words.at(0);
  if (IsInternalCommand(name) || IsBatchFile(name)) {
    Say(name, kNotSupported);
    return Outcome{1, 0};
  }
  std::string tail;
  for (size_t i = 1; i < words.size(); ++i) tail += " " + words[i];
  rtl::Exec(name, tail);
  // A bare name is tried as given, then with .COM, then with .EXE; any result but file-not-found,
  // success included, stops the search.
  if (rtl::DosError == kFileNotFound && !HasExtension(name)) {
    for (const char* extension : {".COM", ".EXE"}) {
      rtl::Exec(name + extension, tail);
      if (rtl::DosError != kFileNotFound) break;
    }
    // When there is no .BAT either, FileThere leaves DosError nonzero, so the failure report below
    // still follows.
    if (rtl::DosError == kFileNotFound && FileThere(name + ".BAT")) {
      Say(name, kNotSupported);
      return Outcome{1, 0};
    }
  }
  if (rtl::DosError) {
    if (rtl::DosError == kFileNotFound || rtl::DosError == kPathNotFound)
      rtl::MessageToHost("cannot open the program " + rtl::HostPathNamed(name));
    Say(name, kCannotStart, std::to_string(rtl::DosError));
    return Outcome{1, 0};
  }
  // The low byte is the code and the high byte the type: 0x0103 gives code 3, type 1.
  const uint16_t ended = rtl::DosExitCode();
  return Outcome{uint8_t(ended), uint8_t(ended >> 8)};
}

void Main() {
  std::vector<std::string> parameters;
  for (int i = 1; i <= rtl::ParamCount(); ++i) parameters.push_back(rtl::ParamStr(i));
  const Invocation run = ReadInvocation(parameters);
  if (!run.once) return Interactive();
  if (run.words.empty() || IsExit(run.words)) return;
  EndAs(RunCommand(run.words));
}

}  // namespace command
