/*
 * Stores the display settings of a section on two nested levels: type records keyed by section
 * type and, inside them, geometry records keyed by geometry kind. Reading and writing walk down
 * these levels, the settings object handing the filer to TypeSettings and that one to
 * GeometrySettings, with counts ahead of the records. The constructor fills a separate map of
 * defaults; settings() answers from it or copies out of it, while the writers go over
 * `typeSettings` alone. In DXF, named markers frame the nested records, because group codes such
 * as 1, 2 and 91 mean different things on different levels.
 */
#include "Rendering/DbSectionSettingsImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"

namespace {

using Settings = QVDbSectionSettings;
using TypeSettings = QVDbSectionSettingsImpl::TypeSettings;
using GeometrySettings = TypeSettings::GeometrySettings;

constexpr wchar_t kSubclass[] = L"AcDbSectionSettings";
constexpr wchar_t kXmlName[] = L"QvDbSectionSettings";
// Group 1 with this string opens a type record and group 3 with the next one closes it. Geometry
// records are framed likewise by groups 2 and 3.
constexpr wchar_t kTypeMarker[] = L"SectionTypeSettings";
constexpr wchar_t kTypeEnd[] = L"SectionTypeSettingsEnd";
constexpr wchar_t kGeometryMarker[] = L"SectionGeometrySettings";
constexpr wchar_t kGeometryEnd[] = L"SectionGeometrySettingsEnd";
constexpr wchar_t kSolid[] = L"SOLID";
constexpr short kNoCode = -1;
constexpr short kMarkerCode = 100;
// DXF files carry the line weight from AC1015 on.
constexpr int kLineWeightFrom = 22;
// The smallest a record can be in a DWG stream: each of its fields takes at
// least two bits (a string its length, an id its code byte).
constexpr std::uint64_t kMinTypeRecordBits = 6 * 2;
constexpr std::uint64_t kMinGeometryRecordBits = 16 * 2;
constexpr std::uint64_t kMinIdBits = 8;
// With this pattern type the readers turn an empty pattern name into SOLID.
constexpr int kSolidPattern = 1;

// Bits of the flag word shared by the DWG and DXF forms.
enum Flag : std::int32_t { kVisibility = 1, kHiddenLine = 2, kHatchVisibility = 4, kDivisionLines = 8 };

// The single kinds into which settings() splits a combined geometry mask.
constexpr std::int32_t kGeometryBits[] = {Settings::kIntersectionBoundary, Settings::kIntersectionFill,
                                          Settings::kBackgroundGeometry, Settings::kForegroundGeometry,
                                          Settings::kCurveTangencyLines};

QVCmColor indexColor(unsigned short index) {
  QVCmColor color;
  color.setColorIndex(index);
  return color;
}

// Base of the default records: what is not set here or by the caller keeps the member's initial
// value.
GeometrySettings geometry(std::int32_t kind) {
  GeometrySettings g;
  g.geometryType = kind;
  g.divisionLines = false;
  return g;
}

// Sets pattern type and pattern name together, the same pair the readers arrive at for a solid
// record whose name is empty.
GeometrySettings solidFill(std::int32_t kind) {
  GeometrySettings g = geometry(kind);
  g.visibility = true;
  g.color = indexColor(8);
  g.patternType = kSolidPattern;
  g.patternName = kSolid;
  g.hatchVisibility = true;
  return g;
}

// Colour index 1 is red. Visibility is left as geometry() gives it; twoDDefaults turns it on for
// the tangency lines.
GeometrySettings dashedRed(std::int32_t kind) {
  GeometrySettings g = geometry(kind);
  g.color = indexColor(1);
  g.linetypeName = L"DASHED";
  return g;
}

// The map keys come from the records themselves, so a second record of the same kind would replace
// the first.
TypeSettings typeRecord(std::int32_t type, std::initializer_list<GeometrySettings> records) {
  TypeSettings t;
  t.sectionType = type;
  for (const GeometrySettings& g : records)
    t.geometrySettings[g.geometryType] = g;
  return t;
}

// Gives four kinds of geometry; the intersection boundary has no default for this section type.
TypeSettings twoDDefaults() {
  GeometrySettings background = geometry(Settings::kBackgroundGeometry);
  background.visibility = true;
  background.hiddenLine = true;
  GeometrySettings foreground = dashedRed(Settings::kForegroundGeometry);
  foreground.hiddenLine = true;
  GeometrySettings tangency = dashedRed(Settings::kCurveTangencyLines);
  tangency.visibility = true;
  return typeRecord(Settings::k2dSection, {solidFill(Settings::kIntersectionFill), background, foreground, tangency});
}

// Turns visibility on for the boundary and the fill; the other three kinds keep the initial value.
TypeSettings threeDDefaults() {
  GeometrySettings boundary = geometry(Settings::kIntersectionBoundary);
  boundary.visibility = true;
  return typeRecord(Settings::k3dSection,
                    {boundary, solidFill(Settings::kIntersectionFill), geometry(Settings::kBackgroundGeometry),
                     dashedRed(Settings::kForegroundGeometry), geometry(Settings::kCurveTangencyLines)});
}

TypeSettings liveDefaults() {
  // Put around the boundary, fill and foreground records. The greySolid records go without it and
  // keep the initial weight and layer name.
  const auto live = [](GeometrySettings g) {
    g.lineWeight = -3;
    g.layerName = QVDB::String();
    return g;
  };
  // Unlike solidFill, this leaves pattern type, visibility and hatch visibility at their initial
  // values.
  const auto greySolid = [](std::int32_t kind) {
    GeometrySettings g = geometry(kind);
    g.color = indexColor(8);
    g.patternName = kSolid;
    return g;
  };
  GeometrySettings boundary = geometry(Settings::kIntersectionBoundary);
  boundary.color = indexColor(8);
  GeometrySettings foreground = live(dashedRed(Settings::kForegroundGeometry));
  foreground.faceTransparency = 50;
  foreground.edgeTransparency = 50;
  return typeRecord(Settings::kLiveSection,
                    {live(boundary), live(solidFill(Settings::kIntersectionFill)),
                     greySolid(Settings::kBackgroundGeometry), foreground, greySolid(Settings::kCurveTangencyLines)});
}

// A count read from DWG that the data left can hold; false for a negative
// one too.
bool countFits(QVDbDwgFiler* filer, std::int32_t count, std::uint64_t bitsEach) {
  // Zero or less passes without asking the filer, and the callers' loops then run no times. For a
  // positive count the test has to come before the loop, whose length is taken from the file.
  return count <= 0 || filer->bitsCover(static_cast<std::uint64_t>(count), bitsEach);
}

// Narrows to the 16-bit fields and keeps small negatives: -3 & 0xFFFF is 65533, which as a short
// is -3 again. The live defaults' line weight passes through DXF this way.
short low16(std::int32_t value) { return static_cast<short>(value & 0xFFFF); }

}  // namespace

// ============================================================ geometry records

std::int32_t GeometrySettings::flags() const {
  // Inverse of setFlags: visibility and hatch visibility give 1 + 4 = 5, and setFlags(5) sets
  // those two and clears the others.
  return (visibility ? kVisibility : 0) | (hiddenLine ? kHiddenLine : 0) | (hatchVisibility ? kHatchVisibility : 0) |
         (divisionLines ? kDivisionLines : 0);
}

void GeometrySettings::setFlags(std::int32_t word) {
  visibility = (word & kVisibility) != 0;
  hiddenLine = (word & kHiddenLine) != 0;
  hatchVisibility = (word & kHatchVisibility) != 0;
  divisionLines = (word & kDivisionLines) != 0;
}

QVDB::ErrorStatus GeometrySettings::dwgIn(QVDbDwgFiler* filer) {
  // This is the section type, which dwgOut repeats in the geometry records. The enclosing type
  // record already has it, so it is read just to move the stream on. Order and widths of the reads
  // have to match dwgOut, as the fields carry no tags.
  filer->ReadInt32();
  geometryType = filer->ReadInt32();
  setFlags(filer->ReadInt32());
  color.dwgIn(filer);
  layerName = filer->ReadString();
  linetypeName = filer->ReadString();
  linetypeScale = filer->ReadDouble();
  plotStyleName = filer->ReadString();
  lineWeight = filer->ReadInt32();
  faceTransparency = filer->ReadInt16();
  edgeTransparency = filer->ReadInt16();
  patternType = filer->ReadInt16();
  patternName = filer->ReadString();
  // Relies on the pattern type having been read just before.
  if (patternName.isEmpty() && patternType == kSolidPattern)
    patternName = kSolid;
  hatchAngle = filer->ReadDouble();
  hatchSpacing = filer->ReadDouble();
  hatchScale = filer->ReadDouble();
  return QVDB::eOk;
}

void GeometrySettings::dwgOut(QVDbDwgFiler* filer, Settings::SectionType type) const {
  // Comes from the enclosing record, since a geometry record does not store its section type.
  filer->WriteInt32(type);
  filer->WriteInt32(geometryType);
  filer->WriteInt32(flags());
  color.dwgOut(filer);
  filer->WriteString(layerName);
  filer->WriteString(linetypeName);
  filer->WriteDouble(linetypeScale);
  filer->WriteString(plotStyleName);
  filer->WriteInt32(lineWeight);
  filer->WriteInt16(low16(faceTransparency));
  filer->WriteInt16(low16(edgeTransparency));
  filer->WriteInt16(low16(patternType));
  filer->WriteString(patternName);
  filer->WriteDouble(hatchAngle);
  filer->WriteDouble(hatchSpacing);
  filer->WriteDouble(hatchScale);
}

QVDB::ErrorStatus GeometrySettings::dxfIn(QVDbDxfFiler* filer) {
  // Starts behind the opening marker, which TypeSettings::dxfIn has taken, so a group 2 met here
  // is the pattern name. Members whose group is absent keep their initial value.
  while (!filer->atEndOfObject()) {
    switch (filer->nextItem()) {
      case 1: plotStyleName = filer->ReadString(); break;
      case 2:
        patternName = filer->ReadString();
        // Depends on group 72 coming before group 2, the order in which dxfOut writes them.
        if (patternName.isEmpty() && patternType == kSolidPattern)
          patternName = kSolid;
        break;
      // A group 3 ends the record whatever its string, which is consumed so that the enclosing
      // read does not meet it.
      case 3: filer->ReadString(); return QVDB::eOk;
      case 6: linetypeName = filer->ReadString(); break;
      case 8: layerName = filer->ReadString(); break;
      case 40: linetypeScale = filer->ReadDouble(); break;
      case 41: hatchAngle = filer->ReadDouble(); break;
      case 42: hatchSpacing = filer->ReadDouble(); break;
      case 43: hatchScale = filer->ReadDouble(); break;
      case 62:
        // The colour reads its own group, so the item is given back to the filer first.
        filer->pushBackItem();
        color.dxfIn(filer, 0, true);
        break;
      case 70: faceTransparency = filer->ReadInt16(); break;
      case 71: edgeTransparency = filer->ReadInt16(); break;
      case 72: patternType = filer->ReadInt16(); break;
      // The section type again, held by the enclosing record.
      case 90: filer->ReadInt32(); break;
      case 91: geometryType = filer->ReadInt32(); break;
      case 92: setFlags(filer->ReadInt32()); break;
      case 370: lineWeight = filer->ReadInt16(); break;
      default: break;
    }
  }
  return QVDB::eOk;
}

void GeometrySettings::dxfOut(QVDbDxfFiler* filer, Settings::SectionType type) const {
  filer->WriteString(2, QVDB::String(kGeometryMarker));
  filer->WriteInt32(90, type);
  filer->WriteInt32(91, geometryType);
  filer->WriteInt32(92, flags());
  color.dxfOut(filer, 0);
  filer->WriteString(8, layerName);
  filer->WriteString(6, linetypeName);
  filer->WriteDouble(40, linetypeScale);
  filer->WriteString(1, plotStyleName);
  // Earlier versions get no group 370, and dxfIn then leaves the initial weight. convertOnSave
  // looks for the records this affects.
  if (filer->versionFrom(kLineWeightFrom))
    filer->WriteInt16(370, low16(lineWeight));
  filer->WriteInt16(70, low16(faceTransparency));
  filer->WriteInt16(71, low16(edgeTransparency));
  // Has to precede the pattern name, because dxfIn looks at the type when it meets an empty name.
  filer->WriteInt16(72, low16(patternType));
  filer->WriteString(2, patternName);
  filer->WriteDouble(41, hatchAngle);
  filer->WriteDouble(42, hatchSpacing);
  filer->WriteDouble(43, hatchScale);
  filer->WriteString(3, QVDB::String(kGeometryEnd));
}

void GeometrySettings::xmlOut(IQVXmlDBFiler& filer, Settings::SectionType type) const {
  std::int32_t section = type;
  std::int32_t kind = geometryType;
  bool visible = visibility;
  bool hidden = hiddenLine;
  bool hatch = hatchVisibility;
  bool division = divisionLines;
  double scale = linetypeScale;
  std::int32_t weight = lineWeight;
  // Transparencies and pattern type are narrowed as in the DWG and DXF forms, so the dump shows
  // the values those files would hold.
  std::int16_t face = low16(faceTransparency);
  std::int16_t edge = low16(edgeTransparency);
  std::int16_t pattern = low16(patternType);
  double angle = hatchAngle;
  double spacing = hatchSpacing;
  double hatchScaleValue = hatchScale;
  filer.WriteInt32(section, L"SectionType", kNoCode, false);
  filer.WriteInt32(kind, L"GeometryType", kNoCode, false);
  filer.WriteBool(visible, L"Visibility", kNoCode, false);
  filer.WriteBool(hidden, L"HiddenLine", kNoCode, false);
  filer.WriteBool(hatch, L"HatchVisibility", kNoCode, false);
  filer.WriteBool(division, L"DivisionLines", kNoCode, false);
  color.xmlOut(filer, 0, L"Color");
  filer.WriteString(layerName.c_str(), L"LayerName", kNoCode, false);
  filer.WriteString(linetypeName.c_str(), L"LinetypeName", kNoCode, false);
  filer.WriteDouble(scale, L"LinetypeScale", kNoCode, false);
  filer.WriteString(plotStyleName.c_str(), L"PlotStyleName", kNoCode, false);
  filer.WriteInt32(weight, L"LineWeight", kNoCode, false);
  filer.WriteInt16(face, L"FaceTransparency", kNoCode, false);
  filer.WriteInt16(edge, L"EdgeTransparency", kNoCode, false);
  filer.WriteInt16(pattern, L"PatternType", kNoCode, false);
  filer.WriteString(patternName.c_str(), L"PatternName", kNoCode, false);
  filer.WriteDouble(angle, L"HatchAngle", kNoCode, false);
  filer.WriteDouble(spacing, L"HatchSpacing", kNoCode, false);
  filer.WriteDouble(hatchScaleValue, L"HatchScale", kNoCode, false);
}

// ============================================================ type records

QVDB::ErrorStatus TypeSettings::dwgIn(QVDbDwgFiler* filer) {
  // The caller uses this value as the map key, so it passes in a fresh record and stores it after
  // a successful read.
  sectionType = filer->ReadInt32();
  generationOptions = filer->ReadInt32();
  const std::int32_t sources = filer->ReadInt32();
  // An id takes at least 8 bits, so 50 sources need 400 bits left.
  if (!countFits(filer, sources, kMinIdBits))
    return QVDB::eMakeMeProxy;
  sourceObjects.clear();
  for (std::int32_t i = 0; i < sources; ++i) {
    // In a file read, five ids of which two are null leave three sources; other filers keep the
    // null ones and with them the length of the list.
    const QVDbObjectId id = filer->ReadSoftPointerId();
    // A file drops the ids of objects it does not hold.
    if (!id.isNull() || filer->filerType() != QVDB::kFileFiler)
      sourceObjects.push_back(id);
  }
  destinationBlock = filer->ReadSoftPointerId();
  destinationFile = filer->ReadString();
  const std::int32_t count = filer->ReadInt32();
  if (!countFits(filer, count, kMinGeometryRecordBits))
    return QVDB::eMakeMeProxy;
  for (std::int32_t i = 0; i < count; ++i) {
    GeometrySettings record;
    const QVDB::ErrorStatus status = record.dwgIn(filer);
    if (status != QVDB::eOk)
      return status;
    // Keyed by kind, so of two records with the same kind the later one stays.
    geometrySettings[record.geometryType] = record;
  }
  return QVDB::eOk;
}

void TypeSettings::dwgOut(QVDbDwgFiler* filer) const {
  filer->WriteInt32(sectionType);
  filer->WriteInt32(generationOptions);
  // dwgIn takes this back as a 32-bit count followed by the ids.
  filer->WriteSoftPointerIdArray(sourceObjects);
  filer->WriteSoftPointerId(destinationBlock);
  filer->WriteString(destinationFile);
  filer->WriteInt32(static_cast<int>(geometrySettings.size()));
  for (const auto& entry : geometrySettings)
    entry.second.dwgOut(filer, static_cast<Settings::SectionType>(sectionType));
}

QVDB::ErrorStatus TypeSettings::dxfIn(QVDbDxfFiler* filer) {
  // The caller has already taken the opening marker in group 1, so a group 1 met here is the
  // destination file. The end of the object closes the record as well as the end marker does.
  while (!filer->atEndOfObject()) {
    switch (filer->nextItem()) {
      case 1: destinationFile = filer->ReadString(); break;
      case 3:
        // Here the string is compared, unlike in the geometry record, so another group 3 does not
        // end the type record.
        if (filer->ReadString() == QVDB::String(kTypeEnd))
          return QVDB::eOk;
        break;
      case 90: sectionType = filer->ReadInt32(); break;
      case 91: generationOptions = filer->ReadInt32(); break;
      case 92:
        // The count is read past: the run of 330 groups decides how many sources there are, and
        // the first other group goes back for the outer switch.
        filer->ReadInt32();
        while (!filer->atEndOfObject()) {
          if (filer->nextItem() != 330) {
            filer->pushBackItem();
            break;
          }
          sourceObjects.push_back(filer->ReadObjectId());
        }
        break;
      case 93: {
        std::int32_t count = filer->ReadInt32();
        while (count > 0 && !filer->atEndOfObject()) {
          // After the count, group 2 is the one code accepted between geometry records. A string
          // other than the marker still uses up one of the count and is passed over.
          if (filer->nextItem() != 2)
            return QVDB::eBadDxfSequence;
          --count;
          if (filer->ReadString() != QVDB::String(kGeometryMarker))
            continue;
          GeometrySettings record;
          // The result needs no check, as both ways out of the geometry read return eOk.
          record.dxfIn(filer);
          geometrySettings[record.geometryType] = record;
        }
        break;
      }
      case 331: destinationBlock = filer->ReadObjectId(); break;
      default: break;
    }
  }
  return QVDB::eOk;
}

void TypeSettings::dxfOut(QVDbDxfFiler* filer) const {
  filer->WriteString(1, QVDB::String(kTypeMarker));
  filer->WriteInt32(90, sectionType);
  filer->WriteInt32(91, generationOptions);
  // Count and ids have to stay together: dxfIn takes 330 groups as sources only right behind group
  // 92.
  filer->WriteInt32(92, static_cast<int>(sourceObjects.size()));
  for (const QVDbObjectId& id : sourceObjects)
    filer->WriteObjectId(330, id);
  filer->WriteObjectId(331, destinationBlock);
  filer->WriteString(1, destinationFile);
  // Nothing may come between this count and the first geometry marker, since dxfIn answers another
  // group there with eBadDxfSequence.
  filer->WriteInt32(93, static_cast<int>(geometrySettings.size()));
  for (const auto& entry : geometrySettings)
    entry.second.dxfOut(filer, static_cast<Settings::SectionType>(sectionType));
  filer->WriteString(3, QVDB::String(kTypeEnd));
}

void TypeSettings::xmlOut(IQVXmlDBFiler& filer) const {
  // Without a child nothing of this type record is dumped. Further down, a child that is not given
  // skips that geometry record alone, while GeometrySettingsSize still counts it.
  IQVXmlDBFiler* child = filer.AddChildFiler(L"TypeSettings");
  if (child == nullptr)
    return;
  std::int32_t type = sectionType;
  std::int32_t options = generationOptions;
  child->WriteInt32(type, L"SectionType", kNoCode, false);
  child->WriteInt32(options, L"GenerationOptions", kNoCode, false);
  child->WriteUInt32(sourceObjects.size(), L"SourceObjectsSize", kNoCode, false);
  for (QVDbObjectId id : sourceObjects)
    QVDB::WriteXmlDump(*child, id, L"SourceObjectId", kNoCode);
  QVDbObjectId block = destinationBlock;
  QVDB::WriteXmlDump(*child, block, L"DestinationBlock", kNoCode);
  child->WriteString(destinationFile.c_str(), L"DestinationFile", kNoCode, false);
  child->WriteUInt32(static_cast<std::uint32_t>(geometrySettings.size()), L"GeometrySettingsSize", kNoCode, false);
  for (const auto& entry : geometrySettings) {
    IQVXmlDBFiler* record = child->AddChildFiler(L"GeometrySettings");
    if (record != nullptr)
      entry.second.xmlOut(*record, static_cast<Settings::SectionType>(sectionType));
  }
}

// ============================================================ settings

QVDbSectionSettingsImpl::QVDbSectionSettingsImpl() {
  // Fills the defaults and leaves `typeSettings` empty, so a new object writes a count of 0 until
  // a read or settings() with `create` adds a record.
  for (const TypeSettings& t : {twoDDefaults(), threeDDefaults(), liveDefaults()})
    defaultTypeSettings[t.sectionType] = t;
}

QVDbSectionSettingsImpl::~QVDbSectionSettingsImpl() = default;

QVDbSectionSettingsImpl* QVDbSectionSettingsImpl::getImpl(const QVDbSectionSettings* settings) {
  return static_cast<QVDbSectionSettingsImpl*>(QVDbObjectImpl::getImpl(settings));
}

// The result is never null. Without `create`, a missing type or kind leads to the record in
// `defaultTypeSettings`, which the writers do not write: a change made through that pointer stays
// out of the file and alters this object's defaults. To edit settings that are to be saved, ask
// with `create`, which returns the record in `typeSettings` with the wanted defaults copied in.
TypeSettings* QVDbSectionSettingsImpl::settings(Settings::SectionType type, Settings::Geometry geometry, bool create) {
  auto found = typeSettings.find(type);
  if (found == typeSettings.end()) {
    if (!create)
      return &defaultTypeSettings[type];
    // Starts without geometry records; the loop below adds the wanted kinds. A geometry of 0
    // matches no bit and adds none.
    found = typeSettings.emplace(type, TypeSettings()).first;
    found->second.sectionType = type;
  } else if (geometry <= 0 || found->second.geometrySettings.count(geometry) != 0) {
    // No particular kind was asked for, or this very one is present, so the stored record is
    // returned unchanged.
    return &found->second;
  } else if (!create) {
    return &defaultTypeSettings[type];
  }
  TypeSettings& defaults = defaultTypeSettings[type];
  // The argument may combine kinds: kIntersectionFill | kBackgroundGeometry copies two records,
  // each stored under its own single bit.
  for (std::int32_t bit : kGeometryBits)
    if ((geometry & bit) != 0)
      found->second.geometrySettings[bit] = defaults.geometrySettings[bit];
  found->second.sectionType = type;
  return &found->second;
}

QVDB::ErrorStatus QVDbSectionSettingsImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  currentSectionType = filer->ReadInt32();
  const std::int32_t count = filer->ReadInt32();
  // A count of 100 type records needs at least 100 * 12 = 1200 bits left; otherwise the read ends
  // before the first record.
  if (!countFits(filer, count, kMinTypeRecordBits))
    return QVDB::eMakeMeProxy;
  for (std::int32_t i = 0; i < count; ++i) {
    TypeSettings record;
    const QVDB::ErrorStatus read = record.dwgIn(filer);
    if (read != QVDB::eOk)
      return read;
    // A record enters the map after its read has succeeded. If a later one fails, those before it
    // stay.
    typeSettings[record.sectionType] = record;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSectionSettingsImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt32(currentSectionType);
  filer->WriteInt32(static_cast<int>(typeSettings.size()));
  for (const auto& entry : typeSettings)
    entry.second.dwgOut(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSectionSettingsImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The marker is required here, whereas the section takes its absence as a successful read.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eInvalidInput;
  while (!filer->atEndOfObject()) {
    const int code = filer->nextItem();
    if (code == 90) {
      currentSectionType = filer->ReadInt32();
      continue;
    }
    // The groups 90 and 91 of a type record do not get here, because the nested read consumes
    // them. Other groups on this level are skipped.
    if (code != 91)
      continue;
    std::int32_t count = filer->ReadInt32();
    while (count > 0 && !filer->atEndOfObject()) {
      // Past the count, group 1 is the one code accepted between type records. As with geometry
      // records, a string other than the marker uses up one of the count.
      if (filer->nextItem() != 1)
        return QVDB::eBadDxfSequence;
      --count;
      if (filer->ReadString() != QVDB::String(kTypeMarker))
        continue;
      TypeSettings record;
      const QVDB::ErrorStatus read = record.dxfIn(filer);
      // A bad sequence inside the record ends the whole read, and the half-read record is not
      // stored.
      if (read != QVDB::eOk)
        return read;
      typeSettings[record.sectionType] = record;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSectionSettingsImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  filer->WriteInt32(90, currentSectionType);
  filer->WriteInt32(91, static_cast<int>(typeSettings.size()));
  for (const auto& entry : typeSettings)
    entry.second.dxfOut(filer);
  return QVDB::eOk;
}

void QVDbSectionSettingsImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                            QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnSave(object, type, version);
  // DWG writes the weight in 32 bits whatever the version, so the loss concerns a DXF save below
  // kLineWeightFrom.
  if (type != QVDB::kDxf || static_cast<int>(version) >= kLineWeightFrom)
    return;
  // The read gives a geometry record without its group the default weight.
  const TypeSettings::GeometrySettings unset;
  // One record with a weight of its own is enough: the object is passed on once and the search
  // ends.
  for (const auto& types : typeSettings)
    for (const auto& geometry : types.second.geometrySettings)
      if (geometry.second.lineWeight != unset.lineWeight) {
        QVDbDatabaseImpl::leftOutByVersionOf(object);
        return;
      }
}

void QVDbSectionSettingsImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbSectionSettings::desc();
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", kMarkerCode, false);
  filer.WriteInt32(currentSectionType, L"CurrentSectionType", kNoCode, false);
  // Counts the object's own type records; the defaults do not appear in the dump.
  std::int32_t size = static_cast<std::int32_t>(typeSettings.size());
  filer.WriteInt32(size, L"TypeSettingsSize", kNoCode, false);
  for (const auto& entry : typeSettings)
    entry.second.xmlOut(filer);
}
