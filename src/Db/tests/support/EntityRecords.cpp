/*
 * Takes entities through a DWG record in memory and back, so that tests can compare what was
 * written with what was read. entityRecord writes the fields and a sentinel, readEntityRecord
 * reads them under the version kept in the record, and copyThroughRecord chains the two. Failures
 * to set up throw, while the status of a read goes back to the caller.
 */
#include "support/EntityRecords.h"

#include <QV/Db/DbObject.h>

#include "Entity/EntityImpl.h"
#include "Objects/DbObjectImpl.h"

#include <stdexcept>

namespace qvtest {

Record entityRecord(EntityDrawing& drawing, const QVDbObject& source, int version) {
  return writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
    if (QVDbObjectImpl::getImpl(&source)->dwgOutFields(&s) != QVDB::eOk)
      throw std::runtime_error("the entity refused to write itself");
    s.WriteInt32(kRecordSentinel);
  });
}

QVDB::ErrorStatus readEntityRecord(EntityDrawing& drawing, const Record& record, QVDbObject& target,
                                   bool* wholeRecord) {
  // Reading the owner and the references needs an object of the drawing.
  if (target.objectId().isNull()) {
    // The target must be on the heap when it has no id, since the drawing takes it over here.
    QVDbObjectId id;
    if (drawing.db.addAcDbObject(id, &target, drawing.modelSpace) != QVDB::eOk)
      throw std::runtime_error("the test drawing refused the object");
  }
  auto s = readRecord(record, drawing.controller(record.version));
  const QVDB::ErrorStatus status = QVDbObjectImpl::getImpl(&target)->dwgInFields(s.get());
  // A read that stops one field short or runs one too far finds other bits than the sentinel and
  // reports false. After a failed read the stream position means nothing, so the sentinel is not
  // tried.
  if (wholeRecord != nullptr)
    *wholeRecord = status == QVDB::eOk && s->ReadInt32() == kRecordSentinel;
  return status;
}

QVDB::ErrorStatus copyThroughRecord(EntityDrawing& drawing, const QVDbObject& source, QVDbObject& target,
                                    int version, bool* wholeRecord) {
  return readEntityRecord(drawing, entityRecord(drawing, source, version), target, wholeRecord);
}

// Each call leaves one more entity in the drawing, used only to consume the common data.
std::unique_ptr<QVDwgFileSplitStream> kindFields(EntityDrawing& drawing, const Record& record) {
  auto s = readRecord(record, drawing.controller(record.version));
  TestEntity* common = drawing.addEntity();
  if (QVDbEntityImpl::getImpl(common)->dwgInFields(s.get()) != QVDB::eOk)
    throw std::runtime_error("the common entity data do not read");
  return s;
}

}  // namespace qvtest
