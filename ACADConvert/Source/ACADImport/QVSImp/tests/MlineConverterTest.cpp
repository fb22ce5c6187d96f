// Multilines: the Tarven multiline's radii and base line, the tips Tarven
// draws itself, the macro of caps it cannot draw, the fill, the cases that
// go to the base converter, and the line-type scan of the elements.
#include "support/ConverterFixture.h"
#include "support/ModelSpace.h"

#include "ACADRead/Wraplt.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Wrapper/OdDbMline.h>

#include <QvTestData.h>

#include <tvhost/Host.h>

#include <gmk/GkCurves3D.h>

#include <array>
#include <cmath>
#include <sstream>

namespace {

// Flags of a multiline style as files carry them.
enum StyleFlags {
  // The values are single bits, so a style is their bitwise or: kStartSquare | kEndSquare gives 16
  // + 256 = 272. Each end flag is its start flag times 16.
  kFill = 1,
  kMiters = 2,
  kStartSquare = 16,
  kStartInnerArcs = 32,
  kStartRound = 64,
  kEndSquare = 256,
  kEndInnerArcs = 512,
  kEndRound = 1024,
};

// A multiline and its style as the group codes of a drawing of their own.
struct DxfMline {
  // The defaults describe an open, unfilled line from (0,0) to (10,0) without caps, with two
  // elements one unit apart. A test changes just the fields it is about.
  int styleFlags = 0;
  // Degrees against the line's direction: 90 is a cap straight across, 45 a slanted one.
  double startAngle = 90, endAngle = 90;
  std::vector<double> offsets{0.5, -0.5};
  int fillColor = 1;
  // 0, 1 or 2. With the default offsets at scale 2 they come out as {0, -2}, {1, -1} and {2, 0},
  // which OffsetsFollowTheJustificationAndTheScale checks.
  int justification = 1;
  double scale = 1;
  bool closed = false;
  // At least two vertices are needed, and neighbours must differ, because text() divides by the
  // distance between them. When closed is set, the last and the first are neighbours too.
  std::vector<std::array<double, 2>> vertices{{0, 0}, {10, 0}};
  double normalZ = 1;
  double normalX = 0;
  // Segment parameters per element at every vertex.
  int segParams = 2;

  // Writes the drawing front to back: header, line-type table, the multiline, then the
  // dictionaries and the style. The handles tie these together, so a handle changed in one place
  // must be changed wherever it is referred to.
  std::string text() const {
    std::ostringstream o;
    // 17 significant digits let a double come back from the text with the same value.
    o.precision(17);
    // A group is two lines, the code and then its value. The lambda is generic so that strings,
    // integers and doubles go through the same path.
    auto g = [&](int code, const auto& value) { o << code << "\n" << value << "\n"; };
    g(0, "SECTION");
    g(2, "HEADER");
    g(9, "$ACADVER");
    g(1, "AC1027");
    g(0, "ENDSEC");
    // The elements' line types are looked up in the drawing's table.
    g(0, "SECTION");
    g(2, "TABLES");
    g(0, "TABLE");
    g(2, "LTYPE");
    g(5, "5");
    g(330, "0");
    g(100, "AcDbSymbolTable");
    g(70, 1);
    g(0, "LTYPE");
    g(5, "14");
    g(330, "5");
    g(100, "AcDbSymbolTableRecord");
    g(100, "AcDbLinetypeTableRecord");
    g(2, "Continuous");
    g(70, 0);
    g(3, "Solid line");
    g(72, 65);
    g(73, 0);
    g(40, 0.0);
    g(0, "ENDTAB");
    g(0, "ENDSEC");
    g(0, "SECTION");
    g(2, "ENTITIES");
    g(0, "MLINE");
    g(5, "100");
    g(100, "AcDbEntity");
    g(8, "0");
    g(100, "AcDbMline");
    g(2, "TEST");
    // Points at the style by its handle; the style object further down carries the same A0 and the
    // same name TEST.
    g(340, "A0");
    g(40, scale);
    g(70, justification);
    // Bit 1 is set in both cases and 2 is added for a closed line, so the value is 1 or 3.
    g(71, 1 | (closed ? 2 : 0));
    g(72, vertices.size());
    g(73, offsets.size());
    g(10, vertices[0][0]);
    g(20, vertices[0][1]);
    g(30, 0.0);
    g(210, normalX);
    g(220, 0.0);
    g(230, normalZ);
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      const auto& v = vertices[i];
      // A closed line wraps round at both ends. In an open one the last vertex stands in for its
      // own successor, which gives a zero direction that the next step replaces.
      const auto& next = i + 1 < n ? vertices[i + 1] : (closed ? vertices[0] : vertices[i]);
      const auto& prev = i > 0 ? vertices[i - 1] : (closed ? vertices[n - 1] : vertices[i]);
      double dx = next[0] - v[0], dy = next[1] - v[1];
      // The last vertex of an open line takes the direction of the segment that arrives there. For
      // (0,0), (10,0) it is 10 - 0 = 10 along x, so len is 10 and not 0.
      if (i + 1 == n && !closed)
        dx = v[0] - prev[0], dy = v[1] - prev[1];
      const double len = std::hypot(dx, dy);
      dx /= len, dy /= len;
      g(11, v[0]);
      g(21, v[1]);
      g(31, 0.0);
      g(12, dx);
      g(22, dy);
      g(32, 0.0);
      // The miter is the direction turned a quarter to the left: (1,0) gives (0,1). A positive
      // offset therefore lies to the left of the line's course.
      g(13, -dy);
      g(23, dx);
      g(33, 0.0);
      for (double offset : offsets) {
        // The count must match the values that follow it. The first is the element's offset and
        // the rest are 0: two parameters give 0.5, 0 for the first element, four give 0.5, 0, 0,
        // 0.
        g(74, segParams);
        for (int k = 0; k < segParams; ++k)
          g(41, k == 0 ? offset : 0.0);
        g(75, 0);
      }
    }
    g(0, "ENDSEC");
    g(0, "SECTION");
    g(2, "OBJECTS");
    // The chain to the style: dictionary C names A1, A1 names A0 under "TEST", and the 330 codes
    // lead back from child to owner.
    g(0, "DICTIONARY");
    g(5, "C");
    g(330, "0");
    g(100, "AcDbDictionary");
    g(3, "ACAD_MLINESTYLE");
    g(350, "A1");
    g(0, "DICTIONARY");
    g(5, "A1");
    g(330, "C");
    g(100, "AcDbDictionary");
    g(3, "TEST");
    g(350, "A0");
    g(0, "MLINESTYLE");
    g(5, "A0");
    g(330, "A1");
    g(100, "AcDbMlineStyle");
    g(2, "TEST");
    g(70, styleFlags);
    g(3, "");
    g(62, fillColor);
    g(51, startAngle);
    g(52, endAngle);
    g(71, offsets.size());
    for (double offset : offsets) {
      g(49, offset);
      g(62, 256);
      g(6, "BYLAYER");
    }
    g(0, "ENDSEC");
    g(0, "EOF");
    return o.str();
  }
};

// Writes or opens a drawing, hands out its first multiline and converts it through the reader. The
// fixture keeps the drawing open, since the multiline belongs to it.
class MlineConverter : public imptest::ConverterTest {
 protected:
  void TearDown() override {
    // The drawing goes before the base fixture takes down its own state. Left to the destructor,
    // it would outlive that step.
    drawing_.reset();
    imptest::ConverterTest::TearDown();
  }
  // The multiline of a drawing written from the group codes.
  OdDbMline* read(const DxfMline& dxf) {
    // The counter gives a new name per call (mline1.dxf, mline2.dxf), so tests that read several
    // drawings in a loop do not write over an earlier file.
    const imptest::fs::path file = path("mline" + std::to_string(++files_) + ".dxf");
    writeBytes(file, dxf.text());
    return firstMline(file.wstring());
  }
  // Null when the file cannot be read or has no multiline in model space, so callers assert the
  // result first. The next call replaces drawing_; do not use an earlier pointer after it.
  OdDbMline* firstMline(const std::wstring& file) {
    drawing_ = std::make_unique<QVDbDatabase>(false, false);
    if (drawing_->ReadFile(file.c_str(), 1, false, nullptr) != QVDB::eOk)
      return nullptr;
    auto* model = dynamic_cast<QVDbBlockTableRecord*>(drawing_->getModelSpaceId().openObject(QVDB::kForRead));
    if (!model)
      return nullptr;
    for (const QVDbObjectId& id : imptest::entityIds(*model)) {
      if (auto* mline = dynamic_cast<OdDbMline*>(open(id)))
        return mline;
    }
    return nullptr;
  }
  tvapi::IAPIObjectPtr convert(OdDbMline& mline) {
    // m_wrapLT is shared by the whole reader. A conversion that pushes to it and does not pop as
    // often would disturb the entities after it, so every conversion here checks that the depth is
    // back where it was.
    const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
    tvapi::IAPIObjectPtr made = reader_->ReadEntity(mline, false, true, false);
    EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
    return made;
  }
  static bool isMultiline(const tvapi::IAPIObjectPtr& object) {
    // -1 is the answer asked for when the record has no "segments", so zero or more marks a
    // multiline and other objects fail the test.
    return tvhost::RecordNumber(object, "segments", -1) >= 0;
  }
  // The multiline among the macro's objects; empty when none.
  static tvapi::IAPIObjectPtr multilineIn(const tvapi::IAPIObjectPtr& macro) {
    for (const tvapi::IDrawingObjectPtr& object : tvhost::MacroObjects(macro))
      if (isMultiline(tvapi::IAPIObjectPtr(object)))
        return tvapi::IAPIObjectPtr(object);
    return nullptr;
  }
  std::unique_ptr<QVDbDatabase> drawing_;
  int files_ = 0;
};

TEST_F(MlineConverter, AMultilineBecomesOneTarvenMultilineOverItsBaseLine) {
  DxfMline dxf;
  dxf.vertices = {{0, 0}, {10, 0}, {10, 10}};
  OdDbMline* mline = read(dxf);
  ASSERT_TRUE(mline);
  tvapi::IAPIObjectPtr made = convert(*mline);
  ASSERT_TRUE(isMultiline(made));
  EXPECT_EQ(tvhost::RecordNumber(made, "segments"), 2);
  EXPECT_EQ(tvhost::RecordNumber(made, "elements"), 2);
  EXPECT_EQ(tvhost::RecordNumber(made, "closed"), 0);
  EXPECT_EQ(tvhost::RecordNumber(made, "begTip"), mtt_UndefTip);
  EXPECT_EQ(tvhost::RecordNumber(made, "endTip"), mtt_UndefTip);
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 0u);
  // One record means the converter ran once for the one entity.
  ASSERT_EQ(OdDbEntity_Dumper::Records().size(), 1u);
  EXPECT_EQ(OdDbEntity_Dumper::Records()[0].className, L"AcDbMline");
}

// Tips Tarven draws itself, and the ends that need a macro of cap geometry.
struct CapCase {
  const char* name;
  int flags;
  double startAngle, endAngle;
  // True when an end needs cap geometry: the result is then a macro with the multiline in it, and
  // both tips stay mtt_UndefTip in these cases.
  bool macro;
  int begTip, endTip;
  double begParam, endParam;
  // Curves of cap geometry in the caps' macros.
  std::size_t capCurves;
};

class MlineCaps : public MlineConverter, public ::testing::WithParamInterface<CapCase> {};

TEST_P(MlineCaps, EndsGetTheirTipsOrAMacroOfCaps) {
  const CapCase& c = GetParam();
  DxfMline dxf;
  dxf.styleFlags = c.flags;
  dxf.startAngle = c.startAngle;
  dxf.endAngle = c.endAngle;
  OdDbMline* mline = read(dxf);
  ASSERT_TRUE(mline);
  tvapi::IAPIObjectPtr made = convert(*mline);
  ASSERT_TRUE(made);
  // The tips are checked on the multiline itself, which is the result or sits one level down in
  // the macro.
  tvapi::IAPIObjectPtr multiline = c.macro ? multilineIn(made) : made;
  ASSERT_TRUE(isMultiline(multiline));
  EXPECT_EQ(tvhost::RecordNumber(multiline, "begTip"), c.begTip);
  EXPECT_EQ(tvhost::RecordNumber(multiline, "endTip"), c.endTip);
  EXPECT_EQ(tvhost::RecordNumber(multiline, "begTipParam"), c.begParam);
  EXPECT_EQ(tvhost::RecordNumber(multiline, "endTipParam"), c.endParam);
  if (!c.macro) {
    EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 0u);
    return;
  }
  // The multiline and one macro of both ends' caps.
  const std::vector<tvapi::IDrawingObjectPtr> parts = tvhost::MacroObjects(made);
  ASSERT_EQ(parts.size(), 2u);
  std::size_t curves = 0;
  // The caps are nested two deep: parts[1] holds a macro per capped end, and that one holds the
  // curves. Angled45 has two ends with two curves each, hence 4.
  for (const tvapi::IDrawingObjectPtr& end : tvhost::MacroObjects(tvapi::IAPIObjectPtr(parts[1])))
    curves += tvhost::MacroObjects(tvapi::IAPIObjectPtr(end)).size();
  EXPECT_EQ(curves, c.capCurves);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MlineCaps,
    ::testing::Values(CapCase{"NoCaps", 0, 90, 90, false, mtt_UndefTip, mtt_UndefTip, 0, 0, 0},
                      CapCase{"SquareBoth", kStartSquare | kEndSquare, 90, 90, false, mtt_LinearTip, mtt_LinearTip,
                              0, 0, 0},
                      CapCase{"RoundAtOneEnd", kStartRound, 90, 90, false, mtt_ArcTip, mtt_UndefTip, 25, 0, 0},
                      // Each end: the square line and the short line of the
                      // element on its side.
                      CapCase{"Angled45", kStartSquare | kEndSquare, 45, 45, true, mtt_UndefTip, mtt_UndefTip, 0,
                              0, 4},
                      CapCase{"RoundWithInnerArcs", kStartRound | kStartInnerArcs, 90, 90, true, mtt_UndefTip,
                              mtt_UndefTip, 0, 0, 1},
                      // A cap angle whose sine is 0 makes no angled cap:
                      // the ends are square.
                      CapCase{"ZeroAngleIsSquare", kStartSquare | kEndSquare, 0, 180, false, mtt_LinearTip,
                              mtt_LinearTip, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CapCase>& info) { return std::string(info.param.name); });

TEST_F(MlineConverter, AnAngleOfSineZeroNeverGivesInfinitePoints) {
  for (double angle : {0.0, 180.0}) {
    DxfMline dxf;
    // The fill makes the result a macro even with plain tips, so the multiline is looked up in
    // either place below.
    dxf.styleFlags = kStartSquare | kEndSquare | kFill;
    dxf.startAngle = angle;
    dxf.endAngle = angle;
    OdDbMline* mline = read(dxf);
    ASSERT_TRUE(mline);
    OdStaticRxObject<OdDbMline_Dumper> conv;
    conv.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
    conv.libtool = reader_->GetLibtool();
    // SpadeWork prepares the elements, which the miter line then takes by index, here 0 and 1; it
    // has to come first.
    ASSERT_TRUE(conv.SpadeWork(*mline));
    for (bool begin : {true, false}) {
      // The caller owns the returned segment, so it is held in a unique_ptr.
      std::unique_ptr<GkLineSegment3D> miter(conv.CreateShortMiterLine(0, 1, *mline, begin));
      ASSERT_TRUE(miter);
      EXPECT_TRUE(std::isfinite(miter->GetP1().x) && std::isfinite(miter->GetP1().y)) << angle;
      // The finite check alone is not enough: the sine of 180 degrees computed from a rounded pi
      // is about 1.2e-16, and 1 divided by that is huge but finite. The right length is the width
      // between the elements, 0.5 - (-0.5) = 1.
      EXPECT_NEAR(miter->GetP1().DistanceTo(miter->GetP2()), 1.0, 1e-9) << angle;
    }
    tvapi::IAPIObjectPtr made = convert(*mline);
    ASSERT_TRUE(made) << angle;
    const tvapi::IAPIObjectPtr multiline = isMultiline(made) ? made : multilineIn(made);
    ASSERT_TRUE(isMultiline(multiline)) << angle;
    EXPECT_EQ(tvhost::RecordNumber(multiline, "begTip"), mtt_LinearTip) << angle;
  }
}

TEST_F(MlineConverter, AFilledMultilineHasItsFillBesideIt) {
  DxfMline dxf;
  dxf.styleFlags = kFill;
  OdDbMline* mline = read(dxf);
  ASSERT_TRUE(mline);
  tvapi::IAPIObjectPtr made = convert(*mline);
  ASSERT_TRUE(made);
  const std::vector<tvapi::IDrawingObjectPtr> parts = tvhost::MacroObjects(made);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_TRUE(isMultiline(tvapi::IAPIObjectPtr(parts[0])));
  // The band between the outer elements: 10 long, 1 wide.
  EXPECT_NEAR(tvhost::RecordNumber(tvapi::IAPIObjectPtr(parts[1]), "area"), 10.0, 1e-6);
}

TEST_F(MlineConverter, AClosedMultilineGetsNeitherFillNorCaps) {
  DxfMline dxf;
  // On an open line these flags would ask for a fill, a slanted start cap and a round end; closing
  // the line must suppress them all.
  dxf.styleFlags = kFill | kStartSquare | kEndRound;
  dxf.startAngle = 45;
  dxf.closed = true;
  dxf.vertices = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  OdDbMline* mline = read(dxf);
  ASSERT_TRUE(mline);
  tvapi::IAPIObjectPtr made = convert(*mline);
  ASSERT_TRUE(isMultiline(made));
  EXPECT_EQ(tvhost::RecordNumber(made, "closed"), 1);
  EXPECT_EQ(tvhost::RecordNumber(made, "begTip"), mtt_UndefTip);
  EXPECT_EQ(activeView()->GetColourings()->GetCount(), 0u);
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 0u);
}

// What the Tarven multiline cannot hold goes to the base converter.
struct BaseCase {
  const char* name;
  double normalX, normalZ;
  // Two parameters describe an unbroken element; four add a break, which sends the multiline to
  // the base converter.
  int segParams;
  bool asMacro;
};

class MlineToBase : public MlineConverter, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(MlineToBase, GoesToTheBaseConverter) {
  const BaseCase& c = GetParam();
  DxfMline dxf;
  dxf.normalX = c.normalX;
  dxf.normalZ = c.normalZ;
  dxf.segParams = c.segParams;
  OdDbMline* mline = read(dxf);
  ASSERT_TRUE(mline);
  if (c.asMacro)
    tuning_->SetImportTypeObject(ot_mlineObj, imp_asMacro);
  tvapi::IAPIObjectPtr made = convert(*mline);
  ASSERT_TRUE(made);
  EXPECT_FALSE(isMultiline(made));
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 1u);
  // The base converter's macro of what the multiline draws.
  EXPECT_EQ(countEvents("macro-add"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, MlineToBase,
                         ::testing::Values(BaseCase{"TheMacroSetting", 0, 1, 2, true},
                                           BaseCase{"ATiltedPlane", 1, 0, 2, false},
                                           BaseCase{"BrokenElements", 0, 1, 4, false}),
                         [](const ::testing::TestParamInfo<BaseCase>& info) { return std::string(info.param.name); });

TEST_F(MlineConverter, AFacingDownMultilineStaysAMultiline) {
  DxfMline dxf;
  // The plane is still parallel to that of the drawing, just seen from below, unlike the tilted
  // case above with its normal along x.
  dxf.normalZ = -1;
  OdDbMline* mline = read(dxf);
  ASSERT_TRUE(mline);
  EXPECT_TRUE(isMultiline(convert(*mline)));
}

TEST_F(MlineConverter, OffsetsFollowTheJustificationAndTheScale) {
  struct {
    int justification;
    // Scale 2 turns 0.5 and -0.5 into 1 and -1. Justification 2 shifts them up by 1 so the lowest
    // lies on the base line, 0 shifts them down by 1 so the highest does.
    std::vector<double> offsets;
  } cases[] = {{2, {2, 0}}, {0, {0, -2}}, {1, {1, -1}}};
  for (const auto& c : cases) {
    DxfMline dxf;
    dxf.justification = c.justification;
    dxf.scale = 2;
    OdDbMline* mline = read(dxf);
    ASSERT_TRUE(mline);
    OdStaticRxObject<OdDbMline_Dumper> conv;
    conv.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
    ASSERT_TRUE(conv.SpadeWork(*mline));
    // Fatal on purpose: the loop below indexes m_elements by the expected count.
    ASSERT_EQ(conv.m_elements.size(), c.offsets.size());
    for (std::size_t i = 0; i < c.offsets.size(); ++i)
      EXPECT_DOUBLE_EQ(conv.m_elements[i].offset, c.offsets[i]) << c.justification << " " << i;
  }
}

TEST_F(MlineConverter, TwoMultilinesOfOneLineTypeAddOneScanEntry) {
  DxfMline dxf;
  OdDbMline* mline = read(dxf);
  ASSERT_TRUE(mline);
  OdStaticRxObject<OdDbMline_Dumper> conv;
  conv.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
  std::vector<std::unique_ptr<LStylesAcadAndT5>> list;
  // A colour left behind by an earlier entity changes nothing.
  conv.m_rgbColor = 0x0000FF;
  EXPECT_TRUE(conv.ScanLineTypes(*mline, list));
  // A different colour between the two scans would give a second entry if the colour took part in
  // the comparison. The second scan still returns true although it adds nothing.
  conv.m_rgbColor = 0x00FF00;
  EXPECT_TRUE(conv.ScanLineTypes(*mline, list));
  ASSERT_EQ(list.size(), 1u);
  // The file's "BYLAYER" is no record of its table: the element has the
  // table's continuous line type.
  EXPECT_EQ(list[0]->lineTypeACAD, L"Continuous");
  EXPECT_EQ(list[0]->lineStyleT5.value, WsStyleId(1, WsStyleId::cs_system).value);
}

// The shared drawings' multilines, each one Tarven multiline.
class MlineDrawings : public MlineConverter, public ::testing::WithParamInterface<qvtest::Drawing> {};

TEST_P(MlineDrawings, EachMultilineBecomesAMultiline) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string full = d.fullPath();
  OdDbMline* mline = firstMline(std::wstring(full.begin(), full.end()));
  ASSERT_TRUE(mline);
  tvapi::IAPIObjectPtr made = convert(*mline);
  ASSERT_TRUE(made);
  const tvapi::IAPIObjectPtr multiline = isMultiline(made) ? made : multilineIn(made);
  ASSERT_TRUE(isMultiline(multiline));
  // An open line has one segment fewer than vertices: three vertices give two.
  EXPECT_EQ(tvhost::RecordNumber(multiline, "segments"), mline->numVertices() - 1);
  EXPECT_EQ(tvhost::RecordNumber(multiline, "elements"), 2);
}

INSTANTIATE_TEST_SUITE_P(Shared, MlineDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // 13 is the length of "Multiline.dwg". The size is tested first because
                           // the subtraction is unsigned and would wrap for a shorter path, and
                           // compare would then throw.
                           return d.path.size() >= 13 && d.path.compare(d.path.size() - 13, 13, "Multiline.dwg") == 0;
                         })),
                         [](const ::testing::TestParamInfo<qvtest::Drawing>& info) { return info.param.testName(); });

}  // namespace
