// The one-point parameter and the lookup parameter built on it.
#include "Blocks/DbBlockParametersImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kOnePointSubclass[] = L"AcDbBlock1PtParameter";
// With a capital U, unlike the class name: files carry it so.
constexpr wchar_t kLookupSubclass[] = L"AcDbBlockLookUpParameter";

// Widens through int64_t so that the sign fills the upper half: -1 becomes 0xFFFFFFFFFFFFFFFF, 7
// stays 7.
std::uint64_t signExtended(int value) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(value)); }
// Undoes signExtended: the mask keeps the lower half, so 0xFFFFFFFFFFFFFFFF goes out as -1 again.
// An id with anything but sign bits in its upper half loses them here.
std::int32_t low32(std::uint64_t value) { return static_cast<std::int32_t>(value & 0xFFFFFFFFu); }

}  // namespace

// ====================================================== one-point parameter

QVDbBlock1PtParameterImpl::~QVDbBlock1PtParameterImpl() = default;

// Gives null when the implementation object is of another kind; a lookup parameter passes, since
// its class derives from this one.
QVDbBlock1PtParameterImpl* QVDbBlock1PtParameterImpl::getImpl(const QVDbObject* parameter) {
  return dynamic_cast<QVDbBlock1PtParameterImpl*>(QVDbObjectImpl::getImpl(parameter));
}

// The base's fields come first in the stream, and the reads below must keep the order of the
// writes in dwgOutFields, because no codes tell the fields apart. When the base fails, this
// class's fields stay as they were.
QVDB::ErrorStatus QVDbBlock1PtParameterImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlockParameterImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_definitionPoint = filer->ReadPoint3d();
  // Either list failing ends the read at once; the definition point is already replaced by then,
  // while the node id and the two working points keep their old values.
  if (!m_connectionsA.dwgIn(filer, *this) || !m_connectionsB.dwgIn(filer, *this))
    return QVDB::eDwgObjectImproperlyRead;
  m_gripNodeId = signExtended(filer->ReadInt32());
  // Filers other than the file kind also carry the two working points, the updated one first. The
  // test must match the one in dwgOutFields, or later reads would start at the wrong place in the
  // stream.
  if (filer->filerType() != QVDB::kFileFiler) {
    m_updatedPoint = filer->ReadPoint3d();
    m_point = filer->ReadPoint3d();
  } else {
    // A file gives no working state, so both points start at the definition point.
    m_point = m_definitionPoint;
    m_updatedPoint = m_definitionPoint;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlock1PtParameterImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbBlockParameterImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(m_definitionPoint);
  m_connectionsA.dwgOut(filer);
  m_connectionsB.dwgOut(filer);
  filer->WriteInt32(low32(m_gripNodeId));
  if (filer->filerType() != QVDB::kFileFiler) {
    filer->WritePoint3d(m_updatedPoint);
    filer->WritePoint3d(m_point);
  }
  return QVDB::eOk;
}

// The loop takes the groups by code and passes over codes it does not know. An absent group leaves
// its field as it was, but a missing subclass marker is an error.
QVDB::ErrorStatus QVDbBlock1PtParameterImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlockParameterImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kOnePointSubclass))
    return QVDB::eBadDxfSequence;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 1010:
        filer->ReadPoint3d(m_definitionPoint);
        break;
      case 93:
        m_gripNodeId = filer->ReadUInt32();
        break;
      case 170:
        // The count group is put back so that the list can read itself from its first group on.
        filer->pushBackItem();
        m_connectionsA.dxfIn(filer, 170, 91, 301);
        break;
      case 171:
        filer->pushBackItem();
        m_connectionsB.dxfIn(filer, 171, 92, 302);
        break;
      default:
        break;
    }
  }
  // DXF holds just the definition point, so the working points are taken from it whatever the
  // filer kind.
  m_point = m_definitionPoint;
  m_updatedPoint = m_definitionPoint;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlock1PtParameterImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbBlockParameterImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kOnePointSubclass);
  filer->WritePoint3d(1010, m_definitionPoint);
  // Written unsigned, as the reader takes it with ReadUInt32: an id of -1 appears as 4294967295.
  filer->WriteUInt32(93, static_cast<unsigned>(m_gripNodeId & 0xFFFFFFFFu));
  m_connectionsA.dxfOut(filer, 170, 91, 301);
  m_connectionsB.dxfOut(filer, 171, 92, 302);
  return QVDB::eOk;
}

void QVDbBlock1PtParameterImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbBlockParameterImpl::WriteXmlDump(filer);
  QVDB::WriteXmlDump(filer, m_definitionPoint, L"DefinitionPoint", -1);
  m_connectionsA.WriteXmlDump(filer, 0);
  m_connectionsB.WriteXmlDump(filer, 1);
  filer.WriteUInt32(static_cast<std::uint32_t>(low32(m_gripNodeId)), L"GripNodeId", -1, false);
  QVDB::WriteXmlDump(filer, m_updatedPoint, L"UpdatedPoint", -1);
  QVDB::WriteXmlDump(filer, m_point, L"Point", -1);
}

void QVDbBlock1PtParameterImpl::updateConnections() {
  QVDbBlockParameterImpl::updateConnections();
  if (m_gripNodeId != 0)
    QV_NOT_IMPLEMENTED("updateConnections");
}

// ======================================================= lookup parameter

QVDbBlockLookupParameterImpl::~QVDbBlockLookupParameterImpl() = default;

QVDbBlockLookupParameterImpl* QVDbBlockLookupParameterImpl::getImpl(const QVDbObject* parameter) {
  return dynamic_cast<QVDbBlockLookupParameterImpl*>(QVDbObjectImpl::getImpl(parameter));
}

// Continues where the one-point part ended in the stream, so nothing is read after that part
// fails.
QVDB::ErrorStatus QVDbBlockLookupParameterImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlock1PtParameterImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_lookupId = filer->ReadInt32();
  filer->ReadString(m_firstText);
  filer->ReadString(m_secondText);
  // The runtime text is carried by non-file filers only; a read from a file leaves the member as
  // it was.
  if (filer->filerType() != QVDB::kFileFiler)
    filer->ReadString(m_runtimeText);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockLookupParameterImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbBlock1PtParameterImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Keeps the lower 32 bits: -1 becomes 0xFFFFFFFFFFFFFFFF, is masked to 0xFFFFFFFF and goes out
  // as -1.
  filer->WriteInt32(static_cast<std::int32_t>(static_cast<std::uint64_t>(m_lookupId) & 0xFFFFFFFFu));
  filer->WriteString(m_firstText);
  filer->WriteString(m_secondText);
  if (filer->filerType() != QVDB::kFileFiler)
    filer->WriteString(m_runtimeText);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockLookupParameterImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbBlock1PtParameterImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kLookupSubclass))
    return QVDB::eBadDxfSequence;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 303:
        m_firstText = filer->ReadString();
        break;
      case 304:
        m_secondText = filer->ReadString();
        break;
      case 94:
        m_lookupId = filer->ReadInt32();
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

// The runtime text is not written, just as with DWG files, so DXF does not carry it over.
QVDB::ErrorStatus QVDbBlockLookupParameterImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbBlock1PtParameterImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kLookupSubclass);
  filer->WriteString(303, m_firstText);
  filer->WriteString(304, m_secondText);
  filer->WriteInt32(94, static_cast<std::int32_t>(static_cast<std::uint64_t>(m_lookupId) & 0xFFFFFFFFu));
  return QVDB::eOk;
}

void QVDbBlockLookupParameterImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbBlock1PtParameterImpl::WriteXmlDump(filer);
  std::int64_t lookupId = m_lookupId;
  // The id is dumped as a 64-bit number here, while the DWG and DXF writers cut it to 32 bits.
  filer.WriteInt64(lookupId, L"LookupId", -1, false);
  QVDB::WriteXmlDump(filer, m_firstText, L"FirstText", -1);
  QVDB::WriteXmlDump(filer, m_secondText, L"SecondText", -1);
  QVDB::WriteXmlDump(filer, m_runtimeText, L"RuntimeText", -1);
}
