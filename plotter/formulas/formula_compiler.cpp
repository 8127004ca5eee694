/*
 * Turns formula text into a node tree by recursive descent: Expression reads terms, Term factors,
 * Factor primaries, and Primary goes back to Expression for brackets and call arguments. All steps
 * share one read position that only moves forward, and blanks are mostly skipped after a token,
 * not before it. A failing step records its error in the shared formula state and returns null,
 * which unwinds the whole descent. CompileFormula runs the checks that come first and hands the
 * finished tree to the caller, who releases it with FreeFormula.
 */
#include "plotter/formulas/formula_compiler.h"

#include <memory>
#include <new>
#include <optional>
#include <string>

#include "platform/pc/cp866.h"
#include "plotter/formulas/formula_state.h"
#include "plotter/formulas/function_library.h"

namespace plotter {
namespace {

constexpr size_t kTextCapacity = 255;

std::string_view ErrorTextUtf8(uint8_t code) {
  switch (code) {
    case kTreeNotEmpty: return "Указатель не пуст";
    case kOperandMissing: return "Отсутствует операнд";
    case kBracketMismatch: return "Несоответствие скобок";
    case kBadRealConstant: return "Ошибка в вещественной константе";
    case kBadFunctionName: return "Неверное имя функции";
    case kEmptyFormula: return "Пустая формула ";
    case kOutOfMemory: return "Не хватает памяти";
    case kTooManyOperands: return "Много операндов";
    case kIndexAbove100: return "Индекс переменной больше 100";
    default: return "Неправильный идентификатор переменной";
  }
}

// Sets flag, code and text together. A successful compile clears the flag but not
// FormulaErrorCode, so the code means something only while FormulaCompileError is 1.
void SetFormulaError(uint8_t code) {
  FormulaCompileError = 1;
  FormulaErrorCode = code;
  FormulaMessage = pc::Utf8ToCp866(ErrorTextUtf8(code));
}

// Frees the node with everything below it, so dropping a NodePtr drops the whole subtree.
// FreeFormula nulls only this function's copy of the pointer.
struct TreeDeleter {
  void operator()(FormulaNode* node) const { FreeFormula(node); }
};
using NodePtr = std::unique_ptr<FormulaNode, TreeDeleter>;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Latin letters and the Cyrillic А..Я, а..п, р..я of CP866.
bool IsNameLetter(char c) {
  const auto u = uint8_t(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 0x80 && u <= 0xAF) ||
         (u >= 0xE0 && u <= 0xEF);
}

// Gives the position counted from 1, or 0 when the name is absent. For functions the position is
// stored in the node and later selects the table entry, so the order of the name arrays must match
// the evaluator's table.
template <size_t N>
int FindName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return int(i) + 1;
  return 0;
}

// One compile in progress. Every step returns null once an error is set, and the callers
// return at once, so the first error wins and no further text is read. Subtrees are owned
// while they are built, so an error frees whatever was built so far.
class Compiler {
 public:
  explicit Compiler(std::string_view text) : text_(text) {}

  NodePtr Expression() {
    // Counts this level before the test and uncounts it on every return, errors included. The
    // limit bounds the recursion, since each bracket or call argument comes back here.
    const NestingGuard guard(nesting_);
    if (nesting_ > kMaxFormulaNesting) return Fail(kOutOfMemory);
    char sign = 0;
    if (At('+') || At('-')) {
      sign = text_[pos_];
      NextChar();
    }
    NodePtr first = Term();
    // The sign covers the whole first term, so -2^2 is -(2^2) = -4. Function 1 is negation, and a
    // leading plus leaves no node. A sign is read only at the start of an expression: 2*-3 fails
    // with kOperandMissing.
    if (first && sign == '-') first = Call1(1, std::move(first));
    return Chain(std::move(first), "+-", &Compiler::Term);
  }

  void SkipBlanks() {
    while (At(' ')) ++pos_;
  }

 private:
  using Operand = NodePtr (Compiler::*)();

  struct NestingGuard {
    explicit NestingGuard(int& depth) : depth_(depth) { ++depth_; }
    ~NestingGuard() { --depth_; }
    int& depth_;
  };

  NodePtr Term() { return Chain(Factor(), "*/", &Compiler::Factor); }
  NodePtr Factor() { return Chain(Primary(), "^", &Compiler::Primary); }

  // first, then while at one of ops: the operator and another operand, grouping to the left.
  NodePtr Chain(NodePtr first, std::string_view ops, Operand operand) {
    NodePtr tree = std::move(first);
    // Each round makes the tree so far the left operand of a new node: 8-3-2 becomes (8-3)-2 = 3,
    // and 2^3^2 becomes (2^3)^2 = 64, not 2^9.
    while (tree && pos_ < text_.size() && ops.find(text_[pos_]) != std::string_view::npos) {
      const char op = text_[pos_];
      NextChar();
      NodePtr right = (this->*operand)();
      if (!right) return nullptr;
      NodePtr node = NewNode(NodeKind::BinaryOperator);
      if (!node) return nullptr;
      node->op = op;
      // Ownership passes to the node only now that it exists; had the allocation failed, both
      // operands would have been freed by their own pointers.
      node->args[0] = tree.release();
      node->args[1] = right.release();
      tree = std::move(node);
    }
    return tree;
  }

  NodePtr Primary() {
    if (pos_ >= text_.size()) return Fail(kOperandMissing);
    const std::string_view name = ReadName();
    const std::string lower = LowerCaseName(name);
    // The whole run of letters must match, so exp is not taken for the constant e followed by
    // other text.
    if (const int constant = FindName(ConstantNames, lower)) {
      pos_ += name.size();
      SkipBlanks();
      return ConstantNode(constant == 1 ? kPi : kE);
    }
    const char c = text_[pos_];
    if (IsDigit(c) || c == '.') return Number();
    if (c == '(') {
      NextChar();
      NodePtr inner = Expression();
      if (!inner) return nullptr;
      if (!At(')')) return Fail(kBracketMismatch);
      NextChar();
      return inner;
    }
    // The bracket must touch the name. With a blank between, as in "sin (X1)", the name is treated
    // as a variable and fails with kBadVariableName.
    const size_t after = pos_ + name.size();
    if (after < text_.size() && text_[after] == '(') {
      if (const int number = FindName(Function1Names, lower)) {
        pos_ = after + 1;
        SkipBlanks();
        return CloseCall(Call1(number, Expression()));
      }
      if (const int number = FindName(Function3Names, lower)) {
        pos_ = after + 1;
        return Call3(number);
      }
      return Fail(kBadFunctionName);
    }
    return Variable(name);
  }

  // A Function1 node over arg (null when arg is).
  NodePtr Call1(int number, NodePtr arg) {
    if (!arg) return nullptr;
    NodePtr node = NewNode(NodeKind::Function1);
    if (!node) return nullptr;
    node->number = uint8_t(number);
    node->args[0] = arg.release();
    return node;
  }

  NodePtr Call3(int number) {
    // Made before its arguments are read and filled as they arrive, so an error in a later
    // argument also frees the earlier ones.
    NodePtr node = NewNode(NodeKind::Function3);
    if (!node) return nullptr;
    node->number = uint8_t(number);
    for (int i = 0; i < 2; ++i) {
      if (!Argument(*node, i)) return nullptr;
      // Each of the first two arguments needs a comma after it, so a call closed early, as in
      // addx(1), reports kOperandMissing.
      if (!At(',')) return Fail(kOperandMissing);
      NextChar();
    }
    // The running variable of these functions is read in the last argument only.
    const bool outer = runningVariable_;
    runningVariable_ = true;
    const bool read = Argument(*node, 2);
    runningVariable_ = outer;
    if (!read) return nullptr;
    return CloseCall(std::move(node));
  }

  bool Argument(FormulaNode& node, int i) {
    NodePtr arg = Expression();
    node.args[size_t(i)] = arg.release();
    return node.args[size_t(i)] != nullptr;
  }

  // The end of a call after its last argument.
  NodePtr CloseCall(NodePtr call) {
    if (!call) return nullptr;
    // Tested before the bracket so that sin(X1,X2) is reported as too many operands, not as a
    // bracket mismatch.
    if (At(',')) return Fail(kTooManyOperands);
    if (!At(')')) return Fail(kBracketMismatch);
    NextChar();
    return call;
  }

  NodePtr Variable(std::string_view name) {
    if (name.empty()) return Fail(kOperandMissing);
    const char letter = text_[pos_];
    // X and Y share one run of indexes: X5 is 5 and Y5 is 100 + 5 = 105.
    int base = 0;
    if (letter == 'X' || letter == 'x') {
      base = 0;
    } else if (letter == 'Y' || letter == 'y') {
      base = 100;
    } else {
      return Fail(kBadVariableName);
    }
    ++pos_;
    if (runningVariable_ && (At('i') || At('I'))) return VariableNode(base);  // 'i' stays unread
    // A letter with nothing after it, such as a lone X, fails inside Digits and so reports
    // kBadRealConstant.
    const std::optional<double> index = Digits();
    if (!index) return nullptr;
    // Compared before narrowing, so that no large index wraps onto a small one.
    if (*index > 100) return Fail(kIndexAbove100);
    if (*index < 1) return Fail(kBadVariableName);  // X0, Y0, or no digits as in "x."
    SkipBlanks();
    return VariableNode(base + int(*index));
  }

  NodePtr Number() {
    // For .5 the run before the point is empty and counts as 0, so the value is 0 + 5 * 0.1.
    const std::optional<double> whole = Digits();
    if (!whole) return nullptr;
    double value = *whole;
    if (At('.')) {
      ++pos_;
      double f = 0.1;
      while (AtDigit()) {
        value += (text_[pos_] - '0') * f;
        f *= 0.1;
        NextChar();
      }
    }
    rtl::Real48 result = FitReal(value);
    // Only a capital E starts an exponent.
    if (At('E')) {
      ++pos_;
      const bool negative = At('-');
      if (At('+') || At('-')) ++pos_;
      const std::optional<double> exponent = Digits();
      if (!exponent) return nullptr;
      static const rtl::Real48 ten = rtl::ToReal48(10.0);
      static const rtl::Real48 tenth = rtl::ToReal48(0.1);
      // A negative exponent raises 0.1 to the positive power instead of dividing: 2E-3 is 2 *
      // 0.1^3 = 0.002.
      const rtl::Real48 scale = RealPower(negative ? tenth : ten, FitReal(*exponent));
      result = FitReal(rtl::ToDouble(result) * rtl::ToDouble(scale));
    }
    SkipBlanks();
    return ConstantNode(result);
  }

  // A run of digits, blanks not skipped. No digits is an error unless a '.' stands there,
  // which reads as an empty run of value 0.
  std::optional<double> Digits() {
    // Collected in a double because an integer would overflow on a long run; with the text cut at
    // 255 characters the value stays within double's range.
    double value = 0;
    const size_t start = pos_;
    for (; AtDigit(); ++pos_) value = (value * 10 + text_[pos_]) - '0';
    if (pos_ == start && !At('.')) {
      SetFormulaError(kBadRealConstant);
      return std::nullopt;
    }
    return value;
  }

  NodePtr NewNode(NodeKind kind) {
    // The non-throwing form turns a failed allocation into an ordinary formula error instead of an
    // exception.
    NodePtr node(new (std::nothrow) FormulaNode{});
    if (!node) return Fail(kOutOfMemory);
    node->kind = kind;
    return node;
  }

  NodePtr ConstantNode(rtl::Real48 value) {
    NodePtr node = NewNode(NodeKind::Constant);
    if (node) node->value = value;
    return node;
  }

  NodePtr VariableNode(int index) {
    NodePtr node = NewNode(NodeKind::Variable);
    if (node) node->index = uint8_t(index);
    return node;
  }

  NodePtr Fail(uint8_t code) {
    SetFormulaError(code);
    return nullptr;
  }

  bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool AtDigit() const { return pos_ < text_.size() && IsDigit(text_[pos_]); }

  void NextChar() {
    ++pos_;
    SkipBlanks();
  }

  // Only looks ahead: the caller moves the position by the name's length once it knows what the
  // name is.
  std::string_view ReadName() const {
    size_t end = pos_;
    while (end < text_.size() && IsNameLetter(text_[end])) ++end;
    return text_.substr(pos_, end - pos_);
  }

  static std::string LowerCaseName(std::string_view name) {
    // Lowering goes byte by byte, so the copy has the same length as the name in the text and SIN
    // matches sin.
    std::string lower(name);
    for (char& c : lower) c = char(pc::LowCase866(uint8_t(c)));
    return lower;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int nesting_ = 0;
  bool runningVariable_ = false;
};

}  // namespace

void CompileFormula(std::string_view text, FormulaNode*& tree) {
  FormulaCompileError = 0;
  if (tree) {
    SetFormulaError(kTreeNotEmpty);
    return;
  }
  text = text.substr(0, kTextCapacity);
  if (text == "help") {
    FormulaMessage = pc::Utf8ToCp866("Просмотр помощи");
    return;
  }
  FormulaMessage = "";
  Compiler compiler(text);
  compiler.SkipBlanks();
  // Only a text of no characters counts as empty; one of blanks alone reaches Primary and reports
  // kOperandMissing.
  if (text.empty()) {
    SetFormulaError(kEmptyFormula);
    return;
  }
  tree = compiler.Expression().release();  // text after a complete expression is ignored
}

void FreeFormula(FormulaNode*& tree) {
  if (!tree) return;
  // Entries that a kind does not use are null and return at once, so no test of the kind is
  // needed.
  for (FormulaNode*& arg : tree->args) FreeFormula(arg);
  delete tree;
  tree = nullptr;
}

}  // namespace plotter
