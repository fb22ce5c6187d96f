// The formula language of expression fields: the tokens, the reader that
// yields them one at a time, the shunting-yard ordering into reverse Polish
// form, and the evaluation of that form with its function library and the
// cell references into tables.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/FdFieldValue.h>
#include <QV/Ge/GePoint3d.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stack>
#include <variant>
#include <vector>

class QVDbDatabase;
class QVDbField;
class QVDbTable;

namespace QVFieldExpr {

enum class eTokenType : int {
  None = 0,
  Number = 1,
  Minus = 2,
  UnaryMinus = 3,
  Plus = 4,
  Multiply = 5,
  Divide = 6,
  Power = 7,
  OpeningParenthesis = 8,
  ClosingParenthesis = 9,
  Function = 10,
  StartFunctionParams = 11,
  TableCell = 12,
  TableCellArray = 13,
  Divider = 14,
  Context = 15,
  ObjectId = 16,
  VectorFlag = 17,
  VectorType = 18,
};

// The start-of-arguments marker and the not-yet-evaluated mark of the
// evaluation stack.
struct STRPRM {};
struct NOTEVAL {};
using EvalVariant = std::variant<QVFdFieldValue, STRPRM, NOTEVAL>;

class Token {
 public:
  virtual ~Token() = default;
  virtual eTokenType getType() const = 0;
  virtual bool isNumber() const { return (m_kind & kValue) != 0; }
  virtual bool isOperator() const { return (m_kind & kOperator) != 0; }
  virtual bool isFunction() const { return (m_kind & kFunction) != 0; }

  void setStartContext(bool on) { m_startContext = on; }
  bool startContext() const { return m_startContext; }
  void setPopContext(bool on) { m_popContext = on; }
  bool popContext() const { return m_popContext; }

 protected:
  enum Kind : unsigned char { kValue = 1, kOperator = 2, kFunction = 4 };
  explicit Token(unsigned char kind) : m_kind(kind) {}

 private:
  bool m_startContext = false;
  bool m_popContext = false;
  unsigned char m_kind;
};
using TokenPtr = std::shared_ptr<Token>;

class IEvaluatedValue {
 public:
  IEvaluatedValue() = default;
  explicit IEvaluatedValue(QVFdFieldValue value) : m_value(std::move(value)) {}
  virtual ~IEvaluatedValue() = default;
  virtual EvalVariant getValue() const { return m_value; }
  // The held value as T; logic_error when it is a marker.
  template <class T>
  T getVal() const {
    const EvalVariant held = getValue();
    const auto* value = std::get_if<QVFdFieldValue>(&held);
    if (value == nullptr)
      throwMarker();
    T out{};
    value->get(out);
    return out;
  }

 protected:
  [[noreturn]] static void throwMarker();
  QVFdFieldValue m_value;
};

class Number : public Token, public IEvaluatedValue {
 public:
  explicit Number(double value) : Token(kValue), IEvaluatedValue(QVFdFieldValue(value)) {}
  eTokenType getType() const override { return eTokenType::Number; }
};

class Operator : public Token {
 public:
  Operator(eTokenType type, int priority, int associativity)
      : Token(kOperator), m_type(type), m_priority(priority), m_associativity(associativity) {}
  eTokenType getType() const override { return m_type; }
  int getPriority() const { return m_priority; }
  // 0 left, 1 right.
  int associativity() const { return m_associativity; }

 private:
  eTokenType m_type;
  int m_priority;
  int m_associativity;
};

class BinaryOp : public Operator {
 public:
  // "+", "-", "*", "/" or "^".
  explicit BinaryOp(wchar_t written);
};

class UnaryMinus : public Operator {
 public:
  UnaryMinus() : Operator(eTokenType::UnaryMinus, 3, 1) {}
};

class Parenthesis : public Token {
 public:
  explicit Parenthesis(eTokenType type) : Token(0), m_type(type) {}
  eTokenType getType() const override { return m_type; }

 private:
  eTokenType m_type;
};

class Function : public Token, public IEvaluatedValue {
 public:
  explicit Function(QVDB::String name) : Token(kFunction), m_name(std::move(name)) {}
  eTokenType getType() const override { return eTokenType::Function; }
  EvalVariant getValue() const override;
  const QVDB::String& name() const { return m_name; }
  bool isTable() const { return m_name == L"table"; }
  // The cached result, or the registry's answer which is then cached.
  QVFdFieldValue eval(const std::vector<QVFdFieldValue>& arguments);

 private:
  QVDB::String m_name;
  bool m_evaluated = false;
};

class StartFunctionParams : public Token, public IEvaluatedValue {
 public:
  // Takes over the function's start of a context.
  explicit StartFunctionParams(Function& function);
  eTokenType getType() const override { return eTokenType::StartFunctionParams; }
  EvalVariant getValue() const override { return STRPRM{}; }
};

struct EvaluationContext;

class TableCell : public Token {
 public:
  TableCell(QVDB::String row, QVDB::String column) : Token(kValue), m_row(std::move(row)), m_column(std::move(column)) {}
  eTokenType getType() const override { return eTokenType::TableCell; }
  const QVDB::String& row() const { return m_row; }
  const QVDB::String& column() const { return m_column; }
  std::vector<QVFdFieldValue> eval(EvaluationContext& context) const;

 private:
  QVDB::String m_row;
  QVDB::String m_column;
};

class TableCellArray : public Token {
 public:
  TableCellArray(QVDB::String firstRow, QVDB::String firstColumn, QVDB::String lastRow, QVDB::String lastColumn)
      : Token(kValue),
        m_firstRow(std::move(firstRow)),
        m_firstColumn(std::move(firstColumn)),
        m_lastRow(std::move(lastRow)),
        m_lastColumn(std::move(lastColumn)) {}
  eTokenType getType() const override { return eTokenType::TableCellArray; }
  const QVDB::String& firstRow() const { return m_firstRow; }
  const QVDB::String& firstColumn() const { return m_firstColumn; }
  const QVDB::String& lastRow() const { return m_lastRow; }
  const QVDB::String& lastColumn() const { return m_lastColumn; }
  std::vector<QVFdFieldValue> eval(EvaluationContext& context) const;

 private:
  QVDB::String m_firstRow;
  QVDB::String m_firstColumn;
  QVDB::String m_lastRow;
  QVDB::String m_lastColumn;
};

class Divider : public Token {
 public:
  Divider() : Token(0) {}
  eTokenType getType() const override { return eTokenType::Divider; }
};

class Context : public Token {
 public:
  Context() : Token(0) {}
  eTokenType getType() const override { return eTokenType::Context; }
};

// The number written in "%<\_objid N>%". It names an object only through
// the ids the field itself printed into its code, or as a handle of the
// drawing; the number is never taken for an address.
class ObjectId : public Token, public IEvaluatedValue {
 public:
  explicit ObjectId(std::uint64_t number) : Token(kValue), IEvaluatedValue(QVFdFieldValue(QVDbObjectId())), m_number(number) {}
  eTokenType getType() const override { return eTokenType::ObjectId; }
  std::uint64_t number() const { return m_number; }
  // The object named in the context, the null id when none is.
  QVDbObjectId resolve(const EvaluationContext& context) const;

 private:
  std::uint64_t m_number;
};

class VectorFlag : public Token, public IEvaluatedValue {
 public:
  explicit VectorFlag(wchar_t flag) : Token(kValue), IEvaluatedValue(QVFdFieldValue(QVDB::String(1, flag))) {}
  eTokenType getType() const override { return eTokenType::VectorFlag; }
};

class VectorType : public Token, public IEvaluatedValue {
 public:
  VectorType() : Token(kValue), IEvaluatedValue(QVFdFieldValue(L"<")) {}
  eTokenType getType() const override { return eTokenType::VectorType; }
};

struct TokensManager {
  // A token right after a "." starts and ends a context.
  template <class T, class... Args>
  static std::shared_ptr<T> createToken(eTokenType previous, Args&&... args) {
    auto token = std::make_shared<T>(std::forward<Args>(args)...);
    if (previous == eTokenType::Context) {
      token->setStartContext(true);
      token->setPopContext(true);
    }
    return token;
  }
};

class ExpressionParser {
 public:
  ExpressionParser() = default;
  explicit ExpressionParser(const QVDB::String& text) { setString(text); }
  virtual ~ExpressionParser() = default;

  void setString(const QVDB::String& text);
  void reset();
  // Null when nothing can be read at the position.
  TokenPtr getNextToken();
  // At the end (blanks ignored), and then rewound.
  bool isParseComplete();

  TokenPtr parseVector();
  TokenPtr parseContext();
  TokenPtr parseNumber(const wchar_t*& end);
  TokenPtr parseOperator();
  TokenPtr parseFunction(const wchar_t*& end);
  TokenPtr parseTableCell(const wchar_t*& end);
  TokenPtr parseObjectId(const wchar_t*& end);
  TokenPtr parseDivider();

  static bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
  static bool isLetter(wchar_t c) { return c >= L'a' && c <= L'z'; }

 protected:
  void skipBlanks();
  // Whether a "-" here is a sign.
  bool minusIsSign() const;

  QVDB::String m_text;
  const wchar_t* m_position = nullptr;
  const wchar_t* m_end = nullptr;
  eTokenType m_previous = eTokenType::None;
};

class ShantingYardParser : public ExpressionParser {
 public:
  ShantingYardParser() = default;
  explicit ShantingYardParser(const QVDB::String& text) : ExpressionParser(text) {}
  void setInput(const QVDB::String& text) { setString(text); }
  // 0 success, 1 a token cannot be read, 3 an empty text or unbalanced
  // parentheses.
  int parse();
  std::vector<TokenPtr> getTokens() const { return m_output; }

 private:
  std::vector<TokenPtr> m_output;
};

// ------------------------------------------------------------ evaluation

struct QVExprEvalResult {
  QVFdFieldValue value;
  QVDbField* field = nullptr;
  QVDbDatabase* database = nullptr;
};

struct EvaluationContext {
  QVDbField* field = nullptr;
  std::stack<QVDbTable*> tables;
  QVDbDatabase* database = nullptr;
};

// Keeps the current context on the process-wide stack while it lives.
class EvaluationContextHolder {
 public:
  explicit EvaluationContextHolder(EvaluationContext* context) { ctxt.push(context); }
  ~EvaluationContextHolder() { ctxt.pop(); }
  EvaluationContextHolder(const EvaluationContextHolder&) = delete;
  EvaluationContextHolder& operator=(const EvaluationContextHolder&) = delete;

  static std::stack<EvaluationContext*> ctxt;
  // The drawing of the current context, null outside an evaluation.
  static QVDbDatabase* currentDatabase();
};

class RPNevaluator {
 public:
  // Throws on every failure.
  QVFdFieldValue evaluate(const std::vector<TokenPtr>& tokens, EvaluationContext& context);

  static QVFdFieldValue add(const QVFdFieldValue& left, const QVFdFieldValue& right);
  static QVFdFieldValue subtract(const QVFdFieldValue& left, const QVFdFieldValue& right);
  static QVFdFieldValue multiply(const QVFdFieldValue& left, const QVFdFieldValue& right);
  static QVFdFieldValue divide(const QVFdFieldValue& left, const QVFdFieldValue& right);
  static QVFdFieldValue pow(const QVFdFieldValue& left, const QVFdFieldValue& right);
  static QVFdFieldValue negate(const QVFdFieldValue& value);
  // 0 add, 1 subtract, 2 multiply, 3 divide, 4 power.
  static QVFdFieldValue compute(const QVFdFieldValue& left, const QVFdFieldValue& right, int operation);
};

using RegistryFunction = std::function<QVFdFieldValue(const std::vector<QVFdFieldValue>&)>;

class FunctionRegistry {
 public:
  static FunctionRegistry& instance();
  void registerFunction(const QVDB::String& name, RegistryFunction function);
  // out_of_range for a name it does not hold.
  QVFdFieldValue call(const QVDB::String& name, const std::vector<QVFdFieldValue>& arguments) const;

 private:
  FunctionRegistry();
  std::map<QVDB::String, RegistryFunction> m_functions;
};

struct FunctionsForParser {
  static double sum(const std::vector<double>& values);
  static double average(const std::vector<double>& values);
  static double count(const std::vector<double>& values);
  static QVFdFieldValue evaluate(const std::vector<QVFdFieldValue>& arguments);
  static QVFdFieldValue CreateVectorQVS(const std::vector<QVFdFieldValue>& arguments);
  static QVFdFieldValue dist(const std::vector<QVFdFieldValue>& arguments);
  static double dpl(const std::vector<QVGePoint3d>& points);
  static QVGePoint3d vec(const std::vector<QVGePoint3d>& points);

  // A registry function of arguments of type T (double or a 3D point),
  // checking their count (unless 0) and their types.
  template <class T, class F>
  static RegistryFunction makeTyped(F function, size_t expectedCount);
};

// How the cells of a table are read: through the table entity's contents,
// unless a reader is put in its place.
struct TableCellReader {
  std::function<int(QVDbTable*, int row, int column)> numContents;
  std::function<QVValue(QVDbTable*, int row, int column, int content)> value;
};

struct TableCellEvaluate {
  // Appends the values of the cell's contents.
  static void evaluate(QVDbTable* table, int row, int column, std::vector<QVFdFieldValue>& out);
  // The reader in use; returns the one it replaces.
  static TableCellReader setReader(TableCellReader reader);
};

struct TableEvaluatorHelpFunctions {
  static QVDbTable* getTable(EvaluationContext& context);
  static QVDbTable* getOwnerTable(QVDbObjectId id);
  // "b3" to the indexes (2, 1); false for an empty text, one that starts
  // with no letter, or row number 0.
  static bool getRowCol(const QVDB::String& reference, unsigned& row, unsigned& column);
  static QVDbTable* table(const QVFdFieldValue& value);

  class CellsRangeIterator {
   public:
    explicit CellsRangeIterator(const TableCellArray& range);
    bool getNext(unsigned& row, unsigned& column);

   private:
    std::uint32_t m_firstRow = 0;
    std::uint32_t m_firstColumn = 0;
    std::uint32_t m_lastRow = 0;
    std::uint32_t m_lastColumn = 0;
    std::uint32_t m_row = 0;
    std::uint32_t m_column = 0;
  };
};

}  // namespace QVFieldExpr

// Parses and evaluates one formula: 0 with the result's value; otherwise the
// parse result or 1, with the value "####".
int evaluateExpr(const QVDB::String& formula, QVFieldExpr::QVExprEvalResult& result);
