/*
 * Stores and loads a named view in DWG and DXF, dumps it as XML, and finds the annotation scale of
 * a viewport. Fields that an older version has no place for travel in a round-trip xrecord
 * instead: convertOnSave writes them as named sections, and convertOnLoad applies the sections and
 * takes them out of the chain again. The readers, writers and conversions share m_viewInfo, so a
 * new field there needs matching changes in each path that carries it. getViewportAnnoScale stands
 * apart and works on the viewport's database.
 */
#include "SymbolTables/DbViewTableRecordImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordIterator.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "SymbolTables/RoundTripSections.h"
#include "SymbolTables/StandardNames.h"

#include <memory>

namespace {

constexpr wchar_t kClassName[] = L"AcDbViewTableRecord";
constexpr wchar_t kXmlName[] = L"QvDbViewTableRecord";
// A view files its UCS from AC1500 on, its camera fields from the R2007
// pre-release on.
constexpr int kUcsFrom = 22;
constexpr int kCameraFrom = 26;
// Sections of the round-trip xrecord that a view reads, each one value.
enum class Section { kBackground, kCameraPlottable, kLiveSection, kSun, kView, kVisualStyle, kUcs, kNone };

// Ties a section's marker name to the restype its single value must have. The UCS entry carries 0
// because its values are checked against kUcsCodes instead.
struct SectionName {
  const wchar_t* name;
  Section section;
  int code;
};

constexpr SectionName kSections[] = {
    {L"BACKGROUND", Section::kBackground, 330}, {L"CAMERAPLOTTABLE", Section::kCameraPlottable, 70},
    {L"LIVESECTIONID", Section::kLiveSection, 330}, {L"SUNID", Section::kSun, 360},
    {L"UCS", Section::kUcs, 0},                  {L"VIEW", Section::kView, 281},
    {L"VISUALSTYLE", Section::kVisualStyle, 340},
};

// Gives null for an item that opens none of the known sections, which convertOnLoad uses to leave
// foreign items in place.
const SectionName* sectionOf(const resbuf* rb) {
  for (const SectionName& s : kSections)
    if (QVDB::RoundTrip::opensSection(rb, s.name))
      return &s;
  return nullptr;
}

// The items of a UCS section after its marker, in order; the base UCS is
// optional.
constexpr int kUcsCodes[] = {72, 10, 10, 10, 146, 340, 79};
// An index, not a code: kUcsCodes[5] is 340, and a section without it goes on with 79 at index 6.
constexpr size_t kOptionalBaseUcs = 5;

}  // namespace

QVDbViewTableRecordImpl::~QVDbViewTableRecordImpl() = default;

QVDbViewTableRecordImpl* QVDbViewTableRecordImpl::getImpl(const QVDbViewTableRecord* record) {
  return static_cast<QVDbViewTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbViewTableRecordImpl::dxfClassName() const { return QVDB::String(kClassName); }

// Changes the one flag bit and keeps the others, so it may run after the base class has read the
// flags.
void QVDbViewTableRecordImpl::setIsPaperSpaceView(bool on) {
  setFlags(static_cast<unsigned short>(on ? (flags() | kPaperSpaceView) : (flags() & ~kPaperSpaceView)));
}

// --- DWG

QVDB::ErrorStatus QVDbViewTableRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The stream is positional: every read from here on must mirror dwgOutFields in order and
  // version test.
  const QVDB::ErrorStatus status = QVDbAbstractViewTableRecordImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  setIsPaperSpaceView(filer->ReadBool());
  if (filer->versionFrom(kUcsFrom)) {
    m_ucsSavedWithViewport = filer->ReadBool();
    // The UCS fields are in the stream only after a true flag; after false, m_viewInfo keeps the
    // UCS it had.
    if (m_ucsSavedWithViewport) {
      m_viewInfo.m_origin = filer->ReadPoint3d();
      m_viewInfo.m_xAxis = filer->ReadVector3d();
      m_viewInfo.m_yAxis = filer->ReadVector3d();
      m_viewInfo.m_elevation = filer->ReadDouble();
      m_viewInfo.m_orthoViewType = filer->ReadInt16();
      m_viewInfo.m_namedUcsId = filer->ReadHardPointerId();
      m_viewInfo.m_baseUcsId = filer->ReadHardPointerId();
    }
  }
  if (filer->versionFrom(kCameraFrom)) {
    m_cameraPlottable = filer->ReadBool();
    m_liveSectionId = filer->ReadSoftPointerId();
  }
  return status;
}

QVDB::ErrorStatus QVDbViewTableRecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbAbstractViewTableRecordImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteBool(isPaperSpaceView());
  if (filer->versionFrom(kUcsFrom)) {
    filer->WriteBool(m_ucsSavedWithViewport);
    if (m_ucsSavedWithViewport) {
      filer->WritePoint3d(m_viewInfo.m_origin);
      filer->WriteVector3d(m_viewInfo.m_xAxis);
      filer->WriteVector3d(m_viewInfo.m_yAxis);
      filer->WriteDouble(m_viewInfo.m_elevation);
      filer->WriteInt16(static_cast<short>(m_viewInfo.m_orthoViewType));
      filer->WriteHardPointerId(m_viewInfo.m_namedUcsId);
      filer->WriteHardPointerId(m_viewInfo.m_baseUcsId);
    }
  }
  if (filer->versionFrom(kCameraFrom)) {
    filer->WriteBool(m_cameraPlottable);
    filer->WriteSoftPointerId(m_liveSectionId);
  }
  return status;
}

// --- DXF

QVDB::ErrorStatus QVDbViewTableRecordImpl::dxfInFields(QVDbDxfFiler* filer) {
  // Starts from the symbol table record rather than the abstract view record, because the view
  // items are handled in the loop below.
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  QVViInfo& view = m_viewInfo;
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    switch (code) {
      case 2:
        setNameFromFile(filer->ReadString());
        break;
      case 10:
        filer->ReadPoint2d(view.m_center);
        break;
      case 11:
        filer->ReadVector3d(view.m_viewDirection);
        break;
      case 12:
        filer->ReadPoint3d(view.m_target);
        break;
      case 41:
        m_width = filer->ReadDouble();
        break;
      case 50:
        view.m_twist = filer->ReadAngle();
        break;
      case 70:
        // Takes the whole 16-bit value, so the paper-space bit arrives with the other flags and
        // needs no item of its own.
        setFlags(static_cast<unsigned short>(filer->ReadInt16()));
        break;
      case 72:
        m_ucsSavedWithViewport = filer->ReadInt16() != 0;
        break;
      case 73:
        m_cameraPlottable = filer->ReadInt16() != 0;
        break;
      case 334:
        m_liveSectionId = filer->ReadObjectId();
        break;
      default:
        // Codes without a case here, such as 40 for the height or 110 to 112 for the UCS, are left
        // to the view info.
        view.dxfInSharedItem(filer, code);
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbViewTableRecordImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const QVViInfo& view = m_viewInfo;
  filer->WriteDouble(40, view.m_height);
  filer->WritePoint2d(10, view.m_center);
  filer->WriteDouble(41, m_width);
  filer->WriteVector3d(11, view.m_viewDirection);
  filer->WritePoint3d(12, view.m_target);
  filer->WriteDouble(42, view.m_lensLength);
  filer->WriteDouble(43, view.m_frontClip);
  filer->WriteDouble(44, view.m_backClip);
  filer->WriteAngle(50, view.m_twist);
  // The XOR inverts the mask's bits for the file; a second XOR with the same mask restores them.
  filer->WriteInt16(71, static_cast<short>(view.m_viewMode ^ QVViInfo::kDxfViewModeFlip));
  if (filer->versionFrom(kUcsFrom)) {
    filer->WriteUInt8(281, view.m_renderMode);
    // At versions 22 to 25 a view gets its render mode and UCS flag but none of the camera items
    // below.
    filer->WriteInt16(72, m_ucsSavedWithViewport ? 1 : 0);
  }
  if (filer->versionFrom(kCameraFrom)) {
    filer->WriteInt16(73, m_cameraPlottable ? 1 : 0);
    filer->WriteObjectIdOpt(332, view.m_backgroundId);
    filer->WriteObjectIdOpt(334, m_liveSectionId);
    filer->WriteObjectIdOpt(348, view.m_visualStyleId);
    filer->WriteObjectIdOpt(361, view.m_sunId);
  }
  // A UCS travels with its view only.
  if (filer->versionFrom(kUcsFrom) && m_ucsSavedWithViewport) {
    filer->WritePoint3d(110, view.m_origin);
    filer->WriteVector3d(111, view.m_xAxis);
    filer->WriteVector3d(112, view.m_yAxis);
    filer->WriteInt16(79, static_cast<short>(view.m_orthoViewType));
    filer->WriteDouble(146, view.m_elevation);
    filer->WriteObjectIdOpt(345, view.m_namedUcsId);
    filer->WriteObjectIdOpt(346, view.m_baseUcsId);
  }
  return QVDB::eOk;
}

// --- XML

void QVDbViewTableRecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbAbstractViewTableRecordImpl::WriteXmlDump(filer);
  // The descriptor can be null when the class is not registered, and the fixed name stands in
  // then.
  const QVRxClass* cls = QVDbViewTableRecord::desc();
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteBool(m_cameraPlottable, L"CameraPlottable", 73, false);
  QVDB::WriteXmlDump(filer, m_liveSectionId, L"LiveSection", 334);
}

// --- after loading

void QVDbViewTableRecordImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                            QVDB::AcDbDwgVersion version) {
  QVDbAbstractViewTableRecordImpl::convertOnSave(object, type, version);
  if (objectId().isNull())
    return;
  // The read gives a record of such a file a new record's UCS.
  if (static_cast<int>(version) < kUcsFrom) {
    // A default-constructed record supplies the UCS to compare with; only a view whose UCS differs
    // from it is passed to leftOutByVersionOf.
    const QVDbViewTableRecord fresh;
    if (!sameUcs(*getImpl(&fresh)))
      QVDbDatabaseImpl::leftOutByVersionOf(object);
  }
  // What the file's record cannot hold goes where its load takes it from:
  // the render mode before AC1500, the camera fields before AC1021.
  QVDB::RoundTrip::SectionChain sections;
  // Version 20 is below both limits and may get all five sections; version 24 is below 26 only, so
  // its render mode stays in the record and no VIEW section is added. A zero render mode needs no
  // section.
  if (static_cast<int>(version) < kUcsFrom && m_viewInfo.m_renderMode != 0)
    ResBufHelper::setInt8(sections.add(L"VIEW", 281), static_cast<signed char>(m_viewInfo.m_renderMode));
  if (static_cast<int>(version) < kCameraFrom) {
    // Null ids and a false plottable flag add nothing, while the call at the end still lists all
    // five names, so a section from an earlier save goes once its value is unset.
    if (!m_viewInfo.m_visualStyleId.isNull())
      ResBufHelper::setObjectId(sections.add(L"VISUALSTYLE", 340), m_viewInfo.m_visualStyleId);
    if (!m_viewInfo.m_backgroundId.isNull())
      ResBufHelper::setObjectId(sections.add(L"BACKGROUND", 330), m_viewInfo.m_backgroundId);
    if (!m_liveSectionId.isNull())
      ResBufHelper::setObjectId(sections.add(L"LIVESECTIONID", 330), m_liveSectionId);
    if (m_cameraPlottable)
      ResBufHelper::setInt16(sections.add(L"CAMERAPLOTTABLE", 70), 1);
  }
  // A save repeated on the same drawing replaces what the last one wrote.
  QVDB::RoundTrip::replaceSections(object, {L"VIEW", L"VISUALSTYLE", L"BACKGROUND", L"LIVESECTIONID", L"CAMERAPLOTTABLE"},
                                   sections.take());
}

void QVDbViewTableRecordImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                            QVDB::AcDbDwgVersion version) {
  QVDbAbstractViewTableRecordImpl::convertOnLoad(object, type, version);
  if (QVDbXrecord* xrecord = QVDB::RoundTrip::findXrecord(object)) {
    QVDbDatabase* db = database();
    ResBufChain chain = rbChainOf(*xrecord);
    // The item before the one looked at; null: the chain's first.
    resbuf* before = nullptr;
    // The pointer before moves only past items that stay. With A, VIEW, 281, B it stops at A, the
    // drop takes VIEW and 281, and before->next is then B.
    while (resbuf* marker = before != nullptr ? before->next : chain.get()) {
      const SectionName* section = sectionOf(marker);
      if (section == nullptr) {
        before = marker;
        continue;
      }
      resbuf* item = marker->next;
      if (section->section != Section::kUcs) {
        // The value counts only with the restype from kSections; a BACKGROUND marker followed by a
        // 340 item leaves the background as it was.
        if (item != nullptr && item->restype == section->code) {
          switch (section->section) {
            case Section::kBackground:
              m_viewInfo.m_backgroundId = ResBufHelper::getObjectId(item, db);
              break;
            case Section::kCameraPlottable:
              m_cameraPlottable = QVDB::RoundTrip::integerValue(item) != 0;
              break;
            case Section::kLiveSection:
              m_liveSectionId = ResBufHelper::getObjectId(item, db);
              break;
            case Section::kSun:
              m_viewInfo.m_sunId = ResBufHelper::getObjectId(item, db);
              // The sun becomes owned by this view; if it cannot be opened for writing, its id is
              // still kept.
              if (auto* sun = m_viewInfo.m_sunId.openObject<QVDbObject>(QVDB::kForWrite))
                sun->setOwnerId(objectId());
              break;
            case Section::kView:
              m_viewInfo.m_renderMode = QVViInfo::renderModeOf(QVDB::RoundTrip::integerValue(item));
              break;
            case Section::kVisualStyle:
              m_viewInfo.m_visualStyleId = ResBufHelper::getObjectId(item, db);
              break;
            default:
              break;
          }
        }
        QVDB::RoundTrip::dropItems(chain, before, item != nullptr ? item->next : nullptr);
        continue;
      }
      // The UCS section: values in order while the codes match.
      size_t step = 0;
      // First item to keep after the section; null means the section reaches the chain's end.
      const resbuf* end = nullptr;
      for (;;) {
        if (item == nullptr)
          break;
        // Steps over a missing base UCS: an item 79 at step 5 moves on to step 6, where the code
        // matches.
        if (step == kOptionalBaseUcs && item->restype != kUcsCodes[step])
          ++step;
        if (item->restype != kUcsCodes[step]) {
          // What follows the unexpected item up to the next section goes with
          // it.
          end = item->next;
          while (end != nullptr && end->restype != QVDB::RoundTrip::kSectionCode)
            end = end->next;
          break;
        }
        switch (step) {
          case 0:
            m_ucsSavedWithViewport = QVDB::RoundTrip::integerValue(item) != 0;
            break;
          case 1:
            m_viewInfo.m_origin = ResBufHelper::get3DPoint(item);
            break;
          case 2: {
            // Vectors arrive as points under the same code 10, so only the position tells origin,
            // x axis and y axis apart.
            const QVGePoint3d axis = ResBufHelper::get3DPoint(item);
            m_viewInfo.m_xAxis = QVGeVector3d(axis.x, axis.y, axis.z);
            break;
          }
          case 3: {
            const QVGePoint3d axis = ResBufHelper::get3DPoint(item);
            m_viewInfo.m_yAxis = QVGeVector3d(axis.x, axis.y, axis.z);
            break;
          }
          case 4:
            m_viewInfo.m_elevation = ResBufHelper::getDouble(item);
            break;
          case 5:
            m_viewInfo.m_baseUcsId = ResBufHelper::getObjectId(item, db);
            break;
          default:
            m_viewInfo.m_orthoViewType = static_cast<std::int32_t>(QVDB::RoundTrip::integerValue(item));
            break;
        }
        // The last of the seven codes is at step 6, and 6 + 1 = 7 ends the loop before step could
        // index past the table; items after it are kept.
        if (step + 1 == std::size(kUcsCodes)) {
          end = item->next;
          break;
        }
        item = item->next;
        ++step;
      }
      // Takes out everything from the marker up to end, applied or not, so the next pass starts at
      // end.
      QVDB::RoundTrip::dropItems(chain, before, end);
    }
    // Runs even when no section was found, and takes over the chain, which must not be used
    // afterwards.
    QVDB::RoundTrip::storeRest(object, xrecord, chain.release());
  }
  // Comes last and outside the xrecord branch, so it sees the values from the sections and also
  // runs for a view that had none.
  m_viewInfo.convertOnLoad(object, type, version);
}

// --- annotation scale of a paper-space viewport

namespace {

// The name of the last scale that the viewport's xrecord names.
QVDB::String scaleNamedByViewport(const QVDbObject* viewport, const wchar_t* xrecordName) {
  // Stays empty on each failure below, which the caller reads as no named scale.
  QVDB::String name;
  auto* dictionary = dynamic_cast<QVDbDictionary*>(viewport->extensionDictionary().openObject(QVDB::kForRead));
  if (dictionary == nullptr || xrecordName == nullptr)
    return name;
  QVDbObject* entry = nullptr;
  if (dictionary->getAt(xrecordName, entry, QVDB::kForRead) != QVDB::eOk)
    return name;
  auto* xrecord = dynamic_cast<QVDbXrecord*>(entry);
  if (xrecord == nullptr)
    return name;
  QVDbDatabase* db = viewport->database();
  for (QVDbXrecordIterator it(xrecord); !it.done(); it.next()) {
    if (it.curRestype() != 340)
      continue;
    const ResBufChain item(it.getCurResbuf(db));
    const QVDbObjectId id = item ? ResBufHelper::getObjectId(item.get(), db) : QVDbObjectId();
    // No break here: with two scales in the xrecord the second name replaces the first, and an id
    // that opens as something else changes nothing.
    if (auto* scale = dynamic_cast<QVDbScale*>(id.openObject(QVDB::kForRead)))
      name = scale->scaleName();
  }
  return name;
}

// The name of the first unit scale of the drawing's scale list, else "1:1".
QVDB::String unitScaleName(QVDbDatabase* db) {
  auto* list = dynamic_cast<QVDbDictionary*>(db->getScaleListDictionaryId(true).openObject(QVDB::kForRead));
  if (list != nullptr) {
    std::unique_ptr<QVDbDictionaryIterator> it(list->newIterator());
    for (; it != nullptr && !it->done(); it->next()) {
      auto* scale = dynamic_cast<QVDbScale*>(it->objectId().openObject(QVDB::kForRead));
      if (scale != nullptr && scale->isUnitScale())
        return scale->scaleName();
    }
  }
  return QVDB::String(L"1:1");
}

// Looks at the iterator's first position only, which is enough to tell an empty collection from a
// filled one.
bool holdsScales(const QVDbObjectContextCollection* collection) {
  std::unique_ptr<QVDbObjectContextCollectionIterator> it(collection->newIterator());
  QVDbObjectContext* context = nullptr;
  return it != nullptr && it->getContext(context) == QVDB::eOk && context != nullptr;
}

QVDbAnnotationScale* asScale(QVDbObjectContext* context) { return dynamic_cast<QVDbAnnotationScale*>(context); }

}  // namespace

// Tries in order the scale named in the viewport's xrecord, the drawing's unit scale, the unit
// scale again after filling an empty collection, and last the collection's current context. Null
// means no database, no collection, a collection that stays empty, or a current context that is no
// annotation scale.
QVDbAnnotationScale* getViewportAnnoScale(const QVDbObject* viewport, const wchar_t* xrecordName) {
  QVDbDatabase* db = viewport != nullptr ? viewport->database() : nullptr;
  if (db == nullptr)
    return nullptr;
  const QVDB::String named = scaleNamedByViewport(viewport, xrecordName);
  QVDbObjectContextManager* manager = db->objectContextManager();
  QVDbObjectContextCollection* collection =
      manager != nullptr ? manager->contextCollection(QVDB::String(QVDB::StandardNames::kAnnotationScales)) : nullptr;
  // A name that the collection does not know falls through to the unit scale instead of failing.
  if (!named.isEmpty() && collection != nullptr)
    if (QVDbAnnotationScale* scale = asScale(collection->getContext(named)))
      return scale;
  const QVDB::String unit = unitScaleName(db);
  if (collection == nullptr)
    return nullptr;
  if (QVDbAnnotationScale* scale = asScale(collection->getContext(unit)))
    return scale;
  // A collection not filled yet takes the scale list's scales first; one
  // that stays empty has no current scale to give.
  if (!holdsScales(collection)) {
    QVDbInitializeRuntimeAnnotationCollection(db->getScaleListDictionaryId(true));
    if (!holdsScales(collection))
      return nullptr;
    // The first lookup of the unit name ran against an empty collection, so it is repeated after
    // the fill.
    if (QVDbAnnotationScale* scale = asScale(collection->getContext(unit)))
      return scale;
  }
  // Reached when the collection holds scales but none under the unit scale's name.
  return asScale(collection->currentContext(viewport));
}
