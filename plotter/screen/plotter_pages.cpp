/*
 * Runs two formula pages on graphics page 1, one listing the formulas' values and one for entering
 * them, while the plotter picture stays on page 0. Editing stores each text in the sheet and
 * compiles it into the trees; the value page evaluates those trees with the sheet's variables, so
 * sheet and trees must describe the same formulas. Each page ends by making page 0 active and
 * visible again.
 */
#include "plotter/screen/plotter_pages.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/graph/graph.h"
#include "platform/rtl/numbers.h"
#include "plotter/formulas/formula_compiler.h"
#include "plotter/formulas/formula_evaluator.h"
#include "plotter/formulas/formula_state.h"
#include "plotter/screen/plotter_drawing.h"
#include "plotter/screen/plotter_prompt.h"
#include "toolkit/services/mouse/mouse_input.h"
#include "toolkit/ui/dialogs/line_editor.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace plotter {
namespace {

constexpr int kLineHeight = 12;
constexpr int kInnerRight = 633;  // the page's border begins at 634
constexpr uint16_t kValueColour = 2, kPromptColour = 10, kErrorColour = 12;

// Page 1 drawn on and shown, cleared, framed, with its title.
void OpenPage(std::string_view title, int titleX) {
  graph::SetActivePage(1);
  graph::SetVisualPage(1);
  graph::ClearDevice();
  graph::SetColor(3);
  graph::SetLineStyle(graph::kSolidLine, 0, 3);
  graph::Rectangle(3, 3, 636, 347);
  // DrawAxes sets no line style of its own, so the width has to be back at 1 before the page
  // closes.
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
  graph::SetColor(11);
  UsePlotterFont(kLabelFont);
  toolkit::SetStrokeJustify(graph::kLeftText, graph::kTopText);
  toolkit::StrokeOutTextXY(int16_t(titleX), 20, title);
}

void ClosePage() {
  graph::SetActivePage(0);
  graph::SetVisualPage(0);
}

std::string FormulaName(int slot) { return "F" + rtl::Str(int32_t(slot)) + "(X1..Xn,Y1..Ym)="; }

}  // namespace

void ShowFormulaValues(const PlotterData& sheet, const FormulaTrees& trees, int clickX, int clickY) {
  OpenPage("Result of your functions :", 130);
  UseBuiltInText(kValueColour);
  for (int slot = 1; slot <= sheet.FormulaCount; ++slot) {
    const int y = 60 + kLineHeight * slot;
    const std::string name = FormulaName(slot);
    if (const FormulaNode* tree = trees.Tree(slot)) {
      const double value = rtl::ToDouble(EvaluateFormula(tree, sheet.Variables()));
      toolkit::StrokeOutTextXY(200, int16_t(y), name + rtl::Str(value, 1, 5));
      continue;
    }
    toolkit::StrokeOutTextXY(200, int16_t(y), name);
    const int messageX = 200 + toolkit::StrokeTextWidth(name);
    // Without the bound of 0, negative space would become a huge size_t and the message would not
    // be cut. With 233 pixels left and a W 8 pixels wide, 29 characters fit.
    const size_t fits = size_t(std::max(0, (kInnerRight - messageX) / graph::TextWidth("W")));
    graph::SetColor(kErrorColour);
    toolkit::StrokeOutTextXY(int16_t(messageX), int16_t(y), std::string_view(trees.Message(slot)).substr(0, fits));
    graph::SetColor(kValueColour);
  }
  WaitKeyPrompt(true);
  WaitMouseRelease();
  if (toolkit::MouseState.Present) toolkit::SetMousePosition(int16_t(clickX), int16_t(clickY));
  ClosePage();
}

void EditFormulas(PlotterData& sheet, FormulaTrees& trees) {
  OpenPage("Enter your functions :", 180);
  // FormulaCount doubles as the number of the slot being edited, so entry starts again at slot 1
  // with the stored texts offered for change.
  sheet.FormulaCount = 1;
  for (;;) {
    const int slot = sheet.FormulaCount, y = 60 + kLineHeight * slot;
    UseBuiltInText(kPromptColour);
    toolkit::StrokeOutTextXY(50, int16_t(y), FormulaName(slot));
    graph::MoveTo(205, y + 8);
    rtl::String255 text(sheet.FormulaText(slot));
    toolkit::EditString(text, 0, 255, 50, 3, 9, true);
    // Stored before compiling, so that a text with an error is offered again when the loop returns
    // to the same slot.
    sheet.SetFormulaText(slot, text);
    trees.Compile(slot, text);
    if (FormulaCompileError && FormulaErrorCode == kEmptyFormula) {
      // An empty slot 3 ends the entry with a count of 2, an empty slot 1 with 0. Later slots keep
      // their texts and trees, but ShowFormulaValues stops at the count.
      sheet.FormulaCount = int16_t(slot - 1);
      break;
    }
    if (FormulaCompileError) {
      const int messageY = 90 + kLineHeight * slot;
      graph::SetColor(kErrorColour);
      toolkit::StrokeOutTextXY(100, int16_t(messageY), FormulaMessage.view());
      WaitKeyPrompt(true);
      graph::SetFillStyle(graph::kSolidFill, 0);
      graph::Bar(100, messageY, 500, messageY + 8);
      continue;
    }
    // Leaves the count at 20; one more step would index past the last tree.
    if (slot == kFormulaSlots) break;
    sheet.FormulaCount = int16_t(slot + 1);
  }
  ClosePage();
}

}  // namespace plotter
