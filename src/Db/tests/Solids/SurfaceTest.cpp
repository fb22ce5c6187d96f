// The surface base: registration, the isoline densities in DWG, DXF and XML,
// the sub-entity records of the kinds the engine builds (geometric data and
// ACIS data) in DWG, DXF and XML, and damaged records.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbHelix.h>
#include <QV/Db/DbPlaneSurface.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbRegion.h>
#include <QV/Db/DbSpline.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbSurface.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>

#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Curves/DbHelixImpl.h"
#include "Solids/DbSurfaceImpl.h"
#include "support/DxfText.h"
#include "support/Polylines.h"
#include "support/EntityRecords.h"
#include "support/RecordStreams.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;

// Copies the characters one at a time, each converted to char, so it suits the plain ASCII class
// names and markers compared in these tests.
std::string text(const QVDB::String& value) { return std::string(value.c_str(), value.c_str() + value.length()); }

// The tail of the lines, starting at the first one equal to the marker. When the marker is missing
// the result is empty, so a comparison with the expected tail fails cleanly, and a test that
// indexes into the tail has to check its size first.
Lines from(const Lines& lines, const std::string& first) {
  const auto at = std::find(lines.begin(), lines.end(), first);
  return Lines(at, lines.end());
}

// The kinds with geometric data, each made with values of its own and
// checked against what was read back.
struct Kind {
  const char* name;
  // The number a sub-entity record opens with. Up to 77 these are fixed DWG types, while 501 comes
  // from the drawing's class list.
  int number;
  // Returns a new entity outside any database. The caller owns it and wraps it in a unique_ptr.
  std::function<QVDbEntity*()> make;
  // Gets what the reader produced, which may be null or of another kind. The dynamic_cast and
  // ASSERT_NE turn both into a test failure. A fatal assertion leaves only this function, so the
  // caller's loop goes on to the next kind.
  std::function<void(const QVDbEntity*)> check;
};

// Builds the table afresh on each call. The values set in each make function are repeated as
// literals in its check function, so a change to one needs the same change in the other.
std::vector<Kind> kinds() {
  return {
      {"arc", 17,
       [] {
         auto* arc = new QVDbArc;
         arc->setCenter(QVGePoint3d(1, 2, 3));
         arc->setRadius(4.5);
         arc->setStartAngle(0.25);
         arc->setEndAngle(2.0);
         return arc;
       },
       [](const QVDbEntity* entity) {
         const auto* arc = dynamic_cast<const QVDbArc*>(entity);
         ASSERT_NE(arc, nullptr);
         EXPECT_EQ(arc->center(), QVGePoint3d(1, 2, 3));
         // The comparison is exact: 4.5, 0.25 and 2.0 have exact binary forms, and the record is
         // expected to return the same doubles.
         EXPECT_EQ(arc->radius(), 4.5);
         EXPECT_EQ(arc->startAngle(), 0.25);
         EXPECT_EQ(arc->endAngle(), 2.0);
       }},
      {"circle", 18,
       [] {
         auto* circle = new QVDbCircle;
         circle->setCenter(QVGePoint3d(-1, 0, 7));
         circle->setRadius(2.0);
         circle->setNormal(QVGeVector3d(0, 1, 0));
         return circle;
       },
       [](const QVDbEntity* entity) {
         const auto* circle = dynamic_cast<const QVDbCircle*>(entity);
         ASSERT_NE(circle, nullptr);
         EXPECT_EQ(circle->center(), QVGePoint3d(-1, 0, 7));
         EXPECT_EQ(circle->radius(), 2.0);
         EXPECT_EQ(circle->normal(), QVGeVector3d(0, 1, 0));
       }},
      {"line", 19, [] { return new QVDbLine(QVGePoint3d(1, 1, 1), QVGePoint3d(2, 3, 4)); },
       [](const QVDbEntity* entity) {
         const auto* line = dynamic_cast<const QVDbLine*>(entity);
         ASSERT_NE(line, nullptr);
         EXPECT_EQ(line->startPoint(), QVGePoint3d(1, 1, 1));
         EXPECT_EQ(line->endPoint(), QVGePoint3d(2, 3, 4));
       }},
      {"ellipse", 35,
       [] {
         auto* ellipse = new QVDbEllipse;
         EXPECT_EQ(ellipse->set(QVGePoint3d(5, 5, 0), QVGeVector3d(0, 0, 1), QVGeVector3d(3, 0, 0), 0.5, 0.0, M_PI),
                   QVDB::eOk);
         return ellipse;
       },
       [](const QVDbEntity* entity) {
         const auto* ellipse = dynamic_cast<const QVDbEllipse*>(entity);
         ASSERT_NE(ellipse, nullptr);
         QVGePoint3d center;
         QVGeVector3d normal;
         QVGeVector3d major;
         // These three start at values other than the expected 0.5, 0.0 and pi, so a get() that
         // left them untouched could not pass.
         double ratio = 0.0;
         double start = 1.0;
         double end = 0.0;
         ASSERT_EQ(ellipse->get(center, normal, major, ratio, start, end), QVDB::eOk);
         EXPECT_EQ(center, QVGePoint3d(5, 5, 0));
         EXPECT_EQ(major, QVGeVector3d(3, 0, 0));
         EXPECT_NEAR(ratio, 0.5, 1e-12);
         EXPECT_NEAR(start, 0.0, 1e-12);
         EXPECT_NEAR(end, M_PI, 1e-12);
       }},
      {"spline", 36,
       [] {
         auto* spline = new QVDbSpline;
         QVGePoint3dArray points;
         for (const QVGePoint3d& p : {QVGePoint3d(0, 0, 0), QVGePoint3d(2, 3, 0), QVGePoint3d(5, 1, 1)})
           points.push_back(p);
         EXPECT_EQ(spline->setFitData(points, 3, 1e-8, QVGeVector3d(), QVGeVector3d()), QVDB::eOk);
         return spline;
       },
       [](const QVDbEntity* entity) {
         const auto* spline = dynamic_cast<const QVDbSpline*>(entity);
         ASSERT_NE(spline, nullptr);
         QVGePoint3dArray points;
         int degree = 0;
         double tolerance = 0.0;
         bool tangents = false;
         QVGeVector3d start;
         QVGeVector3d end;
         ASSERT_EQ(spline->getFitData(points, degree, tolerance, tangents, start, end), QVDB::eOk);
         // Fatal, because the lines below index into the array.
         ASSERT_EQ(points.size(), 3u);
         EXPECT_EQ(points[1], QVGePoint3d(2, 3, 0));
         EXPECT_EQ(points[2], QVGePoint3d(5, 1, 1));
         EXPECT_EQ(tolerance, 1e-8);
       }},
      {"point", 27,
       [] {
         auto* point = new QVDbPoint;
         point->setPosition(QVGePoint3d(7, -8, 9));
         return point;
       },
       [](const QVDbEntity* entity) {
         const auto* point = dynamic_cast<const QVDbPoint*>(entity);
         ASSERT_NE(point, nullptr);
         EXPECT_EQ(point->position(), QVGePoint3d(7, -8, 9));
       }},
      {"lightweight polyline", 77,
       [] { return qvtest::polylineOf({{0, 0, 0.5}, {4, 0, 0.25}, {4, 3, -1}}, true).release(); },
       [](const QVDbEntity* entity) {
         const auto* polyline = dynamic_cast<const QVDbPolyline*>(entity);
         ASSERT_NE(polyline, nullptr);
         // The expected side is a second polyline built from the same three vertices and closed
         // flag as the one written, so both sides pass through storedAll and are compared in the
         // same form.
         EXPECT_EQ(qvtest::storedAll(*polyline), qvtest::storedAll(*qvtest::polylineOf({{0, 0, 0.5}, {4, 0, 0.25}, {4, 3, -1}}, true)));
       }},
      {"helix", 501,
       [] {
         auto* helix = new QVDbHelix;
         // The helix values are set and read through its implementation object, both here and in
         // the check.
         QVDbHelixImpl* impl = QVDbHelixImpl::getImpl(helix);
         impl->onlySetAxisPoint(QVGePoint3d(1, 2, 3));
         impl->onlySetBaseRadius(2.5);
         impl->onlySetTurns(4.0);
         return helix;
       },
       [](const QVDbEntity* entity) {
         const auto* helix = dynamic_cast<const QVDbHelix*>(entity);
         ASSERT_NE(helix, nullptr);
         const QVDbHelixImpl* impl = QVDbHelixImpl::getImpl(helix);
         EXPECT_EQ(impl->axisPoint(), QVGePoint3d(1, 2, 3));
         EXPECT_EQ(impl->baseRadius(), 2.5);
         EXPECT_EQ(impl->turns(), 4.0);
       }},
  };
}

// SAT text as a body.
QVDbModelerGeometryImpl::BinaryAcis satOf(const std::string& sat) {
  // Turns each character into one byte without adding a terminator. Setting binary to false marks
  // the bytes as SAT text, not SAB.
  QVDbModelerGeometryImpl::BinaryAcis acis;
  for (char c : sat)
    acis.bytes.push_back(static_cast<unsigned char>(c));
  acis.binary = false;
  return acis;
}

// The reverse of satOf: the body's bytes as a string, so that a failed comparison prints readable
// text.
std::string textOf(const QVDB::BinaryData& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Gives null when the entity's implementation is not a modeler geometry. Callers use the result at
// once, so pass only entities that carry a body, such as regions and plane surfaces. A const
// entity still yields a mutable implementation.
QVDbModelerGeometryImpl* modelerOf(const QVDbEntity* entity) {
  return dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(entity));
}

// A 3D polyline outside any database, with the vertices it was given: its
// list does not free them, the holder does.
class Polyline3d {
 public:
  Polyline3d() : m_polyline(std::make_unique<QVDb3dPolyline>()) {}
  // Needed so that polyline3d can return the holder by value. The move empties the source's
  // pointer and vector, so its destructor frees nothing, and declaring it also rules out copies,
  // which would delete the same vertices twice.
  Polyline3d(Polyline3d&&) = default;
  ~Polyline3d() {
    // The polyline goes first, while the vertices its list refers to still exist. Only then are
    // the vertices deleted.
    m_polyline.reset();
    for (QVDb3dPolylineVertex* vertex : m_vertices)
      delete vertex;
  }
  QVDb3dPolyline* get() const { return m_polyline.get(); }
  QVDb3dPolyline* operator->() const { return m_polyline.get(); }
  QVDb3dPolyline& operator*() const { return *m_polyline; }
  void append(QVDb3dPolylineVertex* vertex) {
    // Records the vertex for the destructor as well as putting it in the polyline's list. A vertex
    // appended straight to the polyline through get() would escape the destructor.
    m_vertices.push_back(vertex);
    m_polyline->appendVertex(vertex);
  }

 private:
  std::unique_ptr<QVDb3dPolyline> m_polyline;
  std::vector<QVDb3dPolylineVertex*> m_vertices;
};

// Such a polyline with vertices of one type.
Polyline3d polyline3d(QVDB::Poly3dType type, const std::vector<QVGePoint3d>& points, bool closed = false,
                      QVDB::Vertex3dType vertices = QVDB::kVertex3dSimple) {
  Polyline3d polyline;
  for (const QVGePoint3d& p : points) {
    auto* vertex = new QVDb3dPolylineVertex;
    vertex->setPosition(p);
    // The vertex type is set apart from the polyline type, so a test can build combinations such
    // as a simple polyline that holds only control vertices.
    vertex->setVertexType(vertices);
    polyline.append(vertex);
  }
  polyline->setPolyType(type);
  if (closed)
    polyline->makeClosed();
  return polyline;
}

// Shared base of the tests: one drawing per test, surfaces added to its model space, and helpers
// that pass sub-entity records through DWG and DXF streams of a chosen version.
class Surfaces : public ::testing::Test {
 protected:
  // Log lines are collected outside the fixture, so an earlier test's lines would otherwise
  // satisfy this test's logged() checks.
  void SetUp() override { qvtest::clearLoggedLines(); }

  // The surface is added to the drawing's model space and used through the raw pointer afterwards.
  // Tests do not delete it, unlike the entities they make or read as sub-entities, which they hold
  // in a unique_ptr.
  QVDbSurface* addSurface() {
    auto* surface = new QVDbSurface;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, surface, drawing.modelSpace), QVDB::eOk);
    return surface;
  }
  QVDbSurfaceImpl* impl(QVDbSurface* surface) { return QVDbSurfaceImpl::getImpl(surface); }

  // A reader over a record written by `write`.
  std::unique_ptr<QVDwgFileSplitStream> record(int version, const std::function<void(QVDwgFileSplitStream&)>& write) {
    // Held in a member so that the bytes outlive this call while the returned reader is in use.
    // The next call replaces them, so finish with one reader before asking for another.
    m_record = qvtest::writeRecord(drawing.db, version, write);
    return qvtest::readRecord(m_record, drawing.controller(version));
  }

  // The entity's record as an ASCII DXF filer writes it (type and size
  // groups 90), read back through another into `read`; the group after the
  // record must be the caller's again.
  QVDB::ErrorStatus dxfRoundTrip(QVDbSurface* owner, int version, const QVDbEntity* entity, QVDbEntity*& read) {
    // Starts from an empty text. The controller carries the version for both directions, and the
    // reading filer below gets the same one.
    qvtest::DxfMemory out(version, std::string(), &drawing.controller(version));
    EXPECT_EQ(impl(owner)->writeSubEntity(&out.filer(), 90, entity, true, 90), QVDB::eOk);
    std::vector<qvtest::DxfGroup> groups = qvtest::dxfGroups(out.text());
    EXPECT_FALSE(groups.empty());
    // The check above is not fatal, since ASSERT macros cannot be used in a function that returns
    // a value. This condition keeps groups[0] from being read when nothing was written.
    if (!groups.empty()) {
      EXPECT_EQ(groups[0].code, 90);
      EXPECT_EQ(std::stoi(groups[0].value), impl(owner)->recordNumber(entity));
    }
    // Stands for the caller's next group. A reader that consumed one group too many would leave 0
    // as the next code instead of 10, and one that stopped early would leave a group of the
    // record.
    groups.push_back({10, "7.0"});
    groups.push_back({0, "ENDSEC"});
    qvtest::DxfMemory in(version, qvtest::dxfLines(groups), &drawing.controller(version));
    // readSubEntity expects the type group to be the current item already, so it is fetched here.
    // The reader itself moves on to the size group.
    EXPECT_EQ(in.filer().nextItem(), 90);
    const QVDB::ErrorStatus status = impl(owner)->readSubEntity(&in.filer(), read, 90);
    EXPECT_EQ(in.filer().nextItem(), 10);
    return status;
  }

  qvtest::EntityDrawing drawing;

 private:
  qvtest::Record m_record;
};

TEST_F(Surfaces, TheSurfaceIsACustomClassOfItsOwn) {
  QVRxClass* cls = QVDbSurface::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(text(cls->name()), "AcDbSurface");
  EXPECT_EQ(text(cls->dxfName()), "SURFACE");
  EXPECT_EQ(text(cls->appName()), "ObjectDBX Classes");
  EXPECT_EQ(text(cls->xmlName()), "QvDbSurface");
  EXPECT_EQ(cls->proxyFlags(), 4095u);
  EXPECT_EQ(cls->getClassVersion(nullptr), 26);
  EXPECT_EQ(cls->myParent(), QVDbEntity::desc());
  // The class has no fixed DWG type. Records of a custom class carry the number it has in the
  // drawing's class list.
  EXPECT_EQ(getDwgType(cls), 0);
  // The created object belongs to the caller and is in no database, so the unique_ptr frees it.
  // The two densities below are therefore the constructor's defaults.
  std::unique_ptr<QVRxObject> made(cls->create());
  auto* surface = dynamic_cast<QVDbSurface*>(made.get());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->uIsolineDensity(), 6);
  EXPECT_EQ(surface->vIsolineDensity(), 6);
  EXPECT_EQ(surface->queryX(cls), surface);
}

TEST_F(Surfaces, TheDensitiesFollowTheModelerDataInEveryForm) {
  // The versions lie on both sides of 26, where the materials count joins the modeler data. At 23
  // and 25 the densities follow the two flags directly.
  for (int version : {23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    QVDbSurface* surface = addSurface();
    impl(surface)->setUIsolineDensity(4);
    // The largest unsigned 16-bit value. It is stored through a signed 16-bit field, so a sign
    // error on either side would show.
    impl(surface)->setVIsolineDensity(65535);
    const qvtest::Record written = qvtest::entityRecord(drawing, *surface, version);
    auto s = qvtest::kindFields(drawing, written);
    // The empty body, no wireframe, from 26 no materials.
    EXPECT_TRUE(s->ReadBool());
    EXPECT_FALSE(s->ReadBool());
    // This count exists only from 26 on. Reading it for 23 or 25 would take bits that belong to
    // the densities.
    if (version >= 26) {
      EXPECT_EQ(s->ReadInt32(), 0);
    }
    EXPECT_EQ(s->ReadInt16(), 4);
    // All 16 bits of 65535 are set, so ReadInt16 returns -1, and the cast to unsigned short brings
    // 65535 back.
    EXPECT_EQ(static_cast<unsigned short>(s->ReadInt16()), 65535);
    QVDbSurface* back = addSurface();
    // Starts false so that only the reader can set it. It shows that the record was read whole and
    // not merely without an error.
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, written, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(back->uIsolineDensity(), 4);
    EXPECT_EQ(back->vIsolineDensity(), 65535);
  }
  QVDbSurface* surface = addSurface();
  // V is not set here, so the default 6 must appear beside the 3 in the DXF and XML forms.
  impl(surface)->setUIsolineDensity(3);
  RecordingDxfFiler out;
  out.setController(&drawing.controller(33));
  ASSERT_EQ(impl(surface)->dxfOutFields(&out), QVDB::eOk);
  // Only the tail from the surface's own marker is compared. The groups of the base classes before
  // it are not this test's concern.
  EXPECT_EQ(from(out.lines(), "100 String AcDbSurface"), (Lines{"100 String AcDbSurface", "71 Int16 3", "72 Int16 6"}));
  QVDbSurface* back = addSurface();
  RecordingDxfFiler in(out.items());
  in.setController(&drawing.controller(33));
  ASSERT_EQ(impl(back)->dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(back->uIsolineDensity(), 3);
  // Without the marker the densities stay.
  RecordingDxfFiler unmarked({DxfItem::ofInt(71, 9, "Int16")});
  unmarked.setController(&drawing.controller(33));
  QVDbSurface* plain = addSurface();
  ASSERT_EQ(impl(plain)->dxfInFields(&unmarked), QVDB::eOk);
  EXPECT_EQ(plain->uIsolineDensity(), 6);
  qvtest::RecordingXmlFiler xml;
  impl(surface)->WriteXmlDump(xml);
  const Lines lines = from(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbSurface code=100");
  // Guards the indexing below, which uses lines[1] and the second line from the end.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "child QvDbModelerGeometry");
  // The densities are found from the end, because the modeler geometry between the marker and them
  // can take any number of lines.
  EXPECT_EQ(lines[lines.size() - 2], "WriteUInt16 NumU=3 code=-1");
  EXPECT_EQ(lines.back(), "WriteUInt16 NumV=6 code=-1");
}

TEST_F(Surfaces, GeometricDataComeBackAsTheirKindAndEndAtTheirSize) {
  for (int version : {23, 27, 33}) {
    for (const Kind& kind : kinds()) {
      SCOPED_TRACE(std::to_string(version) + " " + kind.name);
      QVDbSurface* surface = addSurface();
      std::unique_ptr<QVDbEntity> entity(kind.make());
      auto s = record(version, [&](QVDwgFileSplitStream& out) {
        EXPECT_EQ(impl(surface)->writeSubEntity(&out, entity.get(), true), QVDB::eOk);
        // The sentinel follows the record directly. Reading it back later shows that the reader
        // stopped exactly at the record's end.
        out.WriteInt32(qvtest::kRecordSentinel);
      });
      EXPECT_EQ(s->ReadInt32(), kind.number);
      const int bits = s->ReadInt32();
      // The size is given in bits and rounded up to whole 16-bit units, so the data always fill an
      // even number of bytes.
      EXPECT_EQ(bits % 16, 0);
      // A second copy of the same record. The first reader has already consumed the number and the
      // size, which readSubEntity must read for itself.
      auto again = record(version, [&](QVDwgFileSplitStream& out) {
        impl(surface)->writeSubEntity(&out, entity.get(), true);
        out.WriteInt32(qvtest::kRecordSentinel);
      });
      QVDbEntity* read = nullptr;
      ASSERT_EQ(impl(surface)->readSubEntity(again.get(), read), QVDB::eOk);
      // Takes ownership as soon as the read succeeds, so that a failing check below does not leak
      // the entity.
      std::unique_ptr<QVDbEntity> owned(read);
      kind.check(read);
      // The reader stands at the end of the stated size, whatever the
      // kind's values took.
      EXPECT_EQ(again->ReadInt32(), qvtest::kRecordSentinel);
    }
  }
}

TEST_F(Surfaces, AcisRecordsMakeSolidsAndBodiesWithTheirBodies) {
  for (bool solid : {true, false}) {
    SCOPED_TRACE(solid ? "solid" : "body");
    QVDbSurface* surface = addSurface();
    // The cast gives both branches of the conditional a common type. The two classes are siblings,
    // and without it the expression would not compile.
    std::unique_ptr<QVDbEntity> entity(solid ? static_cast<QVDbEntity*>(new QVDb3dSolid) : new QVDbBody);
    QVDbModelerGeometryImpl::BinaryAcis acis;
    for (char c : std::string("400 1 1 0\nbody\n"))
      acis.bytes.push_back(static_cast<unsigned char>(c));
    // The text is only a payload of 15 bytes, not a full model. The record has to carry it
    // whatever it says.
    acis.binary = false;
    dynamic_cast<QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(entity.get()))->setAcis(acis);
    auto s = record(25, [&](QVDwgFileSplitStream& out) {
      EXPECT_EQ(impl(surface)->writeSubEntity(&out, entity.get(), true), QVDB::eOk);
    });
    QVDbEntity* read = nullptr;
    ASSERT_EQ(impl(surface)->readSubEntity(s.get(), read), QVDB::eOk);
    std::unique_ptr<QVDbEntity> owned(read);
    ASSERT_NE(read, nullptr);
    // Both kinds carry the same sort of ACIS record, so it is the number in front that decides
    // which class is made.
    EXPECT_EQ(read->isA(), entity->isA());
    const auto* body = dynamic_cast<const QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(read));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getAcis().size(), acis.bytes.size());
  }
}

TEST_F(Surfaces, ARecordOfNoEntityLeavesThePointerAsItWas) {
  QVDbSurface* surface = addSurface();
  auto s = record(27, [&](QVDwgFileSplitStream& out) { impl(surface)->writeSubEntity(&out, nullptr, true); });
  // A non-null value that is only compared and never used as an entity. Since the status is eOk
  // and the pointer is left alone, a caller has to start from null to tell an absent entity from
  // one that was read.
  QVDbEntity* entity = reinterpret_cast<QVDbEntity*>(surface);
  EXPECT_EQ(impl(surface)->readSubEntity(s.get(), entity), QVDB::eOk);
  EXPECT_EQ(entity, reinterpret_cast<QVDbEntity*>(surface));
  RecordingDxfFiler dxf;
  dxf.setController(&drawing.controller(27));
  EXPECT_EQ(impl(surface)->writeSubEntity(&dxf, 90, nullptr, true, 90), QVDB::eOk);
  // For no entity the DXF form is the number 0 alone, with no size group and no data chunks.
  EXPECT_EQ(dxf.lines(), Lines{"90 Int32 0"});
  qvtest::RecordingXmlFiler xml;
  impl(surface)->writeSubEntity(xml, nullptr, true, QVDB::String(L"sweep"));
  EXPECT_EQ(xml.lines(), (Lines{"child SubEntity", "SubEntity WriteString type=sweep code=-1 inline",
                                "SubEntity WriteInt32 DwgType=0 code=-1"}));
}

TEST_F(Surfaces, DamagedRecordsEndInAStatus) {
  const struct {
    const char* what;
    std::function<void(QVDwgFileSplitStream&)> write;
    QVDB::ErrorStatus status;
    const char* log;
  } cases[] = {
      {"a size beyond the record",
       [](QVDwgFileSplitStream& s) {
         s.WriteInt32(18);
         // 1 << 30 bits are 128 MiB, while the record ends right after this number.
         s.WriteInt32(1 << 30);
       },
       QVDB::eDwgObjectImproperlyRead, "does not fit"},
      {"a negative size",
       [](QVDwgFileSplitStream& s) {
         s.WriteInt32(18);
         // A whole number of bytes, so it is the sign that has to be caught.
         s.WriteInt32(-8);
       },
       QVDB::eDwgObjectImproperlyRead, "does not fit"},
      {"a class number the drawing does not define",
       [](QVDwgFileSplitStream& s) {
         const unsigned char data[2] = {1, 2};
         // The size and data that follow agree (16 bits for two bytes), which leaves the unlisted
         // class number as the only thing wrong. A listed class that makes no entity is skipped
         // with eOk instead.
         s.WriteInt32(777);
         s.WriteInt32(16);
         s.WriteBytes(data, sizeof data);
       },
       QVDB::eWrongSubentityType, "class number 777"},
      {"a number beyond any class",
       [](QVDwgFileSplitStream& s) {
         s.WriteInt32(-3);
         s.WriteInt32(0);
       },
       QVDB::eWrongSubentityType, "class number -3"},
      {"a polyline profile whose ACIS data do not read",
       [](QVDwgFileSplitStream& s) {
         // Number 16 is followed directly by ACIS data and not by a size in bits, so a reader that
         // fails inside the data has no size by which to skip them. Here the record ends right
         // after the value 1 << 29.
         s.WriteInt32(16);
         s.WriteBool(false);
         s.WriteBool(false);
         s.WriteInt16(1);
         s.WriteInt32(1 << 29);
       },
       QVDB::eInvalidOpenState, "Surface will be loaded as proxy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, since two of them expect the same log text and the first would
    // otherwise satisfy the second.
    qvtest::clearLoggedLines();
    QVDbSurface* surface = addSurface();
    auto s = record(27, c.write);
    QVDbEntity* entity = nullptr;
    // The inner check compares the status, and the outer one shows that no exception left the
    // reader. Damaged input has to be reported through the status alone.
    EXPECT_EQ(qvtest::thrownText([&] { EXPECT_EQ(impl(surface)->readSubEntity(s.get(), entity), c.status); }),
              "(nothing thrown)");
    EXPECT_EQ(entity, nullptr);
    EXPECT_TRUE(qvtest::logged("core", c.log));
  }
}

TEST_F(Surfaces, KindsTheEngineDoesNotBuildAreReadPast) {
  // A number no kind has, a class of the drawing's list that makes no
  // entity (DIMASSOC, not built yet), a custom class number it lacks.
  auto* listed = new QVProxyClass;
  listed->setName(L"AcDbDimAssoc");
  // Gives the class the number 503 in this drawing's list, which sets it apart from a number the
  // list does not hold.
  drawing.db.addClass(listed, 503);
  for (int number : {76, 503}) {
    SCOPED_TRACE(number);
    QVDbSurface* surface = addSurface();
    const unsigned char data[6] = {1, 2, 3, 4, 5, 6};
    auto s = record(27, [&](QVDwgFileSplitStream& out) {
      out.WriteInt32(number);
      // 48 bits for the six bytes written next. The size is all the reader needs to pass over a
      // kind it cannot build.
      out.WriteInt32(48);
      out.WriteBytes(data, sizeof data);
      out.WriteInt32(qvtest::kRecordSentinel);
    });
    QVDbEntity* entity = nullptr;
    EXPECT_EQ(impl(surface)->readSubEntity(s.get(), entity), QVDB::eOk);
    // The status is eOk although nothing was made, so a caller has to test the pointer as well as
    // the status.
    EXPECT_EQ(entity, nullptr);
    EXPECT_EQ(s->ReadInt32(), qvtest::kRecordSentinel);
    EXPECT_TRUE(qvtest::logged("core", "names a kind the engine does not build"));
  }
}

TEST_F(Surfaces, DxfRecordsCarryTheBitSizeAndTheDataInChunks) {
  QVDbSurface* surface = addSurface();
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<QVDbEntity> entity(kind.make());
    RecordingDxfFiler out;
    out.setController(&drawing.controller(27));
    // The type goes out under group 90 and the size under 91, so the two can be told apart.
    // dxfRoundTrip covers the form in which both use 90.
    ASSERT_EQ(impl(surface)->writeSubEntity(&out, 90, entity.get(), true, 91), QVDB::eOk);
    const Lines lines = out.lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "90 Int32 " + std::to_string(kind.number));
    QVDB::BinaryData data;
    // Produces the bare data without number or size, so the size group and the count of chunks can
    // be worked out independently of the filer.
    impl(surface)->writeSubEntityData(*entity, kind.number, data, static_cast<QVDB::AcDbDwgVersion>(27));
    EXPECT_EQ(lines[1], "91 Int32 " + std::to_string(8 * data.size()));
    // One type line, one size line, then chunks of at most 127 bytes, rounded up. With 128 bytes
    // of data (128 + 126) / 127 gives 2 chunks and so 4 lines, while 127 bytes give 1 chunk and 3
    // lines.
    EXPECT_EQ(lines.size(), 2 + (data.size() + 126) / 127);
    // The reader takes the type group first.
    std::vector<DxfItem> items(out.items().begin(), out.items().end());
    items.push_back(DxfItem::ofInt(10, 1));
    RecordingDxfFiler in(items);
    in.setController(&drawing.controller(27));
    // The caller moves to the type group, and readSubEntity goes on from there.
    ASSERT_EQ(in.nextItem(), 90);
    QVDbEntity* read = nullptr;
    ASSERT_EQ(impl(surface)->readSubEntity(&in, read, 91), QVDB::eOk);
    std::unique_ptr<QVDbEntity> owned(read);
    kind.check(read);
    // The group after the chunks is the caller's.
    EXPECT_EQ(in.nextItem(), 10);
  }
  // A size group of another code is refused.
  RecordingDxfFiler wrong({DxfItem::ofInt(90, 18), DxfItem::ofInt(92, 64)});
  wrong.setController(&drawing.controller(27));
  // Makes group 90 the current item, so the refusal comes from the size group: 92 stands where 91
  // was asked for.
  wrong.nextItem();
  QVDbEntity* read = nullptr;
  EXPECT_EQ(impl(surface)->readSubEntity(&wrong, read, 91), QVDB::eBadDxfSequence);
  EXPECT_EQ(read, nullptr);
}

TEST_F(Surfaces, TheXmlFormCarriesGeometricDataOfTheHighestVersion) {
  QVDbSurface* surface = addSurface();
  std::unique_ptr<QVDbEntity> line(new QVDbLine(QVGePoint3d(1, 1, 1), QVGePoint3d(2, 3, 4)));
  qvtest::RecordingXmlFiler xml;
  impl(surface)->writeSubEntity(xml, line.get(), true, QVDB::String());
  const Lines lines = xml.lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "SubEntity WriteInt32 DwgType=19 code=-1");
  QVDB::BinaryData data;
  // The same version as the XML form uses, so that the sizes can be compared. Another version may
  // encode the line in a different number of bits.
  impl(surface)->writeSubEntityData(*line, 19, data, static_cast<QVDB::AcDbDwgVersion>(32766));
  EXPECT_EQ(lines[2], "SubEntity WriteUInt32 BitDataSize=" + std::to_string(8 * data.size()) + " code=-1");
  // The XML loader's reader gives the line back; another kind is refused.
  QVDbLine back;
  // readSubEntityData fills an entity the caller already has, whereas readSubEntity makes one. The
  // entity must therefore match the number.
  EXPECT_EQ(impl(surface)->readSubEntityData(back, 19, data, static_cast<QVDB::AcDbDwgVersion>(32766)), QVDB::eOk);
  EXPECT_EQ(back.endPoint(), QVGePoint3d(2, 3, 4));
  QVDbCircle circle;
  EXPECT_EQ(impl(surface)->readSubEntityData(circle, 19, data, static_cast<QVDB::AcDbDwgVersion>(32766)),
            QVDB::eInvalidInput);
  // An entity that is not of the number's kind writes no data.
  EXPECT_EQ(impl(surface)->writeSubEntityData(circle, 19, data, static_cast<QVDB::AcDbDwgVersion>(27)),
            QVDB::eNullEntityPointer);
  // The buffer still held the line's data before the refused call, so the writer clears it even
  // when it fails.
  EXPECT_TRUE(data.empty());
}

TEST_F(Surfaces, ObjectsComeByTheirDwgTypeOrTheDrawingsClassNumber) {
  QVDB::ErrorStatus status = QVDB::eOk;
  // The function makes a new object, which the caller owns.
  std::unique_ptr<QVDbObject> line(GetObjectByTypeTmp(19, &drawing.db, &status));
  EXPECT_NE(dynamic_cast<QVDbLine*>(line.get()), nullptr);
  EXPECT_EQ(status, QVDB::eOk);
  // A null result has two meanings that only the status separates: eOk for a number known to make
  // no object, as with 76, and eWrongSubentityType for a custom number the drawing does not list,
  // as with 600.
  EXPECT_EQ(GetObjectByTypeTmp(76, &drawing.db, &status), nullptr);
  EXPECT_EQ(status, QVDB::eOk);
  EXPECT_EQ(GetObjectByTypeTmp(600, &drawing.db, &status), nullptr);
  EXPECT_EQ(status, QVDB::eWrongSubentityType);
}

TEST_F(Surfaces, TheSurfacesProtocolIsNotImplementedButForItsBody) {
  QVDbSurface* surface = addSurface();
  double value = 0.0;
  QVDbSurface* negative = nullptr;
  QVDbSurface* positive = nullptr;
  alignas(16) unsigned char storage[256] = {};
  const auto& subent = *reinterpret_cast<const QVDbSubentId*>(storage);
  auto& mapper = *reinterpret_cast<QVGiMapper*>(storage);
  auto& plane = *reinterpret_cast<QVGePlane*>(storage);
  QVCmColor color;
  QVDbObjectId id;
  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"getArea", [&] { surface->getArea(value); }},
      {"getLockedASMBody", [&] { surface->getLockedASMBody(); }},
      {"getLockedWritableASMBody", [&] { surface->getLockedWritableASMBody(); }},
      {"getSubentColor", [&] { surface->getSubentColor(subent, color); }},
      {"getSubentMaterial", [&] { surface->getSubentMaterial(subent, id); }},
      {"getSubentMaterialMapper", [&] { surface->getSubentMaterialMapper(subent, mapper); }},
      {"imprintEntity", [&] { surface->imprintEntity(nullptr); }},
      {"setSubentColor", [&] { surface->setSubentColor(subent, color); }},
      {"setSubentMaterial", [&] { surface->setSubentMaterial(subent, id); }},
      {"setSubentMaterialMapper", [&] { surface->setSubentMaterialMapper(subent, mapper); }},
      {"setUIsolineDensity", [&] { surface->setUIsolineDensity(1); }},
      {"setVIsolineDensity", [&] { surface->setVIsolineDensity(1); }},
      {"sliceByPlane", [&] { surface->sliceByPlane(plane, negative, positive); }},
      {"createFrom", [&] { QVDbSurface::createFrom(nullptr, negative); }},
      {"getPerimeter", [&] { surface->getPerimeter(value); }},
  };
  // Each call has to throw a text built from its own operation name, so a method that reported
  // another's name would fail. The public density setters are among them, which is why the other
  // tests set densities through the implementation.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.operation));
  }
  QVDbModelerGeometryImpl source;
  QVDbModelerGeometryImpl::BinaryAcis acis;
  acis.bytes.push_back('x');
  source.setAcis(acis);
  EXPECT_EQ(surface->setASMBody(&source), QVDB::eOk);
  // The surface now holds the one-byte body of a modeler geometry that belongs to no entity.
  EXPECT_EQ(impl(surface)->getAcis().size(), 1u);
  // Only uniformly scaled, orthogonal copies.
  QVGeMatrix3d stretch;
  // Only x is scaled, by 3 against 1 for y and z, which makes the matrix non-uniform.
  stretch(0, 0) = 3.0;
  QVDbEntity* copy = nullptr;
  EXPECT_EQ(impl(surface)->subGetTransformedCopy(stretch, copy), QVDB::eCannotScaleNonUniformly);
  EXPECT_EQ(copy, nullptr);
}

// Polylines with the numbers 15 and 16 are filed as ACIS data, unlike number 77, which files its
// vertices. Such a profile has to keep the text it was read with and write it again unchanged.
TEST_F(Surfaces, PolylineRecordsKeepTheirOwnAcisDataThroughDwgAndDxf) {
  const std::string own = "400 0 1 0 \nwire of the profile \nEnd-of-ACIS-data \n";
  const struct {
    int number;
    const char* kind;
  } cases[] = {{15, "AcDbPolyline"}, {16, "AcDb3dPolyline"}};
  for (const auto& c : cases) {
    for (int version : {25, 29}) {
      SCOPED_TRACE(std::to_string(c.number) + " " + std::to_string(version));
      // The owner's body differs from the profile's: it must never stand in
      // for it.
      QVDbSurface* owner = addSurface();
      impl(owner)->setAcis(satOf("400 0 1 0 \nthe surface \nEnd-of-ACIS-data \n"));
      QVDbModelerGeometryImpl profileBody;
      profileBody.setAcis(satOf(own));
      // The record is put together by hand from number, ACIS data and sentinel, so the reader is
      // tested against this layout and not against the surface's own writer.
      const qvtest::Record written = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& out) {
        out.WriteInt32(c.number);
        profileBody.writeAcisData(&out, true);
        out.WriteInt32(qvtest::kRecordSentinel);
      });
      auto in = qvtest::readRecord(written, drawing.controller(version));
      QVDbEntity* read = nullptr;
      ASSERT_EQ(impl(owner)->readSubEntity(in.get(), read), QVDB::eOk);
      std::unique_ptr<QVDbEntity> profile(read);
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(text(read->isA()->name()), c.kind);
      EXPECT_EQ(in->ReadInt32(), qvtest::kRecordSentinel);
      const qvtest::Record again = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& out) {
        EXPECT_EQ(impl(owner)->writeSubEntity(&out, read, true), QVDB::eOk);
        out.WriteInt32(qvtest::kRecordSentinel);
      });
      // Byte equality of the whole record, sentinel included. It holds only if the profile kept
      // its original text instead of making a new wire from its vertices.
      EXPECT_EQ(textOf(again.data), textOf(written.data));

      // DXF: the same number and the profile's text, read back as such.
      QVDbEntity* fromDxf = nullptr;
      ASSERT_EQ(dxfRoundTrip(owner, version, read, fromDxf), QVDB::eOk);
      std::unique_ptr<QVDbEntity> dxfProfile(fromDxf);
      ASSERT_NE(fromDxf, nullptr);
      // The entity read from DXF is written as a DWG record so that its body can be examined with
      // readAcisData.
      const qvtest::Record fromDxfRecord = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& out) {
        impl(owner)->writeSubEntity(&out, fromDxf, true);
        out.WriteInt32(qvtest::kRecordSentinel);
      });
      auto check = qvtest::readRecord(fromDxfRecord, drawing.controller(version));
      EXPECT_EQ(check->ReadInt32(), c.number);
      QVDbModelerGeometryImpl body;
      ASSERT_EQ(body.readAcisData(check.get()), QVDB::eOk);
      // Looks for words found only in the profile's text, which tells it from the owner's body
      // without comparing the whole text.
      EXPECT_NE(textOf(body.getAcis()).find("wire of the profile"), std::string::npos);
    }
  }
}

TEST_F(Surfaces, PolylinesMadeInMemoryFileTheirWireOrNothing) {
  QVDbSurface* owner = addSurface();
  impl(owner)->setAcis(satOf("400 0 1 0 \nthe surface \nEnd-of-ACIS-data \n"));
  Polyline3d wire = polyline3d(QVDB::kPoly3dSimple, {{0, 0, 0}, {1, 2, 3}});
  // One point makes no edge, so this polyline has no wire to file.
  Polyline3d lone = polyline3d(QVDB::kPoly3dSimple, {{0, 0, 0}});
  const struct {
    const char* what;
    const QVDbEntity* entity;
    bool hasBody;
  } cases[] = {{"a 3D polyline", wire.get(), true}, {"a one-point 3D polyline", lone.get(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = record(27, [&](QVDwgFileSplitStream& out) {
      // The status is eOk even for the one-point polyline: its record still has the number 16,
      // followed by an empty body.
      EXPECT_EQ(impl(owner)->writeSubEntity(&out, c.entity, true), QVDB::eOk);
    });
    EXPECT_EQ(s->ReadInt32(), 16);
    QVDbModelerGeometryImpl body;
    ASSERT_EQ(body.readAcisData(s.get()), QVDB::eOk);
    EXPECT_EQ(!body.empty(), c.hasBody);
    if (c.hasBody) {
      QVDbModelerGeometryImpl expected;
      QVDbModelerGeometryImpl* target = &expected;
      // The expected text comes from the converter itself. This test shows that the writer files
      // that wire, and the tests further down check the text.
      ASSERT_EQ(impl(owner)->convert3d2SAT(wire.get(), target), QVDB::eOk);
      EXPECT_EQ(textOf(body.getAcis()), textOf(expected.getAcis()));
      EXPECT_FALSE(body.isBinary());
    }
  }
}

TEST_F(Surfaces, AcisRecordsMakeRegionsAndPlaneSurfacesWithTheirBodies) {
  const std::string sat = "400 0 1 0 \nplanar \nEnd-of-ACIS-data \n";
  std::unique_ptr<QVDbEntity> region(new QVDbRegion);
  std::unique_ptr<QVDbEntity> plane(new QVDbPlaneSurface);
  for (QVDbEntity* entity : {region.get(), plane.get()}) {
    SCOPED_TRACE(text(entity->isA()->name()));
    modelerOf(entity)->setAcis(satOf(sat));
    QVDbSurface* surface = addSurface();
    auto s = record(25, [&](QVDwgFileSplitStream& out) {
      EXPECT_EQ(impl(surface)->writeSubEntity(&out, entity, true), QVDB::eOk);
    });
    // The region has the fixed DWG type 37. The plane surface is a custom class and goes out under
    // its number in the drawing's list, here 502.
    EXPECT_EQ(s->ReadInt32(), entity == region.get() ? 37 : 502);
    // Written again because the reader above has already taken the number from the first copy.
    auto again = record(25, [&](QVDwgFileSplitStream& out) { impl(surface)->writeSubEntity(&out, entity, true); });
    QVDbEntity* read = nullptr;
    EXPECT_EQ(qvtest::thrownText([&] { EXPECT_EQ(impl(surface)->readSubEntity(again.get(), read), QVDB::eOk); }),
              "(nothing thrown)");
    std::unique_ptr<QVDbEntity> owned(read);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->isA(), entity->isA());
    EXPECT_EQ(textOf(modelerOf(read)->getAcis()), sat);
    QVDbEntity* fromDxf = nullptr;
    EXPECT_EQ(qvtest::thrownText([&] { EXPECT_EQ(dxfRoundTrip(surface, 25, entity, fromDxf), QVDB::eOk); }),
              "(nothing thrown)");
    std::unique_ptr<QVDbEntity> dxfOwned(fromDxf);
    ASSERT_NE(fromDxf, nullptr);
    EXPECT_EQ(fromDxf->isA(), entity->isA());
    EXPECT_EQ(textOf(modelerOf(fromDxf)->getAcis()), sat);
  }
}

// ============================================================ wire bodies

const char kWireHeader[] =
    "36 Drawing Qavelin Service ACIS Builder 12 ACIS 4.00 NT 24 Thu Sep 27 10:12:43 2007 \n"
    "1 9.9999999999999995e-007 1e-010 \n"
    "-0 body $-1 $1 $-1 $-1 #\n"
    "-1 lump $-1 $-1 $2 $0 #\n"
    "-2 shell $-1 $-1 $-1 $-1 $3 $1 #\n"
    "-3 wire $-1 $-1 $7 $2 $-1 out #\n";

// In SAT text $n points to record -n and $-1 to nothing. The 11 in the first line counts the
// records -0 to -10, of which the last three come after this head. The single coedge -4 names
// itself as both next and previous, since the chain has one link.
const char kSplineHead[] =
    "400 11 1 0 \n"
    "36 Drawing Qavelin Service ACIS Builder 12 ACIS 4.00 NT 24 Thu Sep 27 15:01:47 2007 \n"
    "1 9.9999999999999995e-007 1e-010 \n"
    "-0 body $-1 $1 $-1 $-1 #\n"
    "-1 lump $-1 $-1 $2 $0 #\n"
    "-2 shell $-1 $-1 $-1 $-1 $3 $1 #\n"
    "-3 wire $-1 $-1 $4 $2 $-1 out #\n"
    "-4 coedge $-1 $4 $4 $-1 $5 forward $3 $-1 #\n"
    "-5 edge $-1 $6 $7 $4 $8 forward #\n"
    "-6 vertex $-1 $5 $9 #\n"
    "-7 vertex $-1 $5 $10 #\n";

// Coordinates appear in the text with a fixed number of decimals, trailing zeros included, so the
// expected strings have to spell them out in full.
const char kZero[] = "0.00000000000000000";
const char kOne[] = "1.00000000000000000";
const char kTwo[] = "2.00000000000000000";

// Converts into a fresh body and checks the status and the text format on the way. A mismatch is
// not fatal, so the text is still returned and the caller's comparison shows what came out.
std::string wireText(QVDbSurfaceImpl& surface, const QVDb3dPolyline& polyline, QVDB::ErrorStatus expected = QVDB::eOk) {
  QVDbModelerGeometryImpl body;
  QVDbModelerGeometryImpl* target = &body;
  EXPECT_EQ(surface.convert3d2SAT(&polyline, target), expected);
  EXPECT_FALSE(body.isBinary());
  return textOf(body.getAcis());
}

TEST_F(Surfaces, AStraightWireNamesItsRecordsInChainOrder) {
  QVDbSurface* surface = addSurface();
  Polyline3d open = polyline3d(QVDB::kPoly3dSimple, {{0, 0, 0}, {1, 2, -0.25}});
  const std::string z = "-0.25000000000000000";
  // An open wire of one segment. The shared header gives records 0 to 3, the first point and
  // vertex add two, and each segment adds five (edge, coedge, curve, point, vertex), so one
  // segment makes 4 + 2 + 5 = 11.
  EXPECT_EQ(wireText(*impl(surface), *open),
            std::string("400 11 1 0 \n") + kWireHeader + "-4 point $-1 " + kZero + " " + kZero + " " + kZero +
                " #\n-5 vertex $-1 $6 $4 #\n-6 edge $-1 $5 $10 $7 $8 forward #\n"
                "-7 coedge $-1 $7 $7 $-1 $6 forward $3 $-1 #\n-8 straight-curve $-1 " +
                kZero + " " + kZero + " " + kZero + " " + kOne + " " + kTwo + " " + z + " I I #\n-9 point $-1 " +
                kOne + " " + kTwo + " " + z + " #\n-10 vertex $-1 $6 $9 #\nEnd-of-ACIS-data #\n");

  // Closed with four distinct points: the first comes again at the end.
  Polyline3d closed =
      polyline3d(QVDB::kPoly3dSimple, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
  const std::string sat = wireText(*impl(surface), *closed);
  // Four points and the closing segment make four segments: 6 + 4 * 5 = 26 records.
  EXPECT_EQ(sat.substr(0, 12), "400 26 1 0 \n");
  // Coedges are five records apart: 7, 12, 17 and 22. Each names the next and then the previous
  // one. The first is its own previous and the last its own next, so the chain stays open even for
  // a closed polyline, and the meeting point is written twice.
  EXPECT_NE(sat.find("-7 coedge $-1 $12 $7 $-1 $6 forward $3 $-1 #\n"), std::string::npos);
  EXPECT_NE(sat.find("-12 coedge $-1 $17 $7 $-1 $11 forward $3 $-1 #\n"), std::string::npos);
  EXPECT_NE(sat.find("-22 coedge $-1 $22 $17 $-1 $21 forward $3 $-1 #\n"), std::string::npos);
  EXPECT_NE(sat.find(std::string("-24 point $-1 ") + kZero + " " + kZero + " " + kZero + " #\n-25 vertex $-1 $21 $24 #\n"
                                                                                          "End-of-ACIS-data #\n"),
            std::string::npos);
  // A closed polyline whose last point is its first is not closed again.
  Polyline3d looped =
      polyline3d(QVDB::kPoly3dSimple, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, true);
  // Four vertices with the last equal to the first give three segments, 6 + 3 * 5 = 21 records.
  // Closing it again would add a segment of no length and make 26.
  EXPECT_EQ(wireText(*impl(surface), *looped).substr(0, 12), "400 21 1 0 \n");
}

TEST_F(Surfaces, ASplineFitWireIsOneCurveOverTheControlPoints) {
  QVDbSurface* surface = addSurface();
  std::vector<QVGePoint3d> points;
  // Six points that zigzag in y: (0,0), (1,1), (2,0), (3,1), (4,0), (5,1). Whole numbers let the
  // loop below build their text from integers.
  for (int i = 0; i < 6; ++i)
    points.emplace_back(i, i % 2, 0);
  std::string controls;
  for (const QVGePoint3d& p : points)
    controls += std::to_string(static_cast<int>(p.x)) + ".00000000000000000 " +
                std::to_string(static_cast<int>(p.y)) + ".00000000000000000 " + kZero + "\n";
  const std::string literal = "0 \nnull_surface \nnull_surface \nnullbs \nnullbs \nI I \n0 \n";
  // The two end points of the edge are the first and last control points, (0,0,0) and (5,1,0),
  // because the curve starts and ends on them.
  const std::string end = std::string("\nF 1 F 0 } I I #\n-9 point $-1 ") + kZero + " " + kZero + " " + kZero +
                          " #\n-10 point $-1 5.00000000000000000 " + kOne + " " + kZero + " #\nEnd-of-ACIS-data #\n";
  // The knots are pairs of value and multiplicity. For six control points the multiplicities add
  // up to 6 + degree - 1: the cubic's 3 + 1 + 1 + 3 = 8 and the quadratic's 2 + 1 + 1 + 1 + 2 = 7.
  // The inner knots are repeated near the end of the text, after the 0 line for the cubic (1 2)
  // and before it for the quadratic (1 2 3).
  const struct {
    QVDB::Poly3dType type;
    std::string text;
  } cases[] = {
      {QVDB::kPoly3dCubicSpline, std::string(kSplineHead) + "-8 intcurve-curve $-1 forward { exactcur nubs 3 open 4 \n" +
                                     "0 3 1 1 2 1 3 3\n" + controls + literal + "0\n2 1 2 \n" + end},
      {QVDB::kPoly3dQuadSpline, std::string(kSplineHead) + "-8 intcurve-curve $-1 forward { exactcur nubs 2 open 5 \n" +
                                    "0 2 1 1 2 1 3 1 4 2\n" + controls + literal + "3 1 2 3 \n0\n" + end},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Simple and fit vertices are not the curve's.
    Polyline3d polyline = polyline3d(c.type, points, false, QVDB::kVertex3dControl);
    // A fit vertex after the control vertices. If it were taken into the curve, the text would
    // hold a seventh point and end at (9,9,9).
    auto* fit = new QVDb3dPolylineVertex;
    fit->setPosition(QVGePoint3d(9, 9, 9));
    fit->setVertexType(QVDB::kVertex3dFit);
    polyline.append(fit);
    EXPECT_EQ(wireText(*impl(surface), *polyline), c.text);
  }
}

TEST_F(Surfaces, WiresWithoutAnEdgeAreRefused) {
  QVDbSurface* surface = addSurface();
  // A curve needs one control point more than its degree, so three are too few for the cubic and
  // two for the quadratic. A simple polyline needs two vertices that count for it, and control
  // vertices do not.
  const struct {
    const char* what;
    QVDB::Poly3dType type;
    std::vector<QVGePoint3d> points;
    QVDB::Vertex3dType vertices;
  } cases[] = {
      {"no vertex", QVDB::kPoly3dSimple, {}, QVDB::kVertex3dSimple},
      {"one point", QVDB::kPoly3dSimple, {{1, 1, 1}}, QVDB::kVertex3dSimple},
      {"only control vertices of a simple polyline", QVDB::kPoly3dSimple, {{0, 0, 0}, {1, 1, 1}},
       QVDB::kVertex3dControl},
      {"a cubic over three control points", QVDB::kPoly3dCubicSpline, {{0, 0, 0}, {1, 1, 1}, {2, 0, 0}},
       QVDB::kVertex3dControl},
      {"a quadratic over two control points", QVDB::kPoly3dQuadSpline, {{0, 0, 0}, {1, 1, 1}},
       QVDB::kVertex3dControl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Polyline3d polyline = polyline3d(c.type, c.points, false, c.vertices);
    QVDbModelerGeometryImpl body;
    // Filled beforehand to show that a refused conversion leaves the target's body as it was.
    body.setAcis(satOf("kept"));
    QVDbModelerGeometryImpl* target = &body;
    EXPECT_EQ(impl(surface)->convert3d2SAT(polyline.get(), target), QVDB::eInvalidInput);
    EXPECT_EQ(textOf(body.getAcis()), "kept");
  }
}

}  // namespace
