#pragma once
// Where the printer's bytes go on the host: appended to a file, or into a program's standard
// input (started without a shell). The target opens at the first byte; a target that cannot be
// opened or stops taking bytes is reported once on standard error and takes nothing more.

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/pc/settings.h"

namespace printer {

class Output {
 public:
  // `inheritedDescriptor`: a descriptor of ours the program must not inherit (-1 for none).
  Output(pc::PrinterTarget target, int inheritedDescriptor);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Send(uint8_t byte);
  bool Failed() const { return failed_; }
  // Closes the file, or ends the program's input and waits for the program to end.
  void Close();

 private:
  bool Open();
  bool OpenFile();
  bool StartProgram();
  void Fail(const std::string& why);

  pc::PrinterTarget target_;
  int inheritedDescriptor_;
  int fd_ = -1;
  pid_t pid_ = -1;
  bool failed_ = false;
};

}  // namespace printer
