/*
 * Keeps the process record in one function-local static; an OpenFile closes its descriptor when
 * destroyed.
 */
#include "platform/dos/process.h"

#include <unistd.h>

namespace dos {
namespace {

Process& Storage() {
  static Process process;
  return process;
}

}  // namespace

OpenFile::~OpenFile() {
  if (fd >= 0) close(fd);
}

Process& Proc() { return Storage(); }

void ResetProcess() { Storage() = Process(); }

}  // namespace dos
