/*
 * Reads, writes and dumps the data of a lofted surface, and looks after the curves it owns. Each
 * filing method lets QVDbSurfaceImpl handle its part first, then files the transform, the loft
 * options, the solid flag and the curve records. DWG states the number of curves up front and puts
 * the options before the records, whereas DXF has no counts and tells the records apart by group
 * code. A DWG memory image carries the counts and options but no curves, and reader and writer
 * both stop at the same point for it. Curves leave the lists through forgetSubEntity before they
 * are deleted.
 */
#include "Solids/DbLoftedSurfaceImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLoftedSurface.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Solids/DbLoftOptionsImpl.h"
#include "Solids/DbSweepOptionsImpl.h"

namespace {

namespace Msg = QVDB::DbMessages;

// The DXF marker that opens this class's groups; dxfInFields looks for the same text that
// dxfOutFields writes.
constexpr wchar_t kSubclass[] = L"AcDbLoftedSurface";
// Stands in for the XML class name when the runtime class is not registered.
constexpr wchar_t kXmlName[] = L"QvDbLoftedSurface";
constexpr int kTransformGroup = 40;
constexpr int kCrossSectionGroup = 90;
constexpr int kGuideGroup = 91;
constexpr int kPathGroup = 92;
// The same number as kCrossSectionGroup, told apart by position: a 90 met by the loop in
// dxfInFields opens a cross section, while the 90 that belongs to a record is consumed inside
// readSubEntity. A record reader that left its size group behind would make the loop see one more
// cross section.
constexpr int kSizeGroup = 90;
// A sub-entity record takes at least its 32-bit number.
constexpr unsigned kLeastRecordBits = 32;

}  // namespace

QVDbLoftedSurfaceImpl::QVDbLoftedSurfaceImpl() = default;

QVDbLoftedSurfaceImpl::~QVDbLoftedSurfaceImpl() = default;

// Null when the surface's data object is of another type, because the cast is a checked one.
QVDbLoftedSurfaceImpl* QVDbLoftedSurfaceImpl::getImpl(const QVDbLoftedSurface* surface) {
  return dynamic_cast<QVDbLoftedSurfaceImpl*>(QVDbObjectImpl::getImpl(surface));
}

void QVDbLoftedSurfaceImpl::setPath(QVDbEntity* entity) {
  replaceSubEntity(m_path, entity);
}

// With three sections, index 2 replaces the last one, while index 3 changes nothing and frees the
// entity passed in. The list never grows here; appendCrossSection does that.
void QVDbLoftedSurfaceImpl::setCrossSectionAt(std::size_t index, QVDbEntity* entity) {
  // Ownership is taken before the first test, so the early return for a bad index frees the entity
  // without further code.
  std::unique_ptr<QVDbEntity> taken(entity);
  if (index >= m_crossSections.size())
    return;
  // The entry already owns this entity. Letting go of the second owner keeps it from being deleted
  // on return while the list still points to it.
  if (entity == m_crossSections[index].get()) {
    taken.release();
    return;
  }
  // Has to come before the assignment below, which deletes the old section; afterwards the pointer
  // would refer to a freed object.
  forgetSubEntity(m_crossSections[index].get());
  m_crossSections[index] = std::move(taken);
}

// Every entry is forgotten while it is still alive, and only then does clear delete them all.
// Entries may be null, so forgetSubEntity is called with null as well.
void QVDbLoftedSurfaceImpl::clearList(Entities& list) {
  for (const auto& entity : list)
    forgetSubEntity(entity.get());
  list.clear();
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbLoftedSurfaceImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The surface's own fields come first in the record, so a failure there leaves the filer at no
  // usable position for the loft's fields.
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->ReadMatrixInRowMajorOrder(m_transform);
  std::int32_t sections = 0;
  std::int32_t guides = 0;
  bool hasPath = false;
  if ((status = filer->readInt32(&sections)) != QVDB::eOk || (status = filer->readInt32(&guides)) != QVDB::eOk ||
      (status = filer->readBool(&hasPath)) != QVDB::eOk)
    return status;
  // A memory image holds the counts and the path flag like any other record, but no curve records
  // after the options.
  const bool curvesFollow = !filer->isMemoryImage();
  // Counts are tested before any list is resized, so a damaged one cannot ask for a huge
  // allocation. Three sections and two guides need at least 5 * 32 = 160 bits in the record.
  // Negatives are refused first because they would wrap in the unsigned sum: -1 and 1 would add up
  // to 0 and pass. The 64-bit sum holds even two counts of 2147483647.
  if (sections < 0 || guides < 0 ||
      (curvesFollow &&
       !filer->bitsCover(static_cast<std::uint64_t>(sections) + static_cast<std::uint64_t>(guides), kLeastRecordBits))) {
    Log::Get("core")->error(Msg::kLoftCountsBeyondDataLog, sections, guides);
    return QVDB::eDwgObjectImproperlyRead;
  }
  // The options are filled in place, value by value, so a read that fails midway leaves the
  // earlier ones already changed.
  QVDbLoftOptionsImpl& o = *m_loftOptions.getImpl();
  for (double* value : {&o.draftStart, &o.draftEnd, &o.draftStartMag, &o.draftEndMag})
    if ((status = filer->readDouble(value)) != QVDB::eOk)
      return status;
  // This order is the record's layout and must match the list in dwgOutFields. The solid flag sits
  // fourth, among the options, although it is a member of the surface.
  for (bool* value :
       {&o.arcLengthParam, &o.noTwist, &o.alignDirection, &m_solid, &o.simplify, &o.closed, &o.ruled, &o.virtualGuide})
    if ((status = filer->readBool(value)) != QVDB::eOk)
      return status;
  // The option is filed as a 16-bit number, so it is read into a short and then converted to the
  // enum.
  short normal = 0;
  if ((status = filer->readInt16(&normal)) != QVDB::eOk)
    return status;
  o.normal = static_cast<QVDbLoftOptions::NormalOption>(normal);
  // A memory image leaves the curves the surface was made from where they
  // are: a save, which images the objects, only reads them.
  if (!curvesFollow)
    return QVDB::eOk;
  // The old curves are dropped only once counts and options have been read, so an earlier failure
  // keeps them.
  clearList(m_crossSections);
  clearList(m_guides);
  // Cross sections come before guides, the order in which dwgOutFields writes them; nothing in the
  // records says which list they belong to.
  for (Entities* list : {&m_crossSections, &m_guides}) {
    const std::int32_t count = list == &m_crossSections ? sections : guides;
    // The list gets its full length with null entries first. If the third of five records fails,
    // entries 0 and 1 are filled and 2 to 4 stay null, which the rest of the class accepts.
    list->resize(static_cast<std::size_t>(count));
    for (auto& entry : *list) {
      QVDbEntity* entity = nullptr;
      if ((status = readSubEntity(filer, entity)) != QVDB::eOk)
        return status;
      entry.reset(entity);
    }
  }
  if (hasPath) {
    QVDbEntity* path = nullptr;
    if ((status = readSubEntity(filer, path)) != QVDB::eOk)
      return status;
    // The surface takes ownership of the new path, and the one held before goes.
    setPath(path);
  }
  return QVDB::eOk;
}

// Unlike the DXF writer this one does not stop at an error: the counts written up front promise a
// number of records, so writing goes on and the first failure is reported at the end.
QVDB::ErrorStatus QVDbLoftedSurfaceImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dwgOutFields(filer);
  // Keeps the earliest failure: after eOk, error A, error B the status is A. The base class's
  // status takes part too, since it is the starting value.
  auto keepFirst = [&status](QVDB::ErrorStatus next) {
    if (status == QVDB::eOk)
      status = next;
  };
  QVDbSweepOptionsImpl::WriteMatrix(filer, m_transform);
  // Null entries are counted as well, since each of them also goes through writeSubEntity below.
  filer->WriteInt32(static_cast<std::int32_t>(m_crossSections.size()));
  filer->WriteInt32(static_cast<std::int32_t>(m_guides.size()));
  filer->WriteBool(m_path != nullptr);
  const QVDbLoftOptionsImpl& o = *m_loftOptions.getImpl();
  for (double value : {o.draftStart, o.draftEnd, o.draftStartMag, o.draftEndMag})
    filer->WriteDouble(value);
  for (bool value : {o.arcLengthParam, o.noTwist, o.alignDirection, m_solid, o.simplify, o.closed, o.ruled,
                     o.virtualGuide})
    filer->WriteBool(value);
  filer->WriteInt16(static_cast<short>(o.normal));
  // The reader returns at the same point for an image, after the normal option.
  if (filer->isMemoryImage())
    return status;
  const bool allowEmpty = saveEmptyAllowed(this, filer->filerType());
  for (const Entities* list : {&m_crossSections, &m_guides})
    for (const auto& entity : *list)
      keepFirst(writeSubEntity(filer, entity.get(), allowEmpty));
  if (m_path != nullptr)
    keepFirst(writeSubEntity(filer, m_path.get(), allowEmpty));
  return status;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbLoftedSurfaceImpl::dxfInFields(QVDbDxfFiler* filer) {
  // DXF input is driven by group codes, so the groups may come in any order, apart from those that
  // belong to the matrix or to a curve record.
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker the call still succeeds, and the curves and options held before stay as
  // they are.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Each 90 or 91 group appends an entry, so curves left from an earlier read would otherwise stay
  // in front of the new ones.
  clearList(m_crossSections);
  clearList(m_guides);
  QVDbLoftOptionsImpl& o = *m_loftOptions.getImpl();
  try {
    while (!filer->atEOF()) {
      const int code = filer->nextItem();
      switch (code) {
        case kTransformGroup:
          // The loop has already taken the first of the matrix's groups. Putting it back lets
          // ReadMatrix start the run from its first value.
          filer->pushBackItem();
          if (QVDbSweepOptionsImpl::ReadMatrix(filer, kTransformGroup, m_transform) != QVDB::eOk)
            return QVDB::eBadDxfSequence;
          break;
        case 41:
          o.draftStart = filer->ReadDouble();
          break;
        case 42:
          o.draftEnd = filer->ReadDouble();
          break;
        case 43:
          o.draftStartMag = filer->ReadDouble();
          break;
        case 44:
          o.draftEndMag = filer->ReadDouble();
          break;
        case 70:
          o.normal = static_cast<QVDbLoftOptions::NormalOption>(filer->ReadInt16());
          break;
        case kCrossSectionGroup:
        case kGuideGroup: {
          // Both kinds of record are read alike; the code alone picks the list, 90 for cross
          // sections and 91 for guides.
          Entities& list = code == kCrossSectionGroup ? m_crossSections : m_guides;
          // The entry exists before its record is read, so a failed read leaves a null entry at
          // the end of the list.
          list.emplace_back();
          QVDbEntity* entity = nullptr;
          if ((status = readSubEntity(filer, entity, kSizeGroup)) != QVDB::eOk)
            return status;
          list.back().reset(entity);
          break;
        }
        case kPathGroup: {
          QVDbEntity* path = nullptr;
          if ((status = readSubEntity(filer, path, kSizeGroup)) != QVDB::eOk)
            return status;
          // A second path replaces the first, which goes with it.
          setPath(path);
          break;
        }
        case 290:
          o.arcLengthParam = filer->ReadBool();
          break;
        case 291:
          o.noTwist = filer->ReadBool();
          break;
        case 292:
          o.alignDirection = filer->ReadBool();
          break;
        case 293:
          o.simplify = filer->ReadBool();
          break;
        case 294:
          o.closed = filer->ReadBool();
          break;
        case 295:
          m_solid = filer->ReadBool();
          break;
        case 296:
          o.ruled = filer->ReadBool();
          break;
        case 297:
          o.virtualGuide = filer->ReadBool();
          break;
        // Unknown groups are passed over, so extra data in the subclass does not fail the read.
        default:
          break;
      }
    }
  } catch (const std::exception&) {
    // An exception thrown while the groups are read ends here as a status; curves and options read
    // up to then stay in the surface.
    Log::Get("base")->critical(Msg::kInternalErrorLog, "dxfInFields", __FILE__, __LINE__);
    return QVDB::eBadDxfSequence;
  }
  return QVDB::eOk;
}

// Stops at the first failure. DXF announces no number of curves, so no earlier count is left
// unfulfilled.
QVDB::ErrorStatus QVDbLoftedSurfaceImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::ErrorStatus status = QVDbSurfaceImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  if ((status = QVDbSweepOptionsImpl::WriteMatrix(filer, kTransformGroup, m_transform)) != QVDB::eOk)
    return status;
  // Decided once for the whole surface, so that sections, guides and path are all written by the
  // same rule.
  const bool allowEmpty = saveEmptyAllowed(this, filer->filerType());
  for (const auto& entity : m_crossSections)
    if ((status = writeSubEntity(filer, kCrossSectionGroup, entity.get(), allowEmpty, kSizeGroup)) != QVDB::eOk)
      return status;
  for (const auto& entity : m_guides)
    if ((status = writeSubEntity(filer, kGuideGroup, entity.get(), allowEmpty, kSizeGroup)) != QVDB::eOk)
      return status;
  // The presence of group 92 is itself the sign of a path; there is no flag for it as there is in
  // DWG.
  if (m_path != nullptr && (status = writeSubEntity(filer, kPathGroup, m_path.get(), allowEmpty, kSizeGroup)) !=
                               QVDB::eOk)
    return status;
  const QVDbLoftOptionsImpl& o = *m_loftOptions.getImpl();
  // The codes from here on must agree with the cases in dxfInFields, which finds each value by its
  // code and not by its place.
  filer->WriteInt16(70, static_cast<short>(o.normal));
  filer->WriteDouble(41, o.draftStart);
  filer->WriteDouble(42, o.draftEnd);
  filer->WriteDouble(43, o.draftStartMag);
  filer->WriteDouble(44, o.draftEndMag);
  filer->WriteBool(290, o.arcLengthParam);
  filer->WriteBool(291, o.noTwist);
  filer->WriteBool(292, o.alignDirection);
  filer->WriteBool(293, o.simplify);
  filer->WriteBool(294, o.closed);
  filer->WriteBool(295, m_solid);
  filer->WriteBool(296, o.ruled);
  filer->WriteBool(297, o.virtualGuide);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbLoftedSurfaceImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  // The base class's part of the dump comes first, as in the DWG and DXF writers.
  QVDbSurfaceImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbLoftedSurface::desc();
  // The name comes from the registered class when there is one, so the dump also works with the
  // class unregistered.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteBool(m_solid, L"Solid", -1, false);
  QVDB::WriteXmlDump(filer, m_transform, L"LoftEntityTransform", -1);
  // No filer type is at hand for a dump, so the question is put as for a save to a file.
  const bool allowEmpty = saveEmptyAllowed(this, QVDB::kFileFiler);
  // Curves go into a child filer of their own, and when none is supplied the list is left out
  // while the dump goes on.
  if (IQVXmlDBFiler* sections = filer.AddChildFiler(L"CrossSections"))
    for (const auto& entity : m_crossSections)
      writeSubEntity(*sections, entity.get(), allowEmpty, QVDB::String());
  if (IQVXmlDBFiler* guides = filer.AddChildFiler(L"Guides"))
    for (const auto& entity : m_guides)
      writeSubEntity(*guides, entity.get(), allowEmpty, QVDB::String());
  // The path is written straight under the surface with a name of its own, as there is at most
  // one.
  if (m_path != nullptr)
    writeSubEntity(filer, m_path.get(), allowEmpty, QVDB::String(L"path"));
  IQVXmlDBFiler* options = filer.AddChildFiler(L"LoftOpions");
  // Leaves the whole method, which works because the options are the last block; anything added
  // after them would be skipped in this case.
  if (options == nullptr)
    return;
  QVDbLoftOptionsImpl& o = *m_loftOptions.getImpl();
  std::int16_t normal = static_cast<std::int16_t>(o.normal);
  options->WriteInt16(normal, L"Normal", -1, false);
  options->WriteDouble(o.draftStart, L"DraftStart", -1, false);
  options->WriteDouble(o.draftEnd, L"DraftEnd", -1, false);
  options->WriteDouble(o.draftStartMag, L"DraftStartMag", -1, false);
  options->WriteDouble(o.draftEndMag, L"DraftEndMag", -1, false);
  options->WriteBool(o.arcLengthParam, L"ArcLengthParam", -1, false);
  options->WriteBool(o.noTwist, L"NoTwist", -1, false);
  options->WriteBool(o.alignDirection, L"AlignDirection", -1, false);
  options->WriteBool(o.simplify, L"Simplify", -1, false);
  options->WriteBool(o.closed, L"Closed", -1, false);
  options->WriteBool(o.ruled, L"Ruled", -1, false);
  options->WriteBool(o.virtualGuide, L"VirtualGuide", -1, false);
}
