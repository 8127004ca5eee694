#include "plotter/formulas/formula_compiler.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "formula_test_support.h"
#include "plotter/formulas/formula_state.h"
#include "plotter/formulas/function_library.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using formula_test::Message;
using formula_test::Tree;
using plotter::FormulaNode;
using plotter::NodeKind;

// The function names by number, from 1: the one-argument functions (number 1 is the leading
// minus) and the three-argument ones.
const char* const kFunction1Names[] = {"-",      "sin",    "cos",   "ln",    "exp",   "abs",   "sqrt",
                                       "arcsin", "arccos", "arctg", "sh",    "ch",    "th",    "arcsh",
                                       "arcch",  "arcth",  "tg",    "deg",   "rad",   "trunc", "round",
                                       "rnd",    "ed",     "frac",  "sgn",   "gamma", "si",    "ci"};
const char* const kFunction3Names[] = {"integral", "addx", "addy", "mulx", "muly"};

// The tree as a prefix expression: (op left right), (name args...), numbers and x1..y100.
std::string Shape(const FormulaNode* node) {
  if (!node) return "null";
  std::ostringstream out;
  out.precision(12);
  switch (node->kind) {
    case NodeKind::Constant:
      out << rtl::ToDouble(node->value);
      break;
    case NodeKind::Variable:
      out << (node->index <= 100 ? 'x' : 'y') << (node->index <= 100 ? node->index : node->index - 100);
      break;
    case NodeKind::BinaryOperator:
      out << '(' << node->op << ' ' << Shape(node->args[0]) << ' ' << Shape(node->args[1]) << ')';
      break;
    case NodeKind::Function1:
      out << '(' << kFunction1Names[node->number - 1u] << ' ' << Shape(node->args[0]) << ')';
      break;
    case NodeKind::Function3:
      out << '(' << kFunction3Names[node->number - 1u] << ' ' << Shape(node->args[0]) << ' '
          << Shape(node->args[1]) << ' ' << Shape(node->args[2]) << ')';
      break;
  }
  return out.str();
}

const std::map<int, std::string> kErrorTexts = {
    {0, "Указатель не пуст"},
    {2, "Отсутствует операнд"},
    {3, "Несоответствие скобок"},
    {4, "Ошибка в вещественной константе"},
    {5, "Неверное имя функции"},
    {6, "Пустая формула "},
    {7, "Не хватает памяти"},
    {8, "Много операндов"},
    {9, "Индекс переменной больше 100"},
    {11, "Неправильный идентификатор переменной"},
};

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct Case {
  std::string text;  // UTF-8
  std::string shape;  // the tree's shape, or empty when an error is expected
  int error = -1;
};

const std::string kPi = "3.14159265359";
const std::string kE = "2.71828182846";
const int kNesting = 64;  // how deep parentheses and calls nest; deeper is out of memory

const Case kCases[] = {
    // Empty texts and help.
    {"", "", 6},
    {"   ", "", 2},
    {"Help", "", 11},
    // Names compare in lower case; a function name must touch its '('.
    {"PI", kPi},
    {"Pi", kPi},
    {" pi ", kPi},
    {"pie", "", 11},
    {"e", kE},
    {"E", kE},
    {"pi(2)", kPi},
    {"SIN(x1)", "(sin x1)"},
    {"sin (x1)", "", 11},
    {"sin( x1 )", "(sin x1)"},
    {"foo(1)", "", 5},
    {"синус(1)", "", 5},
    // Variables and their indices.
    {"x1", "x1"},
    {"x100", "x100"},
    {"Y100", "y100"},
    {"y 1", "", 4},
    {"x101", "", 9},
    {"x65537", "", 9},  // would wrap onto X1 in 16 bits
    {"y99999", "", 9},
    {"x0", "", 11},
    {"Y0", "", 11},  // would read X100
    {"x.", "", 11},
    {"X.5", "", 11},
    {"xa1", "", 4},
    {"x", "", 4},
    {"z1", "", 11},
    {"Х1", "", 11},  // Cyrillic Х
    {"xд1", "", 4},
    // Numbers.
    {"2 + 3", "(+ 2 3)"},
    {"2 3", "2"},
    {"1.5 2", "1.52"},
    {"1. 5", "1"},
    {"1.5E2", "150"},
    {"1.5 E2", "150"},
    {"15E-1", "1.5"},
    {"15E+1", "150"},
    {"2e3", "2"},
    {"1E", "", 4},
    {"1E-", "", 4},
    {"1E.", "1"},
    {".5", "0.5"},
    {".", "0"},
    {"1E50", "10000000000"},  // beyond the range: the power saturates at 1E10
    {"1E-50", "0"},
    {"1.25E99999", "12500000000"},
    {"1" + Repeat("0", 50), "10000000000"},
    // Precedence and grouping.
    {"-X1+2*Y3", "(+ (- x1) (* 2 y3))"},
    {"+5", "5"},
    {"-2^2", "(- (^ 2 2))"},
    {"2^3^2", "(^ (^ 2 3) 2)"},
    {"1-2-3", "(- (- 1 2) 3)"},
    {"8/4*2", "(* (/ 8 4) 2)"},
    {"1+2*3^x1", "(+ 1 (* 2 (^ 3 x1)))"},
    {"2*-3", "", 2},
    {"2*(-3)", "(* 2 (- 3))"},
    {"2^-1", "", 2},
    {"()", "", 2},
    {"(1+2", "", 3},
    {"(1+2))", "(+ 1 2)"},
    {"sqrt(x1)*", "", 2},
    {"1,2", "1"},
    // Calls.
    {"sin(1,2)", "", 8},
    {"sin(1", "", 3},
    {"sin(1 2)", "", 3},
    {"integral(0,1)", "", 2},
    {"integral(0,1,X1)", "(integral 0 1 x1)"},
    {"MulY(x1, y2, -1)", "(muly x1 y2 (- 1))"},
    {"integral( 0,1,x1)", "", 2},  // no blank is skipped after the '(' of these calls
    {"integral(0,1,x1,2)", "", 8},
    {"integral(0,1,x1", "", 3},
    {"integral(0,1,sin(xi))", "", 3},  // the running variable leaves its 'i' unread
    {"integral(0,xi,1)", "", 4},       // which is read in the last argument only
    // Depth: nesting is bounded, long chains are not.
    {Repeat("(", 255), "", 7},
    {Repeat("(", kNesting - 1) + "1" + Repeat(")", kNesting - 1), "1"},
    {Repeat("(", kNesting) + "1" + Repeat(")", kNesting), "", 7},
    {Repeat("-(", kNesting), "", 7},
    {Repeat("(", 20), "", 2},
    {Repeat("(", 20) + "1", "", 3},
    {Repeat("1+", 127) + "1", Repeat("(+ ", 127) + "1" + Repeat(" 1)", 127)},
    {"11" + Repeat("+1", 126) + "+1", "", 2},  // cut at 255 characters, after the last '+'
};

TEST(FormulaCompiler, CompilesTheTextsOrReportsTheFirstError) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("text: " + c.text.substr(0, 60));
    plotter::FormulaErrorCode = 99;
    Tree tree(c.text);
    if (c.error < 0) {
      EXPECT_EQ(plotter::FormulaCompileError, 0);
      EXPECT_EQ(plotter::FormulaErrorCode, 99);
      EXPECT_EQ(Message(), "");
      EXPECT_EQ(Shape(tree.root), c.shape);
    } else {
      EXPECT_EQ(plotter::FormulaCompileError, 1);
      EXPECT_EQ(plotter::FormulaErrorCode, c.error);
      EXPECT_EQ(Message(), kErrorTexts.at(c.error));
      EXPECT_EQ(tree.root, nullptr) << "a failed compile leaves no tree";
    }
  }
}

TEST(FormulaCompiler, HelpMakesNoTreeAndNoError) {
  Tree failed("(");
  Tree help("help");
  EXPECT_EQ(help.root, nullptr);
  EXPECT_EQ(plotter::FormulaCompileError, 0);
  EXPECT_EQ(plotter::FormulaErrorCode, 2) << "the last error's code stays";
  EXPECT_EQ(Message(), "Просмотр помощи");
}

TEST(FormulaCompiler, RefusesATreeThatIsNotEmpty) {
  Tree tree("x1+1");
  FormulaNode* const before = tree.root;
  plotter::CompileFormula("2", tree.root);
  EXPECT_EQ(plotter::FormulaCompileError, 1);
  EXPECT_EQ(plotter::FormulaErrorCode, 0);
  EXPECT_EQ(Message(), kErrorTexts.at(0));
  EXPECT_EQ(tree.root, before);
  EXPECT_EQ(Shape(tree.root), "(+ x1 1)");
}

// The constants' bytes, exponent first, as stored sheets and the evaluation rely on.
TEST(FormulaCompiler, ConstantsAndNumbersHaveTheirExactBytes) {
  const struct {
    const char* text;
    rtl::Real48 value;
  } cases[] = {
      {"pi", {{0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49}}},
      {"e", {{0x82, 0xA3, 0x58, 0x54, 0xF8, 0x2D}}},
      {"0.5", {{0x80, 0x00, 0x00, 0x00, 0x00, 0x00}}},
      {"-0.5", {{0x80, 0x00, 0x00, 0x00, 0x00, 0x00}}},  // the minus is a node of its own
  };
  for (const auto& c : cases) {
    Tree tree(c.text);
    ASSERT_NE(tree.root, nullptr) << c.text;
    const FormulaNode* constant = tree.root->kind == NodeKind::Function1 ? tree.root->args[0] : tree.root;
    ASSERT_EQ(constant->kind, NodeKind::Constant) << c.text;
    EXPECT_EQ(constant->value, c.value) << c.text;
  }
}

TEST(FormulaCompiler, EveryFunctionNameCompilesToItsNumber) {
  // Number 1, the minus, is no name: it cannot be typed in front of a '('.
  for (size_t i = 1; i < std::size(kFunction1Names); ++i) {
    Tree tree(std::string(kFunction1Names[i]) + "(x1)");
    ASSERT_NE(tree.root, nullptr) << kFunction1Names[i];
    EXPECT_EQ(tree.root->kind, NodeKind::Function1);
    EXPECT_EQ(tree.root->number, i + 1);
  }
  EXPECT_EQ(Shape(Tree("-(x1)").root), "(- x1)");
  for (size_t i = 0; i < std::size(kFunction3Names); ++i) {
    Tree tree(std::string(kFunction3Names[i]) + "(1,2,3)");
    ASSERT_NE(tree.root, nullptr) << kFunction3Names[i];
    EXPECT_EQ(tree.root->kind, NodeKind::Function3);
    EXPECT_EQ(tree.root->number, i + 1);
  }
}

TEST(FormulaCompiler, FreeFormulaLeavesNothingAllocated) {
  FormulaNode* tree = nullptr;
  plotter::FreeFormula(tree);  // a null tree is left alone
  EXPECT_EQ(tree, nullptr);
  for (const Case& c : kCases) {
    plotter::CompileFormula(pc::Utf8ToCp866(c.text), tree);
    plotter::FreeFormula(tree);
    EXPECT_EQ(tree, nullptr);
  }
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

}  // namespace
