/*
 * Fills a body's geometry object from the child elements of its XML element, as the SAX handler
 * passes them in one by one. Scalar children are read straight into the target; wires and
 * silhouettes get a processor of their own, which writes into an entry just appended to the
 * target's array. Bulk data takes another path: onStart names a key in the handler's block store,
 * and DbModelerGeometry::onEnd collects what arrived under it. Order matters, since a flag such as
 * HasPoint or HasTransform decides whether the values after it are taken.
 */
#include "XmlLoader/XmlModelerGeometry.h"

#include "Solids/ModelerGeometryImpl.h"
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/XmlLoaderMessages.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Base/Error.h>

#include <cstring>

namespace XmlProcessor {
namespace {

constexpr char kRoundTrip[] = "RoundTripData";
// The shortest point child the writer makes, for the cap on counts.
constexpr std::size_t kSmallestPoint = 24;
// The shortest wire or silhouette element.
constexpr std::size_t kSmallestWire = 16;

// An announced count only reserves room, never more than the input left.
template <class T>
void reserveAnnounced(XmlfileSAXHandler* handler, QVArray<T>& array, std::size_t itemBytes, int attributeCount,
                      const char** attributes) {
  unsigned count = 0;
  handler->filer->ReadUInt32(count, attributeCount, attributes);
  array.reserve(static_cast<unsigned>(handler->capped(count, itemBytes)));
}

// A default wire appended to `wires`, and its processor.
std::unique_ptr<IBase> newWire(QVArray<QVWire>& wires) { return std::make_unique<Wire>(wires.append()); }

// The block of `key`, moved into `bytes`; false when there is none.
bool takeBlock(XmlfileSAXHandler* handler, const char* key, QVDB::BinaryData& bytes) {
  // A block that is present but empty still gives true with empty `bytes`, so the caller can tell
  // an empty body from a missing one.
  QVDB::BinaryData* block = handler->blocks.getData(key);
  if (block == nullptr)
    return false;
  bytes.resize(block->size(), 0);
  // memcpy must not get a null pointer even for zero bytes, and an empty container may hand one
  // out.
  if (block->size() != 0)
    std::memcpy(bytes.data(), block->data(), block->size());
  // The keys are the same for each body, so a block left here would be taken by the next body that
  // has none of its own.
  handler->blocks.clear(key);
  return true;
}

}  // namespace

DbModelerGeometry::DbModelerGeometry(QVDbModelerGeometryImpl* geometry, const QVDbObject* entity,
                                     std::uint64_t handle)
    : m_geometry(geometry), m_entity(entity), m_entityHandle(handle) {}

// The flags and the isoline count start from the geometry's present value, so a read that stores
// nothing leaves them as they were. HasCache has a branch but no effect; the caches are filled by
// the wire and silhouette elements.
std::unique_ptr<IBase> DbModelerGeometry::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                                  const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  QVDbModelerGeometryImpl& geometry = *m_geometry;
  if (is(name, "RevisionGuidIsSet")) {
    bool set = geometry.revisionGuid().isSet();
    filer.ReadBool(set, attributeCount, attributes);
    geometry.revisionGuid().setGuid(geometry.revisionGuid().guid(), set);
  } else if (is(name, "RevisionGuid")) {
    // The text is taken only while the flag is set, so RevisionGuidIsSet has to come before this
    // element.
    if (!geometry.revisionGuid().isSet())
      return nullptr;
    QVDB::String text;
    filer.ReadString(text, attributeCount, attributes);
    // Parsing goes into a copy, so a text that makes the assignment throw leaves the geometry's
    // GUID whole.
    QVDbRevisionGuid guid = geometry.revisionGuid().guid();
    try {
      guid = text;
    } catch (const QVError&) {
      // The GUID stays as it was; the body and its caches still load.
      handler->refuse(QVDB::XmlLoaderMessages::kRevisionGuidNotBraced, m_entity, m_entityHandle);
      return nullptr;
    }
    geometry.revisionGuid().setGuid(guid, true);
  } else if (is(name, "HasCache")) {
  } else if (is(name, "HasPoint")) {
    bool has = geometry.hasPoint();
    filer.ReadBool(has, attributeCount, attributes);
    // Flag and point are set in one call; the present point goes back in, to be replaced if a
    // Point element follows.
    geometry.setPoint(has, geometry.point());
  } else if (is(name, "Point")) {
    if (geometry.hasPoint())
      geometry.setPoint(true, readOver(handler, geometry.point(), attributeCount, attributes));
  } else if (is(name, "NumIsolines")) {
    long isolines = static_cast<long>(geometry.wires().isolines());
    filer.ReadInt64(isolines, attributeCount, attributes);
    // The count is set only with the wires cleared: keep those read so far.
    QVArray<QVWire> kept;
    // With three wires read and a count of 4, `kept` holds the three while clearCache(4) works on
    // an empty array, and the second swap hands them back.
    kept.swap(geometry.wires().wires());
    geometry.wires().clearCache(isolines);
    geometry.wires().wires().swap(kept);
  } else if (is(name, "NumWires")) {
    reserveAnnounced(handler, geometry.wires().wires(), kSmallestWire, attributeCount, attributes);
  } else if (is(name, "QvWire")) {
    // The processor keeps a pointer into the array, which a later append may invalidate. It is not
    // used that long, because the next QvWire starts after this element has ended.
    return newWire(geometry.wires().wires());
  } else if (is(name, "NumSilhouettes")) {
    reserveAnnounced(handler, geometry.getCachedSilhouettes().silhouettes(), kSmallestWire, attributeCount,
                     attributes);
  } else if (is(name, "QvSilhouette")) {
    return std::make_unique<Silhouette>(geometry.getCachedSilhouettes().silhouettes().append());
  } else if (is(name, m_acisName)) {
    handler->blocks.setKey(m_acisName);
  } else if (is(name, "EdgesDataFormatVersion")) {
    short format = 0;
    filer.ReadInt16(format, attributeCount, attributes);
    QVDbModelerGeometryImpl* edges = geometry.getEdgesStore();
    // Format 2 sets the binary flag; any other number clears it. The present bytes are kept, and
    // onEnd reads the flag back when it stores the new ones.
    edges->setAcis({edges->getAcis(), format == 2});
  } else if (is(name, m_edgesName)) {
    // The key is set by the data's own element: a key set before the size
    // element between them would go to that element.
    handler->blocks.setKey(m_edgesName);
  } else if (is(name, m_dataName)) {
    handler->blocks.setKey(m_dataName);
  } else if (is(name, kRoundTrip)) {
    handler->blocks.setKey(kRoundTrip);
  }
  return nullptr;
}

void DbModelerGeometry::onEnd(XmlfileSAXHandler* handler, const char*) {
  QVDB::BinaryData bytes;
  if (takeBlock(handler, m_acisName, bytes)) {
    // The form does not say SAB or SAT: the bytes do, so that a text body
    // is never handed on as binary. An empty body keeps a new one's flag.
    const bool binary = bytes.empty() ? m_geometry->isBinary() : QVDbModelerGeometryImpl::isSab(bytes);
    m_geometry->setAcis({bytes, binary});
  }
  QVDB::BinaryData edges;
  if (takeBlock(handler, m_edgesName, edges)) {
    QVDbModelerGeometryImpl* store = m_geometry->getEdgesStore();
    // Unlike the body's, this flag is not worked out from the bytes: it is the one
    // EdgesDataFormatVersion left in the store.
    store->setAcis({edges, store->isBinary()});
  }
  if (handler->blocks.hasData(kRoundTrip))
    handler->blocks.clear(kRoundTrip);
  if (handler->blocks.hasData(m_dataName))
    handler->blocks.clear(m_dataName);
}

std::unique_ptr<IBase> Silhouette::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                           const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  QVSilhouette& silhouette = *m_silhouette;
  if (is(name, "Id")) {
    unsigned long id = silhouette.id;
    filer.ReadUInt64(id, attributeCount, attributes);
    silhouette.id = id;
  } else if (is(name, "Target")) {
    filer.ReadPoint3d(silhouette.target, attributeCount, attributes);
  } else if (is(name, "DirFromTarget")) {
    filer.ReadPoint3d(silhouette.dirFromTarget, attributeCount, attributes);
  } else if (is(name, "UpDir")) {
    filer.ReadVector3d(silhouette.upDir, attributeCount, attributes);
  } else if (is(name, "Perspective")) {
    filer.ReadBool(silhouette.perspective, attributeCount, attributes);
  } else if (is(name, "NumWires")) {
    reserveAnnounced(handler, silhouette.wires, kSmallestWire, attributeCount, attributes);
  } else if (is(name, "QvWire")) {
    // These wires belong to the silhouette, apart from the body's own, but the same processor
    // reads them.
    return newWire(silhouette.wires);
  }
  return nullptr;
}

std::unique_ptr<IBase> Wire::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                     const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  QVWire& wire = *m_wire;
  // The transform's children, once "HasTransform" made one.
  QVWire::Transform* transform = wire.transform.get();
  if (is(name, "Type")) {
    filer.ReadUInt8(wire.type, attributeCount, attributes);
  } else if (is(name, "SelMarker")) {
    long marker = static_cast<long>(wire.selectionMarker);
    filer.ReadInt64(marker, attributeCount, attributes);
    wire.selectionMarker = marker;
  } else if (is(name, "Color")) {
    filer.ReadEntityColor(wire.color, attributeCount, attributes);
  } else if (is(name, "AcisIndex")) {
    int index = wire.acisIndex;
    filer.ReadInt32(index, attributeCount, attributes);
    wire.acisIndex = index;
  } else if (is(name, "PointsSize")) {
    reserveAnnounced(handler, wire.points, kSmallestPoint, attributeCount, attributes);
  } else if (is(name, "Point")) {
    wire.points.push_back(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
  } else if (is(name, "HasTransform")) {
    bool has = transform != nullptr;
    filer.ReadBool(has, attributeCount, attributes);
    // A second true keeps the transform with the values read so far; false drops it, and the
    // transform's children after it are then passed over.
    if (!has)
      wire.transform.reset();
    else if (transform == nullptr)
      wire.transform = std::make_shared<QVWire::Transform>();
  } else if (transform == nullptr) {
  } else if (is(name, "XAxis")) {
    // From here on `transform` is not null: the empty branch above takes each remaining name while
    // the wire has no transform, so axes that come before HasTransform are ignored.
    filer.ReadVector3d(transform->xAxis, attributeCount, attributes);
  } else if (is(name, "YAxis")) {
    filer.ReadVector3d(transform->yAxis, attributeCount, attributes);
  } else if (is(name, "ZAxis")) {
    filer.ReadVector3d(transform->zAxis, attributeCount, attributes);
  } else if (is(name, "Translation")) {
    filer.ReadVector3d(transform->translation, attributeCount, attributes);
  } else if (is(name, "Scale")) {
    filer.ReadDouble(transform->scale, attributeCount, attributes);
  } else if (is(name, "HasRotation")) {
    filer.ReadBool(transform->hasRotation, attributeCount, attributes);
  } else if (is(name, "HasReflection")) {
    filer.ReadBool(transform->hasReflection, attributeCount, attributes);
  } else if (is(name, "HasShear")) {
    filer.ReadBool(transform->hasShear, attributeCount, attributes);
  }
  return nullptr;
}

}  // namespace XmlProcessor
