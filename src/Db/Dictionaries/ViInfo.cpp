/*
 * Reads, writes and dumps the view parameters, and after a load gives a view without a visual
 * style one that fits its render mode. The DWG methods are version-gated: render mode is filed
 * above 21, background, style and lighting above 25. DXF comes in one group at a time through
 * dxfInSharedItem, which also fills the inherited UCS members. convertOnLoad has to run after the
 * fields are read, since it depends on m_renderMode and m_visualStyleId. The KeptBy and LoadKeeps
 * queries answer from the same version limits what a save and reload would preserve.
 */
#include "Dictionaries/ViInfo.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/ReferenceType.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "SymbolTables/StandardNames.h"

#include <iterator>

namespace {

// The render mode is filed from AC1500 on, the lighting fields from AC1021
// on.
constexpr int kRenderModeAfter = 21;
constexpr int kLightingAfter = 25;
// Versions from here on announce the sun they do not file.
constexpr int kAnnounceFrom = 20;
// From the R2007 pre-release on a view without a style is 2D wireframe.
constexpr int kWireframeStyleFrom = 26;
// Render modes run from 0 to 6.
constexpr long kMaxRenderMode = 7;

// The visual style that each render mode stands for.
constexpr const wchar_t* kRenderModeStyles[] = {L"2dWireframe", L"Wireframe",     L"Hidden",          L"Flat",
                                                L"Gouraud",     L"FlatWithEdges", L"GouraudWithEdges"};

}  // namespace

// Each failed lookup returns before anything is changed, so a drawing without the style dictionary
// keeps its render mode too, even from version 26 on.
void QVViInfo::convertOnLoad(QVDbObject* owner, QVDB::SaveFileType, QVDB::AcDbDwgVersion version) {
  QVDbDatabase* db = owner != nullptr ? owner->database() : nullptr;
  if (db == nullptr || !m_visualStyleId.isNull())
    return;
  QVDbDictionary* root = nullptr;
  if (db->getNamedObjectsDictionary(root, QVDB::kForRead) != QVDB::eOk || root == nullptr)
    return;
  QVDbObjectId styles;
  if (root->getAt(QVDB::StandardNames::kAcadVisualStyle, styles) != QVDB::eOk)
    return;
  auto* dictionary = dynamic_cast<QVDbDictionary*>(styles.openObject(QVDB::kForRead));
  if (dictionary == nullptr)
    return;
  // Version 25 with mode 2 looks up "Hidden"; version 26 with mode 2 sets the mode to 0 and looks
  // up "2dWireframe". The size check matters because dwgInFields and setRenderMode store the mode
  // unchecked: a mode of 9 in an older file keeps its value but gets the "2dWireframe" style.
  const wchar_t* name = kRenderModeStyles[0];
  if (version >= kWireframeStyleFrom)
    m_renderMode = 0;
  else if (m_renderMode < std::size(kRenderModeStyles))
    name = kRenderModeStyles[m_renderMode];
  QVDbObjectId style;
  // A style missing from the dictionary leaves the id null, although the render mode may have been
  // set to 0 by then.
  if (dictionary->getAt(name, style) == QVDB::eOk)
    m_visualStyleId = style;
}

// Mode 0 survives in every version, because dwgInFields gives 0 where the file holds no mode. At
// version 21 mode 2 is lost, at 22 it is kept.
bool QVViInfo::renderModeKeptBy(int version) const { return version > kRenderModeAfter || m_renderMode == 0; }

// Mirrors the reset in convertOnLoad, which needs both version 26 or later and a null style; mode
// 0 is unaffected by it.
bool QVViInfo::renderModeLoadKeeps(int version) const {
  return version < kWireframeStyleFrom || m_renderMode == 0 || !m_visualStyleId.isNull();
}

// Up to version 25 the colour counts as kept only if value, book name and colour name all equal
// those of `read`; a match in the value alone is not enough.
bool QVViInfo::ambientColorKeptBy(int version, const QVCmColor& read) const {
  return version > kLightingAfter ||
         (m_ambientColor.color() == read.color() && m_ambientColor.bookName() == read.bookName() &&
          m_ambientColor.colorName() == read.colorName());
}

// DWG fields carry no codes, so the order and kind of the reads must match dwgOutFields exactly.
// The view height and the UCS members are not part of this sequence and stay untouched.
QVDB::ErrorStatus QVViInfo::dwgInFields(QVDbDwgFiler* filer) {
  m_center = filer->ReadPoint2d();
  m_target = filer->ReadPoint3d();
  m_viewDirection = filer->ReadVector3d();
  m_twist = filer->ReadDouble();
  m_lensLength = filer->ReadDouble();
  m_frontClip = filer->ReadDouble();
  m_backClip = filer->ReadDouble();
  setViewMode(kPerspective, filer->ReadBool());
  setViewMode(kFrontClip, filer->ReadBool());
  setViewMode(kBackClip, filer->ReadBool());
  setViewMode(kFrontClipAtEye, filer->ReadBool());
  // Reset before the version test, so that a file without a render mode gives 0 and not what the
  // object held before.
  m_renderMode = 0;
  const int version = filer->DwgVersion();
  if (version > kRenderModeAfter)
    m_renderMode = filer->ReadUInt8();
  // Up to version 25 the background, style and lighting members keep the values they had before
  // the read.
  if (version <= kLightingAfter)
    return QVDB::eOk;
  m_backgroundId = filer->ReadSoftPointerId();
  m_visualStyleId = filer->ReadHardPointerId();
  dwgInLighting(filer);
  return QVDB::eOk;
}

// Must stay in step with dwgOutLighting, field for field.
void QVViInfo::dwgInLighting(QVDbDwgFiler* filer) {
  m_useDefaultLights = filer->ReadBool();
  m_defaultLightingType = filer->ReadUInt8();
  m_brightness = filer->ReadDouble();
  m_contrast = filer->ReadDouble();
  m_ambientColor.dwgIn(filer);
  m_sunId = filer->ReadHardOwnershipId();
}

void QVViInfo::dwgOutLighting(QVDbDwgFiler* filer) const {
  filer->WriteBool(m_useDefaultLights);
  filer->WriteUInt8(m_defaultLightingType);
  filer->WriteDouble(m_brightness);
  filer->WriteDouble(m_contrast);
  m_ambientColor.dwgOut(filer);
  filer->WriteHardOwnershipId(m_sunId);
}

// kMaxRenderMode is the first invalid value: 6 stays 6, while 7 and -1 both give 0.
std::uint8_t QVViInfo::renderModeOf(long value) {
  return value >= 0 && value < kMaxRenderMode ? static_cast<std::uint8_t>(value) : 0;
}

// The value is read only in a matching case, so after false the caller can still read the group
// itself as something else.
bool QVViInfo::dxfInSharedItem(QVDbDxfFiler* filer, int code) {
  switch (code) {
    case 40:
      m_height = filer->ReadDouble();
      return true;
    case 42:
      m_lensLength = filer->ReadDouble();
      return true;
    case 43:
      m_frontClip = filer->ReadDouble();
      return true;
    case 44:
      m_backClip = filer->ReadDouble();
      return true;
    case 71:
      // Replaces the whole byte, where the DWG read sets four bits one by one. The flip turns a
      // file value of 0 into 0x10, front clip at eye on, and 17 (0x11) into 0x01, perspective
      // alone. XOR is its own inverse, so the same constant serves a writer.
      m_viewMode = static_cast<std::uint8_t>(filer->ReadInt16() ^ kDxfViewModeFlip);
      return true;
    case 79:
      m_orthoViewType = filer->ReadInt16();
      return true;
    case 110:
      filer->ReadPoint3d(m_origin);
      return true;
    case 111:
      filer->ReadVector3d(m_xAxis);
      return true;
    case 112:
      filer->ReadVector3d(m_yAxis);
      return true;
    case 146:
      m_elevation = filer->ReadDouble();
      return true;
    case 281:
      // Goes through renderModeOf, so an out-of-range mode from DXF becomes 0 here, unlike one
      // from DWG.
      m_renderMode = renderModeOf(filer->ReadUInt8());
      return true;
    case 332:
      m_backgroundId = filer->ReadObjectId();
      return true;
    case 345:
      m_namedUcsId = filer->ReadObjectId();
      return true;
    case 346:
      m_baseUcsId = filer->ReadObjectId();
      return true;
    case 348:
      m_visualStyleId = filer->ReadObjectId();
      return true;
    case 361:
      m_sunId = filer->ReadObjectId();
      return true;
    default:
      return false;
  }
}

// Writes in the order in which dwgInFields reads, and the version limits must stay the same in
// both, or the fields behind them would be read out of place.
QVDB::ErrorStatus QVViInfo::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WritePoint2d(m_center);
  filer->WritePoint3d(m_target);
  filer->WriteVector3d(m_viewDirection);
  filer->WriteDouble(m_twist);
  filer->WriteDouble(m_lensLength);
  filer->WriteDouble(m_frontClip);
  filer->WriteDouble(m_backClip);
  filer->WriteBool(viewMode(kPerspective));
  filer->WriteBool(viewMode(kFrontClip));
  filer->WriteBool(viewMode(kBackClip));
  filer->WriteBool(viewMode(kFrontClipAtEye));
  const int version = filer->DwgVersion();
  if (version > kRenderModeAfter)
    filer->WriteUInt8(m_renderMode);
  // Version 22 files the render mode and announces the sun, 21 only announces the sun, and 19 does
  // neither.
  if (version <= kLightingAfter) {
    // The sun is not filed here, but it still travels with the record.
    if (version >= kAnnounceFrom)
      filer->addReference(m_sunId, QVDB::kHardOwnershipRef);
    return QVDB::eOk;
  }
  // The background is a soft pointer, the style a hard one and the sun, in dwgOutLighting, a hard
  // ownership; the read asks for the same kinds.
  filer->WriteSoftPointerId(m_backgroundId);
  filer->WriteHardPointerId(m_visualStyleId);
  dwgOutLighting(filer);
  return QVDB::eOk;
}

// No version test applies here: the render mode, background, style and lighting are dumped
// whatever file version the drawing came from. The base part goes first, under its own comment.
void QVViInfo::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVUCSInfo::WriteXmlDump(filer);
  filer.WriteComment(L"QvViInfo");
  QVDB::WriteXmlDump(filer, m_center, L"ViewCenter", -1);
  QVDB::WriteXmlDump(filer, m_target, L"Target", -1);
  QVDB::WriteXmlDump(filer, m_viewDirection, L"DirFromTarget", -1);
  filer.WriteDouble(m_height, L"ViewHeight", -1, false);
  filer.WriteDouble(m_twist, L"TwistAngle", -1, false);
  filer.WriteDouble(m_lensLength, L"LensLength", -1, false);
  filer.WriteDouble(m_frontClip, L"FrontZ", -1, false);
  filer.WriteDouble(m_backClip, L"BackZ", -1, false);
  bool perspective = viewMode(kPerspective);
  filer.WriteBool(perspective, L"Perspective", -1, false);
  bool front = viewMode(kFrontClip);
  filer.WriteBool(front, L"FrontClipEnabled", -1, false);
  bool back = viewMode(kBackClip);
  filer.WriteBool(back, L"BackClipEnabled", -1, false);
  bool atEye = viewMode(kFrontClipAtEye);
  filer.WriteBool(atEye, L"FrontClipAtEyeOn", -1, false);
  filer.WriteUInt8(m_renderMode, L"RenderMode", -1, false);
  QVDB::WriteXmlDump(filer, m_backgroundId, L"Background", -1);
  QVDB::WriteXmlDump(filer, m_visualStyleId, L"VisualStyle", -1);
  filer.WriteBool(m_useDefaultLights, L"UseDefaultLights", -1, false);
  filer.WriteUInt8(m_defaultLightingType, L"DefaultLightingType", -1, false);
  filer.WriteDouble(m_brightness, L"Brightness", -1, false);
  filer.WriteDouble(m_contrast, L"Contrast", -1, false);
  m_ambientColor.xmlOut(filer, 0, L"AmbientLightColor");
  QVDB::WriteXmlDump(filer, m_sunId, L"Sun", -1);
}
