/*
 * Keeps a compiled tree and a message for each formula slot, counted from 1.
 */
#include "plotter/formulas/formula_trees.h"

#include "plotter/formulas/formula_compiler.h"
#include "plotter/formulas/formula_state.h"

namespace plotter {

void FormulaTrees::Compile(int slot, std::string_view text) {
  FormulaNode*& tree = trees_[size_t(slot - 1)];
  // CompileFormula refuses a pointer that is not null, so the old tree goes first.
  FreeFormula(tree);
  CompileFormula(text, tree);
  // Copied now because the next compile overwrites the shared message.
  messages_[size_t(slot - 1)] = tree ? std::string() : std::string(FormulaMessage.view());
}

void FormulaTrees::CompileSheet(const PlotterData& sheet) {
  FreeAll();
  for (int slot = 1; slot <= sheet.FormulaCount; ++slot) Compile(slot, sheet.FormulaText(slot));
}

void FormulaTrees::FreeAll() {
  for (FormulaNode*& tree : trees_) FreeFormula(tree);
  for (std::string& message : messages_) message.clear();
}

}  // namespace plotter
