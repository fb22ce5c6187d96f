// QVGiTempExtCalc: a vectorizer that records nothing and only grows one box by
// the points the geometry calls hand it, to find a drawable's extents by
// drawing it. Curves it cannot measure, texts and transforms are not
// implemented; calls that would record a primitive elsewhere add nothing.
#pragma once

#include <QV/Ge/GeExtents3d.h>
#include <QV/Gi/GiBaseVectorizer.h>

class QVGiTempExtCalc : public QVGiBaseVectorizerImpl {
 public:
  // The box starts invalid.
  QVGiTempExtCalc();
  ~QVGiTempExtCalc() override;

  // setAttributes and worldDraw; always true. Nested drawables add to the same box.
  bool draw(QVGiDrawable* drawable) override;

  // The adding operations answer whether the box is valid afterwards.
  bool mesh(unsigned rows, unsigned columns, const QVGePoint3d* vertices, const QVGiEdgeData* edges,
            const QVGiFaceData* faces, const QVGiVertexData* vertexData, bool autoGenerate) override;
  // All four corners of the image.
  bool image(const QVGiImageBGRA32& image, const QVGePoint3d& origin, const QVGeVector3d& u, const QVGeVector3d& v,
             TransparencyMode mode) override;
  bool polygon(unsigned count, const QVGePoint3d* points) override;
  bool popClipBoundary() override;
  bool popModelTransform() override;
  bool polyline(const QVGiPolyline& polyline) override;
  bool polyline(unsigned count, const QVGePoint3d* points, const QVGeVector3d* normal, long baseMarker) override;
  // The boundary's point and its 2D points at z 0; no clip state is kept.
  bool pushClipBoundary(QVGiClipBoundary* boundary) override;
  // The two points; the infinite extent is not represented.
  bool ray(const QVGePoint3d& base, const QVGePoint3d& through) override;
  bool polyPolygon(unsigned numPolygons, const unsigned* numPolygonPositions, const QVGePoint3d* polygonPositions,
                   const unsigned* numPolygonPoints, const QVGePoint3d* polygonPoints,
                   const QVCmEntityColor* outlineColors, const QVGiLineType* outlineTypes,
                   const QVCmEntityColor* fillColors, const QVCmTransparency* fillOpacities) override;
  bool xline(const QVGePoint3d& first, const QVGePoint3d& second) override;
  bool worldLine(const QVGePoint3d points[2]) override;
  bool circle(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) override;
  bool circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal) override;
  bool circularArc(const QVGePoint3d& start, const QVGePoint3d& point, const QVGePoint3d& end,
                   QVGiArcType arcType) override;
  // The arc's geometric extents.
  bool circularArc(const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                   const QVGeVector3d& startVector, double sweepAngle, QVGiArcType arcType) override;
  bool nurbs(const QVGeNurbCurve3d& curve) override;
  bool pushModelTransform(const QVGeMatrix3d& matrix) override;
  bool pushModelTransform(const QVGeVector3d& normal) override;
  bool text(const QVGePoint3d& position, const QVGeVector3d& normal, const QVGeVector3d& direction,
            const wchar_t* message, int length, bool raw, const QVGiTextStyle* style) override;
  bool text(const QVGePoint3d& position, const QVGeVector3d& normal, const QVGeVector3d& direction, double height,
            double width, double oblique, const wchar_t* message) override;
  bool pline(const QVDbPolyline& polyline, unsigned fromIndex, unsigned numSegments) override;

  // The box as it stands, valid or not.
  void getExtents(QVGeExtents3d& extents) const;
  // Each point; the normal is not used.
  bool polygon(int count, const QVGePoint3d* points, const QVGeVector3d* normal);

 private:
  void add(const QVGePoint3d& point);
  bool isValid() const;

  QVGeExtents3d m_extents;
};

// Draws nothing; nothing uses it.
class QVGiExtCalculator {
 public:
  // Not implemented.
  void draw(const QVGiDrawable* drawable);
};
