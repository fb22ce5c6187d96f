// The spatial filter: its defaults, DWG, DXF and XML forms (the inverted
// points only for filers other than files), damaged counts and groups, the
// clip extents, the safe matrices, the drawing definition with XCLIPFRAME,
// the inverted ring and the validity of clip boundaries, the extents
// calculator, and the inverted flag kept through files.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbSpatialFilter.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Ge/GeExtents2d.h>
#include <QV/Gi/GiClipBoundary.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbSpatialFilterImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/NamedObjects.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Builds an array from a braced list, so that the case tables can be written in place; an empty
// list gives an empty array.
QVGePoint2dArray pointsOf(std::initializer_list<QVGePoint2d> points) {
  QVGePoint2dArray out;
  for (const QVGePoint2d& p : points)
    out.push_back(p);
  return out;
}

// Compares within the default tolerance of isEqualTo, because the ring's points are computed and
// may differ in the last digits.
bool holds(const QVGePoint2dArray& points, const QVGePoint2d& p) {
  return std::any_of(points.begin(), points.end(), [&](const QVGePoint2d& q) { return q.isEqualTo(p); });
}

template <class T>
std::vector<T> after(const std::vector<T>& all, const T& first) {
  // The result includes the matched item itself. If nothing matches it is empty, so the size
  // assertions in the tests stop before any index is used.
  const auto at = std::find(all.begin(), all.end(), first);
  return at == all.end() ? std::vector<T>() : std::vector<T>(at, all.end());
}

// Built as a double group, which sets x, and then turned into a point by changing its kind and
// adding y.
DxfItem point2d(int code, double x, double y) {
  DxfItem item = DxfItem::ofDouble(code, x);
  item.kind = "Point2d";
  item.value[1] = y;
  return item;
}

// The shared filter belongs to no database. Tests that depend on a header variable, an owner or an
// extension dictionary create their own database and filter.
class SpatialFilter : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
  QVDbSpatialFilterImpl* impl(QVDbSpatialFilter& f) const { return QVDbSpatialFilterImpl::getImpl(&f); }
  // A filter with a triangle, both clipping planes and non-trivial matrices.
  void fill(QVDbSpatialFilterImpl* f) const {
    // The values differ from the defaults and mostly from one another, so a field that is lost or
    // swapped shows up. The enabled flag is set to false because a new filter has it true, and
    // each matrix gets its offset in another row. The inverted flag is left alone, so tests that
    // need it must set it.
    f->m_points = pointsOf({QVGePoint2d(0, 0), QVGePoint2d(4, 0), QVGePoint2d(2, 3)});
    f->m_normal = QVGeVector3d(0, 0, 1);
    f->m_origin = QVGePoint3d(1, 2, 3);
    f->m_enabled = false;
    f->m_clippingFront = true;
    f->m_frontClip = 7.5;
    f->m_clippingBack = true;
    f->m_backClip = -2.5;
    f->m_inverseBlock(0, 3) = 10;
    f->m_clipSpace(1, 3) = -20;
  }
  QVDbSpatialFilter filter;
};

// --- defaults and filing

TEST_F(SpatialFilter, ANewFilterDumpsItsDefaults) {
  qvtest::RecordingXmlFiler xml;
  impl(filter)->WriteXmlDump(xml);
  std::vector<std::string> own = after(xml.lines(), std::string("WriteSubclassMarker SubclassMarker=QvDbSpatialFilter code=100"));
  // One marker, six fields, two matrices of 12 values and the inverted flag make 32 lines. There
  // are no point lines because the count is 0. The assertion must come before the indexing below.
  ASSERT_EQ(own.size(), 1u + 6 + 24 + 1);
  EXPECT_EQ(std::vector<std::string>(own.begin() + 1, own.begin() + 6),
            (std::vector<std::string>{"WriteUInt32 PointsSize=0 code=70", "WriteVector3d Normal=0,0,0 code=210",
                                      "WritePoint3d BasePoint=0,0,0 code=11", "WriteBool Enabled=1 code=280",
                                      "WriteBool ClippingFront=0 code=281"}));
  EXPECT_EQ(own[6], "WriteBool ClippingBack=0 code=282");
  // Identity matrices, rows 0 to 2.
  for (int i = 0; i < 24; ++i) {
    // The first 12 values belong to one matrix and the next 12 to the other. Within a matrix, at /
    // 4 is the row and at % 4 the column: i = 17 gives at = 5, row 1 and column 1, so the value is
    // 1.
    const std::string name = i < 12 ? "InverseBlockRefXForm" : "ToClipSpace";
    const int at = i % 12;
    const char* value = at / 4 == at % 4 ? "1" : "0";
    EXPECT_EQ(own[7 + i], "WriteDouble " + name + "=" + value + " code=-1") << i;
  }
  EXPECT_EQ(own.back(), "WriteBool InvertedClip=0 code=290");
  EXPECT_EQ(std::count(xml.lines().begin(), xml.lines().end(), "WriteSubclassMarker SubclassMarker=QvDbFilter code=100"),
            0);
}

TEST_F(SpatialFilter, DwgRoundTripsWithTheInvertedPointsOnlyOutsideFiles) {
  fill(impl(filter));
  impl(filter)->m_inverted = true;
  // Set by hand, so that writing has points to give without computing a ring. They share no point
  // with the boundary, which would expose a mix-up of the two lists.
  impl(filter)->m_invertedPoints = pointsOf({QVGePoint2d(9, 9), QVGePoint2d(8, 8), QVGePoint2d(7, 9)});
  for (QVDB::FilerType type : {QVDB::kFileFiler, QVDB::kDeepCloneFiler}) {
    RecordingDwgFiler writer(type);
    ASSERT_EQ(filter.dwgOutFields(&writer), QVDB::eOk);
    const std::vector<std::string> lines = writer.lines();
    // The point count marks the start of the filter's own items, after the object base's part.
    const std::vector<std::string> own = after(lines, std::string("Int16 3"));
    ASSERT_GE(own.size(), 4u + 6 + 24u) << type;
    EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 10),
              (std::vector<std::string>{"Int16 3", "Point2d 0,0", "Point2d 4,0", "Point2d 2,3", "Vector3d 0,0,1",
                                        "Point3d 1,2,3", "Int16 0", "Int16 1", "Double 7.5", "Int16 1"}))
        << type;
    const bool file = type == QVDB::kFileFiler;
    // Ten items as listed, the back distance and 24 matrix values make 35. A filer other than a
    // file adds the flag, a count and three points, which makes 40.
    EXPECT_EQ(own.size(), 10u + 1 + 24 + (file ? 0 : 1 + 1 + 3)) << type;
    QVDbSpatialFilter read;
    // The reader must have the writer's type: the type decides whether a flag and inverted points
    // are expected after the matrices.
    RecordingDwgFiler reader(writer.items(), type);
    ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk) << type;
    EXPECT_EQ(reader.remaining(), 0u);
    const QVDbSpatialFilterImpl* r = impl(read);
    EXPECT_EQ(r->m_points.size(), 3u);
    EXPECT_EQ(r->m_points[2], QVGePoint2d(2, 3));
    EXPECT_EQ(r->m_origin, QVGePoint3d(1, 2, 3));
    EXPECT_FALSE(r->m_enabled);
    EXPECT_EQ(r->m_frontClip, 7.5);
    EXPECT_EQ(r->m_backClip, -2.5);
    EXPECT_EQ(r->m_inverseBlock(0, 3), 10);
    EXPECT_EQ(r->m_clipSpace(1, 3), -20);
    // The bottom row is not among the 12 values filed for each matrix, so it has to keep its
    // identity values after reading.
    EXPECT_EQ(r->m_clipSpace(3, 3), 1);
    EXPECT_EQ(r->m_inverted, !file) << type;
    EXPECT_EQ(r->m_invertedPoints.size(), file ? 0u : 3u) << type;
  }
}

TEST_F(SpatialFilter, AnAbsentClipDistanceReadsAsNoPlane) {
  impl(filter)->m_points = pointsOf({QVGePoint2d(0, 0), QVGePoint2d(1, 1)});
  // A distance without its clipping flag: the flag goes out as 0 and the 3 is not filed.
  impl(filter)->m_frontClip = 3;
  RecordingDwgFiler writer;
  filter.dwgOutFields(&writer);
  QVDbSpatialFilter read;
  // The old value shows that reading resets the distance. If it only skipped the absent item, 5
  // would survive and appear in the definition.
  impl(read)->m_frontClip = 5;
  RecordingDwgFiler reader(writer.items());
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  QVGiClipBoundary boundary;
  // Starts as the opposite of the expected value, so the check proves that getDefinition assigns
  // it.
  bool enabled = false;
  impl(read)->getDefinition(boundary, enabled, false);
  EXPECT_EQ(boundary.m_dFrontClipZ, 1e300);
  EXPECT_EQ(boundary.m_dBackClipZ, 1e300);
  EXPECT_FALSE(boundary.m_bClippingFront);
  EXPECT_TRUE(enabled);
}

TEST_F(SpatialFilter, PointCountsTheDataCannotHoldAreRefused) {
  RecordingDwgFiler base;
  // A plain object writes just the base part that precedes the filter's items, which gives the
  // damaged data a proper beginning.
  QVDbObject blank;
  blank.dwgOutFields(&base);
  // One count is below zero and one promises 40 points where the data holds a single one. Both fit
  // the 16-bit item that carries the count.
  for (short count : {static_cast<short>(-1), static_cast<short>(40)}) {
    std::vector<DwgItem> items = base.items();
    items.push_back(DwgItem::ofInt(DwgItem::Int16, count));
    items.push_back(DwgItem::ofDoubles(DwgItem::Point2d, 1, 1));
    RecordingDwgFiler reader(items);
    qvtest::clearLoggedLines();
    EXPECT_EQ(filter.dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << count;
    EXPECT_TRUE(qvtest::logged("core", "spatial filter")) << count;
    EXPECT_TRUE(impl(filter)->m_points.empty());
  }
  // The same for the inverted points of other filers.
  fill(impl(filter));
  RecordingDwgFiler writer(QVDB::kDeepCloneFiler);
  filter.dwgOutFields(&writer);
  std::vector<DwgItem> items = writer.items();
  // This filter is not inverted, so the last item is the flag. Setting it to 1 makes the reader go
  // on to a count of inverted points, and the 50 added next has no points behind it.
  items.back().integer = 1;
  items.push_back(DwgItem::ofInt(DwgItem::Int16, 50));
  RecordingDwgFiler reader(items, QVDB::kDeepCloneFiler);
  QVDbSpatialFilter read;
  EXPECT_EQ(read.dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead);
}

TEST_F(SpatialFilter, MorePointsThanSixteenBitsCountAreNotWritten) {
  impl(filter)->m_points.resize(QVDbSpatialFilterImpl::kMaxPoints + 1, QVGePoint2d(1, 1));
  RecordingDwgFiler dwg;
  EXPECT_EQ(filter.dwgOutFields(&dwg), QVDB::eInvalidInput);
  // The size is checked before anything is filed, so not even the base part goes out and no
  // half-written object is left in the stream.
  EXPECT_TRUE(dwg.items().empty());
  RecordingDxfFiler dxf;
  EXPECT_EQ(filter.dxfOutFields(&dxf), QVDB::eInvalidInput);
  EXPECT_TRUE(dxf.items().empty());
  // The limit itself is still accepted. The same writer can be used again because the refused call
  // left it empty.
  impl(filter)->m_points.resize(QVDbSpatialFilterImpl::kMaxPoints);
  EXPECT_EQ(filter.dwgOutFields(&dwg), QVDB::eOk);
}

TEST_F(SpatialFilter, DxfRoundTripsAndWritesNoInvertedFlagToFiles) {
  fill(impl(filter));
  impl(filter)->m_inverted = true;
  impl(filter)->m_invertedPoints = pointsOf({QVGePoint2d(9, 9), QVGePoint2d(8, 8), QVGePoint2d(7, 9)});
  for (QVDB::FilerType type : {QVDB::kFileFiler, QVDB::kCopyFiler}) {
    RecordingDxfFiler writer(type);
    ASSERT_EQ(filter.dxfOutFields(&writer), QVDB::eOk);
    std::vector<std::string> own;
    for (const DxfItem& item : qvtest::itemsFrom(writer, "100 String AcDbFilter", true))
      own.push_back(qvtest::describe(item));
    const bool file = type == QVDB::kFileFiler;
    // Two markers, the count, three points, normal and origin, five items for the flags and
    // distances, and 24 matrix values make 37. Other filers add the flag, a count and three
    // points, which makes 42.
    ASSERT_EQ(own.size(), 2u + 1 + 3 + 2 + 5 + 24 + (file ? 0 : 2 + 3)) << type;
    // The list runs one item into the matrices on purpose: the front distance and the matrix
    // values share group code 40, so only their place in the sequence tells them apart.
    EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 14),
              (std::vector<std::string>{"100 String AcDbFilter", "100 String AcDbSpatialFilter", "70 Int16 3",
                                        "10 Point2d 0,0", "10 Point2d 4,0", "10 Point2d 2,3", "210 Vector3d 0,0,1",
                                        "11 Point3d 1,2,3", "71 Int16 0", "72 Int16 1", "40 Double 7.5", "73 Int16 1",
                                        "41 Double -2.5", "40 Double 1"}))
        << type;
    if (!file) {
      EXPECT_EQ(std::vector<std::string>(own.end() - 5, own.end()),
                (std::vector<std::string>{"290 Bool 1", "170 Int16 3", "12 Point2d 9,9", "12 Point2d 8,8",
                                          "12 Point2d 7,9"}));
    }
    std::vector<DxfItem> groups = qvtest::itemsFrom(writer, "100 String AcDbFilter", true);
    // The recorded groups stop with the filter's last value; a group 0 is what ends the object for
    // the reader.
    groups.push_back(DxfItem::ofText(0, L"ENDSEC"));
    RecordingDxfFiler reader(groups, type);
    QVDbSpatialFilter read;
    ASSERT_EQ(read.dxfInFields(&reader), QVDB::eOk) << type;
    const QVDbSpatialFilterImpl* r = impl(read);
    EXPECT_EQ(r->m_points.size(), 3u);
    EXPECT_EQ(r->m_points[1], QVGePoint2d(4, 0));
    EXPECT_EQ(r->m_normal, QVGeVector3d(0, 0, 1));
    EXPECT_FALSE(r->m_enabled);
    EXPECT_EQ(r->m_frontClip, 7.5);
    EXPECT_EQ(r->m_backClip, -2.5);
    EXPECT_EQ(r->m_inverseBlock(0, 3), 10);
    EXPECT_EQ(r->m_clipSpace(1, 3), -20);
    EXPECT_EQ(r->m_inverted, !file);
    EXPECT_EQ(r->m_invertedPoints.size(), file ? 0u : 3u);
  }
}

TEST_F(SpatialFilter, DamagedDxfGroupsNeitherOverrunNorStopTheRead) {
  struct Case {
    const char* what;
    std::vector<DxfItem> groups;
    QVDB::ErrorStatus status;
    unsigned points;
    bool inverted;
    // The value expected in m_clipSpace(2, 3), the last of the 24 to be filled.
    double lastClip;
  };
  std::vector<DxfItem> transforms;
  // Counting from 1 to 24 makes each value name its place, so a final 24 shows that all of them
  // landed where they belong.
  for (int i = 0; i < 24; ++i)
    transforms.push_back(DxfItem::ofDouble(40, i + 1));
  // Puts the marker ahead of the groups and the transform values and group 0 behind them, so each
  // case lists just what is special about it.
  const auto with = [](std::vector<DxfItem> groups, const std::vector<DxfItem>& tail) {
    groups.insert(groups.begin(), DxfItem::ofText(100, L"AcDbSpatialFilter"));
    groups.insert(groups.end(), tail.begin(), tail.end());
    groups.push_back(DxfItem::ofText(0, L"ENDSEC"));
    return groups;
  };
  std::vector<DxfItem> broken = transforms;
  // The sixth matrix value is replaced by a group 290, which elsewhere carries the inverted flag.
  broken[5] = DxfItem::ofInt(290, 1, "Bool");
  // Surplus points are dropped without an error, as are points that come before a count, while a
  // negative count is an error. In the last case the matrices are given up and the foreign group
  // is still read for what it is: the inverted flag turns true and m_clipSpace(2, 3) keeps the
  // identity's 0.
  const Case cases[] = {
      {"more points than counted",
       with({DxfItem::ofInt(70, 2), point2d(10, 1, 1), point2d(10, 2, 2), point2d(10, 3, 3), point2d(10, 4, 4),
             DxfItem::ofInt(73, 0)},
            transforms),
       QVDB::eOk, 2, false, 24},
      {"points before their count",
       with({point2d(10, 1, 1), DxfItem::ofInt(73, 0)}, transforms), QVDB::eOk, 0, false, 24},
      {"a negative count",
       with({DxfItem::ofInt(70, -3), point2d(10, 1, 1), DxfItem::ofInt(73, 0)}, transforms), QVDB::eBadDxfSequence,
       0, false, 24},
      {"a transform value of another group",
       with({DxfItem::ofInt(70, 1), point2d(10, 1, 1), DxfItem::ofInt(73, 0)}, broken), QVDB::eBadDxfSequence, 1,
       true, 0},
  };
  for (const Case& c : cases) {
    QVDbSpatialFilter read;
    RecordingDxfFiler reader(c.groups);
    EXPECT_EQ(read.dxfInFields(&reader), c.status) << c.what;
    // Whether it succeeds or reports an error, the read runs on to the end of the object and
    // leaves one item, the closing group 0.
    EXPECT_EQ(reader.remaining(), 1u) << c.what;
    const QVDbSpatialFilterImpl* r = impl(read);
    EXPECT_EQ(r->m_points.size(), c.points) << c.what;
    EXPECT_EQ(r->m_inverted, c.inverted) << c.what;
    EXPECT_EQ(r->m_clipSpace(2, 3), c.lastClip) << c.what;
  }
}

// --- the clip

TEST_F(SpatialFilter, TheClipExtentsSpanThePointsBetweenThePlanes) {
  struct Case {
    bool back, front;
    double backClip, frontClip;
    QVGePoint3d low, high;
  };
  // The points are (1, 2) and (5, -3), so neither is itself the lowest or highest corner: the low
  // one is (1, -3) and the high one (5, 2). A side without a plane reaches to 1e300, and the third
  // case shows that a front distance of 7 counts for nothing while its flag is off.
  const Case cases[] = {
      {false, false, 0, 0, QVGePoint3d(1, -3, -1e300), QVGePoint3d(5, 2, 1e300)},
      {true, true, -2, 7, QVGePoint3d(1, -3, -2), QVGePoint3d(5, 2, 7)},
      {true, false, -2, 7, QVGePoint3d(1, -3, -2), QVGePoint3d(5, 2, 1e300)},
  };
  for (const Case& c : cases) {
    QVDbSpatialFilter f;
    impl(f)->m_points = pointsOf({QVGePoint2d(1, 2), QVGePoint2d(5, -3)});
    impl(f)->m_clippingBack = c.back;
    impl(f)->m_clippingFront = c.front;
    impl(f)->m_backClip = c.backClip;
    impl(f)->m_frontClip = c.frontClip;
    const QVGeExtents3d& extents = impl(f)->clipExtents();
    EXPECT_EQ(extents.minPoint(), c.low);
    EXPECT_EQ(extents.maxPoint(), c.high);
    // Kept once computed.
    impl(f)->m_points.push_back(QVGePoint2d(100, 100));
    EXPECT_EQ(impl(f)->clipExtents().maxPoint(), c.high);
  }
  impl(filter)->m_points = pointsOf({QVGePoint2d(1, 2)});
  EXPECT_EQ(qvtest::thrownText([&] { impl(filter)->clipExtents(); }),
            "Cannot get clip extents: at least two points are required.");
}

TEST_F(SpatialFilter, SingularMatricesAreReplacedByTheIdentity) {
  QVGeMatrix3d zero;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      zero(r, c) = 0;
  // Starts as the identity. With these two changes the first and second columns are both (1, 0,
  // 0), so the matrix flattens space and has no inverse.
  QVGeMatrix3d parallel;
  parallel(0, 1) = 1;
  parallel(1, 1) = 0;
  // Shifts by 5 and doubles y. Its determinant is 2, so it can be inverted and must come back
  // unchanged.
  QVGeMatrix3d moved;
  moved(0, 3) = 5;
  moved(1, 1) = 2;
  struct Case {
    QVGeMatrix3d matrix;
    QVGeMatrix3d safe;
  };
  const Case cases[] = {{zero, QVGeMatrix3d::kIdentity}, {parallel, QVGeMatrix3d::kIdentity}, {moved, moved}};
  for (const Case& c : cases) {
    // Both matrices get the same value because each of the two getters does its own check.
    impl(filter)->m_clipSpace = c.matrix;
    impl(filter)->m_inverseBlock = c.matrix;
    EXPECT_EQ(impl(filter)->getSafeClipMatrix(), c.safe);
    EXPECT_EQ(impl(filter)->getSafeInvBlockMatrix(), c.safe);
  }
}

TEST_F(SpatialFilter, TheDefinitionDrawsTheFrameAsXclipframeSays) {
  QVDbDatabase db(false, false);
  QVDbObjectId id;
  // The filter has to live in the database, since the frame setting is taken from that database's
  // header.
  auto* resident = new QVDbSpatialFilter;
  ASSERT_EQ(db.addAcDbObject(id, resident), QVDB::eOk);
  fill(impl(*resident));
  struct Case {
    short frame;
    bool display, plot;
  };
  // 0 draws no frame, 1 draws it on screen and in plots, 2 on screen only.
  const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}};
  for (const Case& c : cases) {
    QVDbDatabaseImpl::getImpl(&db)->header().m_XCLIPFRAME = c.frame;
    for (bool forPlot : {false, true}) {
      QVGiClipBoundary boundary;
      // Starts true while the filled filter is disabled, so the false expected below must have
      // been assigned.
      bool enabled = true;
      impl(*resident)->getDefinition(boundary, enabled, forPlot);
      EXPECT_EQ(boundary.m_bDrawBoundary, forPlot ? c.plot : c.display) << c.frame << forPlot;
      EXPECT_FALSE(enabled);
      EXPECT_EQ(boundary.m_Points.size(), 3u);
      EXPECT_EQ(boundary.m_ptPoint, QVGePoint3d(1, 2, 3));
      EXPECT_EQ(boundary.m_vNormal, QVGeVector3d(0, 0, 1));
      EXPECT_TRUE(boundary.m_bClippingFront && boundary.m_bClippingBack);
      EXPECT_EQ(boundary.m_dFrontClipZ, 7.5);
      EXPECT_EQ(boundary.m_dBackClipZ, -2.5);
      EXPECT_EQ(boundary.m_xToClipSpace(1, 3), -20);
      EXPECT_EQ(boundary.m_xInverseBlockRefXForm(0, 3), 10);
    }
  }
  // Without a database the frame is never drawn.
  fill(impl(filter));
  QVGiClipBoundary boundary;
  // Set beforehand to show that the call clears the flag and does not merely leave it untouched.
  boundary.m_bDrawBoundary = true;
  bool enabled = true;
  impl(filter)->getDefinition(boundary, enabled, false);
  EXPECT_FALSE(boundary.m_bDrawBoundary);
}

// --- the inverted ring

TEST_F(SpatialFilter, ClipBoundariesAreValidWithThreeCornersAndNoCrossing) {
  struct Case {
    const char* what;
    QVGePoint2dArray points;
    bool valid;
  };
  // A last point equal to the first closes the ring and is not a corner of its own. The closed
  // triangle has four points and three corners, whereas two points closed have three points and
  // only two corners. In the bow tie the segment from (0, 0) to (2, 2) meets the one from (2, 0)
  // to (0, 2) at (1, 1).
  const Case cases[] = {
      {"empty", pointsOf({}), false},
      {"two points", pointsOf({QVGePoint2d(0, 0), QVGePoint2d(1, 1)}), false},
      {"a triangle", pointsOf({QVGePoint2d(0, 0), QVGePoint2d(1, 0), QVGePoint2d(0, 1)}), true},
      {"a closed triangle", pointsOf({QVGePoint2d(0, 0), QVGePoint2d(1, 0), QVGePoint2d(0, 1), QVGePoint2d(0, 0)}),
       true},
      {"two points closed", pointsOf({QVGePoint2d(0, 0), QVGePoint2d(1, 0), QVGePoint2d(0, 0)}), false},
      {"a bow tie", pointsOf({QVGePoint2d(0, 0), QVGePoint2d(2, 2), QVGePoint2d(2, 0), QVGePoint2d(0, 2)}), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qvgiIsValidClipBoundary(c.points), c.valid) << c.what;
}

TEST_F(SpatialFilter, TheInvertedRingGoesRoundTheBoxAndTheWholeBoundary) {
  struct Case {
    const char* what;
    QVGePoint2dArray boundary;
    // The points of the boundary the ring must run through.
    QVGePoint2dArray through;
  };
  const QVGeExtents2d box(QVGePoint2d(0, 0), QVGePoint2d(10, 10));
  // Two points stand for opposite corners of a rectangle, so (2, 3) and (6, 8) must give a ring
  // through all four corners. The square's top edge lies 1 below the box and its other sides are 3
  // or 4 away.
  const Case cases[] = {
      {"a rectangle of two points", pointsOf({QVGePoint2d(2, 3), QVGePoint2d(6, 8)}),
       pointsOf({QVGePoint2d(2, 8), QVGePoint2d(6, 8), QVGePoint2d(6, 3), QVGePoint2d(2, 3)})},
      {"a square nearest the top", pointsOf({QVGePoint2d(3, 4), QVGePoint2d(3, 9), QVGePoint2d(7, 9), QVGePoint2d(7, 4)}),
       pointsOf({QVGePoint2d(3, 4), QVGePoint2d(3, 9), QVGePoint2d(7, 9), QVGePoint2d(7, 4)})},
      // The first vertex is nearest and the slit meets the closing segment.
      {"a quadrilateral", pointsOf({QVGePoint2d(1, 5), QVGePoint2d(5, 9), QVGePoint2d(9, 5), QVGePoint2d(1.5, 1)}),
       pointsOf({QVGePoint2d(1, 5), QVGePoint2d(5, 9), QVGePoint2d(9, 5), QVGePoint2d(1.5, 1)})},
  };
  for (const Case& c : cases) {
    QVGePoint2dArray ring;
    EXPECT_TRUE(qvdbComputeInvertedClip(c.boundary, box, ring)) << c.what;
    for (const QVGePoint2d& p : c.through)
      EXPECT_TRUE(holds(ring, p)) << c.what << " " << p.x << "," << p.y;
    for (const QVGePoint2d& corner : {QVGePoint2d(0, 0), QVGePoint2d(0, 10), QVGePoint2d(10, 10), QVGePoint2d(10, 0)})
      EXPECT_TRUE(holds(ring, corner)) << c.what;
    // The ring is one closed line made of the box, the boundary and a slit joining them. It has to
    // pass the same check as an ordinary boundary, so the slit may cross neither part.
    EXPECT_TRUE(qvgiIsValidClipBoundary(ring)) << c.what;
    // Bounds the extra points: a boundary of four corners may give at most 11, of which four are
    // the corners of the box.
    EXPECT_LE(ring.size(), c.through.size() + 7) << c.what;
  }
  QVGePoint2dArray none;
  // An empty boundary has no vertex to start the slit from and is treated as a caller's mistake,
  // by exception and not by a false result.
  EXPECT_THROW(qvdbComputeInvertedClip(QVGePoint2dArray(), box, none), std::logic_error);
}

TEST_F(SpatialFilter, TheInvertedPointsAreKeptOnceComputed) {
  // Too few points: the boundary, nothing kept.
  impl(filter)->m_points = pointsOf({QVGePoint2d(1, 1)});
  EXPECT_EQ(impl(filter)->invertedClip().size(), 1u);
  EXPECT_TRUE(impl(filter)->m_invertedPoints.empty());
  impl(filter)->m_points = pointsOf({QVGePoint2d(3, 4), QVGePoint2d(3, 9), QVGePoint2d(7, 9), QVGePoint2d(7, 4)});
  impl(filter)->m_inverted = true;
  // A copy, so the size compared further down is that of the first result, whatever happens to the
  // filter in between.
  const QVGePoint2dArray first = impl(filter)->invertedClip();
  EXPECT_FALSE(impl(filter)->m_invertedPoints.empty());
  // Two outcomes are allowed: a result as long as the boundary, or a ring that is a valid clip
  // boundary.
  EXPECT_TRUE(first.size() == impl(filter)->m_points.size() || qvgiIsValidClipBoundary(first));
  // The boundary now has five points, but the kept result is returned unchanged. Code that edits
  // the points of an inverted filter has to clear m_invertedPoints to get a new ring.
  impl(filter)->m_points.push_back(QVGePoint2d(5, 1));
  EXPECT_EQ(impl(filter)->invertedClip().size(), first.size());
  QVGiClipBoundary boundary;
  bool enabled = false;
  // For an inverted filter the definition carries the inverted points in place of the boundary
  // itself.
  impl(filter)->getDefinition(boundary, enabled, false);
  EXPECT_EQ(boundary.m_Points.size(), first.size());
}

TEST_F(SpatialFilter, AFilterWhoseOwnerBelongsToAReferenceIsMeasuredWithoutItsClip) {
  // Class registration is shared by the whole process. Remembering whether the class was there
  // lets the test remove it at the end only if it added it.
  const bool registered = dwgClassMapDesc(L"AcDbBlockReference") != nullptr;
  if (!registered)
    newQVRxClass(L"AcDbBlockReference", QVDbEntity::desc(), nullptr, 20, 0, 0, L"INSERT", L"", 0);
  struct Reference : QVDbEntity {
    // Reports the block reference class by looking it up by name at each call, since the class may
    // be registered only while the test runs.
    QVRxClass* isA() const override { return dwgClassMapDesc(L"AcDbBlockReference"); }
  };
  QVDbDatabase db(false, false);
  QVDbObjectId referenceId;
  auto* reference = new Reference;
  ASSERT_EQ(db.addAcDbObject(referenceId, reference), QVDB::eOk);
  ASSERT_EQ(reference->createExtensionDictionary(), QVDB::eOk);
  auto* dictionary = reference->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  auto* held = new QVDbSpatialFilter;
  // Makes the chain the filter climbs: its owner is the extension dictionary, and that
  // dictionary's owner is the reference.
  dictionary->setAt(L"SPATIAL", held);
  fill(impl(*held));
  impl(*held)->m_inverted = true;
  impl(*held)->m_enabled = true;
  // The message shows how far the call got: the filter found the reference and began to measure it
  // with the extents calculator, whose setContext throws.
  EXPECT_EQ(qvtest::thrownText([&] { impl(*held)->invertedClip(); }), qvtest::notImplementedText("setContext"));
  // The call was left by an exception, and the filter must still be inverted and enabled
  // afterwards. Any change made to the flags for the measuring has to be undone on that path too.
  EXPECT_TRUE(impl(*held)->m_inverted);
  EXPECT_TRUE(impl(*held)->m_enabled);
  if (!registered)
    deleteQVRxClass(dwgClassMapDesc(L"AcDbBlockReference"));
}

TEST_F(SpatialFilter, TheCalculatorGrowsWhatItGathered) {
  struct Case {
    bool empty, grow;
    QVGePoint3d low, high;
  };
  // Without the grow flag each side moves out by a twentieth of the size in its direction: a width
  // of 10 gives 0.5, so x runs from -0.5 to 10.5, a height of 2 gives 0.1, and a depth of 0 leaves
  // z at 3. With the flag each side moves by 1e10. An empty calculator yields the origin twice.
  const Case cases[] = {
      {true, false, QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 0)},
      {false, false, QVGePoint3d(-0.5, 1.9, 3), QVGePoint3d(10.5, 4.1, 3)},
      {false, true, QVGePoint3d(-1e10, 2 - 1e10, 3 - 1e10), QVGePoint3d(10 + 1e10, 4 + 1e10, 3 + 1e10)},
  };
  for (const Case& c : cases) {
    QVGiFastExtCalcForSpatialFilter calculator;
    // The extents are set directly, because draw, which would gather them, throws.
    if (!c.empty)
      calculator.m_extents.set(QVGePoint3d(0, 2, 3), QVGePoint3d(10, 4, 3));
    calculator.m_grow = c.grow;
    QVGeExtents3d extents;
    calculator.getExtents(extents);
    EXPECT_TRUE(extents.minPoint().isEqualTo(c.low, QVGeTol(1e-9)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(c.high, QVGeTol(1e-9)));
  }
  QVGiFastExtCalcForSpatialFilter calculator;
  EXPECT_EQ(qvtest::thrownText([&] { calculator.setContext(nullptr); }), qvtest::notImplementedText("setContext"));
  EXPECT_EQ(qvtest::thrownText([&] { calculator.draw(nullptr); }), qvtest::notImplementedText("draw"));
}

// --- the inverted flag through files

TEST_F(SpatialFilter, TheInvertedFlagTravelsInTheRoundTripXrecord) {
  QVDbDatabase db(false, false);
  qvtest::addNamedObjectsDictionary(db);
  QVDbObjectId id;
  auto* saved = new QVDbSpatialFilter;
  ASSERT_EQ(db.addAcDbObject(id, saved), QVDB::eOk);
  // The DWG and DXF file forms leave this flag out, so convertOnSave has to put it elsewhere: into
  // an xrecord in the filter's extension dictionary, which it creates when there is none.
  impl(*saved)->m_inverted = true;
  // Repeated saves keep one section.
  for (int i = 0; i < 2; ++i)
    impl(*saved)->convertOnSave(saved, QVDB::kDwg, QVDB::kDHL_1032);
  auto* extension = saved->extensionDictionary().openObject<QVDbDictionary>();
  ASSERT_NE(extension, nullptr);
  QVDbObjectId xrecordId;
  ASSERT_EQ(extension->getAt(L"ACAD_XREC_ROUNDTRIP", xrecordId), QVDB::eOk);
  auto* xrecord = xrecordId.openObject<QVDbXrecord>();
  ASSERT_NE(xrecord, nullptr);
  resbuf* chain = nullptr;
  // The chain is allocated for the caller, who must release it with relRb, and only after the
  // items have been counted.
  xrecord->rbChain(&chain);
  int items = 0;
  for (resbuf* rb = chain; rb != nullptr; rb = rb->next)
    ++items;
  relRb(chain);
  // Two items after two saves. Had the second save appended a section of its own, the count would
  // be higher.
  EXPECT_EQ(items, 2);

  // A filter read from the file takes the flag back and drops the xrecord.
  impl(*saved)->m_inverted = false;
  impl(*saved)->convertOnLoad(saved, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_TRUE(impl(*saved)->m_inverted);
  EXPECT_TRUE(xrecordId.isErased());
  // With its only entry gone the extension dictionary goes as well, so a filter that went through
  // a file is left as it was before saving.
  EXPECT_TRUE(saved->extensionDictionary().isNull());

  // A filter that is not inverted leaves no xrecord.
  impl(*saved)->m_inverted = false;
  impl(*saved)->convertOnSave(saved, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_TRUE(saved->extensionDictionary().isNull());
}

}  // namespace
