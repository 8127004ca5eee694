// dbfwrite: makes a dBASE III table, and its memo file when it has memo fields, from the text
// form of tools/dbfwrite/description.h.
//
//   dbfwrite TABLE.txt OUT.DBF      writes OUT.DBF (and OUT.DBT beside it)

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/dbfwrite/dbf_writer.h"
#include "tools/dbfwrite/description.h"

namespace {

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: dbfwrite TABLE.txt OUT.DBF\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const dbfwrite::Files files = dbfwrite::Encode(dbfwrite::ParseDescription(text));
    Write(argv[2], files.table);
    if (!files.memo.empty()) Write(dbfwrite::MemoName(argv[2]), files.memo);
  } catch (const std::exception& e) {
    std::cerr << "dbfwrite: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
