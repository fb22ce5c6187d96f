/*
 * Reads, writes, dumps and repairs a drawing layout: its name, block, limits, UCS and two viewport
 * lists. m_viewports gives the viewports their numbers, and m_activity orders them with the active
 * one in front. Reading fills the lists or leaves just the last active id behind; convertOnLoad
 * then does the work that needs other objects, and validateLists brings the lists in line with the
 * block's entities before they are used. The model layout's active viewport comes from the
 * viewport table instead. LayoutVpIter walks a list in place, without a copy, so the layout must
 * outlive it.
 */
#include "SymbolTables/DbLayoutImpl.h"

#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/KindCast.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordIterator.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Database/SaveLeftOut.h"
#include "Entities/DbViewportImpl.h"
#include "SymbolTables/LayoutBlocks.h"
#include "SymbolTables/StandardNames.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// The DXF subclass marker that dxfOutFields writes and dxfInFields looks for, so the two must keep
// sharing it.
constexpr wchar_t kClassName[] = L"AcDbLayout";
constexpr wchar_t kXmlName[] = L"QvDbLayout";
// From R2004 on the viewports are filed with the layout; up to AC1015 a
// paper space's lists are built from its block after loading; R14 files do
// not bind a block to its layout; from AC1027 on the thumbnail is in the
// data storage; up to AC1024 it may be in an xrecord of the layout.
constexpr int kViewportsFrom = 24;
// Has to stay one below kViewportsFrom: a version for which dwgInFields reads no lists is one for
// which convertOnLoad may build them.
constexpr int kLastVxtabVersion = 23;
constexpr int kLastUnboundVersion = 21;
constexpr int kDataStorageThumbnailFrom = 30;
// Pairs with kDataStorageThumbnailFrom, so that a version takes its thumbnail from one of the two
// places.
constexpr int kLastXrecordThumbnail = 29;
// From the R2007 pre-release on the model layout hands its last active
// viewport to the viewport table.
constexpr int kTableActiveViewportFrom = 26;
// The mark that keeps a layout's anonymous block when anonymous blocks are
// renumbered.
constexpr unsigned kKeepBlockMark = 0x40;
// A thumbnail xrecord's bytes, and the room made for them at once.
constexpr int kThumbnailChunkCode = 310;
// A first reservation, not a limit: longer thumbnails still grow past it.
constexpr unsigned kThumbnailCapacity = 32767;
// Characters that a layout name cannot hold.
constexpr wchar_t kForbidden[] = L"<>/\\\":;?*|,=`";

// True for a memory image too when its filer has the file type, so callers ask isMemoryImage()
// separately where the two differ.
bool isFileFiler(const QVDbFiler* filer) { return filer->filerType() == QVDB::kFileFiler; }

// Null when the layout is in no database; the setters below then fall back to the layout's own
// fields.
QVDbDatabaseHeader* headerOf(QVDbDatabase* db) {
  return db != nullptr ? &QVDbDatabaseImpl::getImpl(db)->header() : nullptr;
}

// Drops the first entry equal to id and puts id in front: [A, B, C] with C gives [C, A, B]. An id
// that is not in the list is added. The id must not be a reference into the list itself, since
// erasing shifts the elements under it.
void moveToFront(QVDbObjectIdArray& list, const QVDbObjectId& id) {
  unsigned at = 0;
  if (list.find(id, at))
    list.erase(list.begin() + at);
  list.insert(list.begin(), id);
}

// Drops order and duplicates, for comparing lists by what they hold.
std::set<QVDbObjectId> asSet(const QVDbObjectIdArray& ids) { return std::set<QVDbObjectId>(ids.begin(), ids.end()); }

// A viewport of a block: its id as the block holds it (an erased object may
// have given up its own) and the entity.
struct BlockViewport {
  QVDbObjectId id;
  const QVDbViewport* viewport;
};

// The viewports among the block's entities, in block order; false when the
// block does not open or holds an entity that does not open (of a type
// without a class), so that its viewports are not known.
bool blockViewports(const QVDbObjectId& block, std::vector<BlockViewport>& viewports) {
  // Erased viewports are included, so callers that want live ones must filter. On false the vector
  // may hold old entries or a part of the new ones and must not be used.
  QVDbObjectIdArray ids;
  if (!QVDbLayoutBlocks::current().entityIds(block, ids))
    return false;
  viewports.clear();
  for (const QVDbObjectId& id : ids) {
    // Opened even if erased: a plain open would fail on an erased entity and make the whole block
    // count as unknown.
    auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead, true));
    if (entity == nullptr)
      return false;
    if (auto* viewport = dynamic_cast<QVDbViewport*>(entity))
      viewports.push_back({id, viewport});
  }
  return true;
}

}  // namespace

QVDbLayoutImpl::~QVDbLayoutImpl() = default;

QVDbLayoutImpl* QVDbLayoutImpl::getImpl(const QVDbLayout* layout) {
  return static_cast<QVDbLayoutImpl*>(QVDbObjectImpl::getImpl(layout));
}

// Compares block ids while both are known, and otherwise relies on the plot settings' own answer.
// That fallback matters while the block reference is null, as activeViewportId needs it during a
// save.
bool QVDbLayoutImpl::isModelLayout() const {
  QVDbDatabase* db = database();
  if (db != nullptr && !db->getModelSpaceId().isNull() && !m_blockTableRecordId.isNull())
    return m_blockTableRecordId == db->getModelSpaceId();
  return QVDbPlotSettingsImpl::isModelLayout();
}

// An empty name holds none of the forbidden characters and is accepted, so a caller that needs a
// name must test for that itself.
bool QVDbLayoutImpl::isValidLayoutName(const QVDB::String& name, QVDbDatabase*) {
  for (const wchar_t* c = kForbidden; *c != 0; ++c)
    if (name.find(*c, 0) != QVDB::String::npos)
      return false;
  return true;
}

// Builds a file name from the layout name and the handle of its block. The handle keeps layouts
// apart whose blocks differ: "A+B" with block handle 0x1F gives "A%2BB_0x1f.xml".
QVDB::String QVDbLayoutImpl::drawingFileName() const {
  QVDB::String file;
  const wchar_t* name = m_layoutName.c_str();
  for (unsigned i = 0; i < m_layoutName.length(); ++i) {
    const wchar_t c = name[i];
    // Characters above 0x7F stay as they are. The cast to unsigned makes that hold where wchar_t
    // is signed as well. The percent sign is not plain, so an escape cannot be confused with text
    // of the name.
    const bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                       c == L' ' || c == L'-' || c == L'_' || c == L'.' || static_cast<unsigned long>(c) > 0x7F;
    if (plain) {
      file += c;
      continue;
    }
    // Just enough room for the percent sign, two hex digits and the terminator; it suffices
    // because what gets here is at most 0x7F.
    wchar_t escaped[4];
    std::swprintf(escaped, 4, L"%%%02X", static_cast<unsigned>(c));
    file += escaped;
  }
  // A 64-bit handle needs at most 16 digits, which with the prefix, the suffix and the terminator
  // makes 24 characters.
  wchar_t handle[32];
  std::swprintf(handle, 32, L"_0x%llx.xml",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(m_blockTableRecordId.handle())));
  file += handle;
  return file;
}

// --- limits and extents

void QVDbLayoutImpl::setLIMMIN(const QVGePoint2d& point) {
  // The limits of the model space and of the current paper space live in the database header, so a
  // layout on one of these blocks sets the header and leaves m_limMin alone. Any other layout, or
  // one without a database, sets its own field. The three setters that follow choose the same way.
  QVDbDatabaseHeader* h = headerOf(database());
  if (h != nullptr && m_blockTableRecordId == database()->getModelSpaceId())
    h->m_LIMMIN = point;
  else if (h != nullptr && m_blockTableRecordId == database()->getPaperSpaceId())
    h->m_PLIMMIN = point;
  else
    m_limMin = point;
}

void QVDbLayoutImpl::setLIMMAX(const QVGePoint2d& point) {
  QVDbDatabaseHeader* h = headerOf(database());
  if (h != nullptr && m_blockTableRecordId == database()->getModelSpaceId())
    h->m_LIMMAX = point;
  else if (h != nullptr && m_blockTableRecordId == database()->getPaperSpaceId())
    h->m_PLIMMAX = point;
  else
    m_limMax = point;
}

void QVDbLayoutImpl::setEXTMIN(const QVGePoint3d& point) {
  QVDbDatabaseHeader* h = headerOf(database());
  if (h != nullptr && m_blockTableRecordId == database()->getModelSpaceId())
    h->m_EXTMIN = point;
  else if (h != nullptr && m_blockTableRecordId == database()->getPaperSpaceId())
    h->m_PEXTMIN = point;
  else
    m_extMin = point;
}

void QVDbLayoutImpl::setEXTMAX(const QVGePoint3d& point) {
  QVDbDatabaseHeader* h = headerOf(database());
  if (h != nullptr && m_blockTableRecordId == database()->getModelSpaceId())
    h->m_EXTMAX = point;
  else if (h != nullptr && m_blockTableRecordId == database()->getPaperSpaceId())
    h->m_PEXTMAX = point;
  else
    m_extMax = point;
}

// --- the active viewport of the model layout

void QVDbLayoutImpl::handActiveViewportToTable(const QVDbObjectId& id, const char* warning) const {
  // Changes the table, not the layout, which is why it can be const. Without a database or a table
  // that opens, nothing is set, but the warning is still logged. A null warning logs nothing, for
  // callers that have logged their own.
  QVDbDatabase* db = database();
  if (db != nullptr)
    if (auto* table = db->viewportTableId().openObject<QVDbViewportTable>(QVDB::kForWrite)) {
      try {
        table->setActiveViewport(id);
      } catch (const std::exception&) {
        // A viewport the table does not hold leaves its order as it is.
      }
    }
  if (warning != nullptr)
    Log::Get("base")->warn("%s", warning);
}

// --- DWG

QVDB::ErrorStatus QVDbLayoutImpl::dwgInFields(QVDbDwgFiler* filer) {
  // Up to the named UCS the reads follow the writes of dwgOutFields one by one. A DWG stream has
  // no field tags, so a field moved here must move there too.
  const QVDB::ErrorStatus status = QVDbPlotSettingsImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_layoutName = filer->ReadString();
  m_blockTableRecordId = filer->ReadSoftPointerId();
  m_tabOrder = filer->ReadInt32();
  // Kept as 16 unsigned bits, so that a set top bit does not spread as a sign: a read -32768
  // becomes 0x8000.
  m_layoutFlags = static_cast<std::uint16_t>(filer->ReadInt16());
  m_activity.clear();
  QVDbObjectId last;
  // The last active viewport is in the stream for a file but not for a memory image. dwgOutFields
  // writes it under the same condition; if the two differed, every later field would be read out
  // of place.
  if (isFileFiler(filer) && !filer->isMemoryImage()) {
    last = filer->ReadSoftPointerId();
    // A layout being read may not have a database of its own yet; the filer's then serves for the
    // comparison with model space.
    QVDbDatabase* db = database() != nullptr ? database() : filer->database();
    if (!last.isNull() && db != nullptr && !m_blockTableRecordId.isNull() &&
        m_blockTableRecordId == db->getModelSpaceId()) {
      // The model layout's active viewport is the viewport table's.
      if (filer->versionFrom(kTableActiveViewportFrom))
        handActiveViewportToTable(last, QVDB::DbMessages::kActiveViewportIsNotSetLog);
      // Cleared for older versions too, where nothing is handed over, so that the model layout
      // keeps no active viewport of its own.
      last = QVDbObjectId();
    }
  }
  m_insBase = filer->ReadPoint3d();
  m_limMin = filer->ReadPoint2d();
  m_limMax = filer->ReadPoint2d();
  m_origin = filer->ReadPoint3d();
  m_xAxis = filer->ReadVector3d();
  m_yAxis = filer->ReadVector3d();
  m_elevation = filer->ReadDouble();
  m_orthoViewType = filer->ReadInt16();
  m_extMin = filer->ReadPoint3d();
  m_extMax = filer->ReadPoint3d();
  m_baseUcsId = filer->ReadHardPointerId();
  m_namedUcsId = filer->ReadHardPointerId();
  m_viewports.clear();
  // An image restores both lists exactly as they were, erased ids included, with nothing filtered
  // or derived.
  if (filer->isMemoryImage())
    return dwgInLists(filer);
  if (!filer->versionFrom(kViewportsFrom)) {
    // No viewport list in these versions. The single entry holds the last active viewport until
    // buildListsFromVXTAB or validateLists builds the real lists and puts it in front.
    m_activity.push_back(last);
    return QVDB::eOk;
  }
  const auto readList = [&](QVDbObjectIdArray& list) {
    const int count = filer->ReadInt32();
    // The count is checked against the remaining data before the loop, so a damaged one ends the
    // read with an error and not with a long run of false references.
    if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), kMinReferenceBits)) {
      Log::Get("core")->error(QVDB::DbMessages::kViewportsBeyondDataLog,
                              static_cast<unsigned long long>(objectId().handle()), count);
      return false;
    }
    for (int i = 0; i < count; ++i) {
      const QVDbObjectId id = filer->ReadSoftPointerId();
      // Erased viewports are dropped on reading, except from an undo record, which brings them
      // back in their places.
      if (!id.isErased() || filer->filerType() == QVDB::kUndoFiler)
        list.push_back(id);
    }
    return true;
  };
  if (!readList(m_viewports))
    return QVDB::eDwgObjectImproperlyRead;
  if (!isFileFiler(filer)) {
    if (!readList(m_activity))
      return QVDB::eDwgObjectImproperlyRead;
  } else {
    // A file has the viewport list and the last active id but no activity order, so the order is
    // rebuilt from these two.
    deriveActivity(last);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLayoutImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbPlotSettingsImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // An image takes the lists as they are; a file's writer brings them in
  // line with the block first.
  const bool image = filer->isMemoryImage();
  if (filer->filerType() != QVDB::kIdXlateFiler && !image)
    validateLists();
  filer->WriteString(m_layoutName);
  // A hard reference keeps its target from being purged, so a purge sees the layout's block as in
  // use; elsewhere the reference is soft.
  if (filer->filerType() == QVDB::kPurgeFiler)
    filer->WriteHardPointerId(m_blockTableRecordId);
  else
    filer->WriteSoftPointerId(m_blockTableRecordId);
  filer->WriteInt32(m_tabOrder);
  filer->WriteInt16(static_cast<short>(m_layoutFlags));
  if (isFileFiler(filer) && !image) {
    validateLists();
    // This is the id that dwgInFields reads back as the last active viewport. The lists are
    // validated just before, so that it is a viewport the block holds now.
    filer->WriteSoftPointerId(firstLiveActivity());
  }
  filer->WritePoint3d(m_insBase);
  filer->WritePoint2d(m_limMin);
  filer->WritePoint2d(m_limMax);
  filer->WritePoint3d(m_origin);
  filer->WriteVector3d(m_xAxis);
  filer->WriteVector3d(m_yAxis);
  filer->WriteDouble(m_elevation);
  filer->WriteInt16(static_cast<short>(m_orthoViewType));
  filer->WritePoint3d(m_extMin);
  filer->WritePoint3d(m_extMax);
  filer->WriteHardPointerId(m_baseUcsId);
  filer->WriteHardPointerId(m_namedUcsId);
  if (image) {
    dwgOutLists(filer);
    return QVDB::eOk;
  }
  if (!filer->versionFrom(kViewportsFrom))
    return QVDB::eOk;
  if (!isFileFiler(filer))
    QV_NOT_IMPLEMENTED("dwgOutFields");
  validateLists();
  int count = 0;
  for (const QVDbObjectId& id : m_viewports) {
    if (id.isErased())
      continue;
    filer->WriteSoftPointerId(id);
    ++count;
  }
  filer->WriteInt32(count);
  return QVDB::eOk;
}

// Both lists of a memory image, every id in its place.
void QVDbLayoutImpl::dwgOutLists(QVDbDwgFiler* filer) const {
  // The order, viewports and then activity, is the one dwgInLists expects. Null and erased ids are
  // written too, so that each count equals the size of its list.
  for (const QVDbObjectIdArray* list : {&m_viewports, &m_activity}) {
    filer->WriteInt32(static_cast<int>(list->size()));
    for (const QVDbObjectId& id : *list)
      filer->WriteSoftPointerId(id);
  }
}

QVDB::ErrorStatus QVDbLayoutImpl::dwgInLists(QVDbDwgFiler* filer) {
  for (QVDbObjectIdArray* list : {&m_viewports, &m_activity}) {
    list->clear();
    const int count = filer->ReadInt32();
    // The same check as for the lists of a file, but without a log entry; the caller gets just the
    // error status.
    if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), kMinReferenceBits))
      return QVDB::eDwgObjectImproperlyRead;
    for (int i = 0; i < count; ++i)
      list->push_back(filer->ReadSoftPointerId());
  }
  return QVDB::eOk;
}

// --- DXF

QVDB::ErrorStatus QVDbLayoutImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbPlotSettingsImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Data without this subclass is no error: the layout keeps the values it has.
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  m_viewports.clear();
  m_activity.clear();
  // One null entry gives group 331 a slot to fill. With m_viewports empty the lengths differ, so
  // validateLists later rebuilds both lists and uses the slot for the active viewport: [V] and a
  // block holding A and V give the viewports [A, V] and the activity [V, A].
  m_activity.push_back(QVDbObjectId());
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 1:
        m_layoutName = filer->ReadString();
        break;
      case 10:
        filer->ReadPoint2d(m_limMin);
        break;
      case 11:
        filer->ReadPoint2d(m_limMax);
        break;
      case 12:
        filer->ReadPoint3d(m_insBase);
        break;
      case 13:
        filer->ReadPoint3d(m_origin);
        break;
      case 14:
        filer->ReadPoint3d(m_extMin);
        break;
      case 15:
        filer->ReadPoint3d(m_extMax);
        break;
      case 16:
        filer->ReadVector3d(m_xAxis);
        break;
      case 17:
        filer->ReadVector3d(m_yAxis);
        break;
      case 70:
        m_layoutFlags = static_cast<std::uint16_t>(filer->ReadInt16());
        break;
      case 71:
        m_tabOrder = filer->ReadInt16();
        break;
      case 72:
        m_plotPaperUnits = filer->ReadInt16();
        break;
      case 76:
        m_orthoViewType = filer->ReadInt16();
        break;
      case 146:
        m_elevation = filer->ReadDouble();
        break;
      case 330:
        m_blockTableRecordId = filer->ReadObjectId();
        break;
      case 331: {
        QVDbObjectId id = filer->ReadObjectId();
        QVDbDatabase* db = database() != nullptr ? database() : filer->database();
        // A 331 before the block is not known to be the model layout's.
        if (isFileFiler(filer) && !id.isNull() && db != nullptr && !m_blockTableRecordId.isNull() &&
            m_blockTableRecordId == db->getModelSpaceId()) {
          // The version decides just whether the table gets the viewport. In both cases the id is
          // nulled below, so the model layout's slot stays empty.
          if (filer->versionFrom(kTableActiveViewportFrom)) {
            Log::Get("base")->warn("%s", QVDB::DbMessages::kActiveViewportNotSetLog);
            // No warning is passed because it has been logged on the line above.
            handActiveViewportToTable(id, nullptr);
          }
          id = QVDbObjectId();
        }
        m_activity[0] = id;
        break;
      }
      case 345:
        m_namedUcsId = filer->ReadObjectId();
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

// The reader goes by group codes, so most groups could be written in another order; the block and
// the active viewport could not.
QVDB::ErrorStatus QVDbLayoutImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbPlotSettingsImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(QVDB::String(kClassName));
  filer->WriteString(1, m_layoutName);
  filer->WriteInt16(70, static_cast<short>(m_layoutFlags));
  filer->WriteInt16(71, static_cast<short>(m_tabOrder));
  filer->WritePoint2d(10, m_limMin);
  filer->WritePoint2d(11, m_limMax);
  filer->WritePoint3d(12, m_insBase);
  filer->WritePoint3d(14, m_extMin);
  filer->WritePoint3d(15, m_extMax);
  filer->WriteDouble(146, m_elevation);
  filer->WritePoint3d(13, m_origin);
  filer->WriteVector3d(16, m_xAxis);
  filer->WriteVector3d(17, m_yAxis);
  filer->WriteInt16(76, static_cast<short>(m_orthoViewType));
  // The block has to come before group 331: dxfInFields needs it to tell whether the active
  // viewport is the model layout's.
  filer->WriteObjectId(330, m_blockTableRecordId);
  const QVDbObjectId active = activeViewportId();
  if (!active.isNull())
    filer->WriteObjectId(331, active);
  // Null UCS references are left out, and a reader that meets no group 345 or 346 keeps what it
  // had.
  if (!m_namedUcsId.isNull())
    filer->WriteObjectId(345, m_namedUcsId);
  if (!m_baseUcsId.isNull())
    filer->WriteObjectId(346, m_baseUcsId);
  return QVDB::eOk;
}

// --- XML

void QVDbLayoutImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbPlotSettingsImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbLayout::desc();
  // The registered class gives the name in the dump; kXmlName stands in while no class is
  // registered.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_layoutName, L"Name", 1);
  QVDB::WriteXmlDump(filer, m_layoutFlags, L"Flags", 70);
  // A 16-bit copy, so that the dump shows the same value as group 71 in DXF.
  short tabOrder = static_cast<short>(m_tabOrder);
  QVDB::WriteXmlDump(filer, tabOrder, L"TabOrder", 71);
  QVDB::WriteXmlDump(filer, m_limMin, L"LimMin", 10);
  QVDB::WriteXmlDump(filer, m_limMax, L"LimMax", 11);
  QVDB::WriteXmlDump(filer, m_insBase, L"InsBase", 12);
  QVDB::WriteXmlDump(filer, m_extMin, L"ExtMin", 14);
  QVDB::WriteXmlDump(filer, m_extMax, L"ExtMax", 15);
  QVDB::WriteXmlDump(filer, m_elevation, L"UcsElevation", 146);
  QVDB::WriteXmlDump(filer, m_origin, L"UcsOrigin", 13);
  QVDB::WriteXmlDump(filer, m_xAxis, L"UcsXAxisDir", 16);
  QVDB::WriteXmlDump(filer, m_yAxis, L"UcsYAxisDir", 17);
  short orthoViewType = static_cast<short>(m_orthoViewType);
  QVDB::WriteXmlDump(filer, orthoViewType, L"UcsOrthoViewType", 76);
  QVDB::WriteXmlDump(filer, m_blockTableRecordId, L"PaperSpaceId", 330);
  // Taken from the viewport table for the model layout and from the activity list otherwise. Null
  // ids are dumped as well, unlike in dxfOutFields.
  QVDbObjectId active = activeViewportId();
  QVDB::WriteXmlDump(filer, active, L"ActiveViewportId", 331);
  QVDB::WriteXmlDump(filer, m_namedUcsId, L"NamedUcsId", 345);
  QVDB::WriteXmlDump(filer, m_baseUcsId, L"BaseUcsId", 346);
}

// --- before saving

namespace {

// Whether a save or the dump may take `id` for the block of `layout`: a
// block it holds that serves no other layout.
QVDbBlockTableRecordImpl* freeLayoutBlock(const QVDbObjectId& id, const QVDbObjectId& layout) {
  if (id.isNull() || id.isErased())
    return nullptr;
  auto* block = dynamic_cast<QVDbBlockTableRecord*>(id.openObject(QVDB::kForWrite));
  QVDbBlockTableRecordImpl* impl = block != nullptr ? QVDbBlockTableRecordImpl::getImpl(block) : nullptr;
  if (impl == nullptr)
    return nullptr;
  // An erased layout has no more claim to its block, so the block counts as free. A block that
  // already points to this layout may be taken again.
  const QVDbObjectId& owner = impl->layoutId();
  return owner.isNull() || owner == layout || owner.isErased() ? impl : nullptr;
}

}  // namespace

// Looks for a block to replace this layout's erased one: first a free block of the same name,
// then, if the name is a paper space name, the one free paper space block there is. Returns null
// when there is none or the choice is not clear.
QVDbObjectId QVDbLayoutImpl::blockStandingIn() const {
  QVDbDatabase* db = database();
  // Opened although erased, because its name is what the search goes by.
  const auto* failed = db != nullptr && m_blockTableRecordId.isErased()
                           ? dynamic_cast<const QVDbBlockTableRecord*>(m_blockTableRecordId.openObject(QVDB::kForRead, true))
                           : nullptr;
  auto* table = failed != nullptr ? dynamic_cast<QVDbSymbolTable*>(db->getBlockTableId().openObject(QVDB::kForRead))
                                  : nullptr;
  if (table == nullptr || failed->getName().isEmpty())
    return QVDbObjectId();
  QVDbObjectId named;
  // The lookup by name may find the erased block itself, which cannot stand in for itself.
  if (table->getAt(failed->getName().c_str(), named) == QVDB::eOk && named != m_blockTableRecordId &&
      freeLayoutBlock(named, objectId()) != nullptr)
    return named;
  if (!isKindOfBlockPaperSpaceName(failed->getName(), QVDB::kDHL_1032))
    return QVDbObjectId();
  QVDbSymbolTableIterator* raw = nullptr;
  if (table->newIterator(raw) != QVDB::eOk || raw == nullptr)
    return QVDbObjectId();
  QVDbObjectId found;
  // The iterator is owned here, so the early return below frees it too.
  for (std::unique_ptr<QVDbSymbolTableIterator> it(raw); !it->done(); it->step()) {
    QVDbObjectId id;
    it->getRecordId(id);
    const auto* block = dynamic_cast<const QVDbBlockTableRecord*>(id.openObject(QVDB::kForRead));
    // The database's current paper space is passed over even if it is free, as are blocks that
    // serve another layout.
    if (block == nullptr || id == db->getPaperSpaceId() ||
        !isKindOfBlockPaperSpaceName(block->getName(), QVDB::kDHL_1032) || freeLayoutBlock(id, objectId()) == nullptr)
      continue;
    // A second candidate ends the search with null. With one free paper space block the layout
    // takes it; with two, nothing tells which held its entities.
    if (!found.isNull())
      return QVDbObjectId();
    found = id;
  }
  return found;
}

// Links block and layout in both directions and returns the layout the block pointed to before.
// That other layout is not changed and still names the block. Null means that the block had no
// layout or did not open, and in the latter case nothing is changed.
QVDbObjectId QVDbLayoutImpl::takeBlock(const QVDbObjectId& block) {
  QVDbObjectId before;
  auto* record = dynamic_cast<QVDbBlockTableRecord*>(block.openObject(QVDB::kForWrite));
  if (record == nullptr)
    return before;
  QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(record);
  before = impl->layoutId();
  impl->setLayoutId(objectId());
  m_blockTableRecordId = block;
  return before;
}

void QVDbLayoutImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (leftOutBySave(m_blockTableRecordId)) {
    const QVDbObjectId standIn = blockStandingIn();
    if (standIn.isNull()) {
      // Only marked erased: the put-back brings it back as it was.
      setErased(true);
      return;
    }
    // The block holds the entities, not the fields, of the one not read.
    takeBlock(standIn);
    if (const auto* block = QVDB::kindCast<QVDbObject>(standIn.openObject(QVDB::kForRead)))
      QVDbDatabaseImpl::leftOutByVersionOf(block);
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  }
  QVDbPlotSettingsImpl::convertOnSave(object, type, version);
}

// --- after loading

void QVDbLayoutImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // Opened even if erased. If there is no block at all, nothing below is done, and the thumbnail
  // is not read either.
  auto* block = dynamic_cast<QVDbBlockTableRecord*>(m_blockTableRecordId.openObject(QVDB::kForWrite, true));
  if (block == nullptr)
    return;
  if (QVDbStub* stub = QVDbObjectImpl::getImpl(block)->stub())
    stub->SetFlags(kKeepBlockMark, kKeepBlockMark);
  QVDbObjectImpl::convertOnLoad(object, type, version);
  if (auto* dictionary = dynamic_cast<QVDbDictionary*>(block->extensionDictionary().openObject(QVDB::kForWrite))) {
    QVDbObject* selfRef = nullptr;
    if (dictionary->getAt(QVDB::StandardNames::kAcadLayoutSelfRef, selfRef, QVDB::kForWrite) == QVDB::eOk) {
      // The entry is erased before its key is removed, so that no object stays behind without an
      // owner. The block's dictionary is released after that.
      if (selfRef != nullptr)
        selfRef->erase(true);
      dictionary->remove(QVDB::StandardNames::kAcadLayoutSelfRef);
    }
    block->releaseExtensionDictionary();
  }
  QVDbDatabase* db = database();
  // Just the current paper space gets its order from the viewports' own numbers here. Other
  // layouts of these versions keep the lone entry from dwgInFields until validateLists builds
  // their lists in block order.
  if (type == QVDB::kDwg && version <= kLastVxtabVersion && db != nullptr &&
      m_blockTableRecordId == db->getPaperSpaceId())
    buildListsFromVXTAB(db);
  // These files leave the block without its layout, so the link back is set here.
  if (version <= kLastUnboundVersion)
    QVDbLayoutBlocks::current().setLayoutId(m_blockTableRecordId, objectId());
  if (version >= kDataStorageThumbnailFrom && db != nullptr) {
    const std::shared_ptr<QVDbRWStream> stream = QVDbDatabaseImpl::getImpl(db)->dsRecordsSet().extractDsAcisData(
        kDsThumbnailRecord, objectId().handle());
    // A missing or empty record leaves the PNG as it is.
    if (stream && stream->GetSize() != 0) {
      QVDB::BinaryData& png = m_thumbnail.png();
      png.resize(static_cast<unsigned>(stream->GetSize()));
      // Back to the start first, since the stream may not stand there when it is handed out.
      stream->Seek(0, QVDB::kSeekFromStart);
      stream->GetBytes(png.data(), png.size());
    }
  }
  auto* own = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForWrite));
  if (own == nullptr)
    return;
  QVDbObject* entry = nullptr;
  if (own->getAt(QVDB::StandardNames::kLayoutThumbnail, entry, QVDB::kForWrite) != QVDB::eOk || entry == nullptr)
    return;
  // The version decides whether the bytes are taken; the entry itself is erased and removed below
  // in any case.
  if (auto* xrecord = dynamic_cast<QVDbXrecord*>(entry); xrecord != nullptr && version <= kLastXrecordThumbnail) {
    QVDB::BinaryData& bmp = m_thumbnail.bmp();
    bmp.clear();
    if (bmp.capacity() < kThumbnailCapacity)
      bmp.reserve(kThumbnailCapacity);
    // Joins the leading run of binary chunks and stops at the first item with another code: 310,
    // 310, 90, 310 gives the first two.
    for (QVDbXrecordIterator it(xrecord); !it.done() && it.curRestype() == kThumbnailChunkCode; it.next()) {
      const ResBufChain item(it.getCurResbuf(db));
      if (const QVDB::BinaryData* chunk = item ? ResBufHelper::getBinaryData(item.get()) : nullptr)
        for (unsigned char byte : *chunk)
          bmp.push_back(byte);
    }
  }
  entry->erase(true);
  own->remove(QVDB::StandardNames::kLayoutThumbnail);
  object->releaseExtensionDictionary();
}

// --- viewport lists

QVDbObjectId QVDbLayoutImpl::firstLiveActivity() const {
  // Erased entries stay in the list but are passed over, so the next live viewport counts as
  // active. Null if there is none.
  for (const QVDbObjectId& id : m_activity)
    if (!id.isErased())
      return id;
  return QVDbObjectId();
}

// Brings both lists in line with the block, and changes them though it is const, so even a plain
// query may rebuild them. It may therefore also change a list that an iterator is walking.
void QVDbLayoutImpl::validateLists() const {
  const bool sameLength = m_viewports.size() == m_activity.size();
  // A model layout's lists are not rebuilt from its block; lists that do not match in length are
  // emptied.
  if (database() != nullptr && isModelLayout()) {
    if (!sameLength) {
      m_viewports.clear();
      m_activity.clear();
    }
    return;
  }
  std::vector<BlockViewport> viewports;
  // If the block's viewports are not known, the lists stay untouched: rebuilding from a partial
  // answer would lose entries.
  if (!blockViewports(m_blockTableRecordId, viewports))
    return;
  QVDbObjectIdArray ids;
  for (const BlockViewport& viewport : viewports)
    ids.push_back(viewport.id);
  // Lists of the block's viewports stay, in the order they give them.
  const std::set<QVDbObjectId> held = asSet(ids);
  // Lengths are compared as well as sets because a set hides duplicates.
  if (sameLength && m_viewports.size() == ids.size() && asSet(m_viewports) == held && asSet(m_activity) == held)
    return;
  // Copied before the lists are replaced, so that the active viewport survives. If the block holds
  // A, B and C and the activity was [C, A], the new lists are [A, B, C] and [C, A, B].
  const QVDbObjectId active = m_activity.empty() ? QVDbObjectId() : m_activity[0];
  m_viewports = ids;
  m_activity = ids;
  // An active viewport that the block no longer holds is dropped, and the first in block order
  // takes its place.
  if (!active.isNull() && !m_activity.empty() && m_activity[0] != active && m_activity.contains(active))
    moveToFront(m_activity, active);
}

// Must find the lone entry that dwgInFields left in m_activity, since that is where the last
// active viewport comes from.
void QVDbLayoutImpl::buildListsFromVXTAB(QVDbDatabase*) {
  std::vector<BlockViewport> all;
  if (!blockViewports(m_blockTableRecordId, all))
    return;
  m_viewports.clear();
  std::vector<BlockViewport> live;
  for (const BlockViewport& viewport : all)
    if (!viewport.id.isErased())
      live.push_back(viewport);
  if (live.empty())
    return;
  // Reading the 16-bit value as unsigned sends negatives to the end: -1 becomes 65535.
  const auto keyOf = [](const BlockViewport& v, std::int16_t QVDbViewportImpl::*field) {
    return static_cast<std::uint16_t>(QVDbViewportImpl::getImpl(v.viewport)->*field);
  };
  // Number 1 first, then 2, 3 ...; negative numbers and 0 last.
  std::stable_sort(live.begin(), live.end(), [&](const BlockViewport& a, const BlockViewport& b) {
    // Subtracting 1 turns 0 into 65535 too, so the numbers 3, 0, 1, -1 are sorted as 1, 3, -1, 0.
    return static_cast<std::uint16_t>(keyOf(a, &QVDbViewportImpl::m_viewportId) - 1) <
           static_cast<std::uint16_t>(keyOf(b, &QVDbViewportImpl::m_viewportId) - 1);
  });
  for (const BlockViewport& viewport : live)
    m_viewports.push_back(viewport.id);
  // Status 0 first, then 1, 2 ...; negative statuses last.
  std::stable_sort(live.begin(), live.end(), [&](const BlockViewport& a, const BlockViewport& b) {
    return keyOf(a, &QVDbViewportImpl::m_statusField) < keyOf(b, &QVDbViewportImpl::m_statusField);
  });
  const bool lastFromFile = m_activity.size() == 1 && !m_activity[0].isNull();
  // A copy, because the list it comes from is cleared next.
  const QVDbObjectId last = lastFromFile ? m_activity[0] : QVDbObjectId();
  m_activity.clear();
  for (const BlockViewport& viewport : live)
    m_activity.push_back(viewport.id);
  if (lastFromFile)
    moveToFront(m_activity, last);
}

// Starts from the viewport order and moves the last active one to the front: [A, B, C] with B
// gives [B, A, C]. An id that is not listed is reported, and the order stays.
void QVDbLayoutImpl::deriveActivity(const QVDbObjectId& last) {
  m_activity = m_viewports;
  if (m_activity.empty()) {
    // With no viewports listed the id is kept alone. The lengths then differ, so for a paper space
    // validateLists rebuilds the lists and can still put it in front.
    if (!last.isErased())
      m_activity.push_back(last);
    return;
  }
  if (last.isErased() || m_activity[0] == last)
    return;
  if (m_activity.contains(last))
    moveToFront(m_activity, last);
  else
    Log::Get("base")->warn("%s", QVDB::DbMessages::kActiveViewportNotListedLog);
}

// The iterator points into m_viewports, so the lists are validated before it is made and not while
// it runs.
QVDbObjectIterator* QVDbLayoutImpl::newViewportsIterator(bool skipErased) const {
  validateLists();
  return LayoutVpIter::newIterator(this, &m_viewports, true, skipErased);
}

QVDbObjectIterator* QVDbLayoutImpl::newViewportsActivityIterator() const {
  validateLists();
  return LayoutVpIter::newIterator(this, &m_activity, true, true);
}

QVDbObjectId QVDbLayoutImpl::activeViewportId() const {
  // A model layout whose block is not known (a save drops references to
  // blocks while they are no objects) is one by its model-type flag.
  if (database() != nullptr && isModelLayout()) {
    // The model layout's own lists are not asked, since reading hands its active viewport to the
    // table or drops it.
    auto* table = database()->viewportTableId().openObject<QVDbViewportTable>(QVDB::kForRead);
    return table != nullptr ? table->getActiveViewportId() : QVDbObjectId();
  }
  validateLists();
  return firstLiveActivity();
}

void QVDbLayoutImpl::setActiveViewportId(const QVDbObjectId& id) {
  validateLists();
  // An id the layout does not list is ignored without a message; without this test moveToFront
  // would add it. m_viewports keeps its order, so viewport numbers do not change with the active
  // viewport.
  if (m_viewports.empty() || !m_viewports.contains(id))
    return;
  moveToFront(m_activity, id);
}

// Returns a copy, which later rebuilding of the lists does not touch.
QVDbObjectIdArray QVDbLayoutImpl::getViewportArray() const {
  validateLists();
  QVDbObjectIdArray live;
  for (const QVDbObjectId& id : m_viewports)
    if (!id.isErased())
      live.push_back(id);
  return live;
}

// The 1-based place of the viewport in its layout's list, or -1 for a null, unlisted or erased one
// or if the layout does not open. With B erased in [A, B, C], C is 2 when erased entries are
// skipped and 3 when they are counted; B gives -1 both ways.
std::int16_t QVDbLayoutImpl::vpNumber(const QVDbViewport* viewport, bool skipErased) {
  if (viewport == nullptr)
    return -1;
  const auto* layout =
      QVDbViewportImpl::getImpl(viewport)->layoutId().openObject<QVDbLayout>(QVDB::kForRead);
  if (layout == nullptr)
    return -1;
  const QVDbLayoutImpl* impl = getImpl(layout);
  impl->validateLists();
  const QVDbObjectId self = viewport->objectId();
  std::int16_t count = 0;
  for (const QVDbObjectId& id : impl->m_viewports) {
    const bool erased = id.isErased();
    if (skipErased && erased)
      continue;
    ++count;
    if (id == self)
      return !skipErased && erased ? -1 : count;
  }
  return -1;
}

// --- the iterator over a viewport list

LayoutVpIter::LayoutVpIter(const QVDbLayoutImpl*, const QVDbObjectIdArray* list) : m_pList(list) {}

LayoutVpIter::~LayoutVpIter() = default;

LayoutVpIter* LayoutVpIter::newIterator(const QVDbLayoutImpl* layout, const QVDbObjectIdArray* list,
                                        bool atBeginning, bool skipErased) {
  // Nothing here keeps the iterator, so the caller has to delete it.
  auto* iterator = new LayoutVpIter(layout, list);
  if (list->empty())
    return iterator;
  if (!atBeginning) {
    // The first entry of the last entry's id.
    unsigned at = 0;
    // If the last id occurs twice, this is its earlier place: [A, B, A] starts at 0.
    list->find((*list)[list->size() - 1], at);
    iterator->m_position = at;
  }
  // Erased entries are skipped in the direction of travel, towards the end from the beginning and
  // towards the front from the end.
  if (skipErased)
    iterator->skipErasedEntries(atBeginning);
  return iterator;
}

// Serves both directions: a step back from 0 wraps round to a value beyond any size, so it ends
// the walk as well.
bool LayoutVpIter::done() const { return m_position >= m_pList->size(); }

QVDbObjectId LayoutVpIter::objectId() const {
  if (done())
    throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
  return (*m_pList)[m_position];
}

// Throws like objectId() once the iterator is done.
QVDbEntity* LayoutVpIter::entity(QVDB::OpenMode mode, bool openErasedEntity) {
  return objectId().openObject<QVDbEntity>(mode, openErasedEntity);
}

// Goes to the first entry with this id, even an erased one. If there is none, the position stays
// where it was.
bool LayoutVpIter::seek(QVDbObjectId id) {
  unsigned at = 0;
  if (!m_pList->find(id, at))
    return false;
  m_position = at;
  return true;
}

// A null entity becomes a search for the null id.
bool LayoutVpIter::seek(const QVDbEntity* entity) { return seek(entity != nullptr ? entity->objectId() : QVDbObjectId()); }

void LayoutVpIter::skipErasedEntries(bool forward) {
  // done() is tested before the entry is read, so a run of erased entries up to either end stops
  // there without reading outside the list.
  while (!done() && (*m_pList)[m_position].isErased())
    m_position = forward ? m_position + 1 : m_position - 1;
}

void LayoutVpIter::step(bool forward, bool skipErased) {
  // Moves one entry in any case and then passes erased ones: from A in [A, B, C] with B erased, a
  // step forward reaches C.
  m_position = forward ? m_position + 1 : m_position - 1;
  if (skipErased)
    skipErasedEntries(forward);
}

void LayoutVpIter::start(bool atBeginning, bool skipErased) {
  // For an empty list, size minus 1 wraps round, so done() is true at once from either end.
  m_position = atBeginning ? 0 : m_pList->size() - 1;
  if (skipErased)
    skipErasedEntries(atBeginning);
}
