// Reading the records of a 3D model (the lines the back end writes), for the
// tests that check what a model holds without the back end's own code.
#pragma once

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace qvtest {

// The numbers of the field `key=` of a record, up to the next field (a
// blank followed by a name and '='): a point or a list gives all its
// coordinates in order. Empty when the record has no such field.
inline std::vector<double> recordNumbers(const std::string& record, const std::string& key) {
  const std::size_t at = record.find(" " + key + "=");
  if (at == std::string::npos)
    return {};
  const std::size_t begin = at + key.size() + 2;
  std::size_t end = begin;
  for (; end < record.size(); ++end) {
    if (record[end] != ' ')
      continue;
    std::size_t name = end + 1;
    while (name < record.size() && std::isalpha(static_cast<unsigned char>(record[name])))
      ++name;
    if (name > end + 1 && name < record.size() && record[name] == '=')
      break;
  }
  std::vector<double> values;
  const std::string text = record.substr(begin, end - begin);
  for (std::size_t i = 0; i < text.size();) {
    if (std::strchr("+-0123456789.", text[i])) {
      std::size_t used = 0;
      values.push_back(std::stod(text.substr(i), &used));
      i += used;
    } else {
      ++i;
    }
  }
  return values;
}

}  // namespace qvtest
