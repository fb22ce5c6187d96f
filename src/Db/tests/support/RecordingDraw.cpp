/*
 * Turns the calls a drawable makes on its geometry into a list of Primitive entries that a test
 * can inspect afterwards. Each recording call starts from traited(), which copies the traits in
 * force at that moment, adds the arguments it keeps and appends the result, so the list preserves
 * call order. The world and viewport draws are thin fronts over one Recorder: both hand out the
 * same context, traits and geometry, so primitives drawn through either land in the same list.
 * Both hold a reference to the Recorder and must not outlive it.
 */
#include "support/RecordingDraw.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Gi/GiData.h>
#include <QV/Gi/GiViewport.h>

#include <cstdlib>

namespace qvtest {

// Stays the identity even after a pushModelTransform: pushed matrices are recorded, not applied,
// so recorded points are in the coordinates the drawable passed.
void RecordingGeometry::getModelToWorldTransform(QVGeMatrix3d& matrix) const { matrix = QVGeMatrix3d::kIdentity; }

void RecordingGeometry::getWorldToModelTransform(QVGeMatrix3d& matrix) const { matrix = QVGeMatrix3d::kIdentity; }

// Copies the values instead of referring to the traits, so a later change of traits does not alter
// entries already recorded. If a drawable sets marker 5, draws, sets marker 6 and draws again, the
// two entries carry 5 and 6. Fields that the caller does not fill keep Primitive's defaults.
Primitive RecordingGeometry::traited(const char* kind) const {
  Primitive primitive;
  primitive.kind = kind;
  primitive.fillType = m_traits.m_fillType;
  primitive.drawFlags = m_traits.m_drawFlags;
  primitive.selectionMarker = m_traits.m_marker;
  primitive.color = m_traits.m_color;
  primitive.lineWeight = m_traits.m_lineWeight;
  primitive.lineType = m_traits.m_lineType;
  return primitive;
}

bool RecordingGeometry::note(const char* kind) {
  primitives.push_back(traited(kind));
  return true;
}

bool RecordingGeometry::pushModelTransform(const QVGeMatrix3d& matrix) {
  Primitive primitive = traited("pushModelTransform");
  primitive.transform = matrix;
  primitives.push_back(primitive);
  return true;
}

bool RecordingGeometry::ray(const QVGePoint3d& base, const QVGePoint3d& through) {
  Primitive primitive = traited("ray");
  primitive.points = {base, through};
  primitives.push_back(primitive);
  return true;
}

bool RecordingGeometry::xline(const QVGePoint3d& first, const QVGePoint3d& second) {
  Primitive primitive = traited("xline");
  primitive.points = {first, second};
  primitives.push_back(primitive);
  return true;
}

bool RecordingGeometry::setExtents(const QVGePoint3d* extents) {
  Primitive primitive = traited("extents");
  primitive.points = {extents[0], extents[1]};
  primitives.push_back(primitive);
  return true;
}

// The two points are input here as well and are left unchanged. The interface makes this overload
// const, hence the cast to reach the list; that is well defined as long as the geometry object
// itself was not created const.
bool RecordingGeometry::setExtents(QVGePoint3d* extents) const {
  Primitive primitive = traited("extents");
  primitive.points = {extents[0], extents[1]};
  const_cast<RecordingGeometry*>(this)->primitives.push_back(primitive);
  return true;
}

bool RecordingGeometry::text(const QVGePoint3d& position, const QVGeVector3d& normal, const QVGeVector3d& direction,
                             const wchar_t* message, int length, bool, const QVGiTextStyle* style) {
  Primitive primitive = traited("text");
  primitive.points = {position};
  primitive.normal = normal;
  primitive.direction = direction;
  // A negative length means that the message ends at its null character; otherwise exactly that
  // many characters are taken. L"ABCD" with length 2 records "AB", with -1 all four. A null
  // message leaves the text empty, and a null style leaves the default style.
  if (message != nullptr)
    primitive.text = length < 0 ? std::wstring(message) : std::wstring(message, static_cast<size_t>(length));
  if (style != nullptr)
    primitive.style = *style;
  primitives.push_back(primitive);
  return true;
}

bool RecordingGeometry::shell(unsigned vertexCount, const QVGePoint3d* vertices, unsigned faceListSize,
                              const int* faceList, const QVGiEdgeData* edges, const QVGiFaceData* faces,
                              const QVGiVertexData*, const resbuf*, bool) {
  Primitive primitive = traited("shell");
  primitive.points.assign(vertices, vertices + vertexCount);
  primitive.faces.assign(faceList, faceList + faceListSize);
  // The face list is a run of groups, each a count followed by that many vertex indices, so its
  // length alone gives neither the edges nor the faces. For {4, 0, 1, 2, 3, 3, 4, 5, 6} the index
  // goes 0, 5, 9, which yields 7 edges and 2 faces. The step is at least 1, so a zero count cannot
  // stall the loop. The edge and face arrays come as bare pointers, and these totals are what
  // bounds the copies below.
  size_t edgeCount = 0;
  size_t faceCount = 0;
  for (unsigned i = 0; i < faceListSize; i += 1 + static_cast<unsigned>(std::abs(faceList[i]))) {
    edgeCount += static_cast<size_t>(std::abs(faceList[i]));
    ++faceCount;
  }
  // Each array is optional on its own. One that was not given stays empty, which a test can tell
  // apart from an array of zeros.
  if (edges != nullptr && edges->selectionMarkers() != nullptr)
    primitive.markers.assign(edges->selectionMarkers(), edges->selectionMarkers() + edgeCount);
  if (edges != nullptr && edges->visibility() != nullptr)
    primitive.visibility.assign(edges->visibility(), edges->visibility() + edgeCount);
  if (faces != nullptr && faces->selectionMarkers() != nullptr)
    primitive.faceMarkers.assign(faces->selectionMarkers(), faces->selectionMarkers() + faceCount);
  if (faces != nullptr && faces->colors() != nullptr)
    primitive.faceColors.assign(faces->colors(), faces->colors() + faceCount);
  if (faces != nullptr && faces->visibility() != nullptr)
    primitive.faceVisibility.assign(faces->visibility(), faces->visibility() + faceCount);
  if (faces != nullptr && faces->layerIds() != nullptr)
    primitive.faceLayers.assign(faces->layerIds(), faces->layerIds() + faceCount);
  primitives.push_back(primitive);
  return true;
}

bool RecordingGeometry::mesh(unsigned rows, unsigned columns, const QVGePoint3d* vertices, const QVGiEdgeData* edges,
                             const QVGiFaceData* faces, const QVGiVertexData*, bool) {
  Primitive primitive = traited("mesh");
  primitive.points.assign(vertices, vertices + rows * columns);
  primitive.rows = rows;
  primitive.columns = columns;
  // A grid of 3 rows and 4 columns has 3 * 3 edges along the rows and 4 * 2 along the columns, 17
  // in all, and 2 * 3 = 6 faces. The counts are unsigned, so without the zero check 0 - 1 would
  // wrap to a huge number.
  const size_t edgeCount = rows == 0 || columns == 0 ? 0 : rows * (columns - 1) + columns * (rows - 1);
  const size_t faceCount = rows == 0 || columns == 0 ? 0 : (rows - 1) * (columns - 1);
  if (faces != nullptr && faces->selectionMarkers() != nullptr)
    primitive.faceMarkers.assign(faces->selectionMarkers(), faces->selectionMarkers() + faceCount);
  if (faces != nullptr && faces->visibility() != nullptr)
    primitive.faceVisibility.assign(faces->visibility(), faces->visibility() + faceCount);
  if (edges != nullptr && edges->selectionMarkers() != nullptr)
    primitive.markers.assign(edges->selectionMarkers(), edges->selectionMarkers() + edgeCount);
  if (edges != nullptr && edges->visibility() != nullptr)
    primitive.visibility.assign(edges->visibility(), edges->visibility() + edgeCount);
  primitives.push_back(primitive);
  return true;
}

bool RecordingGeometry::polyline(unsigned count, const QVGePoint3d* points, const QVGeVector3d* normal, long marker) {
  Primitive primitive = traited("polyline");
  primitive.points.assign(points, points + count);
  // A missing normal is recorded as the zero vector, which no real plane normal equals, so a test
  // can still recognise it.
  primitive.normal = normal != nullptr ? *normal : QVGeVector3d(0.0, 0.0, 0.0);
  primitive.markers.push_back(marker);
  primitives.push_back(primitive);
  return true;
}

bool RecordingGeometry::polygon(unsigned count, const QVGePoint3d* points) {
  Primitive primitive = traited("polygon");
  primitive.points.assign(points, points + count);
  primitives.push_back(primitive);
  return true;
}

bool RecordingGeometry::circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal) {
  Primitive primitive = traited("circle");
  primitive.points = {center};
  primitive.radius = radius;
  primitive.normal = normal;
  primitives.push_back(primitive);
  return true;
}

bool RecordingGeometry::circularArc(const QVGePoint3d& center, double radius, const QVGeVector3d& normal,
                                    const QVGeVector3d& start, double sweep, QVGiArcType type) {
  Primitive primitive = traited("circularArc");
  primitive.points = {center};
  primitive.radius = radius;
  primitive.normal = normal;
  primitive.direction = start;
  primitive.sweep = sweep;
  primitive.arcType = type;
  primitives.push_back(primitive);
  return true;
}

// A view of nothing in particular: the identity everywhere.
class Recorder::View : public QVGiViewport {
 public:
  QVGeMatrix3d getModelToEyeTransform() const override { return QVGeMatrix3d::kIdentity; }
  QVGeMatrix3d getEyeToModelTransform() const override { return QVGeMatrix3d::kIdentity; }
  QVGeMatrix3d getWorldToEyeTransform() const override { return QVGeMatrix3d::kIdentity; }
  QVGeMatrix3d getEyeToWorldTransform() const override { return QVGeMatrix3d::kIdentity; }
  bool isPerspective() const override { return false; }
  bool doPerspective(QVGePoint3d&) const override { return false; }
  bool doInversePerspective(QVGePoint3d&) const override { return false; }
  void getNumPixelsInUnitSquare(const QVGePoint3d&, QVGePoint2d& pixels, bool) const override {
    pixels.set(1.0, 1.0);
  }
  QVGePoint3d getCameraLocation() const override { return QVGePoint3d(0.0, 0.0, 1.0); }
  QVGePoint3d getCameraTarget() const override { return QVGePoint3d::kOrigin; }
  QVGeVector3d getCameraUpVector() const override { return QVGeVector3d(0.0, 1.0, 0.0); }
  unsigned long viewportId() const override { return 1; }
  short acadWindowId() const override { return 1; }
  void getViewportDcCorners(QVGePoint2d& lowerLeft, QVGePoint2d& upperRight) const override {
    lowerLeft.set(0.0, 0.0);
    upperRight.set(1.0, 1.0);
  }
  // The two distances are left unset, so a caller may use them only after checking the flags.
  bool getFrontAndBackClipValues(bool& clipFront, bool& clipBack, double&, double&) const override {
    clipFront = clipBack = false;
    return false;
  }
  double linetypeScaleMultiplier() const override { return 1.0; }
  double linetypeGenerationCriteria() const override { return 1.0; }
};

class Recorder::World : public QVGiWorldDraw {
 public:
  explicit World(Recorder& recorder) : m_recorder(recorder) {}
  QVGiContext* context() override { return &m_recorder.m_context; }
  // Asks the recorder on every call, so setRegenType also takes effect on a draw that the test has
  // already obtained.
  QVGiRegenType regenType() const override { return m_recorder.m_regen; }
  QVGiSubEntityTraits& subEntityTraits() const override { return m_recorder.m_traits; }
  QVGiWorldGeometry& geometry() const override { return m_recorder.m_geometry; }
  bool isDragging() const override { return m_recorder.m_dragging; }
  // With a limit of 2 the first two questions answer false and the third and later ones true. With
  // -1 the comparison stops early and the questions are not even counted. The counter lives in the
  // recorder, which this const method can change through its reference.
  bool regenAbort() const override {
    return m_recorder.m_abortAfter >= 0 && ++m_recorder.m_abortQuestions > m_recorder.m_abortAfter;
  }

 private:
  Recorder& m_recorder;
};

// Answers with constants apart from what it takes from the recorder. The dragging state and the
// abort limit set on the recorder reach the world draw alone.
class Recorder::Viewport : public QVGiViewportDraw {
 public:
  explicit Viewport(Recorder& recorder) : m_recorder(recorder) {}
  QVGiContext* context() override { return &m_recorder.m_context; }
  double deviation(QVGiDeviationType, const QVGePoint3d&) const override { return 0.0; }
  bool isDragging() const override { return false; }
  unsigned numberOfIsolines() const override { return 0; }
  bool rawGeometry() const override { return false; }
  bool regenAbort() const override { return false; }
  QVGiRegenType regenType() const override { return m_recorder.m_regen; }
  QVGiSubEntityTraits& subEntityTraits() const override { return m_recorder.m_traits; }
  const QVGiViewport& viewport() const override { return *m_recorder.m_view; }
  QVGiGeometry& geometry() const override { return m_recorder.m_geometry; }
  unsigned sequenceNumber() const override { return 0; }
  bool isValidId(unsigned long) const override { return true; }
  QVDbObjectId viewportObjectId() const override { return m_recorder.m_viewportObjectId; }

 private:
  Recorder& m_recorder;
};

// The draws receive *this while the recorder is still being built. That works because their
// constructors merely store the reference; a constructor that used the recorder could meet members
// not yet initialised.
Recorder::Recorder(QVDbDatabase* db, QVGiRegenType regen)
    : m_regen(regen),
      m_view(std::make_unique<View>()),
      m_world(std::make_unique<World>(*this)),
      m_viewport(std::make_unique<Viewport>(*this)) {
  m_context.setDatabase(db);
}

// Defaulted here and not in the header because the unique_ptr members need the complete View,
// World and Viewport classes to delete them.
Recorder::~Recorder() = default;

QVGiWorldDraw& Recorder::world() { return *m_world; }

QVGiViewportDraw& Recorder::viewport() { return *m_viewport; }

}  // namespace qvtest
