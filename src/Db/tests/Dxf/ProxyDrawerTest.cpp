// The proxy-graphics decoder over hand-built streams: the frame and its
// recovery from bad records, the opcode table, shells and texts, and the
// bounds every read keeps.
#include <QV/Base/CmEntityColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Gi/GiData.h>
#include <QV/Gi/GiDummySubEntityTraits.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiTextStyle.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>

#include "Curves/DbPolylineImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyDrawer.h"
#include "QvLogCapture.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// --- building streams

struct Payload {
  Bytes bytes;
  Payload& u32(std::uint32_t v) { return raw(&v, 4); }
  Payload& i32(std::int32_t v) { return raw(&v, 4); }
  Payload& i64(std::int64_t v) { return raw(&v, 8); }
  Payload& u8(std::uint8_t v) { return raw(&v, 1); }
  Payload& d(double v) { return raw(&v, 8); }
  Payload& p(double x, double y, double z) { return d(x).d(y).d(z); }
  // Appends the value as it lies in memory, so numbers go out in the byte order of the machine.
  // Like the other builders it returns the payload itself, which lets a record be written as one
  // chain of calls.
  Payload& raw(const void* data, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), b, b + n);
    return *this;
  }
  // The filler is 0xEE and not zero, so a reader that strays into it finds neither a text's end
  // nor a harmless zero.
  Payload& pad(std::size_t n) { return bytes.insert(bytes.end(), n, 0xEE), *this; }
  // 8-bit text, zero and filler to the next multiple of 4.
  Payload& t8(const std::string& s) {
    raw(s.data(), s.size());
    // The size with the closing zero, rounded up to 4. "ABC" takes 4 bytes with no filler, "ABCD"
    // takes 8 with three bytes of filler, and an empty text still takes 4.
    const std::size_t size = (s.size() + 4) & ~std::size_t(3);
    bytes.push_back(0);
    return pad(size - s.size() - 1);
  }
  Payload& t16(const std::wstring& s) {
    for (wchar_t c : s) {
      // One 16-bit unit for each character, so the texts must stay below U+10000: no surrogate
      // pairs are made.
      const auto unit = static_cast<std::uint16_t>(c);
      raw(&unit, 2);
    }
    // Counts the two zero bytes before rounding. "Hello" has 10 bytes, 12 with its end, and needs
    // no filler; an empty text has 2 bytes of end and 2 of filler.
    const std::size_t size = (2 * (s.size() + 1) + 3) & ~std::size_t(3);
    bytes.push_back(0);
    bytes.push_back(0);
    return pad(size - 2 * s.size() - 2);
  }
  Payload& u16s(const std::vector<std::uint16_t>& values) {
    for (auto v : values)
      raw(&v, 2);
    // The array as a whole is padded, not each value: seven values make 14 bytes and get 2 of
    // filler.
    return pad(((2 * values.size() + 3) & ~std::size_t(3)) - 2 * values.size());
  }
};

struct Record {
  int opcode;
  Payload payload;
  // Declared size; -1: the true size.
  long size = -1;
};

// Lays out a total size and a record count, then for each record its size, its opcode and its
// payload. A negative count stands for the true number of records; other values let a test declare
// a number that does not match.
Bytes stream(const std::vector<Record>& records, long count = -1) {
  Payload out;
  out.u32(0).u32(count < 0 ? static_cast<std::uint32_t>(records.size()) : static_cast<std::uint32_t>(count));
  for (const Record& r : records) {
    // The declared size includes the 8 bytes of size and opcode, so a circle with 56 bytes of
    // payload declares 64. A size given by the test changes only this number; the payload is still
    // written whole.
    const std::size_t size = r.size < 0 ? r.payload.bytes.size() + 8 : static_cast<std::size_t>(r.size);
    out.u32(static_cast<std::uint32_t>(size)).i32(r.opcode);
    out.bytes.insert(out.bytes.end(), r.payload.bytes.begin(), r.payload.bytes.end());
  }
  const auto total = static_cast<std::uint32_t>(out.bytes.size());
  // The total is known only now, so it replaces the zero written at the start.
  std::memcpy(out.bytes.data(), &total, 4);
  return out.bytes;
}

// Serves mostly as a marker: x tells in the log which circle was drawn, and so how far the decoder
// got. The normal is (0, 0, nz), which lets a test pass one of zero length.
Record circle(double x, double radius = 1.0, double nz = 1.0) {
  return {2, Payload().p(x, 0, 0).d(radius).p(0, 0, nz)};
}

// --- recording what arrives

std::string point(const QVGePoint3d& p) {
  // Stream formatting prints 1 as "1", whereas std::to_string prints "1.000000". The expected
  // lines therefore mix both forms: points and vectors are short, radii and sizes have six
  // decimals.
  std::ostringstream s;
  s << p.x << "," << p.y << "," << p.z;
  return s.str();
}
std::string vec(const QVGeVector3d& v) { return point(QVGePoint3d(v.x, v.y, v.z)); }

// Writes to the same log as Geometry, so the tests see attribute changes and drawing calls in one
// order.
class Traits : public QVGiDummySubEntityTraits<QVGiSubEntityTraits> {
 public:
  explicit Traits(std::vector<std::string>& log) : m_log(log) {}
  void setColor(unsigned short i) override { m_log.push_back("color " + std::to_string(i)); }
  void setTrueColor(const QVCmEntityColor& c) override {
    char text[32];
    std::snprintf(text, sizeof text, "trueColor %08X", c.getRGBM());
    m_log.push_back(text);
  }
  // Ids go into the log only as null or set; the id itself is kept, for tests that compare it with
  // one from their database. Only the last one remains.
  void setLayer(QVDbObjectId id) override { m_log.push_back(id.isNull() ? "layer null" : "layer set"); m_layer = id; }
  void setLineType(QVDbObjectId id) override { m_log.push_back(id.isNull() ? "lineType null" : "lineType set"); m_linetype = id; }
  void setLineWeight(QVDB::LineWeight w) override { m_log.push_back("lineWeight " + std::to_string(w)); }
  void setSelectionMarker(long m) override { m_log.push_back("marker " + std::to_string(m)); }
  void setTransparency(const QVCmTransparency& t) override {
    m_log.push_back("transparency " + std::to_string(t.value()));
  }
  void setMaterial(QVDbObjectId id) override { m_log.push_back(id.isNull() ? "material null" : "material set"); }
  void setPlotStyleName(QVDB::PlotStyleNameType, const QVDbObjectId&) override { m_log.push_back("plotStyle"); }
  // The answers are fixed, so what the setters receive is not reflected here.
  unsigned short color() const override { return 0; }
  QVCmEntityColor trueColor() const override { return QVCmEntityColor(); }

  QVDbObjectId m_layer;
  QVDbObjectId m_linetype;

 private:
  std::vector<std::string>& m_log;
};

class Geometry : public QVGiWorldGeometry {
 public:
  explicit Geometry(std::vector<std::string>& log) : m_log(log) {}
  // Logs the call and answers true. The decoder goes on with the next record after that answer, as
  // the tests with several circles show.
  bool note(const std::string& line) { return m_log.push_back(line), true; }

  bool draw(QVGiDrawable*) override { return note("draw"); }
  void getModelToWorldTransform(QVGeMatrix3d&) const override {}
  void getWorldToModelTransform(QVGeMatrix3d&) const override {}
  bool ellipticalArc(const QVGePoint3d& c, const QVGeVector3d&, double a, double b, double, double, double,
                     QVGiArcType) override {
    return note("ellipticalArc " + point(c) + " " + std::to_string(a) + " " + std::to_string(b));
  }
  bool mesh(unsigned, unsigned, const QVGePoint3d*, const QVGiEdgeData*, const QVGiFaceData*, const QVGiVertexData*,
            bool) override {
    return note("mesh");
  }
  bool pline(const QVDbPolyline&, unsigned, unsigned) override { return note("pline"); }
  bool image(const QVGiImageBGRA32&, const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&,
             TransparencyMode) override {
    return note("image");
  }
  // Only the count and the last point are logged, which shows that the points were read to the
  // end. It needs at least one point.
  bool polygon(unsigned n, const QVGePoint3d* pts) override { return note("polygon " + std::to_string(n) + " " + point(pts[n - 1])); }
  bool popClipBoundary() override { return note("popClip"); }
  bool popModelTransform() override { return note("pop"); }
  bool polyline(const QVGiPolyline&) override { return note("giPolyline"); }
  bool polyline(unsigned n, const QVGePoint3d* pts, const QVGeVector3d* normal, long marker) override {
    std::string line = "polyline " + std::to_string(n);
    for (unsigned i = 0; i < n; ++i)
      line += " " + point(pts[i]);
    // A null normal is told apart from a given one, because some opcodes carry a normal and others
    // do not.
    line += normal ? " n=" + vec(*normal) : " nonormal";
    return note(line + " m=" + std::to_string(marker));
  }
  bool pushClipBoundary(QVGiClipBoundary*) override { return note("pushClip"); }
  bool ray(const QVGePoint3d& a, const QVGePoint3d& b) override { return note("ray " + point(a) + " " + point(b)); }
  bool polyPolygon(unsigned, const unsigned*, const QVGePoint3d*, const unsigned*, const QVGePoint3d*,
                   const QVCmEntityColor*, const QVGiLineType*, const QVCmEntityColor*,
                   const QVCmTransparency*) override {
    return note("polyPolygon");
  }
  bool setExtents(const QVGePoint3d* e) override { return note("extents " + point(e[0]) + " " + point(e[1])); }
  // This overload stays silent; only the one that takes a constant pointer goes into the log.
  bool setExtents(QVGePoint3d*) const override { return true; }
  bool xline(const QVGePoint3d& a, const QVGePoint3d& b) override { return note("xline " + point(a) + " " + point(b)); }
  bool circle(const QVGePoint3d& a, const QVGePoint3d&, const QVGePoint3d&) override { return note("circle3 " + point(a)); }
  bool circle(const QVGePoint3d& c, double r, const QVGeVector3d& n) override {
    return note("circle " + point(c) + " r=" + std::to_string(r) + " n=" + vec(n));
  }
  bool circularArc(const QVGePoint3d& a, const QVGePoint3d&, const QVGePoint3d&, QVGiArcType t) override {
    return note("arc3 " + point(a) + " t=" + std::to_string(t));
  }
  bool circularArc(const QVGePoint3d& c, double r, const QVGeVector3d&, const QVGeVector3d&, double sweep,
                   QVGiArcType t) override {
    return note("arc " + point(c) + " r=" + std::to_string(r) + " s=" + std::to_string(sweep) + " t=" + std::to_string(t));
  }
  bool nurbs(const QVGeNurbCurve3d&) override { return note("nurbs"); }
  bool pushModelTransform(const QVGeMatrix3d& m) override {
    // The log says only "push", so the matrix is kept for tests that check its values. Pushes by a
    // normal are logged with the vector instead.
    matrices.push_back(m);
    return note("push");
  }
  bool pushModelTransform(const QVGeVector3d& n) override { return note("pushNormal " + vec(n)); }
  bool text(const QVGePoint3d& p, const QVGeVector3d& n, const QVGeVector3d& d, const wchar_t* message, int length,
            bool raw, const QVGiTextStyle* s) override {
    // Copied, because the tests look at the style after the drawing call has returned.
    style = *s;
    // Takes exactly the length passed, not the characters up to a zero, so a text cut short by its
    // stored length is seen as such.
    texts.push_back(std::wstring(message, static_cast<std::size_t>(length)));
    return note("styledText " + point(p) + " n=" + vec(n) + " d=" + vec(d) + (raw ? " raw" : ""));
  }
  bool text(const QVGePoint3d& p, const QVGeVector3d& n, const QVGeVector3d&, double h, double w, double o,
            const wchar_t* message) override {
    texts.push_back(message);
    return note("text " + point(p) + " n=" + vec(n) + " h=" + std::to_string(h) + " w=" + std::to_string(w) +
                " o=" + std::to_string(o));
  }
  bool pushOrientationTransform(QVGiOrientationTransformBehavior) override { return note("pushT"); }
  bool pushPositionTransform(QVGiPositionTransformBehavior, const QVGePoint2d&) override { return note("pushT"); }
  bool pushPositionTransform(QVGiPositionTransformBehavior, const QVGePoint3d&) override { return note("pushT"); }
  bool pushScaleTransform(QVGiScaleTransformBehavior, const QVGePoint2d&) override { return note("pushT"); }
  bool pushScaleTransform(QVGiScaleTransformBehavior, const QVGePoint3d&) override { return note("pushT"); }
  bool rowOfDots(int, const QVGePoint3d&, const QVGeVector3d&) const override { return false; }
  // Edge data comes without a count, so a test that wants the arrays has to set edgeCount
  // beforehand. The log shows E, F and V for edge, face and vertex data that is present and a dash
  // for each that is null.
  bool shell(unsigned nv, const QVGePoint3d*, unsigned nl, const int*, const QVGiEdgeData* e, const QVGiFaceData* f,
             const QVGiVertexData* v, const resbuf*, bool) override {
    edges = e ? e->colors() != nullptr || e->layerIds() != nullptr || e->visibility() != nullptr ||
                    e->selectionMarkers() != nullptr || e->linetypeIds() != nullptr
              : false;
    if (e) {
      edgeLayers.clear();
      edgeVisibility.clear();
      for (unsigned i = 0; i < edgeCount; ++i) {
        if (e->layerIds())
          edgeLayers.push_back(e->layerIds()[i]);
        if (e->visibility())
          edgeVisibility.push_back(e->visibility()[i]);
        if (e->colors())
          edgeColors.push_back(e->colors()[i]);
      }
    }
    // Only the first face is recorded.
    if (f && f->normals())
      faceNormal = f->normals()[0];
    if (f && f->visibility())
      faceVisibility = f->visibility()[0];
    return note("shell " + std::to_string(nv) + " " + std::to_string(nl) + (e ? " E" : " -") + (f ? "F" : "-") +
                (v ? "V" : "-"));
  }
  bool edges = false;
  // Zero unless a test sets it, and then no edge array is read. Too high a number would read past
  // the decoder's arrays.
  unsigned edgeCount = 0;
  std::vector<QVDbObjectId> edgeLayers;
  std::vector<int> edgeVisibility;
  std::vector<unsigned short> edgeColors;
  QVGeVector3d faceNormal;
  // Stays -1 as long as no face visibility arrives.
  int faceVisibility = -1;
  std::vector<QVGeMatrix3d> matrices;
  std::vector<std::wstring> texts;
  QVGiTextStyle style;

 private:
  std::vector<std::string>& m_log;
};

class Draw : public QVGiWorldDraw {
 public:
  // Both recorders hold a reference to `log`, which is declared ahead of them and so exists when
  // they are built and outlives them.
  Draw() : traits(log), geo(log) {}
  QVGiContext* context() override {
    ++contextAsked;
    return &ctx;
  }
  // The interface asks for a writable object from a const method, hence the cast.
  QVGiSubEntityTraits& subEntityTraits() const override { return const_cast<Traits&>(traits); }
  QVGiWorldGeometry& geometry() const override { return const_cast<Geometry&>(geo); }

  std::vector<std::string> log;
  Traits traits;
  Geometry geo;
  QVGiContextForDb ctx;
  // Lets a test see whether the decoder turned to the context at all.
  int contextAsked = 0;
};

class ProxyDrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    qvtest::clearLoggedLines();
  }
  // Draws the stream; what the decoder logged on "gi".
  std::vector<std::string> run(const Bytes& bytes, QVDbDatabase* db = nullptr) {
    // Nothing is cleared here: drawing calls and captured log lines add up over several runs, so a
    // test that runs more than once has to clear what it compares.
    data.resize(static_cast<unsigned>(bytes.size()));
    if (!bytes.empty())
      std::memcpy(data.data(), bytes.data(), bytes.size());
    ProxyDrawer drawer(&data, db);
    // True is expected for damaged streams too. Damage shows in the log and in what was drawn, not
    // in the return value.
    EXPECT_TRUE(drawer.worldDraw(&draw));
    return qvtest::loggedLines("gi");
  }
  // The text is compared as written, including the double blank.
  bool overrunLogged() const { return qvtest::logged("gi", "Field size of primitive  is less than actual size of primitive!"); }

  QVDB::BinaryData data;
  Draw draw;
};

using Log = std::vector<std::string>;

TEST_F(ProxyDrawerTest, EmptyBufferAndZeroCountDrawNothing) {
  // With no bytes at all the decoder returns before it needs the context. The second stream has a
  // header of 8 bytes with a record count of 0.
  run({});
  EXPECT_TRUE(draw.log.empty());
  EXPECT_EQ(draw.contextAsked, 0);
  run(stream({}));
  EXPECT_TRUE(draw.log.empty());
  EXPECT_FALSE(overrunLogged());
}

TEST_F(ProxyDrawerTest, FrameRecovery) {
  struct Case {
    const char* name;
    std::vector<Record> records;
    Log expected;
    // Whether the run ended because a read left its record or the buffer. A record that merely
    // fails or is unknown does not set this, and the records after it are still drawn.
    bool overrun;
  };
  // Sizes decide the outcome. The short circle declares 56 bytes, which leaves 48 for content that
  // needs 56, so it is not drawn and circle 3 is not reached. The long one has 8 bytes to spare;
  // these are skipped and circle 3 follows. A size of 4 cannot even hold the record's own header
  // of 8 bytes.
  const std::vector<Case> cases = {
      {"unknown opcode without payload", {circle(1), {60, Payload()}, circle(2)},
       {"circle 1,0,0 r=1.000000 n=0,0,1", "circle 2,0,0 r=1.000000 n=0,0,1"}, false},
      {"unknown opcode with payload skipped", {{60, Payload().pad(12)}, circle(2)},
       {"circle 2,0,0 r=1.000000 n=0,0,1"}, false},
      // Bounded reads stop the short record before it draws.
      {"record shorter than its content", {circle(1), {2, circle(2).payload, 56}, circle(3)},
       {"circle 1,0,0 r=1.000000 n=0,0,1"}, true},
      {"record longer than its content", {{2, Payload(circle(2).payload).pad(8)}, circle(3)},
       {"circle 2,0,0 r=1.000000 n=0,0,1", "circle 3,0,0 r=1.000000 n=0,0,1"}, false},
      {"not implemented opcode fails alone", {{8, Payload().pad(4)}, {26, Payload().u32(1).u32(0)}, circle(3)},
       {"circle 3,0,0 r=1.000000 n=0,0,1"}, false},
      {"record size below its header", {circle(1), {2, Payload(), 4}, circle(3)}, {"circle 1,0,0 r=1.000000 n=0,0,1"},
       true},
      {"record past the buffer", {circle(1), {2, circle(2).payload, 4000}}, {"circle 1,0,0 r=1.000000 n=0,0,1"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draw.log.clear();
    qvtest::clearLoggedLines();
    run(stream(c.records));
    EXPECT_EQ(draw.log, c.expected);
    EXPECT_EQ(overrunLogged(), c.overrun);
  }
}

TEST_F(ProxyDrawerTest, CountBeyondTheRecordsEndsAsAnOverrun) {
  // The run is ended by the end of the bytes, not by the declared count: the one circle is drawn,
  // then the next header cannot be read.
  run(stream({circle(1)}, 1000000));
  EXPECT_EQ(draw.log, Log({"circle 1,0,0 r=1.000000 n=0,0,1"}));
  EXPECT_TRUE(overrunLogged());
}

TEST_F(ProxyDrawerTest, TotalSizeIsNotEnforced) {
  Bytes bytes = stream({circle(1)});
  // Overwrites the total size with zero. The circle still arrives, so that field does not limit
  // the reading.
  bytes[0] = bytes[1] = bytes[2] = bytes[3] = 0;
  run(bytes);
  EXPECT_EQ(draw.log.size(), 1u);
}

// The net pushes are popped whatever the run: a damaged stream must not
// leave its transforms on the caller's stack.
TEST_F(ProxyDrawerTest, TransformBalance) {
  // A matrix of 16 doubles, 128 bytes.
  const Record push{29, Payload().raw(&QVGeMatrix3d::kIdentity, 128)};
  struct Case {
    const char* name;
    std::vector<Record> records;
    Log expected;
  };
  // In the third case the stream pops for itself, so nothing is added at the end and the log holds
  // one pop. A pop with nothing pushed is not passed on, as it would take a transform of the
  // caller's. In the last case the pop still comes although the run broke off.
  const std::vector<Case> cases = {
      {"two pushes and a failed record", {push, push, {8, Payload()}}, {"push", "push", "pop", "pop"}},
      {"two pushes without failure", {push, push}, {"push", "push", "pop", "pop"}},
      {"push 46, pop 31", {{46, Payload().i32(0).p(1, 2, 3)}, {31, Payload()}}, {"push", "pop"}},
      {"pop with nothing pushed", {{31, Payload()}, circle(1)}, {"circle 1,0,0 r=1.000000 n=0,0,1"}},
      {"push then overrun", {push, {2, Payload(), 12}}, {"push", "pop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draw.log.clear();
    run(stream(c.records));
    EXPECT_EQ(draw.log, c.expected);
  }
}

TEST_F(ProxyDrawerTest, Primitives) {
  // 52 bytes: the point count and two points. The cases extend copies of it, so it stays the same
  // for each.
  const Payload pts = Payload().u32(2).p(0, 0, 0).p(1, 1, 0);
  struct Case {
    const char* name;
    Record record;
    // Calls of the record alone. The circle that follows it in the stream is added in the loop.
    Log expected;
  };
  // Values narrow on the way: color 0x10005 arrives as 5, and line weight 0xFFFF as -1. The colour
  // bytes 10 20 30 C2 come out as C2302010, the last byte on top. The dot row starts at the origin
  // and steps by (1, 0, 0), each dot a polyline of two equal points. In opcode 49 a flag byte of 0
  // means that a normal follows, 1 that there is none. Opcode 50 repeats such polylines up to the
  // end of its record, without a count.
  const std::vector<Case> cases = {
      {"extents", {1, Payload().p(0, 0, 0).p(1, 2, 3)}, {"extents 0,0,0 1,2,3"}},
      {"circle", circle(1, 2, 5), {"circle 1,0,0 r=2.000000 n=0,0,5"}},
      {"circle zero normal", circle(1, 2, 0), {}},
      {"circle 3p", {3, Payload().p(1, 0, 0).p(0, 1, 0).p(-1, 0, 0)}, {"circle3 1,0,0"}},
      {"arc", {4, Payload().p(0, 0, 0).d(2).p(0, 0, 1).p(1, 0, 0).d(1.5).u32(1)}, {"arc 0,0,0 r=2.000000 s=1.500000 t=1"}},
      {"arc 3p", {5, Payload().p(1, 0, 0).p(0, 1, 0).p(-1, 0, 0).u32(2)}, {"arc3 1,0,0 t=2"}},
      {"polyline", {6, pts}, {"polyline 2 0,0,0 1,1,0 nonormal m=-1"}},
      {"polyline with normal", {32, Payload(pts).p(0, 0, 1)}, {"polyline 2 0,0,0 1,1,0 n=0,0,1 m=-1"}},
      {"polygon", {7, pts}, {"polygon 2 1,1,0"}},
      {"xline", {12, Payload().p(0, 0, 0).p(1, 0, 0)}, {"xline 0,0,0 1,0,0"}},
      {"ray", {13, Payload().p(0, 0, 0).p(0, 1, 0)}, {"ray 0,0,0 0,1,0"}},
      {"color", {14, Payload().u32(0x10005)}, {"color 5"}},
      {"marker", {19, Payload().i32(-7)}, {"marker -7"}},
      {"true colour by colour", {22, Payload().u8(0x10).u8(0x20).u8(0x30).u8(0xC2)}, {"trueColor C2302010"}},
      {"true colour by ACI", {22, Payload().u8(5).u8(0).u8(0).u8(0xC3)}, {"color 5"}},
      {"true colour foreground", {22, Payload().u8(0).u8(0).u8(0).u8(0xC5)}, {"trueColor C3000007"}},
      {"true colour none", {22, Payload().u8(0).u8(0).u8(0).u8(0xC8)}, {}},
      {"line weight", {23, Payload().u32(0xFFFF)}, {"lineWeight -1"}},
      {"push normal", {30, Payload().p(0, 0, 1)}, {"pushNormal 0,0,1", "pop"}},
      {"material unknown", {34, Payload().i64(0x7777)}, {"material null"}},
      {"plot style fails", {26, Payload().u32(1).u32(0)}, {}},
      {"row of dots", {43, Payload().i32(3).p(0, 0, 0).p(1, 0, 0)},
       {"polyline 2 0,0,0 0,0,0 nonormal m=-1", "polyline 2 1,0,0 1,0,0 nonormal m=-1",
        "polyline 2 2,0,0 2,0,0 nonormal m=-1"}},
      {"row of no dots", {43, Payload().i32(-2).p(0, 0, 0).p(1, 0, 0)}, {}},
      {"elliptical arc", {44, Payload().p(0, 0, 0).p(0, 0, 1).d(2).d(1).d(0).d(1).d(0).u32(0)},
       {"ellipticalArc 0,0,0 2.000000 1.000000"}},
      {"polyline with marker and normal", {49, Payload(pts).u8(0).pad(3).p(0, 0, 1).i64(9)},
       {"polyline 2 0,0,0 1,1,0 n=0,0,1 m=9"}},
      {"polyline with marker, no normal", {49, Payload(pts).u8(1).pad(3).i64(9)}, {"polyline 2 0,0,0 1,1,0 nonormal m=9"}},
      {"marker list", {50, Payload(pts).u8(1).pad(3).i64(1).raw(pts.bytes.data(), pts.bytes.size()).u8(1).pad(3).i64(2)
                               .raw(pts.bytes.data(), pts.bytes.size()).u8(1).pad(3).i64(3)},
       {"polyline 2 0,0,0 1,1,0 nonormal m=1", "polyline 2 0,0,0 1,1,0 nonormal m=2",
        "polyline 2 0,0,0 1,1,0 nonormal m=3"}},
      {"transparency", {51, Payload().u32(0x020000FF)}, {"transparency 33554687"}},
      {"ignored 0", {0, Payload()}, {}},
      {"ignored 21", {21, Payload()}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draw.log.clear();
    qvtest::clearLoggedLines();
    // The circle behind each record shows that the record was left at its true end, also where it
    // draws nothing.
    run(stream({c.record, circle(9)}));
    Log expected = c.expected;
    // The pop of a pushed transform comes at the end, after the next record.
    const bool pushes = !expected.empty() && expected.back() == "pop";
    if (pushes)
      expected.pop_back();
    // For the pushed normal this gives pushNormal, circle, pop.
    expected.push_back("circle 9,0,0 r=1.000000 n=0,0,1");
    if (pushes)
      expected.push_back("pop");
    EXPECT_EQ(draw.log, expected);
    EXPECT_FALSE(overrunLogged());
  }
}

TEST_F(ProxyDrawerTest, PushedMatrices) {
  // Each record starts with an integer, followed by the offsets or factors. Opcode 41 has nothing
  // after it, which gives the identity.
  run(stream({{39, Payload().i32(0).d(2).d(3)}, {40, Payload().i32(0).d(2).d(3)}, {41, Payload().i32(0)},
              {47, Payload().i32(0).d(2).d(3).d(4)}}));
  ASSERT_EQ(draw.geo.matrices.size(), 4u);
  // Two offsets only, so z stays 0.
  EXPECT_EQ(draw.geo.matrices[0], QVGeMatrix3d::translation(QVGeVector3d(2, 3, 0)));
  const QVGeMatrix3d& scale = draw.geo.matrices[1];
  EXPECT_EQ(scale(0, 0), 2.0);
  EXPECT_EQ(scale(1, 1), 3.0);
  // The scale with two factors leaves z at 1; the one with three, checked below, sets it to 4.
  EXPECT_EQ(scale(2, 2), 1.0);
  EXPECT_EQ(draw.geo.matrices[2], QVGeMatrix3d::kIdentity);
  EXPECT_EQ(draw.geo.matrices[3](2, 2), 4.0);
  EXPECT_EQ(std::count(draw.log.begin(), draw.log.end(), "pop"), 4);
}

TEST_F(ProxyDrawerTest, LayersAndLinetypesByTablePosition) {
  QVDbDatabase db(true, false);
  run(stream({{16, Payload().u32(0)}, {16, Payload().u32(5000)}, {18, Payload().u32(0xFFFF)},
              {18, Payload().u32(0x7FFE)}, {18, Payload().u32(0x1234)}}),
      &db);
  // Five records give four lines. Layer position 5000 does not exist and sets nothing, whereas the
  // unknown linetype position 0x1234 is passed on as a null id.
  EXPECT_EQ(draw.log, Log({"layer set", "lineType set", "lineType set", "lineType null"}));
  EXPECT_EQ(draw.traits.m_layer, db.layerZero());
  draw.log.clear();
  // Run one at a time, because the recorder keeps only the last linetype: 0xFFFF must give ByLayer
  // and 0x7FFE ByBlock.
  run(stream({{18, Payload().u32(0xFFFF)}}), &db);
  EXPECT_EQ(draw.traits.m_linetype, db.getLinetypeByLayerId());
  run(stream({{18, Payload().u32(0x7FFE)}}), &db);
  EXPECT_EQ(draw.traits.m_linetype, db.getLinetypeByBlockId());
}

TEST_F(ProxyDrawerTest, TheContextGivesTheDatabaseOfAnEntityOutsideADrawing) {
  QVDbDatabase db(true, false);
  draw.ctx.setDatabase(&db);
  // No database is handed over, so layer position 0 can be resolved only through the context,
  // which is asked once.
  run(stream({{16, Payload().u32(0)}}));
  EXPECT_EQ(draw.contextAsked, 1);
  EXPECT_EQ(draw.traits.m_layer, db.layerZero());
}

// --- shells

Payload shellHead(std::uint32_t nv, const std::vector<std::int32_t>& list) {
  // Writes the part each shell begins with: the vertices (i, 2i, 0) and the face list. The number
  // before the list counts its entries, not the faces.
  Payload p;
  p.u32(nv);
  for (std::uint32_t i = 0; i < nv; ++i)
    p.p(i, i * 2.0, 0);
  p.u32(static_cast<std::uint32_t>(list.size()));
  for (auto v : list)
    p.i32(v);
  return p;
}

TEST_F(ProxyDrawerTest, ShellCountsAndBlocks) {
  QVDbDatabase db(true, false);
  // A face and its hole: one face, seven edges.
  draw.geo.edgeCount = 7;
  // A positive count opens a face and a negative one a hole in it. Here 4 and -3 give 4 + 3 = 7
  // edges but one face, in a list of 9 entries.
  Payload p = shellHead(7, {4, 0, 1, 2, 3, -3, 4, 5, 6});
  // The edge block: a flag word, then seven colours and seven layer positions, each array padded
  // from 14 to 16 bytes. Layer 0xFFFF stands for none and arrives as a null id.
  p.u32(0x03).u16s({1, 2, 3, 4, 5, 6, 7}).u16s({0, 0xFFFF, 0, 0, 0, 0, 0});
  // The face block, with one normal and one visibility, because the hole is not a face of its own.
  // The stored 0x101 arrives as 1.
  p.u32(0xC0).p(0, 0, 1).u32(0x101);
  // No vertex data, hence the dash at the end of the logged shell.
  p.u32(0);
  run(stream({{9, p}, circle(1)}), &db);
  EXPECT_EQ(draw.log, Log({"shell 7 9 EF-", "circle 1,0,0 r=1.000000 n=0,0,1"}));
  EXPECT_EQ(draw.geo.edgeColors, (std::vector<unsigned short>{1, 2, 3, 4, 5, 6, 7}));
  ASSERT_EQ(draw.geo.edgeLayers.size(), 7u);
  EXPECT_EQ(draw.geo.edgeLayers[0], db.layerZero());
  EXPECT_TRUE(draw.geo.edgeLayers[1].isNull());
  EXPECT_EQ(draw.geo.faceNormal, QVGeVector3d(0, 0, 1));
  EXPECT_EQ(draw.geo.faceVisibility, 1);
  EXPECT_FALSE(overrunLogged());
}

TEST_F(ProxyDrawerTest, ShellFlagWordsAreSoughtInsideItsRecord) {
  // Without flag words, also when another record follows: three null data.
  for (bool last : {true, false}) {
    SCOPED_TRACE(last);
    draw.log.clear();
    // The record ends right after its list. When a circle follows, its size 64 and opcode 2 would
    // come next and could be mistaken for flag words if the decoder read on. The leading 0 in the
    // list is accepted as an empty loop.
    std::vector<Record> records = {{9, shellHead(3, {0, 3, 0, 1, 2})}};
    if (!last)
      records.push_back(circle(1));
    run(stream(records));
    ASSERT_FALSE(draw.log.empty());
    EXPECT_EQ(draw.log[0], "shell 3 5 ---");
    EXPECT_EQ(draw.log.size(), last ? 1u : 2u);
    EXPECT_FALSE(overrunLogged());
  }
}

TEST_F(ProxyDrawerTest, DamagedShellsAreOverruns) {
  struct Case {
    const char* name;
    Payload payload;
  };
  // With three vertices the valid indices are 0 to 2, so 3 is already one too many. The loop of 5
  // has only three entries behind it, and the last case announces edge data that the record does
  // not contain.
  const std::vector<Case> cases = {
      {"index past the vertices", shellHead(3, {3, 0, 1, 3})},
      {"negative index", shellHead(3, {3, 0, -1, 2})},
      {"loop past the list", shellHead(3, {5, 0, 1, 2})},
      {"vertex count past the record", Payload().u32(1000000)},
      {"face count past the record", Payload(shellHead(1, {})).pad(0)},
      {"edge array past the record", Payload(shellHead(3, {3, 0, 1, 2})).u32(0x20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draw.log.clear();
    qvtest::clearLoggedLines();
    Payload p = c.payload;
    if (std::string(c.name) == "face count past the record") {
      // This case uses a payload of its own: no vertices and a list length of 0x7FFFFFFF with
      // nothing behind it.
      p = Payload().u32(0).u32(0x7FFFFFFF);
    }
    run(stream({{9, p}, circle(1)}));
    // The shell must be checked before it is handed on, so not even a partial one is logged, and
    // the circle after it is not reached.
    EXPECT_TRUE(draw.log.empty());
    EXPECT_TRUE(overrunLogged());
  }
}

// --- texts

TEST_F(ProxyDrawerTest, PlainTexts) {
  // Position, normal, direction, then height, width and oblique angle. The normal is 5 long on
  // purpose: for texts it arrives with length 1, while the circle above passes its normal on
  // unchanged.
  const Payload frame = Payload().p(1, 2, 3).p(0, 0, 5).p(2, 0, 0).d(2.5).d(0.8).d(0.1);
  run(stream({{10, Payload(frame).t8("ABCD")}, {36, Payload(frame).t16(L"\u0416x")}}));
  EXPECT_EQ(draw.log, Log({"text 1,2,3 n=0,0,1 h=2.500000 w=0.800000 o=0.100000",
                           "text 1,2,3 n=0,0,1 h=2.500000 w=0.800000 o=0.100000"}));
  EXPECT_EQ(draw.geo.texts, (std::vector<std::wstring>{L"ABCD", L"\u0416x"}));
  EXPECT_FALSE(overrunLogged());
}

TEST_F(ProxyDrawerTest, TextsWithoutTheirEndAreOverruns) {
  const Payload frame = Payload().p(0, 0, 0).p(0, 0, 1).p(1, 0, 0).d(1).d(1).d(0);
  for (int opcode : {10, 36}) {
    SCOPED_TRACE(opcode);
    draw.log.clear();
    qvtest::clearLoggedLines();
    // None of these bytes is zero, so there is no end either as eight characters or as four 16-bit
    // units. A reader that went on into the next record would soon find zeros in its size field
    // and draw the text.
    Payload p = Payload(frame).raw("ABCDEFGH", 8);
    // The terminator lies in the next record only.
    run(stream({{opcode, p}, {0, Payload().pad(8)}}));
    EXPECT_TRUE(draw.log.empty());
    EXPECT_TRUE(overrunLogged());
  }
}

Payload styledText8(const std::string& text, std::int32_t stored, const std::string& font = "",
                    const std::string& bigFont = "") {
  // The text always goes out whole; the stored length after it is a separate number that need not
  // agree with it. The next integer is the raw flag.
  Payload p = Payload().p(0, 0, 0).p(0, 0, 1).p(1, 0, 0).t8(text).i32(stored).i32(1);
  // The first number is the text size. Of the five switches only the fourth is set, the one the
  // test below sees as underlining.
  p.d(2.0).d(0.5).d(0.0).d(1.0).i32(0).i32(0).i32(0).i32(1).i32(0);
  return p.t8(font).t8(bigFont);
}

TEST_F(ProxyDrawerTest, StyledText8TakesTheStoredLength) {
  struct Case {
    const char* text;
    std::int32_t stored;
    std::wstring drawn;
  };
  // A stored length below the true one cuts the text, -1 takes it whole, and 10 for three
  // characters is held to what is there.
  for (const Case& c : std::vector<Case>{{"ABC", 2, L"AB"}, {"ABC", -1, L"ABC"}, {"ABC", 10, L"ABC"}}) {
    SCOPED_TRACE(c.stored);
    draw.geo.texts.clear();
    run(stream({{11, styledText8(c.text, c.stored)}}));
    ASSERT_EQ(draw.geo.texts.size(), 1u);
    EXPECT_EQ(draw.geo.texts[0], c.drawn);
    EXPECT_EQ(draw.geo.style.textSize(), 2.0);
    EXPECT_TRUE(draw.geo.style.isUnderlined());
  }
}

TEST_F(ProxyDrawerTest, StyledText8InADoubleByteCodePage) {
  QVDbDatabase db(true, false);
  QVDbDatabaseImpl::getImpl(&db)->setDWGCODEPAGE(static_cast<QVDB::code_page_id>(39));
  // Both texts store a length of 2. "ABCD" is drawn whole nevertheless, where a cut at two
  // characters would leave "AB", and the other text loses its backslash and P.
  for (const auto& [text, drawn] : std::vector<std::pair<std::string, std::wstring>>{{"ABCD", L"ABCD"},
                                                                                      {"AB\\P", L"AB"}}) {
    SCOPED_TRACE(text);
    draw.geo.texts.clear();
    run(stream({{11, styledText8(text, 2)}}), &db);
    ASSERT_EQ(draw.geo.texts.size(), 1u);
    EXPECT_EQ(draw.geo.texts[0], drawn);
  }
}

TEST_F(ProxyDrawerTest, StyledText8FontNames) {
  run(stream({{11, styledText8("A", -1)}}));
  const QVGiTextStyle fresh;
  // An empty font name leaves the file name as a newly made style has it.
  EXPECT_EQ(draw.geo.style.fileName(), fresh.fileName());
  run(stream({{11, styledText8("A", -1, "romans.shx", "")}}));
  EXPECT_EQ(draw.geo.style.fileName(), QVDB::String(L"romans.shx"));
}

TEST_F(ProxyDrawerTest, StyledText16KeepsTheTrueTypeDescription) {
  // The place of the stored length holds filler, which is negative as a signed number, and the
  // text still comes whole.
  Payload p = Payload().p(0, 0, 0).p(0, 0, 1).p(1, 0, 0).t16(L"Hello").pad(4).i32(0);
  p.d(2.0).d(1.0).d(0.0).d(1.0).i32(0).i32(0).i32(0).i32(0).i32(0);
  // Bold, italic, character set and pitch, then the typeface, the font file and an empty big font.
  // The two single bytes are each filled up to 4.
  p.i32(1).i32(0).u8(0).pad(3).u8(34).pad(3).t16(L"Arial").t16(L"arial.ttf").t16(L"");
  run(stream({{38, p}}));
  ASSERT_EQ(draw.geo.texts.size(), 1u);
  EXPECT_EQ(draw.geo.texts[0], L"Hello");
  QVDB::String typeface;
  // These four start with values other than the expected ones, so a font call that left one of
  // them untouched would fail the test.
  bool bold = false;
  bool italic = true;
  int charset = -1;
  int pitch = -1;
  draw.geo.style.font(typeface, bold, italic, charset, pitch);
  EXPECT_EQ(typeface, QVDB::String(L"Arial"));
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(charset, 0);
  EXPECT_EQ(pitch, 34);
  EXPECT_EQ(draw.geo.style.fileName(), QVDB::String(L"arial.ttf"));
  EXPECT_FALSE(overrunLogged());
}

// Opcode 33's byte count is bounded by the record.
TEST_F(ProxyDrawerTest, EmbeddedPolylineCountPastTheRecordIsAnOverrun) {
  // 100000 bytes are announced and 8 are there. The run ends, so the circle is not drawn.
  run(stream({{33, Payload().u32(100000).pad(8)}, circle(1)}));
  EXPECT_TRUE(draw.log.empty());
  EXPECT_TRUE(overrunLogged());
}

TEST_F(ProxyDrawerTest, EmbeddedPolylineDrawsItselfOrFailsItsRecordOnly) {
  QVDbPolyline pline;
  pline.addVertexAt(0, QVGePoint2d(0, 0));
  pline.addVertexAt(1, QVGePoint2d(3, 4));
  QVDB::BinaryData bits;
  QVDwgStream out;
  out.OpenW(&bits);
  // The polyline's own writer makes the bytes, so the decoder is given fields in the form the
  // engine writes.
  ASSERT_EQ(QVDbPolylineImpl::getImpl(&pline)->dwgOutFieldsImpl(&out, true), QVDB::eOk);
  out.Close();
  Payload p;
  // Three bytes of filler cover rounding up to a multiple of 4 whatever the byte count is. Those
  // not needed are skipped as the rest of the record.
  p.u32(bits.size()).raw(bits.data(), bits.size()).pad(3);
  run(stream({{33, p}, circle(1)}));
  EXPECT_EQ(draw.log, Log({"pline", "circle 1,0,0 r=1.000000 n=0,0,1"}));

  // A vertex count far beyond the bytes: the polyline refuses it.
  draw.log.clear();
  const unsigned char damaged[] = {0x00, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // The byte count is true this time and the damage lies inside the bytes. Only this record fails,
  // the circle follows, and no overrun is logged.
  run(stream({{33, Payload().u32(sizeof damaged).raw(damaged, sizeof damaged).pad(3)}, circle(1)}));
  EXPECT_EQ(draw.log, Log({"circle 1,0,0 r=1.000000 n=0,0,1"}));
  EXPECT_FALSE(overrunLogged());
}

}  // namespace
