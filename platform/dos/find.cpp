/*
 * Answers the DOS directory search calls and keeps the address of the disk transfer area they
 * report through. Find first resolves the path, collects the matching entries at once and writes
 * the first to the DTA with a search number and the next index. Find next reads that state back
 * from the program's memory, finds the search by its number in the process's list and writes the
 * entry at the index. The program must therefore keep the reserved bytes intact between calls.
 */
#include "platform/dos/find.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/guest.h"
#include "platform/dos/host_dir.h"
#include "platform/dos/names.h"
#include "platform/dos/paths.h"
#include "platform/dos/process.h"

namespace dos {
namespace {

constexpr size_t kStateDrive = 0x00, kStateMask = 0x01, kStateAttributes = 0x0C, kStateId = 0x0D,
                 kStateNext = 0x11;
constexpr size_t kAttributeAt = 0x15, kTimeAt = 0x16, kDateAt = 0x18, kSizeAt = 0x1A, kNameAt = 0x1E;
// The name field ends the area: 1Eh + 13 = 2Bh, 43 bytes.
constexpr size_t kDtaSize = 0x2B;
constexpr size_t kNameField = 13;
constexpr size_t kMostEntries = 0xFFFF;  // the next index is a word

void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
  Put16(p, uint16_t(v));
  Put16(p + 2, uint16_t(v >> 16));
}

struct Stamp {
  uint16_t time, date;
};

// A host time as DOS stamps files: local time, two-second steps, 1980 to 2107.
Stamp DosStamp(time_t t) {
  struct tm local {};
  // A time before 1980, or one that cannot be converted, becomes 1980-01-01 00:00, as the year
  // field counts up from 1980.
  if (!localtime_r(&t, &local) || local.tm_year < 80) return Stamp{0, (1 << 5) | 1};
  if (local.tm_year > 207) return Stamp{(23 << 11) | (59 << 5) | 29, (127 << 9) | (12 << 5) | 31};
  // 13:45:31 on 17 May 2024 packs to time 6DAFh (13, 45, 15) and date 58B1h (44, 5, 17).
  return Stamp{uint16_t((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2)),
               uint16_t(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday)};
}

uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// A hidden, system or directory entry is found only when the mask asks for it.
bool Wanted(uint8_t attributes, uint16_t mask) {
  // Other attribute bits never exclude an entry. With only kDirectory in the mask, plain files and
  // folders are found, but a hidden folder is not.
  return (attributes & (kHidden | kSystem | kDirectory) & ~mask) == 0;
}

std::optional<FoundEntry> Entry(pc::Machine& m, const std::string& host, std::string name, uint16_t mask) {
  struct stat st {};
  // stat follows links, so a link shows as its target; a dangling link is left out, as are
  // devices, pipes and sockets.
  if (stat(host.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) return std::nullopt;
  const uint8_t attributes = AttributesOf(m, st);
  if (!Wanted(attributes, mask)) return std::nullopt;
  const Stamp stamp = DosStamp(st.st_mtime);
  const uint32_t size = S_ISDIR(st.st_mode) ? 0 : uint32_t(std::min<uint64_t>(uint64_t(st.st_size), 0xFFFFFFFF));
  return FoundEntry{attributes, stamp.time, stamp.date, size, std::move(name)};
}

std::vector<FoundEntry> Collect(pc::Machine& m, const Location& folder, const std::string& mask, uint16_t attributes) {
  std::vector<FoundEntry> found;
  auto add = [&](const std::string& host, std::string name) {
    // The last index is then FFFEh, so the next index stored after it, FFFFh, still fits its word.
    if (found.size() == kMostEntries) return;
    if (auto e = Entry(m, host, std::move(name), attributes)) found.push_back(std::move(*e));
  };
  // A name without wildcards means at most one entry, reported under its short name however the
  // program spelt it. The dot names go on to the pattern code below, which supplies them.
  if (!HasWildcards(mask) && mask != "." && mask != "..") {
    if (const auto host = FindEntry(folder.host, mask)) {
      const auto name = ShortNameOf(folder.host, *host);
      if (name && !name->empty()) add(JoinHost(folder.host, *host), *name);
    }
    return found;
  }
  const std::string pattern = FcbPattern(mask);
  // The root of a drive has no parts and so shows neither dot entry.
  if (!folder.parts.empty()) {
    std::vector<std::string> parent = folder.parts;
    parent.pop_back();
    if (FcbMatch(pattern, FcbForm("."))) add(folder.host, ".");
    if (FcbMatch(pattern, FcbForm(".."))) add(HostPath(m, folder.drive, parent), "..");
  }
  const std::shared_ptr<const Listing> listing = ListDirectory(folder.host);
  for (const DirEntry& e : listing->Entries())
    if (!e.shortName.empty() && FcbMatch(pattern, FcbForm(e.shortName))) add(JoinHost(folder.host, e.host), e.shortName);
  return found;
}

void WriteFound(pc::Machine& m, const FoundEntry& e, uint8_t* dta) {
  dta[kAttributeAt] = e.attributes;
  Put16(dta + kTimeAt, e.time);
  Put16(dta + kDateAt, e.date);
  Put32(dta + kSizeAt, e.size);
  std::memset(dta + kNameAt, 0, kNameField);
  // At most 12 characters go into the 13 zeroed bytes, so a NUL always ends the name.
  std::memcpy(dta + kNameAt, e.name.data(), std::min(e.name.size(), kNameField - 1));
  const pc::FarPtr at = Proc().dta;
  CopyToGuest(m, pc::SegOf(at), pc::OffOf(at), dta, kDtaSize);
}

void FindFirst(pc::Machine& m, pc::Regs& r) {
  const auto name = ReadAsciiz(m, r.ds, r.dx, kMaxDosPath);
  if (!name) return Fail(r, kPathNotFound);
  std::string mask;
  const Resolved folder = ResolveFolder(m, *name, mask);
  if (folder.error) return Fail(r, folder.error);
  if (mask.empty()) return Fail(r, kNoMoreFiles);
  Process& p = Proc();
  Search search{p.nextSearchId++, Collect(m, folder.where, mask, r.cx)};
  if (search.entries.empty()) return Fail(r, kNoMoreFiles);

  uint8_t dta[kDtaSize] = {};
  dta[kStateDrive] = uint8_t(folder.where.drive + 1);
  const std::string pattern = FcbPattern(mask);
  std::memcpy(dta + kStateMask, pattern.data(), pattern.size());
  dta[kStateAttributes] = uint8_t(r.cx);
  Put32(dta + kStateId, search.id);
  Put16(dta + kStateNext, 1);
  WriteFound(m, search.entries[0], dta);
  // A search with a single entry is not kept: the following find next misses its number and
  // answers kNoMoreFiles, as it should. Dropping the oldest search bounds the list when programs
  // abandon searches halfway.
  if (search.entries.size() > 1) {
    p.searches.push_back(std::move(search));
    if (p.searches.size() > Process::kSearches) p.searches.pop_front();
  }
}

void FindNext(pc::Machine& m, pc::Regs& r) {
  Process& p = Proc();
  uint8_t dta[kDtaSize];
  CopyFromGuest(m, pc::SegOf(p.dta), pc::OffOf(p.dta), dta, kDtaSize);
  const uint32_t id = Get32(dta + kStateId);
  const size_t next = dta[kStateNext] | (dta[kStateNext + 1] << 8);
  const auto it = std::find_if(p.searches.begin(), p.searches.end(), [&](const Search& s) { return s.id == id; });
  if (it == p.searches.end()) return Fail(r, kNoMoreFiles);
  // The index comes from the program's memory, so it is checked before it is used.
  if (next >= it->entries.size()) {
    p.searches.erase(it);
    return Fail(r, kNoMoreFiles);
  }
  // The index must advance before WriteFound, which copies the whole buffer, state included, back
  // to the program.
  Put16(dta + kStateNext, uint16_t(next + 1));
  WriteFound(m, it->entries[next], dta);
  if (next + 1 == it->entries.size()) p.searches.erase(it);
}

}  // namespace

void FindFunction(pc::Machine& m, pc::Regs& r) {
  Process& p = Proc();
  switch (r.ah) {
    case 0x1A:
      p.dta = pc::MakeFar(r.ds, r.dx);
      return;
    case 0x2F:
      r.es = pc::SegOf(p.dta);
      r.bx = pc::OffOf(p.dta);
      return;
    case 0x4E:
      return FindFirst(m, r);
    case 0x4F:
      return FindNext(m, r);
  }
}

}  // namespace dos
