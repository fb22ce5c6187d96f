// The XML dump of the modeler geometry: the body with its data-storage
// record, the wireframe cache and the edges data.
#include "Solids/ModelerGeometryImpl.h"

#include <QV/Db/DbXmlDump.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <exception>

namespace {

// Element names are what a reader of the dump looks for, so changing one changes the format.
constexpr wchar_t kElement[] = L"QvDbModelerGeometry";
constexpr wchar_t kRecordElement[] = L"QvDsRecord";
// Used for the wires of the geometry and for those inside a silhouette; only the parent element
// tells the two apart.
constexpr wchar_t kWireElement[] = L"QvWire";
constexpr wchar_t kSilhouetteElement[] = L"QvSilhouette";
constexpr wchar_t kFilerError[] = L"FilerError";

}  // namespace

// Writes the revision GUID and the body first, then the cache. Without a child element nothing is
// written, and without a cache the dump ends at HasCache = false, so the wires, silhouettes and
// edges data appear only behind HasCache = true.
void QVDbModelerGeometryImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* child = filer.AddChildFiler(kElement);
  if (child == nullptr)
    return;
  m_revisionGuid.WriteXmlDump(*child);
  writeDsAcisDataAsXml(*child, database(), objectId().handle());
  // One of the three is enough: a geometry with just a point and no wires still dumps NumWires = 0
  // and NumSilhouettes = 0.
  bool hasCache = m_bHasPoint || !m_wires.empty() || !m_silhouettes.silhouettes().empty();
  child->WriteBool(hasCache, L"HasCache", -1, false);
  if (!hasCache)
    return;
  child->WriteBool(m_bHasPoint, L"HasPoint", -1, false);
  if (m_bHasPoint)
    QVDB::WriteXmlDump(*child, m_point, L"Point", -1);
  child->WriteUInt32(static_cast<std::uint32_t>(m_wires.isolines()), L"NumIsolines", -1, false);
  child->WriteUInt32(m_wires.size(), L"NumWires", -1, false);
  // NumWires is the size of the list; a wire whose element cannot be added is skipped, so the
  // count may exceed the elements that follow.
  for (QVWire& wire : m_wires.wires())
    if (IQVXmlDBFiler* node = child->AddChildFiler(kWireElement))
      xmlOut(&wire, *node);
  QVArray<QVSilhouette>& silhouettes = m_silhouettes.silhouettes();
  child->WriteUInt32(silhouettes.size(), L"NumSilhouettes", -1, false);
  for (QVSilhouette& silhouette : silhouettes)
    if (IQVXmlDBFiler* node = child->AddChildFiler(kSilhouetteElement))
      xmlOut(&silhouette, *node);
  getEdgesStore()->writeAcisData(*child, true);
}

// Unlike writeDsAcisDataAsXml, this writes its values for an empty body too: a size of 0 and no
// bytes.
void QVDbModelerGeometryImpl::writeAcisData(IQVXmlDBFiler& filer, bool) {
  // 2 marks a binary body, 1 a text one.
  std::int16_t format = m_bBinary ? 2 : 1;
  filer.WriteInt16(format, L"EdgesDataFormatVersion", -1, false);
  filer.WriteUInt32(m_acis.size(), L"EdgesDataSize", -1, false);
  filer.WriteBytes(m_acis.data(), m_acis.size(), L"EdgesData", -1, false);
}

// Writes the body and then a record that describes it by type, owner handle and byte size. An
// empty body leaves no trace in the dump, not even a zero size.
void QVDbModelerGeometryImpl::writeDsAcisDataAsXml(IQVXmlDBFiler& filer, QVDbDatabase*, const QVDbHandle& handle) {
  if (m_acis.empty())
    return;
  // A failure here must not cost the rest of the dump: WriteXmlDump goes on to the cache
  // afterwards. Values written before the exception stay, with the error comment after them.
  try {
    filer.WriteUInt32(m_acis.size(), L"AcisSize", -1, false);
    filer.WriteBytes(m_acis.data(), m_acis.size(), L"Acis", -1, false);
    if (IQVXmlDBFiler* record = filer.AddChildFiler(kRecordElement)) {
      std::int32_t type = kDsAcisRecord;
      std::uint64_t id = static_cast<std::uint64_t>(handle);
      std::uint64_t size = m_acis.size();
      record->WriteInt32(type, L"Type", -1, false);
      record->WriteDbHandle(id, L"Id", -1, false);
      record->WriteUInt64(size, L"Size", -1, false);
    }
  } catch (const std::exception&) {
    filer.WriteComment(kFilerError);
  }
}

// The point count goes before the points, and the transform's values follow only when HasTransform
// is true.
void QVDbModelerGeometryImpl::xmlOut(QVWire* wire, IQVXmlDBFiler& filer) {
  filer.WriteUInt8(wire->type, L"Type", -1, false);
  filer.WriteInt64(wire->selectionMarker, L"SelMarker", -1, false);
  wire->color.xmlOut(filer, L"Color");
  filer.WriteInt32(wire->acisIndex, L"AcisIndex", -1, false);
  filer.WriteUInt32(wire->points.size(), L"PointsSize", -1, false);
  for (QVGePoint3d& point : wire->points)
    QVDB::WriteXmlDump(filer, point, L"Point", -1);
  bool hasTransform = static_cast<bool>(wire->transform);
  filer.WriteBool(hasTransform, L"HasTransform", -1, false);
  if (QVWire::Transform* transform = wire->transform.get()) {
    QVDB::WriteXmlDump(filer, transform->xAxis, L"XAxis", -1);
    QVDB::WriteXmlDump(filer, transform->yAxis, L"YAxis", -1);
    QVDB::WriteXmlDump(filer, transform->zAxis, L"ZAxis", -1);
    QVGePoint3d translation(transform->translation.x, transform->translation.y, transform->translation.z);
    QVDB::WriteXmlDump(filer, translation, L"Translation", -1);
    filer.WriteDouble(transform->scale, L"Scale", -1, false);
    filer.WriteBool(transform->hasRotation, L"HasRotation", -1, false);
    filer.WriteBool(transform->hasReflection, L"HasReflection", -1, false);
    filer.WriteBool(transform->hasShear, L"HasShear", -1, false);
  }
}

// Writes the view the silhouette belongs to, then its wires through the wire overload, nested in
// the silhouette's own element.
void QVDbModelerGeometryImpl::xmlOut(QVSilhouette* silhouette, IQVXmlDBFiler& filer) {
  filer.WriteUInt64(silhouette->id, L"Id", -1, false);
  QVDB::WriteXmlDump(filer, silhouette->target, L"Target", -1);
  QVDB::WriteXmlDump(filer, silhouette->dirFromTarget, L"DirFromTarget", -1);
  QVDB::WriteXmlDump(filer, silhouette->upDir, L"UpDir", -1);
  filer.WriteBool(silhouette->perspective, L"Perspective", -1, false);
  filer.WriteUInt32(silhouette->wires.size(), L"NumWires", -1, false);
  for (QVWire& wire : silhouette->wires)
    if (IQVXmlDBFiler* node = filer.AddChildFiler(kWireElement))
      xmlOut(&wire, *node);
}
