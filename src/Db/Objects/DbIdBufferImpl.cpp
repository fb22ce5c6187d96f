/*
 * Files an id buffer as DWG and DXF and dumps it as XML. Each form handles the base object's part
 * first, and in DWG and DXF a failure there ends the call before any buffer data is touched. DWG
 * and the XML dump carry the leading byte as well as the ids, while DXF carries the ids alone.
 */
#include "Objects/DbIdBufferImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbIdBuffer";
constexpr int kIdCode = 330;

}  // namespace

QVDbIdBufferImpl::~QVDbIdBufferImpl() = default;

QVDbIdBufferImpl* QVDbIdBufferImpl::getImpl(const QVDbIdBuffer* buffer) {
  // Unchecked downcast: the buffer must have been built with a QVDbIdBufferImpl.
  return static_cast<QVDbIdBufferImpl*>(QVDbObjectImpl::getImpl(buffer));
}

QVDB::ErrorStatus QVDbIdBufferImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The byte precedes the array in the stream, so the two reads must stay in the order
  // dwgOutFields() writes them.
  m_leadingByte = filer->ReadUInt8();
  filer->ReadSoftPointerIdArray(m_ids, false);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbIdBufferImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Written back as it was read, which keeps the value across a DWG round trip.
  filer->WriteUInt8(m_leadingByte);
  filer->WriteSoftPointerIdArray(m_ids);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbIdBufferImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Data without this subclass marker is no error; the ids stay as they are.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    // Groups with another code are passed over, and the ids keep the order of their groups.
    if (filer->nextItem() == kIdCode)
      m_ids.push_back(filer->ReadObjectId());
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbIdBufferImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  for (const QVDbObjectId& id : m_ids)
    filer->WriteObjectId(kIdCode, id);
  return QVDB::eOk;
}

void QVDbIdBufferImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(isA()->xmlName().c_str(), L"SubclassMarker", 100, false);
  std::uint8_t leading = m_leadingByte;
  filer.WriteUInt8(leading, L"UnkU8", -1, false);
  for (const QVDbObjectId& id : m_ids) {
    // The dump shows the handle rather than the id itself.
    std::uint64_t handle = static_cast<std::uint64_t>(id.handle());
    filer.WriteDbHandle(handle, L"SoftPointer", -1, false);
  }
}
