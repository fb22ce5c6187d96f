/*
 * Loads a proxy's class, saved version, raw data bits and references from a DWG file filer.
 * dwgInFields settles the class and version, either from what is already set or from a proxy
 * header, and both routes end in dwgInKeptData. That method takes the data bits first, then the
 * string data, then the ids in the handle stream.
 */
#include "ProxyStuff.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/ProxyClass.h>

#include <cstdint>

namespace {

// A proxy record of this class number with data of version 25 holds a
// colour object.
constexpr int kColorClassNumber = 83;
constexpr int kColorDataVersion = 25;
constexpr wchar_t kColorClassName[] = L"AcDbColor";

}  // namespace

QVDB::ErrorStatus QVProxyStuff::dwgInFields(QVDbDwgFiler* filer) {
  if (filer->filerType() != QVDB::kFileFiler)
    QV_NOT_IMPLEMENTED("dwgInFields");
  if (m_pOriginalClass != nullptr) {
    QVDB::AcDbDwgVersion version;
    QVDB::MaintenanceReleaseVersion maintenance;
    const QVDB::ErrorStatus status = filer->dwgVersion(version, maintenance);
    if (status != QVDB::eOk)
      return status;
    // No proxy header precedes the data on this route, so the filer's own version describes them.
    setDataVersion(version);
    setMaintenanceVersion(maintenance);
    m_bOriginalDataFormatIsDxf = false;
    return dwgInKeptData(filer);
  }

  const int version = filer->DwgVersion();
  int classNumber = 0;
  // Values that are not kept must still be read, or the fields after them would be taken from the
  // wrong position.
  if (version < 22)
    filer->ReadInt32();
  classNumber = filer->ReadInt32();
  if (version >= 24)
    filer->ReadString();
  if (version >= 22 && version <= 31) {
    // The low half is the data version, the high half the maintenance version: 0x0001001B gives 27
    // and 1. The unsigned type keeps the shift from extending the sign.
    const std::uint32_t word = static_cast<std::uint32_t>(filer->ReadInt32());
    m_dataVersion = static_cast<unsigned short>(word & 0xFFFF);
    m_maintenanceVersion = static_cast<int>(word >> 16);
  } else if (version >= 32) {
    m_dataVersion = static_cast<unsigned short>(filer->ReadInt16());
    m_maintenanceVersion = filer->ReadInt32();
  }
  if (version >= 22) {
    m_bOriginalDataFormatIsDxf = filer->ReadBool();
    if (m_bOriginalDataFormatIsDxf) {
      filer->ReadInt32();
      filer->ReadInt32();
    }
  } else {
    m_bOriginalDataFormatIsDxf = true;
  }

  QVDbFilerController* controller = filer->controller();
  // The range is tested before the cast, since 65,536 would otherwise wrap to class 0.
  QVRxClass* cls = controller != nullptr && classNumber >= 0 && classNumber <= 0xFFFF
                       ? controller->getClass(static_cast<unsigned short>(classNumber))
                       : nullptr;
  if (cls == nullptr && classNumber == kColorClassNumber && m_dataVersion == kColorDataVersion)
    cls = dwgClassMapDesc(kColorClassName);
  if (cls == nullptr)
    return QVDB::eNoClassId;
  m_pOriginalClass = cls;
  m_bClassFromFile = true;
  return dwgInKeptData(filer);
}

QVDB::ErrorStatus QVProxyStuff::dwgInKeptData(QVDbDwgFiler* filer) {
  // A filer of another type makes this reference cast throw std::bad_cast.
  auto& stream = dynamic_cast<QVDwgFileSplitStream&>(*filer);
  const int version = filer->DwgVersion();
  m_BinaryData = QVDB::BitBinaryData();
  m_StringData = QVDB::BitBinaryData();
  m_ids.clear();
  stream.ReadEndBits(m_BinaryData);
  QVDwgR21Stream* strings = stream.getStrStream();
  // A separate string stream is preferred. Without one, only non-DXF data of version 27 or later
  // inside a version 22 to 25 file go through extractStrData.
  if (strings != nullptr && strings->buffer() != nullptr)
    strings->ReadEndBits(m_StringData);
  else if (version >= 22 && version <= 25 && m_dataVersion >= 27 && !m_bOriginalDataFormatIsDxf)
    QVDwgR21FileSplitStream::extractStrData(m_BinaryData, m_StringData);

  // References are whole bytes from the read position on.
  QVDwgFileStream& handles = stream.handleStream();
  const std::uint64_t position = static_cast<std::uint64_t>(handles.tell());
  std::uint64_t end = handles.streamEndBit();
  // Drops a tail shorter than a byte, so the loop does not try to read a reference from it:
  // position 100 and end 127 leave 27 bits, and the end becomes 124. The test also keeps the
  // unsigned difference from wrapping.
  if (end > position)
    end -= (end - position) % 8;
  handles.setStreamEndBit(end);
  while (!handles.isEof()) {
    QVDB::ReferenceType kind = QVDB::kSoftPointerRef;
    const QVDbObjectId id = stream.ReadObjectId(&kind);
    m_ids.push_back(QVDbTypedId(id, static_cast<int>(kind)));
    // Null ids and soft pointers stay in m_ids but are not added to the handle stream's
    // references.
    if (!id.isNull() && kind != QVDB::kSoftPointerRef)
      handles.addReference(id, kind);
  }
  return QVDB::eOk;
}
