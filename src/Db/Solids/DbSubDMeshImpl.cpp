/*
 * Reads, writes, dumps, draws and explodes a subdivision mesh held in flat lists of vertices,
 * faces, edges, creases and overrides. A complete DWG or DXF read clears the object, fills the
 * lists, derives the edges when the data brought none and then tests the lists. The verdict is
 * cached in m_check, and drawing and exploding ask for it before they use a list entry as an
 * index. The writers emit the lists in the order the DWG reader relies on. Level 0 is drawn from
 * the stored edges, while higher levels go through getShellInfo and the SUBDENGINE subdivision,
 * whose crease entries become the lines.
 */
#include "Solids/DbSubDMeshImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSubDMesh.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <gmk/GkGrid.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kClassName[] = L"AcDbSubDMesh";
constexpr wchar_t kXmlName[] = L"QvDbSubDMesh";
constexpr short kNoCode = -1;
constexpr short kMarkerCode = 100;
// Given to both dxfOut and dxfIn of a colour item, so that a colour is read under the codes it was
// written with.
constexpr int kColorOffset = 1;
constexpr std::int16_t kFormatVersion = 2;
constexpr int kPointPrecision = 16;
// The fewest bits a DWG value of each kind takes: a count or integer, a
// double, a point, an override's marker and item count.
constexpr std::uint64_t kIntBits = 2;
constexpr std::uint64_t kDoubleBits = 2;
constexpr std::uint64_t kPointBits = 6;
constexpr std::uint64_t kOverrideBits = 4;
// What a DXF count may reserve before its values have come.
constexpr unsigned kDxfReserveCap = 4096;

// The writers emit item.index() and the readers switch on these names, so reordering the variant
// or these values would change the meaning of stored data.
enum ItemType : int { kColorItem = 0, kMaterialItem = 1, kTransparencyItem = 2, kMapperItem = 3 };

bool isFileFiler(const QVDbFiler* filer) { return filer->filerType() == QVDB::kFileFiler; }

unsigned long long handleOf(const QVDbObjectImpl* impl) {
  return static_cast<unsigned long long>(impl->objectId().handle());
}

// Face i and control edge k as subentity markers.
std::int64_t faceMarker(unsigned face) { return 8 * static_cast<std::int64_t>(face) + 1; }
// The remainder by 8 tells the kinds apart and the quotient is the index: face 3 is 8 * 3 + 1 = 25
// and edge 3 is 26. fillFaceData undoes the face form.
long edgeMarker(unsigned edge) { return 8 * static_cast<long>(edge) + 2; }

}  // namespace

QVDbSubDMeshImpl::QVDbSubDMeshImpl() = default;

QVDbSubDMeshImpl::~QVDbSubDMeshImpl() = default;

QVDbSubDMeshImpl* QVDbSubDMeshImpl::getImpl(const QVDbSubDMesh* mesh) {
  return static_cast<QVDbSubDMeshImpl*>(QVDbObjectImpl::getImpl(mesh));
}

void QVDbSubDMeshImpl::clear() {
  m_blendCrease = false;
  m_subDLevel = 0;
  m_vertices.clear();
  m_faces.clear();
  m_edges.clear();
  m_edgeCreases.clear();
  m_overrides.clear();
  // The earlier verdict belongs to the lists just dropped; if it stayed, the next lists would be
  // used on the strength of it.
  m_check = Check::kUnchecked;
}

// Walks the face list and takes each undirected side once. For the faces {3, 0, 1, 2, 3, 2, 1, 3}
// the sides 1-2 and 2-1 share a key, so the result is 0-1, 1-2, 0-2, 1-3 and 2-3. Edges that are
// already stored stay as they are.
void QVDbSubDMeshImpl::updateEdges() {
  if (!m_edges.isEmpty() || m_vertices.isEmpty())
    return;
  std::unordered_set<std::uint64_t> seen;
  seen.max_load_factor(1.0f);
  // A face of n corners takes n + 1 entries and has n sides, so the size of the face list is
  // enough room for the distinct edges.
  seen.reserve(m_faces.size());
  const auto take = [&](int a, int b) {
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    if (seen.insert(SUBDENGINE::edgeKey(low, high)).second) {
      m_edges.push_back(low);
      m_edges.push_back(high);
    }
  };
  for (unsigned position = 0; position < m_faces.size();) {
    // position is below the size here, so size - position - 1 cannot wrap. For the list {3, 0, 1}
    // it is 2, less than the count 3, and the walk stops before it reads past the end.
    const int count = m_faces[position];
    // A count that does not fit the list ends the walk: the check after
    // reading refuses such a mesh.
    if (count < 1 || static_cast<unsigned>(count) > m_faces.size() - position - 1)
      break;
    const unsigned first = position + 1;
    for (unsigned i = 0; i + 1 < static_cast<unsigned>(count); ++i)
      take(m_faces[first + i], m_faces[first + i + 1]);
    // The closing side from the last corner back to the first, which the loop above does not
    // reach.
    take(m_faces[first + static_cast<unsigned>(count) - 1], m_faces[first]);
    position = first + static_cast<unsigned>(count);
  }
  // Creases belong to edges by position. Values that were read without edges have nothing to refer
  // to, so they are dropped and each new edge starts at 0.0, one crease per pair.
  m_edgeCreases.clear();
  m_edgeCreases.resize(m_edges.size() / 2, 0.0);
}

// On eInvalidContext count is left untouched, here and in numOfEdges.
QVDB::ErrorStatus QVDbSubDMeshImpl::numOfFaces(int& count) const {
  if (m_vertices.isEmpty())
    return QVDB::eInvalidContext;
  count = static_cast<int>(SUBDENGINE::numFaces(m_faces));
  return QVDB::eOk;
}

// Adds up the corner counts of the faces, so a side shared by two faces is counted in both: two
// triangles with a common side give 6, where updateEdges lists 5.
QVDB::ErrorStatus QVDbSubDMeshImpl::numOfEdges(int& count) const {
  if (m_vertices.isEmpty())
    return QVDB::eInvalidContext;
  int total = 0;
  for (unsigned position = 0; position < m_faces.size();) {
    const unsigned n = static_cast<unsigned>(std::abs(m_faces[position]));
    total += static_cast<int>(n);
    position += n + 1;
  }
  count = total;
  return QVDB::eOk;
}

// Tests the lists on first use and keeps the result in the mutable m_check, so a bad mesh is
// logged once and not at each redraw. Code that edits the public lists afterwards still gets the
// old verdict until clear or a new read resets it. With 4 vertices, an edge entry of 4 or -1
// fails.
bool QVDbSubDMeshImpl::isWellFormed() const {
  if (m_check == Check::kUnchecked) {
    bool good = m_edges.size() % 2 == 0 && SUBDENGINE::isValidFaceList(m_faces, m_vertices.size());
    for (unsigned i = 0; good && i < m_edges.size(); ++i)
      good = m_edges[i] >= 0 && static_cast<unsigned>(m_edges[i]) < m_vertices.size();
    m_check = good ? Check::kWellFormed : Check::kMalformed;
    if (!good)
      Log::Get("core")->warn(Msg::kSubDMeshMalformedLog, handleOf(this), m_vertices.size());
  }
  return m_check == Check::kWellFormed;
}

// Tests at once instead of waiting for the first draw, so that the warning comes at read time. The
// result is not needed here, as later callers find it in m_check.
void QVDbSubDMeshImpl::checkLists() {
  m_check = Check::kUnchecked;
  isWellFormed();
}

// ============================================================ overrides

QVDB::ErrorStatus QVDbSubDMeshImpl::QVOverrideElem::dwgInFields(QVDbDwgFiler* filer) {
  // The order is that of dwgOutFields: marker, item count, then type and value of each item.
  // marker is filled before the count is tested because the caller logs it when this fails.
  marker = static_cast<std::int32_t>(filer->ReadInt32());
  const std::uint32_t count = static_cast<std::uint32_t>(filer->ReadInt32());
  if (!filer->bitsCover(count, kIntBits))
    return QVDB::eDwgObjectImproperlyRead;
  data.clear();
  data.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    Item item;
    switch (filer->ReadInt32()) {
      case kColorItem: {
        QVCmColor color;
        color.dwgIn(filer);
        item = color;
        break;
      }
      case kMaterialItem: item = filer->ReadSoftPointerId(); break;
      case kTransparencyItem: item = QVCmTransparency(static_cast<unsigned>(filer->ReadInt32())); break;
      // A mapper item is filed as its type alone, so nothing more may be taken from the filer
      // here; dwgOutFields writes nothing after the type either.
      case kMapperItem: item = QVGiMapper(); break;
      default: break;
    }
    data.push_back(item);
  }
  return QVDB::eOk;
}

void QVDbSubDMeshImpl::QVOverrideElem::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteInt32(static_cast<std::int32_t>(marker));
  filer->WriteInt32(static_cast<std::int32_t>(data.size()));
  for (const Item& item : data) {
    filer->WriteInt32(static_cast<std::int32_t>(item.index()));
    switch (item.index()) {
      case kColorItem: std::get<QVCmColor>(item).dwgOut(filer); break;
      case kMaterialItem: filer->WriteSoftPointerId(std::get<QVDbObjectId>(item)); break;
      case kTransparencyItem: filer->WriteInt32(static_cast<std::int32_t>(std::get<QVCmTransparency>(item).value())); break;
      default: break;
    }
  }
}

// Code 90 carries both an item's type and the value of a transparency, so only the order tells
// them apart: a transparency item is a 90 with 2, followed by a 90 with the value.
void QVDbSubDMeshImpl::QVOverrideElem::dxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteInt32(91, static_cast<std::int32_t>(marker));
  filer->WriteInt32(92, static_cast<std::int32_t>(data.size()));
  for (const Item& item : data) {
    filer->WriteInt32(90, static_cast<std::int32_t>(item.index()));
    switch (item.index()) {
      case kColorItem: std::get<QVCmColor>(item).dxfOut(filer, kColorOffset); break;
      case kMaterialItem: filer->WriteObjectId(330, std::get<QVDbObjectId>(item)); break;
      case kTransparencyItem:
        filer->WriteInt32(90, static_cast<std::int32_t>(std::get<QVCmTransparency>(item).value()));
        break;
      default: break;
    }
  }
}

// Uses the codes of dxfOutFields, 91, 92, 90 and 330, beside readable names. A mapper item leaves
// just its DataType.
void QVDbSubDMeshImpl::QVOverrideElem::WriteXmlDump(IQVXmlDBFiler& filer) const {
  std::int32_t low = static_cast<std::int32_t>(marker);
  filer.WriteInt32(low, L"Marker", 91, false);
  std::int32_t size = static_cast<std::int32_t>(data.size());
  filer.WriteInt32(size, L"DataSize", 92, false);
  for (const Item& item : data) {
    std::int32_t type = static_cast<std::int32_t>(item.index());
    filer.WriteInt32(type, L"DataType", 90, false);
    switch (item.index()) {
      case kColorItem: std::get<QVCmColor>(item).xmlOut(filer, 0, L"Color"); break;
      case kMaterialItem: {
        QVDbObjectId id = std::get<QVDbObjectId>(item);
        QVDB::WriteXmlDump(filer, id, L"ObjectId", 330);
        break;
      }
      case kTransparencyItem: std::get<QVCmTransparency>(item).xmlOut(filer, L"Transparency"); break;
      default: break;
    }
  }
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbSubDMeshImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Runs after the base part has been read, so a failure there returns with the mesh lists as they
  // were.
  clear();
  // Every count is checked against the bits left before it sizes a list.
  const auto count = [&](const char* what, std::uint64_t bitsEach, std::uint32_t& value) {
    // Taken as unsigned, a negative count turns into a huge one: -1 asks for 4294967295 values. A
    // claim of 1000 points at 6 bits each needs 6000 bits, or 750 bytes, to be left.
    value = static_cast<std::uint32_t>(filer->ReadInt32());
    if (filer->bitsCover(value, bitsEach))
      return true;
    Log::Get("core")->error(Msg::kCountBeyondDataLog, what, handleOf(this), static_cast<long long>(value));
    return false;
  };
  // The version number is not used, but it has to be read to bring the filer to the flag that
  // follows.
  filer->ReadInt16();
  m_blendCrease = filer->ReadBool();
  m_subDLevel = filer->ReadInt32();
  std::uint32_t n = 0;
  // A refused count returns with the lists read so far in place and m_check still kUnchecked, so a
  // later draw or explode tests them before using them.
  if (!count("mesh vertex list", kPointBits, n))
    return QVDB::eDwgObjectImproperlyRead;
  m_vertices.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i)
    m_vertices.push_back(filer->ReadPoint3d());
  if (!count("mesh face list", kIntBits, n))
    return QVDB::eDwgObjectImproperlyRead;
  m_faces.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i)
    m_faces.push_back(filer->ReadInt32());
  // The count is one of edges, and each brings two indices: 5 edges are 10 integers, hence twice
  // the bits.
  if (!count("mesh edge list", 2 * kIntBits, n))
    return QVDB::eDwgObjectImproperlyRead;
  m_edges.reserve(2 * n);
  for (std::uint32_t i = 0; i < 2 * n; ++i)
    m_edges.push_back(filer->ReadInt32());
  if (!count("mesh crease list", kDoubleBits, n))
    return QVDB::eDwgObjectImproperlyRead;
  m_edgeCreases.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i)
    m_edgeCreases.push_back(filer->ReadDouble());
  if (!count("mesh override list", kOverrideBits, n))
    return QVDB::eDwgObjectImproperlyRead;
  m_overrides.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    QVOverrideElem element;
    if (element.dwgInFields(filer) != QVDB::eOk) {
      Log::Get("core")->error(Msg::kCountBeyondDataLog, "mesh override", handleOf(this),
                              static_cast<long long>(element.marker));
      return QVDB::eDwgObjectImproperlyRead;
    }
    m_overrides.push_back(element);
  }
  if (!isFileFiler(filer))
    QV_NOT_IMPLEMENTED("dwgInFields");
  // The edges come first because the check covers them as well, including those derived here from
  // faces that have not been tested yet.
  updateEdges();
  checkLists();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSubDMeshImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbEntityImpl::dwgOutFields(filer);
  filer->WriteInt16(kFormatVersion);
  filer->WriteBool(m_blendCrease);
  filer->WriteInt32(m_subDLevel);
  filer->WriteInt32(static_cast<std::int32_t>(m_vertices.size()));
  for (const QVGePoint3d& p : m_vertices)
    filer->WritePoint3d(p);
  filer->WriteInt32(static_cast<std::int32_t>(m_faces.size()));
  for (int value : m_faces)
    filer->WriteInt32(value);
  filer->WriteInt32(static_cast<std::int32_t>(m_edges.size() / 2));
  // The count written above is one of pairs, and stopping while i + 1 is still in range writes
  // whole pairs only, so the count and the values agree and the reader finds the creases where it
  // expects them.
  for (unsigned i = 0; i + 1 < m_edges.size(); i += 2) {
    filer->WriteInt32(m_edges[i]);
    filer->WriteInt32(m_edges[i + 1]);
  }
  filer->WriteInt32(static_cast<std::int32_t>(m_edgeCreases.size()));
  for (double value : m_edgeCreases)
    filer->WriteDouble(value);
  filer->WriteInt32(static_cast<std::int32_t>(m_overrides.size()));
  for (const QVOverrideElem& element : m_overrides)
    element.dwgOutFields(filer);
  if (!isFileFiler(filer))
    QV_NOT_IMPLEMENTED("dwgOutFields");
  return QVDB::eOk;
}

// ============================================================ DXF

namespace {

// Up to `count` groups of `code`, each handed to `take`; a group of another
// code ends the list and is left for the caller. After a full list one
// more group of the list's code is dropped.
template <class Take>
void readList(QVDbDxfFiler* filer, int code, std::uint64_t count, Take take) {
  std::uint64_t read = 0;
  for (; read < count; ++read) {
    // Data that ends before the count is reached is no error here; the caller keeps the values
    // that came.
    if (filer->atEOF())
      return;
    if (filer->nextItem() != code) {
      filer->pushBackItem();
      return;
    }
    take();
  }
  if (filer->atEOF())
    return;
  if (filer->nextItem() == code)
    take();
  else
    filer->pushBackItem();
}

// A count from a file sizes a list only up to the cap; the list holds what
// comes.
unsigned reserveFor(int count) { return std::min<unsigned>(count < 0 ? 0u : static_cast<unsigned>(count), kDxfReserveCap); }

// Whether the next group has `code`; a group of another code stays for the
// next read.
bool nextIs(QVDbDxfFiler* filer, int code) {
  if (filer->atEOF())
    return false;
  if (filer->nextItem() == code)
    return true;
  filer->pushBackItem();
  return false;
}

}  // namespace

QVDB::ErrorStatus QVDbSubDMeshImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without data for this subclass the read still succeeds, and the mesh lists keep their contents
  // because clear has not run yet.
  if (!filer->atSubclassData(kClassName))
    return QVDB::eOk;
  clear();
  // Each return after clear passes through here, the failing ones too, so a partly read mesh also
  // gets its edges and its verdict.
  const auto finish = [this](QVDB::ErrorStatus result) {
    updateEdges();
    checkLists();
    return result;
  };
  // The code picks the field, and a list's values are taken together with its count. That keeps
  // the repeated codes apart: a 90 seen at this level is the override count, since the face and
  // edge lists take their own 90s, and a 91 is the level, since override markers are read inside
  // case 90.
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 71: filer->ReadInt16(); break;
      case 72: m_blendCrease = filer->ReadInt16() != 0; break;
      case 91: m_subDLevel = filer->ReadInt32(); break;
      case 92: {
        const int count = filer->ReadInt32();
        m_vertices.reserve(reserveFor(count));
        // A count of 1000000 reserves 4096 points and the list grows from there. A negative count
        // reserves nothing but still reads: -1 becomes 4294967295, so the list runs on until
        // another code or the end of the data.
        readList(filer, 10, static_cast<std::uint32_t>(count), [&] {
          QVGePoint3d point;
          filer->ReadPoint3d(point);
          m_vertices.push_back(point);
        });
        break;
      }
      case 93: {
        const int count = filer->ReadInt32();
        m_faces.reserve(reserveFor(count));
        readList(filer, 90, static_cast<std::uint32_t>(count), [&] { m_faces.push_back(filer->ReadInt32()); });
        break;
      }
      case 94: {
        const int count = filer->ReadInt32();
        m_edges.reserve(reserveFor(count) * 2);
        // Formed in 64 bits because twice a 32-bit count may not fit in 32: 4294967295 edges would
        // be 8589934590 values.
        readList(filer, 90, 2 * static_cast<std::uint64_t>(static_cast<std::uint32_t>(count)),
                 [&] { m_edges.push_back(filer->ReadInt32()); });
        break;
      }
      case 95: {
        const int count = filer->ReadInt32();
        m_edgeCreases.reserve(reserveFor(count));
        readList(filer, 140, static_cast<std::uint32_t>(count),
                 [&] { m_edgeCreases.push_back(filer->ReadDouble()); });
        break;
      }
      case 90: {
        const int count = filer->ReadInt32();
        m_overrides.reserve(reserveFor(count));
        // Zero ends the section here. Any other count has served its purpose with the reserve
        // above, and elements are read for as long as a 91 follows.
        if (count == 0)
          break;
        while (nextIs(filer, 91)) {
          QVOverrideElem element;
          element.marker = filer->ReadInt32();
          if (!nextIs(filer, 92))
            return finish(QVDB::eBadDxfSequence);
          // The item count just sizes the list; items are read while a 90 follows.
          element.data.reserve(reserveFor(filer->ReadInt32()));
          while (nextIs(filer, 90)) {
            QVOverrideElem::Item item;
            switch (filer->ReadInt32()) {
              case kColorItem: {
                QVCmColor color;
                color.dxfIn(filer, kColorOffset, true);
                item = color;
                break;
              }
              case kMaterialItem:
                // A material type needs its object id next. When that is absent the override in
                // hand is dropped, while those already appended stay.
                if (!nextIs(filer, 330))
                  return finish(QVDB::eBadDxfSequence);
                item = filer->ReadObjectId();
                break;
              case kTransparencyItem:
                // The value has to be taken here at once, or the enclosing loop would read this 90
                // as the type of another item.
                if (!nextIs(filer, 90))
                  return finish(QVDB::eBadDxfSequence);
                item = QVCmTransparency(static_cast<unsigned>(filer->ReadInt32()));
                break;
              case kMapperItem: item = QVGiMapper(); break;
              default: break;
            }
            element.data.push_back(item);
          }
          m_overrides.push_back(element);
        }
        break;
      }
      default: return finish(QVDB::eBadDxfSequence);
    }
  }
  return finish(QVDB::eOk);
}

QVDB::ErrorStatus QVDbSubDMeshImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  // Nothing of the mesh is written when the base part fails. The codes below are the ones
  // dxfInFields switches on, and each count must directly precede its values.
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kClassName);
  filer->WriteInt16(71, kFormatVersion);
  filer->WriteInt16(72, m_blendCrease ? 1 : 0);
  filer->WriteInt32(91, m_subDLevel);
  filer->WriteInt32(92, static_cast<std::int32_t>(m_vertices.size()));
  for (const QVGePoint3d& p : m_vertices)
    filer->WritePoint3d(10, p, kPointPrecision);
  filer->WriteInt32(93, static_cast<std::int32_t>(m_faces.size()));
  for (int value : m_faces)
    filer->WriteInt32(90, value);
  filer->WriteInt32(94, static_cast<std::int32_t>(m_edges.size() / 2));
  for (unsigned i = 0; i + 1 < m_edges.size(); i += 2) {
    filer->WriteInt32(90, m_edges[i]);
    filer->WriteInt32(90, m_edges[i + 1]);
  }
  filer->WriteInt32(95, static_cast<std::int32_t>(m_edgeCreases.size()));
  for (double value : m_edgeCreases)
    filer->WriteDouble(140, value);
  filer->WriteInt32(90, static_cast<std::int32_t>(m_overrides.size()));
  for (const QVOverrideElem& element : m_overrides)
    element.dxfOutFields(filer);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbSubDMeshImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbSubDMesh::desc();
  // The descriptor is null while the class is not registered, and the fixed name then stands in
  // for it.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", kMarkerCode, false);
  std::uint8_t blend = m_blendCrease ? 1 : 0;
  filer.WriteUInt8(blend, L"BlendCrease", kNoCode, false);
  std::int32_t level = m_subDLevel;
  filer.WriteInt32(level, L"SubDLevel", kNoCode, false);
  filer.WriteUInt32(m_vertices.size(), L"VertexesSize", kNoCode, false);
  for (QVGePoint3d point : m_vertices)
    QVDB::WriteXmlDump(filer, point, L"Vertex", kNoCode);
  filer.WriteUInt32(m_faces.size(), L"FacesSize", kNoCode, false);
  for (std::int32_t value : m_faces)
    filer.WriteInt32(value, L"Face", kNoCode, false);
  // The size counts pairs, but each index is an entry of its own: 5 edges give an EdgesSize of 5
  // and ten Edge values.
  filer.WriteUInt32(m_edges.size() / 2, L"EdgesSize", kNoCode, false);
  for (std::int32_t value : m_edges)
    filer.WriteInt32(value, L"Edge", kNoCode, false);
  filer.WriteUInt32(m_edgeCreases.size(), L"EdgeCreasesSize", kNoCode, false);
  for (double value : m_edgeCreases)
    filer.WriteDouble(value, L"EdgeCrease", kNoCode, false);
  filer.WriteUInt32(m_overrides.size(), L"OverridedSize", kNoCode, false);
  // Each override is dumped into a child filer of its own, and is left out when the filer gives
  // none.
  for (const QVOverrideElem& element : m_overrides)
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"Override"))
      element.WriteXmlDump(*child);
}

// ============================================================ drawing

void QVDbSubDMeshImpl::fillFaceData(SUBDENGINE::FaceData& faceData, const QVGiSubEntityTraits& traits) const {
  // The defaults have to come first. A column of colours, transparencies or materials is created
  // when the first override of its kind appears and is filled with the default, so faces without
  // an override keep it, and a column that no override asks for is not created.
  faceData.defaultMarker = 0;
  faceData.defaultColor = traits.trueColor();
  faceData.defaultTransparency = traits.transparency();
  if (m_vertices.isEmpty())
    return;
  const unsigned faces = SUBDENGINE::numFaces(m_faces);
  faceData.markers.clear();
  faceData.markers.reserve(faces);
  for (unsigned i = 0; i < faces; ++i)
    faceData.markers.push_back(faceMarker(i));
  for (const QVOverrideElem& element : m_overrides) {
    // Lets through only face markers that have items: 25 leaves 1 when divided by 8 and names face
    // 25 / 8 = 3, while the edge marker 26 leaves 2 and is passed over.
    if (element.data.isEmpty() || element.marker % 8 != 1 || element.marker < 1)
      continue;
    const std::int64_t face = element.marker / 8;
    // Markers come from the file and isWellFormed does not cover them, so a face beyond the list
    // is dropped before it can index a column.
    if (face >= static_cast<std::int64_t>(faces))
      continue;
    const unsigned index = static_cast<unsigned>(face);
    // Items are applied in order, so of several items of one kind the last one holds.
    for (const QVOverrideElem::Item& item : element.data) {
      switch (item.index()) {
        case kTransparencyItem:
          if (faceData.transparencies.isEmpty())
            faceData.transparencies.resize(faces, faceData.defaultTransparency);
          faceData.transparencies[index] = std::get<QVCmTransparency>(item);
          break;
        case kMaterialItem:
          if (faceData.materials.isEmpty())
            faceData.materials.resize(faces, faceData.defaultMaterial);
          faceData.materials[index] = static_cast<QVDbStub*>(std::get<QVDbObjectId>(item));
          break;
        case kColorItem: {
          if (faceData.colors.isEmpty())
            faceData.colors.resize(faces, faceData.defaultColor);
          const QVCmColor& color = std::get<QVCmColor>(item);
          QVCmEntityColor rgb(color.red(), color.green(), color.blue());
          faceData.colors[index] = rgb;
          break;
        }
        default: break;
      }
    }
  }
}

void QVDbSubDMeshImpl::getShellInfo(QVGiWorldDraw* draw, QVGePoint3dArray& outVertices, QVGeIntArray& outFaces,
                                    QVGiFaceData*, SUBDENGINE::FaceData& faceData,
                                    SUBDENGINE::CreaseInfo& outCreases) const {
  fillFaceData(faceData, draw->subEntityTraits());
  // outCreases is left untouched on this path, so a caller that wants lines has to take them from
  // m_edges, as the wireframe does at level 0.
  if (m_subDLevel < 1) {
    outVertices = m_vertices;
    outFaces = m_faces;
    return;
  }
  QVArray<unsigned> ids;
  const unsigned edges = m_edges.size() / 2;
  ids.reserve(edges);
  // Ids count from 1 in the order of the pairs: id k belongs to entries 2k - 2 and 2k - 1 of the
  // edge list.
  for (unsigned k = 1; k <= edges; ++k)
    ids.push_back(k);
  // CreaseInfo holds pointers to its lists, so it is given copies and the members stay out of the
  // engine's reach.
  QVArray<double> values(m_edgeCreases);
  QVArray<int> edgeList(m_edges);
  SUBDENGINE::CreaseInfo creases;
  creases.values = &values;
  creases.edges = &edgeList;
  creases.ids = &ids;
  QVArray<bool> flagsA;
  QVArray<bool> flagsB;
  // A refusal by the engine leaves as an exception, which the drawing methods here pass on to
  // their caller.
  if (!SUBDENGINE::zeroCrease(m_vertices, m_faces, creases, outVertices, outFaces, faceData, m_subDLevel,
                              outCreases, flagsA, flagsB))
    throw std::runtime_error("eNotImplemented");
}

// Uses edge entries as vertex indices without testing them, so isWellFormed must have passed;
// subWorldDraw asks it first, and a direct caller has to do the same. The colour is taken once at
// the start and set again for each line, so colour overrides do not show in the wireframe.
bool QVDbSubDMeshImpl::subWorldDrawViaPolylines(QVGiWorldDraw* draw) const {
  QVGiSubEntityTraits& traits = draw->subEntityTraits();
  const QVCmEntityColor color = traits.trueColor();
  QVGiWorldGeometry& geometry = draw->geometry();
  if (m_subDLevel == 0) {
    // Six entries give k = 0, 1 and 2, with the markers 2, 10 and 18.
    for (unsigned k = 0; 2 * k + 1 < m_edges.size(); ++k) {
      traits.setSelectionMarker(edgeMarker(k));
      traits.setTrueColor(color);
      const QVGePoint3d points[2] = {m_vertices[static_cast<unsigned>(m_edges[2 * k])],
                                     m_vertices[static_cast<unsigned>(m_edges[2 * k + 1])]};
      geometry.polyline(2, points, nullptr, -1);
    }
    return true;
  }
  QVGePoint3dArray vertices;
  QVGeIntArray faces;
  QVArray<double> values;
  QVArray<int> edges;
  QVArray<unsigned> ids;
  SUBDENGINE::CreaseInfo creases;
  // creases only points to the three arrays, so they must be attached before getShellInfo fills
  // them and must live until the loop below is done.
  creases.values = &values;
  creases.edges = &edges;
  creases.ids = &ids;
  SUBDENGINE::FaceData faceData;
  getShellInfo(draw, vertices, faces, nullptr, faceData, creases);
  // Both limits are needed, as each line takes a pair from edges and its selection marker from
  // ids.
  for (unsigned k = 0; k < creases.size() && k < ids.size(); ++k) {
    traits.setSelectionMarker(static_cast<long>(ids[k]));
    traits.setTrueColor(color);
    const QVGePoint3d points[2] = {vertices[static_cast<unsigned>(edges[2 * k])],
                                   vertices[static_cast<unsigned>(edges[2 * k + 1])]};
    geometry.polyline(2, points, nullptr, -1);
  }
  return true;
}

bool QVDbSubDMeshImpl::subWorldDraw(QVGiWorldDraw* draw) {
  if (m_vertices.isEmpty())
    return true;
  const int regen = draw->regenType();
  if (regen != kQVGiStandardDisplay && regen != kQVGiSaveWorldDrawForProxy && regen != 7)
    return true;
  // Has to come before the drawing, which relies on the indices being in range.
  if (!isWellFormed())
    return true;
  subWorldDrawViaPolylines(draw);
  return true;
}

// ============================================================ explode

QVDB::ErrorStatus QVDbSubDMeshImpl::subExplode(QVArray<QVRxObject*>& pieces) {
  // An empty or malformed mesh adds no pieces and still reports eOk. Past this test the loop may
  // use counts and indices as they stand.
  if (m_vertices.isEmpty() || !isWellFormed())
    return QVDB::eOk;
  // Null when the public object is not a QVDbEntity; the new faces then keep the properties they
  // were created with.
  const auto* mesh = dynamic_cast<const QVDbEntity*>(publicObject());
  const auto add = [&](const QVGePoint3d* corners, unsigned count) {
    auto* face = new QVDbFace;
    for (unsigned i = 0; i < count; ++i)
      face->setVertexAt(static_cast<unsigned short>(i), corners[i]);
    // A QVDbFace has four corners, so a triangle repeats its third one as the fourth.
    if (count == 3)
      face->setVertexAt(3, corners[2]);
    if (mesh != nullptr)
      face->setPropertiesFrom(mesh, true);
    pieces.push_back(face);
  };
  for (unsigned position = 0; position < m_faces.size();) {
    const unsigned n = static_cast<unsigned>(m_faces[position]);
    const unsigned first = position + 1;
    // Moved on before the face is handled, so that both continue statements below go to the next
    // face. For {4, 0, 1, 2, 3, 3, 4, 5, 6} position runs 0, 5, 9.
    position = first + n;
    if (n < 5) {
      QVGePoint3d corners[4];
      for (unsigned i = 0; i < n; ++i)
        corners[i] = m_vertices[static_cast<unsigned>(m_faces[first + i])];
      add(corners, n);
      continue;
    }
    // Five corners or more do not fit one QVDbFace. The polygon goes as a single contour to the
    // gridder, and each triangle and quadrangle of the grid becomes a face.
    std::vector<std::vector<GkCartPoint3D>> contours(1);
    for (unsigned i = 0; i < n; ++i) {
      const QVGePoint3d& p = m_vertices[static_cast<unsigned>(m_faces[first + i])];
      contours[0].emplace_back(p.x, p.y, p.z);
    }
    GkGrid* grid = CreateGridByPolygonPoints(contours);
    // A polygon for which no grid comes back adds no pieces, and the remaining faces are still
    // exploded.
    if (grid == nullptr)
      continue;
    const auto corner = [grid](uint32_t index) {
      const GkCartPoint3D& p = grid->GetPoint(index);
      return QVGePoint3d(p.x, p.y, p.z);
    };
    for (size_t t = 0; t < grid->GetTrianglesCount(); ++t) {
      const uint32_t* triangle = grid->GetTriangle(t);
      const QVGePoint3d corners[3] = {corner(triangle[0]), corner(triangle[1]), corner(triangle[2])};
      add(corners, 3);
    }
    for (size_t q = 0; q < grid->GetQuadranglesCount(); ++q) {
      const uint32_t* quad = grid->GetQuadrangle(q);
      const QVGePoint3d corners[4] = {corner(quad[0]), corner(quad[1]), corner(quad[2]), corner(quad[3])};
      add(corners, 4);
    }
    // Released last, because corner reads points from the grid in both loops; the pieces have been
    // given their corners by then.
    grid->Release();
  }
  return QVDB::eOk;
}
