// QVGiClipBoundary: the boundary a drawable clips its geometry with, and the
// records of its push and pop.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/GiPrimitiveBase.h>

class QVGiClipBoundary {
 public:
  QVGeVector3d m_vNormal;
  QVGePoint3d m_ptPoint;
  QVArray<QVGePoint2d> m_Points;
  QVGeMatrix3d m_xToClipSpace = QVGeMatrix3d::kIdentity;
  QVGeMatrix3d m_xInverseBlockRefXForm = QVGeMatrix3d::kIdentity;
  bool m_bClippingFront = false;
  bool m_bClippingBack = false;
  double m_dFrontClipZ = 0.0;
  double m_dBackClipZ = 0.0;
  bool m_bDrawBoundary = false;
};

class QVGiPushClipBoundary : public QVGiPrimitiveBase {
 public:
  // A copy of the whole boundary; null gives a default one.
  QVGiPushClipBoundary(std::uint64_t owner, const QVGiClipBoundary* boundary);
  ~QVGiPushClipBoundary() override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  const QVGiClipBoundary& boundary() const { return m_boundary; }

 private:
  QVGiClipBoundary m_boundary;
};

class QVGiPopClipBoundary : public QVGiPrimitiveBase {
 public:
  explicit QVGiPopClipBoundary(std::uint64_t owner) : QVGiPrimitiveBase(owner) {}
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
};
