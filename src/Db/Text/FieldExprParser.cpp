/*
 * Reads a formula's text into tokens and reorders them into reverse Polish order for the
 * evaluator. parse() pulls tokens from getNextToken(), which tries one reader after another at
 * m_position, until isParseComplete() finds the end. The type of the last token, kept in
 * m_previous, decides what an ambiguous character means, such as a minus, a star or an angle mark.
 * Values go straight to m_output, while operators, functions and parentheses wait on a stack until
 * their operands are out.
 */
#include "Text/FieldExprParser.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbTypedOpen.h>

#include <charconv>
#include <stdexcept>
#include <string>

namespace QVFieldExpr {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kEuler = 2.718281828459045;
constexpr wchar_t kObjectIdStart[] = L"%<\\_objid";
constexpr wchar_t kVectorFunction[] = L"CreateVectorQVS";
constexpr char kMarkerValue[] = "val is either STRPRM or NOTEVAL";

}  // namespace

void IEvaluatedValue::throwMarker() { throw std::logic_error(kMarkerValue); }

// Priority is 1 for + and -, 2 for * and /, 3 for ^. The last argument is 1 for ^ alone, which
// makes it group from the right in parse().
BinaryOp::BinaryOp(wchar_t written)
    : Operator(written == L'+'   ? eTokenType::Plus
               : written == L'-' ? eTokenType::Minus
               : written == L'*' ? eTokenType::Multiply
               : written == L'/' ? eTokenType::Divide
                                 : eTokenType::Power,
               written == L'+' || written == L'-' ? 1 : written == L'^' ? 3 : 2, written == L'^' ? 1 : 0) {}

// Before Function::eval has run there is no result, and NOTEVAL says so instead of an empty value.
EvalVariant Function::getValue() const {
  if (m_evaluated)
    return m_value;
  return NOTEVAL{};
}

// Moves the start of a table context from the function to its argument marker. The marker is
// evaluated before the arguments and the function after them, so cells inside the parentheses
// would otherwise be read before the table is in force. The function keeps popContext() and ends
// the context.
StartFunctionParams::StartFunctionParams(Function& function) : Token(0) {
  if (function.popContext())
    setStartContext(true);
  function.setStartContext(false);
}

// ============================================================ reading

void ExpressionParser::setString(const QVDB::String& text) {
  m_text = text;
  reset();
}

// m_position and m_end point into m_text, so this must run after each change of the text, as
// setString does.
void ExpressionParser::reset() {
  m_position = m_text.c_str();
  m_end = m_position + m_text.length();
  m_previous = eTokenType::None;
}

void ExpressionParser::skipBlanks() {
  while (m_position < m_end && *m_position == L' ')
    ++m_position;
}

// Has a side effect: at the end of the text it rewinds to the start, so a true answer also resets
// m_previous.
bool ExpressionParser::isParseComplete() {
  skipBlanks();
  if (m_position < m_end)
    return false;
  reset();
  return true;
}

// A minus is a sign wherever a value is still expected: at the start, after an operator, an
// opening parenthesis, a divider or a vector mark. After a value or a closing parenthesis it
// subtracts.
bool ExpressionParser::minusIsSign() const {
  switch (m_previous) {
    case eTokenType::None:
    case eTokenType::OpeningParenthesis:
    case eTokenType::Minus:
    case eTokenType::UnaryMinus:
    case eTokenType::Plus:
    case eTokenType::Multiply:
    case eTokenType::Divide:
    case eTokenType::Power:
    case eTokenType::Divider:
    case eTokenType::Context:
    case eTokenType::VectorFlag:
    case eTokenType::VectorType:
      return true;
    default:
      return false;
  }
}

// Reads a bracketed vector as a call of CreateVectorQVS, so parse() needs no case for it. Two
// branches return a token without moving on, and the changed m_previous makes the next call take
// the other branch on the same character.
TokenPtr ExpressionParser::parseVector() {
  const wchar_t c = *m_position;
  if (c == L'[') {
    // First pass over "[" gives the function, second pass the opening parenthesis.
    if (m_previous != eTokenType::Function)
      return TokensManager::createToken<Function>(m_previous, QVDB::String(kVectorFunction));
    ++m_position;
    return TokensManager::createToken<Parenthesis>(m_previous, eTokenType::OpeningParenthesis);
  }
  // A star directly after a flag is a mark; elsewhere it falls through to parseOperator as
  // multiplication.
  if ((c == L'@' && m_previous == eTokenType::OpeningParenthesis) ||
      (c == L'*' && m_previous == eTokenType::VectorFlag)) {
    ++m_position;
    return std::make_shared<VectorFlag>(c);
  }
  // In 5<90 the mark yields a Divider first, which closes the expression before it, and then on
  // the next call the VectorType itself.
  if (c == L'<' && m_previous == eTokenType::Number)
    return TokensManager::createToken<Divider>(m_previous);
  if (c == L'<' && m_previous == eTokenType::Divider) {
    ++m_position;
    return std::make_shared<VectorType>();
  }
  if (c == L']') {
    ++m_position;
    return TokensManager::createToken<Parenthesis>(m_previous, eTokenType::ClosingParenthesis);
  }
  return nullptr;
}

TokenPtr ExpressionParser::parseContext() {
  if (*m_position != L'.')
    return nullptr;
  ++m_position;
  return std::make_shared<Context>();
}

// Sets end and leaves m_position alone; getNextToken moves on after a match, so a reader that
// fails costs nothing. A number must start with a digit, as a leading point has already been taken
// by parseContext.
TokenPtr ExpressionParser::parseNumber(const wchar_t*& end) {
  const wchar_t* at = m_position;
  if (!isDigit(*at))
    return nullptr;
  const wchar_t* run = at;
  // The whole run is consumed although only its start counts: 1.2.3 reads as 1.2.
  while (at < m_end && (isDigit(*at) || *at == L'.'))
    ++at;
  // The value is the leading part of the run that reads as a decimal.
  std::string text;
  bool point = false;
  for (const wchar_t* c = run; c < at; ++c) {
    if (*c == L'.') {
      if (point)
        break;
      point = true;
    }
    text.push_back(static_cast<char>(*c));
  }
  if (at < m_end && *at == L'e') {
    ++at;
    text.push_back('e');
    if (at < m_end && (*at == L'-' || *at == L'+'))
      text.push_back(static_cast<char>(*at++));
    bool digits = false;
    while (at < m_end && isDigit(*at)) {
      text.push_back(static_cast<char>(*at++));
      digits = true;
    }
    // An exponent without digits counts as zero, so 2e and 2e- both read as 2; from_chars would
    // otherwise stop before the e and fail the check below.
    if (!digits)
      text.push_back('0');
  }
  double value = 0.0;
  // from_chars ignores the locale, so the decimal point is a point everywhere. A number such as
  // 1e999 is out of range and throws, which evaluateExpr turns into a failed result.
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size())
    throw std::out_of_range("number out of range");
  end = at;
  return TokensManager::createToken<Number>(m_previous, value);
}

TokenPtr ExpressionParser::parseOperator() {
  const wchar_t c = *m_position;
  switch (c) {
    case L'+':
    case L'*':
    case L'/':
    case L'^':
      ++m_position;
      return TokensManager::createToken<BinaryOp>(m_previous, c);
    case L'(':
    case L')':
      ++m_position;
      return TokensManager::createToken<Parenthesis>(
          m_previous, c == L'(' ? eTokenType::OpeningParenthesis : eTokenType::ClosingParenthesis);
    case L'-':
      if (minusIsSign()) {
        ++m_position;
        return std::make_shared<UnaryMinus>();
      }
      ++m_position;
      return TokensManager::createToken<BinaryOp>(m_previous, c);
    default:
      return nullptr;
  }
}

// A name counts as a function when "(" follows directly, without a blank. Digits are allowed, as
// in exp10(.
TokenPtr ExpressionParser::parseFunction(const wchar_t*& end) {
  const wchar_t* at = m_position;
  while (at < m_end && (isLetter(*at) || isDigit(*at)))
    ++at;
  if (at == m_position || at == m_end || *at != L'(')
    return nullptr;
  end = at;
  return TokensManager::createToken<Function>(m_previous, QVDB::String(m_position, at));
}

namespace {

// Letters then digits from `at`; false when either part is missing.
bool readReference(const wchar_t*& at, const wchar_t* end, QVDB::String& column, QVDB::String& row) {
  const wchar_t* letters = at;
  while (at < end && ExpressionParser::isLetter(*at))
    ++at;
  if (at == letters)
    return false;
  const wchar_t* digits = at;
  while (at < end && ExpressionParser::isDigit(*at))
    ++at;
  if (at == digits)
    return false;
  column = QVDB::String(letters, digits);
  row = QVDB::String(digits, at);
  return true;
}

}  // namespace

// Reads a1 as a cell and a1:b3 as a range. Blanks inside a reference are not accepted.
TokenPtr ExpressionParser::parseTableCell(const wchar_t*& end) {
  const wchar_t* at = m_position;
  QVDB::String column;
  QVDB::String row;
  if (!readReference(at, m_end, column, row))
    return nullptr;
  if (at < m_end && *at == L':') {
    ++at;
    QVDB::String lastColumn;
    QVDB::String lastRow;
    // A range needs its second corner whole.
    if (!readReference(at, m_end, lastColumn, lastRow))
      return nullptr;
    end = at;
    // The text has the column first but the tokens take the row first. The arguments are all
    // strings, so a swap would still compile.
    return TokensManager::createToken<TableCellArray>(m_previous, row, column, lastRow, lastColumn);
  }
  if (at < m_end && *at == L'(')
    return nullptr;
  end = at;
  return TokensManager::createToken<TableCell>(m_previous, row, column);
}

TokenPtr ExpressionParser::parseObjectId(const wchar_t*& end) {
  const size_t length = sizeof(kObjectIdStart) / sizeof(wchar_t) - 1;
  if (static_cast<size_t>(m_end - m_position) < length || QVDB::String(m_position, length) != kObjectIdStart)
    return nullptr;
  const wchar_t* at = m_position + length;
  if (at < m_end && *at == L' ')
    ++at;
  std::uint64_t number = 0;
  while (at < m_end && isDigit(*at)) {
    const std::uint64_t digit = static_cast<std::uint64_t>(*at - L'0');
    // Tests before multiplying, so a number beyond 64 bits is refused and does not wrap round to
    // another object's number.
    if (number > (UINT64_MAX - digit) / 10)
      return nullptr;
    number = number * 10 + digit;
    ++at;
  }
  if (at < m_end && *at == L' ')
    ++at;
  if (m_end - at < 2 || at[0] != L'>' || at[1] != L'%')
    return nullptr;
  end = at + 2;
  return TokensManager::createToken<ObjectId>(m_previous, number);
}

TokenPtr ExpressionParser::parseDivider() {
  if (*m_position != L',')
    return nullptr;
  ++m_position;
  return TokensManager::createToken<Divider>(m_previous);
}

// Tries the readers in a fixed order that settles overlaps: vector marks before operators,
// functions before cells, and cells before the constants. Returns nullptr at the end of the text
// or when no reader matches.
TokenPtr ExpressionParser::getNextToken() {
  skipBlanks();
  if (m_position >= m_end)
    return nullptr;
  TokenPtr token = parseVector();
  if (token == nullptr)
    token = parseContext();
  const wchar_t* end = nullptr;
  if (token == nullptr && (token = parseNumber(end)) != nullptr)
    m_position = end;
  if (token == nullptr)
    token = parseOperator();
  if (token == nullptr && (token = parseFunction(end)) != nullptr)
    m_position = end;
  if (token == nullptr && (token = parseTableCell(end)) != nullptr)
    m_position = end;
  if (token == nullptr && (token = parseObjectId(end)) != nullptr)
    m_position = end;
  if (token == nullptr)
    token = parseDivider();
  // Reached after the cell reader has failed, so pi2 is column pi, row 2, while pi*2 uses the
  // constant. The same holds for e below.
  if (token == nullptr && m_end - m_position >= 2 && m_position[0] == L'p' && m_position[1] == L'i') {
    m_position += 2;
    token = TokensManager::createToken<Number>(eTokenType::Number, kPi);
  }
  if (token == nullptr && *m_position == L'e') {
    ++m_position;
    token = TokensManager::createToken<Number>(eTokenType::Number, kEuler);
  }
  // Recorded for accepted tokens alone; the next call's choice between sign and subtraction, or
  // mark and operator, rests on it.
  if (token != nullptr)
    m_previous = token->getType();
  return token;
}

// ============================================================ ordering

int ShantingYardParser::parse() {
  if (m_text.isEmpty())
    return 3;
  std::vector<TokenPtr> operators;
  auto topIs = [&](eTokenType type) { return !operators.empty() && operators.back()->getType() == type; };
  while (!isParseComplete()) {
    TokenPtr token = getNextToken();
    if (token == nullptr)
      return 1;
    const eTokenType type = token->getType();
    if (token->isNumber()) {
      m_output.push_back(token);
    } else if (token->isFunction()) {
      operators.push_back(token);
      // The marker goes out ahead of the arguments: sum(1,2) becomes marker, 1, 2, sum.
      m_output.push_back(std::make_shared<StartFunctionParams>(static_cast<Function&>(*token)));
    } else if (token->isOperator()) {
      const auto& incoming = static_cast<const Operator&>(*token);
      while (!operators.empty() && operators.back()->isOperator()) {
        const auto& top = static_cast<const Operator&>(*operators.back());
        // Sends out waiting operators that bind tighter, or equally tight when the new one groups
        // from the left. 8-3-2 gives 8 3 - 2 - and so 3; 2^3^2 keeps the first ^ waiting and gives
        // 2^9 = 512.
        if (incoming.getPriority() < top.getPriority() ||
            (incoming.getPriority() == top.getPriority() && incoming.associativity() == 0)) {
          m_output.push_back(operators.back());
          operators.pop_back();
        } else {
          break;
        }
      }
      operators.push_back(token);
    } else if (type == eTokenType::Divider) {
      // Finishes the current argument but leaves the parenthesis in place for the next one.
      while (!operators.empty() && !topIs(eTokenType::OpeningParenthesis)) {
        m_output.push_back(operators.back());
        operators.pop_back();
      }
    } else if (type == eTokenType::OpeningParenthesis) {
      operators.push_back(token);
    } else if (type == eTokenType::ClosingParenthesis) {
      if (operators.empty())
        return 3;
      while (!topIs(eTokenType::OpeningParenthesis)) {
        if (operators.empty())
          return 3;
        m_output.push_back(operators.back());
        operators.pop_back();
      }
      operators.pop_back();
      // A function directly below the parenthesis owns the list just closed and goes out after its
      // arguments.
      if (topIs(eTokenType::Function)) {
        m_output.push_back(operators.back());
        operators.pop_back();
      }
    }
  }
  int result = 0;
  while (!operators.empty()) {
    // A parenthesis still waiting was never closed. The rest is sent out anyway, but the nonzero
    // result tells evaluateExpr not to evaluate it.
    if (operators.back()->getType() == eTokenType::OpeningParenthesis)
      result = 3;
    m_output.push_back(operators.back());
    operators.pop_back();
  }
  return result;
}

}  // namespace QVFieldExpr
