// Hatches: the defaults and registration, the refusals of the loop and
// gradient operations, origin and associativity, the DWG record by version
// (gradient part, pixel size, the seed point an associative hatch gets),
// counts from a file bounded, the DXF groups both ways, the XML dump, and
// the gradient's round trip through files older than R2004.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Error.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/DbObjectContextPE.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeSegmentChain2d.h>

#include "Hatch/DbHatchImpl.h"
#include "Leaders/DbHatchScaleContextDataImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/ContextDataDrawing.h"
#include "support/CurveChecks.h"
#include "support/EntityDrawing.h"
#include "support/EntityRecords.h"
#include "support/RecordingDxfFiler.h"
#include "support/RecordStreams.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

QVCmColor rgb(unsigned char r, unsigned char g, unsigned char b) {
  QVCmColor color;
  color.setRGB(r, g, b);
  return color;
}

// A square of line edges.
QVArray<QVGeCurve2d*> square(double size) {
  // The edges run counterclockwise from the origin, each starting where the one before it ends, so
  // the loop closes. They are plain heap objects: appendLoop takes them over when it succeeds, and
  // a caller whose loop is refused has to delete them.
  QVArray<QVGeCurve2d*> edges;
  edges.push_back(new QVGeLineSeg2d(QVGePoint2d(0, 0), QVGePoint2d(size, 0)));
  edges.push_back(new QVGeLineSeg2d(QVGePoint2d(size, 0), QVGePoint2d(size, size)));
  edges.push_back(new QVGeLineSeg2d(QVGePoint2d(size, size), QVGePoint2d(0, size)));
  edges.push_back(new QVGeLineSeg2d(QVGePoint2d(0, size), QVGePoint2d(0, 0)));
  return edges;
}

// Builds a closed loop of three vertices. kPolyline is always or-ed in, so the argument carries
// just the other flags: 0 gives a loop that is a polyline and nothing more.
Loop polylineLoop(std::uint32_t type) {
  Loop loop;
  loop.resetAndSetFlag(type | Loop::kPolyline);
  auto* chain = new QVGeSegmentChain2d;
  chain->vertices().push_back(QVGePoint2d(0, 0));
  chain->vertices().push_back(QVGePoint2d(1, 0));
  chain->vertices().push_back(QVGePoint2d(1, 1));
  // One bulge goes with each vertex, so the two arrays must keep the same length. Only the segment
  // from (1, 0) to (1, 1) is curved; its 0.5 at index 1 is the value the record and getLoopAt
  // tests look for.
  chain->bulges().push_back(0.0);
  chain->bulges().push_back(0.5);
  chain->bulges().push_back(0.0);
  chain->setClosed(true);
  // The chain is handed over as a raw pointer and is not deleted here.
  loop.setChain(chain);
  return loop;
}

// gtest builds a new fixture for each test, so every test starts with its own drawing and no hatch
// carries over from one test to another.
class HatchTest : public ::testing::Test {
 protected:
  // The hatch joins model space before it is returned, because reactors, the extension dictionary
  // and scale contexts need an object that belongs to a database. EXPECT is used since the fatal
  // ASSERT macros do not compile in a function that returns a value.
  QVDbHatch* add() {
    auto* hatch = new QVDbHatch;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, hatch, drawing.modelSpace), QVDB::eOk);
    return hatch;
  }
  // Gives the tests the data behind the public class, so they can set or read fields directly
  // without passing through the setters and their checks.
  static QVDbHatchImpl* impl(QVDbHatch* hatch) { return QVDbHatchImpl::getImpl(hatch); }
  // A gradient of two colours, named.
  QVDbHatch* gradient() {
    QVDbHatch* hatch = add();
    // This call has to come first: the gradient setters below answer eNotApplicable while the
    // hatch is still an ordinary one.
    EXPECT_EQ(hatch->setHatchObjectType(QVDbHatch::kObjectGradient), QVDB::eOk);
    const QVCmColor colors[] = {rgb(0, 0, 255), rgb(255, 255, 0)};
    const double values[] = {0.0, 1.0};
    EXPECT_EQ(hatch->setGradientColors(2, colors, values), QVDB::eOk);
    EXPECT_EQ(hatch->setGradient(QVDbHatch::kPreDefinedGradient, L"INVCYLINDER"), QVDB::eOk);
    EXPECT_EQ(hatch->setGradientAngle(0.25), QVDB::eOk);
    // These three go straight into the implementation. Each differs from what the round trip test
    // resets it to (0.0, 0.0 and true), so a value that is not restored shows up.
    impl(hatch)->gradientShift = 0.5;
    impl(hatch)->colorTint = 0.75;
    impl(hatch)->singleColorGradient = false;
    return hatch;
  }
  // Null stands for several cases at once: no extension dictionary, no entry of this name, or an
  // entry that is not an xrecord. Tests that expect null therefore accept any of them.
  QVDbXrecord* roundTripRecord(QVDbHatch* hatch) {
    auto* dictionary = hatch->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
    QVDbObject* entry = nullptr;
    if (dictionary == nullptr || dictionary->getAt(L"ACAD_XREC_ROUNDTRIP", entry, QVDB::kForRead) != QVDB::eOk)
      return nullptr;
    return dynamic_cast<QVDbXrecord*>(entry);
  }
  qvtest::EntityDrawing drawing;
};

TEST_F(HatchTest, ANewHatchHasTheDefaultsAndTheRegisteredClass) {
  QVDbHatch* hatch = add();
  // Being associative from the start has an effect on filing: DwgRecordByVersion relies on it when
  // a hatch without seed points reads one back.
  EXPECT_TRUE(hatch->associative());
  EXPECT_EQ(hatch->patternScale(), 1.0);
  EXPECT_EQ(hatch->normal(), QVGeVector3d(0, 0, 1));
  EXPECT_EQ(hatch->patternType(), QVDbHatch::kPatternUserDefined);
  EXPECT_EQ(hatch->hatchStyle(), QVDbHatch::kStyleNormal);
  EXPECT_TRUE(hatch->patternName().isEmpty());
  EXPECT_EQ(hatch->numLoops(), 0);
  EXPECT_TRUE(hatch->isHatch());
  EXPECT_FALSE(hatch->isGradient());
  EXPECT_TRUE(hatch->isPlanar());
  EXPECT_EQ(hatch->gradientType(), QVDbHatch::kPreDefinedGradient);
  QVRxClass* cls = QVDbHatch::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 78);
  EXPECT_EQ(cls->dxfName(), L"HATCH");
  EXPECT_EQ(cls->xmlName(), L"QvDbHatch");
  // A query for the hatch's own class gives back the same object, not a helper or a copy.
  EXPECT_EQ(hatch->queryX(cls), hatch);
  // The hatch has no loops here, yet the answer is the not-implemented text and not an index
  // error, so the refusal does not depend on the index.
  EXPECT_EQ(qvtest::thrownText([&] { hatch->removeLoopAt(0); }), qvtest::notImplementedText("removeLoopAt"));
  EXPECT_EQ(qvtest::thrownText([&] { hatch->setNormal(QVGeVector3d::kXAxis); }),
            qvtest::notImplementedText("setNormal"));
}

TEST_F(HatchTest, GradientSettersNeedAGradientAndTwoColoursFromZeroToOne) {
  QVDbHatch* hatch = add();
  // Until the object type is changed, setters and getter alike refuse with eNotApplicable,
  // whatever values they are given.
  EXPECT_EQ(hatch->setGradientAngle(0.5), QVDB::eNotApplicable);
  EXPECT_EQ(hatch->setGradient(QVDbHatch::kPreDefinedGradient, L"LINEAR"), QVDB::eNotApplicable);
  EXPECT_EQ(hatch->setGradientOneColorMode(true), QVDB::eNotApplicable);
  // 9 is a count the hatch never holds, so the 2 found at the end must have been written by the
  // successful call.
  unsigned count = 9;
  QVCmColor* colors = nullptr;
  float* values = nullptr;
  EXPECT_EQ(hatch->getGradientColors(count, colors, values), QVDB::eNotApplicable);

  EXPECT_EQ(hatch->setHatchObjectType(QVDbHatch::kObjectGradient), QVDB::eOk);
  // Becoming a gradient also turns the hatch into a solid fill with the predefined pattern SOLID.
  // DXF output depends on this, as it writes gradient groups for solid fills only.
  EXPECT_TRUE(hatch->isSolidFill());
  EXPECT_EQ(hatch->patternType(), QVDbHatch::kPatternPredefined);
  EXPECT_EQ(hatch->patternName(), QVDB::String(L"SOLID"));
  EXPECT_EQ(hatch->setGradientAngle(0.5), QVDB::eOk);
  EXPECT_EQ(hatch->gradientAngle(), 0.5);
  // The gradient angle and the pattern angle are one value: 0.5 set through the gradient setter is
  // read back through both getters.
  EXPECT_EQ(hatch->patternAngle(), 0.5);

  const QVCmColor two[] = {rgb(1, 2, 3), rgb(4, 5, 6)};
  const double ends[] = {0.0, 1.0};
  // A good pair is stored before the bad calls, so that the end of the test can show that a
  // refused call leaves the earlier colours in place.
  ASSERT_EQ(hatch->setGradientColors(2, two, ends), QVDB::eOk);
  const QVCmColor three[] = {rgb(7, 7, 7), rgb(8, 8, 8), rgb(9, 9, 9)};
  struct Refusal {
    unsigned count;
    double first;
    double last;
  };
  // The cases break one rule each: too few colours, a first value other than 0, a last value other
  // than 1, and too many colours.
  for (const Refusal& c : {Refusal{1, 0.0, 1.0}, Refusal{2, 0.1, 1.0}, Refusal{2, 0.0, 0.9}, Refusal{3, 0.0, 1.0}}) {
    // For three colours this gives 0, 0.5, 1, a proper ascending range, so the count alone is the
    // reason for the refusal. For two colours the last value sits at index 1 and the third element
    // lies beyond the count.
    const double given[] = {c.first, c.count == 3 ? 0.5 : c.last, c.last};
    // Three colours are refused as well: a hatch holds two, and eOk with
    // nothing stored would tell the caller they were kept.
    EXPECT_EQ(hatch->setGradientColors(c.count, three, given), QVDB::eInvalidInput)
        << c.count << " " << c.first << " " << c.last;
  }
  // The getter allocates both arrays and hands them to the caller, which is why they are released
  // with delete[] below.
  ASSERT_EQ(hatch->getGradientColors(count, colors, values), QVDB::eOk);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(colors[0], two[0]);
  EXPECT_EQ(colors[1], two[1]);
  // The values were given as double and come back as float. 0 and 1 are exact in both types, so
  // comparing for equality is right here.
  EXPECT_EQ(values[0], 0.0f);
  EXPECT_EQ(values[1], 1.0f);
  delete[] colors;
  delete[] values;
}

TEST_F(HatchTest, LoopsAreReadByKindAndAppendedFromCurves) {
  QVDbHatch* hatch = add();
  // The array is kept in a variable so that its pointers can still be compared after the call.
  QVArray<QVGeCurve2d*> edges = square(2.0);
  ASSERT_EQ(hatch->appendLoop(Loop::kExternal, edges, QVGeIntArray()), QVDB::eOk);
  // The loop takes the caller's curves over.
  ASSERT_NE(impl(hatch)->loops[0].edges(), nullptr);
  // The pointers themselves are compared, not the geometry: an equal copy of the edge would fail.
  EXPECT_EQ((*impl(hatch)->loops[0].edges())[0], edges[0]);
  // The polyline goes directly into the list, because the appendLoop overload for curves refuses
  // the kPolyline flag, as the next check shows.
  impl(hatch)->loops.push_back(polylineLoop(0));
  // A refused loop leaves the curves with the caller.
  QVArray<QVGeCurve2d*> refused = square(1.0);
  // This refusal arrives as a thrown ErrorStatus and not as a returned one, so a caller that only
  // looks at the return value is not covered.
  EXPECT_THROW(hatch->appendLoop(Loop::kPolyline, refused, QVGeIntArray()), QVDB::ErrorStatus);
  for (QVGeCurve2d* curve : refused)
    delete curve;
  EXPECT_EQ(hatch->numLoops(), 2);
  EXPECT_EQ(hatch->loopTypeAt(0), 1);
  // polylineLoop(0) has only the polyline flag, which reads as 2; the loop of curves above has
  // only kExternal, which reads as 1.
  EXPECT_EQ(hatch->loopTypeAt(1), 2);

  // -7 is no loop type. It is still there after the refused and the successful calls alike, so
  // getLoopAt does not report the type and loopTypeAt has to be asked for it.
  int type = -7;
  QVArray<QVGeCurve2d*> got;
  QVGeIntArray kinds;
  QVGePoint2dArray vertices;
  QVGeDoubleArray bulges;
  // With two loops the valid indexes are 0 and 1, so these are the nearest values outside on
  // either side.
  for (int index : {-1, 2}) {
    EXPECT_EQ(hatch->getLoopAt(index, type, got, kinds), QVDB::eInvalidIndex) << index;
    EXPECT_EQ(hatch->getLoopAt(index, type, vertices, bulges), QVDB::eInvalidIndex) << index;
  }
  // The index is valid here but the overload does not fit the kind of loop. That is
  // eNotApplicable, which a caller can tell apart from a bad index.
  EXPECT_EQ(hatch->getLoopAt(1, type, got, kinds), QVDB::eNotApplicable);
  EXPECT_EQ(hatch->getLoopAt(0, type, vertices, bulges), QVDB::eNotApplicable);
  ASSERT_EQ(hatch->getLoopAt(0, type, got, kinds), QVDB::eOk);
  ASSERT_EQ(got.size(), 4u);
  // The curves handed out are the hatch's own, not copies, so the caller must not delete them.
  EXPECT_EQ(got[0], (*impl(hatch)->loops[0].edges())[0]);
  // The second edge of the square runs from (2, 0) to (2, 2). The cast holds because square()
  // makes nothing but line segments.
  EXPECT_EQ(static_cast<const QVGeLineSeg2d*>(got[1])->endPoint(), QVGePoint2d(2, 2));
  ASSERT_EQ(hatch->getLoopAt(1, type, vertices, bulges), QVDB::eOk);
  EXPECT_EQ(vertices.size(), 3u);
  EXPECT_EQ(bulges[1], 0.5);
  EXPECT_EQ(type, -7);
}

TEST_F(HatchTest, OriginAssociativityBackgroundAndPlane) {
  QVDbHatch* hatch = add();
  EXPECT_EQ(hatch->originPoint(), QVGePoint2d(0, 0));
  ASSERT_EQ(hatch->setOriginPoint(QVGePoint2d(5, 7)), QVDB::eOk);
  EXPECT_EQ(hatch->originPoint(), QVGePoint2d(5, 7));
  // Moving the origin shifts the pattern, so the setter also marks the pattern for a new
  // evaluation.
  EXPECT_TRUE(impl(hatch)->reevaluatePattern);
  EXPECT_EQ(impl(hatch)->backgroundColor().colorMethod(), QVCmEntityColor::kNone);
  EXPECT_TRUE(impl(hatch)->ecs2Wcs().isEqualTo(QVGeMatrix3d()));
  // With the normal on the Z axis the matrix is the identity at elevation 0 and a shift of 2 along
  // Z now. The field is set after the first call, so the matrix must follow its current value.
  impl(hatch)->elevation = 2.0;
  EXPECT_TRUE(impl(hatch)->ecs2Wcs().isEqualTo(QVGeMatrix3d::translation(QVGeVector3d(0, 0, 2))));

  // A source object lists the hatch among its reactors until the hatch is
  // no more associative.
  QVDbEntity* source = drawing.addEntity();
  // The link is made by hand from both ends: the reactor on the source here, the source's id in
  // the loop below. setAssociative can find the sources to release only through those ids.
  ASSERT_EQ(source->addPersistentReactor(hatch->objectId()), QVDB::eOk);
  ASSERT_EQ(hatch->appendLoop(0, square(1.0), QVGeIntArray()), QVDB::eOk);
  impl(hatch)->loops[0].assocObjIds.push_back(source->objectId());
  ASSERT_EQ(hatch->setAssociative(false), QVDB::eOk);
  EXPECT_TRUE(impl(hatch)->loops[0].assocObjIds.isEmpty());
  EXPECT_FALSE(hatch->associative());
  EXPECT_FALSE(source->hasPersistentReactor(hatch->objectId()));
  // Turning associativity off a second time, with no ids left to release, is still eOk.
  EXPECT_EQ(hatch->setAssociative(false), QVDB::eOk);
}

TEST_F(HatchTest, DwgRecordByVersion) {
  QVDbHatch* hatch = gradient();
  QVDbHatchImpl* data = impl(hatch);
  data->loops.push_back(polylineLoop(Loop::kDerived));
  data->pixelSize = 0.125;
  data->seedPoints.push_back(QVGePoint2d(3, 4));
  // The versions lie on both sides of 24, where the gradient part begins: 23 is below it, 25 and
  // 33 are above.
  for (int version : {23, 25, 33}) {
    auto* back = new QVDbHatch;
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *hatch, *back, version, &whole), QVDB::eOk) << version;
    // A status of eOk is not enough; the record must also be reported as read in full, which
    // catches a reader and writer that disagree about the fields.
    EXPECT_TRUE(whole) << version;
    const QVDbHatchImpl* read = impl(back);
    // Files older than R2004 carry no gradient part.
    EXPECT_EQ(read->isGradient, version >= 24) << version;
    EXPECT_EQ(read->gradientColors.size(), version >= 24 ? 2u : 0u) << version;
    if (version >= 24) {
      EXPECT_EQ(read->gradientColors[1], data->gradientColors[1]);
      EXPECT_EQ(read->gradientName, QVDB::String(L"INVCYLINDER"));
      EXPECT_EQ(read->angle, 0.25);
    }
    // The pixel size does not depend on the version. The hatch here has a kDerived loop; the plain
    // one below has none and reads 0.
    EXPECT_EQ(read->pixelSize, 0.125) << version;
    ASSERT_EQ(read->loops.size(), 1u);
    // The chain is checked for null first, because the next line goes through it.
    ASSERT_NE(read->loops[0].chain(), nullptr);
    EXPECT_EQ(read->loops[0].chain()->getBulges()[1], 0.5);
    // The hatch is associative but has a seed point of its own, so no second one is added on
    // reading.
    EXPECT_EQ(read->seedPoints.size(), 1u);
  }

  // An associative hatch filed without seed points reads one at (0, 0); a
  // pattern hatch of R2004 and later keeps the pattern angle.
  QVDbHatch* pattern = add();
  impl(pattern)->angle = 0.75;
  auto* back = new QVDbHatch;
  // The hatch is written with no seed point and no loop, straight after its angle is set, so the
  // point at (0, 0) has to come from the filing itself.
  ASSERT_EQ(qvtest::copyThroughRecord(drawing, *pattern, *back, 33), QVDB::eOk);
  ASSERT_EQ(impl(back)->seedPoints.size(), 1u);
  EXPECT_EQ(impl(back)->seedPoints[0], QVGePoint2d(0, 0));
  EXPECT_EQ(back->patternAngle(), 0.75);
  EXPECT_EQ(impl(back)->pixelSize, 0.0);
}

TEST_F(HatchTest, DwgCountsBeyondTheRecordAreRefused) {
  using Write = std::function<void(QVDwgFileSplitStream&)>;
  // Pairs a function that writes the first fields of a record with the function that reads them.
  // Both must use the same field order, or the reader would fail on something other than the
  // count.
  struct Case {
    const char* what;
    Write fields;
    std::function<void(QVDbDwgFiler*)> read;
  };
  const Case cases[] = {
      {"pattern lines", [](QVDwgFileSplitStream& s) { s.WriteInt16(30000); },
       [](QVDbDwgFiler* f) {
         // 30000 lines are announced and nothing follows them, so the count has to be held against
         // what is left in the record.
         QVHatchPattern lines;
         QVDbHatchImpl::dwgInFieldsPattern(f, lines);
       }},
      {"edges", [](QVDwgFileSplitStream& s) {
         // The loop's type comes before its edge count; 0 has no polyline flag and leads the
         // reader to the edges. The count that follows is 1 << 28, or 268435456, far more than a
         // record this short can hold.
         s.WriteInt32(0);
         s.WriteInt32(1 << 28);
       },
       [](QVDbDwgFiler* f) {
         Loop loop;
         loop.dwgInFields(f, true);
       }},
      {"negative edges", [](QVDwgFileSplitStream& s) {
         s.WriteInt32(0);
         // A negative count needs its own case: a check against an upper limit alone would let it
         // pass.
         s.WriteInt32(-2);
       },
       [](QVDbDwgFiler* f) {
         Loop loop;
         loop.dwgInFields(f, true);
       }},
      {"vertices", [](QVDwgFileSplitStream& s) {
         // The polyline flag leads the reader to vertices instead of edges. It takes the two
         // booleans first and then reaches the count of -1.
         s.WriteInt32(Loop::kPolyline);
         s.WriteBool(false);
         s.WriteBool(true);
         s.WriteInt32(-1);
       },
       [](QVDbDwgFiler* f) {
         Loop loop;
         loop.dwgInFields(f, true);
       }},
  };
  for (const Case& c : cases) {
    // Writer and reader must be given the same version, since the layout of a record depends on
    // it.
    const qvtest::Record record = qvtest::writeRecord(drawing.db, 33, c.fields);
    std::unique_ptr<QVDwgFileSplitStream> reader = qvtest::readRecord(record, drawing.controller(33));
    EXPECT_THROW(c.read(reader.get()), std::logic_error) << c.what;
  }
}

TEST_F(HatchTest, DxfGroupsAreReadByPositionWithCountsBounded) {
  QVDbHatch* hatch = add();
  // The same code means different things at different places: the Z of the first 10 is the
  // elevation, 2.5, while the 10 after 98 is the seed point (7, 8). Counts come ahead of what they
  // count: 91 announces one loop, 93 three edges, 78 one pattern line and 98 one seed point.
  // Moving a group here changes how the ones after it are read.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbHatch")),
                           qvtest::dxfTriple(10, "Point3d", 0, 0, 2.5),
                           DxfItem::ofText(2, QVDB::String(L"ANSI31")),
                           DxfItem::ofInt(70, 0, "Int16"),
                           DxfItem::ofInt(71, 0, "Int16"),
                           DxfItem::ofInt(91, 1),
                           DxfItem::ofInt(92, 1),
                           DxfItem::ofInt(93, 3),
                           // Kind 0 carries nothing and gives no edge.
                           DxfItem::ofInt(72, 0, "Int16"),
                           DxfItem::ofInt(72, 1, "Int16"),
                           qvtest::dxfTriple(10, "Point2d", 0, 0, 0),
                           qvtest::dxfTriple(11, "Point2d", 1, 0, 0),
                           DxfItem::ofInt(72, 2, "Int16"),
                           qvtest::dxfTriple(10, "Point2d", 0, 0, 0),
                           DxfItem::ofDouble(40, 1.0),
                           DxfItem::ofDouble(50, 0.0),
                           DxfItem::ofDouble(51, 1.5707963267948966),
                           DxfItem::ofInt(73, 0, "Int16"),
                           DxfItem::ofInt(97, 0),
                           DxfItem::ofInt(75, 1, "Int16"),
                           DxfItem::ofInt(76, 1, "Int16"),
                           DxfItem::ofDouble(52, 1.5707963267948966),
                           DxfItem::ofDouble(41, 2.0),
                           DxfItem::ofInt(77, 0, "Int16"),
                           DxfItem::ofInt(78, 1, "Int16"),
                           DxfItem::ofDouble(53, 0.7853981633974483),
                           DxfItem::ofDouble(43, 0.0),
                           DxfItem::ofDouble(44, 0.0),
                           DxfItem::ofDouble(45, -0.1),
                           DxfItem::ofDouble(46, 0.1),
                           DxfItem::ofInt(79, 0, "Int16"),
                           DxfItem::ofInt(98, 1),
                           qvtest::dxfTriple(10, "Point2d", 7, 8, 0),
                           DxfItem::ofInt(450, 1),
                           DxfItem::ofInt(453, 2),
                           DxfItem::ofDouble(463, 0.0),
                           DxfItem::ofInt(63, 5, "Int16"),
                           DxfItem::ofDouble(463, 1.0),
                           DxfItem::ofText(470, QVDB::String(L"LINEAR"))});
  filer.setController(&drawing.controller(33));
  ASSERT_EQ(impl(hatch)->dxfInFields(&filer), QVDB::eOk);
  // Nothing may be left over. A group taken at the wrong place would leave the reader behind or
  // ahead of the data.
  EXPECT_EQ(filer.remaining(), 0u);
  const QVDbHatchImpl* data = impl(hatch);
  EXPECT_EQ(data->elevation, 2.5);
  EXPECT_EQ(data->patternName, QVDB::String(L"ANSI31"));
  ASSERT_EQ(data->loops.size(), 1u);
  ASSERT_NE(data->loops[0].edges(), nullptr);
  // Three edges were announced, but the one of kind 0 is dropped, which leaves the line at index 0
  // and the arc at index 1.
  ASSERT_EQ(data->loops[0].edges()->size(), 2u);
  const auto* arc = static_cast<const QVGeCircArc2d*>((*data->loops[0].edges())[1]);
  // The 73 group after the arc's angles is 0, and that value makes the arc clockwise.
  EXPECT_TRUE(arc->isClockWise());
  EXPECT_EQ(data->hatchStyle, 1);
  EXPECT_DOUBLE_EQ(data->angle, 1.5707963267948966);
  EXPECT_EQ(data->patternScale, 2.0);
  ASSERT_EQ(data->patternLines.size(), 1u);
  EXPECT_DOUBLE_EQ(data->patternLines[0].angle, 0.7853981633974483);
  ASSERT_EQ(data->seedPoints.size(), 1u);
  EXPECT_EQ(data->seedPoints[0], QVGePoint2d(7, 8));
  EXPECT_TRUE(data->isGradient);
  // One value followed by its colour, one followed by the name.
  EXPECT_EQ(data->gradientValues.size(), 2u);
  EXPECT_EQ(data->gradientColors.size(), 1u);
  EXPECT_EQ(data->gradientName, QVDB::String(L"LINEAR"));

  // An edge kind outside 0 to 4, and a negative count, end the read.
  for (int bad : {5, -1}) {
    // For 5 one edge is announced and its kind is out of range. For -1 the count itself is already
    // wrong, whatever the 72 group after it says.
    RecordingDxfFiler broken({DxfItem::ofText(100, QVDB::String(L"AcDbHatch")), DxfItem::ofInt(92, 1),
                              DxfItem::ofInt(93, bad == 5 ? 1 : -1), DxfItem::ofInt(72, bad, "Int16")});
    broken.setController(&drawing.controller(33));
    EXPECT_THROW(impl(hatch)->dxfInFields(&broken), QVError) << bad;
  }
}

TEST_F(HatchTest, DxfOutputWritesTheGradientOnlyForSolidFillsFromR2004) {
  QVDbHatch* hatch = gradient();
  impl(hatch)->loops.push_back(polylineLoop(Loop::kDerived));
  for (int version : {23, 33}) {
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(version));
    ASSERT_EQ(impl(hatch)->dxfOutFields(&filer), QVDB::eOk);
    // Starting at the subclass marker keeps the groups of the base classes out of the search,
    // where the same codes may occur.
    const Lines lines = qvtest::linesFrom(filer.lines(), "100 String AcDbHatch");
    // A line matches only as a whole, with code, type and value, so a right code with another
    // value is not found.
    const auto has = [&](const std::string& line) {
      return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("2 Name SOLID"));
    EXPECT_TRUE(has("47 Double 0")) << version;
    // The comparison works in both directions: the group must be there for version 33 and must be
    // absent for 23.
    EXPECT_EQ(has("450 Int32 1"), version >= 24) << version;
    EXPECT_EQ(has("470 String INVCYLINDER"), version >= 24) << version;
  }
  // A pattern hatch writes no gradient groups.
  impl(hatch)->solidFill = false;
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  ASSERT_EQ(impl(hatch)->dxfOutFields(&filer), QVDB::eOk);
  // Searching backwards from position 0 can match only at the start of a line, so a 450 inside
  // some value does not count.
  for (const std::string& line : filer.lines())
    EXPECT_NE(line.rfind("450 ", 0), 0u) << line;
}

// The bag of the current scale's values shows that scale's own loops and
// lines where it has them; a file, and the default scale, the hatch's.
TEST_F(HatchTest, ABagOfTheCurrentScaleWritesThatScalesLoopsAndLines) {
  // The scale list must exist before the scales are looked up by name below.
  qvtest::addScaleList(drawing.db, drawing.root);
  QVDbHatch* hatch = add();
  // The squares differ in size so that each loop can be recognized by the end of its first edge:
  // 10,0 and 3,0 for the hatch, 20,0 for the scale.
  ASSERT_EQ(hatch->appendLoop(Loop::kExternal, square(10), QVGeIntArray()), QVDB::eOk);
  ASSERT_EQ(hatch->appendLoop(Loop::kExternal, square(3), QVGeIntArray()), QVDB::eOk);
  impl(hatch)->patternName = L"_USER";
  QVHatchPatternLine line;
  line.offset.set(0, 1);
  impl(hatch)->patternLines.push_back(line);
  auto* contexts = dynamic_cast<QVDbObjectContextPE*>(hatch->queryX(QVDbObjectContextInterface::desc()));
  ASSERT_NE(contexts, nullptr);
  QVDbAnnotationScale* one = qvtest::scaleContext(drawing.db, L"1:1");
  QVDbAnnotationScale* half = qvtest::scaleContext(drawing.db, L"1:2");
  ASSERT_EQ(contexts->addContext(hatch, *one), QVDB::eOk);
  ASSERT_EQ(contexts->addContext(hatch, *half), QVDB::eOk);
  auto* data = dynamic_cast<QVDbHatchScaleContextData*>(contexts->getContextData(hatch, *half));
  ASSERT_NE(data, nullptr);
  // The scale's own first loop; its second has no geometry of its own.
  LoopList& own = QVDbHatchScaleContextDataImpl::getImpl(data)->m_loops;
  own.push_back(Loop());
  // The second entry stays empty on purpose. The loops are matched by index, and an empty one
  // makes the writer fall back to the hatch's loop at that place.
  own.push_back(Loop());
  for (QVGeCurve2d* edge : square(20))
    own[0].makeEdges().push_back(edge);
  const auto written = [&](QVDbAnnotationScale* current, QVDB::FilerType type) {
    // The current scale belongs to the database and stays set after the call, so each write sets
    // it anew.
    drawing.db.setCannoscale(current);
    RecordingDxfFiler filer(type);
    filer.setController(&drawing.controller(33));
    EXPECT_EQ(impl(hatch)->dxfOutFields(&filer), QVDB::eOk);
    return qvtest::linesFrom(filer.lines(), "100 String AcDbHatch");
  };
  const auto has = [](const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // Both conditions hold for this write alone: a bag filer, and a current scale other than the
  // default.
  const Lines bag = written(half, QVDB::kBagFiler);
  EXPECT_TRUE(has(bag, "11 Point2d 20,0 p16")) << "the scale's first loop";
  EXPECT_FALSE(has(bag, "11 Point2d 10,0 p16"));
  EXPECT_TRUE(has(bag, "11 Point2d 3,0 p16")) << "the hatch's second loop";
  EXPECT_TRUE(has(bag, "46 Double 2 p16")) << "the scale's lines";
  // Each of these breaks one of the two conditions: the first is a file at 1:2, the second a bag
  // at 1:1. Either is enough to bring back the hatch's own loops and lines.
  for (const Lines& lines : {written(half, QVDB::kFileFiler), written(one, QVDB::kBagFiler)}) {
    EXPECT_TRUE(has(lines, "11 Point2d 10,0 p16"));
    EXPECT_TRUE(has(lines, "11 Point2d 3,0 p16"));
    EXPECT_FALSE(has(lines, "11 Point2d 20,0 p16"));
    EXPECT_TRUE(has(lines, "46 Double 1 p16"));
  }
}

TEST_F(HatchTest, XmlDumpNamesInOrder) {
  QVDbHatch* hatch = add();
  QVDbHatchImpl* data = impl(hatch);
  data->patternName = QVDB::String(L"ANSI31");
  data->loops.push_back(polylineLoop(0));
  QVHatchPatternLine line;
  line.dashes.push_back(0.5);
  data->patternLines.push_back(line);
  qvtest::RecordingXmlFiler xml;
  hatch->WriteXmlDump(xml);
  const Lines lines = qvtest::linesFrom(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbHatch code=100");
  std::vector<std::string> names;
  for (const std::string& l : lines) {
    const size_t space = l.find(' ');
    const size_t equal = l.find('=');
    // Leaves out child elements, any line with a slash, and the fields of loops and pattern lines,
    // so that only the hatch's own fields are compared below.
    if (l.rfind("child", 0) == 0 || l.find("/") != std::string::npos || l.rfind("Loop", 0) == 0 ||
        l.rfind("DefLine", 0) == 0)
      continue;
    // Takes the text between the first space and the first equals sign: "WriteSubclassMarker
    // SubclassMarker=QvDbHatch code=100" gives SubclassMarker.
    names.push_back(l.substr(space + 1, equal - space - 1));
  }
  // The order counts as well as the names. The gradient fields are part of the dump although this
  // hatch is no gradient.
  EXPECT_EQ(names, (std::vector<std::string>{"SubclassMarker", "GradientFill", "Angle", "Shift", "SingColGrad",
                                             "ColorTint", "GradColorsSize", "GradName", "Elevation", "Normal",
                                             "HatchName", "SolidFill", "Associative", "LoopsListSize", "Style",
                                             "PatternType", "PatternAngle", "PatternScaleOrSpacing", "DoubleHatch",
                                             "HatchDefLineSize", "SeedPointsSize"}));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "child Loop"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "DefLine WriteDouble DashLength=0.5 code=49"), lines.end());
}

TEST_F(HatchTest, OldFilesCarryTheGradientInARoundTripRecord) {
  QVDbHatch* hatch = gradient();
  // The colour must be kept before convertOnSave replaces it, for the comparison at the end.
  const QVCmEntityColor own = impl(hatch)->entityColorWord();
  impl(hatch)->convertOnSave(hatch, QVDB::kDwg, QVDB::kDHL_1015);
  // The entity takes the first colour, as an index for R2000 DWG, for the
  // file; the load that puts the drawing back gives its own colour back.
  EXPECT_EQ(impl(hatch)->entityColorWord().colorMethod(), QVCmEntityColor::kByACI);
  QVDbXrecord* record = roundTripRecord(hatch);
  ASSERT_NE(record, nullptr);
  resbuf* chain = nullptr;
  // The chain belongs to the caller, who has to free it with relRb.
  ASSERT_EQ(record->rbChain(&chain), QVDB::eOk);
  std::vector<int> codes;
  std::vector<unsigned> sizes;
  for (const resbuf* item = chain; item != nullptr; item = item->next) {
    codes.push_back(item->restype);
    // 1004 marks a binary chunk; only those have a size to collect.
    if (item->restype == 1004)
      sizes.push_back(ResBufHelper::getBinaryData(item)->size());
  }
  relRb(chain);
  EXPECT_EQ(codes, (std::vector<int>{102, 1004, 102, 1004}));
  // 112 bytes, then 12 and the name with its final zero.
  EXPECT_EQ(sizes, (std::vector<unsigned>{112, 12 + 12}));

  // Loading reads it back and leaves no record.
  QVDbHatchImpl* data = impl(hatch);
  // Every gradient field is wiped or set to another value, so whatever is found after loading can
  // only come from the record.
  data->isGradient = false;
  data->gradientColors.clear();
  data->gradientValues.clear();
  data->gradientName = QVDB::String();
  data->angle = data->gradientShift = data->colorTint = 0.0;
  data->singleColorGradient = true;
  data->convertOnLoad(hatch, QVDB::kDwg, QVDB::kDHL_1015);
  EXPECT_TRUE(data->isGradient);
  EXPECT_EQ(data->angle, 0.25);
  EXPECT_EQ(data->gradientShift, 0.5);
  EXPECT_EQ(data->colorTint, 0.75);
  EXPECT_FALSE(data->singleColorGradient);
  ASSERT_EQ(data->gradientColors.size(), 2u);
  EXPECT_EQ(data->gradientColors[1], rgb(255, 255, 0));
  EXPECT_EQ(data->gradientValues[1], 1.0);
  EXPECT_EQ(data->gradientName, QVDB::String(L"INVCYLINDER"));
  EXPECT_EQ(roundTripRecord(hatch), nullptr);
  // The record was the only entry, so the extension dictionary made for it goes away too.
  EXPECT_TRUE(hatch->extensionDictionary().isNull());
  EXPECT_EQ(data->entityColorWord().getRGBM(), own.getRGBM());
}

TEST_F(HatchTest, LoadingTakesOnlyTheGradientItemsOfASharedRecord) {
  QVDbHatch* hatch = gradient();
  impl(hatch)->convertOnSave(hatch, QVDB::kDxf, QVDB::kDHL_1015);
  QVDbXrecord* record = roundTripRecord(hatch);
  ASSERT_NE(record, nullptr);
  resbuf* chain = nullptr;
  ASSERT_EQ(record->rbChain(&chain), QVDB::eOk);
  resbuf* other = newRb(102);
  ResBufHelper::setString(other, QVDB::String(L"OtherData"));
  // The new item becomes part of the chain, so the one relRb below frees it together with the
  // rest.
  ResBufHelper::findLast(chain)->next = other;
  // The record keeps its own copy of the items, which is why the chain can be freed right after.
  ASSERT_EQ(record->setFromRbChain(*chain), QVDB::eOk);
  relRb(chain);

  impl(hatch)->isGradient = false;
  impl(hatch)->convertOnLoad(hatch, QVDB::kDxf, QVDB::kDHL_1015);
  EXPECT_TRUE(impl(hatch)->isGradient);
  // The record is looked up again, because loading has changed it and the earlier pointer need not
  // stand for it any more.
  record = roundTripRecord(hatch);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->rbChain(&chain), QVDB::eOk);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->restype, 102);
  EXPECT_EQ(*ResBufHelper::getString(chain), QVDB::String(L"OtherData"));
  // Both names and both chunks of the gradient are gone, and the foreign item is the only one
  // left.
  EXPECT_EQ(chain->next, nullptr);
  relRb(chain);

  // A record without a gradient chunk leaves the hatch alone.
  QVDbHatch* plain = add();
  QVDbXrecord* foreign = plain->createXrecord(QVDB::String(L"ACAD_XREC_ROUNDTRIP"), QVDB::kDrcIgnore);
  ASSERT_NE(foreign, nullptr);
  resbuf* item = newRb(102);
  // The name of a gradient item is there but no binary chunk follows it, so there is nothing to
  // restore from.
  ResBufHelper::setString(item, QVDB::String(L"Gradient1"));
  ASSERT_EQ(foreign->setFromRbChain(*item), QVDB::eOk);
  relRb(item);
  impl(plain)->convertOnLoad(plain, QVDB::kDwg, QVDB::kDHL_1015);
  EXPECT_FALSE(impl(plain)->isGradient);
  // A record that was not used must stay, since it may hold another owner's data.
  EXPECT_NE(roundTripRecord(plain), nullptr);
}

}  // namespace
