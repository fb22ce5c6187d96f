/*
 * Puts the process into its environment's locale during static initialisation and lets a scope
 * switch it for a while.
 */
#include "support/Locale.h"

#include <clocale>

namespace qvtest {
namespace {

const bool environmentLocale = [] {
  std::setlocale(LC_ALL, "");
  return true;
}();

}  // namespace

ScopedLocale::ScopedLocale(const char* name) {
  // Copied into a string because a later setlocale call may overwrite the text returned here.
  if (const char* current = std::setlocale(LC_ALL, nullptr))
    m_previous = current;
  m_active = std::setlocale(LC_ALL, name) != nullptr;
}

ScopedLocale::~ScopedLocale() {
  if (m_active)
    std::setlocale(LC_ALL, m_previous.c_str());
}

}  // namespace qvtest
