// Wipeouts: the class, the image size kept at half a pixel or more through
// DWG and DXF, the DXF groups under the wipeout's marker, and the drawing:
// the mask in the background colour (a self-crossing boundary as hidden-edge
// triangles), the frame by WIPEOUTFRAME on screen and in plots, and the
// extents pass.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbWipeout.h>

#include "Entities/DbWipeoutImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Points are copied in the order listed and duplicates stay, so a boundary is closed by repeating
// its first point at the end of the list.
QVGePoint2dArray points(std::initializer_list<QVGePoint2d> list) {
  QVGePoint2dArray array;
  for (const QVGePoint2d& point : list)
    array.push_back(point);
  return array;
}

// The world draw of a recorder under a context that generates a plot.
class PlotWorld : public QVGiWorldDraw {
 public:
  // Only the context differs from the recorder's own world. Everything else is forwarded, so what
  // is drawn through this object lands in the same recorder. The context needs the database
  // because the frame test reads WIPEOUTFRAME from the database of the draw context.
  PlotWorld(qvtest::Recorder& recorder, QVDbDatabase* db) : m_world(recorder.world()) { m_context.setDatabase(db); }
  QVGiContext* context() override { return &m_context; }
  QVGiRegenType regenType() const override { return m_world.regenType(); }
  QVGiSubEntityTraits& subEntityTraits() const override { return m_world.subEntityTraits(); }
  QVGiWorldGeometry& geometry() const override { return m_world.geometry(); }

 private:
  class Context : public QVGiContextForDb {
   public:
    // This answer is what separates the plot cases from the screen cases: with WIPEOUTFRAME 2 the
    // frame shows on screen and disappears here.
    bool isPlotGeneration() const override { return true; }
  };
  // A reference into the recorder, not a copy, so the recorder has to be declared before this
  // object and outlive it.
  QVGiWorldDraw& m_world;
  Context m_context;
};

// GoogleTest builds a new fixture for each test, so a WIPEOUTFRAME value or an added wipeout never
// carries over from one test to the next.
class Wipeout : public ::testing::Test {
 protected:
  // Appends a new wipeout to model space and hands back the raw pointer; no test deletes it. The
  // check is an EXPECT because an ASSERT returns without a value and would not compile in a
  // function that returns a pointer.
  QVDbWipeout* add() {
    auto* wipeout = new QVDbWipeout;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, wipeout, drawing.modelSpace), QVDB::eOk);
    return wipeout;
  }
  // The tests read and set size, brightness and clip state through this object, because public
  // methods such as imageSize() and brightness() throw for a wipeout.
  QVDbWipeoutImpl* impl(QVDbWipeout* wipeout) { return QVDbWipeoutImpl::getImpl(wipeout); }
  // A wipeout of 10 × 10 pixels clipped to `boundary`.
  QVDbWipeout* clipped(const QVGePoint2dArray& boundary) {
    QVDbWipeout* wipeout = add();
    // The size is written straight to the field. A picture of 10 × 10 is larger than the
    // boundaries used below, so clipped and unclipped masks have different corners.
    impl(wipeout)->m_size = QVGeVector2d(10, 10);
    wipeout->setClipBoundary(QVDbRasterImage::kPoly, boundary);
    // Clipping is switched on here; a test that wants the whole picture has to switch it off after
    // this call.
    wipeout->setDisplayOpt(QVDbRasterImage::kClip, true);
    return wipeout;
  }
  // Reduces the primitives to their kinds in drawing order, so a comparison checks the count and
  // the order (mask first, then frame) but not the coordinates.
  static std::vector<std::string> kinds(const std::vector<qvtest::Primitive>& primitives) {
    std::vector<std::string> result;
    for (const qvtest::Primitive& p : primitives)
      result.push_back(p.kind);
    return result;
  }

  qvtest::EntityDrawing drawing;
};

TEST_F(Wipeout, TheClassAndANewWipeout) {
  QVRxClass* cls = QVDbWipeout::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbWipeout");
  EXPECT_EQ(cls->dxfName(), L"WIPEOUT");
  EXPECT_EQ(cls->xmlName(), L"QvDbWipeout");
  EXPECT_EQ(cls->myParent(), QVDbRasterImage::desc());
  EXPECT_EQ(cls->getClassVersion(nullptr), 23);
  EXPECT_EQ(cls->proxyFlags(), 0x807Fu);
  const std::wstring app = cls->appName().c_str();
  // Exactly two bars are allowed and the prefix checked next already contains both, so the text
  // after the second bar is left open except that it may hold no further bar.
  EXPECT_EQ(std::count(app.begin(), app.end(), L'|'), 2);
  EXPECT_EQ(app.rfind(L"WipeOut|AutoCAD Express Tool|", 0), 0u);

  QVDbWipeout wipeout;
  // A query for the parent class gives back the same object, not a converted copy.
  EXPECT_EQ(wipeout.queryX(QVDbRasterImage::desc()), &wipeout);
  EXPECT_EQ(impl(&wipeout)->m_size, QVGeVector2d(1, 1));
  // Each call is paired with the operation name its exception must carry, so a method that throws
  // under another method's name fails too. The lambdas hold the wipeout by reference and run only
  // in the loop below.
  const std::pair<const char*, std::function<void()>> refused[] = {
      {"brightness", [&] { wipeout.brightness(); }},
      {"setFade", [&] { wipeout.setFade(1); }},
      {"imageSize", [&] { wipeout.imageSize(); }},
      {"isClipped", [&] { wipeout.isClipped(); }},
      {"frame", [&] { wipeout.frame(); }},
      {"createImageDefinition", [&] { wipeout.createImageDefinition(); }},
  };
  for (const auto& [operation, call] : refused)
    EXPECT_EQ(qvtest::thrownText(call), qvtest::notImplementedText(operation));
}

TEST_F(Wipeout, ANewWipeoutClosedWithoutBoundaryMasksItsOnePixel) {
  QVDbWipeout* wipeout = add();
  // No boundary was set, so close() has to supply one. For the default size of 1 × 1 it is two
  // opposite corners, half a pixel either side of the origin: from (-0.5, -0.5) to (0.5, 0.5).
  ASSERT_EQ(wipeout->close(), QVDB::eOk);
  EXPECT_EQ(std::vector<QVGePoint2d>(wipeout->clipBoundary().begin(), wipeout->clipBoundary().end()),
            (std::vector<QVGePoint2d>{QVGePoint2d(-0.5, -0.5), QVGePoint2d(0.5, 0.5)}));
}

TEST_F(Wipeout, TheImageSizeStaysAtHalfAPixelOrMore) {
  // Width and height are judged separately, and a value that is too small becomes 1, not 0.5. In
  // the second row 0.7 is kept while 0.2 turns into 1; in the third -3 turns into 1 and 40 is
  // kept.
  const struct {
    QVGeVector2d stored;
    QVGeVector2d read;
  } sizes[] = {{QVGeVector2d(0, 0), QVGeVector2d(1, 1)},
               {QVGeVector2d(0.7, 0.2), QVGeVector2d(0.7, 1)},
               {QVGeVector2d(-3, 40), QVGeVector2d(1, 40)}};
  for (const auto& s : sizes) {
    QVDbWipeout* wipeout = add();
    // Setting the field directly gets a size that is too small into the object before filing. Only
    // the value after reading is compared, so the test does not settle whether the writer or the
    // reader corrects it.
    impl(wipeout)->m_size = s.stored;
    QVDbWipeout* fromDwg = add();
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *wipeout, *fromDwg, 33), QVDB::eOk);
    EXPECT_EQ(impl(fromDwg)->m_size, s.read);

    RecordingDxfFiler dxf;
    dxf.setController(&drawing.controller(33));
    ASSERT_EQ(impl(wipeout)->dxfOutFields(&dxf), QVDB::eOk);
    QVDbWipeout* fromDxf = add();
    // The items are taken from the wipeout's own marker onwards, because dxfInFields is called
    // here on the implementation alone, without the record around it.
    RecordingDxfFiler reader(qvtest::itemsFrom(dxf, "100 String AcDbWipeout", true));
    ASSERT_EQ(impl(fromDxf)->dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(impl(fromDxf)->m_size, s.read);
  }
}

TEST_F(Wipeout, DxfGroupsUnderTheWipeoutsMarker) {
  // Groups 71 and 91 are given values that do not fit the points: 91 says 9 although four points
  // follow. A reader that sized the boundary by 91 would fail the checks below.
  std::vector<DxfItem> groups = {DxfItem::ofText(100, L"AcDbWipeout"), DxfItem::ofInt(90, 0),
                                 DxfItem::ofInt(71, 1, "Int16"),        DxfItem::ofInt(91, 9),
                                 DxfItem::ofInt(281, 30, "UInt8"),      DxfItem::ofInt(280, 1, "UInt8")};
  for (double x : {0.0, 4.0, 4.0, 0.0}) {
    DxfItem point;
    point.code = 14;
    point.kind = "Point3d";
    point.value[0] = x;
    // The y value follows the parity of the list's length. Six groups come first, so the sizes 6,
    // 7, 8 and 9 give y = 0, 4, 0, 4 and the points (0,0), (4,4), (4,0), (0,4). Adding or removing
    // one group above would swap the y values.
    point.value[1] = groups.size() % 2 == 0 ? 0.0 : 4.0;
    groups.push_back(point);
  }
  QVDbWipeout* wipeout = add();
  RecordingDxfFiler reader(groups);
  ASSERT_EQ(impl(wipeout)->dxfInFields(&reader), QVDB::eOk);
  // Nothing may be left over: groups that have no effect on the boundary still have to be
  // consumed.
  EXPECT_EQ(reader.remaining(), 0u);
  // The boundary is the points as listed: neither 71 nor 91 change it.
  EXPECT_EQ(wipeout->clipBoundary().size(), 4u);
  EXPECT_EQ(wipeout->clipBoundaryType(), QVDbRasterImage::kPoly);
  EXPECT_EQ(impl(wipeout)->m_brightness, 30);

  QVDbWipeout* plain = add();
  // The marker is the parent class's, so the fields behind it are not taken: group 280 leaves the
  // clip state off and the size at its default. The call still reports eOk, so the status alone
  // does not reveal that nothing was read.
  RecordingDxfFiler other({DxfItem::ofText(100, L"AcDbRasterImage"), DxfItem::ofInt(280, 1, "UInt8")});
  ASSERT_EQ(impl(plain)->dxfInFields(&other), QVDB::eOk);
  EXPECT_FALSE(impl(plain)->m_clipped);
  EXPECT_EQ(impl(plain)->m_size, QVGeVector2d(1, 1));

  RecordingDxfFiler writer;
  writer.setController(&drawing.controller(33));
  // The whole record is written here, not just the fields, because the record name has to be the
  // very first group.
  ASSERT_EQ(wipeout->dxfOut(&writer), QVDB::eOk);
  EXPECT_EQ(writer.lines().front(), "0 String WIPEOUT");
  EXPECT_NE(std::find(writer.lines().begin(), writer.lines().end(), "100 String AcDbWipeout"), writer.lines().end());
  qvtest::RecordingXmlFiler xml;
  // The XML marker carries the class's XML name, QvDbWipeout, while the DXF marker above carries
  // AcDbWipeout.
  wipeout->WriteXmlDump(xml);
  EXPECT_NE(std::find(xml.lines().begin(), xml.lines().end(),
                      "WriteSubclassMarker SubclassMarker=QvDbWipeout code=100"),
            xml.lines().end());
}

TEST_F(Wipeout, TheFrameFollowsWipeoutframeOnScreenAndInPlots) {
  // Value 0 hides the frame everywhere, 1 shows it everywhere, and 2 shows it on screen but not in
  // a plot. The mask is expected in all six cases.
  const struct {
    short frame;
    bool plot;
    bool shown;
  } cases[] = {{0, false, false}, {1, false, true}, {2, false, true},
               {0, true, false},  {1, true, true},  {2, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.frame) + (c.plot ? " plot" : " screen"));
    drawing.db.setWipeoutframe(c.frame);
    // The last point repeats the first, so this is a triangle with three edges, and the frame
    // comes out as three separate polylines.
    QVDbWipeout* wipeout = clipped(points({{0, 0}, {4, 0}, {4, 4}, {0, 0}}));
    qvtest::Recorder recorder(&drawing.db);
    PlotWorld plot(recorder, &drawing.db);
    // The cast gives both arms of the conditional the same base pointer type.
    EXPECT_TRUE(wipeout->worldDraw(c.plot ? static_cast<QVGiWorldDraw*>(&plot) : &recorder.world()));
    std::vector<std::string> expected{"polygon"};
    if (c.shown)
      expected.insert(expected.end(), {"polyline", "polyline", "polyline"});
    EXPECT_EQ(kinds(recorder.primitives()), expected);
  }
  // Without a database the frame always shows; so it does in the extents
  // pass, alone.
  drawing.db.setWipeoutframe(0);
  QVDbWipeout* wipeout = clipped(points({{0, 0}, {4, 0}, {4, 4}, {0, 0}}));
  // The wipeout still belongs to the drawing whose WIPEOUTFRAME is 0. That the frame shows
  // nevertheless proves the setting is taken from the database of the draw context, not from the
  // entity's own.
  qvtest::Recorder loose(nullptr);
  EXPECT_TRUE(wipeout->worldDraw(&loose.world()));
  EXPECT_EQ(kinds(loose.primitives()), (std::vector<std::string>{"polygon", "polyline", "polyline", "polyline"}));
  // In this pass the mask is left out and the frame is drawn although WIPEOUTFRAME is 0, so the
  // extents come from the frame's edges.
  qvtest::Recorder extents(&drawing.db, static_cast<QVGiRegenType>(7));
  EXPECT_TRUE(wipeout->worldDraw(&extents.world()));
  EXPECT_EQ(kinds(extents.primitives()), (std::vector<std::string>{"polyline", "polyline", "polyline"}));
}

TEST_F(Wipeout, TheMaskIsTheBackgroundAndTheFrameTheEntitysColour) {
  drawing.db.setWipeoutframe(1);
  QVDbWipeout* wipeout = clipped(points({{0, 0}, {4, 0}, {4, 4}, {0, 0}}));
  wipeout->setColorIndex(3);
  qvtest::Recorder recorder(&drawing.db);
  // Red sits in the lowest byte of this value: 0x00332211 gives red 0x11, green 0x22 and blue
  // 0x33. Three different bytes make a swapped order visible.
  recorder.world().context()->setPaletteBackground(0x00332211);
  ASSERT_TRUE(wipeout->worldDraw(&recorder.world()));
  const std::vector<qvtest::Primitive>& drawn = recorder.primitives();
  // One mask and three edges. This must be an ASSERT, since the lines below index into the list.
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].fillType, kQVGiFillAlways);
  EXPECT_EQ(drawn[0].drawFlags, 0x2012010u);
  EXPECT_EQ(drawn[0].color.colorMethod(), QVCmEntityColor::kByColor);
  EXPECT_EQ(drawn[0].color.red(), 0x11);
  EXPECT_EQ(drawn[0].color.green(), 0x22);
  EXPECT_EQ(drawn[0].color.blue(), 0x33);
  // The boundary was listed with four points; the repeated closing point is dropped from the mask.
  EXPECT_EQ(drawn[0].points.size(), 3u);
  EXPECT_EQ(drawn[1].color, impl(wipeout)->entityColor());
  EXPECT_EQ(drawn[1].points.size(), 2u);
  EXPECT_EQ(drawn[1].markers, std::vector<long>{-1});
}

TEST_F(Wipeout, BoundariesByKind) {
  // With the frame off the mask is the only primitive, which the count of 1 below relies on.
  drawing.db.setWipeoutframe(0);
  const struct {
    const char* what;
    QVGePoint2dArray boundary;
    bool clipOption;
    std::string mask;
    // Used for polygon masks only; the 0 of the shell row is never compared, as a shell is counted
    // from its faces.
    unsigned maskPoints;
  } cases[] = {
      // Triangles of the repair, no edge shown.
      {"self-crossing", points({{0, 0}, {4, 4}, {4, 0}, {0, 4}, {0, 0}}), true, "shell", 0},
      {"too few points to be tested", points({{0, 0}, {4, 4}, {4, 0}, {0, 0}}), true, "polygon", 3},
      {"rectangle", points({{0, 0}, {4, 2}}), true, "polygon", 4},
      {"open polygon", points({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), true, "polygon", 4},
      {"without the clip option", points({{0, 0}, {4, 2}}), false, "polygon", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbWipeout* wipeout = clipped(c.boundary);
    // Replaces the option that clipped() has just switched on, so the order of these two calls
    // matters.
    wipeout->setDisplayOpt(QVDbRasterImage::kClip, c.clipOption);
    qvtest::Recorder recorder(&drawing.db);
    ASSERT_TRUE(wipeout->worldDraw(&recorder.world()));
    ASSERT_EQ(recorder.primitives().size(), 1u);
    const qvtest::Primitive& mask = recorder.primitives()[0];
    EXPECT_EQ(mask.kind, c.mask);
    if (c.mask == "shell") {
      // A triangle takes four entries in the face list: the count 3 and three indices. The
      // crossing edges (0,0)-(4,4) and (4,0)-(0,4) meet at (2,2) and leave two triangles, hence at
      // least 2. Points are not shared, so each triangle brings three of its own and three edge
      // flags of 0.
      const std::size_t triangles = mask.faces.size() / 4;
      ASSERT_GE(triangles, 2u);
      EXPECT_EQ(mask.faces[0], 3);
      EXPECT_EQ(mask.points.size(), 3 * triangles);
      EXPECT_EQ(mask.visibility, std::vector<int>(3 * triangles, 0));
    } else {
      EXPECT_EQ(mask.points.size(), c.maskPoints);
    }
  }
  // Without the clip option the whole picture is masked.
  QVDbWipeout* whole = clipped(points({{0, 0}, {4, 2}}));
  whole->setDisplayOpt(QVDbRasterImage::kClip, false);
  qvtest::Recorder recorder(&drawing.db);
  whole->worldDraw(&recorder.world());
  // The clipped rectangle has four points as well, so a count could not tell the two masks apart.
  // The corners reach 10 × 10, the picture, and not 4 × 2, the boundary.
  EXPECT_EQ(recorder.primitives()[0].points,
            (std::vector<QVGePoint3d>{QVGePoint3d(0, 0, 0), QVGePoint3d(10, 0, 0), QVGePoint3d(10, 10, 0),
                                      QVGePoint3d(0, 10, 0)}));
}

}  // namespace
