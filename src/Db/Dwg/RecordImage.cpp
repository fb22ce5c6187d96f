/*
 * Writes an object's fields through a DWG record stream into memory buffers and reads them back
 * from such bytes. A Pass holds what the images share: the controller, the stream, its buffers and
 * the database settings it changes for its lifetime. write fills the buffers, image gives a view
 * of them, and read copies a view into a buffer of its own and runs the object's reader over it.
 * Views own nothing, so QVDbRecordImages and writeRecordImage copy the bytes to keep them.
 */
#include "Dwg/RecordImage.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DwgStreams.h>

#include "Database/DatabaseImpl.h"
#include "Dwg/RecordStreams.h"

#include <cstring>
#include <limits>

namespace {

// The version whose records hold the most of what an object has.
constexpr QVDB::AcDbDwgVersion kImageVersion = QVDB::kDHL_1032;

}  // namespace

// The controller stands for the database only while the imager lives: the
// database keeps no controller of a pass that ended.
struct QVDbRecordImager::Pass {
  // Members initialize in the order they are declared, so before and heldBack take the database's
  // earlier settings before the controller is attached.
  explicit Pass(QVDbDatabase& database)
      : db(database),
        before(database.filerController()),
        heldBack(QVDbDatabaseImpl::getImpl(&database)->holdsBackDefaults()) {
    controller.setDwgVersion(kImageVersion);
    controller.setKeepsMemoryImages(true);
    controller.SetDatabase(&database);
    QVDbDatabaseImpl::getImpl(&database)->setHoldsBackDefaults(true);
  }
  // The body runs while controller still exists. It lets go of the database first, and the earlier
  // controller is put back last, so that one is what the database ends with.
  ~Pass() {
    QVDbDatabaseImpl::getImpl(&db)->setHoldsBackDefaults(heldBack);
    controller.SetDatabase(nullptr);
    db.setFilerController(before);
  }

  QVDbDatabase& db;
  QVDbFilerController* before;
  bool heldBack;
  QVDbFilerController controller;
  QVDwgR24FileSplitStream stream;
  QVDB::BinaryData data;
  QVDB::BinaryData handles;
  QVDB::BinaryData strings;
  std::uint64_t handleStart = 0;
  // The image being read, as the reader takes it.
  QVDB::BinaryData read;
};

bool QVDbRecordImageView::operator==(const QVDbRecordImageView& other) const {
  return handleStart == other.handleStart && size == other.size &&
         (size == 0 || std::memcmp(bytes, other.bytes, size) == 0);
}

QVDbRecordImager::QVDbRecordImager(QVDbDatabase& db) : m_pass(std::make_unique<Pass>(db)) {}

QVDbRecordImager::~QVDbRecordImager() = default;

bool QVDbRecordImager::write(const QVDbObject& object) {
  Pass& p = *m_pass;
  // Cleared first, so a failed write leaves no start position of an earlier image.
  p.handleStart = 0;
  try {
    QVDB::RecordStreams::openRecordStream(p.stream, kImageVersion, p.data, p.handles, p.strings, p.controller);
    object.dwgOutFields(&p.stream);
    p.stream.Close();
  } catch (...) {
    // The stream outlives this call, so it must let go of the half-written record before data is
    // emptied.
    QVDB::RecordStreams::detachBuffers(p.stream);
    p.data.clear();
    return false;
  }
  // Taken after Close, when the record is complete, and before the stream loses its buffers.
  p.handleStart = p.stream.idStreamPos();
  QVDB::RecordStreams::detachBuffers(p.stream);
  return true;
}

QVDbRecordImageView QVDbRecordImager::image() const {
  const Pass& p = *m_pass;
  return {p.data.data(), p.data.size(), p.handleStart};
}

bool QVDbRecordImager::read(QVDbObject& object, const QVDbRecordImageView& image) {
  Pass& p = *m_pass;
  // The size is cast to unsigned below, which would silently shorten a larger one.
  if (image.size > std::numeric_limits<unsigned>::max())
    return false;
  p.read.resize(static_cast<unsigned>(image.size));
  if (image.size != 0)
    std::memcpy(p.read.data(), image.bytes, image.size);
  QVDwgR24FileSplitStream s;
  try {
    s.OpenR(&p.read, &p.controller);
    // The image carries this position beside its bytes, so the stream is told it before reading
    // starts.
    s.setIdStreamPos(image.handleStart);
    s.ReadInitData();
    s.setCurrentObject(static_cast<QVDbStub*>(object.objectId()));
    const QVDB::ErrorStatus status = object.dwgInFields(&s);
    s.Close();
    // A proxy that keeps its data as it is answers so.
    return status == QVDB::eOk || (status == QVDB::eNotAllowedForThisProxy && object.isAProxy());
  } catch (...) {
    return false;
  }
}

std::size_t QVDbRecordImages::add(const QVDbRecordImageView& image) {
  Place place;
  // Offsets are kept, not pointers, since growth may move the block: images of 10 and 4 bytes get
  // at 0 and 10. image must not view this same block, because a vector cannot insert a range of
  // its own elements.
  place.at = m_bytes.size();
  place.size = image.size;
  place.handleStart = image.handleStart;
  if (image.size != 0)
    m_bytes.insert(m_bytes.end(), image.bytes, image.bytes + image.size);
  m_images.push_back(place);
  return m_images.size() - 1;
}

QVDbRecordImageView QVDbRecordImages::at(std::size_t index) const {
  // An index that add never gave throws std::out_of_range.
  const Place& place = m_images.at(index);
  return {m_bytes.data() + place.at, place.size, place.handleStart};
}

void QVDbRecordImages::reserve(std::size_t images, std::size_t bytes) {
  // Both are totals, not amounts on top of what is held.
  m_images.reserve(images);
  m_bytes.reserve(bytes);
}

bool writeRecordImage(QVDbDatabase& db, const QVDbObject& object, QVDbRecordImage& image) {
  image = QVDbRecordImage();
  QVDbRecordImager imager(db);
  if (!imager.write(object))
    return false;
  const QVDbRecordImageView view = imager.image();
  // The view dies with the local imager, so the bytes are copied out.
  image.data.append(view.bytes, view.bytes + view.size);
  image.handleStart = view.handleStart;
  return true;
}

bool readRecordImage(QVDbDatabase& db, QVDbObject& object, const QVDbRecordImage& image) {
  QVDbRecordImager imager(db);
  return imager.read(object, image.view());
}
