#include "support/TestColors.h"

namespace qvtest {

QVCmColor namedColor(unsigned word, const wchar_t* name, const wchar_t* book) {
  QVCmColor color;
  color.setColor(word);
  color.setNames(name, book);
  return color;
}

}  // namespace qvtest
