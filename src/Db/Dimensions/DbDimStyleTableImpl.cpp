#include "Dimensions/DbDimStyleTableImpl.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

namespace {

constexpr wchar_t kEntryDxfName[] = L"DIMSTYLE";
constexpr wchar_t kSubclass[] = L"AcDbDimStyleTable";
// AC1014 and older have neither the extra ids nor the subclass.
constexpr int kR14 = 21;

}  // namespace

QVDbDimStyleTableImpl::~QVDbDimStyleTableImpl() = default;

QVDbDimStyleTableIteratorImpl::~QVDbDimStyleTableIteratorImpl() = default;

QVDB::String QVDbDimStyleTableImpl::getEntryDxfName() const { return QVDB::String(kEntryDxfName); }

QVDB::ErrorStatus QVDbDimStyleTableImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableImpl::dwgInFields(filer);
  if (status != QVDB::eOk || filer->versionUpTo(kR14))
    return status;
  // Eight bits: at most 255 ids, whatever the data.
  const unsigned count = filer->ReadUInt8();
  m_extraIds.clear();
  m_extraIds.resize(count);
  for (unsigned i = 0; i < count; ++i)
    m_extraIds[i] = filer->ReadHardPointerId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimStyleTableImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableImpl::dwgOutFields(filer);
  if (status != QVDB::eOk || filer->versionUpTo(kR14))
    return status;
  // Only a DXF file can give more ids than the count holds: the rest stay
  // in memory and are left out of the file.
  unsigned count = m_extraIds.size();
  if (count > kMaxDwgExtraIds) {
    Log::Get("core")->warn(QVDB::DbMessages::kDimStyleIdsCutLog,
                           static_cast<unsigned long long>(objectId().handle()), count);
    count = kMaxDwgExtraIds;
  }
  filer->WriteUInt8(static_cast<unsigned char>(count));
  for (unsigned i = 0; i < count; ++i)
    filer->WriteHardPointerId(m_extraIds[i]);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimStyleTableImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(QVDB::String(kSubclass)))
    return QVDB::eOk;
  m_extraIds.clear();
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 340:
        m_extraIds.push_back(QVDbHardPointerId(filer->ReadObjectId()));
        break;
      // Group 71 announces how many ids follow; the ids themselves decide
      // what is kept, so a damaged count takes no memory.
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDimStyleTableImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (filer->DwgVersion() > kR14)
    filer->WriteSubclassMarker(QVDB::String(kSubclass));
  return QVDB::eOk;
}

void QVDbDimStyleTableImpl::WriteXmlDump(IQVXmlDBFiler& filer) { QVDbSymbolTableImpl::WriteXmlDump(filer); }
