// Multilines: their getters, the style and its line count, the DWG record
// (flags as filed, exactly line-count segments per vertex, counts checked
// against the record), the DXF groups both ways (the counts of 74 and 75
// bounded by the object's groups, nothing below R2000), the XML dump, and
// the style a DXF multiline without group 340 gets once the file is read.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMline.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "Hatch/DbMlineImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DxfLoading.h"
#include "support/EntityRecords.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;
using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using Params = std::vector<double>;

// The fill list may be left out; the segment then has an empty area-fill list, which is filed as a
// count of 0 with no values behind it.
QVMLSegment segment(const Params& params, const Params& fill = {}) {
  QVMLSegment s;
  for (double p : params)
    s.m_segParams.push_back(p);
  for (double p : fill)
    s.m_areaFillParams.push_back(p);
  return s;
}

// Direction and miter are fixed at the X and Y axes, which is why the DXF and XML expectations
// below show 1,0,0 and 0,1,0 for each vertex made here. The number of segments is left to the
// caller, so a vertex may disagree with the multiline's line count on purpose.
MLVertex vertex(const QVGePoint3d& at, const std::vector<QVMLSegment>& segments) {
  MLVertex v;
  v.m_position = at;
  v.m_direction = QVGeVector3d(1, 0, 0);
  v.m_miterDirection = QVGeVector3d(0, 1, 0);
  for (const QVMLSegment& s : segments)
    v.m_segments.push_back(s);
  return v;
}

// Copies into a std::vector, so that gtest can compare the values with == and print them when they
// differ.
Params paramsOf(const QVArray<double>& values) { return Params(values.begin(), values.end()); }

// gtest builds a new fixture for each TEST_F, so styles and multilines added by one test are not
// there in the next.
class MlineTest : public ::testing::Test {
 protected:
  // The multiline goes into model space before a test touches it, and no test deletes it. The
  // check is an EXPECT because gtest's ASSERT macros return without a value and cannot be used in
  // a function that returns one.
  QVDbMline* add() {
    auto* mline = new QVDbMline;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, mline, drawing.modelSpace), QVDB::eOk);
    return mline;
  }
  // The style is owned by the drawing's root object and not entered in a dictionary under its
  // name, so the tests reach it by the returned id. The DXF output then shows the name "Test" that
  // is set here.
  QVDbObjectId addStyle(int elements) {
    auto* style = new QVDbMlineStyle;
    style->setName(QVDB::String(L"Test"));
    // Offsets go down in steps of 1 from 0.5: three elements get 0.5, -0.5 and -1.5. The number of
    // elements is what a multiline takes as its line count.
    for (int i = 0; i < elements; ++i)
      style->addElement(0.5 - i, QVCmColor(), drawing.continuous, false);
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, style, drawing.root->objectId()), QVDB::eOk);
    return id;
  }
  // Gives the tests the stored fields, so that they can set up states the public setters would not
  // leave behind and check what a reader stored.
  QVDbMlineImpl* impl(QVDbMline* mline) { return QVDbMlineImpl::getImpl(mline); }
  qvtest::EntityDrawing drawing;
};

TEST_F(MlineTest, GettersOutOfRangeGiveZerosAndNoSegments) {
  QVDbMline* mline = add();
  // One vertex is pushed straight into the data, with no style set, so index 0 is the one valid
  // index in this test.
  impl(mline)->m_vertices.push_back(vertex(QVGePoint3d(1, 2, 3), {segment({0.5, 0}), segment({-0.5, 0})}));
  EXPECT_EQ(mline->numVertices(), 1);
  EXPECT_EQ(mline->vertexAt(0), QVGePoint3d(1, 2, 3));
  // With a single vertex, -1 and 1 are the nearest indices outside the range on either side.
  for (int index : {-1, 1}) {
    EXPECT_EQ(mline->vertexAt(index), QVGePoint3d(0, 0, 0)) << index;
    EXPECT_EQ(mline->axisAt(index), QVGeVector3d(0, 0, 0)) << index;
    EXPECT_EQ(mline->miterAt(index), QVGeVector3d(0, 0, 0)) << index;
    QVMLSegmentArray params;
    // The array starts with one segment, so finding it empty afterwards proves that the call
    // clears it and does not just leave it alone.
    params.push_back(QVMLSegment());
    // An index out of range is not reported as an error: the status is still eOk, and a caller has
    // to look at the array to notice.
    EXPECT_EQ(mline->getParametersAt(index, params), QVDB::eOk);
    EXPECT_TRUE(params.isEmpty()) << index;
  }
  QVMLSegmentArray params;
  ASSERT_EQ(mline->getParametersAt(0, params), QVDB::eOk);
  ASSERT_EQ(params.size(), 2u);
  // The second segment is checked, which shows that the order of the elements is kept.
  EXPECT_EQ(paramsOf(params[1].m_segParams), (Params{-0.5, 0}));
  // These three are the values a new multiline starts with, since nothing has set them here.
  EXPECT_EQ(mline->justification(), 1);
  EXPECT_EQ(mline->scale(), 1.0);
  EXPECT_EQ(mline->normal(), QVGeVector3d(0, 0, 1));
  // The setter throws instead of storing, so the normal has to be set through the data or by
  // reading a file.
  EXPECT_EQ(qvtest::thrownText([&] { mline->setNormal(QVGeVector3d()); }), qvtest::notImplementedText("setNormal"));
  QVRxClass* cls = QVDbMline::desc();
  ASSERT_NE(cls, nullptr);
  // The class must be registered with this type number, because a DWG record names its object type
  // by number and not by class name.
  EXPECT_EQ(getDwgType(cls), 47);
  EXPECT_EQ(cls->dxfName(), L"MLINE");
  EXPECT_EQ(cls->xmlName(), L"QvDbMline");
  EXPECT_EQ(mline->queryX(cls), mline);
}

TEST_F(MlineTest, TheStyleGivesTheLineCount) {
  QVDbMline* mline = add();
  const QVDbObjectId style = addStyle(3);
  EXPECT_EQ(mline->setStyle(style), QVDB::eOk);
  EXPECT_EQ(mline->style(), style);
  // setStyle copies the number of elements into the multiline: a style of three elements gives 3.
  // The filers work from this stored count.
  EXPECT_EQ(impl(mline)->m_lineCount, 3);
  // A null id throws, but it has already replaced the earlier style by then, as the next check
  // shows. A caller that catches the error is left with a multiline without a style.
  EXPECT_EQ(qvtest::thrownText([&] { mline->setStyle(QVDbObjectId()); }), "File needs recovery.");
  EXPECT_TRUE(mline->style().isNull());
}

// Each case goes through a record and back at three versions. What is compared is the filed form,
// which differs from the source where flags or segment counts do not fit.
TEST_F(MlineTest, DwgFilesTheFlagsItKnowsAndLineCountSegmentsPerVertex) {
  const QVDbObjectId style = addStyle(2);
  // flags is what the multiline holds before it is written and filed is what must come back.
  // overLineCount says whether a warning about surplus segments is expected.
  struct Case {
    const char* what;
    std::uint16_t flags;
    std::vector<MLVertex> vertices;
    std::uint16_t filed;
    bool overLineCount;
  };
  // Bit 0x1 follows the vertices and not the stored flag: 0x43 without vertices is filed as 0x2,
  // and 0x8002 with vertices as 0x3. Bits 0x40 and 0x8000 are dropped, while 0x2, 0x4 and 0x8 pass
  // through, so 0xC with vertices becomes 0xD.
  const Case cases[] = {
      {"no vertex: no vertex bit", 0x1 | 0x2 | 0x40, {}, 0x2, false},
      {"closed with vertices", 0x2 | 0x8000,
       {vertex(QVGePoint3d(0, 0, 0), {segment({0.5, 0}, {1}), segment({-0.5, 0})}),
        vertex(QVGePoint3d(4, 0, 0), {segment({0.5, 0, 1, 2}), segment({-0.5, 0})})},
       0x3,
       false},
      // A vertex short of a segment gets an empty one; one over the count
      // gives the extra up: a reader takes exactly line-count.
      {"vertices out of step with the line count", 0x4 | 0x8,
       {vertex(QVGePoint3d(0, 0, 0), {segment({0.5, 0})}),
        vertex(QVGePoint3d(4, 0, 0), {segment({0.5, 0}), segment({-0.5, 0}), segment({7})})},
       0xD,
       true},
  };
  for (const Case& c : cases) {
    for (int version : {22, 27, 33}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(version));
      QVDbMline* mline = add();
      QVDbMlineImpl* data = impl(mline);
      data->m_flags = c.flags;
      data->m_scale = -2.0;
      data->m_justification = 2;
      data->m_basePoint = QVGePoint3d(1, 1, 1);
      // The count is set directly, so the vertices of the third case can disagree with it: the
      // first has one segment and the second has three.
      data->m_lineCount = 2;
      data->m_styleId = style;
      for (const MLVertex& v : c.vertices)
        data->m_vertices.push_back(v);
      // A new multiline starts with scale 1, justification 1 and no style, so the values checked
      // below can only have come from the record.
      QVDbMline* back = add();
      bool whole = false;
      // A warning left in the log by an earlier case or version would otherwise be found by the
      // check after the copy.
      qvtest::clearLoggedLines();
      ASSERT_EQ(qvtest::copyThroughRecord(drawing, *mline, *back, version, &whole), QVDB::eOk);
      EXPECT_TRUE(whole);
      // Segments beyond the line count are dropped with a warning.
      EXPECT_EQ(qvtest::logged("core", "element segments for 2 lines"), c.overLineCount);
      const QVDbMlineImpl* read = impl(back);
      EXPECT_EQ(read->m_flags, c.filed);
      EXPECT_EQ(read->m_scale, -2.0);
      EXPECT_EQ(read->m_justification, 2);
      EXPECT_EQ(read->m_basePoint, QVGePoint3d(1, 1, 1));
      EXPECT_EQ(read->m_styleId, style);
      // This has to be an ASSERT, as the loop below indexes the vertices that were read with the
      // source's count.
      ASSERT_EQ(read->m_vertices.size(), c.vertices.size());
      for (unsigned i = 0; i < c.vertices.size(); ++i) {
        // Two segments are expected whatever the source vertex held, because the record has no
        // segment count of its own for a vertex and the reader relies on the line count.
        ASSERT_EQ(read->m_vertices[i].m_segments.size(), 2u);
        for (unsigned j = 0; j < 2; ++j) {
          const QVArray<QVMLSegment>& written = c.vertices[i].m_segments;
          // Where the source had no segment, an empty one is expected. In the third case the first
          // vertex has one segment, so j = 1 expects no parameters, and the second vertex's {7} at
          // index 2 must not appear.
          const Params expected = j < written.size() ? paramsOf(written[j].m_segParams) : Params();
          EXPECT_EQ(paramsOf(read->m_vertices[i].m_segments[j].m_segParams), expected) << i << " " << j;
          const Params fill = j < written.size() ? paramsOf(written[j].m_areaFillParams) : Params();
          EXPECT_EQ(paramsOf(read->m_vertices[i].m_segments[j].m_areaFillParams), fill) << i << " " << j;
        }
      }
    }
  }
}

// The record is written by hand, since the multiline's own writer would file counts that match its
// data. The reader must turn a false count into an error status.
TEST_F(MlineTest, DwgCountsBeyondTheRecordEndInAnError) {
  QVDbMline* source = add();
  // The first case announces 100000000 vertices but supplies data for one. The second has one
  // vertex whose single segment announces -1 parameters.
  const struct {
    const char* what;
    int vertices;
    short params;
  } cases[] = {
      {"vertex count", 100000000, 0},
      {"segment parameter count", 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qvtest::Record record = qvtest::writeRecord(drawing.db, 33, [&](QVDwgFileSplitStream& s) {
      // The call names the base class, so just the fields common to entities are written here and
      // the multiline's own follow by hand. A failing ASSERT inside the lambda leaves the lambda,
      // not the test.
      ASSERT_EQ(impl(source)->QVDbEntityImpl::dwgOutFields(&s), QVDB::eOk);
      // The order must be the one the reader uses: scale, justification, base point, normal,
      // flags, line count, vertex count, then the vertices. A field written out of order would
      // shift the rest, and the error could come from somewhere other than the count under test.
      s.WriteDouble(1.0);
      s.WriteUInt8(1);
      s.WritePoint3d(QVGePoint3d());
      s.WriteR13Extrusion(QVGeVector3d(0, 0, 1));
      s.WriteInt16(1);
      // A line count of 1 makes the reader expect one segment for each vertex, which is the one
      // begun further down.
      s.WriteUInt8(1);
      s.WriteInt32(c.vertices);
      s.WritePoint3d(QVGePoint3d());
      s.WriteVector3d(QVGeVector3d(1, 0, 0));
      s.WriteVector3d(QVGeVector3d(0, 1, 0));
      // The count is signed in the record, so -1 arrives as a negative number and has to be
      // refused before it is used as a size.
      s.WriteInt16(c.params);
      s.WriteDouble(0.5);
    });
    QVDbMline* back = add();
    EXPECT_EQ(qvtest::readEntityRecord(drawing, record, *back), QVDB::eDwgObjectImproperlyRead);
  }
}

TEST_F(MlineTest, DxfOutputHoldsTheFiledFlagsAndEverySegment) {
  const QVDbObjectId style = addStyle(2);
  QVDbMline* mline = add();
  QVDbMlineImpl* data = impl(mline);
  // With one vertex present these flags go out as 3 in group 71: 0x8000 is dropped and the vertex
  // bit is added, just as in the DWG record.
  data->m_flags = 0x8000 | 0x2;
  data->m_lineCount = 2;
  data->m_styleId = style;
  data->m_vertices.push_back(vertex(QVGePoint3d(0, 0, 0), {segment({0.5, 0}, {0.25}), segment({-0.5, 0})}));
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  ASSERT_EQ(mline->dxfOutFields(&filer), QVDB::eOk);
  // The comparison starts at the subclass marker, so the groups common to entities, which come
  // before it, do not matter here.
  const Lines lines = linesFrom(filer.lines(), "100 String AcDbMline");
  // The handle depends on what the drawing already holds, so the expected line is built from the
  // id and not written out.
  const std::string styleHandle = qvtest::describe(DxfItem::ofId(340, style));
  // Each count is followed by exactly that many values: 74 with 2 brings two 41s, and 75 with 1
  // brings one 42. The second segment has no fill, so its 75 is 0 and no 42 follows. 72 is the
  // number of vertices and 73 the line count.
  EXPECT_EQ(lines, (Lines{"100 String AcDbMline", "2 String Test", styleHandle, "40 Double 1", "70 Int16 1",
                          "71 Int16 3", "72 Int16 1", "73 Int16 2", "10 Point3d 0,0,0 p16", "210 Vector3d 0,0,1 p16", "11 Point3d 0,0,0 p16",
                          "12 Vector3d 1,0,0 p16", "13 Vector3d 0,1,0 p16", "74 Int16 2", "41 Double 0.5 p16",
                          "41 Double 0 p16", "75 Int16 1", "42 Double 0.25", "74 Int16 2", "41 Double -0.5 p16",
                          "41 Double 0 p16", "75 Int16 0"}));

  // A style id that opens as no style names none.
  data->m_styleId = drawing.continuous;
  // A new recorder is used because the first one still holds the lines of the earlier output.
  RecordingDxfFiler other;
  other.setController(&drawing.controller(33));
  ASSERT_EQ(mline->dxfOutFields(&other), QVDB::eOk);
  // Index 1 is the group right behind the marker. The name is written empty rather than left out,
  // so group 2 keeps its place.
  EXPECT_EQ(linesFrom(other.lines(), "100 String AcDbMline").at(1), "2 String ");

  // Below R2000 a multiline is left out whole.
  RecordingDxfFiler old;
  old.setController(&drawing.controller(16));
  // This calls dxfOut and not dxfOutFields, so even the groups that open the entity must be
  // missing. The status is still eOk: leaving the multiline out is not an error.
  EXPECT_EQ(mline->dxfOut(&old), QVDB::eOk);
  EXPECT_TRUE(old.items().empty());
}

// The reader keeps a current vertex and a current segment. An 11 opens a vertex, a 74 opens a
// segment in it, and the 41s, 75 and 42s then belong to that segment until the next one is opened.
TEST_F(MlineTest, DxfInputFollowsTheCurrentVertexAndSegment) {
  const QVDbObjectId style = addStyle(2);
  // The counts in this list are meant to mislead: 72 announces 30000 vertices where two follow,
  // one 74 is negative, and the last announces 1000 parameters where two are left. The reader has
  // to go by the groups that are really there.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbMline")),
                           DxfItem::ofText(2, QVDB::String(L"Test")),
                           DxfItem::ofId(340, style),
                           DxfItem::ofDouble(40, 2.0),
                           DxfItem::ofInt(70, 0x102, "Int16"),
                           DxfItem::ofInt(71, 0x8003, "Int16"),
                           DxfItem::ofInt(72, 30000, "Int16"),
                           DxfItem::ofInt(73, 2, "Int16"),
                           // A 75 before any vertex, and a 74 too, are ignored.
                           DxfItem::ofInt(75, 1, "Int16"),
                           DxfItem::ofInt(74, 0, "Int16"),
                           dxfTriple(10, "Point3d", 1, 1, 0),
                           dxfTriple(11, "Point3d", 0, 0, 0),
                           dxfTriple(12, "Vector3d", 1, 0, 0),
                           dxfTriple(13, "Vector3d", 0, 1, 0),
                           DxfItem::ofInt(74, 2, "Int16"),
                           DxfItem::ofDouble(41, 0.5),
                           DxfItem::ofDouble(41, 0.0),
                           DxfItem::ofInt(75, 1, "Int16"),
                           DxfItem::ofDouble(42, 0.25),
                           DxfItem::ofInt(74, -3, "Int16"),
                           dxfTriple(11, "Point3d", 4, 0, 0),
                           // No 74 for this vertex yet: the 75 and its 42 are ignored.
                           DxfItem::ofInt(75, 1, "Int16"),
                           DxfItem::ofDouble(42, 9.0),
                           dxfTriple(210, "Vector3d", 0, 0, 2),
                           // More parameters announced than the object holds.
                           DxfItem::ofInt(74, 1000, "Int16"),
                           DxfItem::ofDouble(41, -0.5),
                           DxfItem::ofDouble(41, 0.0)});
  filer.setController(&drawing.controller(33));
  QVDbMline* mline = add();
  ASSERT_EQ(impl(mline)->dxfInFields(&filer), QVDB::eOk);
  // Groups that are ignored must still be taken from the filer, or reading would stop at the first
  // of them.
  EXPECT_EQ(filer.remaining(), 0u);
  const QVDbMlineImpl* data = impl(mline);
  EXPECT_EQ(data->m_styleId, style);
  EXPECT_EQ(data->m_scale, 2.0);
  // Group 70 held 0x102, which is 258; the low byte, 2, is what is stored.
  EXPECT_EQ(data->m_justification, 2);
  // Reading keeps the flags as they came, including 0x8000. Bits are dropped when the multiline is
  // filed, not when it is read.
  EXPECT_EQ(data->m_flags, 0x8003);
  EXPECT_EQ(data->m_lineCount, 2);
  EXPECT_EQ(data->m_basePoint, QVGePoint3d(1, 1, 0));
  // The file gave 0,0,2; the normal is brought to length 1 on reading.
  EXPECT_EQ(data->m_normal, QVGeVector3d(0, 0, 1));
  // Two 11 groups make two vertices, whatever group 72 said.
  ASSERT_EQ(data->m_vertices.size(), 2u);
  const MLVertex& first = data->m_vertices[0];
  // The 13 came before the second 11, so it belongs to the first vertex.
  EXPECT_EQ(first.m_miterDirection, QVGeVector3d(0, 1, 0));
  ASSERT_EQ(first.m_segments.size(), 2u);
  EXPECT_EQ(paramsOf(first.m_segments[0].m_segParams), (Params{0.5, 0.0}));
  EXPECT_EQ(paramsOf(first.m_segments[0].m_areaFillParams), (Params{0.25}));
  // A 74 of -3 still opens a segment, but one without parameters, so the segment after it keeps
  // its place in the order.
  EXPECT_TRUE(first.m_segments[1].m_segParams.isEmpty());
  const MLVertex& second = data->m_vertices[1];
  EXPECT_EQ(second.m_position, QVGePoint3d(4, 0, 0));
  // The 75 and 42 that came before this vertex had a 74 made no segment. The normal that followed
  // did not close the vertex either, as the later 74 still landed in it.
  ASSERT_EQ(second.m_segments.size(), 1u);
  // Of 1000 announced parameters the two present are kept, and the end of the groups ends the
  // segment without an error.
  EXPECT_EQ(paramsOf(second.m_segments[0].m_segParams), (Params{-0.5, 0.0}));
  EXPECT_TRUE(second.m_segments[0].m_areaFillParams.isEmpty());

  // Without the subclass marker nothing changes.
  RecordingDxfFiler other({DxfItem::ofText(100, QVDB::String(L"AcDbLine")), dxfTriple(11, "Point3d", 9, 9, 9)});
  other.setController(&drawing.controller(33));
  // A wrong marker gives eOk as well, so the status does not tell whether anything was read.
  ASSERT_EQ(impl(mline)->dxfInFields(&other), QVDB::eOk);
  // The 11 behind the foreign marker would have made a third vertex.
  EXPECT_EQ(impl(mline)->m_vertices.size(), 2u);
}

TEST_F(MlineTest, XmlDumpNamesAndCodes) {
  QVDbMline* mline = add();
  QVDbMlineImpl* data = impl(mline);
  // The dump shows the flags as stored: 0x8002 appears as 32770, although filing this multiline,
  // which has a vertex, would give 3.
  data->m_flags = 0x8002;
  data->m_lineCount = 1;
  data->m_vertices.push_back(vertex(QVGePoint3d(1, 2, 3), {segment({0.5, 0}, {0.25})}));
  qvtest::RecordingXmlFiler xml;
  mline->WriteXmlDump(xml);
  const Lines lines = linesFrom(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbMline code=100");
  // Without a style the name reads BYLAYER and the handle 0x0. The strings are compared letter by
  // letter, including SegParamsSIze. The codes differ from the DXF groups: 74 goes with the number
  // of segments, and 75 with both the parameter count and the fill count.
  const Lines expected = {"WriteSubclassMarker SubclassMarker=QvDbMline code=100",
                          "WriteString Name=BYLAYER code=2",
                          "WriteDbHandle MlinestyleId=0x0 code=340",
                          "WriteDouble Scale=1 code=40",
                          "WriteUInt8 Justification=1 code=70",
                          "WriteUInt16 Flags=32770 code=71",
                          "WriteUInt8 LinesInStyle=1 code=73",
                          "WritePoint3d BasePoint=0,0,0 code=10",
                          "WriteVector3d Normal=0,0,1 code=210",
                          "WriteUInt32 VertexesSize=1 code=72",
                          "child Vertex",
                          "Vertex WritePoint3d Point=1,2,3 code=11",
                          "Vertex WriteVector3d VertDir=1,0,0 code=12",
                          "Vertex WriteVector3d MiterDir=0,1,0 code=13",
                          "Vertex WriteUInt32 MlSegmentSize=1 code=74",
                          "child Vertex/MlSegment",
                          "Vertex/MlSegment WriteUInt32 SegParamsSIze=2 code=75",
                          "Vertex/MlSegment WriteDouble SegParam=0.5 code=41",
                          "Vertex/MlSegment WriteDouble SegParam=0 code=41",
                          "Vertex/MlSegment WriteUInt32 AreaFillParamsSize=1 code=75",
                          "Vertex/MlSegment WriteDouble AreaFillParam=0.25 code=42"};
  EXPECT_EQ(lines, expected);
}

// --- the style of a multiline read from DXF without group 340

std::vector<DxfGroup> mlineGroups(const char* handle, const char* styleName) {
  // Group 340 is left out here on purpose, so the reader has just the name in group 2 to find a
  // style by. A null styleName leaves out group 2 as well.
  std::vector<DxfGroup> groups = {{0, "MLINE"}, {5, handle}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMline"}};
  if (styleName != nullptr)
    groups.push_back({2, styleName});
  // One vertex with two segments, in step with 73, so that the missing style id is the one thing
  // out of the ordinary. Points are split over three groups, such as 10, 20 and 30 for x, y and z.
  const std::vector<DxfGroup> rest = {{40, "1.0"}, {70, "0"},  {71, "1"},  {72, "1"},  {73, "2"},  {10, "0.0"},
                                      {20, "0.0"}, {30, "0.0"}, {11, "0.0"}, {21, "0.0"}, {31, "0.0"}, {12, "1.0"},
                                      {22, "0.0"}, {32, "0.0"}, {13, "0.0"}, {23, "1.0"}, {33, "0.0"}, {74, "2"},
                                      {41, "0.5"}, {41, "0.0"}, {75, "0"},  {74, "2"},  {41, "-0.5"}, {41, "0.0"},
                                      {75, "0"}};
  groups.insert(groups.end(), rest.begin(), rest.end());
  return groups;
}

std::vector<DxfGroup> entities(const std::vector<DxfGroup>& content) {
  std::vector<DxfGroup> groups = {{0, "SECTION"}, {2, "ENTITIES"}};
  groups.insert(groups.end(), content.begin(), content.end());
  groups.push_back({0, "ENDSEC"});
  return groups;
}

// Gives null when the object is of another class, and also when the lookup itself returns null, so
// callers check the result before they use it.
QVDbMline* mlineOf(QVDbDatabase& db, std::uint64_t handle) {
  return dynamic_cast<QVDbMline*>(qvtest::objectOfHandle(db, handle));
}

TEST(MlineDxfStyles, AMultilineWithoutAStyleIdTakesTheNamedStyleElseStandard) {
  const struct {
    const char* what;
    const char* name;
  } cases[] = {{"no name", nullptr}, {"the standard name", "Standard"}, {"a name the drawing lacks", "NOSUCH"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The last argument makes the difference to the next test: with it the drawing has a
    // "Standard" style to fall back on. The handle is text in base 16, so "7FFA" is looked up
    // below as 0x7FFA.
    qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, entities(mlineGroups("7FFA", c.name))), true);
    ASSERT_EQ(read.status, QVDB::eOk);
    QVDbMline* mline = mlineOf(*read.db, 0x7FFA);
    ASSERT_NE(mline, nullptr);
    auto* style = dynamic_cast<QVDbMlineStyle*>(mline->style().openObject());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->name(), QVDB::String(L"Standard"));
    // The line count agrees with group 73 and with the two segments of the vertex.
    EXPECT_EQ(QVDbMlineImpl::getImpl(mline)->m_lineCount, 2);
  }
}

// A style that cannot be found must not stop the reading of the drawing: the status is eOk, the
// multiline is kept, and the log tells what was missing.
TEST(MlineDxfStyles, ADrawingWithoutStylesLeavesTheMultilineWithoutOneAndReadsOn) {
  // Cleared first, so that the warning found at the end comes from this read.
  qvtest::clearLoggedLines();
  qvtest::DxfRead read = qvtest::readDxfText(qvtest::dxfFile("AC1015", {}, entities(mlineGroups("7FFA", "Standard"))));
  ASSERT_EQ(read.status, QVDB::eOk);
  QVDbMline* mline = mlineOf(*read.db, 0x7FFA);
  ASSERT_NE(mline, nullptr);
  EXPECT_EQ(dynamic_cast<QVDbMlineStyle*>(mline->style().openObject()), nullptr);
  EXPECT_TRUE(qvtest::logged("core", "names no style"));
}

// A multiline of a style other than "Standard", written to DXF and read
// back without its group 340: the style its group 2 names.
TEST(MlineDxfStyles, TheStyleGroup2NamesIsFoundByName) {
  // This test builds its database itself, without the fixture, so the classes have to be
  // registered before the first object is made.
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  // Opened for writing because the new style is entered below. It must go into this dictionary,
  // since a lookup by name has to find it there after the file is read.
  auto* styles =
      QVDbDatabaseImpl::getImpl(&db)->getMLStyleDictionaryId(false).openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(styles, nullptr);
  auto* thin = new QVDbMlineStyle;
  thin->setName(QVDB::String(L"Thin"));
  // Three elements, so the line count read back at the end must be 3.
  for (double offset : {0.25, 0.0, -0.25})
    thin->addElement(offset, QVCmColor(), db.getLinetypeByLayerId(), true);
  QVDbObjectId thinId;
  ASSERT_EQ(styles->setAt(L"Thin", thin, thinId), QVDB::eOk);
  auto* space = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_NE(space, nullptr);
  auto* mline = new QVDbMline;
  QVDbObjectId mlineId;
  ASSERT_EQ(space->appendAcDbEntity(mlineId, mline), QVDB::eOk);
  // Sets the line count to 3, which matches the three segments of the vertex pushed next.
  mline->setStyle(thinId);
  QVDbMlineImpl::getImpl(mline)->m_vertices.push_back(
      vertex(QVGePoint3d(0, 0, 0), {segment({0.25, 0}), segment({0, 0}), segment({-0.25, 0})}));
  // The handle is kept because it is written to the file, while the pointer and the id belong to
  // this database and mean nothing in the one read later.
  const std::uint64_t handle = static_cast<std::uint64_t>(mlineId.handle());

  qvtest::TempFile written(".dxf");
  ASSERT_EQ(db.dxfOut(written.widePath().c_str()), QVDB::eOk);
  std::string text = written.read();
  // The search for 340 starts behind the multiline's marker, as other objects in the file may use
  // that group too.
  const size_t subclass = text.find("AcDbMline\r\n");
  ASSERT_NE(subclass, std::string::npos);
  const size_t id = text.find("340\r\n", subclass);
  ASSERT_NE(id, std::string::npos);
  // Going back to the previous line end takes in any blanks written before the group code.
  const size_t lineStart = text.rfind("\r\n", id) + 2;
  // A DXF group is a line with the code and a line with the value, and both must go, or all later
  // pairs would be out of step. For "340", "1F" the code line ends at offset 3, the value starts
  // at 5 and ends at 7, so the cut runs up to 9.
  const size_t valueEnd = text.find("\r\n", text.find("\r\n", id) + 2) + 2;
  text.erase(lineStart, valueEnd - lineStart);
  qvtest::TempFile edited(".dxf");
  edited.write(text);

  qvtest::DxfRead read = qvtest::readDxfFile(edited.path());
  ASSERT_EQ(read.status, QVDB::eOk);
  QVDbMline* back = mlineOf(*read.db, handle);
  ASSERT_NE(back, nullptr);
  auto* style = dynamic_cast<QVDbMlineStyle*>(back->style().openObject());
  ASSERT_NE(style, nullptr);
  // "Thin" and not "Standard" shows that the name was looked up and the fallback was not used.
  EXPECT_EQ(style->name(), QVDB::String(L"Thin"));
  EXPECT_EQ(QVDbMlineImpl::getImpl(back)->m_lineCount, 3);
}

}  // namespace
