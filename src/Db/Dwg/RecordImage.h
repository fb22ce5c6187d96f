// An object's state kept in memory as its record of the current version,
// written by a filer of memory images: what a file leaves out or reads back
// otherwise is kept as the object holds it. Reading the image back into the
// object gives it that state again. The extended data are not part of it:
// their store is shared, and kept as it is.
#pragma once

#include <QV/Base/BinaryData.h>

#include <cstdint>

class QVDbDatabase;
class QVDbObject;

struct QVDbRecordImage {
  QVDB::BinaryData data;
  std::uint64_t handleStart = 0;

  bool operator==(const QVDbRecordImage& other) const;
  bool operator!=(const QVDbRecordImage& other) const { return !(*this == other); }
};

// The image of `object`; false, `image` empty, when the object's writer
// throws.
bool writeRecordImage(QVDbDatabase& db, const QVDbObject& object, QVDbRecordImage& image);

// `object` takes the state `image` holds: its fields are read from it, over
// what it holds now. False when the reader fails or throws; what it read so
// far stays.
bool readRecordImage(QVDbDatabase& db, QVDbObject& object, const QVDbRecordImage& image);
