// The lines of a test's report of cases by class: each class with its count
// and the first few cases shown, so that a failure over a whole drawing
// stays readable.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace qvtest {

class ByClass {
 public:
  // `between` comes before each case shown: a space keeps them on the
  // class's line, a line break and indent gives each its own.
  explicit ByClass(std::string between = " ") : m_between(std::move(between)) {}

  void add(const std::string& cls, const std::string& shown) {
    Entry& entry = m_entries[cls];
    if (++entry.count <= 3)
      entry.shown += m_between + shown;
  }
  bool empty() const { return m_entries.empty(); }
  std::string text() const {
    std::ostringstream out;
    for (const auto& [cls, entry] : m_entries)
      out << "  " << cls << " " << entry.count << ":" << entry.shown << "\n";
    return out.str();
  }

 private:
  struct Entry {
    unsigned count = 0;
    std::string shown;
  };
  std::string m_between;
  std::map<std::string, Entry> m_entries;
};

}  // namespace qvtest
