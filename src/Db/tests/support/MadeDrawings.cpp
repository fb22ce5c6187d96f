/*
 * Makes the test drawings and checks what a read of them kept. A drawing comes from the engine's
 * own writer or from a Python script run as a separate process. The check gathers the expected
 * lines by handle, part and code, splits the DXF records the same way, and matches each key's
 * values in order. One Agreement serves a whole check, so the pairing of anonymous block names has
 * to hold across records, not just within one.
 */
#include "support/MadeDrawings.h"

#include "QvPython.h"
#include "QvXmlFiles.h"
#include "support/DxfRecords.h"
#include "support/EngineDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

namespace qvtest {

namespace {

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::uint64_t hexValue(const std::string& text) { return std::strtoull(trimmed(text).c_str(), nullptr, 16); }

// An anonymous block's name ("*D12"): its letters, or "" for another
// text.
std::string anonymousKind(const std::string& text) {
  if (text.size() < 3 || text[0] != '*')
    return std::string();
  // For "*D12" the scan stops at 2, the rest is all digits, and the result is "*D". "*Model_Space"
  // stops at the underscore, which is no digit, and gives an empty text.
  size_t digits = 1;
  while (digits < text.size() && std::isalpha(static_cast<unsigned char>(text[digits])))
    ++digits;
  if (digits == 1 || digits == text.size() ||
      text.find_first_not_of("0123456789", digits) != std::string::npos)
    return std::string();
  return text.substr(0, digits);
}

// Whether values found say what the expected ones say, by the kind of
// value the code holds. A read numbers the anonymous blocks anew: their
// names pair one to one.
class Agreement {
 public:
  bool agrees(int code, const std::string& expected, const std::string& found) {
    // Compared as it stands, since spaces at either end belong to the text; values of the other
    // codes are compared trimmed.
    if (code == 1)
      return expected == found;
    const std::string want = trimmed(expected);
    const std::string got = trimmed(found);
    if (want == got)
      return true;
    if (isHandleCode(code))
      return hexValue(want) == hexValue(got);
    char* endWant = nullptr;
    char* endGot = nullptr;
    if (isRealCode(code)) {
      const double x = std::strtod(want.c_str(), &endWant);
      const double y = std::strtod(got.c_str(), &endGot);
      if (*endWant != 0 || *endGot != 0)
        return false;
      // An angle in degrees is read as any of its turns.
      const bool angle = code >= 50 && code <= 58;
      // remainder gives the distance to the nearest whole turn: 359 against -1 differs by 360,
      // which becomes 0.
      const double difference = angle ? std::remainder(x - y, 360.0) : x - y;
      // The 1.0 makes the tolerance absolute for small values: 0 against 1e-10 agrees, while
      // around 5000 a difference of up to 5e-6 is allowed.
      return std::fabs(difference) <= 1e-9 * std::max({std::fabs(x), std::fabs(y), 1.0});
    }
    const long long x = std::strtoll(want.c_str(), &endWant, 10);
    const long long y = std::strtoll(got.c_str(), &endGot, 10);
    // Only when both texts are integers to their end; names such as *D12 fall through to the
    // pairing below.
    if (!want.empty() && !got.empty() && *endWant == 0 && *endGot == 0)
      return x == y;
    const std::string kind = anonymousKind(want);
    if (kind.empty() || kind != anonymousKind(got))
      return false;
    // emplace keeps an entry already there. Once *D1 is paired with *D5, a later *D1 found as *D6
    // fails on the forward map, and *D2 found as *D5 fails on the backward one.
    const auto forth = m_forth.emplace(want, got).first;
    const auto back = m_back.emplace(got, want).first;
    return forth->second == got && back->second == want;
  }

 private:
  std::map<std::string, std::string> m_forth;
  std::map<std::string, std::string> m_back;
};

// Whether a value is 0 or an empty text: the default a writer leaves out.
bool isZero(const std::string& value) {
  char* end = nullptr;
  const std::string text = trimmed(value);
  // The end check tells a zero from a text strtod cannot read: both give 0.0, but for "abc" the
  // end stays at the "a".
  return text.empty() || (std::strtod(text.c_str(), &end) == 0.0 && *end == 0);
}

// A record's groups by part and code, as record_fixtures.py names the parts.
using Parts = std::map<std::pair<std::string, int>, std::vector<std::string>>;

// Walks the groups once with the current part as state. Values before the first part marker go
// under an empty name, and values of one code keep the record's order, on which holdsInOrder
// relies.
Parts partsOf(const DxfRecord& record) {
  Parts parts;
  std::string part;
  bool inList = false;
  bool ownHandle = true;
  for (const DxfGroup& group : record.groups) {
    // Only the first 5 or 105 is taken as the record's own handle; a later one is an ordinary
    // value and is kept.
    if (ownHandle && (group.code == 5 || group.code == 105)) {
      ownHandle = false;
      continue;
    }
    if (group.code == 102) {
      // A value beginning with a brace opens a list and any other closes it; nothing inside is
      // collected, not even part markers.
      inList = group.value.rfind("{", 0) == 0;
      continue;
    }
    if (inList)
      continue;
    if (group.code == 100 || group.code == 101) {
      part = group.value;
      continue;
    }
    if (group.code == 1001) {
      part = "1001 " + group.value;
      continue;
    }
    parts[{part, group.code}].push_back(group.value);
  }
  return parts;
}

// Whether `found` holds `expected` in its order; an expected 0 or empty
// text it does not hold is one the file leaves out as the default it is.
bool holdsInOrder(Agreement& agreement, int code, const std::vector<std::string>& expected,
                  const std::vector<std::string>& found) {
  // `at` moves only past a match. Expected 1, 0, 3 against found 1, 2, 3: the 1 matches, the
  // missing 0 is passed over as a default with `at` still 1, and the 3 matches the last value.
  size_t at = 0;
  for (const std::string& value : expected) {
    size_t match = at;
    while (match < found.size() && !agreement.agrees(code, value, found[match]))
      ++match;
    if (match < found.size())
      at = match + 1;
    else if (!isZero(value))
      return false;
  }
  return true;
}

std::string listed(const std::vector<std::string>& values) {
  constexpr size_t kShown = 6;
  std::string text = "[";
  for (size_t i = 0; i < values.size() && i < kShown; ++i)
    text += (i == 0 ? "" : ", ") + trimmed(values[i]).substr(0, 40);
  return text + (values.size() > kShown ? ", ...]" : "]");
}

std::string ezdxfScript() {
#ifdef QV_RECORD_FIXTURES
  return QV_RECORD_FIXTURES;
#else
  return "record_fixtures.py";
#endif
}

}  // namespace

const std::vector<MadeDrawing>& madeDrawings() {
  static const std::vector<MadeDrawing> made = {
      {"ezdxf_R2000", true, "R2000", 23},     {"ezdxf_R2004", true, "R2004", 25},
      {"ezdxf_R2007", true, "R2007", 27},     {"ezdxf_R2010", true, "R2010", 29},
      {"ezdxf_R2013", true, "R2013", 31},     {"ezdxf_R2018", true, "R2018", 33},
      {"engine_AC1015", false, "AC1015", 23}, {"engine_AC1018", false, "AC1018", 25},
      {"engine_AC1032", false, "AC1032", 33},
  };
  return made;
}

std::string expectationsOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  return (dot == std::string::npos ? path : path.substr(0, dot)) + ".expected";
}


std::string makeDrawing(const MadeDrawing& made, const std::string& folder) {
  if (!made.byEzdxf) {
    const std::string path = folder + "/" + made.name + ".dwg";
    return writeEngineDrawing(path, made.version, expectationsOf(path)) ? path : std::string();
  }
  std::string output;
  const int status = run(python() + " " + quote(ezdxfScript()) + " " + made.release + " " + quote(folder), &output);
  const std::string path = folder + "/records_" + made.release + ".dxf";
  if (status != 0 || !exists(path) || !exists(expectationsOf(path))) {
    ADD_FAILURE() << "record_fixtures.py " << made.release << " made no drawing (" << status << "):\n" << output;
    return std::string();
  }
  return path;
}

std::vector<std::string> unmetExpectations(const std::string& expected, const std::string& dxfText) {
  // Expected values by handle, part and code, in the order first met.
  using Key = std::tuple<std::uint64_t, std::string, int>;
  std::vector<Key> order;
  std::map<Key, std::vector<std::string>> wanted;
  std::istringstream lines(expected);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    size_t at = 0;
    // Splits at the first three tabs only, so the value keeps any tabs of its own. The fields 1A,
    // AcDbLine, 40 and 2.5 give the key 26, AcDbLine, 40 with the value 2.5.
    for (int i = 0; i < 3; ++i) {
      const size_t tab = line.find('\t', at);
      if (tab == std::string::npos)
        break;
      fields.push_back(line.substr(at, tab - at));
      at = tab + 1;
    }
    if (fields.size() != 3) {
      ADD_FAILURE() << "an expectation without its four fields: " << line;
      continue;
    }
    const Key key{hexValue(fields[0]), fields[1], std::atoi(fields[2].c_str())};
    auto& values = wanted[key];
    // An empty list means the key is new, since a value is added right after; so `order` holds
    // each key once.
    if (values.empty())
      order.push_back(key);
    values.push_back(line.substr(at));
  }
  const std::map<std::uint64_t, DxfRecord> records = dxfRecordsOf(dxfText);
  std::map<std::uint64_t, Parts> parts;
  std::vector<std::string> unmet;
  Agreement agreement;
  std::uint64_t missing = 0;
  for (const Key& key : order) {
    const auto& [handle, part, code] = key;
    const auto record = records.find(handle);
    if (record == records.end()) {
      // Keys in a row with the same absent handle give one line, not one for each key.
      if (missing != handle)
        unmet.push_back(handleText(handle) + ": no record of this handle");
      missing = handle;
      continue;
    }
    auto found = parts.find(handle);
    if (found == parts.end())
      found = parts.emplace(handle, partsOf(record->second)).first;
    const auto values = found->second.find({part, code});
    const std::vector<std::string> none;
    // A part or code the record lacks counts as an empty list, so expected zeros and empty texts
    // still pass.
    const std::vector<std::string>& got = values == found->second.end() ? none : values->second;
    if (!holdsInOrder(agreement, code, wanted[key], got))
      unmet.push_back(handleText(handle) + " " + record->second.type + " '" + part + "' " + std::to_string(code) +
                      ": expected " + listed(wanted[key]) + ", found " + listed(got));
  }
  return unmet;
}

std::string handleText(std::uint64_t handle) {
  std::ostringstream text;
  text << std::hex << std::uppercase << handle;
  return text.str();
}

}  // namespace qvtest
