// expics: makes the pictures the exercise programs show.
//
//   expics FOLDER
//
// Writes every picture (the badge and result pictures, the drawings of the colouring, word and
// dots exercises and the pictures of the 23 pieces set-ups) into FOLDER, which must exist.

#include <fstream>
#include <iostream>

#include "tools/expics/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: expics FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  for (const expics::NamedPicture& p : expics::AllPictures()) {
    const std::vector<uint8_t> bytes = expics::EncodePicture(p.picture);
    const std::string path = folder + "/" + p.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) {
      std::cerr << "expics: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
