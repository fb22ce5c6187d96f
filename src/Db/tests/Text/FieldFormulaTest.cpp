// The formula language of expression fields: the order the parser puts the
// tokens in and its results, the evaluation with its arithmetic by type,
// vectors, the function library, cell references and ranges over a small
// table, and the refusal of object numbers that name nothing.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/FdFieldValue.h>

#include "Database/DatabaseImpl.h"
#include "Table/DbTableImpl.h"
#include "Text/DbFieldImpl.h"
#include "Text/FieldExprParser.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace QVFieldExpr;

// Turns one token into text so that a whole queue can be compared with a single string. A "{"
// marks a token that starts a table context and a "}" one that ends it. Operators, object ids and
// vector marks return without these flags, so an expected string says nothing about the context
// flags on such tokens.
std::wstring describe(const Token& token) {
  std::wstring flags = token.startContext() ? L"{" : L"";
  if (token.popContext())
    flags += L"}";
  switch (token.getType()) {
    case eTokenType::Number: {
      const double v = static_cast<const Number&>(token).getVal<double>();
      // std::to_wstring writes six decimals, so 1.5e-3 arrives as 0.001500 and is cut to 0.0015,
      // while e shows as 2.718282. For 1500.000000 the loop stops at the point, which keeps the
      // zeros of the whole part, and the next step drops the point.
      std::wstring text = std::to_wstring(v);
      while (text.back() == L'0')
        text.pop_back();
      if (text.back() == L'.')
        text.pop_back();
      return text + flags;
    }
    case eTokenType::Plus:
      return L"+";
    case eTokenType::Minus:
      return L"-";
    case eTokenType::UnaryMinus:
      return L"neg";
    case eTokenType::Multiply:
      return L"*";
    case eTokenType::Divide:
      return L"/";
    case eTokenType::Power:
      return L"^";
    case eTokenType::Function:
      return static_cast<const Function&>(token).name().c_str() + flags;
    case eTokenType::StartFunctionParams:
      return L"[" + flags;
    case eTokenType::TableCell: {
      const auto& cell = static_cast<const TableCell&>(token);
      return std::wstring(cell.column().c_str()) + cell.row().c_str() + flags;
    }
    case eTokenType::TableCellArray: {
      const auto& range = static_cast<const TableCellArray&>(token);
      return std::wstring(range.firstColumn().c_str()) + range.firstRow().c_str() + L":" +
             range.lastColumn().c_str() + range.lastRow().c_str() + flags;
    }
    case eTokenType::ObjectId:
      return L"id" + std::to_wstring(static_cast<const ObjectId&>(token).number());
    case eTokenType::VectorFlag:
    case eTokenType::VectorType:
      // A failed cast to a reference throws std::bad_cast, so a mark token that does not implement
      // IEvaluatedValue ends the test instead of printing something misleading.
      return L"'" + std::wstring(dynamic_cast<const IEvaluatedValue&>(token).getVal<QVDB::String>().c_str()) + L"'";
    // Types without a case share one sign. The unclosed formula (1+2 relies on this: its queue
    // ends with such a token and reads "1 2 + ?".
    default:
      return L"?";
  }
}

QVDB::String textOf(const QVFdFieldValue& value) {
  QVDB::String text;
  value.get(text);
  return text;
}

// Joins the queue in evaluation order, operands before their operator. It can also be called after
// a failed parse and then shows what had reached the queue by that point, as with 1+P, which
// leaves "1".
std::wstring output(const ShantingYardParser& parser) {
  std::wstring text;
  for (const TokenPtr& token : parser.getTokens())
    text += (text.empty() ? L"" : L" ") + describe(*token);
  return text;
}

// One formula with the code parse() must answer and the queue it must leave, for failures too.
// Among the cases, 0 is an accepted formula, 3 goes with an empty or unbalanced one, and 1 with
// text that cannot be read as a token at that place.
struct ParseCase {
  const wchar_t* formula;
  int result;
  const wchar_t* tokens;
};

// Power groups to the right, so 2^3^2 means 2^9, while minus groups to the left and 8-2-1 means
// 6-1. The sign binds weaker than power: -2^2 negates 4. A call or a bracketed vector puts an
// opening mark ahead of its arguments, which lets functions take a varying number of them.
TEST(FormulaParser, OrdersTokensAndAnswersItsCodes) {
  // Acceptance here is about syntax alone: [*1,2,3] and a1(2) parse with code 0 and fail later in
  // evaluation. A lone e is the constant but e5 is a cell, and 1.2.3 reads as 1.2. After a table
  // call the context flags enclose what follows: a single cell carries both, while for sum(a1:a2)
  // the opening mark starts the context and the function ends it.
  const ParseCase cases[] = {
      {L"1+2*3", 0, L"1 2 3 * +"},
      {L"2^3^2", 0, L"2 3 2 ^ ^"},
      {L"(1+2)*3", 0, L"1 2 + 3 *"},
      {L"-2^2", 0, L"2 2 ^ neg"},
      {L"8-2-1", 0, L"8 2 - 1 -"},
      // A minus after an operator, a comma or an opening is a sign.
      {L"2*-3", 0, L"2 3 neg *"},
      {L"average(4,-2)", 0, L"[ 4 2 neg average"},
      {L"2-(-3)", 0, L"2 3 neg -"},
      {L"[1,2,3]", 0, L"[ 1 2 3 CreateVectorQVS"},
      {L"[10<45]", 0, L"[ 10 '<' 45 CreateVectorQVS"},
      {L"[10<-45]", 0, L"[ 10 '<' 45 neg CreateVectorQVS"},
      {L"[@*1,2,3]", 0, L"[ '@' '*' 1 2 3 CreateVectorQVS"},
      {L"[*1,2,3]", 0, L"[ 1 * 2 3 CreateVectorQVS"},
      {L"1.5e-3", 0, L"0.0015"},
      {L"1.5e+3", 0, L"1500"},
      {L"1.5e3", 0, L"1500"},
      {L"2e10", 0, L"20000000000"},
      {L"1.2.3", 0, L"1.2"},
      {L"e5", 0, L"e5"},
      {L"e", 0, L"2.718282"},
      {L"pi", 0, L"3.141593"},
      {L"exp10(2)", 0, L"[ 2 exp10"},
      {L"a1:c3", 0, L"a1:c3"},
      {L"a1(2)", 0, L"[ 2 a1"},
      {L"1 2", 0, L"1 2"},
      {L"1+2 ", 0, L"1 2 +"},
      {L"sum(a1:a3)+b2", 0, L"[ a1:a3 sum b2 +"},
      {L"table(%<\\_objid 123>%).b2", 0, L"[ id123 table b2{}"},
      {L"table(%<\\_objid77>%).sum(a1:a2)", 0, L"[ id77 table [{ a1:a2 sum}"},
      {L"", 3, L""},
      {L"(1+2", 3, L"1 2 + ?"},
      {L"1+2)", 3, L"1 2 +"},
      {L"]", 3, L""},
      {L"1#2", 1, L"1"},
      {L"1+P", 1, L"1"},
      {L"p", 1, L""},
      {L"2)<3", 3, L"2"},
      {L"(2)<3", 1, L"2"},
      {L"a1:", 1, L""},
      {L"a1:b", 1, L""},
      {L"%<\\_objid 12", 1, L""},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.formula);
    ShantingYardParser parser(c.formula);
    // parse() fills the queue, so it has to run before output(). The check does not stop the test,
    // so a wrong code still lets the tokens be compared.
    EXPECT_EQ(parser.parse(), c.result);
    EXPECT_EQ(output(parser), c.tokens);
  }
}

// A 1 with 400 zeros is beyond the largest double, about 1.8e308. The std::out_of_range leaves
// parse() uncaught, so code that uses the parser directly has to handle it, whereas evaluateExpr
// turns the same kind of overflow into code 1 and the error text.
TEST(FormulaParser, AHugeMantissaFailsTheParseByException) {
  ShantingYardParser parser(L"1" + QVDB::String(400, L'0'));
  EXPECT_THROW(parser.parse(), std::out_of_range);
  QVExprEvalResult result;
  EXPECT_EQ(evaluateExpr(L"1e999", result), 1);
  EXPECT_EQ(textOf(result.value), L"####");
}

// Completion is reported once the last token has been handed out. A reading loop has to ask
// isParseComplete() after each token, because a further call gives no end mark but starts the
// formula over.
TEST(FormulaParser, TheReaderYieldsOneTokenAtATimeAndRewindsAtTheEnd) {
  ExpressionParser parser(L"pi*2");
  EXPECT_EQ(parser.getNextToken()->getType(), eTokenType::Number);
  EXPECT_EQ(parser.getNextToken()->getType(), eTokenType::Multiply);
  EXPECT_FALSE(parser.isParseComplete());
  EXPECT_EQ(parser.getNextToken()->getType(), eTokenType::Number);
  EXPECT_TRUE(parser.isParseComplete());
  // Rewound: the text reads again from its start.
  EXPECT_EQ(parser.getNextToken()->getType(), eTokenType::Number);
  EXPECT_EQ(parser.getNextToken()->getType(), eTokenType::Multiply);
}

// --- evaluation

QVFdFieldValue evaluated(const wchar_t* formula, QVDbDatabase* database = nullptr, QVDbField* field = nullptr) {
  // The result object carries input as well as output: database and field have to be set before
  // the call, and the value is read after it.
  QVExprEvalResult result;
  result.database = database;
  result.field = field;
  const int code = evaluateExpr(formula, result);
  // A failure gives back a default value, not the error text, so the number and point tests check
  // isValid() or dataType() before they use what they get.
  if (code != 0)
    return QVFdFieldValue();
  return result.value;
}

// Starting from NaN means that a get() which writes nothing cannot pass a later comparison by
// chance. The type check also rejects a long, so the formulas read through here must end in a
// double.
double numberOf(const QVFdFieldValue& value) {
  double d = std::nan("");
  EXPECT_EQ(value.dataType(), QVValue::kDouble);
  value.get(d);
  return d;
}

// Shared by the tests of plain formulas and of cell formulas. The expected value is a double even
// where it is whole, since numberOf() accepts no other type.
struct NumberCase {
  const wchar_t* formula;
  double expected;
};

// The library mixes angle units: sin and cos take degrees, tang takes radians, and asin, acos and
// atan answer in radians. log is to base ten and ln is natural. round takes halves away from zero,
// so -2.5 gives -3, while trunc goes towards zero. Two vectors multiply to their dot product, as
// 1+2+3 = 6. When several values remain, as in "1 2", the last one is the result.
TEST(FormulaEvaluation, NumbersOperatorsAndTheLibrary) {
  const double pi = 3.141592653589793;
  const NumberCase cases[] = {
      {L"1+2*3", 7},
      {L"7/2", 3.5},
      {L"2^0.5", std::sqrt(2.0)},
      {L"2^3^2", 512},
      {L"-2^2", -4},
      {L"2*-3", -6},
      {L"average(4,-2)", 1},
      {L"10-4-3", 3},
      {L"1/0", INFINITY},
      {L"sin(30)", 0.5},
      {L"cos(60)", 0.5},
      {L"tang(0.5)", std::tan(0.5)},
      {L"asin(1)", pi / 2},
      {L"acos(1)", 0},
      {L"atan(1)", pi / 4},
      {L"r2d(pi)", 180},
      {L"d2r(180)", pi},
      {L"sqrt(16)", 4},
      {L"sqr(3)", 9},
      {L"exp10(2)", 100},
      {L"log(1000)", 3},
      {L"ln(e)", 1},
      {L"exp(1)", std::exp(1.0)},
      {L"abs(-2.5)", 2.5},
      {L"round(2.5)", 3},
      {L"round(-2.5)", -3},
      {L"trunc(-2.7)", -2},
      {L"sum()", 0},
      {L"sum(1,2,3.5)", 6.5},
      {L"count(1,2,3)", 3},
      {L"average(2,4)", 3},
      {L"evaluate(5,6)", 5},
      {L"1 2", 2},
      {L"dist([0,0,0],[3,4,0])", 5},
      {L"dpl([0,5,0],[0,0,0],[1,0,0])", 5},
      {L"dpl([1,2,3],[1,2,3],[0,0,0])", 0},
      {L"[1,0,0]*[0,1,0]", 0},
      {L"[1,2,3]*[1,1,1]", 6},
      {L"1.5e3/3", 500},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.formula);
    const QVFdFieldValue value = evaluated(c.formula);
    ASSERT_TRUE(value.isValid());
    // Infinity minus infinity is NaN, so a tolerance cannot compare the two. The sign of the
    // infinity is not checked.
    if (std::isinf(c.expected))
      EXPECT_TRUE(std::isinf(numberOf(value)));
    else
      EXPECT_NEAR(numberOf(value), c.expected, 1e-9);
  }
  // The mean of no arguments is still a valid result of type double, unlike sqrt(), which fails
  // without an argument.
  EXPECT_TRUE(std::isnan(numberOf(evaluated(L"average()"))));
}

struct PointCase {
  const wchar_t* formula;
  double x, y, z;
};

// Commas give cartesian coordinates with a missing z taken as 0. One "<" gives length and angle in
// the plane, so [2<90] is (2 cos 90°, 2 sin 90°) = (0,2), and a number after the comma is z. A
// second "<" is the angle up from the plane, so [1<0<90] points along z. vec subtracts its first
// point from its second and keeps the length: (2,3,4)-(1,1,1) = (1,2,3).
TEST(FormulaEvaluation, VectorsInTheirThreeForms) {
  const PointCase cases[] = {
      {L"[1,2,3]", 1, 2, 3},
      {L"[1,2]", 1, 2, 0},
      {L"-[1,2,3]", -1, -2, -3},
      {L"[1,2,3]*2", 2, 4, 6},
      {L"[1,2,3]+[1,1,1]", 2, 3, 4},
      {L"[1,2,3]-[1,1,1]", 0, 1, 2},
      {L"vec([1,1,1],[2,3,4])", 1, 2, 3},
      {L"[2<90]", 0, 2, 0},
      {L"[2<90,5]", 0, 2, 5},
      {L"[1<0<90]", 0, 0, 1},
      {L"[@1,2,3]", 1, 2, 3},
      // Without a drawing the world mark has no user system to go into.
      {L"[@*1,2,3]", 1, 2, 3},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.formula);
    const QVFdFieldValue value = evaluated(c.formula);
    // The loop must stop on another type, because p would otherwise be compared without having
    // been filled.
    ASSERT_EQ(value.dataType(), QVValue::k3dPoint);
    QVGePoint3d p;
    value.get(p);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
    EXPECT_NEAR(p.z, c.z, 1e-9);
  }
}

// Some formulas fail in the parser and others in evaluation, so the code is merely required not to
// be 0. The order of factors matters: [1,2,3]*2 is accepted elsewhere, but 2*[1,2,3] is refused.
// Cells such as b2 fail here because no table is in force.
TEST(FormulaEvaluation, FailuresEndInTheErrorText) {
  const wchar_t* failing[] = {
      L"2*[1,2,3]",   L"[1,2,3]/2",       L"[1,2,3]^2",   L"[1,2,3]+1",   L"[*1,2,3]",        L"sqrt(1,2)",
      L"sqrt()",      L"xyz(1)",          L"a1(2)",       L"+",           L"1+",              L"-",
      L"evaluate()",  L"dist([1,2,3])",   L"dist(1,2)",   L"dpl([1,1,1])", L"[1,2,3,4]",      L"[1<2<3<4]",
      L"sum([1,2,3])", L"b2",              L"a1:a3",       L"sum()*[1,2,3]", L"(1).b2",         L"table(1).b2",
      L"1 2 +  *",    L"%<\\_objid 0>%*2",
  };
  for (const wchar_t* formula : failing) {
    SCOPED_TRACE(formula);
    QVExprEvalResult result;
    EXPECT_NE(evaluateExpr(formula, result), 0);
    EXPECT_EQ(textOf(result.value), L"####");
  }
}

// Numbers written in a formula become doubles, so the long rules are reached by calling the
// evaluator directly. Two longs stay long under add, subtract and multiply, whereas divide and pow
// go to double, which makes 3/2 equal 1.5 and not 1. One double operand makes the result a double.
// Text and points combined with a number throw std::logic_error.
TEST(FormulaEvaluation, TheArithmeticTableByType) {
  const QVFdFieldValue two(2);
  const QVFdFieldValue three(3);
  const QVFdFieldValue half(0.5);
  QVFdFieldValue sum = RPNevaluator::add(two, three);
  EXPECT_EQ(sum.dataType(), QVValue::kLong);
  EXPECT_EQ(static_cast<int>(sum), 5);
  EXPECT_EQ(RPNevaluator::multiply(two, three).dataType(), QVValue::kLong);
  EXPECT_EQ(RPNevaluator::subtract(two, three).dataType(), QVValue::kLong);
  const QVFdFieldValue quotient = RPNevaluator::divide(three, two);
  EXPECT_EQ(quotient.dataType(), QVValue::kDouble);
  EXPECT_DOUBLE_EQ(static_cast<double>(quotient), 1.5);
  EXPECT_EQ(RPNevaluator::pow(two, three).dataType(), QVValue::kDouble);
  EXPECT_EQ(RPNevaluator::add(two, half).dataType(), QVValue::kDouble);
  EXPECT_DOUBLE_EQ(static_cast<double>(RPNevaluator::add(two, half)), 2.5);
  EXPECT_EQ(static_cast<int>(RPNevaluator::negate(two)), -2);
  EXPECT_THROW(RPNevaluator::add(QVFdFieldValue(L"a"), two), std::logic_error);
  EXPECT_THROW(RPNevaluator::negate(QVFdFieldValue(L"a")), std::logic_error);
  EXPECT_THROW(RPNevaluator::add(QVFdFieldValue(1.0, 2.0), two), std::logic_error);
  // Wrapping long arithmetic stays defined.
  EXPECT_EQ(static_cast<int>(RPNevaluator::add(QVFdFieldValue(2147483647), QVFdFieldValue(1))), -2147483647 - 1);
  // A long is no double to the library.
  EXPECT_THROW(FunctionRegistry::instance().call(L"sum", {two}), std::runtime_error);
}

TEST(FormulaEvaluation, ARegisteredFunctionIsReachedByName) {
  // The registry is a single shared instance and nothing here removes the entry, so "twice" stays
  // known to tests that run later in the same process. args.at(0) throws when the function is
  // called without arguments.
  FunctionRegistry::instance().registerFunction(L"twice", [](const std::vector<QVFdFieldValue>& args) {
    return QVFdFieldValue(2.0 * static_cast<double>(args.at(0)));
  });
  // The parser needs no knowledge of the new name: twice(4) gives 8 and the sum 9. An unknown name
  // throws from the registry itself, while evaluateExpr answers it with the error text, as for
  // xyz(1).
  EXPECT_DOUBLE_EQ(numberOf(evaluated(L"twice(4)+1")), 9.0);
  EXPECT_THROW(FunctionRegistry::instance().call(L"nosuch", {}), std::out_of_range);
}

class FormulaInDrawing : public ::testing::Test {
 protected:
  // Returns a reference into the database's own header, so an assignment through it takes effect
  // for the next evaluation.
  QVDbDatabaseHeader& header() { return QVDbDatabaseImpl::getImpl(&db)->header(); }
  // Members are initialised in the order of their declaration, so this line has to stay above db:
  // it registers the object classes before the database is constructed. The comma drops the result
  // of the call and yields true.
  bool registered = (qvtest::registerObjectClasses(), true);
  QVDbDatabase db{true, false};
};

// The same 90 is read in the drawing's angle unit. With AUNITS 2 it is grads, 90·pi/200 or 81
// degrees, giving about (0.313, 1.975). With 3 it is radians, giving about (-0.896, 1.788). The
// values 0, 1 and 4 are all read as degrees.
TEST_F(FormulaInDrawing, PolarAnglesFollowTheAngleUnits) {
  struct Case {
    short aunits;
    double x, y;
  } cases[] = {
      {0, 0, 2},
      {1, 0, 2},
      {4, 0, 2},
      {2, std::cos(90 * 3.141592653589793 / 200) * 2, std::sin(90 * 3.141592653589793 / 200) * 2},
      {3, std::cos(90.0) * 2, std::sin(90.0) * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aunits);
    header().m_AUNITS = c.aunits;
    const QVFdFieldValue value = evaluated(L"[2<90]", &db);
    QVGePoint3d p;
    ASSERT_TRUE(value.get(p));
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
    // Spherical angles stay in degrees whatever the units are.
    ASSERT_TRUE(evaluated(L"[1<0<90]", &db).get(p));
    EXPECT_NEAR(p.z, 1.0, 1e-9);
  }
}

// The user axes are turned a quarter from the world axes. The offset (10,5)-(10,0) = (0,5) has the
// dot product 5 with the X direction (0,1) and 0 with the Y direction (-1,0). Without the mark the
// coordinates come back as written.
TEST_F(FormulaInDrawing, TheWorldMarkGoesIntoTheUserSystem) {
  header().m_UCSORG = QVGePoint3d(10, 0, 0);
  header().m_UCSXDIR = QVGeVector3d(0, 1, 0);
  header().m_UCSYDIR = QVGeVector3d(-1, 0, 0);
  QVGePoint3d p;
  ASSERT_TRUE(evaluated(L"[@*10,5,0]", &db).get(p));
  // World (10,5) lies 5 along the user X axis from the user origin.
  EXPECT_NEAR(p.x, 5, 1e-9);
  EXPECT_NEAR(p.y, 0, 1e-9);
  ASSERT_TRUE(evaluated(L"[10,5,0]", &db).get(p));
  EXPECT_NEAR(p.x, 10, 1e-9);
}

// Indices are row first and zero-based, so (1,0) is a2 and (0,1) is b1. b2 is left empty and is
// not counted, hence 3 for the four cells of a1:b2. The long 7 in b1 becomes a double through the
// literal 1.
TEST_F(FormulaInDrawing, WithoutAReaderTheTablesOwnCellsAreRead) {
  QVDbTable table;
  QVDbTableContent& content = QVDbTableImpl::getImpl(&table)->m_content;
  ASSERT_EQ(content.setSize(2, 2), QVDB::eOk);
  ASSERT_EQ(content.setValue(0, 0, QVValue(2.0)), QVDB::eOk);
  ASSERT_EQ(content.setValue(1, 0, QVValue(3.0)), QVDB::eOk);
  ASSERT_EQ(content.setValue(0, 1, QVValue(7)), QVDB::eOk);
  const NumberCase cases[] = {{L"sum(a1:a2)", 5}, {L"a2*2", 6}, {L"b1+1", 8}, {L"count(a1:b2)", 3}};
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.formula);
    EvaluationContext context;
    context.database = &db;
    // Cell names refer to the table on top of this stack, so it has to be pushed before
    // evaluation.
    context.tables.push(&table);
    ShantingYardParser parser(c.formula);
    ASSERT_EQ(parser.parse(), 0);
    // The holder refers to the context, so it is created after it and destroyed before it, and it
    // stays in scope across the whole evaluation.
    EvaluationContextHolder holder(&context);
    EXPECT_NEAR(numberOf(RPNevaluator().evaluate(parser.getTokens(), context)), c.expected, 1e-12);
  }
}

// A small table read through the cell reader: each cell has its contents.
class FormulaOverTable : public FormulaInDrawing {
 protected:
  void SetUp() override {
    TableCellReader reader;
    // The count is asked with the table's own limits in force: outside ten by ten it throws,
    // inside an empty cell answers 0. Looking up with find keeps the query from adding empty
    // entries to the map.
    reader.numContents = [this](QVDbTable* table, int row, int column) {
      // A table of ten rows and ten columns.
      if ((table != &ownTable && table != otherTable) || row > 9 || column > 9)
        throw std::logic_error("eInvalidInput");
      const auto found = cells(table).find({row, column});
      return found == cells(table).end() ? 0 : static_cast<int>(found->second.size());
    };
    reader.value = [this](QVDbTable* table, int row, int column, int content) {
      return cells(table).at({row, column}).at(static_cast<size_t>(content));
    };
    // The reader is shared by the whole evaluator and its lambdas hold a pointer to this fixture.
    // The previous one is kept so that TearDown can put it back before the fixture is gone.
    former = TableCellEvaluate::setReader(reader);
    // a1..a3 hold 1, 2, 3; b1 holds 10 and 20; b2 a long 7; c1 a text.
    own[{0, 0}] = {QVValue(1.0)};
    own[{1, 0}] = {QVValue(2.0)};
    own[{2, 0}] = {QVValue(3.0)};
    own[{0, 1}] = {QVValue(10.0), QVValue(20.0)};
    own[{1, 1}] = {QVValue(7)};
    own[{0, 2}] = {QVValue(L"x")};
    // The first content is empty and the second is 4, so d4 shows that an empty content does not
    // hide a filled one.
    own[{3, 3}] = {QVValue(), QVValue(4.0)};
    other[{1, 1}] = {QVValue(100.0)};
  }
  void TearDown() override {
    TableCellEvaluate::setReader(former);
    // The fixture owns the second table until addOtherTable() hands it to the drawing. Deleting it
    // after that would free it twice, because the drawing is destroyed later, with the base class.
    if (!otherTableOwned)
      delete otherTable;
  }
  // The drawing owns the other table from here on.
  QVDbObjectId addOtherTable() {
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, otherTable), QVDB::eOk);
    otherTableOwned = true;
    return id;
  }

  // Any table other than ownTable maps to the second set of cells. numContents therefore rejects
  // foreign tables before it comes here.
  std::map<std::pair<int, int>, std::vector<QVValue>>& cells(QVDbTable* table) {
    return table == &ownTable ? own : other;
  }
  // Goes through the parser and evaluator directly instead of evaluateExpr, so exceptions reach
  // the caller with their types and can be tested.
  QVFdFieldValue inOwnTable(const wchar_t* formula) {
    EvaluationContext context;
    context.database = &db;
    context.tables.push(&ownTable);
    ShantingYardParser parser(formula);
    EXPECT_EQ(parser.parse(), 0);
    EvaluationContextHolder holder(&context);
    return RPNevaluator().evaluate(parser.getTokens(), context);
  }

  TableCellReader former;
  QVDbTable ownTable;
  QVDbTable* otherTable = new QVDbTable;
  bool otherTableOwned = false;
  std::map<std::pair<int, int>, std::vector<QVValue>> own;
  std::map<std::pair<int, int>, std::vector<QVValue>> other;
};

// Corners may come in either order. sum(b2:a1) takes in both contents of b1: 1+10+20+2+7 = 40, and
// count sees 5 values in four cells. Outside a function the last content counts, so b1+1 is 20+1.
TEST_F(FormulaOverTable, CellsAndRangesGiveTheirContents) {
  const NumberCase cases[] = {
      {L"sum(a1:a3)", 6},     {L"sum(a3:a1)", 6},  {L"count(a1:b2)", 5}, {L"sum(b2:a1)", 40},
      {L"a1+1", 2},           {L"b1+1", 21},       {L"b2*2", 14},        {L"sum(a9:a10)", 0},
      {L"average(a1:a3)", 2}, {L"d4", 4},          {L"a0", 1},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_NEAR(numberOf(inOwnTable(c.formula)), c.expected, 1e-12);
  }
  const QVFdFieldValue text = inOwnTable(L"c1");
  EXPECT_EQ(textOf(text), L"x");
  // An empty cell pushes nothing.
  EXPECT_THROW(inOwnTable(L"e1+1"), std::bad_variant_access);
  // The row lies far outside the table, and the exception thrown by the reader passes through the
  // evaluator unchanged.
  EXPECT_THROW(inOwnTable(L"zz99999"), std::logic_error);
}

// Both results are zero-based, although rows are written from 1: b3 is row 2, column 1. Letters
// count from a = 1 in base 26 and are then lowered by one, so aa is 1*26+1-1 = 26, directly after
// z at 25. Letters must come before digits, and row 0 is refused.
TEST_F(FormulaOverTable, RangesRunRowByRowAndIndexColumnsInBase26) {
  unsigned row = 0;
  unsigned column = 0;
  EXPECT_TRUE(TableEvaluatorHelpFunctions::getRowCol(L"b3", row, column));
  EXPECT_EQ(row, 2u);
  EXPECT_EQ(column, 1u);
  EXPECT_TRUE(TableEvaluatorHelpFunctions::getRowCol(L"aa1", row, column));
  EXPECT_EQ(column, 26u);
  EXPECT_TRUE(TableEvaluatorHelpFunctions::getRowCol(L"z1", row, column));
  EXPECT_EQ(column, 25u);
  EXPECT_FALSE(TableEvaluatorHelpFunctions::getRowCol(L"", row, column));
  EXPECT_FALSE(TableEvaluatorHelpFunctions::getRowCol(L"3b", row, column));
  EXPECT_FALSE(TableEvaluatorHelpFunctions::getRowCol(L"b0", row, column));

  // The constructor takes the row before the column for each corner, so this is b2:a1. The
  // iterator sorts the corners and begins at (0,0) all the same.
  const TableCellArray range(L"2", L"b", L"1", L"a");
  TableEvaluatorHelpFunctions::CellsRangeIterator cells(range);
  std::vector<std::pair<unsigned, unsigned>> seen;
  while (cells.getNext(row, column))
    seen.emplace_back(row, column);
  const std::vector<std::pair<unsigned, unsigned>> expected = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  EXPECT_EQ(seen, expected);
}

TEST_F(FormulaOverTable, ATableCallPutsItsTableInForceForTheNextToken) {
  const QVDbObjectId otherId = addOtherTable();
  // A field whose code names the table: its number is the one the code
  // writer printed for that id.
  QVDbField field;
  // The printed number can be resolved because its id stands in this list. The number in the
  // formula is matched to an id the field knows.
  QVDbFieldImpl::getImpl(&field)->objectIds.push_back(otherId);
  // The number is the id's stub pointer cast to unsigned long, which has 32 bits on Windows and
  // there keeps just the low half of a 64-bit pointer.
  const QVDB::String printed = QVDB::String::to_string(
      static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(static_cast<QVDbStub*>(otherId))));
  const QVDB::String formula = L"table(%<\\_objid " + printed + L">%).b2+b2";

  EvaluationContext context;
  context.field = &field;
  context.database = &db;
  context.tables.push(&ownTable);
  ShantingYardParser parser(formula);
  ASSERT_EQ(parser.parse(), 0);
  EvaluationContextHolder holder(&context);
  // The first b2 is read from the other table and gives 100. The second is read from ownTable
  // again and gives 7, so 107 shows that the switch lasted for one token.
  EXPECT_DOUBLE_EQ(numberOf(RPNevaluator().evaluate(parser.getTokens(), context)), 107.0);
  // The context ended with its token.
  EXPECT_EQ(context.tables.size(), 1u);
  EXPECT_EQ(context.tables.top(), &ownTable);
}

TEST_F(FormulaOverTable, AnObjectNumberNamesOnlyWhatTheFieldPrintedOrAHandle) {
  const QVDbObjectId otherId = addOtherTable();
  QVDbField field;
  // A number that is some address but no id the field printed.
  const unsigned long address = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(&ownTable));
  QVExprEvalResult result;
  result.field = &field;
  result.database = &db;
  EXPECT_EQ(evaluateExpr(L"table(%<\\_objid " + QVDB::String::to_string(address) + L">%).b2", result), 1);
  EXPECT_EQ(textOf(result.value), L"####");
  // The table's handle names it.
  const unsigned long handle = static_cast<unsigned long>(static_cast<std::uint64_t>(otherId.handle()));
  EXPECT_EQ(evaluateExpr(L"table(%<\\_objid " + QVDB::String::to_string(handle) + L">%).b2", result), 0);
  EXPECT_DOUBLE_EQ(static_cast<double>(result.value), 100.0);
}

}  // namespace
