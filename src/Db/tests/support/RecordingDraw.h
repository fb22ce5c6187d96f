// World and viewport draws that record the primitives a drawable hands their
// geometry (shells with their face lists, edge markers and visibilities and
// the fill traits in force; texts; infinite lines and rays; extents), over a
// drawing context bound to a database and a regeneration type of the test's
// choosing. Other primitives are recorded by kind only.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Db/LineWeight.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/GiDummySubEntityTraits.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiTextStyle.h>
#include <QV/Gi/GiWorldDraw.h>

#include <memory>
#include <string>
#include <vector>

class QVDbDatabase;

namespace qvtest {

struct Primitive {
  // "shell", "mesh", "text", "xline", "ray", "extents", or the operation's
  // name.
  std::string kind;
  std::vector<QVGePoint3d> points;
  // A shell's face list, and one entry per edge of a shell or mesh (empty
  // when none was given).
  std::vector<int> faces;
  std::vector<long> markers;
  std::vector<int> visibility;
  // A mesh's rows and columns, and a shell's or mesh's face data, one entry
  // per face where given.
  unsigned rows = 0;
  unsigned columns = 0;
  std::vector<long> faceMarkers;
  std::vector<unsigned short> faceColors;
  std::vector<int> faceVisibility;
  std::vector<QVDbObjectId> faceLayers;
  // The fill type and draw flags when the primitive came.
  int fillType = 0;
  unsigned drawFlags = 0;
  // The selection marker, colour, line weight and linetype last set on the
  // traits.
  long selectionMarker = 0;
  QVCmEntityColor color;
  QVDB::LineWeight lineWeight = QVDB::kLnWtByLayer;
  QVDbObjectId lineType;
  // A circle's or arc's radius, an arc's sweep and type (its start vector
  // in direction).
  double radius = 0.0;
  double sweep = 0.0;
  int arcType = 0;
  // A text's normal, direction, string and style; a polyline's, circle's or
  // arc's normal.
  QVGeVector3d normal;
  QVGeVector3d direction;
  std::wstring text;
  QVGiTextStyle style;
  // The matrix of a pushModelTransform.
  QVGeMatrix3d transform;
};

// Traits that keep the fill type, the draw flags, the linetype and the
// colour and line weight last set (the colour answered stays the default).
class DrawTraits : public QVGiDummySubEntityTraits<QVGiSubEntityTraits> {
 public:
  void setFillType(QVGiFillType type) override { m_fillType = type; }
  QVGiFillType fillType() const override { return m_fillType; }
  unsigned int setDrawFlags(unsigned int flags) override {
    const unsigned old = m_drawFlags;
    m_drawFlags = flags;
    return old;
  }
  unsigned int drawFlags() const override { return m_drawFlags; }
  void setLineType(QVDbObjectId id) override { m_lineType = id; }
  void setSelectionMarker(long marker) override { m_marker = marker; }
  // Kept for the primitives; trueColor() still answers the default.
  void setTrueColor(const QVCmEntityColor& color) override { m_color = color; }
  QVDbObjectId lineTypeId() const override { return m_lineType; }
  using QVGiDummySubEntityTraits<QVGiSubEntityTraits>::setLineWeight;
  void setLineWeight(QVDB::LineWeight weight) override { m_lineWeight = weight; }
  unsigned short color() const override { return 0; }
  QVCmEntityColor trueColor() const override { return QVCmEntityColor(); }

  QVGiFillType m_fillType = kQVGiFillNever;
  unsigned m_drawFlags = 0;
  QVDbObjectId m_lineType;
  long m_marker = 0;
  QVCmEntityColor m_color;
  QVDB::LineWeight m_lineWeight = QVDB::kLnWtByLayer;
};

class RecordingGeometry : public QVGiWorldGeometry {
 public:
  explicit RecordingGeometry(const DrawTraits& traits) : m_traits(traits) {}

  std::vector<Primitive> primitives;

  bool draw(QVGiDrawable*) override { return note("draw"); }
  void getModelToWorldTransform(QVGeMatrix3d& matrix) const override;
  void getWorldToModelTransform(QVGeMatrix3d& matrix) const override;
  bool ellipticalArc(const QVGePoint3d&, const QVGeVector3d&, double, double, double, double, double,
                     QVGiArcType) override {
    return note("ellipticalArc");
  }
  // The vertices, row by row, and one entry per edge: those along the rows
  // first, then those along the columns.
  bool mesh(unsigned rows, unsigned columns, const QVGePoint3d* vertices, const QVGiEdgeData* edges,
            const QVGiFaceData* faces, const QVGiVertexData* vertexData, bool autoGenerate) override;
  bool pline(const QVDbPolyline&, unsigned, unsigned) override { return note("pline"); }
  bool image(const QVGiImageBGRA32&, const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&,
             TransparencyMode) override {
    return note("image");
  }
  bool polygon(unsigned count, const QVGePoint3d* points) override;
  bool popClipBoundary() override { return note("popClipBoundary"); }
  bool popModelTransform() override { return note("popModelTransform"); }
  bool polyline(const QVGiPolyline&) override { return note("polyline"); }
  // The points, the normal (zero without one) and the marker (as the one
  // entry of markers).
  bool polyline(unsigned count, const QVGePoint3d* points, const QVGeVector3d* normal, long marker) override;
  bool pushClipBoundary(QVGiClipBoundary*) override { return note("pushClipBoundary"); }
  bool ray(const QVGePoint3d& base, const QVGePoint3d& through) override;
  bool polyPolygon(unsigned, const unsigned*, const QVGePoint3d*, const unsigned*, const QVGePoint3d*,
                   const QVCmEntityColor*, const QVGiLineType*, const QVCmEntityColor*,
                   const QVCmTransparency*) override {
    return note("polyPolygon");
  }
  bool setExtents(const QVGePoint3d* extents) override;
  bool setExtents(QVGePoint3d* extents) const override;
  bool xline(const QVGePoint3d& first, const QVGePoint3d& second) override;
  bool circle(const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&) override { return note("circle"); }
  // The centre as the one point.
  bool circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal) override;
  bool circularArc(const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&, QVGiArcType) override {
    return note("circularArc");
  }
  bool circularArc(const QVGePoint3d& center, double radius, const QVGeVector3d& normal, const QVGeVector3d& start,
                   double sweep, QVGiArcType type) override;
  bool nurbs(const QVGeNurbCurve3d&) override { return note("nurbs"); }
  bool pushModelTransform(const QVGeMatrix3d& matrix) override;
  bool pushModelTransform(const QVGeVector3d&) override { return note("pushModelTransform"); }
  bool text(const QVGePoint3d& position, const QVGeVector3d& normal, const QVGeVector3d& direction,
            const wchar_t* message, int length, bool raw, const QVGiTextStyle* style) override;
  bool text(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&, double, double, double,
            const wchar_t*) override {
    return note("text with sizes");
  }
  bool pushOrientationTransform(QVGiOrientationTransformBehavior) override { return note("pushTransform"); }
  bool pushPositionTransform(QVGiPositionTransformBehavior, const QVGePoint2d&) override {
    return note("pushTransform");
  }
  bool pushPositionTransform(QVGiPositionTransformBehavior, const QVGePoint3d&) override {
    return note("pushTransform");
  }
  bool pushScaleTransform(QVGiScaleTransformBehavior, const QVGePoint2d&) override { return note("pushTransform"); }
  bool pushScaleTransform(QVGiScaleTransformBehavior, const QVGePoint3d&) override { return note("pushTransform"); }
  bool rowOfDots(int, const QVGePoint3d&, const QVGeVector3d&) const override { return false; }
  // The first `faceListSize` entries of the face list and the edges they
  // hold.
  bool shell(unsigned vertexCount, const QVGePoint3d* vertices, unsigned faceListSize, const int* faceList,
             const QVGiEdgeData* edges, const QVGiFaceData* faces, const QVGiVertexData* vertexData,
             const resbuf* xdata, bool autoGenerate) override;

 private:
  bool note(const char* kind);
  Primitive traited(const char* kind) const;

  const DrawTraits& m_traits;
};

// The draws share the context, regeneration type, traits and geometry of a
// Recorder.
class Recorder {
 public:
  // `db` may be null: the context then has no database.
  explicit Recorder(QVDbDatabase* db, QVGiRegenType regen = kQVGiStandardDisplay);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  QVGiWorldDraw& world();
  QVGiViewportDraw& viewport();
  std::vector<Primitive>& primitives() { return m_geometry.primitives; }
  DrawTraits& traits() { return m_traits; }
  void setRegenType(QVGiRegenType regen) { m_regen = regen; }
  // The viewport entity the viewport draw answers for (null by default).
  void setViewportObjectId(const QVDbObjectId& id) { m_viewportObjectId = id; }
  // What the world draw answers: dragging, and an abort from the question
  // after `questions` answered false (never with -1).
  void setDragging(bool dragging) { m_dragging = dragging; }
  void abortAfter(int questions) { m_abortAfter = questions; }

 private:
  class World;
  class Viewport;
  class View;

  QVGiContextForDb m_context;
  QVGiRegenType m_regen;
  bool m_dragging = false;
  int m_abortAfter = -1;
  int m_abortQuestions = 0;
  QVDbObjectId m_viewportObjectId;
  DrawTraits m_traits;
  RecordingGeometry m_geometry{m_traits};
  std::unique_ptr<View> m_view;
  std::unique_ptr<World> m_world;
  std::unique_ptr<Viewport> m_viewport;
};

}  // namespace qvtest
