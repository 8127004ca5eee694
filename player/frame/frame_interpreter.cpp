#include "player/frame/frame_interpreter.h"

#include "platform/graph/graph.h"
#include "platform/textkit/crt.h"
#include "player/drawing/animation_records.h"
#include "player/drawing/drawing_records.h"
#include "player/drawing/drawing_state.h"
#include "player/drawing/frame_text.h"
#include "player/drawing/frame_viewport.h"
#include "player/elements/trailing_block.h"
#include "player/frame/frame_file.h"
#include "player/frame/frame_records.h"
#include "player/objects/object_records.h"
#include "player/show/show_paths.h"
#include "player/show/show_state.h"
#include "player/show/unopened_files.h"
#include "player/view/show_cursor.h"
#include "player/view/status_bar.h"
#include "toolkit/services/mouse/soft_cursor.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace player {

namespace {

constexpr uint8_t kEsc = 27;

class Run {
 public:
  Run(bool animate, bool paced) : in_(FrameStream), animate_(animate), paced_(paced) {}

  void Records() {
    while (!in_.Ended() && !FrameStream.Eof()) {
      const int16_t opcode = in_.Word();
      if (!in_.Ended()) Record(opcode);
      CheckKeys();
    }
  }

 private:
  void Record(int16_t opcode);
  void SetFontName();
  void Pace();
  void CheckKeys();

  // A record read and, when the stream gave it whole, acted on; the pacing comes before the
  // reading, after it, or not at all, as the opcode table has it for the record's kind.
  template <class Read, class Action>
  void Unpaced(Read read, Action action) {
    const auto record = read(in_);
    if (!in_.Ended()) action(record);
  }
  template <class Read, class Action>
  void PacedBefore(Read read, Action action) {
    Pace();
    Unpaced(read, action);
  }
  template <class Read, class Action>
  void PacedAfter(Read read, Action action) {
    const auto record = read(in_);
    if (in_.Ended()) return;
    Pace();
    action(record);
  }

  FrameReader in_;
  bool animate_;
  bool paced_;
};

void SetTextHeight(rtl::Real48 height) {
  TextScale = height;
  ResetTextScale();
}

void SetDrawingColour(int16_t colour) {
  graph::SetColor(uint16_t(colour));
  ApplyFillPattern(uint16_t(colour));
}

int16_t ReadValue(FrameReader& in) { return in.Word(); }

void Run::Record(int16_t opcode) {
  using namespace opcode;
  if (opcode >= kFirstCharacter && opcode <= kLastCharacter)
    return PacedBefore([opcode](FrameReader& in) { return ReadCharacter(in, opcode); }, DrawCharacter);
  const auto picture = [opcode](FrameReader& in) { return ReadPicture(in, opcode); };
  switch (opcode) {
    case kFloodFill: return PacedAfter(ReadFloodFill, FloodFillRegion);
    case kRegionMove: return PacedBefore(ReadRegionMove, MoveRegion);
    case kMovingImage:
      return Unpaced(ReadMovingImage, [this](const MovingImageRecord& r) { MoveScreenImage(in_, r, [this] { Pace(); }); });
    case kRegionRotation: return PacedAfter(ReadRegionRotation, RotateRegionRecord);
    case kDrawingColour: return Unpaced(ReadValue, SetDrawingColour);
    case kBackground: return Unpaced(ReadValue, SetFrameBackground);
    case kLineStyle: return Unpaced(ReadLineStyle, [](const LineStyleRecord& r) { SelectLineStyle(r.index, r.thickness); });
    case kFillPattern: return Unpaced(ReadValue, SelectFillPattern);
    case kTextHeight: return Unpaced([](FrameReader& in) { return in.Real(); }, SetTextHeight);
    case kPause: return Unpaced(ReadValue, [](int16_t value) { PauseMode = value == 1; });
    case kMelodyObject: return PacedBefore(ReadFileObject, PlaceMelodyObject);
    case kPlotterObject: return PacedBefore(ReadPlotterObject, PlacePlotterObject);
    case kFigureAnimation:
      return PacedBefore(ReadFigureMotion, [this](const FigureMotionRecord& r) { AnimateFigureRecord(in_, r, animate_); });
    case kSoundObject: return PacedBefore(ReadFileObject, PlaceSoundObject);
    case kPicture: return PacedBefore(picture, ShowPictureRecord);
    case kUnusedValue43:
    case kUnusedValue44: return Unpaced(ReadValue, [](int16_t) {});
    case kFilledQuadrilateral: return PacedBefore(ReadQuadrilateral, FillQuadrilateral);
    case kErasedQuadrilateral: return PacedBefore(ReadQuadrilateral, EraseQuadrilateral);
    case kFigure: return PacedBefore(ReadPointGraph, DrawFigure);
    case kWindowRunObject: return PacedBefore(ReadWindowRun, PlaceWindowRunObject);
    case kFrameLinkObject: return PacedBefore(ReadFrameLink, PlaceFrameLinkObject);
    case kFontName: return SetFontName();
    case kTrailingBlock:
      // The annotation block is the file's last record and belongs to no drawing: it is read
      // into memory, the command stream ends at it, and the frame file stays as it is.
      LoadTrailingBlock(in_);
      return in_.End();
    case kObjectDelay: return Unpaced(ReadValue, [](int16_t delay) { ObjectDelay = delay; });
    case kFilledPolygon: return PacedBefore(ReadPolygon, FillPolygonRecord);
    case kRunCommandObject: return PacedBefore(ReadRunCommand, PlaceRunCommandObject);
    case kSprayedSquares: return PacedBefore(ReadSpray, [this](const SprayRecord& r) { SpraySquares(in_, r); });
    case kTextFile: return PacedBefore(ReadTextFile, ShowTextFileRecord);
    case kPictureWithEffect: return PacedBefore(picture, ShowPictureRecord);
    case kMorph:
      // Paced after its step count, before the rest.
      return PacedAfter(ReadValue, [this](int16_t steps) {
        Unpaced([steps](FrameReader& in) { return ReadMorph(in, steps); },
                [this](const MorphRecord& r) { MorphFigure(in_, r, animate_); });
      });
    case kTableRows: return Unpaced(ReadTableRows, DrawTableRowsRecord);
    case kRunAndBranchObject:
      return PacedBefore([](FrameReader& in) { return ReadRunAndBranch(in, false); }, PlaceRunAndBranchObject);
    case kWindowRunAndBranchObject:
      return PacedBefore([](FrameReader& in) { return ReadRunAndBranch(in, true); }, PlaceWindowRunAndBranchObject);
    case kRunWithConfigObject: return PacedBefore(ReadRunWithConfig, PlaceRunWithConfigObject);
    default:
      if (opcode < kLowestCommand) return SkipUnlistedRecord(in_);
      return in_.End();  // a word from -32000 up that is no character
  }
}

void Run::SetFontName() {
  const std::string name = in_.Text(kFontNameCapacity);
  if (in_.Ended()) return;
  FontName = FrameFontName(DirectoryPart(FrameStream.FullName()), name);
  ResetTextScale();
  if (toolkit::CurrentFontName.empty()) ReportIfUnopenable("font", FontName);
}

void Run::Pace() {
  if (!paced_) return;
  textkit::Delay(uint16_t(ObjectDelay));
  if (!PauseMode) return;
  LeaveFrameViewport();
  DrawStatusBar();
  ShowPauseMark();
  WaitForInput();
  ErasePauseMark();
  EnterFrameViewport();
}

void Run::CheckKeys() {
  if (!textkit::KeyPressed()) return;
  FrameCommand = textkit::ReadKey();
  if (textkit::KeyPressed()) FrameCommand = textkit::ReadKey();
  if (FrameCommand == kEsc) in_.End();
}

}  // namespace

void InterpretFrame(bool animate, bool paced) {
  toolkit::PrepareSoftCursor();
  EraseShowCursor();
  ResetFrameLists();
  DrainKeyboard();
  FrameStream.Seek(kCommandStreamStart);
  EnterFrameViewport();
  graph::ClearViewPort();
  SetShowTextStyle();
  PauseMode = false;
  Run(animate, paced).Records();
  LeaveFrameViewport();
}

}  // namespace player
