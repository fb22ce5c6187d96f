/*
 * Cuts a recording after its first marker line, and returns a placeholder line when the marker is
 * not there.
 */
#include "support/DatabaseObjects.h"

#include <algorithm>

namespace qvtest {

std::vector<std::string> after(const std::vector<std::string>& lines, const std::string& marker) {
  const auto it = std::find(lines.begin(), lines.end(), marker);
  return it == lines.end() ? std::vector<std::string>{"<no " + marker + ">"} : std::vector<std::string>(it + 1, lines.end());
}

}  // namespace qvtest
