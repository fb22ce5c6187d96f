// Feeds arbitrary bytes to the proxy-graphics decoder as an entity's saved
// graphics: every input must draw or end its draw, never crash, hang or
// read outside the buffer. Seeds: the graphics of the shared drawings' proxy
// entities, as qv_proxy_seeds writes them.
#include <QV/Base/Error.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/InitApp.h>
#include <QV/Gi/GiDummySubEntityTraits.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Dxf/ProxyDrawer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>

namespace {

// Takes every primitive and reads every array it is handed, so that a
// count the decoder let through past its data shows as a bad read.
class Sink : public QVGiWorldGeometry {
 public:
  // Reads all three coordinates of points[0] to points[n - 1]. With n = 0 the pointer is not
  // touched, so it may then be null.
  void touch(const QVGePoint3d* points, unsigned n) {
    for (unsigned i = 0; i < n; ++i)
      m_sum += points[i].x + points[i].y + points[i].z;
  }
  bool draw(QVGiDrawable*) override { return true; }
  // Both transform queries leave the caller's matrix as it was passed in.
  void getModelToWorldTransform(QVGeMatrix3d&) const override {}
  void getWorldToModelTransform(QVGeMatrix3d&) const override {}
  bool ellipticalArc(const QVGePoint3d&, const QVGeVector3d&, double, double, double, double, double,
                     QVGiArcType) override {
    return true;
  }
  bool mesh(unsigned, unsigned, const QVGePoint3d*, const QVGiEdgeData*, const QVGiFaceData*, const QVGiVertexData*,
            bool) override {
    return true;
  }
  bool pline(const QVDbPolyline&, unsigned, unsigned) override { return true; }
  bool image(const QVGiImageBGRA32&, const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&,
             TransparencyMode) override {
    return true;
  }
  // The comma expression reads the points first and then gives true as the result.
  bool polygon(unsigned n, const QVGePoint3d* points) override { return touch(points, n), true; }
  bool popClipBoundary() override { return true; }
  bool popModelTransform() override { return true; }
  bool polyline(const QVGiPolyline&) override { return true; }
  bool polyline(unsigned n, const QVGePoint3d* points, const QVGeVector3d*, long) override {
    return touch(points, n), true;
  }
  bool pushClipBoundary(QVGiClipBoundary*) override { return true; }
  bool ray(const QVGePoint3d&, const QVGePoint3d&) override { return true; }
  bool polyPolygon(unsigned, const unsigned*, const QVGePoint3d*, const unsigned*, const QVGePoint3d*,
                   const QVCmEntityColor*, const QVGiLineType*, const QVCmEntityColor*,
                   const QVCmTransparency*) override {
    return true;
  }
  bool setExtents(const QVGePoint3d*) override { return true; }
  bool setExtents(QVGePoint3d*) const override { return true; }
  bool xline(const QVGePoint3d&, const QVGePoint3d&) override { return true; }
  bool circle(const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&) override { return true; }
  bool circle(const QVGePoint3d&, double, const QVGeVector3d&) override { return true; }
  bool circularArc(const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&, QVGiArcType) override { return true; }
  bool circularArc(const QVGePoint3d&, double, const QVGeVector3d&, const QVGeVector3d&, double,
                   QVGiArcType) override {
    return true;
  }
  bool nurbs(const QVGeNurbCurve3d&) override { return true; }
  bool pushModelTransform(const QVGeMatrix3d&) override { return true; }
  bool pushModelTransform(const QVGeVector3d&) override { return true; }
  // Reads exactly `length` characters and looks for no terminator; a zero or negative length reads
  // nothing.
  bool text(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&, const wchar_t* message, int length, bool,
            const QVGiTextStyle*) override {
    for (int i = 0; i < length; ++i)
      m_sum += message[i];
    return true;
  }
  // This form carries no length, so wcslen walks to the terminator. A message handed over without
  // one is read past its end, which a memory checker can report.
  bool text(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&, double, double, double,
            const wchar_t* message) override {
    m_sum += static_cast<double>(std::wcslen(message));
    return true;
  }
  bool pushOrientationTransform(QVGiOrientationTransformBehavior) override { return true; }
  bool pushPositionTransform(QVGiPositionTransformBehavior, const QVGePoint2d&) override { return true; }
  bool pushPositionTransform(QVGiPositionTransformBehavior, const QVGePoint3d&) override { return true; }
  bool pushScaleTransform(QVGiScaleTransformBehavior, const QVGePoint2d&) override { return true; }
  bool pushScaleTransform(QVGiScaleTransformBehavior, const QVGePoint3d&) override { return true; }
  bool rowOfDots(int, const QVGePoint3d&, const QVGeVector3d&) const override { return true; }
  // `nl` counts the entries of faceList, not the faces, so the loop ends at faceList[nl - 1]. The
  // entries are only summed and never used as indices into `vertices`: an index beyond `nv` causes
  // no bad read here.
  bool shell(unsigned nv, const QVGePoint3d* vertices, unsigned nl, const int* faceList, const QVGiEdgeData*,
             const QVGiFaceData*, const QVGiVertexData*, const resbuf*, bool) override {
    touch(vertices, nv);
    for (unsigned i = 0; i < nl; ++i)
      m_sum += faceList[i];
    return true;
  }

 private:
  // Somewhere for the values read to go. The total is never examined, so overflow to infinity or a
  // NaN from arbitrary bytes does not matter.
  double m_sum = 0.0;
};

// The two colour getters give constants, whatever colour the input has set before.
class Traits : public QVGiDummySubEntityTraits<QVGiSubEntityTraits> {
 public:
  unsigned short color() const override { return 0; }
  QVCmEntityColor trueColor() const override { return QVCmEntityColor(); }
};

// Hands the decoder its geometry and traits. There is no context: context() answers null, so code
// reached from here has to manage without one.
class Draw : public QVGiWorldDraw {
 public:
  QVGiContext* context() override { return nullptr; }
  QVGiSubEntityTraits& subEntityTraits() const override { return m_traits; }
  QVGiWorldGeometry& geometry() const override { return m_sink; }

 private:
  // Mutable because the accessors are const but return references through which the decoder
  // changes these objects.
  mutable Traits m_traits;
  mutable Sink m_sink;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and kept for the rest of the process, which spares the cost of a
  // database per input. initApp runs before the database is constructed. Anything an input changed
  // in the database would still be there for the next one, so a finding may depend on earlier
  // inputs.
  static QVDbDatabase* db = [] {
    initApp();
    return new QVDbDatabase(true, false);
  }();
  // The decoder takes a BinaryData, so the input is copied into one of the same size. The copy is
  // skipped for an empty input, whose `data` may be null, which memcpy does not allow even for
  // zero bytes.
  QVDB::BinaryData bytes;
  bytes.resize(static_cast<unsigned>(size));
  if (size != 0)
    std::memcpy(bytes.data(), data, size);
  // New for every input, so traits and the sum do not carry over.
  Draw draw;
  try {
    // The drawer is a temporary that gets the address of `bytes`; both `bytes` and `draw` outlive
    // it.
    ProxyDrawer(&bytes, db).worldDraw(&draw);
  } catch (const std::exception&) {
    // Only the balancing pops may throw, and the sink's do not.
  } catch (const QVError&) {
  }
  // Reached after a caught exception as well: an engine error counts as a normal end of the input.
  return 0;
}
