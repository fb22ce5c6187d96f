// Facts exchanged with an outside reader, one a line: a kind, a key, then
// words compared as numbers where both sides are numbers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace qvtest {

struct Fact {
  std::string kind;
  std::string key;
  std::vector<std::string> words;
};

// Tab-separated fields.
inline Fact parseFact(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');)
    fields.push_back(field);
  Fact f;
  if (!fields.empty())
    f.kind = fields[0];
  if (fields.size() > 1)
    f.key = fields[1];
  f.words.assign(fields.begin() + std::min<std::size_t>(2, fields.size()), fields.end());
  return f;
}

inline std::string factNumber(double v) {
  std::ostringstream out;
  out.precision(17);
  out << v;
  return out.str();
}

// Equal word by word, numbers within `tolerance` of their size.
inline bool sameFactWords(const std::vector<std::string>& a, const std::vector<std::string>& b, double tolerance,
                          std::string& why) {
  if (a.size() != b.size()) {
    why = std::to_string(a.size()) + " words against " + std::to_string(b.size());
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a[i].c_str(), &endA);
    const double y = std::strtod(b[i].c_str(), &endB);
    const bool numbers = !a[i].empty() && !b[i].empty() && *endA == '\0' && *endB == '\0';
    if (numbers ? std::fabs(x - y) > tolerance * std::max(1.0, std::fabs(x)) : a[i] != b[i]) {
      why = "word " + std::to_string(i) + ": " + a[i] + " against " + b[i];
      return false;
    }
  }
  return true;
}

}  // namespace qvtest
