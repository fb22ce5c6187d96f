/*
 * Reads and writes the values that render presets share, and decides whether the predefined flag
 * travels with them or with the derived part. A derived impl calls these methods first and goes on
 * with its own fields where they stopped. One target, version 31 with maintenance release 57, gets
 * the flag here under a class version raised by one; the readers undo the raise, so the version in
 * memory stays independent of the file it came from. In DXF the group codes repeat, and the order
 * of the groups alone identifies the values.
 */
#include "Rendering/DbRenderSettingsImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbRenderSettings.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbRenderSettings";
constexpr wchar_t kXmlName[] = L"QvDbRenderSettings";
constexpr short kNoCode = -1;
constexpr short kMarkerCode = 100;
// The one target that carries the predefined flag behind the common part.
constexpr int kFlagVersion = 31;
constexpr int kFlagMaintenance = 57;
// The class version a reader takes as "the predefined flag follows".
constexpr std::int32_t kVersionWithFlag = 3;

}  // namespace

QVDbRenderSettingsImpl::QVDbRenderSettingsImpl() = default;

QVDbRenderSettingsImpl::~QVDbRenderSettingsImpl() = default;

QVDbRenderSettingsImpl* QVDbRenderSettingsImpl::getImpl(const QVDbRenderSettings* settings) {
  return static_cast<QVDbRenderSettingsImpl*>(QVDbObjectImpl::getImpl(settings));
}

// The plain preset therefore files no flag for any target. A derived kind that returns true has to
// file the flag itself whenever predefinedInBasePart is false.
bool QVDbRenderSettingsImpl::supportsIsPredefinedFlag() const { return false; }

bool QVDbRenderSettingsImpl::predefinedInBasePart(const QVDbFiler* filer) const {
  if (!supportsIsPredefinedFlag())
    return false;
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  // The call returns the version and fills in the maintenance release. Both have to match: 31 with
  // 57 gives true, 31 with 105 gives false.
  const QVDB::AcDbDwgVersion version = filer->DwgVersion(maintenance);
  return version == kFlagVersion && maintenance == kFlagMaintenance;
}

bool QVDbRenderSettingsImpl::nextGroupIs(QVDbDxfFiler* filer, int code) {
  // Tested before nextItem, so that at the end nothing is taken and nothing has to be pushed back.
  if (filer->atEOF())
    return false;
  if (filer->nextItem() == code)
    return true;
  // nextItem has already moved past the group. Without the push back the next read would skip it.
  filer->pushBackItem();
  return false;
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbRenderSettingsImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Kept until the last field, because the value decides whether a flag follows.
  m_classVersion = filer->ReadInt32();
  m_name = filer->ReadString();
  m_materialsEnabled = filer->ReadBool();
  m_textureSampling = filer->ReadBool();
  m_backFacesEnabled = filer->ReadBool();
  m_shadowsEnabled = filer->ReadBool();
  m_previewImageFileName = filer->ReadString();
  m_description = filer->ReadString();
  m_displayIndex = filer->ReadInt32();
  // A version of 3 is stored as 2 and the flag is taken here. With another version m_isPredefined
  // is not touched, and a derived reader can still set it from its own part.
  if (m_classVersion == kVersionWithFlag) {
    m_classVersion = kVersionWithFlag - 1;
    m_isPredefined = filer->ReadBool();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRenderSettingsImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const bool withFlag = predefinedInBasePart(filer);
  // A stored 2 is written as 3 when the flag follows, which is the value the reader tests for. If
  // the default of m_classVersion changes, this sum and kVersionWithFlag have to change with it.
  filer->WriteInt32(withFlag ? m_classVersion + 1 : m_classVersion);
  filer->WriteString(m_name);
  filer->WriteBool(m_materialsEnabled);
  filer->WriteBool(m_textureSampling);
  filer->WriteBool(m_backFacesEnabled);
  filer->WriteBool(m_shadowsEnabled);
  filer->WriteString(m_previewImageFileName);
  filer->WriteString(m_description);
  filer->WriteInt32(m_displayIndex);
  // Last in the part, behind the display index, where the reader expects it.
  if (withFlag)
    filer->WriteBool(m_isPredefined);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbRenderSettingsImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  if (!nextGroupIs(filer, 90))
    return QVDB::eBadDxfSequence;
  m_classVersion = filer->ReadInt32();
  if (!nextGroupIs(filer, 1))
    return QVDB::eBadDxfSequence;
  m_name = filer->ReadString();
  // Four 290 groups in a row carry no names, so the order of this list assigns them. It has to
  // match the order in dxfOutFields; swapping two entries would swap their values without an
  // error.
  for (bool* value : {&m_materialsEnabled, &m_textureSampling, &m_backFacesEnabled, &m_shadowsEnabled}) {
    if (!nextGroupIs(filer, 290))
      return QVDB::eBadDxfSequence;
    *value = filer->ReadBool();
  }
  // Both strings use code 1, like the name before them: the preview file comes first, then the
  // description.
  for (QVDB::String* value : {&m_previewImageFileName, &m_description}) {
    if (!nextGroupIs(filer, 1))
      return QVDB::eBadDxfSequence;
    *value = filer->ReadString();
  }
  if (!nextGroupIs(filer, 90))
    return QVDB::eBadDxfSequence;
  m_displayIndex = filer->ReadInt32();
  if (m_classVersion == kVersionWithFlag) {
    m_classVersion = kVersionWithFlag - 1;
    // A version of 3 promises the flag, so a record that ends here is refused, with the version
    // already set back to 2 and the other values kept.
    if (!nextGroupIs(filer, 290))
      return QVDB::eBadDxfSequence;
    m_isPredefined = filer->ReadBool();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRenderSettingsImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const bool withFlag = predefinedInBasePart(filer);
  // Opens the part that atSubclassData looks for; without it the reader would return eOk and leave
  // the common values unread.
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt32(90, withFlag ? m_classVersion + 1 : m_classVersion);
  filer->WriteString(1, m_name);
  filer->WriteBool(290, m_materialsEnabled);
  filer->WriteBool(290, m_textureSampling);
  filer->WriteBool(290, m_backFacesEnabled);
  filer->WriteBool(290, m_shadowsEnabled);
  filer->WriteString(1, m_previewImageFileName);
  filer->WriteString(1, m_description);
  filer->WriteInt32(90, m_displayIndex);
  if (withFlag)
    filer->WriteBool(290, m_isPredefined);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbRenderSettingsImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbRenderSettings::desc();
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", kMarkerCode, false);
  // The version is dumped as held in memory, without the raise that dwgOutFields and dxfOutFields
  // may apply.
  filer.WriteInt32(m_classVersion, L"ClassVersion", kNoCode, false);
  filer.WriteString(m_name.c_str(), L"Name", kNoCode, false);
  filer.WriteBool(m_materialsEnabled, L"MaterialsEnabled", kNoCode, false);
  filer.WriteBool(m_textureSampling, L"TextureSampling", kNoCode, false);
  filer.WriteBool(m_backFacesEnabled, L"BackFacesEnabled", kNoCode, false);
  filer.WriteBool(m_shadowsEnabled, L"ShadowsEnabled", kNoCode, false);
  filer.WriteString(m_previewImageFileName.c_str(), L"PreviewImageFileName", kNoCode, false);
  filer.WriteString(m_description.c_str(), L"Description", kNoCode, false);
  filer.WriteInt32(m_displayIndex, L"DisplayIndex", kNoCode, false);
  // Written for kinds without support for the flag too; these show the default, false, unless a
  // file with version 3 set it.
  filer.WriteBool(m_isPredefined, L"Predefined", kNoCode, false);
}

// Files of version 16 and older hold no presets, but no writer writes such
// a file: nothing is to be left out, and erasing the preset would take it
// from the open drawing.
void QVDbRenderSettingsImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                           QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnSave(object, type, version);
}
