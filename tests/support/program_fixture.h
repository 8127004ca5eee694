#pragma once
// Runs test bodies as programs on a fresh machine (virtual clock, every device, DOS), each in an
// empty folder of its own that is the current directory while it runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pc/virtual_clock.h"
#include "platform/rtl/program.h"

namespace rtl_test {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::random_device random;
    do {
      folder_ = std::filesystem::temp_directory_path() / ("rtl-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(folder_));
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  // The body as a program with these parameters; its exit code.
  int Run(const std::function<void()>& body, const std::vector<std::string>& parameters = {}) {
    std::vector<std::string> words{"rtl_test_program"};
    words.insert(words.end(), parameters.begin(), parameters.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return rtl::RunProgram(int(words.size()), argv.data(), rtl::ProgramInfo{"TEST.EXE"},
                           [](const pc::Settings&) { return std::make_unique<pc::VirtualClock>(); }, body);
  }

  const std::filesystem::path& Folder() const { return folder_; }

  static std::string HostFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void PutHostFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path previous_, folder_;
};

}  // namespace rtl_test
