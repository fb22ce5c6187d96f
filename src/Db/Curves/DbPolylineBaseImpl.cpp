#include "Curves/DbPolylineBaseImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableRecordImpl.h"

#include <string>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kSeqEndName[] = L"SEQEND";

std::string narrow(const QVDB::String& text) { return Log::wconv(text.c_str()); }

}  // namespace

QVDbPolylineBaseImpl::QVDbPolylineBaseImpl() = default;

QVDbPolylineBaseImpl::~QVDbPolylineBaseImpl() = default;

QVDbObjectImpl* QVDbPolylineBaseImpl::dbObjectImpl() const { return const_cast<QVDbPolylineBaseImpl*>(this); }

bool QVDbPolylineBaseImpl::isClosed() const { return (m_polyFlags & kClosed) != 0; }

QVDB::ErrorStatus QVDbPolylineBaseImpl::dwgInFields(QVDbDwgFiler* filer) {
  return QVDbEntitySeqEndContainer::dwgInFields(filer);
}

QVDB::ErrorStatus QVDbPolylineBaseImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  // Writing resolves a list an old file left pending.
  return const_cast<QVDbPolylineBaseImpl*>(this)->QVDbEntitySeqEndContainer::dwgOutFields(filer);
}

// The vertices and the SEQEND are converted with their owner, as a block
// reference's attributes are: an older file keeps what its records lack
// (a true colour among it) in their round-trip data.
void QVDbPolylineBaseImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbCurveImpl::convertOnSave(object, type, version);
  if (!objectId().isNull())
    deconvertSubents(object, type, version);
}

void QVDbPolylineBaseImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbCurveImpl::convertOnLoad(object, type, version);
  addSeqEndIfNotPresent();
}

QVDB::ErrorStatus QVDbPolylineBaseImpl::dxfOut(QVDbDxfFiler* filer) { return QVDbEntitySeqEndContainer::dxfOut(filer); }

void QVDbPolylineBaseImpl::WriteXmlDump(IQVXmlDBFiler& filer) { QVDbEntitySeqEndContainer::WriteXmlDump(filer); }

void QVDbPolylineBaseImpl::WriteXmlDumpImpl(IQVXmlDBFiler& filer) { QVDbPolylineBaseImpl::WriteXmlDump(filer); }

bool QVDbPolylineBaseImpl::readDxfPolylineGroup(QVDbDxfFiler* filer, int code) {
  switch (code) {
    case 66:
    case 71:
    case 72:
    case 73:
    case 74:
      filer->ReadInt16();
      return true;
    case 70:
      m_polyFlags = filer->ReadInt16();
      return true;
    case 75:
      m_fitType = filer->ReadInt16();
      return true;
    case 210: {
      QVGeVector3d ignored;
      filer->ReadVector3d(ignored);
      return true;
    }
    default:
      return false;
  }
}

void QVDbPolylineBaseImpl::drop(QVDbObject* object, const QVDB::String& record, const char* reason) const {
  const QVRxClass* own = isA();
  Log::Get("core")->warn(Msg::kPolylineRecordDroppedLog, narrow(record).c_str(),
                         own != nullptr ? narrow(own->dxfName()).c_str() : "POLYLINE", reason);
  if (object->objectId().isNull())
    delete object;
  else
    object->erase(true);
}

QVDB::ErrorStatus QVDbPolylineBaseImpl::dxfIn(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbCurveImpl::dxfIn(filer);
  if (status != QVDB::eOk)
    return status;
  const bool bag = filer->filerType() == QVDB::kBagFiler;
  if (!bag)
    setDatabaseResident(true);
  QVDbFilerController* controller = filer->controller();
  for (;;) {
    // A bag holds the one record; there is nothing after it to load.
    if (bag && filer->atEOF())
      return QVDB::eOk;
    if (filer->nextItem() != 0)
      return QVDB::eBadDxfSequence;
    const QVDB::String name = filer->ReadString();
    filer->pushBackItem();
    if (controller == nullptr)
      return QVDB::eOk;
    const long before = filer->tell();
    QVDbObject* loaded = controller->loadObject(0);
    if (name == kSeqEndName) {
      if (loaded == nullptr)
        return QVDB::eOk;
      if (dynamic_cast<QVDbEntity*>(loaded) == nullptr) {
        drop(loaded, name, Msg::kPolylineDropNotSeqEnd);
        return QVDB::eOk;
      }
      // The list keeps ids only: a SEQEND without one would be held by
      // nothing. The load conversion makes a new one.
      if (loaded->objectId().isNull()) {
        drop(loaded, name, Msg::kPolylineDropOutsideDatabase);
        return QVDB::eOk;
      }
      seqEndId() = loaded->objectId();
      loaded->setOwnerId(objectId());
      return QVDB::eOk;
    }
    if (loaded == nullptr) {
      // A record that is not read leaves the filer where it was: whoever
      // reads on takes it.
      if (filer->tell() == before)
        return QVDB::eOk;
      continue;
    }
    auto* entity = dynamic_cast<QVDbEntity*>(loaded);
    if (entity == nullptr) {
      drop(loaded, name, Msg::kPolylineDropNotEntity);
      continue;
    }
    if (isValidSubentityClass(entity->isA())) {
      if (!entity->objectId().isNull())
        entity->setOwnerId(QVDbObjectId());
      append(entity);
      continue;
    }
    // The polyline's SEQEND is missing: the entity belongs to the block.
    if (auto* block = dynamic_cast<QVDbBlockTableRecord*>(ownerId().openObject(QVDB::kForWrite))) {
      QVDbBlockTableRecordImpl* blockImpl = QVDbBlockTableRecordImpl::getImpl(block);
      if (blockImpl != nullptr && blockImpl->isValidSubentityClass(entity->isA()) &&
          blockImpl->appendAcDbEntity(entity) == QVDB::eOk)
        return QVDB::eOk;
    }
    const QVRxClass* own = isA();
    Log::Get("core")->error(Msg::kNotValidSubentityLog, own != nullptr ? narrow(own->dxfName()).c_str() : "");
    drop(entity, name, Msg::kPolylineDropNoBlock);
    return QVDB::eOk;
  }
}
