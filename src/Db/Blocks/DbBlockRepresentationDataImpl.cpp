/*
 * Holds and files the version and block id behind representation data and purge preventers. In
 * each format the filing starts with QVDbObjectImpl's part and stops at its first error before the
 * own fields. Representation data files both values in DWG and DXF. The preventer shares the DWG
 * layout through its base class, but in DXF it files the version alone under its own subclass
 * marker, and reading works the block out from the ownership chain.
 */
#include "Blocks/DbBlockRepresentationDataImpl.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

// Each marker is both written and demanded on reading, so a changed string would make DXF files
// already saved fail with eBadDxfSequence.
constexpr wchar_t kDataSubclass[] = L"AcDbBlockRepresentationData";
constexpr wchar_t kPreventerSubclass[] = L"AcDbDynamicBlockPurgePreventer";
// Both forms write the representation data's XML name.
constexpr wchar_t kXmlName[] = L"QvDbBlockRepresentationData";

}  // namespace

// ==================================================== representation data

QVDbBlockRepresentationDataImpl::~QVDbBlockRepresentationDataImpl() = default;

// The dynamic_cast gives null for an object of another kind, which setBlock relies on. The impl
// comes back non-const even from a const object.
QVDbBlockRepresentationDataImpl* QVDbBlockRepresentationDataImpl::getImpl(const QVDbObject* data) {
  return dynamic_cast<QVDbBlockRepresentationDataImpl*>(QVDbObjectImpl::getImpl(data));
}

QVDB::ErrorStatus QVDbBlockRepresentationDataImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // DWG fields carry no tags and are known by position alone, so the version has to come before
  // the block id, just as dwgOutFields writes them.
  m_nVersion = filer->ReadInt16();
  m_blockId = filer->ReadHardPointerId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockRepresentationDataImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt16(m_nVersion);
  filer->WriteHardPointerId(m_blockId);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockRepresentationDataImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kDataSubclass))
    return QVDB::eBadDxfSequence;
  // Groups may come in any order and unknown ones are passed over. A group that is missing leaves
  // its member as it was: a new object without group 70 keeps version 1, and without group 340 a
  // null block.
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 340:
        m_blockId = filer->ReadObjectId();
        break;
      case 70:
        m_nVersion = filer->ReadInt16();
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockRepresentationDataImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kDataSubclass);
  filer->WriteInt16(70, m_nVersion);
  filer->WriteObjectId(340, m_blockId);
  return QVDB::eOk;
}

void QVDbBlockRepresentationDataImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  filer.WriteInt16(m_nVersion, L"Version", -1, false);
  QVDB::WriteXmlDump(filer, m_blockId, L"Id", -1);
}

// ========================================================= purge preventer

QVDbDynamicBlockPurgePreventerImpl::~QVDbDynamicBlockPurgePreventerImpl() = default;

QVDB::ErrorStatus QVDbDynamicBlockPurgePreventerImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDbBlockRepresentationDataImpl::dwgInFields(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDynamicBlockPurgePreventerImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  return QVDbBlockRepresentationDataImpl::dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbDynamicBlockPurgePreventerImpl::dxfInFields(QVDbDxfFiler* filer) {
  // The call goes past the direct base to QVDbObjectImpl, because the base's dxfInFields would
  // demand the other subclass marker and fail.
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kPreventerSubclass))
    return QVDB::eBadDxfSequence;
  // A loader may meet the preventer before its owner: the block is then
  // left as it is rather than the load given up.
  const QVDbObjectId owner = ownerId();
  // If the preventer's owner is object 2A and 2A is owned by block record 1F, the block becomes
  // 1F. This depends on ownerId() being set by the QVDbObjectImpl read above.
  if (!owner.isNull())
    if (auto* object = owner.openObject<QVDbObject>(QVDB::kForRead))
      m_blockId = object->ownerId();
  // Only group 70 is taken. A block id in group 340 would be passed over, so it cannot override
  // the one derived from the owners.
  while (!filer->atEOF()) {
    if (filer->nextItem() == 70)
      m_nVersion = filer->ReadInt16();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDynamicBlockPurgePreventerImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // No group 340 is written, since dxfInFields finds the block again through the owners.
  filer->WriteSubclassMarker(kPreventerSubclass);
  filer->WriteInt16(70, m_nVersion);
  return QVDB::eOk;
}
