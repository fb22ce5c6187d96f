#include "Dwg/RecordImage.h"

#include <QV/Base/DbStub.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DwgStreams.h>

#include "Database/DatabaseImpl.h"

#include <cstring>

namespace {

// The version whose records hold the most of what an object has.
constexpr QVDB::AcDbDwgVersion kImageVersion = QVDB::kDHL_1032;

// A controller of one image. It stands for the database only while the
// image is filed: the database keeps no controller of a pass that ended.
// An image holds what an object stores: a getter that would make or keep a
// default (a layer's material, an entity's plot style) gives none then.
class ImageController {
 public:
  explicit ImageController(QVDbDatabase& db)
      : m_db(db),
        m_before(db.filerController()),
        m_heldBack(QVDbDatabaseImpl::getImpl(&db)->holdsBackDefaults()) {
    m_controller.setDwgVersion(kImageVersion);
    m_controller.setKeepsMemoryImages(true);
    m_controller.SetDatabase(&db);
    QVDbDatabaseImpl::getImpl(&db)->setHoldsBackDefaults(true);
  }
  ImageController(const ImageController&) = delete;
  ImageController& operator=(const ImageController&) = delete;
  ~ImageController() {
    QVDbDatabaseImpl::getImpl(&m_db)->setHoldsBackDefaults(m_heldBack);
    m_controller.SetDatabase(nullptr);
    m_db.setFilerController(m_before);
  }
  QVDbFilerController* get() { return &m_controller; }

 private:
  QVDbDatabase& m_db;
  QVDbFilerController* m_before;
  bool m_heldBack;
  QVDbFilerController m_controller;
};

}  // namespace

bool QVDbRecordImage::operator==(const QVDbRecordImage& other) const {
  return handleStart == other.handleStart && data.size() == other.data.size() &&
         (data.size() == 0 || std::memcmp(data.data(), other.data.data(), data.size()) == 0);
}

bool writeRecordImage(QVDbDatabase& db, const QVDbObject& object, QVDbRecordImage& image) {
  image = QVDbRecordImage();
  ImageController controller(db);
  QVDB::BinaryData handles;
  QVDB::BinaryData strings;
  QVDwgR24FileSplitStream s;
  try {
    s.OpenW(&image.data, &handles, &strings, controller.get());
    object.dwgOutFields(&s);
    s.Close();
  } catch (...) {
    image = QVDbRecordImage();
    return false;
  }
  image.handleStart = s.idStreamPos();
  return true;
}

bool readRecordImage(QVDbDatabase& db, QVDbObject& object, const QVDbRecordImage& image) {
  ImageController controller(db);
  QVDwgR24FileSplitStream s;
  try {
    s.OpenR(&image.data, controller.get());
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
