#pragma once
// The compiled formulas of a plotter screen: one tree for each of the sheet's 20 formula slots,
// made from the slot's text and freed when the text changes and when the screen closes. A slot
// whose compile made no tree (an error, or the help text) keeps what the compiler said of it.

#include <array>
#include <string>

#include "plotter/formulas/formula_node.h"
#include "plotter/sheet/plotter_data.h"

namespace plotter {

class FormulaTrees {
 public:
  FormulaTrees() = default;
  ~FormulaTrees() { FreeAll(); }
  FormulaTrees(const FormulaTrees&) = delete;
  FormulaTrees& operator=(const FormulaTrees&) = delete;

  // Slots 1..20.
  const FormulaNode* Tree(int slot) const { return trees_[size_t(slot - 1)]; }
  // FormulaMessage as the compile of a slot without a tree left it (CP866).
  const std::string& Message(int slot) const { return messages_[size_t(slot - 1)]; }

  // Frees the slot's tree and compiles text into it; FormulaCompileError, FormulaErrorCode and
  // FormulaMessage tell the outcome.
  void Compile(int slot, std::string_view text);
  // Every tree freed, then slots 1..FormulaCount compiled from the sheet's texts.
  void CompileSheet(const PlotterData& sheet);
  void FreeAll();

 private:
  std::array<FormulaNode*, kFormulaSlots> trees_{};
  std::array<std::string, kFormulaSlots> messages_;
};

}  // namespace plotter
