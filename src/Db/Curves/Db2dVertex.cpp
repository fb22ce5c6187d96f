/*
 * Gives access to the data of a 2D polyline vertex, which lives in a QVDb2dVertexImpl created by
 * the constructors. Getters and setters reach it through implOf and read or write its fields
 * directly, without range checks; only the vertex type goes through methods of the implementation.
 * The class descriptor is found by the DWG type number, under which rxInit registers the class and
 * rxUninit removes it.
 */
#include <QV/Db/Db2dVertex.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Curves/Db2dVertexImpl.h"
#include "Curves/DbCurveImpl.h"

namespace {

constexpr unsigned short kDwgType = 10;
constexpr wchar_t kDxfName[] = L"VERTEX";

// Takes a const vertex and returns a writable implementation, so getters and setters can share it.
QVDb2dVertexImpl* implOf(const QVDb2dVertex* vertex) { return curveImplOf<QVDb2dVertexImpl>(vertex); }

}  // namespace

QVDb2dVertex::QVDb2dVertex() : QVDbVertex(new QVDb2dVertexImpl) {}

QVDb2dVertex::QVDb2dVertex(QVDbObjectImpl* impl) : QVDbVertex(impl) {}

QVDb2dVertex::QVDb2dVertex(const QVGePoint3d& position, double startWidth, double endWidth, double bulge,
                           double tangent, int vertexIdentifier)
    : QVDbVertex(new QVDb2dVertexImpl) {
  // The base constructor has already attached the new implementation, so its fields can be filled
  // here. The flags are not touched; curve fitting reads the tangent only where kTangentGiven is
  // set.
  QVDb2dVertexImpl* impl = implOf(this);
  impl->position() = position;
  impl->m_startWidth = startWidth;
  impl->m_endWidth = endWidth;
  impl->m_bulge = bulge;
  impl->m_tangent = tangent;
  impl->m_vertexId = vertexIdentifier;
}

QVDb2dVertex::~QVDb2dVertex() = default;

QVRxObject* QVDb2dVertex::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a descriptor the query ends here, and the base class is not asked either.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDb2dVertex*>(this);
  // Order matters: the class itself first, then an extension attached to its descriptor, and the
  // base class last.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbVertex::queryX(protocol);
}

QVRxClass* QVDb2dVertex::isA() const { return desc(); }

QVGePoint3d QVDb2dVertex::position() const { return implOf(this)->position(); }

QVDB::ErrorStatus QVDb2dVertex::setPosition(const QVGePoint3d& position) {
  // Stored as given, z included; curve and spline fitting read only x and y.
  implOf(this)->position() = position;
  return QVDB::eOk;
}

double QVDb2dVertex::startWidth() const { return implOf(this)->m_startWidth; }

QVDB::ErrorStatus QVDb2dVertex::setStartWidth(double width) {
  // A negative width is accepted here; inserting the vertex into a polyline replaces it with the
  // polyline's default.
  implOf(this)->m_startWidth = width;
  return QVDB::eOk;
}

double QVDb2dVertex::endWidth() const { return implOf(this)->m_endWidth; }

QVDB::ErrorStatus QVDb2dVertex::setEndWidth(double width) {
  implOf(this)->m_endWidth = width;
  return QVDB::eOk;
}

double QVDb2dVertex::bulge() const { return implOf(this)->m_bulge; }

QVDB::ErrorStatus QVDb2dVertex::setBulge(double bulge) {
  // The tangent of a quarter of the arc's sweep, positive for counter-clockwise; 0 makes the
  // segment straight.
  implOf(this)->m_bulge = bulge;
  return QVDB::eOk;
}

int QVDb2dVertex::vertexIdentifier() const { return implOf(this)->m_vertexId; }

QVDB::Vertex2dType QVDb2dVertex::vertexType() const { return implOf(this)->vertexType(); }

QVDB::ErrorStatus QVDb2dVertex::setVertexType(QVDB::Vertex2dType type) { return implOf(this)->setVertexType(type); }

// ============================================================ not implemented

bool QVDb2dVertex::isTangentUsed() const { QV_NOT_IMPLEMENTED("isTangentUsed"); }
QVDB::ErrorStatus QVDb2dVertex::useTangent() { QV_NOT_IMPLEMENTED("useTangent"); }
QVDB::ErrorStatus QVDb2dVertex::ignoreTangent() { QV_NOT_IMPLEMENTED("ignoreTangent"); }
double QVDb2dVertex::tangent() const { QV_NOT_IMPLEMENTED("tangent"); }
QVDB::ErrorStatus QVDb2dVertex::setTangentUsed(bool) { QV_NOT_IMPLEMENTED("setTangentUsed"); }
QVDB::ErrorStatus QVDb2dVertex::setTangent(double) { QV_NOT_IMPLEMENTED("setTangent"); }

// ============================================================ registration

QVRxClass* QVDb2dVertex::desc() { return dwgClassMapDesc(kDwgType); }

// The factory handed to initEntry; it yields a vertex with a default implementation.
QVRxObject* QVDb2dVertex::pseudoConstructor() { return new QVDb2dVertex; }

void QVDb2dVertex::rxInit() {
  // The parent's descriptor is read at the moment of this call.
  initEntry(kDwgType, QVDbVertex::desc(), &QVDb2dVertex::pseudoConstructor, QVDB::String(L"AcDb") + L"2dVertex",
            kDxfName, kCurveClassVersion, QVDB::kMRelease0, 0, kCurveClassFlags);
}

void QVDb2dVertex::rxUninit() { uninitEntry(kDwgType); }
