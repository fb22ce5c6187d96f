/*
 * Sets up the data of a section view style and carries it to and from DWG, DXF and XML. setDefault
 * fills the fields from constants and the database's standard styles, choosing an imperial or a
 * metric set of sizes. The DWG and DXF readers and writers come in pairs that must list the same
 * fields in the same order, because position tells one value from the next. The DXF order differs
 * from the DWG order, and the XML dump follows the DXF one. Each form handles the parent class's
 * data first and puts the hatch angles last, after their count.
 */
#include "Rendering/DbSectionViewStyleImpl.h"

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbSectionViewStyle.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbSectionViewStyle";
// Stands in for the registered XML name when the class has no descriptor.
constexpr wchar_t kXmlName[] = L"QvDbSectionViewStyle";
// Passed to the XML writers for values that have no group code to show.
constexpr short kNoCode = -1;
constexpr short kMarkerCode = 100;
// The first value of the DWG data and group 70 of the DXF data. Both readers check for it, so
// raising it alone would turn existing records away.
constexpr short kClassVersion = 0;
// An angle is a double of two bits at least.
constexpr std::uint64_t kMinAngleBits = 2;

// The field templates of the view label, as the files carry them.
constexpr wchar_t kImperialLabel[] =
    L"%<\\AcVar ViewType \\f \"%tc1\">% %<\\AcVar ViewSectionStartId>%-%<\\AcVar ViewSectionEndId>%\\PSCALE "
    L"%<\\AcVar ViewScale \\f \"%sn\">%)";
// Unlike the imperial text, this one has no ViewType field and sets the scale in parentheses. Both
// are stored as they stand; nothing here expands the fields.
constexpr wchar_t kMetricLabel[] =
    L"%<\\AcVar ViewSectionStartId>%-%<\\AcVar ViewSectionEndId>% (%<\\AcVar ViewScale \\f \"%sn\">%)";
// In radians: 0, 90, 15, 75, -15 and 105 degrees, rounded to six decimals.
constexpr double kDefaultAngles[] = {0, 1.570796, 0.261799, 1.308997, -0.261799, 1.832596};

// The defaults that depend on the drawing's units. The two tables below are filled by position, so
// a new or moved member needs the same change in both rows; many neighbours are doubles, and a
// swap between them would still compile.
struct MeasureDefaults {
  std::int32_t bitFlags;
  double identifierHeight;
  double arrowSymbolSize;
  double arrowSymbolExtensionLength;
  double bendLineLength;
  double endLineLength;
  double viewLabelTextHeight;
  double viewLabelOffset;
  std::int32_t viewLabelAttachment;
  std::int32_t viewIdentifierPosition;
  double viewIdentifierOffset;
  std::int32_t arrowPosition;
  double endLineOvershoot;
  const wchar_t* label;
};

// Read against the members: flags 76, identifier height 0.24, arrow size 0.24, arrow extension
// 0.48, and so on to an overshoot of 0.0. The metric row has 102, 5.0, 5.0, 10.0 and 2.5 in those
// places.
constexpr MeasureDefaults kImperial = {76, 0.24, 0.24, 0.48, 0.24, 0.24, 0.24, 0.75, 1, 3, 0.18, 1, 0.0,
                                       kImperialLabel};
constexpr MeasureDefaults kMetric = {102, 5.0, 5.0, 10.0, 5.0, 5.0, 5.0, 15.0, 0, 0, 2.5, 0, 2.5, kMetricLabel};

// Works on a copy, so whatever the dump does with its argument cannot reach the style's own id.
void xmlId(IQVXmlDBFiler& filer, const QVDbObjectId& id, const wchar_t* key) {
  QVDbObjectId copy = id;
  QVDB::WriteXmlDump(filer, copy, key, kNoCode);
}

void xmlDouble(IQVXmlDBFiler& filer, double value, const wchar_t* key) { filer.WriteDouble(value, key, kNoCode, false); }

void xmlInt(IQVXmlDBFiler& filer, std::int32_t value, const wchar_t* key) {
  filer.WriteInt32(value, key, kNoCode, false);
}

}  // namespace

QVDbSectionViewStyleImpl::QVDbSectionViewStyleImpl() = default;

QVDbSectionViewStyleImpl::~QVDbSectionViewStyleImpl() = default;

// The cast is unchecked. It holds for styles made by the default constructor, which creates this
// type; a caller that supplies its own data object to the other constructor must pass one of this
// type too.
QVDbSectionViewStyleImpl* QVDbSectionViewStyleImpl::getImpl(const QVDbSectionViewStyle* style) {
  return static_cast<QVDbSectionViewStyleImpl*>(QVDbObjectImpl::getImpl(style));
}

// An explicit "none", distinct from a default-constructed QVCmColor. It is the default of the
// hatch background and what the DXF reader passes along for that colour.
QVCmColor QVDbSectionViewStyleImpl::noColor() { return QVCmColor(QVCmEntityColor(QVCmEntityColor::kNone)); }

// Resets the parent's data, then every setting of this class. With a null db the object's own
// database is used; if there is none either, the text style and linetype ids become null and the
// imperial sizes apply.
void QVDbSectionViewStyleImpl::setDefault(QVDbObject* object, QVDbDatabase* db) {
  QVDbModelDocViewStyleImpl::setDefault(object, db);
  if (db == nullptr)
    db = object->database();
  m_identifierStyleId = db != nullptr ? db->getTextStyleStandardId() : QVDbObjectId();
  m_viewLabelTextStyleId = m_identifierStyleId;
  m_planeLineTypeId = db != nullptr ? db->getLinetypeContinuousId() : QVDbObjectId();
  m_bendLineTypeId = m_planeLineTypeId;
  // The list holds pointers so that the loop assigns to the members themselves. The hatch
  // background is left out because it gets noColor() instead.
  for (QVCmColor* color : {&m_identifierColor, &m_arrowSymbolColor, &m_planeLineColor, &m_bendLineColor,
                           &m_viewLabelTextColor, &m_hatchColor})
    *color = QVCmColor();
  m_hatchBackgroundColor = noColor();
  m_identifierExcludeCharacters = QVDB::String(L"I, O, Q, S, X, Z");
  m_hatchPattern = QVDB::String(L"ANSI31");
  m_arrowStartSymbolId = QVDbObjectId();
  m_arrowEndSymbolId = QVDbObjectId();
  m_planeLineWeight = 25;
  m_bendLineWeight = 50;
  m_viewLabelAlignment = 1;
  m_hatchScale = 1.0;
  m_hatchTransparency = QVCmTransparency(0);
  m_bUnk1 = false;
  m_bUnk2 = false;
  // Emptied first, so that a second call leaves six angles again and not twelve.
  m_hatchAngles.clear();
  for (double angle : kDefaultAngles)
    m_hatchAngles.push_back(angle);

  // A MEASUREMENT of 0 selects the imperial set, any other value the metric one, and so does
  // having no database select imperial. Identifier height, for example, becomes 0.24 or 5.0.
  const MeasureDefaults& d = db != nullptr && db->getMEASUREMENT() != 0 ? kMetric : kImperial;
  m_bitFlags = d.bitFlags;
  m_identifierHeight = d.identifierHeight;
  m_arrowSymbolSize = d.arrowSymbolSize;
  m_arrowSymbolExtensionLength = d.arrowSymbolExtensionLength;
  m_bendLineLength = d.bendLineLength;
  m_endLineLength = d.endLineLength;
  m_viewLabelTextHeight = d.viewLabelTextHeight;
  m_viewLabelOffset = d.viewLabelOffset;
  m_viewLabelAttachment = d.viewLabelAttachment;
  m_viewIdentifierPosition = d.viewIdentifierPosition;
  m_viewIdentifierOffset = d.viewIdentifierOffset;
  m_arrowPosition = d.arrowPosition;
  m_endLineOvershoot = d.endLineOvershoot;
  m_viewLabelPattern = QVDB::String(d.label);
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbSectionViewStyleImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The parent's data comes first in the record, so its reader has to run before any field here,
  // and its failure ends the read.
  const QVDB::ErrorStatus status = QVDbModelDocViewStyleImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Another version is refused before any field of this class changes, though the parent's fields
  // have been read by then.
  if (filer->ReadInt16() != kClassVersion)
    return QVDB::eMakeMeProxy;
  // The values carry no tags, so from here on the order and type of each read must match
  // dwgOutFields. One read too many or too few shifts all that follow.
  m_bitFlags = filer->ReadInt32();
  m_identifierStyleId = filer->ReadHardPointerId();
  m_identifierColor.dwgIn(filer);
  m_identifierHeight = filer->ReadDouble();
  m_arrowStartSymbolId = filer->ReadHardPointerId();
  m_arrowEndSymbolId = filer->ReadHardPointerId();
  m_arrowSymbolColor.dwgIn(filer);
  m_arrowSymbolSize = filer->ReadDouble();
  m_identifierExcludeCharacters = filer->ReadString();
  m_arrowSymbolExtensionLength = filer->ReadDouble();
  m_planeLineTypeId = filer->ReadHardPointerId();
  m_planeLineWeight = filer->ReadInt32();
  m_planeLineColor.dwgIn(filer);
  m_bendLineTypeId = filer->ReadHardPointerId();
  m_bendLineWeight = filer->ReadInt32();
  m_bendLineColor.dwgIn(filer);
  m_bendLineLength = filer->ReadDouble();
  m_endLineLength = filer->ReadDouble();
  m_viewLabelTextStyleId = filer->ReadHardPointerId();
  m_viewLabelTextColor.dwgIn(filer);
  m_viewLabelTextHeight = filer->ReadDouble();
  m_viewLabelAttachment = filer->ReadInt32();
  m_viewLabelOffset = filer->ReadDouble();
  m_viewLabelAlignment = filer->ReadInt32();
  m_viewLabelPattern = filer->ReadString();
  m_hatchColor.dwgIn(filer);
  m_hatchBackgroundColor.dwgIn(filer);
  m_hatchPattern = filer->ReadString();
  m_hatchScale = filer->ReadDouble();
  // The whole transparency word travels as a 32-bit integer; the casts here and in dwgOutFields
  // keep its bits.
  m_hatchTransparency = QVCmTransparency(static_cast<unsigned>(filer->ReadInt32()));
  m_bUnk1 = filer->ReadBool();
  m_bUnk2 = filer->ReadBool();
  // These four fields sit behind the two flags here, whereas DXF puts them among the arrow and
  // bend line values. The orders cannot be shared between the two forms.
  m_viewIdentifierPosition = filer->ReadInt32();
  m_viewIdentifierOffset = filer->ReadDouble();
  m_arrowPosition = filer->ReadInt32();
  m_endLineOvershoot = filer->ReadDouble();
  // Taken as unsigned, so a stored -1 becomes 4294967295, which at two bits an angle asks for over
  // eight billion bits of data. A plain signed value would hide that size.
  const auto count = static_cast<std::uint32_t>(filer->ReadInt32());
  // A count the data left cannot hold comes from a damaged record.
  if (!filer->bitsCover(count, kMinAngleBits))
    return QVDB::eMakeMeProxy;
  // Sized before the loop because the values are stored by index. A count of 0 leaves the list
  // empty, dropping any angles it held.
  m_hatchAngles.resize(count, 0.0);
  for (unsigned i = 0; i < count; ++i)
    m_hatchAngles[i] = filer->ReadDouble();
  // Filers other than the file filer carry one more 16-bit value after the angles, which
  // dwgOutFields writes as 0. The filer type is tested first so that nothing extra is read from a
  // file.
  if (filer->filerType() != QVDB::kFileFiler && filer->ReadInt16() != 0)
    QV_NOT_IMPLEMENTED("dwgInFields");
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSectionViewStyleImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  // The parent's data goes first, as dwgInFields expects, and nothing of this class is written if
  // that fails.
  const QVDB::ErrorStatus status = QVDbModelDocViewStyleImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt16(kClassVersion);
  filer->WriteInt32(m_bitFlags);
  filer->WriteHardPointerId(m_identifierStyleId);
  m_identifierColor.dwgOut(filer);
  filer->WriteDouble(m_identifierHeight);
  filer->WriteHardPointerId(m_arrowStartSymbolId);
  filer->WriteHardPointerId(m_arrowEndSymbolId);
  m_arrowSymbolColor.dwgOut(filer);
  filer->WriteDouble(m_arrowSymbolSize);
  filer->WriteString(m_identifierExcludeCharacters);
  filer->WriteDouble(m_arrowSymbolExtensionLength);
  filer->WriteHardPointerId(m_planeLineTypeId);
  filer->WriteInt32(m_planeLineWeight);
  m_planeLineColor.dwgOut(filer);
  filer->WriteHardPointerId(m_bendLineTypeId);
  filer->WriteInt32(m_bendLineWeight);
  m_bendLineColor.dwgOut(filer);
  filer->WriteDouble(m_bendLineLength);
  filer->WriteDouble(m_endLineLength);
  filer->WriteHardPointerId(m_viewLabelTextStyleId);
  m_viewLabelTextColor.dwgOut(filer);
  filer->WriteDouble(m_viewLabelTextHeight);
  filer->WriteInt32(m_viewLabelAttachment);
  filer->WriteDouble(m_viewLabelOffset);
  filer->WriteInt32(m_viewLabelAlignment);
  filer->WriteString(m_viewLabelPattern);
  m_hatchColor.dwgOut(filer);
  m_hatchBackgroundColor.dwgOut(filer);
  filer->WriteString(m_hatchPattern);
  filer->WriteDouble(m_hatchScale);
  filer->WriteInt32(static_cast<int>(m_hatchTransparency.value()));
  filer->WriteBool(m_bUnk1);
  filer->WriteBool(m_bUnk2);
  filer->WriteInt32(m_viewIdentifierPosition);
  filer->WriteDouble(m_viewIdentifierOffset);
  filer->WriteInt32(m_arrowPosition);
  filer->WriteDouble(m_endLineOvershoot);
  // The count has to precede the angles: the reader checks and sizes its list by it.
  filer->WriteInt32(static_cast<int>(m_hatchAngles.size()));
  for (double angle : m_hatchAngles)
    filer->WriteDouble(angle);
  // Keeps step with the last read in dwgInFields; changing the condition in one place alone would
  // leave the two out of line.
  if (filer->filerType() != QVDB::kFileFiler)
    filer->WriteInt16(0);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbSectionViewStyleImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbModelDocViewStyleImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Passed along with every colour but the hatch background, and equal to what setDefault gives
  // those same colours.
  const QVCmColor byLayer;
  // Codes such as 40, 90 and 340 recur, so only the order tells which field a group belongs to.
  // The 71 groups, numbered 0 to 4, divide the data into five runs. The tests stop at the first
  // group that does not fit; fields taken before it keep their new values, so a refused read can
  // leave the style partly changed.
  if (!filer->atSubclassData(kSubclass) || !takeMarker(filer, 70, kClassVersion) || !takeMarker(filer, 71, 0) ||
      !takeInt32(filer, 90, m_bitFlags) || !takeMarker(filer, 71, 1) || !takeId(filer, 340, m_identifierStyleId))
    return QVDB::eMakeMeProxy;
  // Colours are taken outside the chains of tests, and no result is looked at, so a colour never
  // refuses the record at this point.
  takeColor(filer, m_identifierColor, byLayer);
  if (!takeDouble(filer, 40, m_identifierHeight) || !takeId(filer, 340, m_arrowStartSymbolId) ||
      !takeId(filer, 340, m_arrowEndSymbolId))
    return QVDB::eMakeMeProxy;
  takeColor(filer, m_arrowSymbolColor, byLayer);
  // The identifier position, its offset and the arrow position belong to this run in DXF; in DWG
  // they come after the two flags.
  if (!takeDouble(filer, 40, m_arrowSymbolSize) || !takeString(filer, 300, m_identifierExcludeCharacters) ||
      !takeDouble(filer, 40, m_arrowSymbolExtensionLength) || !takeInt32(filer, 90, m_viewIdentifierPosition) ||
      !takeDouble(filer, 40, m_viewIdentifierOffset) || !takeInt32(filer, 90, m_arrowPosition) ||
      !takeMarker(filer, 71, 2) || !takeId(filer, 340, m_planeLineTypeId) || !takeInt32(filer, 90, m_planeLineWeight))
    return QVDB::eMakeMeProxy;
  takeColor(filer, m_planeLineColor, byLayer);
  if (!takeId(filer, 340, m_bendLineTypeId) || !takeInt32(filer, 90, m_bendLineWeight))
    return QVDB::eMakeMeProxy;
  takeColor(filer, m_bendLineColor, byLayer);
  // The overshoot stands between the bend line length and the end line length, both also group 40.
  // Swapping any of the three would still read without an error but mix up the values.
  if (!takeDouble(filer, 40, m_bendLineLength) || !takeDouble(filer, 40, m_endLineOvershoot) ||
      !takeDouble(filer, 40, m_endLineLength) || !takeMarker(filer, 71, 3) || !takeId(filer, 340, m_viewLabelTextStyleId))
    return QVDB::eMakeMeProxy;
  takeColor(filer, m_viewLabelTextColor, byLayer);
  if (!takeDouble(filer, 40, m_viewLabelTextHeight) || !takeInt32(filer, 90, m_viewLabelAttachment) ||
      !takeDouble(filer, 40, m_viewLabelOffset) || !takeInt32(filer, 90, m_viewLabelAlignment) ||
      !takeString(filer, 300, m_viewLabelPattern) || !takeMarker(filer, 71, 4))
    return QVDB::eMakeMeProxy;
  takeColor(filer, m_hatchColor, byLayer);
  // Passes noColor() where the others pass byLayer, in line with the default that setDefault gives
  // the background.
  takeColor(filer, m_hatchBackgroundColor, noColor());
  // Both are read into locals: the transparency must be wrapped in its own type, and the count
  // serves only to bound the loop below.
  std::int32_t transparency = 0;
  std::int32_t count = 0;
  if (!takeString(filer, 300, m_hatchPattern) || !takeDouble(filer, 40, m_hatchScale) || !takeInt32(filer, 90, transparency))
    return QVDB::eMakeMeProxy;
  m_hatchTransparency = QVCmTransparency(static_cast<unsigned>(transparency));
  if (!takeBool(filer, 290, m_bUnk1) || !takeBool(filer, 290, m_bUnk2) || !takeInt32(filer, 90, count))
    return QVDB::eMakeMeProxy;
  // The angles are the 40 groups that follow, up to the count: a run that
  // ends early is refused before anything is sized by the count.
  QVArray<double> angles;
  // With a count of 6 and five 40 groups, the sixth pass fails and the record is refused. A count
  // of 0 skips the loop and gives an empty list.
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(count); ++i) {
    double angle = 0.0;
    if (!takeDouble(filer, 40, angle))
      return QVDB::eMakeMeProxy;
    angles.push_back(angle);
  }
  // Replaced only once the whole run has been read, so a short run leaves the old angles in place.
  m_hatchAngles = angles;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSectionViewStyleImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbModelDocViewStyleImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // From here the groups must follow the order of dxfInFields exactly, since the reader does not
  // search for a group but takes the next one.
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  filer->WriteUInt16(70, static_cast<unsigned short>(kClassVersion));
  // Opens the first of the five numbered runs. The reader asks for each of these groups by its
  // number, so none can be dropped or renumbered on one side alone.
  filer->WriteInt16(71, 0);
  filer->WriteInt32(90, m_bitFlags);
  filer->WriteInt16(71, 1);
  filer->WriteObjectId(340, m_identifierStyleId);
  putColor(filer, m_identifierColor);
  filer->WriteDouble(40, m_identifierHeight);
  filer->WriteObjectId(340, m_arrowStartSymbolId);
  filer->WriteObjectId(340, m_arrowEndSymbolId);
  putColor(filer, m_arrowSymbolColor);
  filer->WriteDouble(40, m_arrowSymbolSize);
  filer->WriteString(300, m_identifierExcludeCharacters);
  filer->WriteDouble(40, m_arrowSymbolExtensionLength);
  filer->WriteInt32(90, m_viewIdentifierPosition);
  filer->WriteDouble(40, m_viewIdentifierOffset);
  filer->WriteInt32(90, m_arrowPosition);
  filer->WriteInt16(71, 2);
  filer->WriteObjectId(340, m_planeLineTypeId);
  filer->WriteInt32(90, m_planeLineWeight);
  putColor(filer, m_planeLineColor);
  filer->WriteObjectId(340, m_bendLineTypeId);
  filer->WriteInt32(90, m_bendLineWeight);
  putColor(filer, m_bendLineColor);
  filer->WriteDouble(40, m_bendLineLength);
  filer->WriteDouble(40, m_endLineOvershoot);
  filer->WriteDouble(40, m_endLineLength);
  filer->WriteInt16(71, 3);
  filer->WriteObjectId(340, m_viewLabelTextStyleId);
  putColor(filer, m_viewLabelTextColor);
  filer->WriteDouble(40, m_viewLabelTextHeight);
  filer->WriteInt32(90, m_viewLabelAttachment);
  filer->WriteDouble(40, m_viewLabelOffset);
  filer->WriteInt32(90, m_viewLabelAlignment);
  filer->WriteString(300, m_viewLabelPattern);
  filer->WriteInt16(71, 4);
  putColor(filer, m_hatchColor);
  putColor(filer, m_hatchBackgroundColor);
  filer->WriteString(300, m_hatchPattern);
  filer->WriteDouble(40, m_hatchScale);
  // Written as unsigned and read back through a signed integer, which the reader casts to unsigned
  // again.
  filer->WriteUInt32(90, m_hatchTransparency.value());
  filer->WriteBool(290, m_bUnk1);
  filer->WriteBool(290, m_bUnk2);
  // Written ahead of the angles because they share group 40 with other values, and the reader
  // takes just as many as this count says.
  filer->WriteUInt32(90, m_hatchAngles.size());
  for (double angle : m_hatchAngles)
    filer->WriteDouble(40, angle);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbSectionViewStyleImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbModelDocViewStyleImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbSectionViewStyle::desc();
  // desc() can give null when the class is not registered, so the dump falls back on the fixed
  // name.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", kMarkerCode, false);
  // The fields follow the DXF order, but the class version and the numbered 71 groups are left
  // out.
  xmlInt(filer, m_bitFlags, L"BitFlags");
  xmlId(filer, m_identifierStyleId, L"IdentifierStyleId");
  m_identifierColor.xmlOut(filer, kNoCode, L"IdentifierColor");
  xmlDouble(filer, m_identifierHeight, L"IdentifierHeight");
  xmlId(filer, m_arrowStartSymbolId, L"ArrowStartSymbolId");
  xmlId(filer, m_arrowEndSymbolId, L"ArrowEndSymbolId");
  m_arrowSymbolColor.xmlOut(filer, kNoCode, L"ArrowSymbolColor");
  xmlDouble(filer, m_arrowSymbolSize, L"ArrowSymbolSize");
  filer.WriteString(m_identifierExcludeCharacters.c_str(), L"IdentifierExcludeCharacters", kNoCode, false);
  xmlDouble(filer, m_arrowSymbolExtensionLength, L"ArrowSymbolExtensionLength");
  xmlInt(filer, m_viewIdentifierPosition, L"ViewIdentifierPosition");
  xmlDouble(filer, m_viewIdentifierOffset, L"ViewIdentifierOffset");
  xmlInt(filer, m_arrowPosition, L"ArrowPosition");
  xmlId(filer, m_planeLineTypeId, L"PlaneLineTypeId");
  xmlInt(filer, m_planeLineWeight, L"PlaneLineWeight");
  m_planeLineColor.xmlOut(filer, kNoCode, L"PlaneLineColor");
  xmlId(filer, m_bendLineTypeId, L"BendLineTypeId");
  xmlInt(filer, m_bendLineWeight, L"BendLineWeight");
  m_bendLineColor.xmlOut(filer, kNoCode, L"BendLineColor");
  xmlDouble(filer, m_bendLineLength, L"BendLineLength");
  xmlDouble(filer, m_endLineOvershoot, L"EndLineOvershoot");
  xmlDouble(filer, m_endLineLength, L"EndLineLength");
  xmlId(filer, m_viewLabelTextStyleId, L"ViewLabelTextStyleId");
  m_viewLabelTextColor.xmlOut(filer, kNoCode, L"ViewLabelTextColor");
  xmlDouble(filer, m_viewLabelTextHeight, L"ViewLabelTextHeight");
  xmlInt(filer, m_viewLabelAttachment, L"ViewLabelAttachment");
  xmlDouble(filer, m_viewLabelOffset, L"m_viewLabelOffset");
  xmlInt(filer, m_viewLabelAlignment, L"ViewLabelAlignment");
  filer.WriteString(m_viewLabelPattern.c_str(), L"ViewLabelPattern", kNoCode, false);
  m_hatchColor.xmlOut(filer, kNoCode, L"HatchColor");
  m_hatchBackgroundColor.xmlOut(filer, kNoCode, L"HatchBackgroundColor");
  filer.WriteString(m_hatchPattern.c_str(), L"HatchPattern", kNoCode, false);
  xmlDouble(filer, m_hatchScale, L"HatchScale");
  m_hatchTransparency.xmlOut(filer, L"HatchTransparency");
  filer.WriteBool(m_bUnk1, L"Unk1", kNoCode, false);
  filer.WriteBool(m_bUnk2, L"Unk2", kNoCode, false);
  filer.WriteUInt32(m_hatchAngles.size(), L"HatchAnglesSize", kNoCode, false);
  // Each angle gets the same key, so their order and the size written above are what tell them
  // apart.
  for (double angle : m_hatchAngles)
    xmlDouble(filer, angle, L"HatchAngle");
}
