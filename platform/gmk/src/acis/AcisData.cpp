/*
 * Reads ACIS data in its text form (SAT) or binary form (SAB) into records of tokens, and writes
 * it back in either form. Document::read picks the form by the leading bytes, splits the records
 * and calls typeRecords, which runs a Walker over the tokens of a record to settle their kinds and
 * list them as fields with roles. The writers go through the fields, so typing must come before
 * writing. A record that fits no layout gets one raw field per token. LayoutError stays inside the
 * typing; failures that reach the caller are AcisError.
 */
#include "acis/AcisData.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <utility>

#include <locale.h>
#include <stdlib.h>

namespace gmk_acis {

namespace {

// Message detail codes of the kernel's conversion messages.
constexpr int kBadHeader = 7;
constexpr int kBadStructure = 9;
constexpr int kCannotConvert = 101;

// SAB tags.
enum : uint8_t {
  tagChar = 2,
  tagInt = 4,
  tagReal = 6,
  tagString1 = 7,
  tagString2 = 8,
  tagString4 = 9,
  tagTrue = 10,
  tagFalse = 11,
  tagPointer = 12,
  tagName = 13,
  tagNamePart = 14,
  tagOpen = 15,
  tagClose = 16,
  tagEnd = 17,
  tagLiteral = 18,
  tagPosition = 19,
  tagVector = 20,
  tagEnum = 21,
  tagInt64 = 23,
};

constexpr char kAcisMagic[] = "ACIS BinaryFile";
constexpr char kAsmMagic[] = "ASM BinaryFile4";
// Both magic words are exactly 15 characters, so one size serves the comparison, the copy and the
// start of the header; the terminating zero is not part of it.
constexpr std::size_t kMagicSize = 15;
// From this version on the binary form starts with the ASM word and the
// data ends with the ASM marker.
constexpr int kAsmMagicVersion = 22300;
constexpr int kAsmEndVersion = 21800;
// Versions before this have no product and units lines.
constexpr int kHeaderLinesVersion = 200;
// Subtype data nested deeper than this is damage.
constexpr int kMaxDepth = 64;
// The role of a value the layout does not place (see Walker::tail).
constexpr char kLoose[] = "loose";

// ------------------------------------------------------------ words

const BoolWords kSense{{"forward", "reversed"}};
const BoolWords kBound{{"I", "F"}};
const BoolWords kSides{{"single", "double"}};
const BoolWords kContainment{{"out", "in"}};
const BoolWords kUvSense{{"forward_v", "reverse_v"}};
const BoolWords kRotate{{"no_rotate", "rotate"}};
const BoolWords kReflect{{"no_reflect", "reflect"}};
const BoolWords kShear{{"no_shear", "shear"}};

// In this table and those below, a word's index is the number the binary form stores, so the order
// of words is part of the format: "periodic" is 2.
const char* const kClosureWords[] = {"open", "closed", "periodic"};
const char* const kSingularityWords[] = {"none"};
const char* const kApproxWords[] = {"full"};
const char* const kSplitWords[] = {"lose", "keep", "copy", "custom"};
const char* const kMergeWords[] = {"lose", "keep_kept", "keep_lost", "keep_one", "keep_all", "custom"};
const char* const kTransWords[] = {"lose", "ignore", "apply", "custom"};
const char* const kCopyWords[] = {"lose", "keep", "copy", "custom"};
// The count must match its table, because the walker searches that many words and writeText checks
// a value against it before indexing.
const EnumWords kClosure{kClosureWords, 3};
const EnumWords kSingularity{kSingularityWords, 1};
const EnumWords kApprox{kApproxWords, 1};
const EnumWords kSplit{kSplitWords, 4};
const EnumWords kMerge{kMergeWords, 6};
const EnumWords kTrans{kTransWords, 4};
const EnumWords kCopy{kCopyWords, 4};

// Gives the shortest decimal that reads back as the same double, without regard to the locale. A
// whole value has no point: 2.0 becomes "2", which is why writeText adds ".0" in one case. The
// sign of a zero is kept.
std::string formatReal(double value) {
  if (value == 0)
    return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool parseNumber(const std::string& text, double& value) {
  if (text.empty())
    return false;
  // strtod would also accept words such as "inf" and "nan"; the test on the first character keeps
  // them as words. The word must also be used up to its end, so "12abc" is no number.
  const char c = text[0];
  if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'))
    return false;
  char* end = nullptr;
  value = satNumber(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

// Judges by spelling, not by value: "3" is whole, while "3.0" and "3e2" are not. The typing and
// both writers rely on this to tell integers from reals.
bool integralText(const std::string& text) {
  return text.find_first_of(".eE") == std::string::npos;
}

// ------------------------------------------------------------ SAB bytes

class ByteReader {
 public:
  // Borrows the bytes without copying them, so they must stay alive while the reader is in use.
  ByteReader(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}
  bool atEnd() const { return m_pos >= m_size; }
  std::size_t position() const { return m_pos; }
  uint8_t byte() {
    need(1);
    return m_data[m_pos++];
  }
  int32_t int32() {
    need(4);
    // Numbers are stored with the low byte first, whatever the machine's own order; 01 02 00 00
    // gives 513. Gathering them in an unsigned value avoids shifting into a sign bit.
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
      v = (v << 8) | m_data[m_pos + i];
    m_pos += 4;
    return static_cast<int32_t>(v);
  }
  int64_t int64() {
    need(8);
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
      v = (v << 8) | m_data[m_pos + i];
    m_pos += 8;
    return static_cast<int64_t>(v);
  }
  double real() {
    const int64_t bits = int64();
    // The eight bytes are the bit pattern of the double, so they are copied and not converted.
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  std::string text(std::size_t length) {
    need(length);
    std::string s(reinterpret_cast<const char*>(m_data + m_pos), length);
    m_pos += length;
    return s;
  }
  std::string rest() { return text(m_size - m_pos); }

 private:
  void need(std::size_t n) const {
    // Compares with what is left instead of adding to m_pos, so a huge length from the data cannot
    // wrap around. m_pos stays at or below m_size because the reading methods call this before
    // they advance.
    if (n > m_size - m_pos)
      throw AcisError(kBadStructure, "the binary data ends inside a value");
  }
  const unsigned char* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

class ByteWriter {
 public:
  void byte(uint8_t b) { m_out.push_back(static_cast<char>(b)); }
  void int32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
      byte(static_cast<uint8_t>(u >> (8 * i)));
  }
  void int64(int64_t v) {
    const auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i)
      byte(static_cast<uint8_t>(u >> (8 * i)));
  }
  void real(double v) {
    int64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    int64(bits);
  }
  void raw(const std::string& s) { m_out += s; }
  void tagged(uint8_t tag, double v) {
    byte(tag);
    real(v);
  }
  void string(const std::string& s, uint8_t tag) {
    // A tag too narrow for the length is widened in steps: 300 characters asked for as tagString1
    // go out as tagString2 with the length bytes 2C 01. A tag that is none of the three gets the
    // narrowest form that fits.
    if (tag == tagString1 && s.size() > 0xFF)
      tag = tagString2;
    if (tag == tagString2 && s.size() > 0xFFFF)
      tag = tagString4;
    if (tag != tagString1 && tag != tagString2 && tag != tagString4)
      tag = s.size() <= 0xFF ? tagString1 : s.size() <= 0xFFFF ? tagString2 : tagString4;
    byte(tag);
    if (tag == tagString1)
      byte(static_cast<uint8_t>(s.size()));
    else if (tag == tagString2) {
      byte(static_cast<uint8_t>(s.size()));
      byte(static_cast<uint8_t>(s.size() >> 8));
    } else
      int32(static_cast<int32_t>(s.size()));
    raw(s);
  }
  // A type name: its parts before the last as name parts.
  void name(const std::string& type) {
    std::size_t start = 0;
    while (true) {
      // Splits at the dashes: "plane-surface" becomes a name part "plane" and a final name
      // "surface". Document::read joins them again with the dash.
      const std::size_t dash = type.find('-', start);
      const std::string part = type.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
      byte(dash == std::string::npos ? tagName : tagNamePart);
      byte(static_cast<uint8_t>(part.size()));
      raw(part);
      if (dash == std::string::npos)
        break;
      start = dash + 1;
    }
  }
  std::string& out() { return m_out; }

 private:
  std::string m_out;
};

// One value of the binary form.
bool readSabToken(ByteReader& in, uint8_t tag, Token& t) {
  switch (tag) {
    case tagChar:
      t.kind = TokenKind::Integer;
      // The tag is kept next to the value so that writeBinary can write the number back in the
      // width it came in.
      t.tag = tag;
      t.n = in.byte();
      return true;
    case tagInt:
      t.kind = TokenKind::Integer;
      t.tag = tag;
      t.n = in.int32();
      return true;
    case tagInt64:
      t.kind = TokenKind::Integer;
      t.tag = tag;
      t.n = in.int64();
      return true;
    case tagReal:
      t.kind = TokenKind::Real;
      t.v[0] = in.real();
      return true;
    case tagString1:
    case tagString2:
    case tagString4: {
      std::size_t length = 0;
      if (tag == tagString1)
        length = in.byte();
      else if (tag == tagString2) {
        length = in.byte();
        length |= std::size_t(in.byte()) << 8;
      } else {
        // The stored length is signed, so a negative one must be refused before the cast would
        // turn it into a huge size.
        const int32_t n = in.int32();
        if (n < 0)
          throw AcisError(kBadStructure, "a negative string length");
        length = std::size_t(n);
      }
      t.kind = TokenKind::String;
      t.tag = tag;
      t.text = in.text(length);
      return true;
    }
    case tagLiteral: {
      const int32_t n = in.int32();
      if (n < 0)
        throw AcisError(kBadStructure, "a negative string length");
      t.kind = TokenKind::Literal;
      t.text = in.text(std::size_t(n));
      return true;
    }
    case tagTrue:
    case tagFalse:
      t.kind = TokenKind::Bool;
      t.n = tag == tagTrue ? 1 : 0;
      return true;
    case tagPointer:
      t.kind = TokenKind::Pointer;
      t.n = in.int32();
      return true;
    case tagEnum:
      t.kind = TokenKind::Enum;
      t.n = in.int32();
      return true;
    case tagPosition:
    case tagVector:
      t.kind = tag == tagPosition ? TokenKind::Position : TokenKind::Vector;
      for (double& v : t.v)
        v = in.real();
      return true;
    case tagOpen:
      t.kind = TokenKind::Open;
      return true;
    case tagClose:
      t.kind = TokenKind::Close;
      return true;
    // Name, name part and end tags also land here. Document::read deals with those inside records
    // before it calls, so there false means an unknown tag; in the header it means the expected
    // value is not there.
    default: return false;
  }
}

// ------------------------------------------------------------ the typing walker

class LayoutError : public std::exception {};

// Steps through one record's tokens in the order a layout asks for them. In text, a token arrives
// as a plain number or word and the method that takes it decides its final kind; in binary the
// kind is already known and must match. Taking a value adds a Field with its token index, token
// count and role. A mismatch throws LayoutError halfway through, and typeRecord then restores the
// tokens, so the methods here need not undo their changes.
class Walker {
 public:
  Walker(Record& r, bool text, int version) : m_r(r), m_text(text), m_version(version) {}

  int version() const { return m_version; }
  bool atEnd() const { return m_pos >= m_r.tokens.size(); }
  bool atClose() const { return !atEnd() && m_r.tokens[m_pos].kind == TokenKind::Close; }
  bool atOpen() const { return !atEnd() && m_r.tokens[m_pos].kind == TokenKind::Open; }
  bool atLiteral() const { return !atEnd() && m_r.tokens[m_pos].kind == TokenKind::Literal; }

  void ptr(const char* role = nullptr) {
    Token& t = next();
    if (t.kind != TokenKind::Pointer)
      throw LayoutError();
    add(FieldKind::Pointer, 1, role);
  }
  int64_t integer(const char* role = nullptr, uint8_t sabTag = 0) {
    Token& t = next();
    if (t.kind == TokenKind::Number && m_text) {
      // "5.0" is refused although its value is whole. The limit lies below 2^63, about 9.223e18,
      // so the cast to int64_t below stays in range.
      if (!integralText(t.text) || std::fabs(t.v[0]) > 9.2e18)
        throw LayoutError();
      // The token's text is left in place, so writeText repeats the number as it was spelled.
      t.kind = TokenKind::Integer;
      t.n = static_cast<int64_t>(t.v[0]);
      t.tag = sabTag;
    } else if (t.kind != TokenKind::Integer) {
      throw LayoutError();
    }
    add(FieldKind::Integer, 1, role);
    return t.n;
  }
  double real(const char* role = nullptr) {
    Token& t = next();
    if (t.kind == TokenKind::Number && m_text)
      t.kind = TokenKind::Real;
    else if (t.kind != TokenKind::Real)
      throw LayoutError();
    add(FieldKind::Real, 1, role);
    return t.v[0];
  }
  void triple(TokenKind kind, const char* role) {
    const FieldKind field = kind == TokenKind::Position ? FieldKind::Position : FieldKind::Vector;
    if (m_text) {
      // Text has three separate numbers, which become one field of count 3 that starts at the
      // first of them. Binary has one token with three values and a field of count 1.
      // Document::real, setReal and the writers tell the two forms apart by that count.
      const std::size_t first = m_pos;
      for (int i = 0; i < 3; ++i) {
        Token& t = next();
        if (t.kind != TokenKind::Number)
          throw LayoutError();
        t.kind = TokenKind::Real;
      }
      m_r.fields.push_back({field, int(first), 3, role, nullptr, nullptr});
      return;
    }
    Token& t = next();
    if (t.kind != kind)
      throw LayoutError();
    add(field, 1, role);
  }
  void pos(const char* role) { triple(TokenKind::Position, role); }
  void vec(const char* role) { triple(TokenKind::Vector, role); }
  // The flag's value: 1 for the second word.
  int64_t flag(const BoolWords& words, const char* role = nullptr) {
    // Words in text and true or false tags in binary end up alike: kind Bool, with n as the word's
    // index. The field also keeps the word table, because writeText needs it to spell a flag that
    // came from binary.
    Token& t = next();
    if (m_text && t.kind == TokenKind::Word) {
      if (t.text == words.words[0])
        t.n = 0;
      else if (t.text == words.words[1])
        t.n = 1;
      else
        throw LayoutError();
      t.kind = TokenKind::Bool;
    } else if (m_text && t.kind == TokenKind::Number && integralText(t.text) && (t.v[0] == 0 || t.v[0] == 1)) {
      // Early versions write some flags as numbers.
      t.kind = TokenKind::Bool;
      t.n = static_cast<int64_t>(t.v[0]);
    } else if (t.kind != TokenKind::Bool) {
      throw LayoutError();
    }
    m_r.fields.push_back({FieldKind::Bool, int(m_pos - 1), 1, role, &words, nullptr});
    return t.n;
  }
  int64_t enumeration(const EnumWords& words, const char* role = nullptr) {
    Token& t = next();
    if (m_text && t.kind == TokenKind::Word) {
      int found = -1;
      for (int i = 0; i < words.count; ++i)
        if (t.text == words.words[i])
          found = i;
      if (found < 0)
        throw LayoutError();
      t.kind = TokenKind::Enum;
      // The index found becomes the value, so "periodic" is stored as 2, as the binary form has
      // it. A value that is already numeric is not checked against the table here; writeText
      // refuses one that has no word.
      t.n = found;
    } else if (t.kind != TokenKind::Enum) {
      throw LayoutError();
    }
    m_r.fields.push_back({FieldKind::Enum, int(m_pos - 1), 1, role, nullptr, &words});
    return t.n;
  }
  std::string string(const char* role = nullptr) {
    Token& t = next();
    if (t.kind != TokenKind::String)
      throw LayoutError();
    add(FieldKind::String, 1, role);
    return t.text;
  }
  std::string ident(const char* role = nullptr) {
    Token& t = next();
    // A text word becomes an Ident here, the kind a nested type name has in binary, so layouts can
    // compare names without asking which form they read.
    if (m_text && t.kind == TokenKind::Word)
      t.kind = TokenKind::Ident;
    else if (t.kind != TokenKind::Ident)
      throw LayoutError();
    add(FieldKind::Ident, 1, role);
    return t.text;
  }
  void open() {
    if (next().kind != TokenKind::Open)
      throw LayoutError();
    add(FieldKind::Open, 1, nullptr);
  }
  void close() {
    if (next().kind != TokenKind::Close)
      throw LayoutError();
    add(FieldKind::Close, 1, nullptr);
  }
  // A bound of a parameter range: I (none) or F and the value.
  void bound(const char* role = nullptr) {
    if (flag(kBound, nullptr) == 1)
      real(role);
  }
  // Whatever follows, kept as it is.
  void rest() {
    // The position moves before add runs, because add records the token at m_pos - 1.
    while (!atEnd())
      ++m_pos, add(FieldKind::Raw, 1, nullptr);
  }
  // The name that comes next (a type name in SAB, a word in SAT), or empty.
  std::string peekName() const {
    // Only looks at the token and does not take it, so a caller can choose a layout first and
    // consume the name afterwards.
    if (atEnd())
      return {};
    const Token& t = m_r.tokens[m_pos];
    if (t.kind == TokenKind::Ident || (m_text && t.kind == TokenKind::Word))
      return t.text;
    return {};
  }
  // The next token is an enumeration value (SAB) or one of its words (SAT).
  bool atEnumeration(const EnumWords& words) const {
    if (atEnd())
      return false;
    const Token& t = m_r.tokens[m_pos];
    if (t.kind == TokenKind::Enum)
      return true;
    if (m_text && t.kind == TokenKind::Word)
      for (int i = 0; i < words.count; ++i)
        if (t.text == words.words[i])
          return true;
    return false;
  }
  // The next token is a number: a value or, in SAT, a number not typed yet.
  bool atNumber() const {
    if (atEnd())
      return false;
    const TokenKind k = m_r.tokens[m_pos].kind;
    return k == TokenKind::Real || k == TokenKind::Integer || (m_text && k == TokenKind::Number);
  }
  // The first B-spline of a record is its approximation; it alone names
  // the record's geometry.
  const char* mainSpline() {
    if (m_mainSeen)
      return nullptr;
    // Set at the first call whether or not control points follow, so an approximation nested
    // deeper gets no role and Record::field("spline") finds the outermost one.
    m_mainSeen = true;
    return "spline";
  }
  // The tail of subtype data up to its close: numbers, bounds, names and the
  // geometry they introduce, nested data. A value the layout does not place
  // keeps the kind it came with: a SAB real is written so that it reads
  // back as one. A flag that is no bound, an enumeration value, a position
  // or vector outside known geometry have no known words: the record stays
  // untyped.
  void tail(int depth) {
    while (!atEnd() && !atClose()) {
      Token& t = m_r.tokens[m_pos];
      if (t.kind == TokenKind::Open) {
        subtype(*this, depth + 1);
      } else if ((t.kind == TokenKind::Bool) || (m_text && t.kind == TokenKind::Word && (t.text == "I" || t.text == "F"))) {
        bound();
      } else if (t.kind == TokenKind::Number) {
        // A text number is typed by its spelling: "5" becomes an integer and "5.0" a real. The
        // loose role tells writeText to keep that difference visible.
        if (integralText(t.text))
          integer();
        else
          real(kLoose);
      } else if (t.kind == TokenKind::Integer) {
        integer();
      } else if (t.kind == TokenKind::Real) {
        real(kLoose);
      } else if (t.kind == TokenKind::Pointer) {
        ptr();
      } else if (t.kind == TokenKind::String) {
        string();
      } else if (t.kind == TokenKind::Ident || (m_text && t.kind == TokenKind::Word)) {
        embedded(*this, depth);
      } else {
        throw LayoutError();
      }
    }
  }

  static void subtype(Walker& w, int depth);
  // Geometry inside subtype data, introduced by its name.
  static void embedded(Walker& w, int depth);

 private:
  // The only place that takes a token, so running off the end of a record becomes a LayoutError
  // here and the layouts need no end checks of their own.
  Token& next() {
    if (atEnd())
      throw LayoutError();
    return m_r.tokens[m_pos++];
  }
  void add(FieldKind kind, int count, const char* role) {
    // Must come after next(), since it describes the token just taken.
    m_r.fields.push_back({kind, int(m_pos - 1), count, role, nullptr, nullptr});
  }

  // Refers to the caller's record: kinds and fields are changed in it directly.
  Record& m_r;
  bool m_text;
  int m_version;
  std::size_t m_pos = 0;
  bool m_mainSeen = false;
};

// ------------------------------------------------------------ layouts

void header(Walker& w, bool attrib, bool pattern) {
  // The fields shared by the records with a layout, in stored order. Older data lacks the history
  // number and the pattern pointer, so reading them without the version test would shift the
  // fields that follow.
  w.ptr("attrib");
  if (w.version() >= kHistoryVersion)
    w.integer("history");
  if (attrib) {
    w.ptr("next");
    w.ptr("previous");
    w.ptr("owner");
  } else if (pattern && w.version() >= kHistoryVersion) {
    w.ptr("pattern");
  }
}

// Control points of a B-spline: per point `dimension` reals and a weight
// when rational. Points in a surface's parameters are not moved with the
// body, so they have a role of their own.
void controlPoints(Walker& w, long count, int dimension, bool rational) {
  for (long i = 0; i < count; ++i) {
    for (int k = 0; k < dimension; ++k)
      w.real(dimension == 3 ? "cp" : "uv");
    if (rational)
      w.real("w");
  }
}

// Knots as value and multiplicity; the number of control points they make
// for the degree (the end knots count the degree, not degree + 1).
long knots(Walker& w, long count, long degree) {
  // The limits turn absurd counts from damaged data into a layout failure before they can drive
  // long loops.
  if (count < 0 || count > 100000 || degree < 0 || degree > 64)
    throw LayoutError();
  long sum = 0;
  for (long i = 0; i < count; ++i) {
    w.real("knot");
    const int64_t m = w.integer("mult");
    if (m < 0 || m > 100000)
      throw LayoutError();
    sum += long(m);
  }
  // A cubic whose two end knots have multiplicity 3 has sum 6 and 6 - 3 + 1 = 4 control points.
  // One simple knot between them makes the sum 7 and the count 5.
  const long points = sum - degree + 1;
  if (points < 1)
    throw LayoutError();
  return points;
}

// The approximation's save level, where the version writes one.
void approximation(Walker& w) {
  if (w.atEnumeration(kApprox))
    w.enumeration(kApprox);
}

// A B-spline curve in space (3) or in a surface's parameters (2), or none.
void splineCurve(Walker& w, int dimension) {
  // Only a curve in space asks for the main role. A curve in parameters must not use it up, or the
  // record's real approximation would go without it.
  const char* role = dimension == 3 ? w.mainSpline() : nullptr;
  const std::string kind = w.ident(role);
  if (kind == "nullbs")
    return;
  if (kind != "nubs" && kind != "nurbs")
    throw LayoutError();
  const int64_t degree = w.integer("degree");
  w.enumeration(kClosure, "closure");
  const int64_t count = w.integer("knots");
  // knots runs while the arguments are evaluated, so the knot list is consumed before the control
  // points that follow it, and its result says how many of them to read.
  controlPoints(w, knots(w, long(count), long(degree)), dimension, kind == "nurbs");
}

// After the name of a B-spline surface: degrees, closures, singularities,
// knots and control points.
void splineSurfaceData(Walker& w, const std::string& kind) {
  const int64_t du = w.integer("degree");
  const int64_t dv = w.integer("degree-v");
  w.enumeration(kClosure, "closure");
  w.enumeration(kClosure, "closure-v");
  w.enumeration(kSingularity);
  w.enumeration(kSingularity);
  const int64_t nu = w.integer("knots");
  const int64_t nv = w.integer("knots-v");
  // Both counts have to be read before either list, because the data stores them side by side and
  // the u list comes first.
  const long pu = knots(w, long(nu), long(du));
  const long pv = knots(w, long(nv), long(dv));
  // Limits the size of the net. With 4 points one way and 5 the other there are 20 points, which
  // is 60 reals, or 80 when weights are present.
  if (pu * pv > 10000000)
    throw LayoutError();
  controlPoints(w, pu * pv, 3, kind == "nurbs");
}

void splineSurface(Walker& w) {
  const std::string kind = w.ident(w.mainSpline());
  if (kind == "nullbs")
    return;
  if (kind != "nubs" && kind != "nurbs")
    throw LayoutError();
  splineSurfaceData(w, kind);
}

// Declared ahead because the layouts call each other in a circle: surfaceData reads nested data
// through Walker::subtype, which reads surfaces through embeddedSurface and so comes back to
// surfaceData.
void surfaceData(Walker& w, const std::string& kind, int depth);
void curveData(Walker& w, const std::string& kind, int depth);

// A surface inside subtype data: its kind's name and data, or none.
void embeddedSurface(Walker& w, int depth) {
  const std::string kind = w.ident();
  if (kind != "null_surface")
    surfaceData(w, kind, depth);
}

// The subtype names of procedural curves and surfaces, short and long.
bool isOneOf(const std::string& kind, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (kind == name)
      return true;
  return false;
}

void Walker::subtype(Walker& w, int depth) {
  // Nested data recurses through this function, so the depth limit keeps damaged input from
  // exhausting the stack.
  if (depth > kMaxDepth)
    throw LayoutError();
  w.open();
  const std::string kind = w.ident();
  // A "ref" carries nothing but a number between its braces.
  if (kind == "ref") {
    w.integer("ref");
  } else if (isOneOf(kind, {"exactsur", "exact_spl_sur", "rbblnsur", "rb_blend_spl_sur", "sweepsur",
                            "sweep_spl_sur", "sweep_sur"})) {
    // A spline surface: its approximation, the fit tolerance, then what
    // the kind defines it by.
    approximation(w);
    splineSurface(w);
    w.real("fitol");
    w.tail(depth);
  } else if (isOneOf(kind, {"exactcur", "exact_int_cur", "surfintcur", "int_int_cur", "parcur", "par_int_cur",
                            "offintcur", "off_int_cur", "bldcur", "blend_int_cur"})) {
    // A curve of surfaces: its approximation, the fit tolerance, the two
    // surfaces and the curves in their parameters, then the kind's own data.
    approximation(w);
    splineCurve(w, 3);
    w.real("fitol");
    embeddedSurface(w, depth);
    embeddedSurface(w, depth);
    splineCurve(w, 2);
    splineCurve(w, 2);
    w.tail(depth);
  } else if (isOneOf(kind, {"exppc", "exp_par_cur"})) {
    // Here the curve in parameters comes first, with one surface after the tolerance, unlike the
    // kinds above that have two of both.
    splineCurve(w, 2);
    w.real("fitol");
    embeddedSurface(w, depth);
    w.tail(depth);
  } else {
    // An unknown kind gives up the whole record, which then keeps its tokens as raw fields.
    throw LayoutError();
  }
  // The branches must leave the walker right at the closing brace. Those that call tail get there
  // by design, and in the others leftover data fails here.
  w.close();
}

void Walker::embedded(Walker& w, int depth) {
  if (depth > kMaxDepth)
    throw LayoutError();
  // The name is only looked at so far; the branches consume it once the kind is known.
  const std::string name = w.peekName();
  if (isOneOf(name, {"plane", "cone", "sphere", "torus", "spline"})) {
    w.ident();
    surfaceData(w, name, depth + 1);
  } else if (isOneOf(name, {"straight", "ellipse", "intcurve"})) {
    w.ident();
    curveData(w, name, depth + 1);
  } else if (name == "nubs" || name == "nurbs") {
    // A B-spline whose dimension the data does not say: its degree,
    // closure and knots; the control points follow as numbers.
    w.ident();
    w.integer();
    // What follows the first degree tells the two apart: another number is a surface's second
    // degree, as in "nubs 3 3 open open", while a closure word as in "nubs 3 open" means a curve.
    if (w.atNumber()) {
      // A surface: the second degree, closures, singularities and both knot lists.
      w.integer();
      w.enumeration(kClosure);
      w.enumeration(kClosure);
      w.enumeration(kSingularity);
      w.enumeration(kSingularity);
      const int64_t nu = w.integer();
      const int64_t nv = w.integer();
      // The two knot lists have the same shape, a value and a multiplicity, and stand one after
      // the other, so one loop covers both. A count that is too large ends in a LayoutError when
      // the tokens run out.
      for (int64_t i = 0; i < nu + nv; ++i) {
        w.real();
        w.integer();
      }
    } else {
      w.enumeration(kClosure);
      const int64_t n = w.integer();
      for (int64_t i = 0; i < n; ++i) {
        w.real();
        w.integer();
      }
    }
  } else if (name == "I" || name == "F" || name == "T" || name.empty()) {
    // A name that SAT text would read as a bound or a flag.
    throw LayoutError();
  } else {
    // Nothing follows (null_surface, null_curve, nullbs) or the kind's own
    // word: kept as a name.
    w.ident();
  }
}

// count is the number of bounds, not of ranges: a curve has 2, low and high of its one parameter,
// and a surface 4, two for u and two for v.
void ranges(Walker& w, int count) {
  for (int i = 0; i < count; ++i)
    w.bound();
}

// Handles curves nested in other data. Curve records of their own, such as "straight-curve", have
// their fields listed in layout, so a change to a curve's fields belongs in both places.
void curveData(Walker& w, const std::string& kind, int depth) {
  if (kind == "straight") {
    w.pos("root");
    w.vec("direction");
    ranges(w, 2);
  } else if (kind == "ellipse") {
    w.pos("root");
    w.vec("normal");
    w.vec("major");
    w.real("ratio");
    ranges(w, 2);
  } else if (kind == "intcurve") {
    w.flag(kSense, "sense");
    Walker::subtype(w, depth + 1);
    ranges(w, 2);
  } else {
    throw LayoutError();
  }
}

// Serves both surface records, which layout passes on with the "-surface" ending cut off, and
// surfaces nested in subtype data. The depth counts the nesting so far and goes on to subtype for
// spline surfaces.
void surfaceData(Walker& w, const std::string& kind, int depth) {
  if (kind == "plane") {
    w.pos("root");
    w.vec("normal");
    w.vec("u");
    w.flag(kUvSense);
    ranges(w, 4);
  } else if (kind == "cone") {
    w.pos("root");
    w.vec("normal");
    w.vec("major");
    w.real("ratio");
    // A cone has two bounds here, between the ratio and the angle values, in addition to the four
    // at its end.
    ranges(w, 2);
    w.real("sin");
    w.real("cos");
    w.real("scale");
    w.flag(kSense);
    ranges(w, 4);
  } else if (kind == "sphere") {
    w.pos("root");
    w.real("radius");
    w.vec("u");
    w.vec("pole");
    w.flag(kUvSense);
    ranges(w, 4);
  } else if (kind == "torus") {
    w.pos("root");
    w.vec("normal");
    w.real("major");
    w.real("minor");
    w.vec("u");
    w.flag(kUvSense);
    ranges(w, 4);
  } else if (kind == "spline") {
    w.flag(kSense, "sense");
    Walker::subtype(w, depth + 1);
    ranges(w, 4);
  } else {
    throw LayoutError();
  }
}

// The numbers of the tessellation settings are whole or real by their name.
bool wholeSetting(const std::string& name) {
  // Names are compared exactly, so "grid " with its trailing blank needs an entry next to "grid".
  // A name that is not in the table takes a real.
  static const char* const kWhole[] = {"grid ", "grid", "tri", "surf", "adj", "grad", "postcheck", "mgrid", "ugrid", "vgrid"};
  for (const char* whole : kWhole)
    if (name == whole)
      return true;
  return false;
}

// Chooses the fields by the record's kind, the last part of its type name, or by the full type.
// Tokens left over after the known fields are taken by rest() as raw fields, so extra data at the
// end of a record does not make it fail. A kind outside the lists throws, and the record stays
// untyped.
void layout(Walker& w, const Record& r) {
  const std::string kind = r.kind();
  const std::string& type = r.type;
  const int version = w.version();
  if (kind == "attrib") {
    header(w, true, false);
    if (type.find("-gen-attrib") != std::string::npos || type == "gen-attrib") {
      w.enumeration(kSplit);
      w.enumeration(kMerge);
      w.enumeration(kTrans);
      w.enumeration(kCopy);
      w.string("name");
      // rfind with position 0 tests for a prefix. The type name decides which value follows the
      // name; an int64_attrib keeps the wide tag, so a small value such as 5 is still written in
      // 64 bits.
      if (type.rfind("integer_attrib-", 0) == 0)
        w.integer("value");
      else if (type.rfind("int64_attrib-", 0) == 0)
        w.integer("value", tagInt64);
      else if (type.rfind("real_attrib-", 0) == 0)
        w.real("value");
      else if (type.rfind("string_attrib-", 0) == 0)
        w.string("value");
    }
    w.rest();
    return;
  }
  if (type == "transform") {
    header(w, false, false);
    // A transform held as one literal cannot be split into its fields, so it is kept whole.
    if (w.atLiteral()) {
      w.rest();
      return;
    }
    w.vec("x");
    w.vec("y");
    w.vec("z");
    w.vec("move");
    w.real("scale");
    w.flag(kRotate, "rotate");
    w.flag(kReflect, "reflect");
    w.flag(kShear, "shear");
    w.rest();
    return;
  }
  if (type == "asmheader") {
    header(w, false, false);
    w.string("version");
    w.rest();
    return;
  }
  if (type == "eye_refinement") {
    header(w, false, false);
    while (!w.atEnd()) {
      // Settings come as pairs of name and number up to "end_fields", and the name decides the
      // number's type, as binary data does not let an integer stand in for a real.
      const std::string name = w.string();
      if (name == "end_fields")
        break;
      if (wholeSetting(name))
        w.integer();
      else
        w.real();
    }
    w.rest();
    return;
  }
  static const char* const kPatterned[] = {"body", "lump", "shell", "subshell", "face", "loop", "coedge",
                                           "edge", "vertex", "wire", "point", "curve", "surface", "pcurve"};
  bool patterned = false;
  // Compares the kind, so "plane-surface" passes through "surface" and "ellipse-curve" through
  // "curve".
  for (const char* k : kPatterned)
    patterned = patterned || kind == k;
  if (!patterned)
    throw LayoutError();
  header(w, false, true);
  if (type == "body") {
    w.ptr("lump");
    w.ptr("wire");
    w.ptr("transform");
  } else if (type == "lump") {
    w.ptr("next");
    w.ptr("shell");
    w.ptr("body");
  } else if (type == "shell") {
    w.ptr("next");
    w.ptr("subshell");
    w.ptr("face");
    if (version >= kHeaderLinesVersion)
      w.ptr("wire");
    w.ptr("lump");
  } else if (type == "face") {
    w.ptr("next");
    w.ptr("loop");
    w.ptr("shell");
    w.ptr("subshell");
    w.ptr("surface");
    w.flag(kSense, "sense");
    // The containment word is present only for a double-sided face; asking for it after "single"
    // would fail the layout.
    if (w.flag(kSides, "sides") == 1)
      w.flag(kContainment, "containment");
  } else if (type == "loop") {
    w.ptr("next");
    w.ptr("coedge");
    w.ptr("face");
  } else if (type == "coedge") {
    w.ptr("next");
    w.ptr("previous");
    w.ptr("partner");
    w.ptr("edge");
    w.flag(kSense, "sense");
    w.ptr("loop");
    // These version tests follow fields that were added over time. A wrong limit shifts the later
    // fields, and the mismatch then usually leaves the record untyped.
    if (version >= 21800)
      w.integer();
    w.ptr("pcurve");
  } else if (type == "edge") {
    w.ptr("start");
    if (version >= 500)
      w.real("start-param");
    w.ptr("end");
    if (version >= 500)
      w.real("end-param");
    w.ptr("coedge");
    w.ptr("curve");
    w.flag(kSense, "sense");
    if (version >= 600)
      w.string("convexity");
  } else if (type == "vertex") {
    w.ptr("edge");
    if (version >= 21200)
      w.integer();
    w.ptr("point");
  } else if (type == "point") {
    w.pos("position");
  } else if (type == "straight-curve") {
    w.pos("root");
    w.vec("direction");
    ranges(w, 2);
  } else if (type == "ellipse-curve") {
    w.pos("root");
    w.vec("normal");
    w.vec("major");
    w.real("ratio");
    ranges(w, 2);
  } else if (type == "intcurve-curve") {
    w.flag(kSense, "sense");
    Walker::subtype(w, 0);
    ranges(w, 2);
  } else if (type == "pcurve") {
    // Only type 0 carries its own curve data. Other types leave their remaining tokens to rest()
    // below.
    if (w.integer("type") == 0) {
      w.flag(kSense, "sense");
      Walker::subtype(w, 0);
      w.real();
      w.real();
    }
  } else if (kind == "surface" && type.size() > 8) {
    // Cuts the 8 characters of "-surface": "plane-surface" has 13, so the first 5 remain, "plane".
    surfaceData(w, type.substr(0, type.size() - 8), 0);
  }
  w.rest();
}

// Types the record by its layout; a record that does not fit keeps its
// tokens as they are.
void typeRecord(Record& r, bool text, int version) {
  // The walker changes token kinds as it goes, so a copy is needed to undo a layout that fails
  // halfway.
  const std::vector<Token> before = r.tokens;
  r.fields.clear();
  try {
    Walker w(r, text, version);
    layout(w, r);
    r.typed = true;
    return;
  } catch (const LayoutError&) {
  }
  r.tokens = before;
  r.fields.clear();
  // One raw field per token keeps the record writable, since the writers visit fields and not
  // tokens. Raw flags and enumeration values have no word table, so writing them as text fails.
  for (std::size_t i = 0; i < r.tokens.size(); ++i)
    r.fields.push_back({FieldKind::Raw, int(i), 1, nullptr, nullptr, nullptr});
  r.typed = false;
}

// ------------------------------------------------------------ SAT text

// Splits a text line into the header's length-prefixed strings.
bool productStrings(const std::string& line, std::string out[3]) {
  // Reads three counted strings: "4 Test 0 3 abc" gives "Test", an empty string and "abc". The
  // count makes blanks inside a string possible. On failure the strings found so far stay in out.
  std::size_t p = 0;
  for (int i = 0; i < 3; ++i) {
    while (p < line.size() && line[p] == ' ')
      ++p;
    if (p < line.size() && line[p] == '@')
      ++p;
    std::size_t q = p;
    while (q < line.size() && line[q] >= '0' && line[q] <= '9')
      ++q;
    if (q == p)
      return false;
    const std::size_t length = std::strtoul(line.substr(p, q - p).c_str(), nullptr, 10);
    p = q;
    if (length > 0) {
      // The first two tests make sure that p is inside the line, so the subtraction cannot wrap
      // below zero.
      if (p >= line.size() || line[p] != ' ' || length > line.size() - p - 1)
        return false;
      out[i] = line.substr(p + 1, length);
      p += 1 + length;
    } else {
      out[i].clear();
    }
  }
  return true;
}

std::size_t lineEnd(const std::string& text, std::size_t from) {
  // Returns the position after the line feed, so that a line cut out with it keeps its ending and
  // can be written back unchanged.
  const std::size_t end = text.find('\n', from);
  return end == std::string::npos ? text.size() : end + 1;
}

std::string trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n'))
    ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
    --e;
  return s.substr(b, e - b);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// ------------------------------------------------------------ Record

std::string Record::kind() const {
  // "plane-surface" gives "surface", and a type without a dash, such as "body", is its own kind.
  const std::size_t dash = type.rfind('-');
  return dash == std::string::npos ? type : type.substr(dash + 1);
}

const Field* Record::field(const char* role) const {
  // Returns the first field with the role. Roles that repeat, such as "cp" for control points,
  // have to be gathered by walking the fields.
  for (const Field& f : fields)
    if (f.role != nullptr && std::strcmp(f.role, role) == 0)
      return &f;
  return nullptr;
}

double Document::real(const Record& r, const Field& f, int i) {
  // i is 0 to 2 for a position or vector and 0 for a single real. A count of 3 means three text
  // tokens with one value apiece; otherwise the values sit together in one token.
  if (f.count == 3)
    return r.tokens[f.token + i].v[0];
  return r.tokens[f.token].v[i];
}

int64_t Document::integer(const Record& r, const Field& f) { return r.tokens[f.token].n; }

void Document::setReal(Record& r, const Field& f, int i, double value) {
  Token& t = f.count == 3 ? r.tokens[f.token + i] : r.tokens[f.token];
  double& slot = f.count == 3 ? t.v[0] : t.v[i];
  // Setting the same value again leaves the record unchanged, so its original text can still be
  // copied out. 0 and -0 compare equal but are spelled differently, so a change of sign counts as
  // a change.
  if (slot == value && !(value == 0 && std::signbit(value) != std::signbit(slot)))
    return;
  slot = value;
  // The old spelling has to go, or writeText would print it instead of the new value. The changed
  // mark keeps it from copying the record's stored text.
  t.text.clear();
  r.changed = true;
}

// ------------------------------------------------------------ reading

Document Document::read(const char* data, std::size_t size) {
  Document doc;
  if (data == nullptr || size == 0)
    throw AcisError(6, "no data");
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  // The size is tested first, so memcmp does not read past short input. Data without either magic
  // word is read as text.
  if (size >= kMagicSize && (std::memcmp(data, kAcisMagic, kMagicSize) == 0 || std::memcmp(data, kAsmMagic, kMagicSize) == 0)) {
    doc.m_binary = true;
    doc.m_magic.assign(data, kMagicSize);
    ByteReader in(bytes + kMagicSize, size - kMagicSize);
    doc.m_version = in.int32();
    for (int& h : doc.m_head)
      h = in.int32();
    if (doc.m_version <= 0)
      throw AcisError(kBadHeader, "the binary header has no version");
    for (std::string& s : doc.m_strings) {
      Token t;
      if (!readSabToken(in, in.byte(), t) || t.kind != TokenKind::String)
        throw AcisError(kBadHeader, "the binary header lacks its strings");
      s = t.text;
    }
    double* units[] = {&doc.m_units, &doc.m_resabs, &doc.m_resnor};
    for (double* u : units) {
      Token t;
      if (!readSabToken(in, in.byte(), t) || t.kind != TokenKind::Real)
        throw AcisError(kBadHeader, "the binary header lacks its units");
      *u = t.v[0];
    }
    while (!in.atEnd()) {
      Record r;
      // The type name: name parts, then the name.
      while (true) {
        const uint8_t tag = in.byte();
        if (tag != tagName && tag != tagNamePart)
          throw AcisError(kBadStructure, "a record without a type name");
        // A part's length is a single byte in front of its characters.
        const std::string part = in.text(in.byte());
        r.type += part;
        if (tag == tagName)
          break;
        r.type += '-';
      }
      // The marker ends the data. What follows is kept as it stands, so that writeBinary can put
      // it back.
      if (r.type.rfind("End-of-", 0) == 0) {
        doc.m_endMarker = r.type;
        doc.m_trailer = in.rest();
        break;
      }
      while (true) {
        const uint8_t tag = in.byte();
        if (tag == tagEnd)
          break;
        Token t;
        // Names are handled here because readSabToken refuses their tags. The parts are read until
        // the one with the final tag and joined with dashes, as for a record's own type.
        if (tag == tagName || tag == tagNamePart) {
          // A type name inside subtype data, its parts joined.
          t.kind = TokenKind::Ident;
          t.text = in.text(in.byte());
          uint8_t last = tag;
          while (last == tagNamePart) {
            last = in.byte();
            if (last != tagName && last != tagNamePart)
              throw AcisError(kBadStructure, "a broken type name");
            t.text += '-' + in.text(in.byte());
          }
        } else if (!readSabToken(in, tag, t)) {
          throw AcisError(kBadStructure, "an unknown binary tag");
        }
        r.tokens.push_back(std::move(t));
      }
      doc.m_records.push_back(std::move(r));
    }
    // Runs after the last record is read, since the pointer check needs the total number of
    // records.
    doc.typeRecords();
    return doc;
  }

  // SAT text.
  const std::string text(data, size);
  std::size_t p = lineEnd(text, 0);
  doc.m_firstLineText = text.substr(0, p);
  {
    const std::string first = trimmed(doc.m_firstLineText);
    char* end = nullptr;
    const long version = std::strtol(first.c_str(), &end, 10);
    if (end == first.c_str() || version <= 0 || version > 1000000)
      throw AcisError(kBadHeader, "the text has no version line");
    doc.m_version = int(version);
    // strtol moves `end` along the line from number to number. Where the line has no more numbers
    // it yields 0 and stays put, so a short first line leaves zeros.
    for (int& h : doc.m_head)
      h = int(std::strtol(end, &end, 10));
  }
  // The product and units lines, where the text has them: a header line
  // starts with a number or a counted string, a record with its type name.
  auto headerLine = [&](std::size_t from) {
    std::size_t i = from;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
      ++i;
    return i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '@' || text[i] == '-' || text[i] == '.');
  };
  doc.m_hasStrings = doc.m_version >= kHeaderLinesVersion && headerLine(p);
  if (doc.m_hasStrings) {
    const std::size_t q = lineEnd(text, p);
    doc.m_productText = text.substr(p, q - p);
    productStrings(trimmed(doc.m_productText), doc.m_strings);
    p = q;
  }
  // A units line is looked for only after a product line, since the two come in that order.
  doc.m_hasUnits = doc.m_hasStrings && headerLine(p);
  if (doc.m_hasUnits) {
    const std::size_t u = lineEnd(text, p);
    doc.m_unitsText = text.substr(p, u - p);
    const std::string units = trimmed(doc.m_unitsText);
    char* end = nullptr;
    doc.m_units = satNumber(units.c_str(), &end);
    // Only the first number is required. A missing second or third reads as 0, because satNumber
    // then returns 0 and leaves `end` where it was.
    if (end == units.c_str())
      throw AcisError(kBadHeader, "the text has no units line");
    doc.m_resabs = satNumber(end, &end);
    doc.m_resnor = satNumber(end, &end);
    p = u;
  }
  // Records: words up to '#'.
  std::size_t recordStart = p;
  Record r;
  bool haveType = false;
  while (true) {
    while (p < text.size() && isSpace(text[p]))
      ++p;
    if (p >= text.size())
      break;
    // A counted string must be recognised before words are split, as it may contain blanks or a
    // '#': "@5 a # b" is the one string "a # b". Exactly one character is skipped between the
    // count and the text.
    if (text[p] == '@') {
      std::size_t q = p + 1;
      while (q < text.size() && text[q] >= '0' && text[q] <= '9')
        ++q;
      const std::size_t length = std::strtoul(text.substr(p + 1, q - p - 1).c_str(), nullptr, 10);
      if (q == p + 1 || q >= text.size() || length > text.size() - q - 1)
        throw AcisError(kBadStructure, "a string runs past the text");
      Token t;
      t.kind = TokenKind::String;
      t.text = text.substr(q + 1, length);
      p = q + 1 + length;
      if (!haveType)
        throw AcisError(kBadStructure, "a record without a type name");
      r.tokens.push_back(std::move(t));
      continue;
    }
    std::size_t q = p;
    while (q < text.size() && !isSpace(text[q]))
      ++q;
    std::string word = text.substr(p, q - p);
    if (!haveType) {
      if (word.rfind("End-of-", 0) == 0) {
        doc.m_endMarker = word;
        doc.m_trailer = text.substr(q);
        break;
      }
      // An explicit record number is not part of the data.
      if (word.size() > 1 && word[0] == '-' && word.find_first_not_of("0123456789", 1) == std::string::npos) {
        // The number is skipped, but recordStart stays in front of it, so the record's stored text
        // still includes it.
        p = q;
        continue;
      }
      r.type = word;
      haveType = true;
      p = q;
      continue;
    }
    p = q;
    if (word == "#") {
      // When another record starts on the same line, this one ends right after its '#', and the
      // blanks between them go to the next record's text.
      const std::size_t next = lineEnd(text, p);
      // The rest of the line (its line feed) belongs to the record.
      bool blank = true;
      for (std::size_t i = p; i < next; ++i)
        blank = blank && isSpace(text[i]);
      if (blank)
        p = next;
      // The text is taken from recordStart, leading blanks included, so that joining the stored
      // texts gives back the input without gaps.
      r.satText = text.substr(recordStart, p - recordStart);
      doc.m_records.push_back(std::move(r));
      // A record that was moved from has unspecified content, so a fresh one is assigned before
      // the next is filled.
      r = Record();
      haveType = false;
      recordStart = p;
      continue;
    }
    Token t;
    // A lone "$" is left as a word. With digits after it the whole word must be a number, so "$12"
    // is a pointer and "$1x" is an error.
    if (word.size() > 1 && word[0] == '$') {
      char* end = nullptr;
      const long n = std::strtol(word.c_str() + 1, &end, 10);
      if (*end != 0)
        throw AcisError(kBadStructure, "a broken pointer");
      t.kind = TokenKind::Pointer;
      t.n = n;
    } else if (word == "{") {
      t.kind = TokenKind::Open;
    } else if (word == "}") {
      t.kind = TokenKind::Close;
    } else if (parseNumber(word, t.v[0])) {
      // Whether this is an integer or a real is decided later by the layout; the spelling is kept
      // for that and for writing.
      t.kind = TokenKind::Number;
      t.text = word;
    } else {
      t.kind = TokenKind::Word;
      t.text = word;
    }
    r.tokens.push_back(std::move(t));
  }
  // The text ran out between a type name and its '#', so the last record is cut short.
  if (haveType)
    throw AcisError(53, "a record without its end");
  doc.typeRecords();
  return doc;
}

void Document::typeRecords() {
  for (Record& r : m_records)
    typeRecord(r, !m_binary, m_version);
  // Pointers must name records of the data.
  const auto count = int64_t(m_records.size());
  // Goes over tokens and not fields, so pointers in untyped records are checked as well. With 3
  // records, 0 to 2 and -1 pass, -1 being the one value allowed that names no record.
  for (const Record& r : m_records)
    for (const Token& t : r.tokens)
      if (t.kind == TokenKind::Pointer && (t.n < -1 || t.n >= count))
        throw AcisError(58, "a pointer past the records");
}

// ------------------------------------------------------------ writing

std::string Document::writeText() const {
  std::string out;
  // Text that came in as text keeps its own first line, spacing included; otherwise the line is
  // built from the version and header numbers.
  if (!m_binary && !m_firstLineText.empty())
    out += m_firstLineText;
  else
    out += std::to_string(m_version) + ' ' + std::to_string(m_head[0]) + ' ' + std::to_string(m_head[1]) + ' ' +
           std::to_string(m_head[2]) + " \n";
  if (m_hasStrings) {
    if (!m_binary && !m_productText.empty()) {
      out += m_productText;
    } else {
      // An empty string gets one blank after its count, not two: "Test" followed by "" gives "4
      // Test 0 ".
      for (const std::string& s : m_strings)
        out += std::to_string(s.size()) + ' ' + s + (s.empty() ? "" : " ");
      out += "\n";
    }
    // Text that had no units line gets none on the way out; adding one would change the form it
    // was read in.
    if (!m_binary && !m_hasUnits) {
    } else if (!m_binary && !m_unitsText.empty())
      out += m_unitsText;
    else
      out += formatReal(m_units) + ' ' + formatReal(m_resabs) + ' ' + formatReal(m_resnor) + " \n";
  }
  for (const Record& r : m_records) {
    // An unchanged text record is copied as read, so spacing and number spelling survive. Only
    // changed records, and those from binary, are built from their fields.
    if (!m_binary && !r.changed && !r.satText.empty()) {
      out += r.satText;
      continue;
    }
    std::string line = r.type;
    for (const Field& f : r.fields) {
      // A position read from text covers three tokens and prints them one by one. One read from
      // binary is a single token that prints its three values in one go.
      for (int i = 0; i < (f.kind == FieldKind::Raw ? 1 : f.count); ++i) {
        const Token& t = r.tokens[f.token + i];
        line += ' ';
        switch (t.kind) {
          case TokenKind::Pointer: line += '$' + std::to_string(t.n); break;
          case TokenKind::Integer: line += t.text.empty() ? std::to_string(t.n) : t.text; break;
          case TokenKind::Real:
          case TokenKind::Number:
            if (!t.text.empty()) {
              line += t.text;
            } else {
              // A loose real with the value 2 would be spelled "2" and typed as an integer when
              // read again; "2.0" stays a real. The role is compared by address, which works
              // because tail passes kLoose itself.
              std::string spelled = formatReal(t.v[0]);
              // A value the layout does not place reads back by its spelling.
              if (t.kind == TokenKind::Real && f.role == kLoose && std::isfinite(t.v[0]) && integralText(spelled))
                spelled += ".0";
              line += spelled;
            }
            break;
          case TokenKind::Position:
          case TokenKind::Vector:
            line += formatReal(t.v[0]) + ' ' + formatReal(t.v[1]) + ' ' + formatReal(t.v[2]);
            break;
          case TokenKind::String:
            line += (m_version >= kHistoryVersion ? "@" : "") + std::to_string(t.text.size()) + ' ' + t.text;
            break;
          case TokenKind::Literal: line += trimmed(t.text); break;
          case TokenKind::Bool:
            // A flag from binary has no word unless a layout named its table. Guessing a word
            // would change the meaning, so the conversion fails.
            if (f.bools == nullptr)
              throw AcisError(kCannotConvert, "a flag of an unknown record: " + r.type);
            line += f.bools->words[t.n == 1 ? 1 : 0];
            break;
          case TokenKind::Enum:
            // The range test also covers values that binary data may hold beyond the known words.
            if (f.enums == nullptr || t.n < 0 || t.n >= f.enums->count)
              throw AcisError(kCannotConvert, "a value without its word: " + r.type);
            line += f.enums->words[t.n];
            break;
          case TokenKind::Ident:
          case TokenKind::Word: line += t.text; break;
          case TokenKind::Open: line += '{'; break;
          case TokenKind::Close: line += '}'; break;
        }
      }
    }
    out += line + " #\n";
  }
  if (!m_endMarker.empty()) {
    out += m_endMarker;
    // Binary bytes after the marker have no text form, so they stop the conversion instead of
    // being dropped.
    if (m_binary) {
      if (!m_trailer.empty())
        throw AcisError(kCannotConvert, "binary data after the end marker");
      out += " \n";
    } else {
      out += m_trailer;
    }
  }
  return out;
}

std::string Document::writeBinary() const {
  ByteWriter out;
  // The magic word read from binary input is repeated. Data that came from text gets the one that
  // suits its version: 22300 and later the ASM word, earlier ones the ACIS word.
  if (!m_magic.empty())
    out.raw(m_magic);
  else
    out.raw(m_version >= kAsmMagicVersion ? kAsmMagic : kAcisMagic);
  out.int32(m_version);
  for (int h : m_head)
    out.int32(h);
  // Asks for the shortest string form; ByteWriter::string widens it for strings above 255
  // characters.
  for (const std::string& s : m_strings)
    out.string(s, tagString1);
  out.tagged(tagReal, m_units);
  out.tagged(tagReal, m_resabs);
  out.tagged(tagReal, m_resnor);
  for (const Record& r : m_records) {
    out.name(r.type);
    for (const Field& f : r.fields) {
      const Token& t = r.tokens[f.token];
      // Only text input makes fields of count 3. Their three tokens are packed here into the
      // binary form's single value, a tag and three doubles.
      if (f.count == 3) {
        out.byte(f.kind == FieldKind::Position ? tagPosition : tagVector);
        for (int i = 0; i < 3; ++i)
          out.real(r.tokens[f.token + i].v[0]);
        continue;
      }
      switch (t.kind) {
        case TokenKind::Pointer:
          out.byte(tagPointer);
          out.int32(int32_t(t.n));
          break;
        case TokenKind::Integer:
          // A number read as a character stays one byte. Others are written in 32 bits unless
          // their tag asks for 64 or they do not fit, so 3000000000 from text goes out as 64 bits.
          if (t.tag == tagChar) {
            out.byte(tagChar);
            out.byte(uint8_t(t.n));
          } else if (t.tag == tagInt64 || t.n > std::numeric_limits<int32_t>::max() ||
                     t.n < std::numeric_limits<int32_t>::min()) {
            out.byte(tagInt64);
            out.int64(t.n);
          } else {
            out.byte(tagInt);
            out.int32(int32_t(t.n));
          }
          break;
        case TokenKind::Real: out.tagged(tagReal, t.v[0]); break;
        case TokenKind::Number:
          // Untyped: whole numbers as integers.
          if (integralText(t.text) && std::fabs(t.v[0]) < 2147483648.0) {
            // The strict limit keeps the cast in range. -2147483648 has exactly the limit as its
            // magnitude and is therefore written as a real.
            out.byte(tagInt);
            out.int32(int32_t(t.v[0]));
          } else {
            out.tagged(tagReal, t.v[0]);
          }
          break;
        case TokenKind::Position:
        case TokenKind::Vector:
          out.byte(t.kind == TokenKind::Position ? tagPosition : tagVector);
          for (double v : t.v)
            out.real(v);
          break;
        case TokenKind::String: out.string(t.text, t.tag); break;
        case TokenKind::Literal:
          out.byte(tagLiteral);
          out.int32(int32_t(t.text.size()));
          out.raw(t.text);
          break;
        case TokenKind::Bool: out.byte(t.n == 1 ? tagTrue : tagFalse); break;
        case TokenKind::Enum:
          out.byte(tagEnum);
          out.int32(int32_t(t.n));
          break;
        case TokenKind::Ident: out.name(t.text); break;
        case TokenKind::Word:
          // A word of a record the kernel does not know: kept as a name, so
          // that the text comes back as it was.
          out.name(t.text);
          break;
        case TokenKind::Open: out.byte(tagOpen); break;
        case TokenKind::Close: out.byte(tagClose); break;
      }
    }
    out.byte(tagEnd);
  }
  std::string marker = m_endMarker;
  // Input without a marker still gets one here, chosen by version.
  if (marker.empty())
    marker = m_version >= kAsmEndVersion ? "End-of-ASM-data" : "End-of-ACIS-data";
  out.name(marker);
  // A text trailer is usually just line endings, so only bytes that came from binary data are
  // repeated.
  if (m_binary)
    out.raw(m_trailer);
  // out() returns a reference, so without the move the whole buffer would be copied.
  return std::move(out.out());
}

double satNumber(const char* text, char** end) {
  // SAT numbers use a decimal point, but plain strtod follows the program's locale, and under one
  // with a decimal comma "1.5" would stop at "1". The "C" locale is created once and kept for the
  // life of the program; if that fails, the current locale is used.
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return classic ? strtod_l(text, end, classic) : std::strtod(text, end);
}

}  // namespace gmk_acis
