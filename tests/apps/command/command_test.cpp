// The command interpreter stand-in: its reading of a command, and the program run headless.

#include <gtest/gtest.h>

#include <string>

#include "apps/command/interpreter.h"
#include "tests/support/installation.h"

namespace {

using exectest::Installation;
using exectest::Reported;

// Whether a name counts as internal depends on where the command word ends: "dir/w", "cd.." and
// "echo." still do, while "dirt", "cdrom" and "dir.exe" are programs. Case does not matter, and a
// bare drive is a command but "c:prog" is not.
TEST(Command, InternalCommandsAndBatchFilesAreKnown) {
  for (const char* internal : {"dir", "DIR", "dir/w", "cd\\", "cd..", "echo.", "Copy", "c:", "EXIT"})
    EXPECT_TRUE(command::IsInternalCommand(internal)) << internal;
  for (const char* program : {"dirt", "dir.exe", "prog", "c:prog", "cdrom", "/tmp/x"})
    EXPECT_FALSE(command::IsInternalCommand(program)) << program;
  EXPECT_TRUE(command::IsBatchFile("RUN.BAT"));
  EXPECT_TRUE(command::IsBatchFile("c:\\x\\run.bat"));
  EXPECT_FALSE(command::IsBatchFile("RUN.BATCH"));
}

TEST(Command, InvocationAndWords) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(command::SplitWords("  prog\t a  b "), (Words{"prog", "a", "b"}));
  EXPECT_TRUE(command::SplitWords("   ").empty());
  // The option is taken in either case, after another option such as "/e:512", and with the
  // program name glued on. Without it, once is false even when a word is given.
  const command::Invocation upper = command::ReadInvocation({"/C", "prog", "1"});
  EXPECT_TRUE(upper.once);
  EXPECT_EQ(upper.words, (Words{"prog", "1"}));
  EXPECT_EQ(command::ReadInvocation({"/e:512", "/c", "prog"}).words, (Words{"prog"}));
  EXPECT_EQ(command::ReadInvocation({"/cprog", "x"}).words, (Words{"prog", "x"}));
  EXPECT_FALSE(command::ReadInvocation({}).once);
  EXPECT_FALSE(command::ReadInvocation({"prog"}).once);
}

TEST(Command, RunsTheProgramDirectlyAndEndsAsItEnded) {
  Installation inst;
  for (const char* option : {"/C", "/c"}) {
    const auto result = inst.Run({"command", option, inst / "exec_child", "6", "report"}, "wait 50\nkey Enter\n");
    EXPECT_EQ(result.exitCode, 6) << option << "\n" << result.err;
    // The first field is the number of parameters: the child sees "6" and "report" and none of the
    // interpreter's own.
    EXPECT_EQ(Reported(result.out, "params"), "2|6|report") << option;
  }
  // Through EXEC of a parent: the interpreter is ours by name, and hands on an abnormal end.
  const auto result = inst.Run({"exec_parent", "C:\\DOS\\COMMAND.COM", "/C", inst / "exec_child", "1", "kill"},
                               "wait 50\nkey Enter\n");
  // This 0 is the parent's own end; the child's appears in the parent's report.
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Reported(result.out, "exit"), "0200");
}

TEST(Command, InternalCommandsAndBatchFilesAreRefusedInOneLine) {
  Installation inst;
  testsupport::WriteFile(inst / "RUN.BAT", "echo hi\r\n");
  // Plain "run" has to find the RUN.BAT written above and be refused like it.
  for (const char* command : {"dir", "RUN.BAT", "run", "cd\\"}) {
    const auto result = inst.Run({"command", "/c", command});
    EXPECT_EQ(result.exitCode, 1) << command;
    EXPECT_NE(result.out.find("не выполняются"), std::string::npos) << command << ": " << result.out;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
  }
  // A name that cannot be found also ends with 1, and the output has to name it.
  const auto missing = inst.Run({"command", "/c", "nosuch", "1"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.out.find("nosuch"), std::string::npos) << missing.out;
}

TEST(Command, WithoutCommandReadsLinesUntilExit) {
  Installation inst;
  // Headless without a script no key can come: it ends at once.
  EXPECT_EQ(inst.Run({"command"}).exitCode, 0);
  // A child's parameters are DOS text: "a/b" is no host path to it.
  const std::string script = "type " + (inst / "exec_child") + " 4 report a/b\nkey Enter\nwait 100\nkey Enter\n" +
                             "wait 100\ntype EXIT\nkey Enter\n";
  // The script types a program line, later sends another Enter and finally types EXIT; the report
  // of three parameters shows that "a/b" arrived unchanged.
  const auto result = inst.Run({"command"}, script);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Reported(result.out, "params"), "3|4|report|a/b");
  EXPECT_NE(result.out.find(">"), std::string::npos) << result.out;  // the prompt
}

}  // namespace
