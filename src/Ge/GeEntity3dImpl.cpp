/*
 * Supplies the defaults of the space implementation root and answers kind questions for the whole
 * entity tree. isKindOf() starts from the virtual type() and climbs a static table of kind and
 * parent pairs, so a derived implementation that overrides type() gets its ancestry from its table
 * row.
 */
#include "GeEntity3dImpl.h"

#include "GeErrors.h"

#include <QV/Ge/GeEntity3d.h>

namespace {

// The class tree of the 3D entities by kind: each kind and the kind it derives
// from directly.
struct KindParent {
  QVGe::EntityId kind;
  QVGe::EntityId parent;
};

// A kind without a row counts as itself and kEntity3d alone. The rows must form no cycle, or the
// climb in isKindOf() would not end; kEntity3d has no row and stops it.
constexpr KindParent kKindTree[] = {
    {QVGe::kCurve3d, QVGe::kEntity3d},        {QVGe::kCircArc3d, QVGe::kCurve3d},
    {QVGe::kEllipArc3d, QVGe::kCurve3d},      {QVGe::kLinearEnt3d, QVGe::kCurve3d},
    {QVGe::kLine3d, QVGe::kLinearEnt3d},      {QVGe::kLineSeg3d, QVGe::kLinearEnt3d},
    {QVGe::kSplineEnt3d, QVGe::kCurve3d},     {QVGe::kNurbCurve3d, QVGe::kSplineEnt3d},
    {QVGe::kPolyline3d, QVGe::kSplineEnt3d},  {QVGe::kSurface, QVGe::kEntity3d},
    {QVGe::kPlanarEnt, QVGe::kSurface},       {QVGe::kPlane, QVGe::kPlanarEnt},
    {QVGe::kPointOnCurve3d, QVGe::kEntity3d},
};

// The kind is taken by value, so a caller may pass one variable for both arguments. The parent is
// left unchanged when no row matches.
bool parentOf(QVGe::EntityId kind, QVGe::EntityId& parent) {
  for (const KindParent& entry : kKindTree) {
    if (entry.kind == kind) {
      parent = entry.parent;
      return true;
    }
  }
  return false;
}

}  // namespace

QVGeEntity3dImpl::~QVGeEntity3dImpl() = default;

QVGe::EntityId QVGeEntity3dImpl::type() const { return QVGe::kEntity3d; }

bool QVGeEntity3dImpl::isOn(const QVGeEntity3d&, const QVGePoint3d&, const QVGeTol&) const {
  qvGeThisNotImplemented();
}

bool QVGeEntity3dImpl::isKindOf(QVGe::EntityId id) const {
  if (id == QVGe::kEntity3d)
    return true;
  QVGe::EntityId kind = type();
  // For type() kLine3d and id kCurve3d the climb goes kLine3d, kLinearEnt3d, kCurve3d and answers
  // true. For id kSurface it goes on to kEntity3d, finds no row and answers false.
  do {
    if (kind == id)
      return true;
  } while (parentOf(kind, kind));
  return false;
}

void QVGeEntity3dImpl::transformBy(const QVGeMatrix3d&) { QV_NOT_IMPLEMENTED("transformBy"); }

QVGeEntity3dImpl* QVGeEntity3dImpl::copy() const { qvGeThisNotImplemented(); }

QVGeEntity3dImpl* QVGeEntity3dImpl::getImpl(QVGeEntity3d* entity) {
  QV_ASSERT(entity != nullptr);
  return entity ? entity->m_pImpl : nullptr;
}

const QVGeEntity3dImpl* QVGeEntity3dImpl::getImpl(const QVGeEntity3d* entity) {
  QV_ASSERT(entity != nullptr);
  return entity ? entity->m_pImpl : nullptr;
}
