// Lightweight polylines in DWG (the flag word, the counts, compressed
// vertices from version 22, identifiers from version 28, counts that the
// data or the vertices cannot hold), in DXF both ways and in the XML form.
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DwgStream.h>

#include "Curves/DbPolylineImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DxfText.h"
#include "support/EntityRecords.h"
#include "support/Polylines.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::EntityDrawing;
using qvtest::linesFrom;
using qvtest::PlineVertex;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using Vertices = std::vector<PlineVertex>;
using Adjust = std::function<void(QVDbPolylineImpl&)>;

QVDbPolylineImpl* implOf(QVDbPolyline* polyline) { return QVDbPolylineImpl::getImpl(polyline); }

// Three vertices on a straight line with no bulge, width or identifier, so what a case shows
// beyond the count and the points comes from its own setup.
const Vertices kThree = {{0, 0}, {1, 0}, {2, 0}};

// A point is one item with both coordinates under one code, so no item of code 20 follows it. The
// item is made as a double, which sets x, and then gets its kind and y.
DxfItem point2(int code, double x, double y) {
  DxfItem item = DxfItem::ofDouble(code, x);
  item.kind = "Point2d";
  item.value[1] = y;
  return item;
}

// Group 100 opens the polyline's own data. A record without it is read with eOk but changes no
// vertex, so the lists that are meant to be read start with it.
DxfItem marker() { return DxfItem::ofText(100, QVDB::String(L"AcDbPolyline")); }

class PolylineFilingTest : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }
  // A polyline of the drawing.
  QVDbPolyline* add(const Vertices& vertices, bool closed = false) {
    // The object goes over to the drawing's database, so no test deletes what this returns. The
    // cases of one test share the drawing, and their polylines pile up in its model space.
    auto* polyline = new QVDbPolyline;
    qvtest::appendVertices(*polyline, vertices);
    polyline->setClosed(closed);
    QVDbObjectId id;
    // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns one.
    EXPECT_EQ(drawing.db.addAcDbObject(id, polyline, drawing.modelSpace), QVDB::eOk);
    return polyline;
  }
  EntityDrawing drawing;
};

// ============================================================ DWG

struct DwgCase {
  const char* what;
  int version;
  Vertices vertices;
  bool closed;
  Adjust setup;
  Lines fields;
  // What a reader keeps, when it is not what was written: the side arrays
  // come back as long as the vertices.
  std::string back;
};

// The first item is a word of flags that tells the reader what follows: 1 normal, 4 constant
// width, 16 bulges, 32 widths, 1024 identifiers. So 11 stands for normal, thickness and elevation
// together, 768 for closed with linetype generation, and 1072 is 1024 + 32 + 16. Next come the
// single values, then a count for the vertices and for each array named, then points, bulges,
// identifiers and widths. Flags and items must agree, or the reader takes one item for another.
TEST_F(PolylineFilingTest, TheDwgFieldsFollowTheFlagWord) {
  const auto none = [](QVDbPolylineImpl&) {};
  // Side arrays are filled up to the vertex count when written: a bulge at the second of three
  // vertices goes out as 0, 0.5, 0. A lone stored bulge of 0 leaves out both flag and count. Equal
  // widths at every vertex still go out as pairs here, while DXF turns them into one constant
  // width.
  const DwgCase cases[] = {
      {"plain and open", 33, kThree, false, none,
       {"Int16 0", "Int32 3", "Point2d 0,0", "Point2d 1,0", "Point2d 2,0"}, ""},
      {"closed with linetype generation", 33, kThree, true, [](QVDbPolylineImpl& p) { p.setPlinegen(true); },
       {"Int16 768", "Int32 3", "Point2d 0,0", "Point2d 1,0", "Point2d 2,0"}, ""},
      {"a constant width", 33, kThree, false, [](QVDbPolylineImpl& p) { p.setConstantWidth(0.5); },
       {"Int16 4", "Double 0.5", "Int32 3", "Point2d 0,0", "Point2d 1,0", "Point2d 2,0"}, ""},
      {"per-vertex widths, none constant", 33, {{0, 0, 0, 1, 1}, {1, 0, 0, 1, 1}}, false, none,
       {"Int16 32", "Int32 2", "Int32 2", "Point2d 0,0", "Point2d 1,0", "Double 1", "Double 1", "Double 1",
        "Double 1"}, ""},
      {"per-vertex widths take the place of the constant width", 33, {{0, 0}, {1, 0}}, false,
       [](QVDbPolylineImpl& p) {
         // The second vertex has no pair of its own and is written with the constant width, 2,2.
         // Flag 4 is left out beside flag 32, so the constant width itself reads back as 0.
         p.setConstantWidth(2.0);
         p.setWidthsAt(0, 1.0, 2.0);
       },
       {"Int16 32", "Int32 2", "Int32 2", "Point2d 0,0", "Point2d 1,0", "Double 1", "Double 2", "Double 2",
        "Double 2"},
       "points 0,0 1,0 | bulges | ids | widths 1,2 2,2 | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"a stored bulge of 0 is no bulge", 33, kThree, false, [](QVDbPolylineImpl& p) { p.setBulgeAt(0, 0.0); },
       {"Int16 0", "Int32 3", "Point2d 0,0", "Point2d 1,0", "Point2d 2,0"},
       "points 0,0 1,0 2,0 | bulges | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"bulges for every vertex", 33, {{0, 0}, {1, 0, 0.5}, {2, 0}}, false, none,
       {"Int16 16", "Int32 3", "Int32 3", "Point2d 0,0", "Point2d 1,0", "Point2d 2,0", "Double 0", "Double 0.5",
        "Double 0"},
       "points 0,0 1,0 2,0 | bulges 0 0.5 0 | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"elevation, thickness and normal", 33, {{0, 0}, {1, 0}}, false,
       [](QVDbPolylineImpl& p) {
         p.setElevation(1.5);
         p.setThickness(-2.0);
         p.setNormal(QVGeVector3d(0, 0, -1));
       },
       {"Int16 11", "Double 1.5", "Double -2", "Vector3d 0,0,-1", "Int32 2", "Point2d 0,0", "Point2d 1,0"}, ""},
      {"a tiny elevation is none", 33, {{0, 0}, {1, 0}}, false, [](QVDbPolylineImpl& p) { p.setElevation(1e-11); },
       {"Int16 0", "Int32 2", "Point2d 0,0", "Point2d 1,0"},
       "points 0,0 1,0 | bulges | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"identifiers are not filed before 28", 27, {{0, 0, 0, 0, 0, 5}, {1, 0}}, false, none,
       {"Int16 0", "Int32 2", "Point2d 0,0", "Point2d 1,0"},
       "points 0,0 1,0 | bulges | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"identifiers from 28", 29, {{0, 0, 0, 0, 0, 5}, {1, 0}}, false, none,
       {"Int16 1024", "Int32 2", "Int32 2", "Point2d 0,0", "Point2d 1,0", "Int32 5", "Int32 0"},
       "points 0,0 1,0 | bulges | ids 5 0 | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"every array, in the order of the counts", 33, {{0, 0, 0.5, 1, 2, 7}, {1, 0}}, false, none,
       {"Int16 1072", "Int32 2", "Int32 2", "Int32 2", "Int32 2", "Point2d 0,0", "Point2d 1,0", "Double 0.5",
        "Double 0", "Int32 7", "Int32 0", "Double 1", "Double 2", "Double 0", "Double 0"},
       "points 0,0 1,0 | bulges 0.5 0 | ids 7 0 | widths 1,2 0,0 | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
  };
  for (const DwgCase& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbPolyline* polyline = add(c.vertices, c.closed);
    c.setup(*implOf(polyline));
    RecordingDwgFiler writer;
    writer.setController(&drawing.controller(c.version));
    ASSERT_EQ(implOf(polyline)->dwgOutFieldsImpl(&writer, true), QVDB::eOk);
    EXPECT_EQ(writer.lines(), c.fields);

    // The reader takes exactly what was written and keeps every value.
    RecordingDwgFiler reader(writer.items());
    // Reader and writer need the same version, because it decides whether identifiers and their
    // count are among the items.
    reader.setController(&drawing.controller(c.version));
    QVDbPolyline* back = add({});
    ASSERT_EQ(implOf(back)->dwgInFieldsImpl(&reader, true), QVDB::eOk);
    // Nothing may be left over: a count taken wrongly would leave items behind or ask for more
    // than there are.
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(qvtest::storedAll(*back), c.back.empty() ? qvtest::storedAll(*polyline) : c.back);
  }
}

// The first vertex is stored in full, and from version 22 each later coordinate against the same
// coordinate of the vertex before. The vertices repeat y = -2 and then x = 3, so each coordinate
// is read once as a repeated value and once as a changed one.
TEST_F(PolylineFilingTest, FromVersion22AFilesStreamHoldsTheVerticesAgainstThePreviousOne) {
  const Vertices vertices = {{1.5, -2}, {3, -2}, {3, 7.25}};
  // 21 and 22 lie on the two sides of the change in the vertices, 27 and 29 on the two sides of
  // the identifiers' start at 28.
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    QVDbPolyline* polyline = add(vertices);
    const qvtest::Record record = qvtest::entityRecord(drawing, *polyline, version);
    auto s = qvtest::kindFields(drawing, record);
    EXPECT_EQ(s->ReadInt16(), 0);
    EXPECT_EQ(s->ReadInt32(), 3);
    EXPECT_EQ(s->ReadPoint2d(), QVGePoint2d(1.5, -2));
    for (unsigned i = 1; i < vertices.size(); ++i) {
      if (version >= 22) {
        // The default has to be the previous vertex, as it was for the writer. At the second
        // vertex y is -2 like the default, so another default would give another value here.
        EXPECT_EQ(s->ReadDoubleWithDefault(vertices[i - 1].x), vertices[i].x);
        EXPECT_EQ(s->ReadDoubleWithDefault(vertices[i - 1].y), vertices[i].y);
      } else {
        EXPECT_EQ(s->ReadPoint2d(), QVGePoint2d(vertices[i].x, vertices[i].y));
      }
    }
    // The sentinel comes right after the last vertex, so the reads above took exactly the
    // polyline's fields.
    EXPECT_EQ(s->ReadInt32(), qvtest::kRecordSentinel);
  }
}

TEST_F(PolylineFilingTest, EveryFieldComesBackFromEachVersion) {
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    // Side values at every vertex, as files hold them.
    QVDbPolyline* polyline =
        add({{0.1, 0.2, 0.5, 1, 2, 3}, {1e7, -3e-3, -2.0, 0.5, 0, -1}, {4, 4, 0.75, 0.25, 0.25, 9}}, true);
    QVDbPolylineImpl* impl = implOf(polyline);
    impl->setPlinegen(true);
    impl->setElevation(-7.5);
    impl->setThickness(0.125);
    polyline->setNormal(QVGeVector3d(0, 0.6, 0.8));
    polyline->setColorIndex(5);
    QVDbPolyline* back = add({});
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *polyline, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    const std::string expected = qvtest::storedAll(*polyline);
    // Identifiers are not filed before 28, so the full descriptions would differ there;
    // identifiers, points and widths are then compared one by one.
    if (version >= 28) {
      EXPECT_EQ(qvtest::storedAll(*back), expected);
    } else {
      EXPECT_EQ(qvtest::storedIds(*back), "ids");
      EXPECT_EQ(qvtest::storedPoints(*back), qvtest::storedPoints(*polyline));
      EXPECT_EQ(qvtest::storedWidths(*back), qvtest::storedWidths(*polyline));
    }
    // The colour is common entity data and not among the polyline's own fields, so this shows that
    // the common part survives the record too.
    EXPECT_EQ(back->colorIndex(), 5);
  }
}

// Hand-made items that the reader accepts with a change. A polyline from a file gets at least two
// vertices: the one at 3,4 is doubled, and none becomes two at 0,0; a page filer keeps the single
// one. A bulge of 1e16 becomes 0 but keeps its place, so -2 still belongs to the second vertex.
// The normal 3,0,4 has length 5 and is divided by it, giving 0.6,0,0.8.
TEST_F(PolylineFilingTest, ReadingMendsWhatFilesStoreOddly) {
  struct Case {
    const char* what;
    QVDB::FilerType type;
    int version;
    std::vector<DwgItem> items;
    std::string stored;
  };
  const auto i16 = [](int v) { return DwgItem::ofInt(DwgItem::Int16, v); };
  const auto i32 = [](int v) { return DwgItem::ofInt(DwgItem::Int32, v); };
  const auto dbl = [](double v) { return DwgItem::ofDoubles(DwgItem::Double, v); };
  const auto pt = [](double x, double y) { return DwgItem::ofDoubles(DwgItem::Point2d, x, y); };
  const auto vec = [](double x, double y, double z) { return DwgItem::ofDoubles(DwgItem::Vector3d, x, y, z); };
  // With version 27 the bit 1024 is passed over: were a count expected, the first point would be
  // read in its place. A side array may be shorter than the vertices, and one width pair for three
  // vertices stays one pair; a longer one is an error, as the next test shows.
  const Case cases[] = {
      {"one vertex of a file is made two", QVDB::kFileFiler, 33, {i16(0), i32(1), pt(3, 4)},
       "points 3,4 3,4 | bulges | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"no vertex of a file is made two at the origin", QVDB::kFileFiler, 33, {i16(0), i32(0)},
       "points 0,0 0,0 | bulges | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"another filer keeps one vertex", QVDB::kPageFiler, 33, {i16(0), i32(1), pt(3, 4)},
       "points 3,4 | bulges | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"a huge bulge is none", QVDB::kFileFiler, 33, {i16(16), i32(2), i32(2), pt(0, 0), pt(1, 0), dbl(1e16), dbl(-2)},
       "points 0,0 1,0 | bulges 0 -2 | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"the normal is made a unit vector", QVDB::kFileFiler, 33, {i16(1), vec(3, 0, 4), i32(2), pt(0, 0), pt(1, 0)},
       "points 0,0 1,0 | bulges | ids | widths | const 0 elevation 0 thickness 0 normal 0.59999999999999998,0,"
       "0.80000000000000004 open"},
      {"an identifier bit of an older file brings no count", QVDB::kFileFiler, 27,
       {i16(1024), i32(2), pt(0, 0), pt(1, 0)},
       "points 0,0 1,0 | bulges | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"fewer widths than vertices", QVDB::kFileFiler, 33,
       {i16(32), i32(3), i32(1), pt(0, 0), pt(1, 0), pt(2, 0), dbl(1), dbl(2)},
       "points 0,0 1,0 2,0 | bulges | ids | widths 1,2 | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingDwgFiler reader(c.items, c.type);
    reader.setController(&drawing.controller(c.version));
    QVDbPolyline* back = add({});
    ASSERT_EQ(implOf(back)->dwgInFieldsImpl(&reader, true), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(qvtest::storedAll(*back), c.stored);
  }
}

// Two checks stand behind the two messages. A negative count, or a side count above the vertex
// count, gives the line that ends in the number of vertices. Counts that agree with each other but
// ask for more than the filer holds give the one about its data.
TEST_F(PolylineFilingTest, CountsTheVerticesOrTheDataCannotHoldEndTheReadCleanly) {
  struct Case {
    const char* what;
    std::vector<DwgItem> items;
    std::string logged;
  };
  const auto i16 = [](int v) { return DwgItem::ofInt(DwgItem::Int16, v); };
  const auto i32 = [](int v) { return DwgItem::ofInt(DwgItem::Int32, v); };
  const auto pt = [](double x, double y) { return DwgItem::ofDoubles(DwgItem::Point2d, x, y); };
  const auto dbl = [](double v) { return DwgItem::ofDoubles(DwgItem::Double, v); };
  // In the last case the width count equals the vertex count, so it passes the first check and
  // fails on the size. Two billion fits a 32-bit integer while the sum of the two counts does not,
  // so a size added up in 32 bits would overflow.
  const Case cases[] = {
      {"more widths than vertices", {i16(32), i32(1), i32(2), pt(0, 0), dbl(1), dbl(1), dbl(2), dbl(2)},
       "names 0 bulges, 0 identifiers and 2 widths for 1 vertices"},
      {"more bulges than vertices", {i16(16), i32(1), i32(5), pt(0, 0), dbl(1)},
       "names 5 bulges, 0 identifiers and 0 widths for 1 vertices"},
      {"more identifiers than vertices", {i16(1024), i32(1), i32(3), pt(0, 0)},
       "names 0 bulges, 3 identifiers and 0 widths for 1 vertices"},
      {"a negative vertex count", {i16(0), i32(-4)}, "names 0 bulges, 0 identifiers and 0 widths for -4 vertices"},
      {"a negative width count", {i16(32), i32(1), i32(-1), pt(0, 0)},
       "names 0 bulges, 0 identifiers and -1 widths for 1 vertices"},
      {"more vertices than the data holds", {i16(0), i32(100000000), pt(0, 0)},
       "names 100000000 vertices, 0 bulges, 0 identifiers and 0 widths, more than its data holds"},
      {"widths beyond the data", {i16(32), i32(2000000000), i32(2000000000), pt(0, 0)},
       "names 2000000000 vertices, 0 bulges, 0 identifiers and 2000000000 widths, more than its data holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::clearLoggedLines();
    RecordingDwgFiler reader(c.items);
    reader.setController(&drawing.controller(33));
    QVDbPolyline* back = add({{5, 5}, {6, 6}});
    EXPECT_EQ(implOf(back)->dwgInFieldsImpl(&reader, true), QVDB::eDwgObjectImproperlyRead);
    EXPECT_TRUE(qvtest::logged("core", c.logged));
    // The vertices the object held are not replaced by a partial read.
    EXPECT_EQ(qvtest::storedPoints(*back), "points 5,5 6,6");
  }
}

// The full dwgOutFields is used here, common data included, and its item count is held against
// that of a plain entity in the same drawing. Even a lone flag word from the polyline would make
// the numbers differ.
TEST_F(PolylineFilingTest, FilersThatLookAtReferencesOnlyGetTheCommonDataAlone) {
  QVDbPolyline* polyline = add(kThree);
  qvtest::TestEntity* plain = drawing.addEntity();
  for (QVDB::FilerType type : {QVDB::kIdXlateFiler, QVDB::kIdFiler, QVDB::kPurgeFiler}) {
    SCOPED_TRACE(type);
    RecordingDwgFiler written(type);
    written.setController(&drawing.controller(33));
    ASSERT_EQ(implOf(polyline)->dwgOutFields(&written), QVDB::eOk);
    RecordingDwgFiler common(type);
    common.setController(&drawing.controller(33));
    ASSERT_EQ(drawing.impl(plain)->dwgOutFields(&common), QVDB::eOk);
    EXPECT_EQ(written.lines().size(), common.lines().size());
  }
}

// ============================================================ DXF

struct DxfOutCase {
  const char* what;
  int version;
  QVDB::FilerType type;
  Vertices vertices;
  bool closed;
  Adjust setup;
  Lines groups;
};

// For a file the widths take one of two forms. If they are the same at every vertex, one group 43
// stands before the vertices; if they differ, 43 is left out and each vertex carries 40 and 41,
// with 0 for a vertex without a pair. Group 70 is 1 for closed plus 128 for linetype generation,
// hence 129.
TEST_F(PolylineFilingTest, DxfGroupsFollowTheWidthDecision) {
  const auto none = [](QVDbPolylineImpl&) {};
  // For a file the groups 38, 39, 42, 91 and 210 appear when their value is not the default, and
  // 91 from version 28 on. A bag filer gets them all, and 43 together with the pairs. The order is
  // fixed: count, flags, width, elevation, thickness, the vertices with their groups, and the
  // normal last.
  const DxfOutCase cases[] = {
      {"plain and open", 33, QVDB::kFileFiler, kThree, false, none,
       {"100 String AcDbPolyline", "90 Int32 3", "70 Int16 0", "43 Double 0", "10 Point2d 0,0", "10 Point2d 1,0",
        "10 Point2d 2,0"}},
      {"closed with linetype generation", 33, QVDB::kFileFiler, kThree, true,
       [](QVDbPolylineImpl& p) { p.setPlinegen(true); },
       {"100 String AcDbPolyline", "90 Int32 3", "70 Int16 129", "43 Double 0", "10 Point2d 0,0", "10 Point2d 1,0",
        "10 Point2d 2,0"}},
      {"a constant width", 33, QVDB::kFileFiler, {{0, 0}, {1, 0}}, false,
       [](QVDbPolylineImpl& p) { p.setConstantWidth(0.5); },
       {"100 String AcDbPolyline", "90 Int32 2", "70 Int16 0", "43 Double 0.5", "10 Point2d 0,0", "10 Point2d 1,0"}},
      {"equal widths at every vertex are a constant width", 33, QVDB::kFileFiler,
       {{0, 0, 0, 1, 1}, {1, 0, 0, 1, 1}}, false, none,
       {"100 String AcDbPolyline", "90 Int32 2", "70 Int16 0", "43 Double 1", "10 Point2d 0,0", "10 Point2d 1,0"}},
      {"one width pair of three vertices", 33, QVDB::kFileFiler, {{0, 0, 0, 2, 2}, {1, 0}, {2, 0}}, false, none,
       {"100 String AcDbPolyline", "90 Int32 3", "70 Int16 0", "10 Point2d 0,0", "40 Double 2", "41 Double 2",
        "10 Point2d 1,0", "40 Double 0", "41 Double 0", "10 Point2d 2,0", "40 Double 0", "41 Double 0"}},
      {"bulges that are not 0", 33, QVDB::kFileFiler, {{0, 0}, {1, 0, -0.5}, {2, 0}}, false, none,
       {"100 String AcDbPolyline", "90 Int32 3", "70 Int16 0", "43 Double 0", "10 Point2d 0,0", "10 Point2d 1,0",
        "42 Double -0.5", "10 Point2d 2,0"}},
      {"identifiers before 28", 27, QVDB::kFileFiler, {{0, 0, 0, 0, 0, 4}, {1, 0}}, false, none,
       {"100 String AcDbPolyline", "90 Int32 2", "70 Int16 0", "43 Double 0", "10 Point2d 0,0", "10 Point2d 1,0"}},
      {"identifiers that are not 0 from 28", 33, QVDB::kFileFiler, {{0, 0, 0, 0, 0, 4}, {1, 0}}, false, none,
       {"100 String AcDbPolyline", "90 Int32 2", "70 Int16 0", "43 Double 0", "10 Point2d 0,0", "91 Int32 4",
        "10 Point2d 1,0"}},
      {"elevation, thickness and normal", 33, QVDB::kFileFiler, {{0, 0}, {1, 0}}, false,
       [](QVDbPolylineImpl& p) {
         p.setElevation(1.5);
         p.setThickness(-2.0);
         p.setNormal(QVGeVector3d(0, 0, -1));
       },
       {"100 String AcDbPolyline", "90 Int32 2", "70 Int16 0", "43 Double 0", "38 Double 1.5", "39 Double -2",
        "10 Point2d 0,0", "10 Point2d 1,0", "210 Vector3d 0,0,-1 p16"}},
      {"a bag filer gets every value", 33, QVDB::kBagFiler, {{0, 0}, {1, 0, 0.5}}, false, none,
       {"100 String AcDbPolyline", "90 Int32 2", "70 Int16 0", "43 Double 0", "38 Double 0", "39 Double 0",
        "10 Point2d 0,0", "40 Double 0", "41 Double 0", "42 Double 0", "91 Int32 0", "10 Point2d 1,0", "40 Double 0",
        "41 Double 0", "42 Double 0.5", "91 Int32 0", "210 Vector3d 0,0,1 p16"}},
  };
  for (const DxfOutCase& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbPolyline* polyline = add(c.vertices, c.closed);
    c.setup(*implOf(polyline));
    RecordingDxfFiler filer(c.type);
    filer.setController(&drawing.controller(c.version));
    ASSERT_EQ(implOf(polyline)->dxfOutFields(&filer), QVDB::eOk);
    // linesFrom drops the common entity groups that dxfOutFields writes ahead of the marker.
    EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbPolyline"), c.groups);
  }
}

struct DxfInCase {
  const char* what;
  QVDB::FilerType type;
  std::vector<DxfItem> groups;
  std::string stored;
};

// Group 10 opens a vertex, and the groups 40, 41, 42 and 91 after it belong to that vertex until
// the next 10. An identifier or bulge before the first 10 has no vertex and is passed over, such
// as the 8 and the 0.5 below. Gaps are filled with 0: identifiers at the first and third vertex
// give 5 0 7, while a bulge at the first of two vertices stays an array of one.
TEST_F(PolylineFilingTest, DxfGroupsAreReadVertexByVertex) {
  const auto i16 = [](int code, int v) { return DxfItem::ofInt(code, v, "Int16"); };
  const auto i32 = [](int code, int v) { return DxfItem::ofInt(code, v); };
  const auto dbl = [](int code, double v) { return DxfItem::ofDouble(code, v); };
  const std::string plain = " | bulges | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open";
  // A width pair needs both 40 and 41 at the same vertex. The last pair is kept when it differs
  // from the constant width: with 43 at 1, the pairs 1,1 and 2,3 are stored and the final 1,1 is
  // not, while 4,4 against a constant width of 0 is stored and the vertex before it gets 0,0. For
  // a bag filer a constant width of 1 puts the pairs aside.
  const DxfInCase cases[] = {
      {"every field", QVDB::kFileFiler,
       {marker(), i32(90, 2), i16(70, 129), dbl(43, 0.5), dbl(38, 2), dbl(39, 3), point2(10, 0, 0), dbl(42, 0.5),
        point2(10, 1, 0), qvtest::dxfTriple(210, "Vector3d", 0, 0, 2)},
       "points 0,0 1,0 | bulges 0.5 | ids | widths | const 0.5 elevation 2 thickness 3 normal 0,0,1 closed plinegen"},
      {"one vertex of a file is made two", QVDB::kFileFiler, {marker(), point2(10, 3, 4)}, "points 3,4 3,4" + plain},
      {"a bag keeps one vertex", QVDB::kBagFiler, {marker(), point2(10, 3, 4)}, "points 3,4" + plain},
      {"identifiers of the vertices they follow", QVDB::kFileFiler,
       {marker(), i32(91, 8), point2(10, 0, 0), i32(91, 5), point2(10, 1, 0), point2(10, 2, 0), i32(91, 7)},
       "points 0,0 1,0 2,0 | bulges | ids 5 0 7 | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"bulges before the first vertex or too large are passed over", QVDB::kFileFiler,
       {marker(), dbl(42, 0.5), point2(10, 0, 0), dbl(42, 1e16), point2(10, 1, 0), dbl(42, -0.25)},
       "points 0,0 1,0 | bulges 0 -0.25 | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"widths: inner pairs always, the last when it differs", QVDB::kFileFiler,
       {marker(), dbl(43, 1), point2(10, 0, 0), dbl(40, 1), dbl(41, 1), point2(10, 1, 0), dbl(40, 2), dbl(41, 3),
        point2(10, 2, 0), dbl(40, 1), dbl(41, 1)},
       "points 0,0 1,0 2,0 | bulges | ids | widths 1,1 2,3 | const 1 elevation 0 thickness 0 normal 0,0,1 open"},
      {"a last pair that differs is kept", QVDB::kFileFiler,
       {marker(), point2(10, 0, 0), point2(10, 1, 0), dbl(40, 4), dbl(41, 4)},
       "points 0,0 1,0 | bulges | ids | widths 0,0 4,4 | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
      {"a start width alone is no pair", QVDB::kFileFiler,
       {marker(), point2(10, 0, 0), dbl(40, 2), point2(10, 1, 0), dbl(41, 2)}, "points 0,0 1,0" + plain},
      {"a bag with a constant width keeps no pairs", QVDB::kBagFiler,
       {marker(), dbl(43, 1), point2(10, 0, 0), dbl(40, 2), dbl(41, 2), point2(10, 1, 0), dbl(40, 3), dbl(41, 3)},
       "points 0,0 1,0 | bulges | ids | widths | const 1 elevation 0 thickness 0 normal 0,0,1 open"},
      {"a vertex count far beyond the vertices", QVDB::kFileFiler,
       {marker(), i32(90, std::numeric_limits<int>::max()), point2(10, 0, 0), point2(10, 1, 0)},
       "points 0,0 1,0" + plain},
      {"flags beyond the low byte", QVDB::kFileFiler,
       {marker(), i16(70, 256), point2(10, 0, 0), point2(10, 1, 0)}, "points 0,0 1,0" + plain},
  };
  // Group 90 does not decide the result: with the largest int in it the polyline still has the two
  // vertices whose points follow. In group 70 the bit 256 means neither closed nor linetype
  // generation and is dropped.
  for (const DxfInCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingDxfFiler filer(c.groups, c.type);
    filer.setController(&drawing.controller(33));
    // The vertex at 9,9 must be gone after the read: the record's vertices replace those held
    // before and are not added to them.
    QVDbPolyline* polyline = add({{9, 9}});
    ASSERT_EQ(implOf(polyline)->dxfInFields(&filer), QVDB::eOk);
    EXPECT_EQ(filer.remaining(), 0u);
    EXPECT_EQ(qvtest::storedAll(*polyline), c.stored);
  }
}

TEST_F(PolylineFilingTest, ADxfRecordWithoutTheMarkerKeepsThePolyline) {
  // The point at 5,5 stands under the marker of another class, so it is not taken for a vertex.
  // The read still answers eOk.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbLine")), point2(10, 5, 5)});
  filer.setController(&drawing.controller(33));
  QVDbPolyline* polyline = add(kThree);
  ASSERT_EQ(implOf(polyline)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(qvtest::storedPoints(*polyline), "points 0,0 1,0 2,0");
}

// Group 62 is the colour of the entity. It stands between two vertices here and has to reach the
// common data without ending the list, so that the point after it is still read.
TEST_F(PolylineFilingTest, CommonGroupsAmongThePolylinesOwnAreTheEntitys) {
  RecordingDxfFiler filer({marker(), point2(10, 0, 0), DxfItem::ofInt(62, 4, "Int16"), point2(10, 1, 0)});
  filer.setController(&drawing.controller(33));
  QVDbPolyline* polyline = add({});
  ASSERT_EQ(implOf(polyline)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(polyline->colorIndex(), 4);
  EXPECT_EQ(qvtest::storedPoints(*polyline), "points 0,0 1,0");
}

TEST_F(PolylineFilingTest, WhatDxfWritesReadsBackTheSame) {
  // The last vertex has a width pair other than the constant width 0 and an identifier other than
  // 0, so by the rules of reading both arrays come back at full length.
  QVDbPolyline* polyline = add({{0.5, 1, 0.25, 1, 2, 3}, {2, 2, -1, 0, 0, 0}, {3, -1, 0, 4, 0, 6}}, true);
  QVDbPolylineImpl* impl = implOf(polyline);
  impl->setPlinegen(true);
  impl->setElevation(2.5);
  impl->setThickness(-1);
  polyline->setNormal(QVGeVector3d(0.6, 0, 0.8));
  RecordingDxfFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(impl->dxfOutFields(&writer), QVDB::eOk);
  RecordingDxfFiler reader(writer.items());
  reader.setController(&drawing.controller(33));
  QVDbPolyline* back = add({});
  ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(qvtest::storedAll(*back), qvtest::storedAll(*polyline));
}

// The ASCII filer of DXF files: its text holds the polyline's groups as a
// file does, and reads back into the same polyline; identifiers travel only
// from version 28.
TEST_F(PolylineFilingTest, TheAsciiFilerWritesAndReadsWhatAFileHolds) {
  struct Case {
    const char* what;
    int version;
    Vertices vertices;
    bool closed;
    Adjust setup;
    // Codes with their values as text, padding included: 9 characters for the 32-bit groups 90 and
    // 91, 6 for the 16-bit group 70.
    std::vector<qvtest::DxfGroup> groups;
    std::string back;
  };
  const auto none = [](QVDbPolylineImpl&) {};
  // In the text a point takes two groups, 10 and 20, and the normal three, 210, 220 and 230, where
  // the recording filer holds one item for each. The second vertex of the first case has the
  // identifier 0 and so no group 91.
  const Case cases[] = {
      {"bulges, per-vertex widths and identifiers", 33, {{0.5, 1, 0.25, 1, 2, 3}, {2, 2, -1, 0, 0, 0}}, true, none,
       {{100, "AcDbPolyline"}, {90, "        2"}, {70, "     1"}, {10, "0.5"}, {20, "1.0"}, {40, "1.0"},
        {41, "2.0"}, {42, "0.25"}, {91, "        3"}, {10, "2.0"}, {20, "2.0"}, {40, "0.0"}, {41, "0.0"},
        {42, "-1.0"}},
       ""},
      {"plane, elevation, thickness and a constant width", 33, {{0, 0}, {1, 0}}, false,
       [](QVDbPolylineImpl& p) {
         p.setConstantWidth(0.5);
         p.setElevation(1.5);
         p.setThickness(-2.0);
         p.setNormal(QVGeVector3d(0, 0, -1));
         p.setPlinegen(true);
       },
       {{100, "AcDbPolyline"}, {90, "        2"}, {70, "   128"}, {43, "0.5"}, {38, "1.5"}, {39, "-2.0"},
        {10, "0.0"}, {20, "0.0"}, {10, "1.0"}, {20, "0.0"}, {210, "0.0"}, {220, "0.0"}, {230, "-1.0"}},
       ""},
      {"identifiers before version 28", 27, {{0, 0, 0, 0, 0, 4}, {1, 0, 0, 0, 0, 5}}, false, none,
       {{100, "AcDbPolyline"}, {90, "        2"}, {70, "     0"}, {43, "0.0"}, {10, "0.0"}, {20, "0.0"},
        {10, "1.0"}, {20, "0.0"}},
       "points 0,0 1,0 | bulges | ids | widths | const 0 elevation 0 thickness 0 normal 0,0,1 open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbPolyline* polyline = add(c.vertices, c.closed);
    c.setup(*implOf(polyline));
    qvtest::DxfMemory out(c.version);
    out.setDatabase(&drawing.db);
    ASSERT_EQ(implOf(polyline)->dxfOutFields(&out.filer()), QVDB::eOk);
    const std::string text = out.text();
    const std::vector<qvtest::DxfGroup> groups = qvtest::dxfGroups(text);
    // This name hides the function marker() for the rest of the loop body. Were the group not
    // found, the list built from it would be empty and differ from the expected one.
    const auto marker = std::find_if(groups.begin(), groups.end(), [](const qvtest::DxfGroup& g) {
      return g.code == 100 && g.value == "AcDbPolyline";
    });
    EXPECT_EQ(std::vector<qvtest::DxfGroup>(marker, groups.end()), c.groups);
    out.setDatabase(nullptr);

    // The text holds the polyline's groups without an end. The added group 0 gives the reader the
    // place to stop.
    qvtest::DxfMemory in(c.version, text + qvtest::dxfLines({{0, "EOF"}}));
    in.setDatabase(&drawing.db);
    QVDbPolyline* back = add({});
    ASSERT_EQ(implOf(back)->dxfInFields(&in.filer()), QVDB::eOk);
    // The next group code is that added 0, so the reader took all of the polyline's groups and
    // went no further.
    EXPECT_EQ(in.filer().nextItem(), 0);
    EXPECT_EQ(qvtest::storedAll(*back), c.back.empty() ? qvtest::storedAll(*polyline) : c.back);
    in.setDatabase(nullptr);
  }
}

// ============================================================ XML

TEST_F(PolylineFilingTest, XmlDumpListsTheStoredArrays) {
  struct Case {
    const char* what;
    Vertices vertices;
    Adjust setup;
    Lines elements;
  };
  // The dump shows the arrays as they are stored, not filled up as in DWG: one bulge for four
  // points, one width pair for two. Elevation, thickness and normal are listed when they are not
  // the default. With uniform widths ConstWidth takes their value, 2, and WidthsSize still says 2
  // but no Width follows; with differing widths ConstWidth is left out.
  const Case cases[] = {
      {"identifiers with zeros, one stored bulge of 0", {{0, 0}, {1, 0, 0, 0, 0, 5}, {2, 0}, {3, 0, 0, 0, 0, 7}},
       [](QVDbPolylineImpl& p) { p.setBulgeAt(0, 0.0); },
       {"WriteSubclassMarker SubclassMarker=QvDbPolyline code=100", "WriteBool PLineGen=0 code=70",
        "WriteBool Closed=0 code=70", "WriteDouble ConstWidth=0 code=43", "WriteUInt32 PointsSize=4 code=90",
        "WritePoint2d Point=0,0 code=10", "WritePoint2d Point=1,0 code=10", "WritePoint2d Point=2,0 code=10",
        "WritePoint2d Point=3,0 code=10", "WriteUInt32 BulgesAtSize=1 code=90", "WriteDouble BulgeAt=0 code=-1",
        "WriteUInt32 IdentifiersSize=4 code=-1", "WriteInt32 VertexId=0 code=-1", "WriteInt32 VertexId=5 code=-1",
        "WriteInt32 VertexId=0 code=-1", "WriteInt32 VertexId=7 code=-1", "WriteUInt32 WidthsSize=0 code=-1"}},
      {"per-vertex widths, elevation, thickness and normal", {{0, 0, 0, 1, 2}, {1, 0}},
       [](QVDbPolylineImpl& p) {
         p.setClosed(true);
         p.setElevation(3);
         p.setThickness(4);
         p.setNormal(QVGeVector3d(0, 0, -1));
       },
       {"WriteSubclassMarker SubclassMarker=QvDbPolyline code=100", "WriteBool PLineGen=0 code=70",
        "WriteBool Closed=1 code=70", "WriteDouble Elevation=3 code=38", "WriteDouble Thickness=4 code=39",
        "WriteUInt32 PointsSize=2 code=90", "WritePoint2d Point=0,0 code=10", "WritePoint2d Point=1,0 code=10",
        "WriteUInt32 BulgesAtSize=0 code=90", "WriteUInt32 IdentifiersSize=0 code=-1",
        "WriteUInt32 WidthsSize=1 code=-1", "WritePoint2d Width=1,2 code=-1", "WriteVector3d Normal=0,0,-1 code=-1"}},
      {"uniform widths are the constant width", {{0, 0, 0, 2, 2}, {1, 0, 0, 2, 2}}, [](QVDbPolylineImpl&) {},
       {"WriteSubclassMarker SubclassMarker=QvDbPolyline code=100", "WriteBool PLineGen=0 code=70",
        "WriteBool Closed=0 code=70", "WriteDouble ConstWidth=2 code=43", "WriteUInt32 PointsSize=2 code=90",
        "WritePoint2d Point=0,0 code=10", "WritePoint2d Point=1,0 code=10", "WriteUInt32 BulgesAtSize=0 code=90",
        "WriteUInt32 IdentifiersSize=0 code=-1", "WriteUInt32 WidthsSize=2 code=-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbPolyline* polyline = add(c.vertices);
    c.setup(*implOf(polyline));
    qvtest::RecordingXmlFiler filer;
    polyline->WriteXmlDump(filer);
    EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbPolyline code=100"), c.elements);
  }
}

}  // namespace
