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

}  // namespace rtl
