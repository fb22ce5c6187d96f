// The save marker of objects whose classes came after AC1018: saved to such
// an old file, they carry the "ACAD" items 1000 "AcDbSavedByObjectVersion"
// and 1070 0, which their load conversion takes out again.
#pragma once

#include <QV/Base/DwgVersion.h>

class QVDbObject;

namespace QVDB {

// The newest version that gets the marker (AC1018).
inline constexpr int kSaveMarkerLastVersion = 25;

// Appends the two items to the object's "ACAD" data, even where a marker
// is there already: the read takes one out, and the object's own markers
// (an old file may hold several) are data that come back.
void appendSaveMarker(QVDbObject* object);
// Takes the first marker out of the object's "ACAD" data (not the
// application's head), together with the item after it: any item, or only
// a 1070 with `only1070`.
void removeSaveMarker(QVDbObject* object, bool only1070);

}  // namespace QVDB
