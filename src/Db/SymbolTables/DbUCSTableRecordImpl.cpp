/*
 * Stores and loads one named UCS in DWG and DXF and dumps it as XML. The file reads and writes run
 * the base record first and stop on its error, then handle the UCS fields and the list of
 * orthographic origins. DWG is positional, so dwgInFields and dwgOutFields must keep the same
 * field order and the same version test. DXF is tagged, and there order matters for pairing an
 * orthographic type with its origin.
 */
#include "SymbolTables/DbUCSTableRecordImpl.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbUCSTableRecord.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kClassName[] = L"AcDbUCSTableRecord";
// From this version on a UCS files its elevation, references and
// orthographic origins.
constexpr int kFirstOrthographic = 22;
// DXF up to this version leaves out a zero orthographic type and elevation.
constexpr int kLastOptionalDxfFields = 20;
// Passed for the two axis vectors only; the origin is written without an explicit precision.
constexpr int kAxisPrecision = 16;

std::uint64_t handleOf(const QVDbObjectId& id) { return static_cast<std::uint64_t>(id.handle()); }

}  // namespace

QVDbUCSTableRecordImpl::~QVDbUCSTableRecordImpl() = default;

QVDbUCSTableRecordImpl* QVDbUCSTableRecordImpl::getImpl(const QVDbUCSTableRecord* record) {
  return static_cast<QVDbUCSTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbUCSTableRecordImpl::dxfClassName() const { return QVDB::String(kClassName); }

// --- DWG

QVDB::ErrorStatus QVDbUCSTableRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Cleared before the version test, so reading into a used record leaves no old origins even when
  // the file has none.
  m_orthoOrigins.clear();
  m_origin = filer->ReadPoint3d();
  m_xAxis = filer->ReadVector3d();
  m_yAxis = filer->ReadVector3d();
  // Older files end here; elevation, references and view type keep the values they had.
  if (!filer->versionFrom(kFirstOrthographic))
    return QVDB::eOk;
  m_elevation = filer->ReadDouble();
  m_baseUcsId = filer->ReadHardPointerId();
  m_namedUcsId = filer->ReadHardPointerId();
  m_orthoViewType = filer->ReadInt16();
  const short count = filer->ReadInt16();
  // Zero and negative counts both give an empty list, so the cast to unsigned below sees positive
  // values only.
  if (count <= 0)
    return QVDB::eOk;
  // Checked before the loop so that a corrupt count cannot fill the list with entries the file
  // does not hold. A count of 100 needs at least 100 * 8 = 800 bits.
  if (!filer->bitsCover(static_cast<std::uint64_t>(count), kMinEntryBits)) {
    Log::Get("core")->error(QVDB::DbMessages::kOrthoOriginsBeyondDataLog,
                            static_cast<unsigned long long>(objectId().handle()), static_cast<int>(count));
    return QVDB::eDwgObjectImproperlyRead;
  }
  for (short i = 0; i < count; ++i) {
    OrthoOrigin entry;
    entry.type = filer->ReadInt16();
    entry.origin = filer->ReadPoint3d();
    m_orthoOrigins.push_back(entry);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbUCSTableRecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WritePoint3d(m_origin);
  filer->WriteVector3d(m_xAxis);
  filer->WriteVector3d(m_yAxis);
  if (!filer->versionFrom(kFirstOrthographic))
    return QVDB::eOk;
  filer->WriteDouble(m_elevation);
  filer->WriteHardPointerId(m_baseUcsId);
  filer->WriteHardPointerId(m_namedUcsId);
  filer->WriteInt16(static_cast<short>(m_orthoViewType));
  filer->WriteInt16(static_cast<short>(m_orthoOrigins.size()));
  for (const OrthoOrigin& entry : m_orthoOrigins) {
    filer->WriteInt16(entry.type);
    filer->WritePoint3d(entry.origin);
  }
  return QVDB::eOk;
}

// --- DXF

QVDB::ErrorStatus QVDbUCSTableRecordImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A record without this subclass marker is accepted with its UCS fields and origin list
  // untouched.
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  m_orthoOrigins.clear();
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 2:
        setNameFromFile(filer->ReadString());
        break;
      case 10:
        filer->ReadPoint3d(m_origin);
        break;
      case 11:
        filer->ReadVector3d(m_xAxis);
        break;
      case 12:
        filer->ReadVector3d(m_yAxis);
        break;
      case 13: {
        // Read into a local first, so the item is consumed even when the list is empty.
        QVGePoint3d origin;
        filer->ReadPoint3d(origin);
        // An origin before any type has no entry to go to.
        if (!m_orthoOrigins.empty())
          m_orthoOrigins[m_orthoOrigins.size() - 1].origin = origin;
        break;
      }
      case 70:
        // Only the low 8 bits are kept: 0x0141 becomes 0x41.
        setFlags(static_cast<unsigned short>(filer->ReadInt16() & 0xFF));
        break;
      // A type opens a new entry with origin (0, 0, 0), and a following 13 fills in the origin of
      // the last entry. The sequence 71, 13, 71 gives two entries, the second still at zero.
      case 71: {
        OrthoOrigin entry;
        entry.type = filer->ReadInt16();
        m_orthoOrigins.push_back(entry);
        break;
      }
      case 79:
        m_orthoViewType = filer->ReadInt16();
        break;
      case 146:
        m_elevation = filer->ReadDouble();
        break;
      case 346:
        m_baseUcsId = filer->ReadObjectId();
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbUCSTableRecordImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const bool optional = filer->versionUpTo(kLastOptionalDxfFields);
  filer->WritePoint3d(10, m_origin);
  filer->WriteVector3d(11, m_xAxis, kAxisPrecision);
  filer->WriteVector3d(12, m_yAxis, kAxisPrecision);
  if (!optional || m_orthoViewType != 0)
    filer->WriteInt16(79, static_cast<short>(m_orthoViewType));
  if (!optional || m_elevation != 0.0)
    filer->WriteDouble(146, m_elevation);
  // The base UCS depends on the view type alone, not on the version: with type 0 it is left out of
  // newer files too.
  if (m_orthoViewType != 0)
    filer->WriteObjectId(346, m_baseUcsId);
  for (const OrthoOrigin& entry : m_orthoOrigins) {
    // The type must come before its origin, because dxfInFields attaches each 13 to the last 71.
    filer->WriteInt16(71, entry.type);
    filer->WritePoint3d(13, entry.origin);
  }
  return QVDB::eOk;
}

// --- XML

void QVDbUCSTableRecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSymbolTableRecordImpl::WriteXmlDump(filer);
  filer.WritePoint3d(m_origin.x, m_origin.y, m_origin.z, L"UcsOrigin", -1, false);
  filer.WriteVector3d(m_xAxis.x, m_xAxis.y, m_xAxis.z, L"m_UcsXAxisDir", -1, false);
  filer.WriteVector3d(m_yAxis.x, m_yAxis.y, m_yAxis.z, L"m_UcsYAxisDir", -1, false);
  auto orthoViewType = static_cast<std::int16_t>(m_orthoViewType);
  filer.WriteInt16(orthoViewType, L"UcsOrthoViewType", -1, false);
  filer.WriteDouble(m_elevation, L"Prop", -1, false);
  // Same rule as the DXF output: no base UCS without an orthographic type.
  if (m_orthoViewType != 0) {
    std::uint64_t base = handleOf(m_baseUcsId);
    filer.WriteDbHandle(base, L"BaseUcs", -1, false);
  }
  for (OrthoOrigin& entry : m_orthoOrigins) {
    filer.WriteInt16(entry.type, L"first", -1, false);
    filer.WritePoint3d(entry.origin.x, entry.origin.y, entry.origin.z, L"second", -1, false);
  }
}
