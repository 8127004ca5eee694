#pragma once
// Contents of the variable list file (".v") as an outside tool writes it.

#include <cstdint>
#include <string>
#include <vector>

namespace exruntime_test {

struct ListedName {
  std::string name;
  uint8_t flag1 = 0, flag2 = 0;
  uint8_t storedLength = 0;  // 0: the name's own length
};

// 165-byte records: length byte, 131 name bytes, the two export flags, 31 bytes of filler.
inline std::string VariableList(const std::vector<ListedName>& names) {
  std::string bytes;
  for (const ListedName& n : names) {
    std::string record(165, '\0');
    record[0] = char(n.storedLength ? n.storedLength : n.name.size());
    record.replace(1, n.name.size(), n.name);
    record[132] = char(n.flag1);
    record[133] = char(n.flag2);
    record.replace(134, 31, std::string(31, '\x5A'));
    bytes += record;
  }
  return bytes;
}

}  // namespace exruntime_test
