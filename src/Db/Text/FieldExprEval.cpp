// Evaluation of formulas in reverse Polish order, the function library and
// the cell references.
#include <QV/Base/Hooks.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/FdFieldEnginePE.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Text/DbFieldImpl.h"
#include "Text/FdFieldImpl.h"
#include "Text/FieldExprParser.h"

#include <cmath>
#include <stdexcept>

namespace QVFieldExpr {

namespace {

constexpr double kPi = 3.141592653589793;
// Left in result.value whenever evaluateExpr returns nonzero, both for a failed parse and for an
// exception, so a caller can use the value without looking at the code first.
constexpr wchar_t kFailed[] = L"####";
// Texts of the exceptions thrown during evaluation. evaluateExpr catches them and returns 1
// without passing the text on, so they reach only code that runs the evaluator directly.
constexpr char kNoTable[] = "table is nullptr";
constexpr char kCountMismatch[] = "expected args count mismatch";
constexpr char kTypeMismatch[] = "Type mismatch";

// Popping an empty stack fails as a marker in place of a value would.
EvalVariant pop(std::vector<EvalVariant>& numbers) {
  // back() on an empty vector is undefined behaviour, so the check has to come before it. The
  // formula "1+" gets here: the right operand takes the 1 and the left one finds nothing.
  if (numbers.empty())
    throw std::bad_variant_access();
  EvalVariant top = std::move(numbers.back());
  numbers.pop_back();
  return top;
}

// Takes an operand off the stack. std::get throws std::bad_variant_access when the entry is a
// marker, as in "sum(+1)", where the left operand of the plus would be the STRPRM that opens the
// argument list.
QVFdFieldValue popValue(std::vector<EvalVariant>& numbers) { return std::get<QVFdFieldValue>(pop(numbers)); }

bool isNumeric(const QVFdFieldValue& value) {
  return value.dataType() == QVValue::kLong || value.dataType() == QVValue::kDouble;
}

// Widens a kLong to double so that mixed operands meet in one type. Callers check isNumeric first,
// because any other type goes to the double read.
double numberOf(const QVFdFieldValue& value) {
  if (value.dataType() == QVValue::kLong) {
    int n = 0;
    if (!value.get(n))
      QV_NOT_IMPLEMENTED("binaryOpEval");
    return n;
  }
  double d = 0.0;
  if (!value.get(d))
    QV_NOT_IMPLEMENTED("binaryOpEval");
  return d;
}

QVGePoint3d pointOf(const QVFdFieldValue& value) {
  QVGePoint3d point;
  if (!value.get(point))
    QV_NOT_IMPLEMENTED("binaryOpEval");
  return point;
}

// A value of another type gives a null id and no error, so a table call on a plain number ends as
// "no table" when a cell is first read.
QVDbObjectId idOf(const QVFdFieldValue& value) {
  QVDbObjectId id;
  if (value.dataType() == QVValue::kObjectId)
    value.get(id);
  return id;
}

// An id's number as the field-code writer prints it; compared, never used.
std::uint64_t printedNumber(const QVDbObjectId& id) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(static_cast<QVDbStub*>(id)));
}

}  // namespace

// ============================================================ contexts

std::stack<EvaluationContext*> EvaluationContextHolder::ctxt;

// Lets code that gets no EvaluationContext, such as CreateVectorQVS, find the database of the
// running evaluation. The field's own database wins. If an engine extension exists, its answer is
// returned even when null, so context->database counts only without one.
QVDbDatabase* EvaluationContextHolder::currentDatabase() {
  if (ctxt.empty() || ctxt.top() == nullptr)
    return nullptr;
  const EvaluationContext* context = ctxt.top();
  if (context->field != nullptr && context->field->database() != nullptr)
    return context->field->database();
  if (QVFdFieldEnginePE* extension = qvfdFieldEnginePE())
    return extension->currentDatabase();
  return context->database;
}

// Turns the number written in the formula into an id. It is first matched against the ids the
// field itself holds, and only then read as a handle; zero and an unmatched number both give a
// null id.
QVDbObjectId ObjectId::resolve(const EvaluationContext& context) const {
  if (m_number == 0)
    return QVDbObjectId();
  // The printed number is a stub's address in this process. Comparing it with ids already held
  // avoids turning a number from the text back into a pointer, which could point anywhere.
  if (context.field != nullptr)
    if (const QVDbFieldImpl* field = QVDbFieldImpl::getImpl(context.field))
      for (const QVDbObjectId& id : field->objectIds)
        if (!id.isNull() && printedNumber(id) == m_number)
          return id;
  // Here the context's database comes before the field's, the reverse of currentDatabase().
  QVDbDatabase* database = context.database;
  if (database == nullptr && context.field != nullptr)
    database = context.field->database();
  QVDbObjectId id;
  if (database != nullptr && database->getAcDbObjectId(id, false, QVDbHandle(m_number)) == QVDB::eOk)
    return id;
  return QVDbObjectId();
}

// ============================================================ arithmetic

QVFdFieldValue RPNevaluator::compute(const QVFdFieldValue& left, const QVFdFieldValue& right, int operation) {
  // The operation is 0 for sum, 1 difference, 2 product, 3 quotient, and any other number a power.
  // Type pairs are tried in turn: two kLong, two numbers, then a point on the left. So [1,2]*3
  // gives (3,6,0), while 3*[1,2] matches no pair and reaches the refusal at the end.
  const QVValue::DataType lt = left.dataType();
  const QVValue::DataType rt = right.dataType();
  if (lt == QVValue::kLong && rt == QVValue::kLong) {
    int a = 0;
    int b = 0;
    if (!left.get(a) || !right.get(b))
      QV_NOT_IMPLEMENTED("binaryOpEval");
    // Wrapping as two's complement, not undefined behaviour.
    const auto ua = static_cast<unsigned>(a);
    const auto ub = static_cast<unsigned>(b);
    // Sum, difference and product stay kLong: 2147483647 + 1 gives -2147483648.
    switch (operation) {
      case 0:
        return QVFdFieldValue(static_cast<int>(ua + ub));
      case 1:
        return QVFdFieldValue(static_cast<int>(ua - ub));
      case 2:
        return QVFdFieldValue(static_cast<int>(ua * ub));
      case 3:
        // Quotients and powers leave kLong for double, so 7/2 is 3.5. A zero divisor then gives an
        // infinity or NaN under IEEE arithmetic, where an integer division would be undefined.
        return QVFdFieldValue(static_cast<double>(a) / static_cast<double>(b));
      default:
        return QVFdFieldValue(std::pow(static_cast<double>(a), static_cast<double>(b)));
    }
  }
  // At least one side is a kDouble here, since the kLong pair has already returned.
  if (isNumeric(left) && isNumeric(right)) {
    const double a = numberOf(left);
    const double b = numberOf(right);
    switch (operation) {
      case 0:
        return QVFdFieldValue(a + b);
      case 1:
        return QVFdFieldValue(a - b);
      case 2:
        return QVFdFieldValue(a * b);
      case 3:
        return QVFdFieldValue(a / b);
      default:
        return QVFdFieldValue(std::pow(a, b));
    }
  }
  if (lt == QVValue::k3dPoint && (isNumeric(right) || rt == QVValue::k3dPoint)) {
    const QVGePoint3d p = pointOf(left);
    switch (operation) {
      case 0:
        if (rt != QVValue::k3dPoint)
          QV_NOT_IMPLEMENTED("binaryOpSum");
        {
          const QVGePoint3d q = pointOf(right);
          return QVFdFieldValue(p.x + q.x, p.y + q.y, p.z + q.z);
        }
      case 1:
        if (rt != QVValue::k3dPoint)
          QV_NOT_IMPLEMENTED("binaryOpSubtract");
        {
          const QVGePoint3d q = pointOf(right);
          return QVFdFieldValue(p.x - q.x, p.y - q.y, p.z - q.z);
        }
      case 2:
        // A number scales the point and gives a point; a second point gives the dot product, a
        // plain number: (1,2,3)*(4,5,6) is 4+10+18 = 32.
        if (rt != QVValue::k3dPoint) {
          const double s = numberOf(right);
          return QVFdFieldValue(p.x * s, p.y * s, p.z * s);
        } else {
          const QVGePoint3d q = pointOf(right);
          return QVFdFieldValue(p.x * q.x + p.y * q.y + p.z * q.z);
        }
      case 3:
        QV_NOT_IMPLEMENTED("binaryOpDivide");
      default:
        QV_NOT_IMPLEMENTED("binaryOpPow");
    }
  }
  QV_NOT_IMPLEMENTED("compute");
}

QVFdFieldValue RPNevaluator::add(const QVFdFieldValue& l, const QVFdFieldValue& r) { return compute(l, r, 0); }
QVFdFieldValue RPNevaluator::subtract(const QVFdFieldValue& l, const QVFdFieldValue& r) { return compute(l, r, 1); }
QVFdFieldValue RPNevaluator::multiply(const QVFdFieldValue& l, const QVFdFieldValue& r) { return compute(l, r, 2); }
QVFdFieldValue RPNevaluator::divide(const QVFdFieldValue& l, const QVFdFieldValue& r) { return compute(l, r, 3); }
QVFdFieldValue RPNevaluator::pow(const QVFdFieldValue& l, const QVFdFieldValue& r) { return compute(l, r, 4); }

QVFdFieldValue RPNevaluator::negate(const QVFdFieldValue& value) {
  switch (value.dataType()) {
    case QVValue::kLong: {
      int n = 0;
      value.get(n);
      // Subtracting as unsigned keeps the lowest int defined: -2147483648 has no positive
      // counterpart and comes back unchanged.
      return QVFdFieldValue(static_cast<int>(0u - static_cast<unsigned>(n)));
    }
    case QVValue::kDouble:
      return QVFdFieldValue(-numberOf(value));
    case QVValue::k3dPoint: {
      const QVGePoint3d p = pointOf(value);
      return QVFdFieldValue(-p.x, -p.y, -p.z);
    }
    case QVValue::kPoint: {
      // Like a 3D point, in the plane.
      double x = 0.0;
      double y = 0.0;
      value.get(x, y);
      return QVFdFieldValue(-x, -y);
    }
    default:
      QV_NOT_IMPLEMENTED("negate");
  }
}

// ============================================================ evaluation

QVFdFieldValue Function::eval(const std::vector<QVFdFieldValue>& arguments) {
  // The first result is kept in the token, and later calls return it whatever arguments they pass.
  // A token list therefore answers for one evaluation; fresh cell values need a fresh parse. If
  // the call throws, m_evaluated stays false and nothing is cached.
  if (!m_evaluated) {
    m_value = FunctionRegistry::instance().call(m_name, arguments);
    m_evaluated = true;
  }
  return m_value;
}

// Runs the tokens in the order ShantingYardParser put them out. Values and argument markers share
// one stack, and tables wait on a second one until a token's startContext() puts them in force.
// The list is const but the tokens are not: Function tokens store their result.
QVFdFieldValue RPNevaluator::evaluate(const std::vector<TokenPtr>& tokens, EvaluationContext& context) {
  std::vector<EvalVariant> numbers;
  // Tables opened by table calls but not yet in force; the last one opened is the first one taken.
  std::vector<QVDbTable*> opened;
  for (const TokenPtr& token : tokens) {
    if (token->startContext()) {
      // A "." with no table opened before it has none to put in force.
      if (opened.empty())
        throw std::runtime_error(kNoTable);
      // This has to happen before the switch, because the token itself may be a cell that asks
      // getTable for the table on top of context.tables.
      context.tables.push(opened.back());
      opened.pop_back();
    }
    switch (token->getType()) {
      case eTokenType::Number:
        numbers.emplace_back(QVFdFieldValue(static_cast<const Number&>(*token).getVal<double>()));
        break;
      case eTokenType::Plus:
      case eTokenType::Minus:
      case eTokenType::Multiply:
      case eTokenType::Divide:
      case eTokenType::Power: {
        // The right operand was pushed last and comes off first. For "8-3" the stack holds 8, 3;
        // swapping these two lines would give -5.
        const QVFdFieldValue right = popValue(numbers);
        const QVFdFieldValue left = popValue(numbers);
        // These are the codes of compute()'s switch, also used by add() to pow(); they must change
        // together.
        const int operation = token->getType() == eTokenType::Plus       ? 0
                              : token->getType() == eTokenType::Minus    ? 1
                              : token->getType() == eTokenType::Multiply ? 2
                              : token->getType() == eTokenType::Divide   ? 3
                                                                         : 4;
        numbers.emplace_back(compute(left, right, operation));
        break;
      }
      case eTokenType::UnaryMinus:
        numbers.emplace_back(negate(popValue(numbers)));
        break;
      case eTokenType::Function: {
        auto& function = static_cast<Function&>(*token);
        // A table call is handled here and not looked up in the registry. It leaves no value on
        // the stack, only a table in opened, which may be nullptr.
        if (function.isTable()) {
          if (numbers.empty())
            throw std::bad_variant_access();
          const QVFdFieldValue argument = std::get<QVFdFieldValue>(numbers.back());
          opened.push_back(TableEvaluatorHelpFunctions::table(argument));
          pop(numbers);
          // After its one argument the marker must follow. With two arguments this finds a value
          // instead, and std::get throws.
          std::get<STRPRM>(pop(numbers));
          break;
        }
        std::vector<QVFdFieldValue> arguments;
        // Pops back to the nearest marker, so nested calls split correctly: sum(1,sum(2,3)) is
        // stacked as marker, 1, marker, 2, 3, and the inner call takes just 2 and 3. The marker is
        // needed because a range can push any number of values.
        for (;;) {
          EvalVariant entry = pop(numbers);
          if (auto* value = std::get_if<QVFdFieldValue>(&entry)) {
            // Values come off last to first; inserting at the front restores the written order,
            // which dist, vec and the coordinates of a vector depend on.
            arguments.insert(arguments.begin(), std::move(*value));
            continue;
          }
          std::get<STRPRM>(entry);
          break;
        }
        numbers.emplace_back(function.eval(arguments));
        break;
      }
      case eTokenType::StartFunctionParams:
        numbers.emplace_back(STRPRM{});
        break;
      case eTokenType::TableCell:
        // A cell may push no value or several. A lone reference to a cell without contents thus
        // leaves the stack empty, and the final popValue throws.
        for (QVFdFieldValue& value : static_cast<const TableCell&>(*token).eval(context))
          numbers.emplace_back(std::move(value));
        break;
      case eTokenType::TableCellArray:
        for (QVFdFieldValue& value : static_cast<const TableCellArray&>(*token).eval(context))
          numbers.emplace_back(std::move(value));
        break;
      case eTokenType::ObjectId:
        // An id that resolves to nothing is pushed as a null id; the table call is where that
        // turns into a missing table.
        numbers.emplace_back(QVFdFieldValue(static_cast<const ObjectId&>(*token).resolve(context)));
        break;
      case eTokenType::VectorFlag:
        numbers.emplace_back(QVFdFieldValue(static_cast<const VectorFlag&>(*token).getVal<QVDB::String>()));
        break;
      case eTokenType::VectorType:
        numbers.emplace_back(QVFdFieldValue(static_cast<const VectorType&>(*token).getVal<QVDB::String>()));
        break;
      default:
        QV_FATAL();
    }
    // Runs after the token's work, so the table stays in force for the token itself. For a
    // function the table is pushed at its StartFunctionParams and popped here at the Function,
    // which covers the cells among its arguments.
    if (token->popContext() && !context.tables.empty())
      context.tables.pop();
  }
  // The top value is the result; values left below it are not looked at. An empty formula stack or
  // a leftover marker on top throws.
  return popValue(numbers);
}

// ============================================================ the library

namespace {

template <class T>
bool argumentAs(const QVFdFieldValue& value, T& out);

// Strict on purpose of the callers' checks: a kLong is not converted but refused, which is why
// Number tokens and cell integers are pushed as doubles.
template <>
bool argumentAs<double>(const QVFdFieldValue& value, double& out) {
  return value.dataType() == QVValue::kDouble && value.get(out);
}

template <>
bool argumentAs<QVGePoint3d>(const QVFdFieldValue& value, QVGePoint3d& out) {
  return value.dataType() == QVValue::k3dPoint && value.get(out);
}

template <class R>
QVFdFieldValue resultOf(const R& value) {
  return QVFdFieldValue(value);
}

// Picks the call at compile time: a function that accepts the whole vector gets it, any other gets
// the first element, so the vector must not be empty in that case.
template <class T, class F>
auto callTyped(F& function, const std::vector<T>& arguments) {
  if constexpr (std::is_invocable_v<F&, const std::vector<T>&>)
    return function(arguments);
  else
    return function(arguments.front());
}

}  // namespace

// Wraps a plain C++ function as a registry entry that checks the argument count, converts each
// argument to T and wraps the result. An expectedCount of 0 means any number of arguments.
template <class T, class F>
RegistryFunction FunctionsForParser::makeTyped(F function, size_t expectedCount) {
  return [function, expectedCount](const std::vector<QVFdFieldValue>& arguments) mutable -> QVFdFieldValue {
    if (expectedCount != 0 && arguments.size() != expectedCount)
      throw std::runtime_error(kCountMismatch);
    std::vector<T> typed(arguments.size());
    // One argument of the wrong type fails the whole call: a text cell inside sum(a1:a3) raises
    // the mismatch and is not skipped.
    for (size_t i = 0; i < arguments.size(); ++i)
      if (!argumentAs<T>(arguments[i], typed[i]))
        throw std::runtime_error(kTypeMismatch);
    if constexpr (!std::is_invocable_v<F&, const std::vector<T>&>) {
      // A function of one argument needs that one.
      if (typed.empty())
        throw std::runtime_error(kCountMismatch);
    }
    return resultOf(callTyped<T>(function, typed));
  };
}

double FunctionsForParser::sum(const std::vector<double>& values) {
  double total = 0.0;
  for (double v : values)
    total += v;
  return total;
}

// With no values this divides 0 by 0 and gives NaN, while sum of nothing is 0.
double FunctionsForParser::average(const std::vector<double>& values) {
  return sum(values) / static_cast<double>(values.size());
}

// Counts values, not cells: an empty cell adds none and a cell with two numeric contents adds two.
double FunctionsForParser::count(const std::vector<double>& values) { return static_cast<double>(values.size()); }

// Hands back its first argument with its type unchanged; further arguments are ignored.
QVFdFieldValue FunctionsForParser::evaluate(const std::vector<QVFdFieldValue>& arguments) {
  if (arguments.empty())
    throw std::runtime_error(kCountMismatch);
  return arguments.front();
}

// Builds the point for a bracketed vector. Numbers fill the coordinates in order, and text
// arguments carry the marks that say how to read them. Missing coordinates stay 0, so [1,2] is
// (1,2,0).
QVFdFieldValue FunctionsForParser::CreateVectorQVS(const std::vector<QVFdFieldValue>& arguments) {
  double coordinates[3] = {0.0, 0.0, 0.0};
  size_t given = 0;
  // Doubled by each angle mark: 2 is Cartesian, 4 polar, 8 spherical.
  int mode = 2;
  int marks = 0;
  bool world = false;
  for (const QVFdFieldValue& argument : arguments) {
    if (argument.dataType() == QVValue::kDouble) {
      // A vector has three coordinates.
      if (given == 3)
        throw std::runtime_error(kCountMismatch);
      argument.get(coordinates[given++]);
    } else if (argument.dataType() == QVValue::kString) {
      QVDB::String text;
      argument.get(text);
      // Empty text is read as a null character, since text[0] would not exist. It matches neither
      // mark and changes nothing, like any text that starts with another character.
      const wchar_t c = text.isEmpty() ? L'\0' : text[0];
      if (c == L'*') {
        world = true;
      } else if (c == L'<') {
        // Polar after one mark, spherical after two.
        if (++marks > 2)
          throw std::runtime_error(kCountMismatch);
        mode *= 2;
      }
    } else {
      QV_NOT_IMPLEMENTED("CreateVectorQVS");
    }
  }
  QVDbDatabase* database = EvaluationContextHolder::currentDatabase();
  QVGePoint3d point(coordinates[0], coordinates[1], coordinates[2]);
  if (mode == 4) {
    // Distance, angle and height: [5<90,2] in degrees gives about (0,5,2).
    const double d = coordinates[0];
    double a = coordinates[1];
    // Without a database the angle is taken as degrees, the meaning of aunits 0.
    const int aunits = database != nullptr ? database->aunits() : 0;
    // Values 0, 1 and 4 convert from degrees; 2 uses a factor of pi/200, so 100 is a quarter turn;
    // any other value leaves the angle as radians.
    if (aunits == 0 || aunits == 1 || aunits == 4)
      a *= kPi / 180.0;
    else if (aunits == 2)
      a *= 0.015707963267948967;
    point.set(d * std::cos(a), d * std::sin(a), coordinates[2]);
  } else if (mode == 8) {
    // Distance, angle in the XY plane, then angle up from that plane, both in degrees whatever
    // aunits says. [10<0<90] gives about (0,0,10).
    const double d = coordinates[0];
    const double b = coordinates[1] * kPi / 180.0;
    const double c = coordinates[2] * kPi / 180.0;
    point.set(d * std::cos(c) * std::cos(b), d * std::cos(c) * std::sin(b), d * std::sin(c));
  }
  // A world point is carried into the current UCS. With the UCS origin at (10,0,0) and unturned
  // axes, world (12,0,0) becomes (2,0,0). Without a database the point stays as given.
  if (world && database != nullptr) {
    const QVGeVector3d x = database->ucsxdir();
    const QVGeVector3d y = database->ucsydir();
    QVGeMatrix3d ucs;
    ucs.setCoordSystem(database->ucsorg(), x, y, x.crossProduct(y));
    // The matrix maps UCS to world, so the inverse is the direction needed here.
    point.transformBy(ucs.inverse());
  }
  return QVFdFieldValue(point);
}

// Takes raw values instead of going through makeTyped because it needs the unit type of the first
// argument, which a bare QVGePoint3d would lose. Arguments after the second are ignored.
QVFdFieldValue FunctionsForParser::dist(const std::vector<QVFdFieldValue>& arguments) {
  if (arguments.size() < 2 || arguments[0].dataType() != QVValue::k3dPoint ||
      arguments[1].dataType() != QVValue::k3dPoint)
    QV_NOT_IMPLEMENTED("dist");
  const QVGePoint3d a = pointOf(arguments[0]);
  const QVGePoint3d b = pointOf(arguments[1]);
  QVFdFieldValue result(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)));
  result.setUnitType(arguments[0].unitType());
  return result;
}

// Distance from the first point to the line through the second along the third, which is a
// direction and not a point. The cross product's length is the area spanned, and dividing by the
// direction's length leaves the height: (0,3,0), (0,0,0), (2,0,0) gives 6/2 = 3. It indexes three
// points unchecked and relies on the count of 3 set at registration.
double FunctionsForParser::dpl(const std::vector<QVGePoint3d>& points) {
  const QVGeVector3d offset(points[0].x - points[1].x, points[0].y - points[1].y, points[0].z - points[1].z);
  const QVGeVector3d direction(points[2].x, points[2].y, points[2].z);
  const double length = direction.length();
  // A line without direction is its one point.
  if (length <= 1e-10)
    return offset.length();
  return offset.crossProduct(direction).length() / length;
}

// Vector from the first point to the second; the registration's count of 2 guarantees both exist.
QVGePoint3d FunctionsForParser::vec(const std::vector<QVGePoint3d>& points) {
  return QVGePoint3d(points[1].x - points[0].x, points[1].y - points[0].y, points[1].z - points[0].z);
}

// Built on first use and shared by the whole process, so a registered function is seen by later
// formulas everywhere.
FunctionRegistry& FunctionRegistry::instance() {
  static FunctionRegistry registry;
  return registry;
}

FunctionRegistry::FunctionRegistry() {
  using F = FunctionsForParser;
  // Registers a function of exactly one double. The lambdas passed below convert to plain function
  // pointers, so they cannot capture anything.
  auto one = [this](const wchar_t* name, double (*f)(double)) {
    m_functions[name] = F::makeTyped<double>(f, 1);
  };
  // The count 0 lets these accept a range of any size, an empty one included.
  m_functions[L"sum"] = F::makeTyped<double>(&F::sum, 0);
  m_functions[L"average"] = F::makeTyped<double>(&F::average, 0);
  m_functions[L"count"] = F::makeTyped<double>(&F::count, 0);
  m_functions[L"evaluate"] = &F::evaluate;
  one(L"sqrt", [](double x) { return std::sqrt(x); });
  one(L"sqr", [](double x) { return x * x; });
  one(L"exp10", [](double x) { return std::pow(10.0, x); });
  // sin and cos take degrees: sin(30) is 0.5.
  one(L"sin", [](double x) { return std::sin(x * kPi / 180.0); });
  one(L"cos", [](double x) { return std::cos(x * kPi / 180.0); });
  one(L"tang", [](double x) { return std::tan(x); });
  one(L"asin", [](double x) { return std::asin(x); });
  one(L"acos", [](double x) { return std::acos(x); });
  one(L"atan", [](double x) { return std::atan(x); });
  one(L"r2d", [](double x) { return x * 180.0 / kPi; });
  one(L"d2r", [](double x) { return x * kPi / 180.0; });
  one(L"log", [](double x) { return std::log10(x); });
  one(L"ln", [](double x) { return std::log(x); });
  one(L"exp", [](double x) { return std::exp(x); });
  one(L"abs", [](double x) { return std::fabs(x); });
  one(L"round", [](double x) { return std::round(x); });
  one(L"trunc", [](double x) { return std::trunc(x); });
  m_functions[L"CreateVectorQVS"] = &F::CreateVectorQVS;
  m_functions[L"dist"] = &F::dist;
  m_functions[L"dpl"] = F::makeTyped<QVGePoint3d>(&F::dpl, 3);
  m_functions[L"vec"] = F::makeTyped<QVGePoint3d>(&F::vec, 2);
}

// An existing entry of the same name is replaced, built-in ones included.
void FunctionRegistry::registerFunction(const QVDB::String& name, RegistryFunction function) {
  m_functions[name] = std::move(function);
}

// at() throws std::out_of_range for an unknown name, so a misspelt function fails when evaluated
// and not when parsed.
QVFdFieldValue FunctionRegistry::call(const QVDB::String& name, const std::vector<QVFdFieldValue>& arguments) const {
  return m_functions.at(name)(arguments);
}

// ============================================================ tables

namespace {

// The table entity's own contents, each value taken with format option 10.
TableCellReader tableContents() {
  TableCellReader cells;
  cells.numContents = [](QVDbTable* table, int row, int column) { return table->numContents(row, column); };
  cells.value = [](QVDbTable* table, int row, int column, int content) {
    return table->value(row, column, content, static_cast<QVValue::FormatOption>(10));
  };
  return cells;
}

// A function-local static, so the default reader exists before the first use whatever the order of
// static initialisation.
TableCellReader& reader() {
  static TableCellReader current = tableContents();
  return current;
}

}  // namespace

// Swaps the reader for the whole process and returns the one before it, so a caller can put it
// back when done.
TableCellReader TableCellEvaluate::setReader(TableCellReader replacement) {
  TableCellReader former = reader();
  reader() = std::move(replacement);
  return former;
}

// Appends the values of one cell to out without clearing it, which lets TableCellArray::eval
// collect a range through repeated calls.
void TableCellEvaluate::evaluate(QVDbTable* table, int row, int column, std::vector<QVFdFieldValue>& out) {
  const TableCellReader& cells = reader();
  // A reader set with either function empty is refused here, before it is called.
  if (!cells.numContents || !cells.value)
    QV_NOT_IMPLEMENTED("numContents");
  for (int i = 0; i < cells.numContents(table, row, column); ++i) {
    const QVValue value = cells.value(table, row, column, i);
    switch (value.dataType()) {
      // Contents without a value are left out and not counted as 0, which keeps them from pulling
      // down an average.
      case QVValue::kUnknown:
        break;
      case QVValue::kLong: {
        int n = 0;
        value.get(n);
        // Widened because the typed library functions accept kDouble and refuse kLong.
        out.emplace_back(static_cast<double>(n));
        break;
      }
      case QVValue::kDouble:
      case QVValue::kString:
      case QVValue::k3dPoint:
        // Invalid contents are passed over without an error; a valid value of a type not listed
        // above is refused below.
        if (value.isValid())
          out.emplace_back(value);
        break;
      default:
        if (value.isValid())
          QV_NOT_IMPLEMENTED("evaluate");
    }
  }
}

QVDbTable* TableEvaluatorHelpFunctions::table(const QVFdFieldValue& value) {
  const QVDbObjectId id = idOf(value);
  if (id.isNull())
    return nullptr;
  return id.openObject<QVDbTable>(QVDB::kForRead);
}

// Walks up the owners from id, which may itself be the table, until a table turns up. A block
// table record ends the walk, since an enclosing block is no table.
QVDbTable* TableEvaluatorHelpFunctions::getOwnerTable(QVDbObjectId id) {
  // A chain of owners is finite in a sound drawing; a damaged one that loops
  // ends after as many steps as any drawing could need.
  for (int steps = 0; !id.isNull() && steps < 1 << 20; ++steps) {
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    if (object == nullptr || dynamic_cast<QVDbBlockTableRecord*>(object) != nullptr)
      return nullptr;
    if (auto* found = dynamic_cast<QVDbTable*>(object))
      return found;
    id = object->ownerId();
  }
  return nullptr;
}

// Finds the table a bare reference such as a1 means. In order: the table in force from a "."
// context, the one the engine extension names for the field, a table among the field's owners,
// then the table whose anonymous block holds the field. May return nullptr, which callers must
// check.
QVDbTable* TableEvaluatorHelpFunctions::getTable(EvaluationContext& context) {
  // The top counts even when it is nullptr, so a failed table call does not fall back to the
  // field's own table.
  if (!context.tables.empty())
    return context.tables.top();
  if (context.field == nullptr)
    return nullptr;
  bool lookForBlock = false;
  if (QVFdFieldEnginePE* extension = qvfdFieldEnginePE()) {
    const QVDbObjectId id = extension->getTableId(context.field);
    if (!id.isNull()) {
      if (auto* found = id.openObject<QVDbTable>(QVDB::kForRead))
        return found;
      // The extension named an id that does not open as a table, so the owner walk is skipped and
      // the block is tried directly.
      lookForBlock = true;
    }
  }
  if (!lookForBlock)
    if (QVDbTable* found = getOwnerTable(context.field->ownerId()))
      return found;
  // A field in an anonymous table block: the table that refers to it.
  QVDbObjectId id = context.field->ownerId();
  for (int steps = 0; !id.isNull() && steps < 1 << 20; ++steps) {
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    if (object == nullptr)
      return nullptr;
    if (auto* block = dynamic_cast<QVDbBlockTableRecord*>(object)) {
      // Accepts names such as *T12. Any other block means the field is not inside a table, and the
      // search ends.
      const QVDB::String name = block->getName();
      if (name.length() < 2 || name[0] != L'*' || name[1] != L'T')
        return nullptr;
      QVDbObjectIdArray references;
      block->getBlockReferenceIds(references, true, false);
      if (references.isEmpty())
        return nullptr;
      // The first reference stands for the table, even if the block has several.
      return references[0].openObject<QVDbTable>(QVDB::kForRead);
    }
    id = object->ownerId();
  }
  return nullptr;
}

namespace {

// Bijective base 26: "a" 1, "z" 26, "aa" 27; false past what an index holds.
bool columnNumber(const QVDB::String& letters, std::uint64_t& number) {
  // "ab" is 1*26+2 = 28. Testing the limit after each letter keeps the 64-bit number from
  // overflowing on long input, since it is at most 0xFFFFFFFF before each multiplication. Empty
  // letters give false.
  number = 0;
  for (unsigned long i = 0; i < letters.length(); ++i) {
    number = number * 26 + static_cast<std::uint64_t>(letters[i] - L'a' + 1);
    if (number > 0xFFFFFFFFu)
      return false;
  }
  return !letters.isEmpty();
}

bool rowNumber(const QVDB::String& digits, std::uint64_t& number) {
  // Empty digits give 0 and true, unlike columnNumber; callers decide what row 0 means. The digits
  // must already be checked, as nothing here tests them.
  number = 0;
  for (unsigned long i = 0; i < digits.length(); ++i) {
    number = number * 10 + static_cast<std::uint64_t>(digits[i] - L'0');
    if (number > 0xFFFFFFFFu)
      return false;
  }
  return true;
}

// Row and column indexes of a reference's parts; a row number 0 gives 0.
void indexes(const QVDB::String& rowText, const QVDB::String& columnText, std::uint32_t& row, std::uint32_t& column) {
  // Turns the 1-based written parts into 0-based indexes: row "3" and column "b" give 2 and 1.
  // Numbers that are too large throw, so nothing is truncated by the casts.
  std::uint64_t r = 0;
  std::uint64_t c = 0;
  if (!rowNumber(rowText, r) || !columnNumber(columnText, c))
    throw std::runtime_error("eInvalidInput");
  row = static_cast<std::uint32_t>(r == 0 ? 0 : r - 1);
  column = static_cast<std::uint32_t>(c - 1);
}

}  // namespace

// Reads a reference such as "b3" as row 2, column 1. Returns false for anything else and leaves
// row and column untouched then.
bool TableEvaluatorHelpFunctions::getRowCol(const QVDB::String& reference, unsigned& row, unsigned& column) {
  if (reference.isEmpty() || !ExpressionParser::isLetter(reference[0]))
    return false;
  unsigned long split = 0;
  while (split < reference.length() && ExpressionParser::isLetter(reference[split]))
    ++split;
  std::uint64_t r = 0;
  std::uint64_t c = 0;
  const QVDB::String digits = reference.substr(split);
  for (unsigned long i = 0; i < digits.length(); ++i)
    if (!ExpressionParser::isDigit(digits[i]))
      return false;
  // Stricter than indexes(): row 0 is refused, which also covers a reference without digits, such
  // as "b".
  if (!columnNumber(reference.substr(0, split), c) || !rowNumber(digits, r) || r == 0)
    return false;
  row = static_cast<unsigned>(r - 1);
  column = static_cast<unsigned>(c - 1);
  return true;
}

// The corners may be written in any order: b3:a1 and a1:b3 both cover rows 0 to 2 and columns 0 to
// 1.
TableEvaluatorHelpFunctions::CellsRangeIterator::CellsRangeIterator(const TableCellArray& range) {
  std::uint32_t r1 = 0;
  std::uint32_t c1 = 0;
  std::uint32_t r2 = 0;
  std::uint32_t c2 = 0;
  indexes(range.firstRow(), range.firstColumn(), r1, c1);
  indexes(range.lastRow(), range.lastColumn(), r2, c2);
  m_firstRow = std::min(r1, r2);
  m_lastRow = std::max(r1, r2);
  m_firstColumn = std::min(c1, c2);
  m_lastColumn = std::max(c1, c2);
  m_row = m_firstRow;
  m_column = m_firstColumn;
}

// Gives the cells row by row, left to right, and false once past the last row. Indexes end at
// 0xFFFFFFFE, so the step past the last one still fits in 32 bits.
bool TableEvaluatorHelpFunctions::CellsRangeIterator::getNext(unsigned& row, unsigned& column) {
  if (m_row > m_lastRow)
    return false;
  row = m_row;
  column = m_column;
  if (m_column >= m_lastColumn) {
    m_column = m_firstColumn;
    ++m_row;
  } else {
    ++m_column;
  }
  return true;
}

// Gives the values of one cell, possibly none. A missing table throws before the reference is
// converted.
std::vector<QVFdFieldValue> TableCell::eval(EvaluationContext& context) const {
  QVDbTable* table = TableEvaluatorHelpFunctions::getTable(context);
  if (table == nullptr)
    throw std::runtime_error(kNoTable);
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  indexes(m_row, m_column, row, column);
  std::vector<QVFdFieldValue> values;
  TableCellEvaluate::evaluate(table, static_cast<int>(row), static_cast<int>(column), values);
  return values;
}

// Joins the values of the range in the iterator's order. Empty cells leave no gap, so a value's
// place in the result does not tell which cell it came from.
std::vector<QVFdFieldValue> TableCellArray::eval(EvaluationContext& context) const {
  QVDbTable* table = TableEvaluatorHelpFunctions::getTable(context);
  if (table == nullptr)
    throw std::runtime_error(kNoTable);
  TableEvaluatorHelpFunctions::CellsRangeIterator cells(*this);
  std::vector<QVFdFieldValue> values;
  unsigned row = 0;
  unsigned column = 0;
  while (cells.getNext(row, column))
    TableCellEvaluate::evaluate(table, static_cast<int>(row), static_cast<int>(column), values);
  return values;
}

}  // namespace QVFieldExpr

// Entry point: parses and evaluates formula, using result.field and result.database as context.
// Returns 0 with the value set, the parser's code (1 unreadable text, 3 empty text or unbalanced
// parentheses), or 1 for any exception, so none leaves this function.
int evaluateExpr(const QVDB::String& formula, QVFieldExpr::QVExprEvalResult& result) {
  using namespace QVFieldExpr;
  try {
    ShantingYardParser parser(formula);
    const int parsed = parser.parse();
    if (parsed != 0) {
      result.value = QVFdFieldValue(kFailed);
      return parsed;
    }
    EvaluationContext context;
    context.field = result.field;
    context.database = result.database;
    // Makes the context current for library functions, which receive only their arguments.
    // Declared after context, so it is destroyed first and does not outlive what it points to.
    EvaluationContextHolder holder(&context);
    result.value = RPNevaluator().evaluate(parser.getTokens(), context);
    return 0;
  } catch (...) {
    result.value = QVFdFieldValue(kFailed);
    return 1;
  }
}
