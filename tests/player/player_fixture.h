#pragma once
// The player's modules run as programs on a fresh machine (virtual clock, every device, DOS),
// in graphics mode with the show's start-up done, in an empty folder of their own. Frames and
// films are written with the frame assembler; keys reach the machine at given moments.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "player/drawing/frame_viewport.h"
#include "player/frame/frame_file.h"
#include "player/show/command_line.h"
#include "player/show/show_state.h"
#include "tests/support/program_fixture.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"
#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace player_test {

// The show's state as the player's start-up leaves it.
inline void ResetShowState() {
  toolkit::InitViewMath();
  toolkit::ViewState = {};
  player::FrameHeader = {};
  player::ShowStateInit();
  player::FrameCommand = player::kStayOnFrame;
  player::InsideFrameViewport = false;
  player::AutoShow = false;
  player::AutoDelay = 0;
  player::StartFrame = 0;
}

class PlayerTest : public rtl_test::ProgramTest {
 protected:
  // The body with the show's machine ready; its exit code (0 when it returns). The frame stream
  // is closed at its end, however it ends.
  int RunShow(const std::function<void()>& body) {
    return Run([&] {
      struct CloseFrame {
        ~CloseFrame() { player::FrameStream.Close(); }
      } closeFrame;
      ResetShow();
      body();
    });
  }

  static void PutFrame(const std::string& name, std::string_view text) {
    const std::vector<uint8_t> bytes = frameasm::Assemble(text);
    PutHostFile(name, std::string(bytes.begin(), bytes.end()));
  }
  static void PutFilm(const std::string& name, const std::vector<std::string>& frames,
                      const frameasm::FilmOptions& options = {}) {
    const std::vector<uint8_t> bytes = frameasm::WriteFilm(frames, options);
    PutHostFile(name, std::string(bytes.begin(), bytes.end()));
  }

  // A key (scan code, character) that reaches the machine ms milliseconds from now.
  static void KeyAfter(uint64_t ms, uint8_t scan, uint8_t character) {
    pc::InputEvent key{};
    key.due = pc::M().Now() + pc::FromMs(ms);
    key.kind = pc::InputKind::KeyDown;
    key.scan = scan;
    key.character = character;
    pc::M().QueueInput(key);
  }

  // From now on, the name of every file the program opens is written down.
  void WatchOpens() {
    const pc::FarPtr dos = pc::M().GetIntVec(0x21);
    pc::M().SetIntVec(0x21, pc::M().RegisterHandler([this, dos](pc::Regs& r) {
      if (r.ah == 0x3D) opened.push_back(NameAt(pc::Linear(r.ds, r.dx)));
      pc::M().Call(dos, r);
    }));
  }

  std::vector<std::string> opened;

 private:
  static std::string NameAt(uint32_t linear) {
    std::string name;
    for (char c; (c = char(pc::M().Peek(linear))) != 0; ++linear) name += c;
    return name;
  }

  static void ResetShow() {
    int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
    graph::InitGraph(driver, mode, "");
    toolkit::InitGraphStateStack();
    ResetShowState();
  }
};

}  // namespace player_test
