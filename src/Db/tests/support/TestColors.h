// Colours for the tests.
#pragma once

#include <QV/Db/CmColor.h>

namespace qvtest {

// A colour of the word (validated) and names; null names give empty ones.
QVCmColor namedColor(unsigned word, const wchar_t* name, const wchar_t* book);

}  // namespace qvtest
