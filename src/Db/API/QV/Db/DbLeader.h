// QVDbLeader: a leader (LEADER), a path of vertices from an arrowhead to an
// annotation (a multi-line text, a tolerance or a block reference), straight
// or splined, with an optional hook line at the annotation end, styled by a
// dimension style and its own overrides. A leader changes only by filing:
// the readers work, the editing operations are not implemented.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/LineWeight.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbDimStyleTableRecord;
class QVGePlane;

class QVDbLeader : public QVDbCurve {
 public:
  enum AnnoType : int {
    kMText = 0,
    kFcf = 1,
    kBlockRef = 2,
    kNoAnno = 3,
  };

  QVDbLeader();
  explicit QVDbLeader(QVDbObjectImpl* impl);
  ~QVDbLeader() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // Not implemented.
  QVDB::ErrorStatus setColorIndex(unsigned short index, bool doSubents = true) override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;

  // Enabled, at least two vertices, and the first segment at least twice
  // the arrow size (scaled by DIMSCALE or the annotation scale).
  virtual bool hasArrowHead() const;
  // Not implemented.
  virtual bool hasHookLine() const;
  virtual bool isSplined() const;
  virtual bool appendVertex(const QVGePoint3d& vertex);
  virtual void removeLastVertex();
  virtual void enableArrowHead();
  virtual void disableArrowHead();
  // The current scale's vertices (the leader's own without per-scale data).
  virtual int numVertices() const;
  // Not implemented.
  virtual QVGePoint3d firstVertex() const;
  virtual QVGePoint3d lastVertex() const;
  // out_of_range "InvalidIndex" beyond the vertex count.
  virtual QVGePoint3d vertexAt(int index) const;
  // Not implemented.
  virtual QVGeVector3d normal() const;
  virtual QVGeVector3d annotationOffset() const;
  virtual QVDbObjectId annotationObjId() const;
  // Not implemented.
  virtual QVDB::ErrorStatus attachAnnotation(const QVDbObjectId& annotation);
  virtual QVDB::ErrorStatus detachAnnotation();
  virtual QVDB::ErrorStatus evaluateLeader();
  virtual QVDbObjectId dimensionStyle() const;
  virtual bool dimsah() const;
  virtual int dimtad() const;
  // The effective values: the leader's override, else its style's.
  virtual double dimasz() const;
  // Not implemented.
  virtual double dimgap() const;
  virtual double dimscale() const;
  virtual double dimtxt() const;
  virtual QVDB::LineWeight dimlwd() const;
  virtual QVDbObjectId dimldrblk() const;
  // Not implemented.
  virtual QVDbObjectId dimtxsty() const;
  virtual void setDimasz(double value);
  virtual void setDimgap(double value);
  virtual void setDimldrblk(QVDbObjectId block);
  virtual void setDimldrblk(const QVDB::String& name);
  virtual void setDimlwd(QVDB::LineWeight weight);
  virtual void setDimsah(bool value);
  virtual void setDimscale(double value);
  virtual void setDimtad(int value);
  virtual void setDimtxsty(QVDbObjectId style);
  virtual void setDimtxt(double value);
  virtual void setAnnotationOffset(const QVGeVector3d& offset);
  virtual bool setVertexAt(int index, const QVGePoint3d& vertex);
  virtual void setDimVars();
  virtual void setPlane(const QVGePlane& plane);
  virtual void setToSplineLeader();
  virtual void setToStraightLeader();
  virtual void setDimensionStyle(const QVDbObjectId& style);
  // The current scale's side of the hook line.
  virtual bool isHookLineOnXDir() const;

  // The style's values with the leader's overrides.
  QVDB::ErrorStatus getDimstyleData(QVDbDimStyleTableRecord* record) const;
  bool isArrowHeadEnabled() const;
  // Not implemented.
  AnnoType annoType() const;
  double annoHeight() const;
  double annoWidth() const;
  void setHasArrowHead(bool value);
  void setSplined(bool value);
  void setAnnotationObjId(const QVDbObjectId& annotation);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
