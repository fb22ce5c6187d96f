// Construction lines: the ray's two values under their own registration and
// subclass, a direction made unit length by setUnitDir and kept as filed,
// the infinite line as their drawing, and the entity base's answers to
// transformations and extents. The filing of both kinds of line is checked
// here over every version.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbRay.h>
#include <QV/Db/DbXline.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeScale3d.h>

#include "Entities/DbXlineImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// --- both kinds of line

struct Kind {
  const char* name;
  const wchar_t* subclass;
  // A plain function pointer, so the table below can name a factory for each kind and every test
  // run builds its own line.
  QVDbCurve* (*make)();
};

QVDbCurve* makeRay() { return new QVDbRay; }
QVDbCurve* makeXline() { return new QVDbXline; }

// The cast yields null for an object that is no line, and the callers use the result unchecked. It
// serves both kinds because the construction line's implementation is also a QVDbRayImpl.
QVDbRayImpl* lineImpl(QVDbCurve* line) { return dynamic_cast<QVDbRayImpl*>(QVDbObjectImpl::getImpl(line)); }

const Kind kKinds[] = {{"Ray", L"AcDbRay", &makeRay}, {"Xline", L"AcDbXline", &makeXline}};

class EitherLine : public ::testing::TestWithParam<Kind> {
 protected:
  QVDbCurve* add(const QVGePoint3d& base, const QVGeVector3d& direction) {
    QVDbCurve* line = GetParam().make();
    // The values go through the implementation, whose setUnitDir stores the direction as given.
    // The public setter of QVDbXline would shorten (0,0,2) to (0,0,1), and the tests could no
    // longer see whether filing keeps the length.
    lineImpl(line)->setBasePoint(base);
    lineImpl(line)->setUnitDir(direction);
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, line, drawing.modelSpace), QVDB::eOk);
    return line;
  }
  qvtest::EntityDrawing drawing;
};

TEST_P(EitherLine, BothValuesComeBackToTheBitFromEveryVersion) {
  // Values a coarser encoding would change, and a direction of length 2.
  QVDbCurve* line = add(QVGePoint3d(0.1, -1e-300, 123456789.123), QVGeVector3d(0, 0, 2));
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    // The target starts with another base point and direction, so a value that was not read cannot
    // pass by chance.
    QVDbCurve* back = add(QVGePoint3d(), QVGeVector3d(1, 0, 0));
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *line, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    // Compared with plain equality instead of a tolerance, since a value that is merely close
    // would already mean the encoding had changed it.
    EXPECT_EQ(lineImpl(back)->basePoint().x, 0.1);
    EXPECT_EQ(lineImpl(back)->basePoint().y, -1e-300);
    EXPECT_EQ(lineImpl(back)->basePoint().z, 123456789.123);
    // Still 2 after reading: filing does not bring the direction to unit length.
    EXPECT_EQ(lineImpl(back)->unitDir().z, 2.0);
  }
}

TEST_P(EitherLine, DxfCarriesTheSubclassAndBothValuesAfterVersion16) {
  QVDbCurve* line = add(QVGePoint3d(1, 2, 3), QVGeVector3d(0, 0, 2));
  // Comparing with a std::wstring compares the characters; two wide literals compared directly
  // would compare only their addresses.
  const std::string marker = std::string("100 String ") + (GetParam().subclass == std::wstring(L"AcDbRay") ? "AcDbRay" : "AcDbXline");
  // 16 and 17 are the two sides of the limit: 16 writes nothing and 17 writes the full set.
  for (int version : {16, 17, 33}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(version));
    // The status is eOk for version 16 as well, so an empty result is not reported as an error.
    ASSERT_EQ(lineImpl(line)->dxfOutFields(&filer), QVDB::eOk);
    if (version == 16) {
      // Not even the common groups.
      EXPECT_TRUE(filer.items().empty());
      continue;
    }
    EXPECT_EQ(linesFrom(filer.lines(), marker), (Lines{marker, "10 Point3d 1,2,3", "11 Vector3d 0,0,2 p16"}));
    // The reader gets all items, including the common groups that come before the subclass marker.
    RecordingDxfFiler reader(filer.items());
    reader.setController(&drawing.controller(version));
    QVDbCurve* back = add(QVGePoint3d(), QVGeVector3d(1, 0, 0));
    ASSERT_EQ(lineImpl(back)->dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(lineImpl(back)->basePoint(), QVGePoint3d(1, 2, 3));
    EXPECT_EQ(lineImpl(back)->unitDir().z, 2.0);
  }
}

TEST_P(EitherLine, ARecordOfAnotherSubclassKeepsTheLine) {
  // Picks the marker of the other kind, so each line is offered data that its sibling would
  // accept.
  const wchar_t* other = GetParam().subclass == std::wstring(L"AcDbRay") ? L"AcDbXline" : L"AcDbRay";
  // The point (5,6,7) is well formed and differs from the line's own, so taking it by mistake
  // would show in the base point.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(other)), dxfTriple(10, "Point3d", 5, 6, 7)});
  filer.setController(&drawing.controller(33));
  QVDbCurve* line = add(QVGePoint3d(1, 1, 1), QVGeVector3d(0, 1, 0));
  ASSERT_EQ(lineImpl(line)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(lineImpl(line)->basePoint(), QVGePoint3d(1, 1, 1));
  EXPECT_EQ(lineImpl(line)->unitDir(), QVGeVector3d(0, 1, 0));
}

TEST_P(EitherLine, GroupsOfTheCommonDataAmongTheLinesOwnAreTaken) {
  // The direction comes before the base point and a colour group stands between them, so the
  // reader may depend neither on order nor on the line's groups being adjacent.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(GetParam().subclass)), dxfTriple(11, "Vector3d", 0, 3, 4),
                           DxfItem::ofInt(62, 3, "Int16"), dxfTriple(10, "Point3d", 5, 6, 7)});
  filer.setController(&drawing.controller(33));
  QVDbCurve* line = add(QVGePoint3d(), QVGeVector3d(1, 0, 0));
  ASSERT_EQ(lineImpl(line)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(line->colorIndex(), 3);
  EXPECT_EQ(lineImpl(line)->basePoint(), QVGePoint3d(5, 6, 7));
  // The y value stays 3. Had the direction (0,3,4) been divided by its length 5, it would read
  // 0.6.
  EXPECT_EQ(lineImpl(line)->unitDir().y, 3.0);
}

// The kind's name becomes the suffix of each test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, EitherLine, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

// --- construction lines

class XlineTest : public ::testing::Test {
 protected:
  // The log outlives a single test, so it is emptied first; otherwise a line logged by an earlier
  // test could satisfy a check.
  void SetUp() override { qvtest::clearLoggedLines(); }
  qvtest::EntityDrawing drawing;
};

TEST_F(XlineTest, ANewConstructionLineAndItsClass) {
  QVDbXline line;
  EXPECT_EQ(line.basePoint(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(line.unitDir(), QVGeVector3d(1, 0, 0));
  const QVRxClass* cls = QVDbXline::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbXline");
  EXPECT_EQ(cls->dxfName(), L"XLINE");
  EXPECT_EQ(cls->xmlName(), L"QvDbXline");
  // The cast is needed only because getDwgType takes a pointer to a non-const class.
  EXPECT_EQ(getDwgType(const_cast<QVRxClass*>(cls)), 41);
  EXPECT_EQ(line.queryX(cls), &line);
  EXPECT_EQ(line.queryX(QVDbCurve::desc()), &line);
}

TEST_F(XlineTest, SetUnitDirMakesTheDirectionUnitLength) {
  struct Case {
    QVGeVector3d given;
    QVGeVector3d stored;
  };
  // The vector (0,3,4) has length 5 and becomes (0, 0.6, 0.8); (-2,0,0) keeps its sign. A zero
  // vector has no length to divide by, which is why very short vectors are left alone.
  const Case cases[] = {
      {QVGeVector3d(0, 3, 4), QVGeVector3d(0, 0.6, 0.8)},
      {QVGeVector3d(-2, 0, 0), QVGeVector3d(-1, 0, 0)},
      // Not longer than the tolerance: stored as it is.
      {QVGeVector3d(0, 0, 0), QVGeVector3d(0, 0, 0)},
      {QVGeVector3d(1e-11, 0, 0), QVGeVector3d(1e-11, 0, 0)},
  };
  for (const Case& c : cases) {
    QVDbXline line;
    line.setUnitDir(c.given);
    // Dividing by the length rounds, so the comparison allows for the last few bits.
    EXPECT_DOUBLE_EQ(line.unitDir().x, c.stored.x);
    EXPECT_DOUBLE_EQ(line.unitDir().y, c.stored.y);
    EXPECT_DOUBLE_EQ(line.unitDir().z, c.stored.z);
  }
}

TEST_F(XlineTest, ItDrawsOneInfiniteLine) {
  QVDbXline line;
  line.setBasePoint(QVGePoint3d(1, 2, 3));
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_TRUE(line.worldDraw(&recorder.world()));
  ASSERT_EQ(recorder.primitives().size(), 1u);
  EXPECT_EQ(recorder.primitives()[0].kind, "xline");
  // The infinite line is passed as two points: the base and the base plus the direction. With the
  // default direction (1,0,0), (1,2,3) leads to (2,2,3).
  EXPECT_EQ(recorder.primitives()[0].points,
            (std::vector<QVGePoint3d>{QVGePoint3d(1, 2, 3), QVGePoint3d(2, 2, 3)}));
}

TEST_F(XlineTest, ItRefusesTransformationsAndHasNoExtents) {
  struct Case {
    QVGeMatrix3d transform;
    QVDB::ErrorStatus status;
  };
  const Case cases[] = {
      {QVGeMatrix3d::translation(QVGeVector3d(1, 2, 3)), QVDB::eNotApplicable},
      {QVGeMatrix3d::scaling(QVGeScale3d(2, 1, 1)), QVDB::eCannotScaleNonUniformly},
  };
  for (const Case& c : cases) {
    // Emptied on each pass, so the second transformation has to log its own line and cannot borrow
    // the first one's.
    qvtest::clearLoggedLines();
    QVDbXline line;
    line.setBasePoint(QVGePoint3d(1, 1, 1));
    EXPECT_EQ(line.transformBy(c.transform), c.status);
    EXPECT_EQ(line.basePoint(), QVGePoint3d(1, 1, 1));
    EXPECT_TRUE(qvtest::logged("core", "transformBy() is not implemented in AcDbXline"));
  }
  QVDbXline line;
  QVGeExtents3d extents;
  EXPECT_EQ(line.getGeomExtents(extents), QVDB::eInvalidExtents);
  // The box stays without a point. Had the base point (0,0,0) been added, the minimum could not be
  // above 0.
  EXPECT_EQ(extents.minPoint().x, 1e20);
}

TEST_F(XlineTest, ItHasNeitherEndsNorASecondPoint) {
  QVDbXline line;
  QVGePoint3d point;
  QVArray<QVRxObject*> curves;
  EXPECT_EQ(qvtest::thrownText([&] { line.getStartPoint(point); }), qvtest::notImplementedText("getStartPoint"));
  EXPECT_EQ(qvtest::thrownText([&] { line.getEndPoint(point); }), qvtest::notImplementedText("getEndPoint"));
  EXPECT_EQ(qvtest::thrownText([&] { line.secondPoint(); }), qvtest::notImplementedText("secondPoint"));
  EXPECT_EQ(qvtest::thrownText([&] { line.setSecondPoint(point); }), qvtest::notImplementedText("setSecondPoint"));
  EXPECT_EQ(qvtest::thrownText([&] { line.getOffsetCurvesGivenPlaneNormal(QVGeVector3d(0, 0, 1), 1.0, curves); }),
            qvtest::notImplementedText("getOffsetCurvesGivenPlaneNormal"));
  // The refusal is both thrown and logged; SetUp emptied the log, so this line comes from the
  // calls above.
  EXPECT_TRUE(qvtest::logged("dev", "not implemented getStartPoint"));
}

TEST_F(XlineTest, XmlDumpNamesThePointAndTheDirection) {
  QVDbXline line;
  line.setBasePoint(QVGePoint3d(1, 2, 3));
  // Already of unit length, so the setter leaves it as it is and the dump shows 0,1,0.
  line.setUnitDir(QVGeVector3d(0, 1, 0));
  qvtest::RecordingXmlFiler filer;
  line.WriteXmlDump(filer);
  EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbXline code=100"),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbXline code=100", "WritePoint3d Point=1,2,3 code=10",
                   "WriteVector3d UnitVec=0,1,0 code=11"}));
}

}  // namespace
