// Program edges in DOS form: parameters, PSP, environment, current directory, path conversions.

#include <unistd.h>

#include "platform/dos/program_edges.h"
#include "platform/pc/settings.h"
#include "platform/pc/cp866.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using dostest::DosMachine;
using dostest::HostDirectory;
using dostest::TempFolder;

// Checks what a program finds when it starts: its parameters, PSP, environment block and current
// directory, all in DOS form. The fixture builds a small tree below drive C:, and StartIn starts a
// program from a folder in it, because relative arguments and the DOS directory follow the host's
// current one. Tests then read the results from the dos functions or straight from machine memory.
// A change to the drive settings is followed by Start before it is used.
class ProgramEdges : public DosMachine {
 protected:
  void SetUp() override {
    MakeDir("films");
    MakeDir("sub");
    Touch("films/f.glb");
    DosMachine::SetUp();
  }
  void StartIn(const std::string& relative, const std::vector<std::string>& argv, std::string_view name) {
    HostDirectory here(Host(relative));
    dos::StartProgram(*m, argv, name);
  }
  std::string Memory(uint16_t seg, uint16_t off, size_t n) {
    std::string s(n, '\0');
    m->ReadBlock(pc::Linear(seg, off), s.data(), n);
    return s;
  }
};

TEST_F(ProgramEdges, ParametersInDosForm) {
  StartIn("sub",
          {"/usr/bin/tavolin", Host("films/f.glb"), "-t100", "слово", "../films/f.glb", "/nowhere/near", "new/Фильм.glb"},
          "TAVOLIN.EXE");
  const auto& p = dos::Parameters();
  ASSERT_EQ(p.size(), 7u);
  // The first parameter joins the current directory and the given program name; argv[0] plays no
  // part.
  EXPECT_EQ(p[0], "C:\\SUB\\TAVOLIN.EXE");
  EXPECT_EQ(p[1], "C:\\FILMS\\F.GLB");
  // A word that names no file and has no slash stays as it is, apart from its encoding.
  EXPECT_EQ(p[2], "-t100");
  EXPECT_EQ(p[3], pc::Utf8ToCp866("слово"));
  EXPECT_EQ(p[4], "C:\\FILMS\\F.GLB");
  EXPECT_EQ(p[5], "/nowhere/near");  // on no drive: unchanged
  EXPECT_EQ(p[6], pc::Utf8ToCp866("C:\\SUB\\new\\Фильм.glb"));  // not there yet: kept as given

  const uint16_t psp = dos::ProgramBlock(*m).psp;
  const std::string tail = " C:\\FILMS\\F.GLB -t100 " + pc::Utf8ToCp866("слово") + " C:\\FILMS\\F.GLB /nowhere/near " +
                           pc::Utf8ToCp866("C:\\SUB\\new\\Фильм.glb");
  // The length byte at 80h leaves out the carriage return that ends the tail.
  EXPECT_EQ(m->Peek(pc::Linear(psp, 0x80)), tail.size());
  EXPECT_EQ(Memory(psp, 0x81, tail.size() + 1), tail + "\r");
  EXPECT_EQ(Memory(psp, 0x5C, 12), "\x03           ");  // "C:\..." gives drive C: and no name
  EXPECT_EQ(Memory(psp, 0x00, 2), "\xCD\x20");
  // The far pointer at 34h leads to the handle table inside the PSP, at 18h.
  EXPECT_EQ(m->PeekD(pc::Linear(psp, 0x34)), pc::MakeFar(psp, 0x18));
  // Handles 0 to 2 share one open file entry; FFh marks handle 3 as free.
  EXPECT_EQ(Memory(psp, 0x18, 4), "\x01\x01\x01\xFF");

  // The DTA starts at the PSP's tail.
  pc::Regs r;
  r.ah = 0x2F;
  r = Int21(r);
  EXPECT_EQ(r.es, psp);
  EXPECT_EQ(r.bx, 0x80);
}

TEST_F(ProgramEdges, TheTailHoldsWhatFitsTheParametersStayWhole) {
  std::vector<std::string> argv{"quz1"};
  for (int i = 0; i < 40; ++i) argv.push_back("word" + std::to_string(i));
  StartIn("", argv, "QUZ1.EXE");
  EXPECT_EQ(dos::Parameters().size(), 41u);
  EXPECT_EQ(dos::Parameters()[0], "C:\\QUZ1.EXE");
  EXPECT_EQ(dos::Parameters()[40], "word39");
  const uint16_t psp = dos::ProgramBlock(*m).psp;
  // " word0" to " word9" take 60 characters and " word10" to " word18" another 63, so the limit of
  // 126 falls inside the next word.
  EXPECT_EQ(m->Peek(pc::Linear(psp, 0x80)), 126);
  // 81h + 126 is FFh, the last byte of the PSP.
  EXPECT_EQ(m->Peek(pc::Linear(psp, 0x81 + 126)), '\r');
}

TEST_F(ProgramEdges, TheEnvironmentNamesTheCommandStandInBesideOurBinaries) {
  // With the host's root as a drive, the folder of the binaries has a DOS path wherever it is.
  settings.drives['D'] = "/";
  Start();
  StartIn("sub", {"tavolin"}, "TAVOLIN.EXE");
  ASSERT_EQ(dos::Environment().size(), 1u);
  const std::string comspec = dos::Environment()[0];
  EXPECT_EQ(comspec.substr(0, 11), "COMSPEC=D:\\");
  EXPECT_EQ(comspec.substr(comspec.size() - 12), "\\COMMAND.COM");
  const uint16_t environment = m->PeekW(pc::Linear(dos::ProgramBlock(*m).psp, 0x2C));
  // A zero ends the variable, a second one ends the list, then come the word 1 and the program's
  // path. The explicit length keeps the zeros, at which the literal would otherwise end.
  const std::string block = comspec + std::string("\0\0\x01\0", 4) + "C:\\SUB\\TAVOLIN.EXE" + std::string(1, '\0');
  EXPECT_EQ(Memory(environment, 0, block.size()), block);
}

TEST_F(ProgramEdges, TheCurrentDirectoryBecomesDosForm) {
  StartIn("sub", {"t"}, "T.EXE");
  EXPECT_EQ(*dos::CurrentDirectory(*m, 0), "C:\\SUB");
  EXPECT_EQ(ReadFile("..\\FILMS\\F.GLB"), "");
  TempFolder elsewhere;
  HostDirectory there(elsewhere.path);
  // The new folder lies on no drive, so there is no DOS directory to start in.
  EXPECT_THROW(dos::StartProgram(*m, {"t"}, "T.EXE"), pc::SettingsError);
}

TEST_F(ProgramEdges, AChildsParametersAreDosTextAlready) {
  dos::StartProgram(*m, {"command", "/C", "QUZ1 3"}, "COMMAND.COM", dos::StartOptions{true, "C:\\FILMS\\COMMAND.COM"});
  // Nothing is converted: "/C" is not taken for a host path, and the text with a space stays one
  // parameter.
  EXPECT_EQ(dos::Parameters(), (std::vector<std::string>{"C:\\FILMS\\COMMAND.COM", "/C", "QUZ1 3"}));
}

TEST_F(ProgramEdges, HostAndDosPaths) {
  EXPECT_EQ(dos::DosPathOf(*m, Host("films/f.glb")), "C:\\FILMS\\F.GLB");
  EXPECT_EQ(dos::DosPathOf(*m, Host("films/../films/./f.glb")), "C:\\FILMS\\F.GLB");
  EXPECT_EQ(dos::DosPathOf(*m, root.path), "C:\\");
  // The host's root lies above drive C: and so on no drive.
  EXPECT_EQ(dos::DosPathOf(*m, "/"), std::nullopt);
  EXPECT_EQ(dos::HostPathOf(*m, "C:\\FILMS\\F.GLB"), Host("films/f.glb"));
  // A missing last name keeps the case given, while the folder takes its host spelling; a missing
  // folder gives no path.
  EXPECT_EQ(dos::HostPathOf(*m, "c:\\films\\New.dat"), Host("films/New.dat"));
  EXPECT_EQ(dos::HostPathOf(*m, "C:\\NODIR\\X"), std::nullopt);
  EXPECT_EQ(dos::HostPathOf(*m, "Q:\\X"), std::nullopt);

  // The deepest drive holds a path; a drive reached through a link is found either way.
  settings.drives['D'] = Host("films");
  ASSERT_EQ(symlink(Host("sub").c_str(), Host("link").c_str()), 0);
  settings.drives['E'] = Host("link");
  Start();
  EXPECT_EQ(dos::DosPathOf(*m, Host("films/f.glb")), "D:\\F.GLB");
  EXPECT_EQ(dos::DosPathOf(*m, Host("sub")), "E:\\");
  EXPECT_EQ(dos::DosPathOf(*m, Host("link")), "E:\\");
}

}  // namespace
