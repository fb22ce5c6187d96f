// QVDb2dVertex: the VERTEX sub-entity of a 2D polyline. Its position lies in
// the polyline's plane system (the polyline puts its elevation in for z);
// the widths and the bulge belong to the segment that starts here. The
// flags byte tells the kind: 1 made by curve fitting, 2 a curve-fit tangent
// is given, 8 made by spline fitting, 16 spline control vertex. A negative
// width stands for the polyline's default width. It draws nothing itself.
#pragma once

#include <QV/Db/DbVertex.h>
#include <QV/Ge/GePoint3d.h>

namespace QVDB {

enum Vertex2dType : int {
  kVertex2dSimple = 0,
  kVertex2dSplineControl = 1,
  kVertex2dSplineFit = 2,
  kVertex2dCurveFit = 3,
};

}  // namespace QVDB

class QVDb2dVertex : public QVDbVertex {
 public:
  QVDb2dVertex();
  explicit QVDb2dVertex(QVDbObjectImpl* impl);
  // A simple vertex with these values.
  QVDb2dVertex(const QVGePoint3d& position, double startWidth, double endWidth, double bulge, double tangent,
               int vertexIdentifier);
  ~QVDb2dVertex() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVGePoint3d position() const;
  QVDB::ErrorStatus setPosition(const QVGePoint3d& position);
  double startWidth() const;
  QVDB::ErrorStatus setStartWidth(double width);
  double endWidth() const;
  QVDB::ErrorStatus setEndWidth(double width);
  double bulge() const;
  QVDB::ErrorStatus setBulge(double bulge);
  int vertexIdentifier() const;
  // Control when bit 16 is set, else spline fit for bit 8, else curve fit
  // for bit 1, else simple.
  QVDB::Vertex2dType vertexType() const;
  // Replaces bits 1, 8 and 16 after the kind; eInvalidInput, and nothing
  // changed, for a value outside the kinds.
  QVDB::ErrorStatus setVertexType(QVDB::Vertex2dType type);

  // Not implemented: the tangent comes from the files only.
  bool isTangentUsed() const;
  QVDB::ErrorStatus useTangent();
  QVDB::ErrorStatus ignoreTangent();
  double tangent() const;
  QVDB::ErrorStatus setTangentUsed(bool used);
  QVDB::ErrorStatus setTangent(double tangent);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
