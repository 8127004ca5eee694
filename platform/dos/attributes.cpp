/*
 * Maps between a host entry's stat data and its DOS attribute byte. Reading combines the mode bits
 * with the hidden and system bits found in the shared table; setting changes the owner's write bit
 * first and then the table entry.
 */
#include "platform/dos/attributes.h"

#include "platform/dos/dos.h"

namespace dos {
namespace {

using Entry = pc::DosSharedState::Attribute;

Entry* Find(pc::Machine& m, const struct stat& st) {
  for (Entry& e : m.Shared().dos.attributes)
    if (e.used && e.device == uint64_t(st.st_dev) && e.inode == uint64_t(st.st_ino)) return &e;
  return nullptr;
}

}  // namespace

uint8_t AttributesOf(pc::Machine& m, const struct stat& st) {
  const Entry* e = Find(m, st);
  const uint8_t recorded = e ? uint8_t(e->bits & (kHidden | kSystem)) : 0;
  if (S_ISDIR(st.st_mode)) return kDirectory | recorded;
  return kArchive | recorded | ((st.st_mode & S_IWUSR) ? 0 : kReadOnly);
}

bool RecordHiddenSystem(pc::Machine& m, const struct stat& st, uint8_t bits) {
  bits &= kHidden | kSystem;
  Entry* e = Find(m, st);
  // Clearing an entry that was never recorded takes no slot, so it succeeds even when the table is
  // full.
  if (!e && !bits) return true;
  if (!e) {
    for (Entry& free : m.Shared().dos.attributes)
      if (!free.used) {
        e = &free;
        break;
      }
    if (!e) return false;
    *e = Entry{uint64_t(st.st_dev), uint64_t(st.st_ino), 0, 1};
  }
  e->bits = bits;
  if (!bits) e->used = 0;
  return true;
}

uint16_t SetAttributes(pc::Machine& m, const char* host, uint16_t attributes) {
  if (attributes & ~uint16_t(kReadOnly | kHidden | kSystem | kArchive)) return kAccessDenied;
  struct stat st {};
  if (stat(host, &st) != 0) return kFileNotFound;
  if (!S_ISDIR(st.st_mode)) {
    const mode_t mode = (attributes & kReadOnly) ? (st.st_mode & ~S_IWUSR) : (st.st_mode | S_IWUSR);
    // An unchanged mode skips chmod, so setting just hidden or system also works on a file whose
    // mode this user may not change.
    if (mode != st.st_mode && chmod(host, mode & 07777) != 0) return kAccessDenied;
  }
  return RecordHiddenSystem(m, st, uint8_t(attributes)) ? 0 : kAccessDenied;
}

}  // namespace dos
