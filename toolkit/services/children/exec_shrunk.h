#pragma once
// Running a child while this program stays resident: its DOS memory block is cut down to 8 KB
// above the heap's top for the child's run and given back afterwards.

#include <string_view>

namespace toolkit {

// Runs the program with the parameters as its command tail (rtl::Exec). rtl::DosError tells
// whether it started; its exit code is rtl::DosExitCode(). Refused resizes are not noticed: the
// child then runs with the memory DOS has.
void ExecShrunk(std::string_view program, std::string_view parameters);

}  // namespace toolkit
