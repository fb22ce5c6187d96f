// QVGiGeometry: the sink of a drawable's geometry. The drawing operations
// answer true when the primitive was taken.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Base/RxObject.h>
#include <QV/Gi/Gi.h>

class QVGeMatrix3d;
class QVGeNurbCurve3d;
class QVGePoint2d;
class QVGePoint3d;
class QVGeVector3d;
class QVGiClipBoundary;
class QVGiEdgeData;
class QVGiFaceData;
class QVGiVertexData;

class QVGiGeometry : public QVRxObject {
 public:
  enum TransparencyMode : int {
    kTransparencyOff = 0,
    kTransparency1Bit = 1,
    kTransparency8Bit = 2,
  };

  ~QVGiGeometry() override = default;

  virtual bool draw(QVGiDrawable* drawable) = 0;
  virtual void getModelToWorldTransform(QVGeMatrix3d& matrix) const = 0;
  virtual bool ellipticalArc(const QVGePoint3d& center, const QVGeVector3d& normal, double majorAxisLength,
                             double minorAxisLength, double startDegreeInRads, double endDegreeInRads,
                             double tiltDegreeInRads, QVGiArcType arcType) = 0;
  virtual void getWorldToModelTransform(QVGeMatrix3d& matrix) const = 0;
  virtual bool mesh(unsigned rows, unsigned columns, const QVGePoint3d* vertices, const QVGiEdgeData* edges,
                    const QVGiFaceData* faces, const QVGiVertexData* vertexData, bool autoGenerate) = 0;
  virtual bool pline(const QVDbPolyline& polyline, unsigned fromIndex, unsigned numSegments) = 0;
  virtual bool image(const QVGiImageBGRA32& image, const QVGePoint3d& origin, const QVGeVector3d& u,
                     const QVGeVector3d& v, TransparencyMode mode) = 0;
  virtual bool polygon(unsigned count, const QVGePoint3d* points) = 0;
  // False: nothing draws itself here.
  virtual bool ownerDraw(QVGiGdiDrawObject* object, const QVGePoint3d& position, const QVGeVector3d& u,
                         const QVGeVector3d& v) const;
  // Not implemented.
  virtual bool polypoint(unsigned count, const QVGePoint3d* points, const QVGeVector3d* normals,
                         const long* markers);
  virtual bool popClipBoundary() = 0;
  virtual bool popModelTransform() = 0;
  virtual bool polyline(const QVGiPolyline& polyline) = 0;
  virtual bool polyline(unsigned count, const QVGePoint3d* points, const QVGeVector3d* normal, long baseMarker) = 0;
  virtual bool pushClipBoundary(QVGiClipBoundary* boundary) = 0;
  virtual bool ray(const QVGePoint3d& base, const QVGePoint3d& through) = 0;
  virtual bool polyPolygon(unsigned numPolygons, const unsigned* numPolygonPositions,
                           const QVGePoint3d* polygonPositions, const unsigned* numPolygonPoints,
                           const QVGePoint3d* polygonPoints, const QVCmEntityColor* outlineColors,
                           const QVGiLineType* outlineTypes, const QVCmEntityColor* fillColors,
                           const QVCmTransparency* fillOpacities) = 0;
  virtual bool setExtents(const QVGePoint3d* extents) = 0;
  // Not implemented.
  virtual bool worldLine(const QVGePoint3d points[2]);
  virtual bool xline(const QVGePoint3d& first, const QVGePoint3d& second) = 0;
  virtual bool circle(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) = 0;
  virtual bool circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal) = 0;
  virtual bool circularArc(const QVGePoint3d& start, const QVGePoint3d& point, const QVGePoint3d& end,
                           QVGiArcType arcType) = 0;
  virtual bool circularArc(const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                           const QVGeVector3d& startVector, double sweepAngle, QVGiArcType arcType) = 0;
  virtual bool nurbs(const QVGeNurbCurve3d& curve) = 0;
  virtual bool pushModelTransform(const QVGeMatrix3d& matrix) = 0;
  virtual bool pushModelTransform(const QVGeVector3d& normal) = 0;
  virtual bool text(const QVGePoint3d& position, const QVGeVector3d& normal, const QVGeVector3d& direction,
                    const wchar_t* message, int length, bool raw, const QVGiTextStyle* style) = 0;
  virtual bool text(const QVGePoint3d& position, const QVGeVector3d& normal, const QVGeVector3d& direction,
                    double height, double width, double oblique, const wchar_t* message) = 0;
  virtual bool pushOrientationTransform(QVGiOrientationTransformBehavior behavior) = 0;
  virtual bool pushPositionTransform(QVGiPositionTransformBehavior behavior, const QVGePoint2d& offset) = 0;
  virtual bool pushPositionTransform(QVGiPositionTransformBehavior behavior, const QVGePoint3d& offset) = 0;
  virtual bool pushScaleTransform(QVGiScaleTransformBehavior behavior, const QVGePoint2d& extents) = 0;
  virtual bool pushScaleTransform(QVGiScaleTransformBehavior behavior, const QVGePoint3d& extents) = 0;
  virtual bool rowOfDots(int count, const QVGePoint3d& start, const QVGeVector3d& step) const = 0;
  virtual bool shell(unsigned vertexCount, const QVGePoint3d* vertices, unsigned faceListSize, const int* faceList,
                     const QVGiEdgeData* edges, const QVGiFaceData* faces, const QVGiVertexData* vertexData,
                     const resbuf* xdata, bool autoGenerate) = 0;
};

class QVGiWorldGeometry : public QVGiGeometry {
 public:
  ~QVGiWorldGeometry() override = default;

  virtual bool setExtents(QVGePoint3d* extents) const = 0;
  using QVGiGeometry::setExtents;
  // Not implemented.
  virtual void startAttributesSegment();
};
