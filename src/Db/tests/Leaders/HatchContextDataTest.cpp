// The context data of hatches: the DXF groups of the scale part (the fixed
// marker, the pattern, the loop count then one 90 per loop, empty loops,
// vertex chains only with flag 512, edges of the four kinds, any other
// edge type refused), the view part after it, DWG records both ways with
// damaged loop counts, the dump, the evaluated lines as a cache, and the
// registration.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Error.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeSegmentChain2d.h>

#include "Leaders/DbHatchScaleContextDataImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Takes a const record and still returns a writable implementation, so the same helper serves to
// set private fields before a write and to inspect them after a read.
QVDbHatchScaleContextDataImpl* implOf(const QVDbHatchScaleContextData& data) {
  return QVDbHatchScaleContextDataImpl::getImpl(&data);
}

// Calls the implementation's scale writer directly instead of the record's dxfOutFields, so the
// lines start at the subclass marker and the tests can compare them whole.
Lines scalePart(const QVDbHatchScaleContextData& data) {
  RecordingDxfFiler out;
  implOf(data)->dxfOutFieldsEx(&out);
  return out.lines();
}

// The part written and read back into a new record.
std::unique_ptr<QVDbHatchScaleContextData> throughDxf(const QVDbHatchScaleContextData& data) {
  RecordingDxfFiler out;
  implOf(data)->dxfOutFieldsEx(&out);
  std::vector<DxfItem> items = out.items();
  // The group 0 stands for whatever follows the part in a real stream. The reader has to stop at
  // it and leave it unread, which the remaining count of 1 confirms; a reader that swallowed it
  // would take a group belonging to its caller.
  items.push_back(DxfItem::ofText(0, L"ENDSEC"));
  RecordingDxfFiler in(items);
  auto back = std::make_unique<QVDbHatchScaleContextData>();
  EXPECT_EQ(implOf(*back)->dxfInFieldsEx(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 1u);
  return back;
}

// kPolyline is always added, so callers pass only the extra flags: chainLoop(0) gives a loop of
// type 2, the value that shows up in its group 90. The three vertices form two segments, (0,0) to
// (4,0) to (4,3).
Loop chainLoop(std::uint32_t flags) {
  Loop loop;
  loop.resetAndSetFlag(flags | Loop::kPolyline);
  auto* chain = new QVGeSegmentChain2d;
  chain->vertices().push_back(QVGePoint2d(0, 0));
  chain->vertices().push_back(QVGePoint2d(4, 0));
  chain->vertices().push_back(QVGePoint2d(4, 3));
  loop.setChain(chain);
  return loop;
}

class HatchContextData : public ::testing::Test {
 protected:
  // Members are initialised in the order of declaration, so the classes are registered before the
  // record below is constructed. The comma expression only turns the call into an initialiser.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  QVDbHatchScaleContextData data;
};

TEST_F(HatchContextData, AnEmptyContextWritesTheMarkerPatternScaleDirectionAndNoLoops) {
  // These are also the defaults of a new record: scale 1 and the x axis as direction. An empty
  // pattern is still filed as its count, 78 with 0, and an empty loop list as 90 with 0.
  EXPECT_EQ(scalePart(data), Lines({"100 String AcDbHatchObjectContextData", "78 Int16 0", "40 Double 1",
                                    "10 Vector3d 1,0,0", "90 Int32 0"}));
}

TEST_F(HatchContextData, LoopsWithoutGeometryWriteOnlyTheirFlags) {
  Loop bare;
  bare.resetAndSetFlag(1);
  Loop noEdges;
  noEdges.resetAndSetFlag(0);
  // Creates an edge list with nothing in it. It must count as no boundary, just like the loop
  // above that has no list at all.
  noEdges.makeEdges();
  implOf(data)->m_loops.push_back(bare);
  implOf(data)->m_loops.push_back(noEdges);
  // After the count of 2 each loop is a pair: its flags under 90, then 290 with 1 for a loop
  // without geometry. The second pair has flags 0 and the same 290, so an empty edge list leaves
  // no trace in the output.
  EXPECT_EQ(scalePart(data), Lines({"100 String AcDbHatchObjectContextData", "78 Int16 0", "40 Double 1",
                                    "10 Vector3d 1,0,0", "90 Int32 2", "90 Int32 1", "290 Bool 1", "90 Int32 0",
                                    "290 Bool 1"}));
  const auto back = throughDxf(data);
  ASSERT_EQ(back->numLoops(), 2u);
  EXPECT_EQ(implOf(*back)->m_loops[0].loopType, 1u);
  EXPECT_FALSE(implOf(*back)->m_loops[0].hasBoundary());
  EXPECT_FALSE(implOf(*back)->m_loops[1].hasBoundary());
}

TEST_F(HatchContextData, AVertexChainIsFiledOnlyWithFlag512) {
  implOf(data)->m_loops.push_back(chainLoop(0));
  Lines lines = scalePart(data);
  // The loop does hold a chain, so 290 is 0, but without the flag nothing follows it. The reader
  // has to apply the same flag test, or it would look for vertices that were never written.
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()), Lines({"90 Int32 2", "290 Bool 0"}));
  auto back = throughDxf(data);
  ASSERT_EQ(back->numLoops(), 1u);
  EXPECT_FALSE(implOf(*back)->m_loops[0].hasBoundary());

  // The same loop with the flag added: now the vertices are filed and the chain comes back with
  // all three points in place.
  implOf(data)->m_loops[0] = chainLoop(Loop::kContextVertices);
  back = throughDxf(data);
  ASSERT_EQ(back->numLoops(), 1u);
  const QVGeSegmentChain2d* chain = implOf(*back)->m_loops[0].chain();
  ASSERT_NE(chain, nullptr);
  // The chain is handed out as const while vertices() is called on a non-const chain here; the
  // cast serves only to read the size and the last point.
  ASSERT_EQ(const_cast<QVGeSegmentChain2d*>(chain)->vertices().size(), 3u);
  EXPECT_EQ(const_cast<QVGeSegmentChain2d*>(chain)->vertices()[2], QVGePoint2d(4, 3));
}

TEST_F(HatchContextData, EdgesAndThePatternReadBackWithTheScaleAndDirection) {
  Loop loop;
  loop.resetAndSetFlag(Loop::kExternal);
  loop.makeEdges().push_back(new QVGeLineSeg2d(QVGePoint2d(0, 0), QVGePoint2d(4, 0)));
  // The second call to makeEdges has to return the list made by the first one, not a fresh list,
  // because both edges are expected after the read.
  loop.makeEdges().push_back(new QVGeCircArc2d(QVGePoint2d(4, 2), 2.0));
  implOf(data)->m_loops.push_back(loop);
  QVHatchPatternLine line;
  line.angle = 0.5;
  line.offset = QVGeVector2d(0, 1);
  line.dashes.push_back(1.0);
  line.dashes.push_back(-0.5);
  QVHatchPattern pattern;
  pattern.push_back(line);
  data.setHatchPattern(pattern);
  // Scale and direction differ from the defaults 1 and (1,0,0), so a reader that skipped either
  // group would be noticed.
  implOf(data)->m_patternScale = 2.5;
  implOf(data)->m_patternBaseAngle = QVGeVector3d(0, 1, 0);
  const auto back = throughDxf(data);
  const QVDbHatchScaleContextDataImpl* read = implOf(*back);
  EXPECT_EQ(read->m_patternScale, 2.5);
  EXPECT_EQ(read->m_patternBaseAngle, QVGeVector3d(0, 1, 0));
  ASSERT_EQ(back->hatchPattern().size(), 1u);
  EXPECT_EQ(back->hatchPattern()[0].dashes.size(), 2u);
  ASSERT_EQ(back->numLoops(), 1u);
  ASSERT_NE(read->m_loops[0].edges(), nullptr);
  ASSERT_EQ(read->m_loops[0].edges()->size(), 2u);
  // The edges keep their order, and each comes back as the kind that was written: the segment
  // first, then the circle filed as an arc edge.
  EXPECT_EQ(Loop::dxfNumberCurve((*read->m_loops[0].edges())[0]), Loop::kLineEdge);
  EXPECT_EQ(Loop::dxfNumberCurve((*read->m_loops[0].edges())[1]), Loop::kArcEdge);
}

TEST_F(HatchContextData, TheFirst90IsTheLoopCountAndEachLaterOneALoop) {
  // The first 90 announces five loops but only two follow, with flags 1 and 16. The list grows by
  // one for each later 90, so the result is 2 and not 5.
  RecordingDxfFiler in({DxfItem::ofText(100, L"AcDbHatchObjectContextData"), DxfItem::ofInt(90, 5),
                        DxfItem::ofInt(90, 1), DxfItem::ofInt(290, 1, "Bool"), DxfItem::ofInt(90, 16),
                        DxfItem::ofInt(290, 1, "Bool"), DxfItem::ofText(0, L"ENDSEC")});
  // A loop already in the record must be dropped by the read; if it were kept, the count below
  // would be 3.
  implOf(data)->m_loops.push_back(chainLoop(0));
  ASSERT_EQ(implOf(data)->dxfInFieldsEx(&in), QVDB::eOk);
  ASSERT_EQ(data.numLoops(), 2u);
  EXPECT_EQ(implOf(data)->m_loops[1].loopType, 16u);
}

TEST_F(HatchContextData, AnEdgeTypeOutsideOneToFourEndsTheRead) {
  // The two values next to the accepted range, one on each side.
  for (int type : {0, 5}) {
    SCOPED_TRACE(type);
    // One loop with flags 0, so not a vertex chain, then 290 with 0 to say that geometry follows,
    // one edge under 93 and its type under 72. The read has to get as far as that last group for
    // the type to matter.
    RecordingDxfFiler in({DxfItem::ofText(100, L"AcDbHatchObjectContextData"), DxfItem::ofInt(90, 1),
                          DxfItem::ofInt(90, 0), DxfItem::ofInt(290, 0, "Bool"), DxfItem::ofInt(93, 1),
                          DxfItem::ofInt(72, type, "Int16"), DxfItem::ofText(0, L"ENDSEC")});
    QVDbHatchScaleContextData read;
    // The refusal arrives as a thrown QVError and not as a returned status, so reaching the line
    // after the call is itself the failure.
    try {
      implOf(read)->dxfInFieldsEx(&in);
      ADD_FAILURE() << "no error";
    } catch (const QVError& error) {
      EXPECT_EQ(static_cast<int>(error.code()), 78);
    }
  }
}

TEST_F(HatchContextData, WithoutTheMarkerNothingIsRead) {
  implOf(data)->m_patternScale = 3.0;
  // The marker here is the name the class is registered under, not the AcDbHatchObjectContextData
  // that the part is filed with. The read reports success but takes nothing, so the scale stays 3
  // and the 9 is ignored.
  RecordingDxfFiler in({DxfItem::ofText(100, L"AcDbHatchScaleContextData"), DxfItem::ofDouble(40, 9.0)});
  ASSERT_EQ(implOf(data)->dxfInFieldsEx(&in), QVDB::eOk);
  EXPECT_EQ(implOf(data)->m_patternScale, 3.0);
}

TEST_F(HatchContextData, DwgRecordsReadBackAndADamagedLoopCountIsRefused) {
  implOf(data)->m_loops.push_back(chainLoop(Loop::kContextVertices));
  implOf(data)->m_patternScale = 2.0;
  qvtest::RecordingDwgFiler out;
  data.dwgOutFields(&out);
  qvtest::RecordingDwgFiler in(out.items());
  QVDbHatchScaleContextData back;
  ASSERT_EQ(back.dwgInFields(&in), QVDB::eOk);
  // Nothing may be left over: a reader that takes fewer items than the writer put out would shift
  // every field that follows in a longer record.
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(back.numLoops(), 1u);
  EXPECT_EQ(implOf(back)->m_patternScale, 2.0);

  // The count follows the common fields, the pattern, the scale and the
  // direction; a negative one reads no loops, one beyond the data is refused.
  for (int count : {-2, 100000}) {
    SCOPED_TRACE(count);
    std::vector<DwgItem> items = out.items();
    size_t at = 0;
    // The direction is the first vector in the record and the loop count is the item right behind
    // it. A vector filed earlier would make this stop too soon, which the check of the item kind
    // is there to catch.
    while (items[at].kind != DwgItem::Vector3d)
      ++at;
    ++at;
    ASSERT_EQ(items[at].kind, DwgItem::Int32);
    items[at].integer = count;
    // Everything after the count is cut off, so 100000 loops are announced with no data behind
    // them.
    items.resize(at + 1);
    qvtest::RecordingDwgFiler damaged(items);
    QVDbHatchScaleContextData read;
    // The loop put in beforehand tells the two outcomes apart: a negative count empties the list,
    // while a refused count leaves the old loop where it was.
    implOf(read)->m_loops.push_back(Loop());
    const QVDB::ErrorStatus status = read.dwgInFields(&damaged);
    if (count < 0) {
      EXPECT_EQ(status, QVDB::eOk);
      EXPECT_EQ(read.numLoops(), 0u);
    } else {
      EXPECT_EQ(status, QVDB::eDwgObjectImproperlyRead);
      EXPECT_EQ(read.numLoops(), 1u);
    }
  }
}

TEST_F(HatchContextData, TheEvaluatedLinesAreACacheThatNoFormCarries) {
  QVGePoint2dArray starts;
  starts.push_back(QVGePoint2d(0, 0));
  QVGePoint2dArray ends;
  ends.push_back(QVGePoint2d(1, 1));
  data.setHatchLinesData(starts, ends);
  EXPECT_TRUE(implOf(data)->m_evaluated);
  // Asking for a new evaluation only clears the mark. The lines already stored stay and can still
  // be fetched, hence the size of 1 below.
  data.setEvaluateHatch(true);
  EXPECT_FALSE(implOf(data)->m_evaluated);
  QVGePoint2dArray gotStarts;
  QVGePoint2dArray gotEnds;
  data.getHatchLinesData(gotStarts, gotEnds);
  EXPECT_EQ(gotStarts.size(), 1u);
  const auto back = throughDxf(data);
  // The arrays still hold the point from the previous call, so the getter has to replace their
  // content, even when it has no lines to give.
  back->getHatchLinesData(gotStarts, gotEnds);
  EXPECT_TRUE(gotStarts.isEmpty());
  EXPECT_TRUE(gotEnds.isEmpty());
  EXPECT_FALSE(implOf(*back)->m_evaluated);
}

TEST_F(HatchContextData, TheViewPartFollowsTheScalePartUnderItsClassName) {
  QVDbHatchViewContextData view;
  QVDbHatchViewContextDataImpl* impl = QVDbHatchViewContextDataImpl::getImpl(&view);
  impl->m_target = QVGeVector3d(1, 2, 3);
  impl->m_angle = 0.25;
  impl->m_flag = true;
  RecordingDxfFiler out;
  // The whole record is written this time, with the parts of the base classes, so the comparison
  // starts at the view's own marker instead of at the first line.
  view.dxfOutFields(&out);
  const Lines lines = out.lines();
  const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbHatchViewContextData");
  ASSERT_NE(marker, lines.end());
  EXPECT_EQ(Lines(marker, lines.end()), Lines({"100 String AcDbHatchViewContextData", "330 ObjectId null",
                                               "10 Vector3d 1,2,3", "51 Angle 0.25", "290 Bool 1"}));
  // The search ends at the view marker, so it succeeds only if the scale part comes before it. The
  // 330 above is null because the test sets no object there.
  EXPECT_NE(std::find(lines.begin(), marker, "100 String AcDbHatchObjectContextData"), marker);

  qvtest::RecordingDwgFiler dwgOut;
  view.dwgOutFields(&dwgOut);
  qvtest::RecordingDwgFiler dwgIn(dwgOut.items());
  QVDbHatchViewContextData back;
  QVDbHatchViewContextDataImpl* read = QVDbHatchViewContextDataImpl::getImpl(&back);
  ASSERT_EQ(back.dwgInFields(&dwgIn), QVDB::eOk);
  EXPECT_EQ(dwgIn.remaining(), 0u);
  EXPECT_EQ(read->m_target, QVGeVector3d(1, 2, 3));
  EXPECT_EQ(read->m_angle, 0.25);
  EXPECT_TRUE(read->m_flag);
}

TEST_F(HatchContextData, TheDumpNamesEachLoop) {
  implOf(data)->m_loops.push_back(chainLoop(Loop::kContextVertices));
  qvtest::RecordingXmlFiler xml;
  implOf(data)->xmlOutContextData(xml);
  Lines names;
  bool own = false;
  for (const std::string& line : xml.lines()) {
    // Once a line names the scale class the switch stays on. Lines dumped before that point are
    // ignored, even if they contain one of the names looked for.
    own = own || line.find("QvDbHatchScaleContextData") != std::string::npos;
    if (own && (line.find("PatternScale") != std::string::npos || line.find("PatternBaseAngle") != std::string::npos ||
                line.find("LoopsListSize") != std::string::npos || line.rfind("child Loop", 0) == 0))
      names.push_back(line.substr(0, line.find_first_of("=(")));
  }
  EXPECT_EQ(names, Lines({"WriteDouble PatternScale", "WriteVector3d PatternBaseAngle", "WriteUInt32 LoopsListSize",
                          "child Loop", "child Loop/QvGeSegmentChain2d"}));
}

TEST_F(HatchContextData, BothKindsAreRegisteredContextDataClasses) {
  struct Row {
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxf;
  };
  for (const Row& row : {Row{L"AcDbHatchScaleContextData", L"AcDbAnnotScaleObjectContextData",
                             L"ACDB_HATCHSCALECONTEXTDATA_CLASS"},
                         Row{L"AcDbHatchViewContextData", L"AcDbHatchScaleContextData",
                             L"ACDB_HATCHVIEWCONTEXTDATA_CLASS"}}) {
    // The lookup works by class name and depends on the registration done in the fixture; without
    // it the pointer would be null.
    QVRxClass* cls = QVDbCoreModule::classMapDesc(QVDB::String(row.name));
    ASSERT_NE(cls, nullptr);
    // The view class hangs below the scale class and not beside it, in line with its record
    // carrying the scale part first.
    EXPECT_EQ(cls->myParent()->name(), QVDB::String(row.parent));
    EXPECT_EQ(cls->dxfName(), QVDB::String(row.dxf));
    EXPECT_EQ(cls->proxyFlags(), 1153u);
    std::unique_ptr<QVRxObject> made(cls->create());
    // The created object has to report the very descriptor it was made from, which shows that the
    // factory is tied to the right class.
    EXPECT_EQ(made->isA(), cls);
  }
}

}  // namespace
