#include "support/DxfRecords.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace qvtest {

namespace {

std::uint64_t hexValue(const std::string& text) {
  char* end = nullptr;
  const std::uint64_t value = std::strtoull(text.c_str(), &end, 16);
  return end != text.c_str() && *end == 0 ? value : 0;
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool isTableRecord(const std::string& type) {
  return type == "LAYER" || type == "LTYPE" || type == "STYLE" || type == "DIMSTYLE" || type == "BLOCK_RECORD" ||
         type == "APPID";
}

bool isDictionary(const std::string& type) { return type == "DICTIONARY" || type == "ACDBDICTIONARYWDFLT"; }

// The table whose record a group names by its name in a record of the
// type; "" for a group that names none.
const char* tableNamed(const std::string& type, int code) {
  if (code == 1001)
    return "APPID";
  if (type == "BLOCK" || type == "ENDBLK")
    return code == 2 || code == 3 ? "BLOCK_RECORD" : code == 8 ? "LAYER" : "";
  if (isTableRecord(type) || type == "VPORT" || type == "UCS" || type == "VIEW")
    return type == "LAYER" && code == 6 ? "LTYPE" : "";
  if (type == "TABLESTYLE")
    return code == 7 ? "STYLE" : "";
  // What remains of the named codes is an entity's.
  if (code == 8)
    return "LAYER";
  if (code == 6)
    return "LTYPE";
  if (code == 7 && (type == "TEXT" || type == "ATTRIB" || type == "ATTDEF" || type == "MTEXT" || type == "SHAPE"))
    return "STYLE";
  if (code == 3 && (type == "DIMENSION" || type == "LEADER" || type == "TOLERANCE" || type == "ARC_DIMENSION" ||
                    type == "LARGE_RADIAL_DIMENSION"))
    return "DIMSTYLE";
  if (code == 2 && (type == "INSERT" || type == "DIMENSION" || type == "ARC_DIMENSION" ||
                    type == "LARGE_RADIAL_DIMENSION"))
    return "BLOCK_RECORD";
  return "";
}

// Whether two reals agree as far as a DXF file holds them: to its 16
// significant digits, and what a read computes from those (an angle's
// radians, a curve's knots) to a few units more.
bool agreeToDigits(const std::string& a, const std::string& b) {
  constexpr double kRelative = 1e-14;
  char* endA = nullptr;
  char* endB = nullptr;
  const double x = std::strtod(a.c_str(), &endA);
  const double y = std::strtod(b.c_str(), &endB);
  if (*endA != 0 || *endB != 0 || !std::isfinite(x) || !std::isfinite(y))
    return false;
  // A value near 0 that a read computes is as near as the others of its
  // drawing's unit.
  return std::fabs(x - y) <= kRelative * std::max({std::fabs(x), std::fabs(y), 1.0});
}

// The text with each "\U+XXXX" in the character it names: a file of a
// code page writes a character outside it so, and a read keeps either.
std::string withCharacters(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned long code = 0;
    if (text.compare(i, 3, "\\U+") == 0 && i + 7 <= text.size() &&
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i + 3), text.begin() + static_cast<std::ptrdiff_t>(i + 7),
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
      code = std::strtoul(text.substr(i + 3, 4).c_str(), nullptr, 16);
    if (code == 0) {
      out += text[i];
      continue;
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    i += 6;
  }
  return out;
}

// A dictionary's entries (a key, then the object) in key order: which key
// names which object counts, not the turn a file lists them in, which is
// the order of a lookup's sort or of the entries' coming. An anonymous key
// ("*A12") is the number a read gives in that turn: its entry counts by
// its object alone.
void sortEntries(std::vector<DxfGroup>& groups) {
  std::vector<std::pair<DxfGroup, DxfGroup>> entries;
  std::size_t first = groups.size();
  for (std::size_t i = 0; i + 1 < groups.size(); ++i)
    if (groups[i].code == 3 && (groups[i + 1].code == 350 || groups[i + 1].code == 360)) {
      first = std::min(first, i);
      entries.emplace_back(groups[i], groups[i + 1]);
      if (entries.back().first.value.rfind("*", 0) == 0)
        entries.back().first.value = "*";
      groups[i].code = groups[i + 1].code = -1;
      ++i;
    }
  if (entries.empty())
    return;
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.first.value != b.first.value ? a.first.value < b.first.value
                                          : hexValue(a.second.value) < hexValue(b.second.value);
  });
  std::vector<DxfGroup> sorted(groups.begin(), groups.begin() + static_cast<std::ptrdiff_t>(first));
  for (const auto& [key, object] : entries) {
    sorted.push_back(key);
    sorted.push_back(object);
  }
  for (std::size_t i = first; i < groups.size(); ++i)
    if (groups[i].code != -1)
      sorted.push_back(groups[i]);
  groups = std::move(sorted);
}

// A field's texts (its code, the texts of its values), each run of text
// groups as one: a file cuts a text into pieces of a number of characters,
// which a character written as an escape moves. The length of the value's
// text (98) follows the text, which is compared itself.
void joinFieldTexts(std::vector<DxfGroup>& groups) {
  std::vector<DxfGroup> joined;
  const auto isText = [](int code) { return code == 1 || code == 2 || code == 3; };
  for (const DxfGroup& group : groups) {
    if (group.code == 98)
      continue;
    if (isText(group.code) && !joined.empty() && isText(joined.back().code)) {
      joined.back().value += group.value;
      joined.back().code = group.code;
    } else {
      joined.push_back(group);
    }
  }
  groups = std::move(joined);
}

}  // namespace

bool isHandleCode(int code) {
  return code == 5 || code == 105 || (code >= 320 && code <= 369) || (code >= 390 && code <= 399) ||
         code == 480 || code == 481 || code == 1005;
}

bool isRealCode(int code) {
  return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
         (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059);
}

std::map<std::uint64_t, DxfRecord> dxfRecordsOf(const std::string& text) {
  std::map<std::uint64_t, DxfRecord> records;
  std::string section;
  bool sectionName = false;
  DxfRecord current;
  std::uint64_t handle = 0;
  const auto finish = [&] {
    if (!current.type.empty() && handle != 0)
      records[handle] = std::move(current);
    current = DxfRecord();
    handle = 0;
  };
  for (const DxfGroup& group : dxfGroups(text)) {
    if (group.code == 0) {
      finish();
      if (group.value == "SECTION")
        sectionName = true;
      else if (group.value == "ENDSEC" || group.value == "EOF")
        section.clear();
      else if (section == "TABLES" || section == "BLOCKS" || section == "ENTITIES" || section == "OBJECTS")
        current.type = group.value;
      continue;
    }
    if (sectionName) {
      sectionName = false;
      if (group.code == 2)
        section = group.value;
      continue;
    }
    if (current.type.empty())
      continue;
    // A table's own record holds its handle under 5 too: only records
    // with a type are kept, the TABLE records among them.
    if ((group.code == 5 || group.code == 105) && handle == 0)
      handle = hexValue(group.value);
    current.groups.push_back(group);
  }
  finish();
  return records;
}

DxfRecordComparison::DxfRecordComparison(const std::map<std::uint64_t, DxfRecord>& expected,
                                         const std::map<std::uint64_t, DxfRecord>& actual, std::uint64_t firstMade,
                                         bool numbersToDigits)
    : m_expected(expected), m_actual(actual), m_firstMade(firstMade), m_numbersToDigits(numbersToDigits) {
  const std::map<std::uint64_t, DxfRecord>* files[2] = {&expected, &actual};
  for (int f = 0; f < 2; ++f)
    for (const auto& [handle, record] : *files[f]) {
      if (!isTableRecord(record.type))
        continue;
      for (const DxfGroup& group : record.groups)
        if (group.code == 2) {
          m_names[f].emplace(record.type + " " + upper(group.value), handle);
          break;
        }
    }
}

bool DxfRecordComparison::pairMade(const std::string& expected, const std::string& actual) {
  if (hexValue(expected) < m_firstMade || hexValue(actual) < m_firstMade)
    return false;
  const auto forth = m_forth.emplace(expected, actual).first;
  const auto back = m_back.emplace(actual, expected).first;
  return forth->second == actual && back->second == expected;
}

std::uint64_t DxfRecordComparison::named(bool actual, const std::string& type, int code,
                                         const std::string& name) const {
  const char* table = tableNamed(type, code);
  if (*table == 0)
    return 0;
  const auto& names = m_names[actual ? 1 : 0];
  const auto found = names.find(std::string(table) + " " + upper(name));
  return found != names.end() ? found->second : 0;
}

bool DxfRecordComparison::sameValue(const std::string& type, const DxfGroup& want, const DxfGroup& got) {
  if (want.code != got.code)
    return false;
  if (want.value == got.value)
    return true;
  if (isHandleCode(want.code)) {
    // A reference to a handle of no record names nothing either way.
    const std::uint64_t wanted = hexValue(want.value);
    if (got.value == "0" && wanted < m_firstMade && m_expected.count(wanted) == 0)
      return true;
    return pairMade(want.value, got.value);
  }
  if (m_numbersToDigits && isRealCode(want.code) && agreeToDigits(want.value, got.value))
    return true;
  if (!isRealCode(want.code) && withCharacters(want.value) == withCharacters(got.value))
    return true;
  const std::uint64_t wanted = named(false, type, want.code, want.value);
  const std::uint64_t found = named(true, type, got.code, got.value);
  if (wanted == 0 || found == 0)
    return false;
  std::ostringstream a;
  std::ostringstream b;
  a << std::hex << std::uppercase << wanted;
  b << std::hex << std::uppercase << found;
  return wanted == found || pairMade(a.str(), b.str());
}

std::vector<DxfGroup> DxfRecordComparison::compared(const DxfRecord& record, bool actual,
                                                    std::set<std::string>& goneKeys) const {
  std::vector<DxfGroup> groups;
  bool proxy = record.type == "ACAD_PROXY_OBJECT" || record.type == "ACAD_PROXY_ENTITY";
  std::uint64_t bits = 0;
  // Where the list that is being read began, and the code of the data
  // chunks being joined (0 for none).
  std::size_t listStart = 0;
  bool inList = false;
  int chunks = 0;
  // Within the groups of an extension dictionary.
  bool inExtension = false;
  bool dropNext = false;
  for (const DxfGroup& group : record.groups) {
    const std::uint64_t named = isHandleCode(group.code) ? hexValue(group.value) : 0;
    // An entry of a list that names what the read-back does not hold: the
    // entries of a dictionary, the lists of reactors and of block
    // references, and the extension dictionary (the object left out is
    // named itself). Any other reference to it (a dictionary's default) is
    // the record's own.
    const bool entry = isDictionary(record.type) && (group.code == 350 || group.code == 360);
    const bool listed = entry || inList || inExtension;
    const bool gone = !actual && listed && group.code != 5 && group.code != 105 && named != 0 &&
                      named < m_firstMade && m_expected.count(named) != 0 && m_actual.count(named) == 0;
    if (group.code == 102)
      inExtension = group.value == "{ACAD_XDICTIONARY";
    if (gone) {
      if (isDictionary(record.type) && !groups.empty() && groups.back().code == 3) {
        goneKeys.insert(groups.back().value);
        groups.pop_back();
      }
      continue;
    }
    // An extension dictionary left out (and named itself) leaves its
    // owner's groups that name it empty: they are none.
    if (group.code == 102 && group.value == "}" && !groups.empty() && groups.back().code == 102 &&
        groups.back().value == "{ACAD_XDICTIONARY") {
      groups.pop_back();
      continue;
    }
    // The entry the read makes anew under the key of an object it does not
    // give back.
    if (actual && isDictionary(record.type) && group.code == 3 && goneKeys.count(group.value) != 0) {
      dropNext = true;
      continue;
    }
    if (dropNext) {
      dropNext = false;
      continue;
    }
    // The count of a table's records: each record is compared itself, and
    // the records a save makes (the applications of its round-trip data)
    // count too.
    if (record.type == "TABLE" && group.code == 70)
      continue;
    if (proxy && (group.code == 93 || group.code == 161 || group.code == 96 || group.code == 162))
      bits = std::strtoull(group.value.c_str(), nullptr, 10);
    if (proxy && (group.code == 310 || group.code == 311)) {
      if (chunks == group.code) {
        groups.back().value += group.value;
      } else {
        groups.push_back(group);
        chunks = group.code;
      }
      std::string& data = groups.back().value;
      // Bits past the count are no data: a DWG file holds the count alone.
      const std::uint64_t digits = (bits + 3) / 4;
      if (data.size() >= digits && digits > 0) {
        data.resize(static_cast<std::size_t>(digits));
        const unsigned used = static_cast<unsigned>(bits % 4);
        if (used != 0) {
          const unsigned nibble = static_cast<unsigned>(std::strtoul(data.substr(data.size() - 1).c_str(), nullptr, 16));
          const char* hexDigits = "0123456789ABCDEF";
          data.back() = hexDigits[nibble & (0xF0u >> used) & 0xF];
        }
      }
      continue;
    }
    chunks = 0;
    if (group.code == 102 && (group.value == "{ACAD_REACTORS" || group.value == "{BLKREFS")) {
      inList = true;
      groups.push_back(group);
      listStart = groups.size();
      continue;
    }
    // A reactor or block reference of a handle of no record names nothing.
    if (inList && named != 0 && named < m_firstMade && m_expected.count(named) == 0)
      continue;
    if (inList && group.code == 102) {
      inList = false;
      // A list that names nothing is none.
      if (groups.size() == listStart) {
        groups.pop_back();
        continue;
      }
      // The references a list names add themselves to it as a read meets
      // them: which it names counts, not in what turn.
      std::sort(groups.begin() + static_cast<std::ptrdiff_t>(listStart), groups.end(),
                [](const DxfGroup& a, const DxfGroup& b) {
                  return a.code != b.code ? a.code < b.code : hexValue(a.value) < hexValue(b.value);
                });
    }
    groups.push_back(group);
  }
  if (isDictionary(record.type))
    sortEntries(groups);
  if (record.type == "FIELD")
    joinFieldTexts(groups);
  return groups;
}

Back DxfRecordComparison::back(std::uint64_t handle, std::string* difference) {
  const auto want = m_expected.find(handle);
  const auto got = m_actual.find(handle);
  if (want == m_expected.end() || got == m_actual.end())
    return Back::kNotBack;
  std::set<std::string> goneKeys;
  std::vector<DxfGroup> a = compared(want->second, false, goneKeys);
  std::vector<DxfGroup> b = compared(got->second, true, goneKeys);
  if (m_prescribed) {
    m_prescribed(want->second.type, a, false);
    m_prescribed(want->second.type, b, true);
  }
  const std::string& type = want->second.type;
  for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
    if (i < a.size() && i < b.size() && sameValue(type, a[i], b[i]))
      continue;
    if (difference != nullptr) {
      std::ostringstream text;
      const auto shown = [](const std::vector<DxfGroup>& groups, std::size_t at) {
        if (at >= groups.size())
          return std::string("(end)");
        std::string value = groups[at].value.substr(0, 60);
        value.erase(0, value.find_first_not_of(' '));
        return "[" + std::to_string(groups[at].code) + " " + value + "]";
      };
      text << "group " << i << ": expected " << shown(a, i) << ", actual " << shown(b, i);
      *difference = text.str();
    }
    return Back::kOtherwise;
  }
  return Back::kSame;
}

std::vector<std::uint64_t> DxfRecordComparison::added() const {
  std::vector<std::uint64_t> handles;
  for (const auto& [handle, record] : m_actual)
    if (handle < m_firstMade && m_expected.count(handle) == 0)
      handles.push_back(handle);
  return handles;
}

}  // namespace qvtest
