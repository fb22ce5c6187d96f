// ACIS bodies as data: the records of a SAT text or a SAB file as tokens,
// typed by the record layouts the kernel knows, and written again in either
// form. A record of a kind the kernel does not know is kept as its tokens.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace gmk_acis {

// What the exchange reports when bytes cannot be read or written.
struct AcisError : std::runtime_error {
  AcisError(int detail, const std::string& what) : std::runtime_error(what), detail(detail) {}
  // The kernel's message detail code.
  int detail;
};

enum class TokenKind : uint8_t {
  Pointer,   // $n, tag 12
  Integer,   // tag 4 (32-bit) or 23 (64-bit)
  Real,      // tag 6
  Position,  // tag 19, three reals
  Vector,    // tag 20, three reals
  String,    // @n text; tags 7, 8, 9 by the length's width
  Literal,   // tag 18: text that is SAT text already
  Bool,      // tags 11 (the first word) and 10 (the second)
  Enum,      // tag 21
  Ident,     // a type name inside subtype data, tag 13
  Open,      // {, tag 15
  Close,     // }, tag 16
  Word,      // SAT only: a word not typed yet
  Number,    // SAT only: a number not typed yet
};

struct Token {
  TokenKind kind = TokenKind::Word;
  // The SAB tag it came with or goes out with (0: chosen on writing).
  uint8_t tag = 0;
  // Pointer, Integer, Enum; Bool: 1 for the second word of its pair.
  int64_t n = 0;
  // Real (v[0]), Position, Vector, Number.
  double v[3] = {0, 0, 0};
  // String, Literal, Ident, Word; the spelling of a Number read from SAT
  // (empty once the value changes).
  std::string text;
};

// The two words a SAT text gives a flag: [0] for SAB tag 11, [1] for tag 10.
struct BoolWords {
  const char* words[2];
};

// The words of an enumeration by value.
struct EnumWords {
  const char* const* words;
  int count;
};

enum class FieldKind : uint8_t { Pointer, Integer, Real, Position, Vector, String, Bool, Enum, Ident, Open, Close, Raw };

// One field of a typed record: its kind and the tokens it spans.
struct Field {
  FieldKind kind;
  int token;
  // Three for a position or vector read from SAT, else one.
  int count;
  // The role the layout gives it ("root", "normal", ...), or null.
  const char* role;
  const BoolWords* bools;
  const EnumWords* enums;
};

struct Record {
  // The type name with its parts joined by '-': "plane-surface".
  std::string type;
  std::vector<Token> tokens;
  // Typed by a known layout; otherwise every token is a Raw field.
  bool typed = false;
  std::vector<Field> fields;
  // The text as read from SAT, written again while the record is unchanged.
  std::string satText;
  bool changed = false;

  // The last part of the type name: "surface", "attrib", ...
  std::string kind() const;
  const Field* field(const char* role) const;
};

// A whole ACIS save: header, records, end marker and what follows it.
class Document {
 public:
  // Reads SAT text or SAB bytes; throws AcisError on bytes it cannot read.
  static Document read(const char* data, std::size_t size);

  bool binary() const { return m_binary; }
  int version() const { return m_version; }
  std::vector<Record>& records() { return m_records; }
  const std::vector<Record>& records() const { return m_records; }

  // The document as SAT text or SAB bytes of its own version; throws
  // AcisError when a record holds what the other form cannot say.
  std::string writeText() const;
  std::string writeBinary() const;

  // The values of a typed field (positions and vectors: three values).
  static double real(const Record& r, const Field& f, int i = 0);
  static int64_t integer(const Record& r, const Field& f);
  static void setReal(Record& r, const Field& f, int i, double value);

 private:
  void typeRecords();

  bool m_binary = false;
  int m_version = 0;
  // Header numbers after the version: records, bodies, flags.
  int m_head[3] = {0, 0, 0};
  // Product, ACIS version and date.
  std::string m_strings[3];
  bool m_hasStrings = true;
  bool m_hasUnits = true;
  double m_units = 1, m_resabs = 1e-6, m_resnor = 1e-10;
  // The units line as read from SAT, written again while unchanged.
  std::string m_unitsText;
  std::string m_productText;
  std::string m_firstLineText;
  // SAB: "ACIS BinaryFile" or "ASM BinaryFile4".
  std::string m_magic;
  std::vector<Record> m_records;
  // The end marker ("End-of-ACIS-data"), empty when the data has none.
  std::string m_endMarker;
  // The bytes after the end marker, kept as they are.
  std::string m_trailer;
};

// The version from which a record carries its history number, and topology
// and geometry their pattern pointer.
constexpr int kHistoryVersion = 700;

// strtod in the C locale: SAT text writes its numbers with a point whatever
// locale the reading program runs under.
double satNumber(const char* text, char** end);

}  // namespace gmk_acis
