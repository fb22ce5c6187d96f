/*
 * Extends the work of the plain entity list to the entity that closes it. Loading, saving,
 * conversion and dumping run the list's part first and then the closing entity's, and the filing
 * methods stop at the first status that is not eOk. What they share is m_seqEndId, which is set by
 * reading a drawing, by making a new closing entity or through the reference the class hands out.
 * Where the id opens as no suitable entity, conversion, DXF output and dumping pass over it.
 */
#include "Entity/EntitySeqEndContainer.h"

#include <QV/Base/DbHandle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbSequenceEnd.h>

#include "Entity/EntityImpl.h"
#include "Objects/DbObjectImpl.h"

#include <memory>

QVDbEntitySeqEndContainer::QVDbEntitySeqEndContainer(unsigned int unused) : QVDbEntityContainer(unused) {}

QVDbEntitySeqEndContainer::~QVDbEntitySeqEndContainer() = default;

void QVDbEntitySeqEndContainer::convertSubents(QVDbObject* owner, QVDB::SaveFileType type,
                                               QVDB::AcDbDwgVersion version) {
  QVDbEntityContainer::convertSubents(owner, type, version);
  if (auto* seqEnd = dynamic_cast<QVDbEntity*>(m_seqEndId.openObject(QVDB::kForWrite)))
    seqEnd->convertOnLoad(type, version);
}

void QVDbEntitySeqEndContainer::deconvertSubents(QVDbObject* owner, QVDB::SaveFileType type,
                                                 QVDB::AcDbDwgVersion version) {
  QVDbEntityContainer::deconvertSubents(owner, type, version);
  if (auto* seqEnd = dynamic_cast<QVDbEntity*>(m_seqEndId.openObject(QVDB::kForWrite))) {
    QVDbObjectImpl::getImpl(seqEnd)->convertOnSave(seqEnd, type, version);
    // The conversion needed write access; this lowers it again once the work is done.
    seqEnd->downgradeOpen();
  }
}

// eOk does not promise an id: an erased owner gives eOk too and stays without a SEQEND.
QVDB::ErrorStatus QVDbEntitySeqEndContainer::addSeqEndIfNotPresent() {
  QVDbObjectImpl* owner = dbObjectImpl();
  if (!m_seqEndId.isNull() || owner->isErased())
    return QVDB::eOk;
  QVDbDatabase* db = owner->database();
  if (db == nullptr || owner->objectId().isNull())
    return QVDB::eNoDatabase;
  // Held here until the database has accepted it, so a refused entity is deleted. The id is stored
  // only after that, and a failed call can be repeated.
  std::unique_ptr<QVDbSequenceEnd> seqEnd(new QVDbSequenceEnd);
  if (const auto* entity = dynamic_cast<const QVDbEntityImpl*>(owner))
    QVDbEntityImpl::getImpl(seqEnd.get())->setPropertiesFrom(entity, false);
  QVDbObjectId id;
  const QVDB::ErrorStatus status = db->addAcDbObject(id, seqEnd.get(), owner->objectId(), QVDbHandle());
  if (status != QVDB::eOk)
    return status;
  seqEnd.release();
  m_seqEndId = id;
  return QVDB::eOk;
}

bool QVDbEntitySeqEndContainer::seqendShouldPresent() const { return true; }

// Must read in the order dwgOutFields writes, list first and id second. If the list fails, the id
// keeps its earlier value.
QVDB::ErrorStatus QVDbEntitySeqEndContainer::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityContainer::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_seqEndId = filer->ReadHardOwnershipId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntitySeqEndContainer::dwgOutFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityContainer::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteHardOwnershipId(m_seqEndId);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEntitySeqEndContainer::dxfOut(QVDbDxfFiler* filer) {
  if (filer->filerType() != QVDB::kFileFiler)
    return static_cast<QVDB::ErrorStatus>(filer->filerType());
  const QVDB::ErrorStatus status = dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (auto* seqEnd = dynamic_cast<QVDbObject*>(m_seqEndId.openObject(QVDB::kForRead)))
    return seqEnd->dxfOut(filer);
  return QVDB::eOk;
}

void QVDbEntitySeqEndContainer::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityContainer::WriteXmlDump(filer);
  if (auto* seqEnd = dynamic_cast<QVDbEntity*>(m_seqEndId.openObject(QVDB::kForRead)))
    writeOwnedXmlDump(filer, seqEnd);
}
