#pragma once
// The program's command line in DOS form (CP866; host paths turned into DOS paths), kept whole.

#include <string>
#include <vector>

namespace rtl {

// Number of parameters after the program's path.
int ParamCount();
// Parameter i; 0 is the DOS path by which the program was started; empty beyond the count.
std::string ParamStr(int i);

// Set at the program's start: the program's path first, then the parameters.
void SetParameters(std::vector<std::string> dosForm);

// The program as the window's title names it (UTF-8): its DOS name without the extension, then
// its parameters, each path by its last part ("TAVOLIN DEMO.GLB").
std::string ProgramCaption(const std::string& dosName);

}  // namespace rtl
