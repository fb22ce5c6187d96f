/*
 * Answers questions about a multiline by reading its implementation object, and carries the
 * class's run-time type entry. The vertex getters go through vertexOf, which turns a bad index
 * into null and lets them return a default value instead of failing. Normal, style, scale,
 * justification and the cap flags are read straight from the implementation's members, and
 * setStyle is passed on to it. rxInit fills the class map entry that desc looks up, and isA and
 * queryX depend on it.
 */
#include <QV/Db/DbMline.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDxfFiler.h>

#include "Curves/DbCurveImpl.h"
#include "Hatch/DbMlineImpl.h"

namespace {

constexpr unsigned short kDwgType = 47;
constexpr wchar_t kDxfName[] = L"MLINE";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;
// Compared with the filer's version number. The implementation's DXF writer keeps the same limit
// in a constant of its own, so the two have to change together.
constexpr int kFirstDxfVersion = 17;

QVDbMlineImpl* implOf(const QVDbMline* mline) { return curveImplOf<QVDbMlineImpl>(mline); }

// With 3 vertices the indexes 0 to 2 give a vertex, while -1 and 3 give null. The pointer leads
// into the vertex array itself and holds good until that array is resized or refilled, so the
// callers use it at once and do not keep it.
const MLVertex* vertexOf(const QVDbMline* mline, int index) {
  const QVDbMlineImpl* impl = implOf(mline);
  if (index < 0 || static_cast<unsigned>(index) >= impl->m_vertices.size())
    return nullptr;
  return &impl->m_vertices[static_cast<unsigned>(index)];
}

}  // namespace

QVDbMline::QVDbMline() : QVDbEntity(new QVDbMlineImpl) {}

QVDbMline::QVDbMline(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbMline::~QVDbMline() = default;

// An extension attached to this class's descriptor answers before the entity base class does. With
// no descriptor the query ends in null without reaching the base.
QVRxObject* QVDbMline::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbMline*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbMline::isA() const { return desc(); }

bool QVDbMline::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

// Older DXF has no multilines: such a file leaves them out whole rather than
// holding an entity name without its data.
QVDB::ErrorStatus QVDbMline::dxfOut(QVDbDxfFiler* filer) {
  if (filer->DwgVersion() < kFirstDxfVersion)
    return QVDB::eOk;
  return QVDbEntity::dxfOut(filer);
}

QVDB::ErrorStatus QVDbMline::subGetClassID(void*) const { QV_NOT_IMPLEMENTED("subGetClassID"); }

QVDB::ErrorStatus QVDbMline::getPlane(QVGePlane&, QVDB::Planarity&) const { QV_NOT_IMPLEMENTED("getPlane"); }

int QVDbMline::numVertices() const { return static_cast<int>(implOf(this)->m_vertices.size()); }

// A bad index gives a default point, which a real vertex may equal too; compare the index with
// numVertices to tell the two apart.
QVGePoint3d QVDbMline::vertexAt(int index) const {
  const MLVertex* vertex = vertexOf(this, index);
  return vertex != nullptr ? vertex->m_position : QVGePoint3d();
}

QVGeVector3d QVDbMline::axisAt(int index) const {
  const MLVertex* vertex = vertexOf(this, index);
  return vertex != nullptr ? vertex->m_direction : QVGeVector3d();
}

QVGeVector3d QVDbMline::miterAt(int index) const {
  const MLVertex* vertex = vertexOf(this, index);
  return vertex != nullptr ? vertex->m_miterDirection : QVGeVector3d();
}

// The array is cleared first, so nothing of the caller's earlier content remains. A bad index also
// returns eOk and is known by the empty array; otherwise the segments come in the order the vertex
// holds them.
QVDB::ErrorStatus QVDbMline::getParametersAt(int index, QVMLSegmentArray& params) const {
  params.clear();
  if (const MLVertex* vertex = vertexOf(this, index))
    for (const QVMLSegment& segment : vertex->m_segments)
      params.push_back(segment);
  return QVDB::eOk;
}

QVGeVector3d QVDbMline::normal() const { return implOf(this)->m_normal; }

QVDbObjectId QVDbMline::style() const { return implOf(this)->m_styleId; }

bool QVDbMline::closedMline() const { return implOf(this)->isClosed(); }

bool QVDbMline::supressStartCaps() const {
  return (implOf(this)->m_flags & QVDbMlineImpl::kSuppressStartCaps) != 0;
}

bool QVDbMline::supressEndCaps() const { return (implOf(this)->m_flags & QVDbMlineImpl::kSuppressEndCaps) != 0; }

unsigned char QVDbMline::justification() const { return implOf(this)->m_justification; }

double QVDbMline::scale() const { return implOf(this)->m_scale; }

QVDB::ErrorStatus QVDbMline::setStyle(const QVDbObjectId& id) { return implOf(this)->setStyle(id); }

QVDB::ErrorStatus QVDbMline::appendSeg(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("appendSeg"); }
int QVDbMline::element(const QVGePoint3d&) const { QV_NOT_IMPLEMENTED("element"); }
QVDB::ErrorStatus QVDbMline::getClosestPointTo(const QVGePoint3d&, QVGePoint3d&, bool, bool) const {
  QV_NOT_IMPLEMENTED("getClosestPointTo");
}
QVDB::ErrorStatus QVDbMline::getClosestPointTo(const QVGePoint3d&, const QVGeVector3d&, QVGePoint3d&, bool,
                                               bool) const {
  QV_NOT_IMPLEMENTED("getClosestPointTo");
}
QVDB::ErrorStatus QVDbMline::moveVertexAt(int, const QVGePoint3d&) { QV_NOT_IMPLEMENTED("moveVertexAt"); }
QVDB::ErrorStatus QVDbMline::removeLastSeg(QVGePoint3d&) { QV_NOT_IMPLEMENTED("removeLastSeg"); }
QVDB::ErrorStatus QVDbMline::setNormal(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setNormal"); }
QVDB::ErrorStatus QVDbMline::setParametersAt(int, const QVMLSegmentArray&) { QV_NOT_IMPLEMENTED("setParametersAt"); }

QVRxClass* QVDbMline::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbMline::pseudoConstructor() { return new QVDbMline; }

void QVDbMline::rxInit() {
  // The entity's descriptor is fetched during this call as the parent, so that class has to be
  // registered before.
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbMline::pseudoConstructor, QVDB::String(L"AcDb") + L"Mline", kDxfName,
            kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbMline::rxUninit() { uninitEntry(kDwgType); }
