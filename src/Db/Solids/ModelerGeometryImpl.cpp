/*
 * Files, converts, draws and transforms the ACIS body of a modeler object, held as one byte array
 * with a flag that tells SAT text from SAB binary. dwgInFields takes the body from the record or,
 * in files from version 30, from the database's data-storage records under the object's handle,
 * then reads the wireframe, materials and revision GUID; dwgOutFields has to keep that order. For
 * those versions convertOnSave puts the body into the records, and writeDsAcisData writes nothing
 * itself. Wires, silhouettes, edges and curves are derived from the body and have to be dropped or
 * moved with it.
 */
#include "Solids/ModelerGeometryImpl.h"

#include <QV/Base/AnsiString.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/GUID.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/KindCast.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/IRWFileBuf.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/RWStream.h>
#include <QV/Ge/GeCurve3d.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiExtCalculator.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Entity/ObjectExtents.h"
#include "Solids/DbSurfaceImpl.h"
#include "Solids/ModelerTools.h"

#include <gmk/GkMatrix3D.h>

#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

// Where the record's forms change.
constexpr int kFirstMaterialsVersion = 26;
constexpr int kFirstInt64ViewportVersion = 28;
// This and the next constant have to stay adjacent: up to 29 a file's body is in the record, from
// 30 in the data storage, and the readers and writers test one or the other.
constexpr int kLastInlineBodyVersion = 29;
constexpr int kFirstDataStorageVersion = 30;
constexpr int kLastAcisVersionKnown = 33;
// Saves to these versions keep the body inline.
constexpr int kFirstConvertedSaveVersion = 19;

constexpr short kSatFormat = 1;
constexpr short kSabFormat = 2;

// The SAB header and the version after it.
constexpr unsigned kSabHeaderSize = 15;
constexpr unsigned kSabVersionEnd = 19;
// From this SAB version the end marker names ASM, before it ACIS.
constexpr std::uint32_t kAsmMarkerVersion = 21800;
const unsigned char kAsmEndMarker[] = {0x03, 0x45, 0x6E, 0x64, 0x0E, 0x02, 0x6F, 0x66, 0x0E, 0x03,
                                       0x41, 0x53, 0x4D, 0x0D, 0x04, 0x64, 0x61, 0x74, 0x61};
const unsigned char kAcisEndMarker[] = {0x03, 0x45, 0x6E, 0x64, 0x0E, 0x02, 0x6F, 0x66, 0x0E, 0x04,
                                        0x41, 0x43, 0x49, 0x53, 0x0D, 0x04, 0x64, 0x61, 0x74, 0x61};

constexpr wchar_t kChangeGuidApp[] = L"ACAD_OBJECT_CHANGE_GUID";
// Imperial drawings hand the kernel inches.

// The fewest bits each item of a count can take, so that a count beyond
// them is known to run past the record.
constexpr std::uint64_t kMinWireBits = 17;
constexpr std::uint64_t kMinPointBits = 6;
constexpr std::uint64_t kMinSilhouetteBits = 22;
constexpr std::uint64_t kMinMaterialBits = 4;

// A count that cannot fit what is left of the record.
class CountBeyondData : public std::runtime_error {
 public:
  // A type of its own, so that dwgInFields can tell a count that breaks the record from other
  // exceptions and return eDwgObjectImproperlyRead for it.
  CountBeyondData() : std::runtime_error(Msg::kDwgObjectImproperlyRead) {}
};

std::uint64_t handleValue(const QVDbObjectImpl* object) {
  return static_cast<std::uint64_t>(object->objectId().handle());
}

// The count read, checked against the bits the record has left.
unsigned checkedCount(QVDbDwgFiler* filer, std::int32_t count, std::uint64_t bitsEach, const char* what,
                      const QVDbObjectImpl* object) {
  // Runs before the callers reserve memory, so a damaged count cannot ask for a huge array. With
  // 17 bits for each wire, a count of 1000 needs 17000 bits left in the record. A negative count
  // is refused before the cast would turn it into a large one.
  if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), bitsEach)) {
    Log::Get("core")->error(Msg::kAcisCountBeyondDataLog, static_cast<unsigned long long>(handleValue(object)),
                            static_cast<long long>(count), what);
    throw CountBeyondData();
  }
  return static_cast<unsigned>(count);
}

// SAT text in DWG files: printable bytes mirrored, tabs as spaces. The rule
// undoes itself for every byte but the tab.
unsigned char satInFile(unsigned char byte) {
  // For example 'A' (65) is stored as 94, and 94 reads back as 65. A space is outside the mirrored
  // range and stays 32, so a tab written as 32 comes back as a space.
  if (byte >= 33 && byte <= 159)
    return static_cast<unsigned char>(159 - byte);
  if (byte == 9)
    return 32;
  return byte;
}

// The end of the first marker in `bytes`, or 0.
size_t markerEnd(const unsigned char* bytes, size_t size, const unsigned char* marker, size_t length) {
  if (size < length)
    return 0;
  // The result points behind the marker, not at it: a marker of 19 bytes found at offset 0 gives
  // 19. That is why 0 can stand for "not found".
  for (size_t at = 0; at + length <= size; ++at)
    if (std::memcmp(bytes + at, marker, length) == 0)
      return at + length;
  return 0;
}

// The bits of the data stream itself: a record's stream reports the bits up
// to the record's end, which its other streams share.
std::uint64_t dataBitsLeft(const QVDbDwgFiler* filer) {
  // The qualified call bypasses the virtual bitsLeft on purpose. An override that counts to the
  // record's end would make the readers take the other streams' bits for body bytes.
  if (const auto* stream = dynamic_cast<const QVDwgStream*>(filer))
    return stream->QVDwgStream::bitsLeft();
  return filer->bitsLeft();
}

// Whether SAB bytes hold the end marker of their version: without it a
// reader of a stream cannot tell where the body ends.
bool sabEnds(const QVDB::BinaryData& bytes) {
  // Bytes too short to hold a version count as having no end, so writeAcisData does not put them
  // into a file's record.
  if (bytes.size() < kSabVersionEnd)
    return false;
  // The version is stored low byte first: 0x28, 0x55, 0, 0 gives 21800, the first version that is
  // searched for the ASM marker. ReadSAB decodes it the same way, and the two must agree or a body
  // could be written that cannot be read back.
  const std::uint32_t version = static_cast<std::uint32_t>(bytes[15]) | (static_cast<std::uint32_t>(bytes[16]) << 8) |
                                (static_cast<std::uint32_t>(bytes[17]) << 16) |
                                (static_cast<std::uint32_t>(bytes[18]) << 24);
  return version >= kAsmMarkerVersion ? markerEnd(bytes.data(), bytes.size(), kAsmEndMarker, sizeof kAsmEndMarker) != 0
                                      : markerEnd(bytes.data(), bytes.size(), kAcisEndMarker, sizeof kAcisEndMarker) != 0;
}

std::string classNameOf(const QVDbObjectImpl* impl) {
  const QVDbObject* object = impl->publicObject();
  const QVRxClass* cls = object != nullptr ? object->isA() : nullptr;
  return cls != nullptr ? Log::wconv(cls->name().c_str()) : std::string();
}

QVDbModelerGeometryImpl* modelerOf(QVDbObject* object) {
  return QVDB::kindCast<QVDbModelerGeometryImpl>(QVDbObjectImpl::getImpl(object));
}

QVDataStorage::QvDsRecordsSet* recordsOf(QVDbDatabase* db) {
  // Points into the database's own implementation object, so the result is not to be deleted or
  // kept beyond the database.
  return db != nullptr ? &QVDbDatabaseImpl::getImpl(db)->dsRecordsSet() : nullptr;
}

// The viewport whose view a drawing of the body is for: the active one of
// the viewport table in model space, else the active layout's.
QVDbViewportTableRecord* drawingViewport(QVDbDatabase* db) {
  if (db == nullptr)
    return nullptr;
  QVDbObjectId id;
  if (db->getTILEMODE()) {
    if (auto* table = dynamic_cast<QVDbViewportTable*>(db->getViewportTableId().openObject(QVDB::kForRead)))
      id = table->getActiveViewportId();
  } else if (auto* layout = dynamic_cast<QVDbLayout*>(
                 db->findLayoutNamed(db->findActiveLayout(true)).openObject(QVDB::kForRead))) {
    id = layout->activeViewportId();
  }
  // The result is null when no viewport table, layout or viewport record of the expected class was
  // opened.
  return dynamic_cast<QVDbViewportTableRecord*>(id.openObject(QVDB::kForRead));
}

}  // namespace

// ============================================================ materials

void QVDbModelerGeometryImpl::MaterialMap::add(const QVDbObjectId& id) {
  // The key is the material's handle at the time of the call. An id added twice makes two entries,
  // and hasMaterialId finds the first.
  QVDbMGMaterials entry;
  entry.key = static_cast<std::uint64_t>(id.handle());
  entry.id = id;
  push_back(entry);
}

bool QVDbModelerGeometryImpl::MaterialMap::hasMaterialId(std::uint64_t key, QVDbObjectId* id,
                                                         unsigned* index) const {
  // A linear search in filing order. Both outputs are optional and are left untouched when the key
  // is not found, so the caller has to go by the return value.
  for (unsigned i = 0; i < size(); ++i) {
    if ((*this)[i].key != key)
      continue;
    if (id != nullptr)
      *id = (*this)[i].id;
    if (index != nullptr)
      *index = i;
    return true;
  }
  return false;
}

// ============================================================ the body

QVDbModelerGeometryImpl::QVDbModelerGeometryImpl() = default;

QVDbModelerGeometryImpl::~QVDbModelerGeometryImpl() {
  // The cached curves are held as raw pointers that this object owns; invalidateCache frees them
  // too, and clears the list so that they are not freed again here.
  for (QVGeCurve3d* curve : m_cachedCurves)
    delete curve;
}

void QVDbModelerGeometryImpl::setAcis(const BinaryAcis& acis) {
  // The caller may pass this object's own bytes; they are then left alone and just the format flag
  // is set. The caches are not dropped here, unlike in setASMBody.
  if (&acis.bytes != &m_acis)
    m_acis = acis.bytes;
  m_bBinary = acis.binary;
}

void QVDbModelerGeometryImpl::setASMBody(const void* source) {
  // The untyped pointer must be the address of a QVDbModelerGeometryImpl, since the cast cannot
  // check it. Null and the object itself leave the body as it is.
  const auto* other = static_cast<const QVDbModelerGeometryImpl*>(source);
  if (other == nullptr || other == this)
    return;
  m_acis = other->m_acis;
  m_bBinary = other->m_bBinary;
  bodyChanged();
}

void QVDbModelerGeometryImpl::bodyChanged() {
  invalidateCache();
  // Graphics saved with the record show the body it replaces.
  getGraphicData(0);
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::acisOut(IQVDbRWFileBuf* buffer, QVAcisTypeVer) const {
  if (!m_acis.empty())
    buffer->PutBytes(m_acis.data(), m_acis.size());
  return QVDB::eOk;
}

void QVDbModelerGeometryImpl::cleanBody() {
  bodyChanged();
  m_acis.clear();
}

void QVDbModelerGeometryImpl::invalidateCache() {
  // The caches describe the body's shape, so they go together. The edges store is released too,
  // and getEdgesStore makes a new, empty one on the next request. m_point keeps its old value,
  // which means nothing once m_bHasPoint is false.
  m_wires.invalidateCache();
  m_silhouettes.invalidateCache();
  m_edgesStore.reset();
  for (QVGeCurve3d* curve : m_cachedCurves)
    delete curve;
  m_cachedCurves.clear();
  m_bHasPoint = false;
}

void QVDbModelerGeometryImpl::updateRevisionGuid() { m_revisionGuid.enable(true); }

namespace {

// The GUID of the items after the application name of a change-GUID chain;
// false for a chain that does not hold them.
bool guidOfChain(const resbuf* chain, QVRevisionGuid& out) {
  if (chain == nullptr)
    return false;
  try {
    // Twelve items are expected after the application name: a 16-bit "set" flag, one 32-bit and
    // two 16-bit parts, and eight 16-bit items that hold one byte each.
    const resbuf* item = ResBufHelper::next(chain);
    auto take = [&item]() -> const resbuf* {
      // A chain that ends early throws here, and the handler below turns that into false. `out` is
      // assigned after the last item has been taken, so a short chain leaves it unchanged.
      if (item == nullptr)
        throw std::out_of_range(Msg::kOutOfRange);
      const resbuf* current = item;
      item = ResBufHelper::next(item);
      return current;
    };
    const bool set = ResBufHelper::getInt16(take()) != 0;
    const auto first = static_cast<unsigned int>(ResBufHelper::getInt32(take()));
    const auto second = static_cast<unsigned short>(ResBufHelper::getInt16(take()));
    const auto third = static_cast<unsigned short>(ResBufHelper::getInt16(take()));
    unsigned char last[8];
    for (unsigned char& byte : last)
      byte = static_cast<unsigned char>(ResBufHelper::getInt16(take()));
    QVGUID guid;
    guid.set(first, second, third, last);
    // QVDbRevisionGuid is built from text, so the number parts go through the string form of the
    // GUID.
    QVDB::String text;
    guid.stringFromGUID(text);
    out.setGuid(QVDbRevisionGuid(text), set);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool QVDbModelerGeometryImpl::restoreGuidInfo(resbuf* chain) {
  // Cleared before the chain is examined: on failure the object is left with a default GUID rather
  // than the one it had before.
  m_revisionGuid = QVRevisionGuid();
  QVRevisionGuid read;
  if (!guidOfChain(chain, read))
    return false;
  m_revisionGuid = read;
  return true;
}

QVDbModelerGeometryImpl* QVDbModelerGeometryImpl::getEdgesStore() {
  // The store is itself an object of this class, of which the DWG filing uses the body alone. It
  // is made on first request, so objects without saved edges do not carry one; dwgOutFields has to
  // cope with its absence.
  if (!m_edgesStore)
    m_edgesStore = std::make_unique<QVDbModelerGeometryImpl>();
  return m_edgesStore.get();
}

bool QVDbModelerGeometryImpl::saveEmptyAllowed(const QVDbObjectImpl*, QVDB::FilerType) const { return true; }

void QVDbModelerGeometryImpl::applyMaterialMapToSAT() const {}

void QVDbModelerGeometryImpl::setPoint(bool has, const QVGePoint3d& point) {
  m_bHasPoint = has;
  m_point = point;
}

bool QVDbModelerGeometryImpl::isSab(const QVDB::BinaryData& bytes) {
  static const char kAcisHeader[] = "ACIS BinaryFile";
  static const char kAsmHeader[] = "ASM BinaryFile";
  if (bytes.size() < kSabHeaderSize)
    return false;
  // Subtracting one leaves the string's terminating zero out of the comparison. The ACIS text is
  // 15 bytes long and the ASM text 14, so the length check above covers both.
  return std::memcmp(bytes.data(), kAcisHeader, sizeof kAcisHeader - 1) == 0 ||
         std::memcmp(bytes.data(), kAsmHeader, sizeof kAsmHeader - 1) == 0;
}

bool QVDbModelerGeometryImpl::IsAnsi(const AnsiString& text) {
  // A byte of 128 or more makes the text non-ANSI; an empty text counts as ANSI.
  for (unsigned long i = 0; i < text.length(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0x80) != 0)
      return false;
  return true;
}

int QVDbModelerGeometryImpl::afVerByDwgVer(const QVDbFiler* filer) {
  // Filers other than a file's get 0. For files each limit is the last DWG version of its step: 24
  // and 25 give 20800, 31 gives 21800, 32 and 33 give 22300, and 34 ends in the exception below.
  if (filer->filerType() != QVDB::kFileFiler)
    return 0;
  const int version = filer->DwgVersion();
  if (version < 22)
    return 106;
  if (version <= 23)
    return 400;
  if (version <= 25)
    return 20800;
  if (version <= 27)
    return 21200;
  if (version <= 30)
    return 21500;
  if (version == 31)
    return 21800;
  if (version <= kLastAcisVersionKnown)
    return 22300;
  // Reported as every inconsistency is; the caller gets the version's own
  // error.
  try {
    QV_FATAL();
  } catch (const std::logic_error&) {
  }
  Log::Get("core")->error(Msg::kAcisVersionUnknownLog);
  throw std::logic_error(Msg::kAcisVersionInvalid);
}

QVDbDatabase* QVDbModelerGeometryImpl::recordsDatabase(const QVDbFiler* filer) const {
  // The object's own database comes first; the filer's serves an object that has not been added to
  // one yet.
  if (QVDbDatabase* db = database())
    return db;
  return filer != nullptr ? filer->database() : nullptr;
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbModelerGeometryImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDB::eOk;
  // A memory image leaves the body where it is: a save, which images the
  // objects, only reads it.
  if (filer->isMemoryImage())
    status = QVDB::eOk;
  else if (filer->filerType() != QVDB::kFileFiler || filer->versionUpTo(kLastInlineBodyVersion))
    status = readAcisData(filer);
  else
    status = readDsAcisData(recordsDatabase(filer), objectId().handle());
  // After either status the place where the body ends is not known, so the fields behind it cannot
  // be read from the right position.
  if (status == QVDB::eCannotRestoreFromAcisFile || status == QVDB::eDwgObjectImproperlyRead)
    return status;

  try {
    QVDB::ErrorStatus edgesStatus = QVDB::eOk;
    const QVDB::ErrorStatus wireframe = readWireframe(filer, edgesStatus);
    if (wireframe != QVDB::eOk)
      return wireframe;
    if (filer->versionFrom(kFirstMaterialsVersion)) {
      m_materialMap.clear();
      const unsigned count = checkedCount(filer, filer->ReadInt32(), kMinMaterialBits, "materials", this);
      m_materialMap.reserve(count);
      for (unsigned i = 0; i < count; ++i) {
        // The key is filed as two 32-bit halves, low half first: 2 followed by 1 gives
        // 0x100000002. The low half goes through an unsigned type, because a sign-extended one
        // would overwrite the high half.
        const auto low = static_cast<std::uint32_t>(filer->ReadInt32());
        const auto high = static_cast<std::uint32_t>(filer->ReadInt32());
        QVDbMGMaterials entry;
        entry.key = (static_cast<std::uint64_t>(high) << 32) | low;
        entry.id = filer->ReadHardPointerId();
        m_materialMap.push_back(entry);
      }
    }
    if (filer->versionFrom(kFirstDataStorageVersion)) {
      m_revisionGuid.dwgIn(filer);
      m_unknownCounter = static_cast<std::uint32_t>(filer->ReadInt32());
    } else {
      // Older records carry neither field. Both are reset so that an object read a second time
      // does not keep values from the earlier read.
      m_revisionGuid = QVRevisionGuid();
      m_unknownCounter = 0;
    }
  } catch (const CountBeyondData&) {
    return QVDB::eDwgObjectImproperlyRead;
  } catch (const std::exception&) {
    Log::Get("core")->error(Msg::kAcisReadErrorLog);
    return status;
  }
  return QVDB::eOk;
}

// Items 2 to 9 of the record: the point, the wires, the silhouettes and the
// edges store, all behind one bit.
QVDB::ErrorStatus QVDbModelerGeometryImpl::readWireframe(QVDbDwgFiler* filer, QVDB::ErrorStatus& edgesStatus) {
  // A false bit means that none of the wireframe items follow, not even their counts, and the
  // members keep what they held.
  if (!filer->ReadBool())
    return QVDB::eOk;
  m_bHasPoint = filer->ReadBool();
  // The point is in the record just when its flag is set; otherwise the origin replaces an older
  // value.
  m_point = m_bHasPoint ? filer->ReadPoint3d() : QVGePoint3d::kOrigin;
  m_wires.clearCache(filer->ReadInt32());
  // Without wires the count read stays: the record carries it either way.
  if (filer->ReadBool()) {
    const unsigned count = checkedCount(filer, filer->ReadInt32(), kMinWireBits, "wires", this);
    QVArray<QVWire>& wires = m_wires.wires();
    wires.reserve(count);
    for (unsigned i = 0; i < count; ++i)
      dwgIn(wires.append(), filer);
  }
  QVArray<QVSilhouette>& silhouettes = m_silhouettes.silhouettes();
  // Emptied first, because the loop below appends and a second read would otherwise double the
  // list.
  silhouettes.clear();
  const unsigned count = checkedCount(filer, filer->ReadInt32(), kMinSilhouetteBits, "silhouettes", this);
  silhouettes.reserve(count);
  for (unsigned i = 0; i < count; ++i)
    dwgIn(silhouettes.append(), filer);
  // The store of edges is a body as well, and stays where it is.
  if (!filer->isMemoryImage())
    edgesStatus = getEdgesStore()->readAcisData(filer);
  // A count beyond the record leaves the rest of it unreadable.
  if (edgesStatus == QVDB::eDwgObjectImproperlyRead)
    return edgesStatus;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDB::ErrorStatus status = QVDB::eOk;
  if (filer->isMemoryImage())
    status = QVDB::eOk;
  else if (filer->filerType() != QVDB::kFileFiler || filer->versionUpTo(kLastInlineBodyVersion))
    status = writeAcisData(filer, true);
  else
    status = writeDsAcisData(recordsDatabase(filer), objectId().handle());
  if (status != QVDB::eOk)
    return status;

  // One bit stands for the whole wireframe part, and readWireframe skips all of it when the bit is
  // false. When it is true, the point flag, the isoline count, the wires flag and the silhouette
  // count have to follow even where there is nothing to count.
  const bool wireframe = m_bHasPoint || !m_wires.empty() || !m_silhouettes.silhouettes().empty();
  filer->WriteBool(wireframe);
  if (wireframe) {
    filer->WriteBool(m_bHasPoint);
    if (m_bHasPoint)
      filer->WritePoint3d(m_point);
    // Written whether or not wires follow, because the reader takes it before it looks at the
    // wires flag.
    filer->WriteInt32(static_cast<std::int32_t>(m_wires.isolines()));
    filer->WriteBool(!m_wires.empty());
    if (!m_wires.empty()) {
      filer->WriteInt32(static_cast<std::int32_t>(m_wires.size()));
      for (const QVWire& wire : m_wires)
        dwgOut(&wire, filer);
    }
    const QVArray<QVSilhouette>& silhouettes = m_silhouettes.silhouettes();
    filer->WriteInt32(static_cast<std::int32_t>(silhouettes.size()));
    for (const QVSilhouette& silhouette : silhouettes)
      dwgOut(&silhouette, filer);
    if (!filer->isMemoryImage()) {
      // The single true bit is what readAcisData takes for an empty body. Leaving it out when
      // there is no store would shift the materials behind it by one bit.
      if (m_edgesStore)
        m_edgesStore->writeAcisData(filer, true);
      else
        filer->WriteBool(true);
    }
  }
  if (filer->versionFrom(kFirstMaterialsVersion)) {
    filer->WriteInt32(static_cast<std::int32_t>(m_materialMap.size()));
    for (const QVDbMGMaterials& entry : m_materialMap) {
      // Low half first, as dwgInFields puts the key together again.
      filer->WriteInt32(static_cast<std::int32_t>(entry.key & 0xFFFFFFFFu));
      filer->WriteInt32(static_cast<std::int32_t>(entry.key >> 32));
      filer->WriteHardPointerId(entry.id);
    }
  }
  if (filer->versionFrom(kFirstDataStorageVersion)) {
    m_revisionGuid.dwgOut(filer);
    filer->WriteInt32(0);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::readAcisData(QVDbDwgFiler* filer) {
  // The first bit says that the body is empty, and then nothing else of it follows. Otherwise come
  // a second bit, whose value is not used, and the format number. writeAcisData has to produce the
  // same layout.
  if (filer->ReadBool())
    return QVDB::eOk;
  filer->ReadBool();
  const short format = filer->ReadInt16();
  if (format == kSatFormat) {
    m_bBinary = false;
    return ReadSAT(filer);
  }
  if (format != kSabFormat)
    throw std::logic_error(Msg::kInvalidInputStatus);
  m_bBinary = true;
  if (filer->filerType() != QVDB::kFileFiler)
    QV_NOT_IMPLEMENTED("readAcisData");
  // The SAB data carries no length: it ends at its end marker, somewhere in
  // what is left of the record.
  const long start = filer->tell();
  // Whole bytes only; up to seven bits at the end of the data are not copied.
  const std::uint64_t left = dataBitsLeft(filer) / 8;
  if (left > std::numeric_limits<unsigned>::max())
    return QVDB::eCannotRestoreFromAcisFile;
  QVDB::BinaryData rest(static_cast<unsigned>(left), 0);
  if (left != 0)
    filer->ReadBytes(rest.data(), rest.size());
  // Back to the start at once, since the copy has run past the body into the fields behind it. A
  // failing ReadSAB thus leaves the filer at the start of the body.
  filer->seek(start, QVDB::kSeekFromStart);
  QVDbMemoryStream memory(rest.data(), rest.size());
  QVDbRWStream stream(memory);
  const QVDB::ErrorStatus status = ReadSAB(&stream);
  if (status != QVDB::eOk)
    return status;
  // The memory stream counts bytes and the filer bits. A body that starts at bit 1003 and takes
  // 300 bytes ends at bit 3403, and there the wireframe bit follows.
  filer->seek(start + 8 * stream.Tell(), QVDB::kSeekFromStart);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::writeAcisData(QVDbDwgFiler* filer, bool allowEmpty) const {
  // A record's reader finds the end of SAB bytes by their end marker: bytes
  // without it would make the record unreadable. The body goes out empty,
  // and the save says what it lost.
  if (m_bBinary && filer->filerType() == QVDB::kFileFiler && !m_acis.empty() && !sabEnds(m_acis)) {
    Log::Get("core")->error(Msg::kAcisUnboundedNotWrittenLog, classNameOf(this).c_str(),
                            static_cast<unsigned long long>(handleValue(this)));
    // The save goes on with eOk and a body marked empty, so the report to the controller is how
    // the caller learns of the loss.
    if (QVDbFilerController* controller = filer->controller())
      controller->reportLoss(QVDB::eCannotRestoreFromAcisFile, publicObject());
    filer->WriteBool(true);
    return QVDB::eOk;
  }
  // An empty body is a valid record when the caller allows it. Otherwise nothing is written and
  // the status tells the caller, so a refused body does not leave half a header in the record.
  if (m_acis.empty()) {
    if (allowEmpty) {
      filer->WriteBool(true);
      return QVDB::eOk;
    }
    Log::Get("core")->warn(Msg::kEmptyAcisDwgLog);
    return QVDB::eEmptyAcisFile;
  }
  filer->WriteBool(false);
  // The reader skips this second bit, but it has to be there to keep the format number in place.
  filer->WriteBool(false);
  filer->WriteInt16(m_bBinary ? kSabFormat : kSatFormat);
  if (!m_bBinary)
    return WriteSAT(filer);
  if (filer->filerType() == QVDB::kFileFiler) {
    filer->WriteBytes(m_acis.data(), m_acis.size());
    return QVDB::eOk;
  }
  // An id filer gets the two bits and the format number, but no SAB bytes.
  if (filer->filerType() == QVDB::kIdFiler)
    return QVDB::eOk;
  QV_NOT_IMPLEMENTED("writeAcisData");
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::ReadSAT(QVDbDwgFiler* filer) {
  // The text is mirrored in files alone; other filers carry the bytes as they are held. WriteSAT
  // makes the same test, and the two have to change together.
  const bool decode = filer->filerType() == QVDB::kFileFiler;
  for (;;) {
    // The text comes in blocks, each with its length in front, and a length of 0 ends it. Blocks
    // of 4000, 4000 and 500 bytes followed by 0 append 8500 bytes to m_acis.
    const std::int32_t count = filer->ReadInt32();
    if (count == 0)
      return QVDB::eOk;
    // Checked before the array grows, with 8 bits for each byte, so a damaged length is reported
    // instead of allocated. Blocks appended earlier stay in m_acis.
    if (count < 0 || !filer->bitsCover(static_cast<std::uint64_t>(count), 8)) {
      Log::Get("core")->error(Msg::kAcisCountBeyondDataLog, static_cast<unsigned long long>(handleValue(this)),
                              static_cast<long long>(count), "SAT bytes");
      return QVDB::eDwgObjectImproperlyRead;
    }
    const unsigned at = m_acis.size();
    m_acis.resize(at + static_cast<unsigned>(count));
    filer->ReadBytes(m_acis.data() + at, static_cast<unsigned>(count));
    // Just the new block is decoded. Going over the earlier bytes again would mirror them a second
    // time and undo their decoding.
    if (decode)
      for (unsigned i = at; i < m_acis.size(); ++i)
        m_acis[i] = satInFile(m_acis[i]);
  }
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::WriteSAT(QVDbDwgFiler* filer) const {
  const bool encode = filer->filerType() == QVDB::kFileFiler;
  unsigned char block[kSatBlockSize];
  for (unsigned at = 0; at < m_acis.size(); at += kSatBlockSize) {
    // The last block takes what is left, so its length may be smaller than the others but is not
    // 0, which would end the text early for the reader.
    const unsigned count = std::min(kSatBlockSize, m_acis.size() - at);
    for (unsigned i = 0; i < count; ++i)
      block[i] = encode ? satInFile(m_acis[at + i]) : m_acis[at + i];
    filer->WriteInt32(static_cast<std::int32_t>(count));
    filer->WriteBytes(block, count);
  }
  // The closing 0 is written for an empty text too, because ReadSAT reads lengths until it meets
  // one.
  filer->WriteInt32(0);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::ReadSAB(QVDbRWStream* stream) {
  const long start = stream->Tell();
  const std::uint64_t total = stream->GetSize();
  // A position that is negative or at the end of the stream gives size 0, since the unsigned
  // subtraction would otherwise wrap to a huge value.
  const std::uint64_t size = start >= 0 && static_cast<std::uint64_t>(start) < total ? total - start : 0;
  // Fewer than 15 bytes are taken as no body: the call succeeds and appends nothing. From 15 to 18
  // bytes there is room for a header but not for the version, and that is a failure.
  if (size < kSabHeaderSize)
    return QVDB::eOk;
  if (size < kSabVersionEnd || size > std::numeric_limits<unsigned>::max())
    return QVDB::eCannotRestoreFromAcisFile;
  QVDB::BinaryData bytes(static_cast<unsigned>(size), 0);
  stream->GetBytes(bytes.data(), bytes.size());
  const std::uint32_t version = static_cast<std::uint32_t>(bytes[15]) | (static_cast<std::uint32_t>(bytes[16]) << 8) |
                                (static_cast<std::uint32_t>(bytes[17]) << 16) |
                                (static_cast<std::uint32_t>(bytes[18]) << 24);
  const bool asm_ = version >= kAsmMarkerVersion;
  const size_t end = asm_ ? markerEnd(bytes.data(), bytes.size(), kAsmEndMarker, sizeof kAsmEndMarker)
                          : markerEnd(bytes.data(), bytes.size(), kAcisEndMarker, sizeof kAcisEndMarker);
  if (end == 0) {
    // The position is put back, so the caller can still take the bytes another way, and m_acis has
    // not been touched yet.
    stream->Seek(start, QVDB::kSeekFromStart);
    return QVDB::eCannotRestoreFromAcisFile;
  }
  const unsigned at = m_acis.size();
  m_acis.resize(at + static_cast<unsigned>(end));
  std::memcpy(m_acis.data() + at, bytes.data(), end);
  // The stream is left right behind the end marker. readAcisData uses that position to set the
  // record's filer, so moving it differently would misplace the fields that follow.
  stream->Seek(start + static_cast<long>(end), QVDB::kSeekFromStart);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::WriteSAB(QVDbRWStream* stream) const {
  if (m_acis.empty())
    return QVDB::eEmptyAcisFile;
  try {
    // Bytes go out as held, without a check for the end marker; an exception of the stream becomes
    // eFilerError.
    stream->PutBytes(m_acis.data(), m_acis.size());
  } catch (const std::exception&) {
    return QVDB::eFilerError;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::readDsAcisData(QVDbDatabase* db, const QVDbHandle& handle) {
  // Without a database or a record for the handle the read still succeeds, and the body stays as
  // it was.
  QVDataStorage::QvDsRecordsSet* records = recordsOf(db);
  if (records == nullptr)
    return QVDB::eOk;
  std::shared_ptr<QVDbRWStream> stream = records->extractDsAcisData(kDsAcisRecord, handle);
  if (!stream)
    return QVDB::eOk;
  stream->Rewind();
  // Bodies of older files go into the records as the SAT text they were
  // read as; they come back whole.
  const std::uint64_t size = stream->GetSize();
  if (size > std::numeric_limits<unsigned>::max())
    return QVDB::eCannotRestoreFromAcisFile;
  // Just enough bytes for isSab are read; a shorter record gives a shorter head, which isSab
  // refuses.
  QVDB::BinaryData head(static_cast<unsigned>(std::min<std::uint64_t>(size, kSabHeaderSize)), 0);
  if (!head.empty())
    stream->GetBytes(head.data(), head.size());
  stream->Rewind();
  if (size != 0 && !isSab(head)) {
    // The text in a data-storage record is not mirrored as it is in a DWG record, so it is taken
    // over without decoding.
    const unsigned at = m_acis.size();
    m_acis.resize(at + static_cast<unsigned>(size));
    stream->GetBytes(m_acis.data() + at, static_cast<unsigned>(size));
    stream->Rewind();
    m_bBinary = false;
    return QVDB::eOk;
  }
  m_bBinary = true;
  QVDB::ErrorStatus status = ReadSAB(stream.get());
  // ReadSAB appends nothing when it fails, so adding the whole record here does not double any
  // bytes. An 18-byte record with a SAB header, for example, has no complete version, fails there
  // and is kept here as it is.
  if (status == QVDB::eCannotRestoreFromAcisFile && size >= kSabHeaderSize) {
    // The record bounds the body where its end marker does not: the bytes
    // are kept as the file holds them, and the read says it cannot read
    // them.
    stream->Rewind();
    const unsigned at = m_acis.size();
    m_acis.resize(at + static_cast<unsigned>(size));
    stream->GetBytes(m_acis.data() + at, static_cast<unsigned>(size));
    Log::Get("core")->warn(Msg::kAcisKeptUnreadLog, classNameOf(this).c_str(),
                           static_cast<unsigned long long>(static_cast<std::uint64_t>(handle)),
                           static_cast<unsigned long long>(size));
    status = QVDB::eOk;
  }
  stream->Rewind();
  return status;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::writeDsAcisData(QVDbDatabase*, const QVDbHandle&) const {
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::dwgIn(QVWire* wire, QVDbDwgFiler* filer) {
  wire->type = filer->ReadUInt8();
  wire->selectionMarker = filer->ReadInt32();
  if (filer->filerType() == QVDB::kFileFiler) {
    // Read as unsigned so that negative numbers fall under the same limit: -1 becomes 65535 and is
    // set as 256, while 7 stays 7.
    const auto index = static_cast<unsigned short>(filer->ReadInt16());
    wire->color.setColorIndex(static_cast<short>(index >= 256 ? 256 : index));
  } else {
    wire->color.setColor(static_cast<unsigned int>(filer->ReadInt32()));
  }
  wire->acisIndex = filer->ReadInt32();
  const unsigned count = checkedCount(filer, filer->ReadInt32(), kMinPointBits, "wire points", this);
  wire->points.clear();
  wire->points.reserve(count);
  for (unsigned i = 0; i < count; ++i)
    wire->points.push_back(filer->ReadPoint3d());
  // Cleared first, so that a wire filled a second time does not keep a transform that its record
  // does not have.
  wire->transform.reset();
  if (filer->ReadBool()) {
    auto transform = std::make_shared<QVWire::Transform>();
    transform->xAxis = filer->ReadVector3d();
    transform->yAxis = filer->ReadVector3d();
    transform->zAxis = filer->ReadVector3d();
    // The translation is filed as a point although the wire holds it as a vector, so the reader
    // and dwgOut both convert it. Reading it with ReadVector3d would not match what is written.
    const QVGePoint3d translation = filer->ReadPoint3d();
    transform->translation = QVGeVector3d(translation.x, translation.y, translation.z);
    transform->scale = filer->ReadDouble();
    transform->hasRotation = filer->ReadBool();
    transform->hasReflection = filer->ReadBool();
    transform->hasShear = filer->ReadBool();
    wire->transform = transform;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::dwgOut(const QVWire* wire, QVDbDwgFiler* filer) const {
  filer->WriteUInt8(wire->type);
  filer->WriteInt32(static_cast<std::int32_t>(wire->selectionMarker));
  // Other filers carry the whole colour word, so that they read back what
  // they wrote.
  if (filer->filerType() == QVDB::kFileFiler)
    filer->WriteInt16(wire->color.colorIndex());
  else
    filer->WriteInt32(static_cast<std::int32_t>(wire->color.getRGBM()));
  filer->WriteInt32(wire->acisIndex);
  filer->WriteInt32(static_cast<std::int32_t>(wire->points.size()));
  for (const QVGePoint3d& point : wire->points)
    filer->WritePoint3d(point);
  filer->WriteBool(static_cast<bool>(wire->transform));
  // The flag before this and the fields here both depend on the same pointer, so the reader's flag
  // matches what follows. The order is that of dwgIn.
  if (const QVWire::Transform* transform = wire->transform.get()) {
    filer->WriteVector3d(transform->xAxis);
    filer->WriteVector3d(transform->yAxis);
    filer->WriteVector3d(transform->zAxis);
    const QVGeVector3d& t = transform->translation;
    filer->WritePoint3d(QVGePoint3d(t.x, t.y, t.z));
    filer->WriteDouble(transform->scale);
    filer->WriteBool(transform->hasRotation);
    filer->WriteBool(transform->hasReflection);
    filer->WriteBool(transform->hasShear);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::dwgIn(QVSilhouette* silhouette, QVDbDwgFiler* filer) {
  // Older versions hold the id in 32 bits, and it is widened with its sign: -1 becomes
  // 0xFFFFFFFFFFFFFFFF. dwgOut keeps the low 32 bits for those versions, which gives -1 again. An
  // id that needs more than 32 bits loses its upper part there.
  if (filer->versionFrom(kFirstInt64ViewportVersion))
    silhouette->id = static_cast<std::uint64_t>(filer->ReadInt64());
  else
    silhouette->id = static_cast<std::uint64_t>(static_cast<std::int64_t>(filer->ReadInt32()));
  silhouette->target = filer->ReadPoint3d();
  silhouette->dirFromTarget = filer->ReadPoint3d();
  silhouette->upDir = filer->ReadVector3d();
  silhouette->perspective = filer->ReadBool();
  if (filer->ReadBool()) {
    silhouette->wires.clear();
    const unsigned count = checkedCount(filer, filer->ReadInt32(), kMinWireBits, "silhouette wires", this);
    silhouette->wires.reserve(count);
    for (unsigned i = 0; i < count; ++i)
      dwgIn(silhouette->wires.append(), filer);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::dwgOut(const QVSilhouette* silhouette, QVDbDwgFiler* filer) const {
  if (filer->versionFrom(kFirstInt64ViewportVersion))
    filer->WriteInt64(static_cast<std::int64_t>(silhouette->id));
  else
    filer->WriteInt32(static_cast<std::int32_t>(silhouette->id));
  filer->WritePoint3d(silhouette->target);
  filer->WritePoint3d(silhouette->dirFromTarget);
  filer->WriteVector3d(silhouette->upDir);
  filer->WriteBool(silhouette->perspective);
  filer->WriteBool(!silhouette->wires.empty());
  if (!silhouette->wires.empty()) {
    filer->WriteInt32(static_cast<std::int32_t>(silhouette->wires.size()));
    for (const QVWire& wire : silhouette->wires)
      dwgOut(&wire, filer);
  }
  return QVDB::eOk;
}

// ============================================================ conversions

void QVDbModelerGeometryImpl::fileDataStorage(QVDbObject* object) {
  QVDataStorage::QvDsRecordsSet* records = recordsOf(database());
  // The records are found by handle, so an object without an id has nothing to file its body
  // under.
  if (objectId().isNull() || records == nullptr)
    return;
  const QVDbHandle handle = objectId().handle();
  // Records of an earlier load or save would bring back an older body.
  if (!m_acis.empty()) {
    records->dsRecords(kDsAcisRecord).erase(handle);
    records->addDsRecord(kDsAcisRecord, handle, m_acis);
  }
  // The records are asked rather than m_acis, because a record from an earlier load stays when the
  // body held here is empty. The flag then still has to announce it.
  const bool kept = records->hasDsRecords(kDsAcisRecord, handle);
  QVDbObjectImpl* impl = object != nullptr ? QVDbObjectImpl::getImpl(object) : this;
  impl->setFlag(kHasDsData, kept);
}

void QVDbModelerGeometryImpl::fileBodiesForSave(QVDbDatabase* db, int version) {
  // Earlier versions keep the body inline, so there are no records to prepare.
  if (db == nullptr || version < kFirstDataStorageVersion)
    return;
  QVHandleTree* tree = QVDbDatabaseImpl::getImpl(db)->handleTree();
  if (tree == nullptr)
    return;
  for (QVDbStub* stub : stubsInHandleOrder(tree)) {
    const QVDbObjectId id(stub);
    // An erased object is passed over before it is opened, so its body is not added to the
    // records.
    if (id.isErased())
      continue;
    auto* object = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead));
    if (QVDbModelerGeometryImpl* modeler = object != nullptr ? modelerOf(object) : nullptr)
      modeler->fileDataStorage(object);
  }
}

void QVDbModelerGeometryImpl::nameRevisionGuid(const QVDbObject* object, int version) const {
  if (version >= kFirstDataStorageVersion)
    return;
  QVDB::String held;
  QVDB::String none;
  m_revisionGuid.guid().ascii(held);
  QVDbRevisionGuid().ascii(none);
  // The read of an older file takes the GUID from the change-GUID data,
  // which it then takes out, and gives no GUID without it.
  QVRevisionGuid kept;
  const ResBufChain data{xData(kChangeGuidApp)};
  // Three signs of a GUID that an older file cannot hold in its own field: it is marked as set,
  // its text differs from that of a default GUID, or the extended data holds a complete one. One
  // of them is enough to name the object as having lost something.
  if (m_revisionGuid.isSet() || held != none || guidOfChain(data.get(), kept))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
}

void QVDbModelerGeometryImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                            QVDB::AcDbDwgVersion version) {
  nameRevisionGuid(object, version);
  QVDbEntityImpl::convertOnSave(object, type, version);
  // Exactly one place holds the body of a save: the records from version 30, the record itself
  // before. For versions below 19 the flag is left as it was.
  if (version >= kFirstDataStorageVersion)
    fileDataStorage(object);
  else if (version >= kFirstConvertedSaveVersion)
    // The body goes inline into the record.
    setFlag(kHasDsData, false);
}

void QVDbModelerGeometryImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type,
                                            QVDB::AcDbDwgVersion version) {
  QVDbEntityImpl::convertOnLoad(object, type, version);
  QVDbDatabase* db = database();
  const QVDbHandle handle = objectId().handle();
  // A DXF load of these versions fetches the body here, while a DWG load has already done so in
  // dwgInFields; fetching it for both would append the bytes twice.
  if (type == QVDB::kDxf && version >= kFirstDataStorageVersion)
    readDsAcisData(db, handle);
  // Version 30 itself goes on, so its change-GUID data is still examined; later versions end here.
  if (version > kFirstDataStorageVersion)
    return;
  if (const ResBufChain chain{xData(kChangeGuidApp)}) {
    if (restoreGuidInfo(chain.get())) {
      // Once the GUID is in its member, the chain is cut down to the application name and set
      // again, which removes that application's data from the object. A chain that could not be
      // read stays as it is.
      relRb(ResBufHelper::next(chain.get()));
      ResBufHelper::setNext(chain.get(), nullptr);
      setXData(chain.get());
    }
  } else {
    Log::Get("core")->warn(Msg::kAcisNoChangeGuidLog);
  }
  QVDataStorage::QvDsRecordsSet* records = recordsOf(db);
  // The body of an older file goes into the records in whatever form it was read. A record that
  // exists already is not replaced here; fileDataStorage does that at save time.
  if (records != nullptr && !objectId().isNull() && !m_acis.empty() && !records->hasDsRecords(kDsAcisRecord, handle))
    records->addDsRecord(kDsAcisRecord, handle, m_acis);
}

void QVDbModelerGeometryImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbEntityImpl::deepCopy(source);
  const auto* other = dynamic_cast<const QVDbModelerGeometryImpl*>(source);
  if (other == nullptr)
    return;
  // The store is copied by this same method into a store of this object's own, so the two objects
  // do not share one. The comparison keeps a store from being copied onto itself.
  if (other->m_edgesStore && other->m_edgesStore.get() != m_edgesStore.get())
    getEdgesStore()->deepCopy(other->m_edgesStore.get());
  if (!m_cachedCurves.empty())
    QV_NOT_IMPLEMENTED("deepCopy");
  if (other == this)
    return;
  m_acis = other->m_acis;
  m_bBinary = other->m_bBinary;
  m_bHasPoint = other->m_bHasPoint;
  m_point = other->m_point;
  m_silhouettes = other->m_silhouettes;
  m_wires = other->m_wires;
  m_unknownCounter = other->m_unknownCounter;
  m_materialMap = other->m_materialMap;
  m_revisionGuid = other->m_revisionGuid;
}

// ============================================================ geometry

bool QVDbModelerGeometryImpl::subWorldDraw(QVGiWorldDraw* draw) {
  if (m_acis.empty())
    return false;
  modeler_tools::ModelerDrawCtx context;
  context.viewport = drawingViewport(database());
  // Extents are measured by drawing: an extents calculator measures the
  // body itself (its isolines), not the outline or projection a view shows.
  context.measuring = dynamic_cast<QVGiTempExtCalc*>(draw) != nullptr;
  // Isoline densities belong to surfaces; for other bodies the context keeps its defaults.
  if (const auto* surface = dynamic_cast<const QVDbSurfaceImpl*>(this)) {
    context.uIsolineDensity = surface->uIsolineDensity();
    context.vIsolineDensity = surface->vIsolineDensity();
  }
  const bool drawn =
      modeler_tools::getDraw(reinterpret_cast<const char*>(m_acis.data()), m_acis.size(), context);
  // A body that cannot be drawn is logged and reported as not drawn, and none of its polylines are
  // passed on.
  if (!drawn) {
    Log::Get("core")->warn(Msg::kAcisWorldDrawFailedLog);
    return false;
  }
  for (const std::vector<QVGePoint3d>& polyline : context.polylines)
    draw->geometry().polyline(static_cast<unsigned>(polyline.size()), polyline.data(), nullptr, -1);
  return true;
}

void QVDbModelerGeometryImpl::subViewportDraw(QVGiViewportDraw*) {}

QVDB::ErrorStatus QVDbModelerGeometryImpl::subGetGeomExtents(QVGeExtents3d& extents) const {
  // Extents come from drawing the object into a QVGiTempExtCalc. subWorldDraw recognises that type
  // and switches to measuring, so a change of the calculator's class has to be made in both
  // places.
  return getObjectExtents<QVGiTempExtCalc>(publicObject(), extents) ? QVDB::eOk : QVDB::eNullExtents;
}

GkMatrix3D QVDbModelerGeometryImpl::kernelMatrix(const QVGeMatrix3d& transform, const QVDbDatabase* db) {
  GkMatrix3D matrix;
  const QVGeVector3d x = transform.getCsXAxis();
  const QVGeVector3d y = transform.getCsYAxis();
  const QVGeVector3d z = transform.getCsZAxis();
  const QVGePoint3d origin = transform.getCsOrigin();
  // The kernel maps row vectors: the images of the axes are its rows, the
  // move its last row. Bodies are in drawing units whatever the drawing's
  // measurement, so the matrix is not scaled for it.
  (void)db;
  // For a plain move by (5, 0, 0) the first three rows are the unit axes and the last row is 5, 0,
  // 0.
  matrix.SetRow(0, x.x, x.y, x.z);
  matrix.SetRow(1, y.x, y.y, y.z);
  matrix.SetRow(2, z.x, z.y, z.z);
  matrix.SetRow(3, origin.x, origin.y, origin.z);
  matrix.ResetFlag();
  return matrix;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::subGetTransformedCopy(const QVGeMatrix3d& transform,
                                                                  QVDbEntity*& copy) const {
  // The entity base's copy is a clone, which objects do not make yet: a new
  // object of the class takes over the data instead, so that moving the
  // copy leaves the drawing's body where it is.
  return transformedCopyOfNewObject(transform, copy);
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::subTransformByImpl(const QVGeMatrix3d& transform) {
  // An object without a body has nothing to move and succeeds even with a singular matrix, because
  // this test comes first.
  if (m_acis.empty())
    return QVDB::eOk;
  if (transform.isSingular())
    return QVDB::eGeneralModelingFailure;
  // Scaling by (2, 2, 2) passes, scaling by (1, 1, 2) is refused, and so is a shear. The body has
  // not been touched at this point.
  if (!transform.isUniScaledOrtho())
    return QVDB::eCannotScaleNonUniformly;
  gmk::GMKExchangeBuffer out;
  const bool moved = modeler_tools::transform(reinterpret_cast<const char*>(m_acis.data()), m_acis.size(),
                                              kernelMatrix(transform, database()), out);
  // The buffer gets its owner before the result is tested, so it is freed on the failing return as
  // well.
  std::unique_ptr<char[]> owned(out.data);
  // A body the kernel could not move must not leave its caches moved.
  if (!moved || out.size > std::numeric_limits<unsigned>::max())
    return QVDB::eGeneralModelingFailure;
  // The old bytes are replaced only after the kernel has succeeded, so a failed move leaves the
  // old body whole.
  m_acis.resize(static_cast<unsigned>(out.size));
  if (out.size != 0)
    std::memcpy(m_acis.data(), out.data, out.size);
  // The format is determined anew from the bytes that came back, since the filing methods choose
  // between SAT and SAB by this flag.
  m_bBinary = isSab(m_acis);
  // The caches are moved with the body instead of dropped, so they need not be computed again.
  m_wires.transformBy(transform);
  m_silhouettes.transformBy(transform);
  getGraphicData(0);
  return QVDB::eOk;
}
