// The radial, angular, ordinate, jogged radius and arc length dimensions:
// their classes, a new one's values, the order of their DWG fields and a
// record read back, the DXF groups written and read (groups of other kinds
// skipped, a missing section), the XML dump after the common part, and the
// operations that are not implemented.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/Db3PointAngularDimension.h>
#include <QV/Db/DbArcDimension.h>
#include <QV/Db/DbDiametricDimension.h>
#include <QV/Db/DbOrdinateDimension.h>
#include <QV/Db/DbRadialDimension.h>
#include <QV/Db/DbRadialDimensionLarge.h>

#include "Dimensions/Db2LineAngularDimensionImpl.h"
#include "Dimensions/DbArcDimensionImpl.h"
#include "Dimensions/DbDiametricDimensionImpl.h"
#include "Dimensions/DbOrdinateDimensionImpl.h"
#include "Dimensions/DbRadialDimensionLargeImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DimensionDrawing.h"
#include "support/EntityRecords.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Gives the common implementation of any kind, for the values the public classes do not show, such
// as the type flag and the definition point.
QVDbDimensionImpl* implOf(const QVDbDimension* dimension) { return QVDbDimensionImpl::getImpl(dimension); }

// The helpers cut away the common dimension part in each of the three formats, so that the tests
// can state just what a kind adds. Google Test builds a new fixture for every test, so the drawing
// never carries dimensions over from one test to the next.
class DimensionKindsFilingTest : public ::testing::Test {
 protected:
  // Everything after the common part of the DWG record.
  std::unique_ptr<QVDwgFileSplitStream> kindFields(const QVDbDimension& dim, qvtest::Record& record) {
    // The record is an out parameter filled for the caller; the stream that is returned reads what
    // was filed into it.
    record = qvtest::entityRecord(drawing, dim, 33);
    auto fields = qvtest::kindFields(drawing, record);
    // These reads throw the common part away. A DWG record has no tags, so their types and order
    // must mirror the writer exactly: one read too many or too few shifts every field after it,
    // and the kind's tests then fail on values that were filed correctly.
    fields->ReadInt8();
    fields->ReadR13Extrusion();
    fields->ReadPoint2d();
    fields->ReadDouble();
    fields->ReadUInt8();
    fields->ReadString();
    for (int i = 0; i < 6; ++i)
      fields->ReadDouble();
    fields->ReadInt32();
    fields->ReadInt32();
    fields->ReadDouble();
    fields->ReadDouble();
    fields->ReadBool();
    fields->ReadBool();
    fields->ReadBool();
    fields->ReadPoint2d();
    // The two ids close the common part; the next read on the returned stream is the kind's first
    // field.
    fields->ReadHardPointerId();
    fields->ReadHardPointerId();
    return fields;
  }
  // The record of `dim` read into `back`, all of it.
  void readBack(const QVDbDimension& dim, QVDbDimension* back, int version = 33) {
    // Set by the copy to tell whether the record was consumed entirely. A reader that stops early
    // could still deliver the right values, which is why it is checked besides the status.
    bool whole = false;
    // A failed assertion in a helper returns from the helper only, so the calling test goes on and
    // its own checks report as well.
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, dim, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
  }
  // Index 0 of the result is the line named by from, and the groups follow in the order they were
  // written; the tests rely on these positions.
  Lines dxfOut(const QVDbDimension* dim, const char* from) {
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(33));
    EXPECT_EQ(QVDbObjectImpl::getImpl(dim)->dxfOutFields(&filer), QVDB::eOk);
    return linesFrom(filer.lines(), from);
  }
  // The common section with group 10 at (1,2,3), then the kind's items.
  void dxfIn(QVDbDimension* dim, std::vector<DxfItem> kind, int flags = 32, size_t left = 0) {
    // Every kind gets the same group 10, so the tests can tell by (1,2,3) which property the kind
    // takes from the common definition point.
    std::vector<DxfItem> items = {DxfItem::ofText(100, QVDB::String(L"AcDbDimension")),
                                  dxfTriple(10, "Point3d", 1, 2, 3), DxfItem::ofInt(70, flags, "Int16")};
    items.insert(items.end(), kind.begin(), kind.end());
    // The filer replays the items in order; what the reader has not taken by the end is counted by
    // remaining.
    RecordingDxfFiler filer(items);
    filer.setController(&drawing.controller(33));
    ASSERT_EQ(QVDbObjectImpl::getImpl(dim)->dxfInFields(&filer), QVDB::eOk);
    // With the default of 0 the kind must consume its whole input. A reader that gives up on a
    // group it does not know would leave items behind and fail here.
    EXPECT_EQ(filer.remaining(), left);
  }
  // First cuts the dump down to the part from the base class marker on, then drops lines until the
  // marker of a derived class appears. From there everything is kept to the end, so items written
  // after the expected ones are noticed too.
  Lines xmlAfterBase(QVDbDimension* dim) {
    qvtest::RecordingXmlFiler filer;
    dim->WriteXmlDump(filer);
    const Lines all = linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbDimension code=100");
    Lines kind;
    bool after = false;
    for (const std::string& line : all) {
      // The blank after the name belongs to the search: the marker line goes on with " code=100",
      // so only the base class itself matches and not a longer name that begins the same way.
      if (line.rfind("WriteSubclassMarker", 0) == 0 && line.find("QvDbDimension ") == std::string::npos)
        after = true;
      if (after)
        kind.push_back(line);
    }
    return kind;
  }

  qvtest::DimensionDrawing drawing;
};

// --- classes

TEST_F(DimensionKindsFilingTest, EachKindIsRegisteredWithItsValues) {
  // One row holds what a class must report about itself. A type of 0 stands for the two classes
  // without a fixed DWG type number, and a null application name means that it is not checked.
  struct Row {
    QVRxClass* cls;
    unsigned short type;
    const wchar_t* name;
    const wchar_t* dxfName;
    int proxyFlags;
    int dwgVersion;
    const wchar_t* appName;
    int typeFlag;
  };
  const Row rows[] = {
      {QVDbOrdinateDimension::desc(), 20, L"AcDbOrdinateDimension", L"DIMENSION", 0, 19, nullptr, 6},
      {QVDb3PointAngularDimension::desc(), 23, L"AcDb3PointAngularDimension", L"DIMENSION", 0, 19, nullptr, 5},
      {QVDb2LineAngularDimension::desc(), 24, L"AcDb2LineAngularDimension", L"DIMENSION", 0, 19, nullptr, 2},
      {QVDbRadialDimension::desc(), 25, L"AcDbRadialDimension", L"DIMENSION", 0, 19, nullptr, 4},
      {QVDbDiametricDimension::desc(), 26, L"AcDbDiametricDimension", L"DIMENSION", 0, 19, nullptr, 3},
      {QVDbArcDimension::desc(), 0, L"AcDbArcDimension", L"ARC_DIMENSION", 1025, 25, L"ObjectDBX Classes", 8},
      {QVDbRadialDimensionLarge::desc(), 0, L"AcDbRadialDimensionLarge", L"LARGE_RADIAL_DIMENSION", 1025, 25,
       L"ObjectDBX Classes", 9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(QVDB::String(row.name).c_str());
    ASSERT_NE(row.cls, nullptr);
    EXPECT_EQ(getDwgType(row.cls), row.type);
    EXPECT_EQ(row.cls->name(), row.name);
    EXPECT_EQ(row.cls->dxfName(), row.dxfName);
    // All seven hang directly below the common dimension class. The diametric one does so too,
    // although its implementation shares that of the radius.
    EXPECT_EQ(row.cls->myParent(), QVDbDimension::desc());
    EXPECT_EQ(row.cls->proxyFlags(), row.proxyFlags);
    QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
    EXPECT_EQ(static_cast<int>(row.cls->getClassVersion(&maintenance)), row.dwgVersion);
    EXPECT_EQ(static_cast<int>(maintenance), 0);
    if (row.appName != nullptr) {
      EXPECT_TRUE(row.cls->appName() == QVDB::String(row.appName)) << row.cls->appName().c_str();
    }
    QVDB::String xml = row.name;
    // The first four characters are replaced: "AcDbArcDimension" loses "AcDb" and becomes
    // "QvDbArcDimension".
    EXPECT_EQ(row.cls->xmlName(), QVDB::String(L"QvDb") + xml.substr(4));
    EXPECT_EQ(dwgClassMapDesc(QVDB::String(row.name)), row.type != 0 ? dwgClassMapDesc(QVDB::String(row.name))
                                                                       : row.cls);
    // The object is made through the class description alone and never joins a drawing, so the
    // smart pointer owns it.
    std::unique_ptr<QVRxObject> made(row.cls->create());
    auto* dim = dynamic_cast<QVDbDimension*>(made.get());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->isA(), row.cls);
    // queryX must answer for the class itself and for its parent, and with the same object both
    // times.
    EXPECT_EQ(dim->queryX(row.cls), dim);
    EXPECT_EQ(dim->queryX(QVDbDimension::desc()), dim);
    EXPECT_EQ(implOf(dim)->getDimTypeFlag(), row.typeFlag);
  }
}

// The class registry is shared by all tests of the process, so each rxUninit here has to be
// followed by its rxInit; otherwise later tests would find the class missing.
TEST_F(DimensionKindsFilingTest, UninitialisingRemovesTheClassAndInitialisingBringsItBack) {
  // By DWG type and by name: both descriptions of a typed class go.
  QVDbRadialDimension::rxUninit();
  EXPECT_EQ(QVDbRadialDimension::desc(), nullptr);
  EXPECT_FALSE(QVDbCoreModule::isRegistered(L"AcDbRadialDimension"));
  QVDbRadialDimension::rxInit();
  ASSERT_NE(QVDbRadialDimension::desc(), nullptr);
  // The DWG type must come back together with the name, as a typed class is found by either.
  EXPECT_EQ(getDwgType(QVDbRadialDimension::desc()), 25);
  QVDbArcDimension::rxUninit();
  EXPECT_FALSE(QVDbCoreModule::isRegistered(L"AcDbArcDimension"));
  QVDbArcDimension::rxInit(nullptr);
  ASSERT_NE(QVDbArcDimension::desc(), nullptr);
  EXPECT_EQ(QVDbArcDimension::desc()->proxyFlags(), 1025u);
  // Creating an object shows that the new description has its factory again and not just its name
  // and flags.
  std::unique_ptr<QVRxObject> made(QVDbArcDimension::desc()->create());
  EXPECT_NE(dynamic_cast<QVDbArcDimension*>(made.get()), nullptr);
}

// The dimensions live on the stack and belong to no drawing, so the values come from the
// constructors alone.
TEST_F(DimensionKindsFilingTest, NewDimensionsStartAtTheOrigin) {
  QVDbRadialDimension radial;
  EXPECT_EQ(radial.center(), QVGePoint3d::kOrigin);
  EXPECT_EQ(radial.chordPoint(), QVGePoint3d::kOrigin);
  EXPECT_EQ(radial.leaderLength(), 0.0);
  EXPECT_FALSE(radial.extArcOn());
  // The centre and the chord point coincide, which makes the radius 0 rather than an unset value.
  EXPECT_EQ(radial.measurement(), 0.0);
  QVDbDiametricDimension diametric;
  EXPECT_EQ(diametric.farChordPoint(), QVGePoint3d::kOrigin);
  // Read through the implementation because the public leaderLength of the diametric kind throws,
  // as the next test checks.
  EXPECT_EQ(QVDbDiametricDimensionImpl::getImpl(&diametric)->leaderLength(), 0.0);
  QVDbOrdinateDimension ordinate;
  // A new ordinate measures along Y until useXAxis is called.
  EXPECT_TRUE(ordinate.isUsingYAxis());
  EXPECT_FALSE(ordinate.isUsingXAxis());
  EXPECT_EQ(ordinate.definingPoint(), QVGePoint3d::kOrigin);
  QVDbRadialDimensionLarge jogged;
  // The public centre and chord point of the jogged kind throw as not implemented, so its points
  // are read through the implementation.
  const auto* large = QVDbRadialDimensionLargeImpl::getImpl(&jogged);
  EXPECT_EQ(large->center(), QVGePoint3d::kOrigin);
  EXPECT_EQ(large->jogPoint(), QVGePoint3d::kOrigin);
  EXPECT_EQ(jogged.measurement(), 0.0);
  QVDbArcDimension arc;
  EXPECT_FALSE(arc.isPartial());
  EXPECT_FALSE(arc.hasLeader());
  EXPECT_EQ(arc.arcEndParam(), 0.0);
  QVDb2LineAngularDimension twoLine;
  EXPECT_EQ(twoLine.arcPoint(), QVGePoint3d::kOrigin);
  EXPECT_EQ(twoLine.xLine2End(), QVGePoint3d::kOrigin);
}

// These calls must throw with a text that names the method, rather than return a made-up value.
// Code that needs the values has to go through the implementation class, as the other tests here
// do.
TEST_F(DimensionKindsFilingTest, TheOperationsThatAreNotImplementedSaySo) {
  auto* diametric = drawing.add<QVDbDiametricDimension>();
  auto* jogged = drawing.add<QVDbRadialDimensionLarge>();
  auto* radial = drawing.add<QVDbRadialDimension>();
  auto* ordinate = drawing.add<QVDbOrdinateDimension>();
  auto* arc = drawing.add<QVDbArcDimension>();
  // Each call is paired with the method name its message must carry. The same name may occur more
  // than once, because each class has its own override.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"leaderLength", [&] { diametric->leaderLength(); }},
      {"setLeaderLength", [&] { diametric->setLeaderLength(1.0); }},
      {"extArcStartAngle", [&] { diametric->extArcStartAngle(); }},
      {"setExtArcEndAngle", [&] { diametric->setExtArcEndAngle(1.0); }},
      {"center", [&] { jogged->center(); }},
      {"chordPoint", [&] { jogged->chordPoint(); }},
      {"jogAngle", [&] { jogged->jogAngle(); }},
      {"setJogAngle", [&] { jogged->setJogAngle(1.0); }},
      {"overrideCenter", [&] { jogged->overrideCenter(); }},
      {"setTextPositionPP", [&] { jogged->setTextPositionPP(QVGePoint3d()); }},
      {"QVDbRadialDimensionLarge",
       [] {
         QVDbRadialDimensionLarge dim(QVGePoint3d(), QVGePoint3d(), QVGePoint3d(), QVGePoint3d(), 0.5, L"",
                                      QVDbObjectId());
       }},
      {"subGetClassID", [&] { radial->subGetClassID(nullptr); }},
      {"subGetClassID", [&] { ordinate->subGetClassID(nullptr); }},
      {"subGetClassID", [&] { arc->subGetClassID(nullptr); }},
  };
  for (const auto& c : cases) {
    // thrownText runs the call and gives the text of what it throws, so both a call that returns
    // and one that names another method fail.
    EXPECT_EQ(qvtest::thrownText(c.second), qvtest::notImplementedText(c.first)) << c.first;
  }
}

// --- DWG

TEST_F(DimensionKindsFilingTest, EachKindFilesItsPointsInItsOwnOrder) {
  // Every point has three equal coordinates and each point of a dimension has a different number,
  // so any two fields filed in the wrong order show up as a wrong value.
  auto* radial = drawing.add<QVDbRadialDimension>();
  radial->setCenter(QVGePoint3d(1, 1, 1));
  radial->setChordPoint(QVGePoint3d(2, 2, 2));
  radial->setLeaderLength(3.5);
  auto* diametric = drawing.add<QVDbDiametricDimension>();
  // For this kind the far chord point is the common definition point. It gets 1 and the chord
  // point 2, and the record is expected to start with 2.
  diametric->setFarChordPoint(QVGePoint3d(1, 1, 1));
  diametric->setChordPoint(QVGePoint3d(2, 2, 2));
  // Set through the shared radial implementation, because the public setter of the diametric kind
  // throws.
  QVDbRadialDimensionImpl::getImpl(diametric)->setLeaderLength(3.5);
  auto* threePoint = drawing.add<QVDb3PointAngularDimension>();
  threePoint->setArcPoint(QVGePoint3d(1, 1, 1));
  threePoint->setXLine1Point(QVGePoint3d(2, 2, 2));
  threePoint->setXLine2Point(QVGePoint3d(3, 3, 3));
  threePoint->setCenterPoint(QVGePoint3d(4, 4, 4));
  auto* ordinate = drawing.add<QVDbOrdinateDimension>();
  ordinate->setOrigin(QVGePoint3d(1, 1, 1));
  ordinate->setDefiningPoint(QVGePoint3d(2, 2, 2));
  ordinate->setLeaderEndPoint(QVGePoint3d(3, 3, 3));
  // The axis is filed as a raw byte after the points: 1 for X. As a new ordinate uses Y, the 1 can
  // only come from this call.
  ordinate->useXAxis();
  auto* jogged = drawing.add<QVDbRadialDimensionLarge>();
  auto* joggedImpl = QVDbRadialDimensionLargeImpl::getImpl(jogged);
  // The centre is also the jogged kind's definition point and goes first in the record.
  joggedImpl->setCenter(QVGePoint3d(1, 1, 1));
  jogged->setChordPoint(QVGePoint3d(2, 2, 2));
  jogged->setOverrideCenter(QVGePoint3d(3, 3, 3));
  jogged->setJogPoint(QVGePoint3d(4, 4, 4));
  auto* arc = drawing.add<QVDbArcDimension>();
  arc->setArcPoint(QVGePoint3d(1, 1, 1));
  arc->setXLine1Point(QVGePoint3d(2, 2, 2));
  arc->setXLine2Point(QVGePoint3d(3, 3, 3));
  arc->setCenterPoint(QVGePoint3d(4, 4, 4));
  // Both flags are set and the two parameters differ, so a flag or parameter left at its initial
  // value or swapped with its neighbour is found.
  arc->setIsPartial(true);
  arc->setArcStartParam(0.25);
  arc->setArcEndParam(0.75);
  arc->setHasLeader(true);
  arc->setLeader1Point(QVGePoint3d(5, 5, 5));
  arc->setLeader2Point(QVGePoint3d(6, 6, 6));

  // 'p' a point (its coordinates all equal to the value), 'd' a double,
  // 'b' a flag, 'c' a raw byte.
  struct Case {
    const char* name;
    QVDbDimension* dim;
    std::vector<std::pair<char, double>> fields;
  };
  // The jogged row has a double of 0 between the chord point and the override centre. It has no
  // property behind it, but it takes up room in the record, so both writer and reader must keep
  // it.
  const Case cases[] = {
      {"radius", radial, {{'p', 1}, {'p', 2}, {'d', 3.5}}},
      {"diameter: the chord point first", diametric, {{'p', 2}, {'p', 1}, {'d', 3.5}}},
      {"three points", threePoint, {{'p', 1}, {'p', 2}, {'p', 3}, {'p', 4}}},
      {"ordinate", ordinate, {{'p', 1}, {'p', 2}, {'p', 3}, {'c', 1}}},
      {"jogged: the leader length is 0", jogged, {{'p', 1}, {'p', 2}, {'d', 0}, {'p', 3}, {'p', 4}}},
      {"arc length",
       arc,
       {{'p', 1}, {'p', 2}, {'p', 3}, {'p', 4}, {'b', 1}, {'d', 0.25}, {'d', 0.75}, {'b', 1}, {'p', 5}, {'p', 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::Record record;
    // The record must be declared outside the call, since kindFields fills it and returns a stream
    // on its fields.
    auto fields = kindFields(*c.dim, record);
    // The reads run along one stream, so a wrong type in the table spoils every later field of the
    // same row.
    for (const auto& field : c.fields) {
      const double v = field.second;
      switch (field.first) {
        case 'p':
          // Plain equality is right: the numbers used here have exact binary forms and nothing is
          // computed on the way.
          EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(v, v, v));
          break;
        case 'd':
          EXPECT_EQ(fields->ReadDouble(), v);
          break;
        case 'b':
          EXPECT_EQ(fields->ReadBool(), v != 0.0);
          break;
        default:
          EXPECT_EQ(fields->ReadUInt8(), static_cast<unsigned char>(v));
          break;
      }
    }
    // The marker that the helper put behind the record must be next. It proves that the kind filed
    // neither more nor fewer fields than the row lists.
    EXPECT_EQ(fields->ReadInt32(), qvtest::kRecordSentinel);
  }

  // Read back in every version, every kind gets its values again: the kinds'
  // fields have no version conditions of their own.
  for (int version : {21, 22, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    // A new object for each version, so that no value left from an earlier pass can stand in for
    // one that was not read.
    auto* radialBack = new QVDbRadialDimension;
    readBack(*radial, radialBack, version);
    EXPECT_EQ(radialBack->center(), QVGePoint3d(1, 1, 1));
    EXPECT_EQ(radialBack->chordPoint(), QVGePoint3d(2, 2, 2));
    EXPECT_EQ(radialBack->leaderLength(), 3.5);
    auto* diametricBack = new QVDbDiametricDimension;
    readBack(*diametric, diametricBack, version);
    EXPECT_EQ(diametricBack->farChordPoint(), QVGePoint3d(1, 1, 1));
    EXPECT_EQ(diametricBack->chordPoint(), QVGePoint3d(2, 2, 2));
    auto* ordinateBack = new QVDbOrdinateDimension;
    readBack(*ordinate, ordinateBack, version);
    EXPECT_TRUE(ordinateBack->isUsingXAxis());
    EXPECT_EQ(ordinateBack->leaderEndPoint(), QVGePoint3d(3, 3, 3));
    auto* joggedBack = new QVDbRadialDimensionLarge;
    readBack(*jogged, joggedBack, version);
    const auto* joggedRead = QVDbRadialDimensionLargeImpl::getImpl(joggedBack);
    EXPECT_EQ(joggedRead->center(), QVGePoint3d(1, 1, 1));
    // One point in the record fills two members: reading sets both the centre and the common
    // definition point. Code that draws from either of them depends on this.
    EXPECT_EQ(joggedRead->defPoint(), QVGePoint3d(1, 1, 1));
    EXPECT_EQ(joggedRead->overrideCenter(), QVGePoint3d(3, 3, 3));
    EXPECT_EQ(joggedRead->jogPoint(), QVGePoint3d(4, 4, 4));
    auto* arcBack = new QVDbArcDimension;
    readBack(*arc, arcBack, version);
    EXPECT_EQ(arcBack->arcPoint(), QVGePoint3d(1, 1, 1));
    // The arc length kind does the same with its arc point.
    EXPECT_EQ(implOf(arcBack)->defPoint(), QVGePoint3d(1, 1, 1));
    EXPECT_EQ(arcBack->leader2Point(), QVGePoint3d(6, 6, 6));
    EXPECT_TRUE(arcBack->isPartial());
    EXPECT_EQ(arcBack->arcEndParam(), 0.75);
  }
}

// The record holds just two coordinates of the arc point, so the third must be recovered from the
// elevation in the common part. The test follows the point out and back in DWG and then in DXF,
// for a plane that is level, one that stands upright and one that is tilted.
TEST_F(DimensionKindsFilingTest, ATwoLineArcPointIsFiledInThePlaneOfTheNormal) {
  struct Case {
    QVGeVector3d normal;
    QVGePoint3d arc;
  };
  // With the usual DXF axes of a normal, (7,4,5) on the normal (1,0,0) lies at x 4, y 5 and height
  // 7. In the last case 2.4 * 0.6 - 1.8 * 0.8 = 0, so that point lies in the tilted plane itself,
  // at x 4 and y -3.
  const Case cases[] = {{QVGeVector3d(0, 0, 1), QVGePoint3d(4, 5, 0)},
                        {QVGeVector3d(1, 0, 0), QVGePoint3d(7, 4, 5)},
                        {QVGeVector3d(0.6, 0, 0.8), QVGePoint3d(2.4, 4, -1.8)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.normal.x);
    auto* dim = drawing.add<QVDb2LineAngularDimension>();
    // The normal comes first, as the points below are placed relative to its plane.
    dim->setNormal(c.normal);
    // The elevation of the plane holds the point's height above it.
    QVGePoint3d inPlane = c.arc;
    // transformBy changes the copy in place; c.arc stays in world coordinates for the comparisons
    // after the read.
    inPlane.transformBy(QVGeMatrix3d::worldToPlane(c.normal));
    // The text is put on the arc point to give the plane the right elevation. In the second case
    // that is the 7, which the two filed coordinates alone could not bring back.
    dim->setTextPosition(c.arc);
    dim->setArcPoint(c.arc);
    dim->setXLine1Start(QVGePoint3d(1, 0, 0));
    dim->setXLine1End(QVGePoint3d(2, 0, 0));
    dim->setXLine2Start(QVGePoint3d(0, 1, 0));
    dim->setXLine2End(QVGePoint3d(0, 2, 0));
    qvtest::Record record;
    auto fields = kindFields(*dim, record);
    const QVGePoint2d filed = fields->ReadPoint2d();
    // Compared with a tolerance because the point has been through a matrix; the points below are
    // filed untouched and must be equal.
    EXPECT_NEAR(filed.x, inPlane.x, 1e-12);
    EXPECT_NEAR(filed.y, inPlane.y, 1e-12);
    // The arc point goes first, then the four line ends. The last one, the end of the second line,
    // is also the common definition point.
    EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(1, 0, 0));
    EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(2, 0, 0));
    EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(0, 1, 0));
    EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(0, 2, 0));
    auto* back = new QVDb2LineAngularDimension;
    readBack(*dim, back);
    // The point is turned into the plane and back again, so a rounding error is allowed for.
    EXPECT_TRUE(back->arcPoint().isEqualTo(c.arc, QVGeTol(1e-9))) << "the world point came back";
    EXPECT_EQ(back->xLine2End(), QVGePoint3d(0, 2, 0));

    const Lines lines = dxfOut(dim, "100 String AcDb2LineAngularDimension");
    // The marker and the groups 13 to 16. The end of the second line is absent, since group 10 of
    // the common section carries it.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "13 Point3d 1,0,0");
    // Only the group and type are compared, since the coordinates are in the plane and may carry
    // rounding; the round trip below checks the value.
    EXPECT_EQ(lines[4].substr(0, 11), "16 Point3d ");
    auto* fromDxf = drawing.add<QVDb2LineAngularDimension>();
    // The reading dimension is given the same normal beforehand, so that group 16 is turned back
    // with the axes it was written with.
    fromDxf->setNormal(c.normal);
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(33));
    QVDbObjectImpl::getImpl(dim)->dxfOutFields(&filer);
    // The recorded items are played back unchanged, so writer and reader are tested against each
    // other and not against a list made by hand.
    RecordingDxfFiler reader(filer.items());
    reader.setController(&drawing.controller(33));
    ASSERT_EQ(QVDbObjectImpl::getImpl(fromDxf)->dxfInFields(&reader), QVDB::eOk);
    EXPECT_TRUE(fromDxf->arcPoint().isEqualTo(c.arc, QVGeTol(1e-9)));
  }
}

// --- DXF

TEST_F(DimensionKindsFilingTest, DxfWritesEachKindsSectionAfterTheCommonOne) {
  auto* radial = drawing.add<QVDbRadialDimension>();
  radial->setCenter(QVGePoint3d(1, 2, 3));
  radial->setChordPoint(QVGePoint3d(4, 5, 6));
  radial->setLeaderLength(2.5);
  auto* diametric = drawing.add<QVDbDiametricDimension>();
  // Only the chord point is set; the far chord point stays at the origin and must appear as group
  // 10.
  diametric->setChordPoint(QVGePoint3d(4, 5, 6));
  auto* threePoint = drawing.add<QVDb3PointAngularDimension>();
  threePoint->setXLine1Point(QVGePoint3d(1, 0, 0));
  threePoint->setCenterPoint(QVGePoint3d(0, 0, 7));
  auto* ordinate = drawing.add<QVDbOrdinateDimension>();
  ordinate->setDefiningPoint(QVGePoint3d(4, 3, 0));
  ordinate->useXAxis();
  auto* jogged = drawing.add<QVDbRadialDimensionLarge>();
  // The centre goes out as group 10 and the override centre as 13. Only the centre is set here, so
  // a mix-up of the two would show.
  QVDbRadialDimensionLargeImpl::getImpl(jogged)->setCenter(QVGePoint3d(9, 9, 0));
  jogged->setJogPoint(QVGePoint3d(1, 1, 0));
  auto* arc = drawing.add<QVDbArcDimension>();
  arc->setArcPoint(QVGePoint3d(8, 8, 0));
  arc->setIsPartial(true);
  arc->setArcEndParam(1.5);
  struct Case {
    const char* name;
    QVDbDimension* dim;
    const char* defPoint;
    const char* flags;
    Lines kind;
  };
  // Group 70 is the type plus flag bits: a radius gives 32 + 4 = 36, an arc length 32 + 8 = 40,
  // and an X ordinate 64 + 32 + 6 = 102. The arc length kind writes a second group 70 in its own
  // section, where it means the partial flag.
  const Case cases[] = {
      {"radius", radial, "10 Point3d 1,2,3", "70 Int16 36",
       {"100 String AcDbRadialDimension", "15 Point3d 4,5,6", "40 Double 2.5"}},
      {"diameter", diametric, "10 Point3d 0,0,0", "70 Int16 35",
       {"100 String AcDbDiametricDimension", "15 Point3d 4,5,6", "40 Double 0"}},
      {"three points", threePoint, "10 Point3d 0,0,0", "70 Int16 37",
       {"100 String AcDb3PointAngularDimension", "13 Point3d 1,0,0", "14 Point3d 0,0,0", "15 Point3d 0,0,7"}},
      {"ordinate", ordinate, "10 Point3d 0,0,0", "70 Int16 102",
       {"100 String AcDbOrdinateDimension", "13 Point3d 4,3,0", "14 Point3d 0,0,0"}},
      {"jogged", jogged, "10 Point3d 9,9,0", "70 Int16 41",
       {"100 String AcDbRadialDimensionLarge", "13 Point3d 0,0,0", "14 Point3d 1,1,0", "15 Point3d 0,0,0",
        "40 Double 0"}},
      {"arc length: type 8", arc, "10 Point3d 8,8,0", "70 Int16 40",
       {"100 String AcDbArcDimension", "13 Point3d 0,0,0", "14 Point3d 0,0,0", "15 Point3d 0,0,0", "70 Int16 1",
        "40 Double 0", "41 Double 1.5", "71 Int16 0", "16 Point3d 0,0,0", "17 Point3d 0,0,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines lines = dxfOut(c.dim, "100 String AcDbDimension");
    // Fatal because the fixed positions 2 and 4 are read next.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[2], c.defPoint);
    EXPECT_EQ(lines[4], c.flags);
    // The kind's lines are taken from the end of the output, so anything written after them fails
    // the comparison as well.
    EXPECT_EQ(Lines(lines.end() - static_cast<long>(c.kind.size()), lines.end()), c.kind);
  }
}

// The foreign groups carry values such as (9,9,9) that no property may show afterwards. They are
// mixed in between the kind's own groups, so a reader that stops at one of them also loses the
// values that follow.
TEST_F(DimensionKindsFilingTest, DxfReadsEachKindAndSkipsTheGroupsOfOtherKinds) {
  // The radial kinds skip 13, 14, 16 and 50 and hand the rest to the
  // entity's reader (group 62: the colour).
  auto* radial = drawing.add<QVDbRadialDimension>();
  // Group 62 comes last on purpose: it can reach the entity's reader only if every skipped group
  // before it was consumed.
  dxfIn(radial, {DxfItem::ofText(100, QVDB::String(L"AcDbRadialDimension")), dxfTriple(13, "Point3d", 9, 9, 9),
                 dxfTriple(14, "Point3d", 9, 9, 9), dxfTriple(16, "Point3d", 9, 9, 9), DxfItem::ofDouble(50, 1.0),
                 dxfTriple(15, "Point3d", 4, 5, 6), DxfItem::ofDouble(40, 2.5), DxfItem::ofInt(62, 3, "Int16")});
  EXPECT_EQ(radial->colorIndex(), 3);
  EXPECT_EQ(radial->center(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(radial->chordPoint(), QVGePoint3d(4, 5, 6));
  EXPECT_EQ(radial->leaderLength(), 2.5);
  auto* diametric = drawing.add<QVDbDiametricDimension>();
  dxfIn(diametric, {DxfItem::ofText(100, QVDB::String(L"AcDbDiametricDimension")), dxfTriple(15, "Point3d", 4, 5, 6),
                    DxfItem::ofDouble(40, 2.5)});
  // The far chord point comes from group 10, the chord point from 15, the reverse of their order
  // in the DWG record.
  EXPECT_EQ(diametric->farChordPoint(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(diametric->chordPoint(), QVGePoint3d(4, 5, 6));
  EXPECT_EQ(QVDbRadialDimensionImpl::getImpl(diametric)->leaderLength(), 2.5);

  // The angular kinds skip 40 and 50, the three-point kind 16 too: a load
  // never ends on them.
  auto* threePoint = drawing.add<QVDb3PointAngularDimension>();
  dxfIn(threePoint, {DxfItem::ofText(100, QVDB::String(L"AcDb3PointAngularDimension")),
                     dxfTriple(13, "Point3d", 1, 0, 0), DxfItem::ofDouble(40, 1.0), DxfItem::ofDouble(50, 1.0),
                     dxfTriple(16, "Point3d", 9, 9, 9), dxfTriple(14, "Point3d", 0, 1, 0),
                     dxfTriple(15, "Point3d", 0, 0, 0)});
  EXPECT_EQ(threePoint->arcPoint(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(threePoint->xLine1Point(), QVGePoint3d(1, 0, 0));
  EXPECT_EQ(threePoint->xLine2Point(), QVGePoint3d(0, 1, 0));
  auto* twoLine = drawing.add<QVDb2LineAngularDimension>();
  dxfIn(twoLine, {DxfItem::ofText(100, QVDB::String(L"AcDb2LineAngularDimension")), DxfItem::ofDouble(40, 1.0),
                  dxfTriple(13, "Point3d", 1, 0, 0), dxfTriple(14, "Point3d", 2, 0, 0), DxfItem::ofDouble(50, 1.0),
                  dxfTriple(15, "Point3d", 0, 1, 0), dxfTriple(16, "Point3d", 5, 5, 0)});
  // This end has no group in the kind's section; it is the (1,2,3) that dxfIn puts into group 10.
  EXPECT_EQ(twoLine->xLine2End(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(twoLine->xLine1End(), QVGePoint3d(2, 0, 0));
  EXPECT_EQ(twoLine->xLine2Start(), QVGePoint3d(0, 1, 0));
  EXPECT_EQ(twoLine->arcPoint(), QVGePoint3d(5, 5, 0));

  // Group 70 holds the ordinate's axis: 70 an X, 6 a Y ordinate.
  for (int flags : {70, 6}) {
    // Bit 64 decides the axis: 70 is 64 + 6 and gives X, 6 lacks the bit and gives Y. A new
    // ordinate starts with Y, so the value 70 proves that the flag is read.
    auto* ordinate = drawing.add<QVDbOrdinateDimension>();
    dxfIn(ordinate,
          {DxfItem::ofText(100, QVDB::String(L"AcDbOrdinateDimension")), dxfTriple(13, "Point3d", 4, 3, 0),
           dxfTriple(15, "Point3d", 9, 9, 9), DxfItem::ofDouble(40, 1.0), dxfTriple(14, "Point3d", 7, 7, 0)},
          flags);
    EXPECT_EQ(ordinate->isUsingXAxis(), flags == 70);
    EXPECT_EQ(ordinate->origin(), QVGePoint3d(1, 2, 3));
    EXPECT_EQ(ordinate->definingPoint(), QVGePoint3d(4, 3, 0));
    EXPECT_EQ(ordinate->leaderEndPoint(), QVGePoint3d(7, 7, 0));
    // The flags are written as they were read. Bit 32, which a new dimension writes, is not added
    // to one whose file did not have it.
    EXPECT_EQ(dxfOut(ordinate, "100 String AcDbDimension")[4], "70 Int16 " + std::to_string(flags));
  }

  // The jogged kind drops 16 and 40 and skips every other group.
  auto* jogged = drawing.add<QVDbRadialDimensionLarge>();
  // Group 13 is the override centre, 14 the jog point and 15 the chord point, while the centre
  // comes from group 10.
  dxfIn(jogged, {DxfItem::ofText(100, QVDB::String(L"AcDbRadialDimensionLarge")), dxfTriple(13, "Point3d", 1, 1, 0),
                 dxfTriple(14, "Point3d", 2, 2, 0), dxfTriple(15, "Point3d", 3, 3, 0),
                 dxfTriple(16, "Point3d", 9, 9, 9), DxfItem::ofDouble(40, 5.0), DxfItem::ofInt(62, 3, "Int16")});
  const auto* large = QVDbRadialDimensionLargeImpl::getImpl(jogged);
  EXPECT_EQ(large->center(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(large->overrideCenter(), QVGePoint3d(1, 1, 0));
  EXPECT_EQ(large->jogPoint(), QVGePoint3d(2, 2, 0));
  EXPECT_EQ(large->chordPoint(), QVGePoint3d(3, 3, 0));
  // The same group 62 sets the colour of a radius above; here it is consumed and dropped.
  EXPECT_NE(jogged->colorIndex(), 3) << "no group reaches the entity's reader";

  // The arc length kind: 70 and 71 of 2 read as set.
  auto* arc = drawing.add<QVDbArcDimension>();
  // Groups 14 and 16 are left out, so the reader must go by the codes and not by position. This 70
  // stands in the kind's own section and must not be taken for the dimension flags of the common
  // one.
  dxfIn(arc, {DxfItem::ofText(100, QVDB::String(L"AcDbArcDimension")), dxfTriple(13, "Point3d", 1, 1, 0),
              dxfTriple(15, "Point3d", 3, 3, 0), DxfItem::ofInt(70, 2, "Int16"), DxfItem::ofDouble(40, 0.5),
              DxfItem::ofDouble(41, 1.5), DxfItem::ofInt(71, 2, "Int16"), dxfTriple(17, "Point3d", 7, 7, 0)});
  EXPECT_EQ(arc->arcPoint(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(arc->xLine1Point(), QVGePoint3d(1, 1, 0));
  EXPECT_EQ(arc->centerPoint(), QVGePoint3d(3, 3, 0));
  EXPECT_TRUE(arc->isPartial());
  EXPECT_TRUE(arc->hasLeader());
  EXPECT_EQ(arc->arcStartParam(), 0.5);
  EXPECT_EQ(arc->leader2Point(), QVGePoint3d(7, 7, 0));
  const Lines written = dxfOut(arc, "100 String AcDbArcDimension");
  // The 2 that was read comes out as 1, because only set or not set is kept. Positions 4 and 7
  // follow from the order marker, 13, 14, 15, 70, 40, 41, 71.
  EXPECT_EQ(written[4], "70 Int16 1");
  EXPECT_EQ(written[7], "71 Int16 1");
}

// A reader that meets another marker than its own must stop there and leave it unread. Points set
// beforehand and points still at the origin together show that nothing is overwritten or cleared.
TEST_F(DimensionKindsFilingTest, WithoutTheKindsSectionItsFieldsStayAsTheyWere) {
  auto* radial = drawing.add<QVDbRadialDimension>();
  radial->setChordPoint(QVGePoint3d(5, 5, 5));
  auto* jogged = drawing.add<QVDbRadialDimensionLarge>();
  auto* arc = drawing.add<QVDbArcDimension>();
  auto* ordinate = drawing.add<QVDbOrdinateDimension>();
  ordinate->setLeaderEndPoint(QVGePoint3d(6, 6, 6));
  // The foreign marker and its group 15 are the 2 items that must remain; the three common ones
  // have been consumed.
  for (QVDbDimension* dim : std::vector<QVDbDimension*>{radial, jogged, arc, ordinate})
    dxfIn(dim, {DxfItem::ofText(100, QVDB::String(L"AcDbOther")), dxfTriple(15, "Point3d", 9, 9, 9)}, 32, 2);
  EXPECT_EQ(radial->chordPoint(), QVGePoint3d(5, 5, 5));
  EXPECT_EQ(ordinate->leaderEndPoint(), QVGePoint3d(6, 6, 6));
  // The centre and the arc point are not taken from group 10 then.
  EXPECT_EQ(QVDbRadialDimensionLargeImpl::getImpl(jogged)->center(), QVGePoint3d::kOrigin);
  // The common part has read group 10, so the definition point and the centre differ now. The
  // centre is copied only once the kind's own section has been found.
  EXPECT_EQ(implOf(jogged)->defPoint(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(arc->arcPoint(), QVGePoint3d::kOrigin);
}

// --- XML

TEST_F(DimensionKindsFilingTest, XmlDumpWritesEachKindsItemsAfterTheCommonPart) {
  // Only some values are set, so the dumps also show that a point at the origin, a length of 0 and
  // a flag that is off are written and not left out.
  auto* radial = drawing.add<QVDbRadialDimension>();
  radial->setCenter(QVGePoint3d(1, 2, 3));
  radial->setChordPoint(QVGePoint3d(4, 5, 6));
  radial->setLeaderLength(2.5);
  auto* diametric = drawing.add<QVDbDiametricDimension>();
  diametric->setChordPoint(QVGePoint3d(4, 5, 6));
  auto* threePoint = drawing.add<QVDb3PointAngularDimension>();
  threePoint->setCenterPoint(QVGePoint3d(0, 0, 7));
  auto* twoLine = drawing.add<QVDb2LineAngularDimension>();
  // With the normal along Z the plane and world coordinates are the same, so the dump shows the
  // point as it was set.
  twoLine->setArcPoint(QVGePoint3d(3, 4, 0));
  auto* ordinate = drawing.add<QVDbOrdinateDimension>();
  ordinate->setDefiningPoint(QVGePoint3d(4, 3, 0));
  auto* jogged = drawing.add<QVDbRadialDimensionLarge>();
  QVDbRadialDimensionLargeImpl::getImpl(jogged)->setCenter(QVGePoint3d(9, 9, 0));
  auto* arc = drawing.add<QVDbArcDimension>();
  arc->setArcPoint(QVGePoint3d(8, 8, 0));
  arc->setHasLeader(true);
  // The lines are compared as a whole, so the item names, their order and the codes next to them
  // are all part of the expected format.
  struct Case {
    const char* name;
    QVDbDimension* dim;
    Lines kind;
  };
  // The codes differ by kind and are not always unique: the radius writes -1 for its items while
  // the diameter writes 15 and 40, and the jogged and arc length kinds each use 13 twice. The
  // diameter's own part also has no line for the far chord point.
  const Case cases[] = {
      {"radius",
       radial,
       {"WriteSubclassMarker SubclassMarker=QvDbRadialDimension code=100", "WritePoint3d DimLineDefPt=1,2,3 code=-1",
        "WritePoint3d DefPointCenter=4,5,6 code=-1", "WriteDouble LeaderLen=2.5 code=-1"}},
      {"diameter",
       diametric,
       {"WriteSubclassMarker SubclassMarker=QvDbDiametricDimension code=100",
        "WritePoint3d DefPointCenter=4,5,6 code=15", "WriteDouble LeaderLen=0 code=40"}},
      {"three points",
       threePoint,
       {"WriteSubclassMarker SubclassMarker=QvDb3PointAngularDimension code=100",
        "WritePoint3d DefPoint1=0,0,0 code=-1", "WritePoint3d DefPoint2=0,0,0 code=-1",
        "WritePoint3d DefPoint3=0,0,7 code=-1"}},
      {"two lines",
       twoLine,
       {"WriteSubclassMarker SubclassMarker=QvDb2LineAngularDimension code=100",
        "WritePoint3d DefPoint1=0,0,0 code=-1", "WritePoint3d DefPoint2=0,0,0 code=-1",
        "WritePoint3d DefPoint3=0,0,0 code=-1", "WritePoint3d ArcDefPoint=3,4,0 code=-1"}},
      {"ordinate",
       ordinate,
       {"WriteSubclassMarker SubclassMarker=QvDbOrdinateDimension code=100",
        "WritePoint3d DefPoint1=4,3,0 code=-1", "WritePoint3d DefPoint2=0,0,0 code=-1"}},
      {"jogged",
       jogged,
       {"WriteSubclassMarker SubclassMarker=QvDbRadialDimensionLarge code=100",
        "WritePoint3d CenterPoint=9,9,0 code=13", "WritePoint3d OverrideCenterPoint=0,0,0 code=13",
        "WritePoint3d JogPoint=0,0,0 code=14", "WritePoint3d ChordPoint=0,0,0 code=15",
        "WriteDouble Unknown=0 code=40"}},
      {"arc length",
       arc,
       {"WriteSubclassMarker SubclassMarker=QvDbArcDimension code=100", "WritePoint3d ArcPoint=8,8,0 code=13",
        "WritePoint3d XLine1Point=0,0,0 code=13", "WritePoint3d XLine2Point=0,0,0 code=14",
        "WritePoint3d CenterPoint=0,0,0 code=15", "WriteBool Partial=0 code=70", "WriteDouble StartParam=0 code=40",
        "WriteDouble EndParam=0 code=41", "WriteBool HasLeader=1 code=71",
        "WritePoint3d LeaderPoint1=0,0,0 code=16", "WritePoint3d LeaderPoint2=0,0,0 code=17"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The comparison starts at the kind's marker, so changes to the common part do not disturb it.
    EXPECT_EQ(xmlAfterBase(c.dim), c.kind);
  }
  // The arc point and the jogged centre are the common part's definition
  // point too.
  qvtest::RecordingXmlFiler filer;
  // A filer of its own keeps the whole dump, since xmlAfterBase drops the common part that is
  // searched here.
  arc->WriteXmlDump(filer);
  // linesFrom gives nothing when no line matches, so a result that is not empty means that the
  // line was written.
  EXPECT_FALSE(linesFrom(filer.lines(), "WritePoint3d DimLineDefPoint=8,8,0 code=10").empty());
}

}  // namespace
