// What a file that holds a colour as its index alone gives back: DWG
// records before AC1018 (the colour's short form) and DXF records before
// AC1018 (group 62 without 420 and 430).
#pragma once

#include <QV/Db/CmColor.h>

namespace QVDB {

// The first version whose records hold a colour whole.
inline constexpr int kFirstWholeColorVersion = 24;

// A true colour, or a colour of a name, comes back as its nearest index.
inline bool indexLoses(const QVCmColor& color) {
  return color.isByColor() || !color.colorName().isEmpty() || !color.bookName().isEmpty();
}

// Whether a record of the version gives `color` back otherwise.
inline bool colorLostBy(int version, const QVCmColor& color) {
  return version < kFirstWholeColorVersion && indexLoses(color);
}

}  // namespace QVDB
