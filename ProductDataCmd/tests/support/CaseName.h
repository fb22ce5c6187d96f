// A test name from a case's label: letters and digits kept, the rest "_".
#pragma once

#include <cctype>
#include <string>

namespace proddatatest {

inline std::string CaseName(const char* label) {
  std::string name;
  for (const char* p = label; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

}  // namespace proddatatest
