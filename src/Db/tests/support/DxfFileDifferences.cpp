/*
 * Splits both texts into lines and walks them side by side in steps of two, a group code and then
 * its value. A group that differs is let through if it is the handle seed, or a handle that
 * MadeHandles can pair with its counterpart. The rest are counted, and the first few are described
 * with the record and handle last met. The walk carries the pairs along, so an earlier match
 * decides whether a later one holds.
 */
#include "support/DxfFileDifferences.h"

#include "support/DxfRecords.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace qvtest {

namespace {

// The lines of a text, each without its line end.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(std::move(line));
    // A final line end adds no empty line: "0\r\nEOF\r\n" gives "0" and "EOF", as does the same
    // text with bare "\n".
    at = end + 1;
  }
  return lines;
}

std::string shown(const std::string& code, const std::string& value) {
  const std::size_t digits = code.find_first_not_of(' ');
  return "[" + (digits == std::string::npos ? code : code.substr(digits)) + " " + value.substr(0, 100) + "]";
}

// Handles made by the save, paired one to one across the two files.
class MadeHandles {
 public:
  explicit MadeHandles(std::uint64_t first) : m_first(first) {}

  bool pair(const std::string& expected, const std::string& actual) {
    if (value(expected) < m_first || value(actual) < m_first)
      return false;
    // emplace keeps an entry that is already there, so the first match of a handle stands. After
    // A1 with B1, both A1 with B2 and A2 with B1 fail.
    const auto forth = m_forth.emplace(expected, actual).first;
    const auto back = m_back.emplace(actual, expected).first;
    return forth->second == actual && back->second == expected;
  }

 private:
  static std::uint64_t value(const std::string& text) {
    char* end = nullptr;
    const std::uint64_t handle = std::strtoull(text.c_str(), &end, 16);
    // Text that is not wholly hexadecimal counts as 0, which is below any nonzero first handle and
    // so is not paired.
    return end != text.c_str() && *end == 0 ? handle : 0;
  }

  std::uint64_t m_first;
  std::map<std::string, std::string> m_forth;
  std::map<std::string, std::string> m_back;
};

}  // namespace

std::string dxfFileDifferences(const std::string& expected, const std::string& actual, std::uint64_t firstMade) {
  if (expected == actual)
    return std::string();
  const std::vector<std::string> want = linesOf(expected);
  const std::vector<std::string> got = linesOf(actual);
  constexpr std::size_t kShown = 6;
  MadeHandles made(firstMade);
  std::vector<std::string> shownLines;
  std::size_t count = 0;
  std::string record;
  std::string handle;
  std::string variable;
  for (std::size_t i = 0; i + 1 < want.size() && i + 1 < got.size(); i += 2) {
    const int code = std::atoi(want[i].c_str());
    const std::string& value = want[i + 1];
    if (code == 0) {
      record = value;
      handle.clear();
      variable.clear();
    } else if (code == 9) {
      variable = value;
    } else if ((code == 5 || code == 105) && handle.empty()) {
      handle = value;
    }
    // Code lines are compared as text, padding included.
    const bool sameCode = want[i] == got[i];
    if (sameCode && value == got[i + 1])
      continue;
    if (sameCode && variable == "$HANDSEED" && code == 5)
      continue;
    if (sameCode && isHandleCode(code) && made.pair(value, got[i + 1]))
      continue;
    ++count;
    if (shownLines.size() < kShown)
      shownLines.push_back("line " + std::to_string(i + 1) + ", " + record + (handle.empty() ? "" : " " + handle) +
                           (record == "SECTION" && !variable.empty() ? " " + variable : "") + ": expected " +
                           shown(want[i], value) + ", actual " + shown(got[i], got[i + 1]));
    // Past a group of another code the files no longer line up.
    if (!sameCode)
      break;
  }
  // Differing line counts are reported even when no group differed, so the text can begin "0
  // groups differ".
  if (want.size() != got.size())
    shownLines.push_back(std::to_string(want.size()) + " lines expected, " + std::to_string(got.size()) + " actual");
  else if (count == 0)
    return std::string();
  std::string text = std::to_string(count) + " groups differ";
  for (const std::string& line : shownLines)
    text += "\n  " + line;
  return text;
}

}  // namespace qvtest
