// Hatches: which loops bound them and with what curves, colourings and
// their gradients, the hatch style made from the pattern lines, and which
// hatches become macros.
#include "ACADRead/Rdxfutil.h"
#include "ACADRead/Tuning.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "LibFunc/LibFunk.h"
#include "support/ImportFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/CmColor.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/InitApp.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbHostAppServices.h>
#include <QV/Wrapper/OdDbObjectIterator.h>

#include <algorithm>
#include <sstream>

#include <tvapi/IBoundariesObject.h>

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <gmk/Math.h>

#include <array>
#include <QvLogCapture.h>
#include <QvTestData.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <cwchar>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The reader's data interface as the converters use it: the wrapper, a
// thin system line, and the text output store.
class DataStub : public ACADIFC_GetData {
 public:
  // The stub holds the store itself: one reference of its own keeps the
  // store's count from freeing it.
  explicit DataStub(SLWrapperLT* libtool) : libtool_(libtool), store_(nullptr) { store_.ExtAddRef(); }
  // Number 6 is the one interface the stub offers. Each successful query adds a reference to the
  // store that the caller has to release; storeReferences makes a forgotten release visible.
  bool QueryInterface(int number, void** ifc) override {
    if (number != 6)
      return false;
    *ifc = static_cast<ACADIFC_StorePrimitive*>(&store_);
    store_.ExtAddRef();
    return true;
  }
  // The stub is a member of the fixture, so its own count is fixed and never frees it.
  unsigned ExtAddRef() override { return 1; }
  unsigned ExtRelease() override { return 1; }
  WsStyleId GetId(const OdDbObjectId&, int, double, double, bool&) override { return WsStyleId(1, WsStyleId::cs_system); }
  int GetLayerNumber(const OdString&) override { return 0; }
  int GetNumTextStyle(const TextStyle&) override { return -1; }
  std::wstring GetTextFont() override { return L""; }
  std::wstring GetDimTextFont() override { return L""; }
  std::wstring GetToleranceTextFont() override { return L""; }
  SLWrapperLT* GetLibtool() override { return libtool_; }
  // The store's references, the stub's own included.
  unsigned storeReferences() {
    // The count can be read only by changing it: adding a reference returns the new count, from
    // which that extra one is taken off before it is released. With just the stub's own reference
    // the add gives 2 and the result is 1.
    const unsigned count = store_.ExtAddRef() - 1;
    store_.ExtRelease();
    return count;
  }
  std::wstring GetDeviationFormat() override { return L""; }
  std::wstring GetValDimensionFormat() override { return L""; }
  // This colour and the width of 0.18 below are what the curve styles of pattern lines are
  // expected to carry.
  uint32_t GetThinSysLineColor() const override { return 0x112233; }
  double GetThinSysLinePaperWith() const override { return 0.18; }
  int GetThinSysLineScreenWith() const override { return 1; }
  // As the reader shares them.
  MadeHatchStyles* GetMadeHatchStyles() override { return &madeHatchStyles_; }

 private:
  SLWrapperLT* libtool_;
  RU_StorePrimitive store_;
  // Held per stub, and so per test: a style made in one test's document is never offered to a
  // hatch of the next.
  MadeHatchStyles madeHatchStyles_;
};

// One polyline loop of a DXF hatch: its type and vertices with bulges.
struct DxfLoop {
  // The loop type is a set of bits: 1 marks an external loop and 2 a polyline, so 3 is both. The
  // tests combine 2 with 8 for a text box and with 128 for a text island.
  int type = 3;
  // Each vertex is x, y and the bulge of the segment that leaves it. A bulge is the tangent of a
  // quarter of the arc's angle: 0 is straight, 1 a half circle.
  std::vector<std::array<double, 3>> vertices;
  // When false the bulges are left out of the drawing altogether, whatever the third numbers say.
  bool bulges = true;
};

// The corners run counter-clockwise from the origin and the first is not repeated, because text()
// marks every polyline loop as closed.
DxfLoop square(int type, double size) {
  return DxfLoop{type, {{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}}};
}

// The group codes of a HATCH entity in a drawing of its own, which the
// engine reads as it reads any drawing.
struct DxfHatch {
  // As it stands this is a solid fill without loops; each test changes just the fields it is
  // about.
  std::string pattern = "SOLID";
  bool solid = true;
  int patternType = 1;
  bool isDouble = false;
  std::vector<DxfLoop> loops;
  // Pattern lines: angle, base x, base y, offset x, offset y, dashes.
  std::vector<std::vector<double>> lines;
  std::string gradient;
  double gradientShift = 0;
  // The Z of the hatch's normal.
  double normalZ = 1;
  // Edge loops as their group codes, after the polyline loops.
  std::vector<std::string> edgeLoops;

  // The reader takes the codes in sequence, and several of them repeat with another meaning
  // further on, so their order must stay. Counts come before what they count and have to match it.
  std::string text(int handle) const {
    std::ostringstream o;
    // Seventeen digits bring a double back unchanged. The predefined pattern test needs this,
    // since its stored offsets are compared with the ones the engine computes.
    o.precision(17);
    auto g = [&](int code, const auto& value) { o << code << "\n" << value << "\n"; };
    g(0, "HATCH");
    std::ostringstream h;
    // Handles are hexadecimal in a drawing, so 0x103 is written as 103, the form in which the log
    // names the hatch.
    h << std::hex << std::uppercase << handle;
    g(5, h.str());
    g(100, "AcDbEntity");
    g(8, "0");
    g(100, "AcDbHatch");
    g(10, 0.0);
    g(20, 0.0);
    g(30, 0.0);
    g(210, 0.0);
    g(220, 0.0);
    g(230, normalZ);
    g(2, pattern);
    g(70, solid ? 1 : 0);
    g(71, 0);
    // Polyline and edge loops are counted together here, although they are written by two separate
    // loops.
    g(91, loops.size() + edgeLoops.size());
    for (const DxfLoop& loop : loops) {
      g(92, loop.type);
      g(72, loop.bulges ? 1 : 0);
      g(73, 1);
      g(93, loop.vertices.size());
      for (const auto& v : loop.vertices) {
        g(10, v[0]);
        g(20, v[1]);
        if (loop.bulges)
          g(42, v[2]);
      }
      // A zero count of source objects ends the loop. Edge loops get theirs below, so their
      // strings must stop before it.
      g(97, 0);
    }
    for (const std::string& loop : edgeLoops) {
      o << loop;
      g(97, 0);
    }
    g(75, 0);
    g(76, patternType);
    // A solid fill has no pattern lines, and these codes must then be absent. A gradient is
    // written with the solid flag as well, followed by its own block at the end.
    if (!solid) {
      g(52, 0.0);
      g(41, 1.0);
      g(77, isDouble ? 1 : 0);
      g(78, lines.size());
      for (const auto& line : lines) {
        g(53, line[0]);
        g(43, line[1]);
        g(44, line[2]);
        g(45, line[3]);
        g(46, line[4]);
        // The five leading numbers are angle, base and offset, and the rest are dashes: {0, 0, 0,
        // 0, 1, 2, -1} has seven entries and so two dashes. A line must therefore have at least
        // five.
        g(79, line.size() - 5);
        for (std::size_t i = 5; i < line.size(); ++i)
          g(49, line[i]);
      }
    }
    g(98, 0);
    if (!gradient.empty()) {
      g(450, 1);
      g(451, 0);
      g(452, 0);
      g(453, 2);
      g(463, 0.0);
      g(63, 5);
      // Red sits in the high byte here, while kFirst, the same colour as the converter gives it,
      // has red in the low byte.
      g(421, (10 << 16) | (20 << 8) | 30);
      g(463, 1.0);
      g(63, 2);
      g(421, (40 << 16) | (50 << 8) | 60);
      // The gradient's angle is in radians, and the expected angles in the gradient test start
      // from this 0.5.
      g(460, 0.5);
      g(461, gradientShift);
      g(462, 0.0);
      g(470, gradient);
    }
    return o.str();
  }
};

// A user-defined pattern of one dashed line family, without loops.
DxfHatch dashesHatch() {
  // The single line runs along X, repeats 1 further up and draws 2 on and 1 off. Callers that need
  // an area to fill add a loop themselves.
  DxfHatch dxf;
  dxf.solid = false;
  dxf.pattern = "DASHES";
  dxf.patternType = 2;
  dxf.lines = {{0, 0, 0, 0, 1, 2, -1}};
  return dxf;
}

// With the drawing's measurement: 0 English, 1 metric.
std::string dxfWith(const std::vector<DxfHatch>& hatches, int measurement = 1) {
  std::string text = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1027\n9\n$MEASUREMENT\n70\n" +
                     std::to_string(measurement) + "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  // Handles follow the order of the vector, so the fourth hatch gets 0x103, the number the style
  // sharing test looks for in the log.
  int handle = 0x100;
  for (const DxfHatch& hatch : hatches)
    text += hatch.text(handle++);
  return text + "0\nENDSEC\n0\nEOF\n";
}

// The tests call the converter straight, without the reader: dumper_ gets its data from the stub,
// its settings from tuning_ and a new fragment document to draw into. Hatches come either from a
// small DXF file written for the test, through read, or from newHatch when the engine's own calls
// build them better.
class HatchConverter : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    initApp();
    Memory::ensure();
    services_ = std::make_unique<OdDbHostAppServices>();
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    // The document is added first, so that the LibFunc calls, in the converter and in the tests,
    // work on it.
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    // The dumper keeps working with these members through their addresses. They are declared
    // before it and so are destroyed after it.
    dumper_.Init(&data_, &tuning_, nullptr);
    dumper_.libtool = &wrapper_;
  }
  void TearDown() override {
    // Things are undone from the outside in: the dispatcher lets go of the document before it is
    // dropped, the drawing closes while its services still exist, and the engine's memory is freed
    // after the last engine object.
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    closeDrawing();
    for (QVRxObject* object : loose_)
      delete object;
    loose_.clear();
    services_.reset();
    Memory::free();
    ImportTest::TearDown();
  }

  // In no drawing: deleted with the test.
  OdDbHatch* newHatch() {
    OdDbHatch* hatch = OdDbHatch::createObject().get();
    loose_.push_back(hatch->engineObject());
    return hatch;
  }
  // The hatches of a drawing written from the group codes, in order.
  std::vector<OdDbHatch*> read(const std::vector<DxfHatch>& hatches, int measurement = 1) {
    // The file number keeps a second read in one test from writing over the first file.
    const imptest::fs::path file = path("hatches" + std::to_string(++files_) + ".dxf");
    writeBytes(file, dxfWith(hatches, measurement));
    // Opening closes the drawing read before, so hatches returned by an earlier call may no longer
    // be used.
    open(file);
    std::vector<OdDbHatch*> found;
    auto* space = dynamic_cast<OdDbBlockTableRecord*>(database_->getModelSpaceId().safeOpenObject().get());
    if (!space)
      return found;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (auto* hatch = dynamic_cast<OdDbHatch*>(it->objectId().openObject().get()))
        found.push_back(hatch);
    return found;
  }
  OdDbHatch* readOne(const DxfHatch& hatch) {
    std::vector<OdDbHatch*> found = read({hatch});
    // Null unless the drawing gave exactly one hatch, so a test that asserts on the pointer also
    // checks that its DXF text was read as intended.
    return found.size() == 1 ? found[0] : nullptr;
  }
  static QVDbHatch& engine(OdDbHatch& hatch) { return *dynamic_cast<QVDbHatch*>(hatch.engineObject()); }
  static void addPolylineLoop(OdDbHatch& hatch, int type, const QVGePoint2dArray& vertices,
                              const QVGeDoubleArray& bulges = QVGeDoubleArray()) {
    ASSERT_EQ(engine(hatch).appendLoop(type | OdDbHatch::kPolyline, vertices, bulges), QVDB::eOk);
  }
  static void addSquare(OdDbHatch& hatch, int type, double size) {
    QVGePoint2dArray square;
    square.push_back(QVGePoint2d(0, 0));
    square.push_back(QVGePoint2d(size, 0));
    square.push_back(QVGePoint2d(size, size));
    square.push_back(QVGePoint2d(0, size));
    addPolylineLoop(hatch, type, square);
  }
  // The loop type has no polyline bit, so these loops belong to the edge side of the converter,
  // DumpEdgesTypeCurves.
  static void addEdges(OdDbHatch& hatch, std::vector<QVGeCurve2d*> curves) {
    OdArray<QVGeCurve2d*> edges;
    for (QVGeCurve2d* curve : curves)
      edges.push_back(curve);
    hatch.appendLoop(OdDbHatch::kExternal, edges);
  }
  static void makeSolid(OdDbHatch& hatch) { hatch.setPattern(OdDbHatch::kPreDefined, OdString(L"SOLID")); }
  static void makeGradient(OdDbHatch& hatch, const wchar_t* name) {
    // The colours, their places at 0 and 1 and the angle of 0.5 match what DxfHatch writes, so
    // kFirst and kSecond serve both ways of making a gradient.
    hatch.setHatchObjectType(OdDbHatch::kGradientObject);
    hatch.setGradient(OdDbHatch::kPreDefinedGradient, OdString(name));
    QVCmColor colors[2];
    colors[0].setRGB(10, 20, 30);
    colors[1].setRGB(40, 50, 60);
    const double values[2] = {0, 1};
    hatch.setGradientColors(2, colors, values);
    hatch.setGradientAngle(0.5);
  }

  std::unique_ptr<OdDbHostAppServices> services_;
  OdDbDatabasePtr database_;
  std::vector<QVRxObject*> loose_;

  // The drawing read last stays open until the next is read.
  void open(const imptest::fs::path& file) {
    closeDrawing();
    database_ = services_->readFile(OdString(file.wstring().c_str()));
  }
  void closeDrawing() {
    // A repeated call does nothing: one test closes its drawing early, and TearDown calls this
    // again.
    if (database_)
      database_->free();
    database_ = nullptr;
  }
  int files_ = 0;
  SLWrapperLT wrapper_;
  // The stub takes wrapper_'s address, so wrapper_ has to be declared above it.
  DataStub data_{&wrapper_};
  AcadTuning tuning_;
  // The converter class is reference counted; this wrapper lets it live as a plain member that its
  // count does not free.
  OdStaticRxObject<OdDbHatch_Dumper> dumper_;
  tvapi::ITarvenDocumentPtr document_;
};

// Red is in the lowest byte: 10, 20, 30 becomes 0x1E140A, and the second colour 0x3C3228.
constexpr uint32_t kFirst = 10 | (20 << 8) | (30 << 16);
constexpr uint32_t kSecond = 40 | (50 << 8) | (60 << 16);

// Whole names are matched, not beginnings: CYLINDER is known while CYLINDRICAL is not, and an
// unknown or empty name gives enUnknown instead of a failure.
TEST_F(HatchConverter, GradientNamesAreMatchedWithoutCase) {
  const struct {
    const wchar_t* name;
    OdDbHatch_Dumper::EnGradientStyle style;
  } cases[] = {
      {L"LINEAR", OdDbHatch_Dumper::enLinear},
      {L"spherical", OdDbHatch_Dumper::enSpherical},
      {L"HemiSpherical", OdDbHatch_Dumper::enHemispherical},
      {L"CYLINDER", OdDbHatch_Dumper::enCylindrical},
      {L"CURVED", OdDbHatch_Dumper::enCurved},
      {L"INVSPHERICAL", OdDbHatch_Dumper::enInvSpherical},
      {L"INVHEMISPHERICAL", OdDbHatch_Dumper::enInvHemispherical},
      {L"invcylinder", OdDbHatch_Dumper::enInvCylindrical},
      {L"INVCURVED", OdDbHatch_Dumper::enInvCurved},
      {L"CYLINDRICAL", OdDbHatch_Dumper::enUnknown},
      {L"", OdDbHatch_Dumper::enUnknown},
  };
  for (const auto& k : cases)
    EXPECT_EQ(OdDbHatch_Dumper::GetGradientStyle(OdString(k.name)), k.style) << k.name;
}

// Of the shift only zero or not zero counts: SPHERICAL at 0.2 and INVSPHERICAL at 0.4 both give
// -0.75 and 0.75. The hemispheres are the exception at zero, with 0 and -1. The curved kinds
// become kind 1 turned by a further quarter, so 0.5 turns into 0.5 + Pi / 2. An unknown name still
// gets shifts and colours, with kind 0.
TEST_F(HatchConverter, GradientKindsShiftsAndColours) {
  const struct {
    const wchar_t* name;
    float shift;
    int kind;
    double shift1, shift2;
    bool swapped;
    double angle;
  } cases[] = {
      {L"LINEAR", 0.3f, 1, -0.5, 0.5, true, 0.5},
      {L"SPHERICAL", 0.0f, 4, 0, 0, false, 0.5},
      {L"SPHERICAL", 0.2f, 4, -0.75, 0.75, false, 0.5},
      {L"HEMISPHERICAL", 0.0f, 4, 0, -1, false, 0.5},
      {L"HEMISPHERICAL", 0.9f, 4, -1, -1, false, 0.5},
      {L"CYLINDER", 0.0f, 6, 0, 0, false, 0.5},
      {L"CURVED", 0.0f, 1, 0, 0, false, 0.5 + kPi / 2},
      {L"INVSPHERICAL", 0.4f, 4, -0.75, 0.75, true, 0.5},
      {L"INVHEMISPHERICAL", 0.4f, 4, -1, -1, true, 0.5},
      {L"INVCYLINDER", 0.0f, 6, 0, 0, true, 0.5},
      {L"INVCURVED", 0.1f, 1, -0.5, 0.5, true, 0.5 + kPi / 2},
      {L"NOSUCH", 0.1f, 0, -0.5, 0.5, false, 0.5},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.name << " " << k.shift);
    DxfHatch dxf;
    dxf.gradient = std::string(k.name, k.name + std::wcslen(k.name));
    // Given as a float and written with all its digits, so the drawing holds the nearest float and
    // not the decimal itself.
    dxf.gradientShift = k.shift;
    dxf.loops = {square(3, 1)};
    OdDbHatch* hatch = readOne(dxf);
    ASSERT_NE(hatch, nullptr);
    ASSERT_TRUE(hatch->isGradient());
    MdGradientColouringData data(3);
    dumper_.GetColoringData(*hatch, data);
    EXPECT_TRUE(data.m_flag);
    EXPECT_EQ(data.m_kind, k.kind);
    EXPECT_DOUBLE_EQ(data.m_shift1, k.shift1);
    EXPECT_DOUBLE_EQ(data.m_shift2, k.shift2);
    EXPECT_NEAR(data.m_angle, k.angle, 1e-6);
    // The drawing's second colour begins the gradient unless swapped.
    EXPECT_EQ(data.GetBegColor(), k.swapped ? kFirst : kSecond);
    // The two colours must trade places as a pair; LINEAR and the INV names are the swapped ones.
    EXPECT_EQ(data.GetEndColor(), k.swapped ? kSecond : kFirst);
  }
}

// A gradient travels in two steps: GetColoringData reads the hatch into a data object, and the
// static SetColoringData puts that into a colouring's filling. INVCYLINDER is a swapped kind, so
// the first colour stands at 0 and the second at 1.
TEST_F(HatchConverter, TheGradientGoesIntoTheColouringsFilling) {
  OdDbHatch* hatch = newHatch();
  makeGradient(*hatch, L"INVCYLINDER");
  MdGradientColouringData data;
  dumper_.GetColoringData(*hatch, data);
  MdHatch colouring(0);
  OdDbHatch_Dumper::SetColoringData(colouring, data);
  const MdGradientColouringData& filled = colouring.GetFilling().Gradient();
  EXPECT_EQ(filled.m_kind, 6);
  EXPECT_TRUE(filled.m_flag);
  EXPECT_DOUBLE_EQ(filled.m_shift1, 0);
  EXPECT_DOUBLE_EQ(filled.m_shift2, 0);
  EXPECT_EQ(filled.GetColourItems(), (std::vector<MdColourItem>{{kFirst, 0.0}, {kSecond, 1.0}}));
}

// A user hatch style made by the converter for one pattern line.
tvapi::IHatchStylePtr styleWithLine(OdDbHatch_Dumper& dumper, const OdHatchPatternLine& line) {
  tvapi::IHatchStylePtr style = LibFunc::AddUserHatchStyle();
  // AddUserHatchStyle gives null once the document can take no more styles. That null is passed on
  // for the caller to assert on.
  if (style)
    dumper.ConvertHatchLineParam(style, line, L"P 0");
  return style;
}

TEST_F(HatchConverter, PatternDashesBecomeStretchesAndGaps) {
  // Strokes are stored as pairs of stretch and gap. In {5, -2, 3} the final 3 has no gap after it
  // and adds no pair. A dash of 0 is a dot and gets the kernel's smallest length. In {2, 3, -1,
  // -1, 4, -0.5} the neighbours 2 and 3 join to 5 with gap 1, the second -1 waits and pairs with
  // the 4, and the -0.5 adds nothing.
  const struct {
    std::vector<double> dashes;
    std::vector<double> strokes;
    int kind;
    // A pattern that begins with a gap has to begin with a stretch in Tarven: {-2, 5} turns into
    // 5, 2, and the base moves from 1 to 3 along the line to make up for the leading gap of 2.
    double baseX;
  } cases[] = {
      {{}, {}, tvCSTSoldLine, 1},
      {{-2, 5}, {5, 2}, tvCSTBrokenLine, 3},
      {{5, -2, 3}, {5, 2}, tvCSTBrokenLine, 1},
      {{0, -1}, {Math::minLength, 1}, tvCSTBrokenLine, 1},
      // A gap that follows a finished pair waits for the next stretch.
      {{2, 3, -1, -1, 4, -0.5}, {5, 1, 4, 1}, tvCSTBrokenLine, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.dashes.size() << " dashes");
    OdHatchPatternLine line;
    line.m_basePoint = QVGePoint2d(1, 1);
    line.m_patternOffset = QVGeVector2d(0, 2);
    for (double dash : k.dashes)
      line.m_dashes.push_back(dash);
    tvapi::IHatchStylePtr style = styleWithLine(dumper_, line);
    ASSERT_TRUE(style);
    const std::vector<double> lines = style->GetLines();
    // Each pattern line takes six numbers: the number of its curve style, base x and y, the angle
    // in degrees and the offset x and y.
    ASSERT_EQ(lines.size(), 6u);
    tvapi::ICurveStylePtr curve = style->GetLineStyle(int32_t(lines[0]));
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->GetName(), L"P 0");
    EXPECT_EQ(curve->GetKind(), k.kind);
    EXPECT_EQ(curve->GetColor(), 0x112233u);
    EXPECT_EQ(curve->GetWidth(), 0.18);
    // A line without dashes is a solid one, for which no strokes are expected or compared.
    if (k.kind == tvCSTBrokenLine) {
      EXPECT_EQ(curve->GetStrokes(), k.strokes);
    }
    EXPECT_NEAR(lines[1], k.baseX, 1e-12);
    EXPECT_NEAR(lines[2], 1, 1e-12);
  }
}

// An offset that points down is turned round whole: 3, -4 becomes -3, 4, which describes the same
// family of parallel lines. With a y of 0 nothing is turned, so -1, 0 stays as it is.
TEST_F(HatchConverter, PatternOffsetsPointUpAndAnglesTurnToDegrees) {
  const struct {
    double dx, dy;
    double expectX, expectY;
  } cases[] = {{3, -4, -3, 4}, {3, 4, 3, 4}, {-1, 0, -1, 0}};
  for (const auto& k : cases) {
    OdHatchPatternLine line;
    line.m_dLineAngle = kPi / 4;
    line.m_patternOffset = QVGeVector2d(k.dx, k.dy);
    tvapi::IHatchStylePtr style = styleWithLine(dumper_, line);
    ASSERT_TRUE(style);
    const std::vector<double> lines = style->GetLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NEAR(lines[3], 45, 1e-9);
    EXPECT_EQ(lines[4], k.expectX);
    EXPECT_EQ(lines[5], k.expectY);
  }
}

// The name is put together from the pattern's name, _DOUBLE where the hatch is double, and the
// _ISO ending. Types 0 and 2 give the same name when neither is double.
TEST_F(HatchConverter, TheHatchStyleIsNamedAfterThePatternAndItsKind) {
  const struct {
    int type;
    bool isDouble;
    const wchar_t* name;
  } cases[] = {{2, false, L"MINE_ISO"}, {0, true, L"MINE_DOUBLE_ISO"}, {0, false, L"MINE_ISO"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.type << " " << k.isDouble);
    DxfHatch dxf;
    dxf.pattern = "MINE";
    dxf.solid = false;
    dxf.patternType = k.type;
    dxf.isDouble = k.isDouble;
    dxf.loops = {square(3, 10)};
    // Two families at right angles. The second shows that every pattern line gets a curve style of
    // its own.
    dxf.lines = {{0, 0, 0, 0, 1, 2, -1}, {90, 0, 0, -1, 0, 2, -1}};
    OdDbHatch* hatch = readOne(dxf);
    ASSERT_NE(hatch, nullptr);
    const int32_t number = dumper_.GetStyle(*hatch);
    ASSERT_NE(number, 0);
    tvapi::IHatchStylePtr style{LibFunc::GetHatchStyle(number)};
    ASSERT_TRUE(style);
    EXPECT_EQ(style->GetName(), k.name);
    EXPECT_EQ(style->GetStep(), 1.0);
    EXPECT_TRUE(style->GetSheetAngle());
    EXPECT_TRUE(style->GetScalable());
    const std::vector<double> lines = style->GetLines();
    // Two pattern lines of six numbers each, so the second line's curve style number is at index
    // 6. Its name is the hatch style's name followed by the line's index, 1.
    ASSERT_EQ(lines.size(), 12u);
    tvapi::ICurveStylePtr second = style->GetLineStyle(int32_t(lines[6]));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetName(), std::wstring(k.name) + L" 1");
  }
}

// A predefined pattern whose stored lines are what the engine makes of its
// name is named for the drawing's measurement; stored lines of its own
// name it for the other one.
TEST_F(HatchConverter, APredefinedPatternIsNamedForTheMeasurementItsLinesFollow) {
  // The metric spacing 3.175 is 0.125 times 25.4, the same pattern in millimetres. A spacing of 5
  // fits neither, so the name falls to the other measurement: ISO in an English drawing, ANSI in a
  // metric one.
  const struct {
    int measurement;
    double offset;
    const wchar_t* name;
  } cases[] = {{0, 0.125, L"ANSI31_ANSI"}, {0, 5, L"ANSI31_ISO"}, {1, 3.175, L"ANSI31_ISO"}, {1, 5, L"ANSI31_ANSI"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.measurement << " " << k.offset);
    DxfHatch dxf;
    dxf.pattern = "ANSI31";
    dxf.solid = false;
    dxf.patternType = 1;
    dxf.loops = {square(3, 10)};
    // The offset must stand square to lines at 45 degrees, so its length is shared equally between
    // x and y: 3.175 gives about -2.245 and 2.245.
    const double d = k.offset * std::sqrt(0.5);
    dxf.lines = {{45, 0, 0, -d, d}};
    std::vector<OdDbHatch*> found = read({dxf}, k.measurement);
    ASSERT_EQ(found.size(), 1u);
    const int32_t number = dumper_.GetStyle(*found[0]);
    ASSERT_NE(number, 0);
    tvapi::IHatchStylePtr style{LibFunc::GetHatchStyle(number)};
    ASSERT_TRUE(style);
    EXPECT_EQ(style->GetName(), k.name);
  }
}

// Zero is the converter's answer for no style, and no empty style may be left in the document on
// the way.
TEST_F(HatchConverter, APatternWithoutLinesMakesNoStyle) {
  DxfHatch dxf;
  dxf.pattern = "NOLINES";
  dxf.solid = false;
  dxf.patternType = 2;
  dxf.loops = {square(3, 10)};
  OdDbHatch* hatch = readOne(dxf);
  ASSERT_NE(hatch, nullptr);
  // An engine that fills in lines for an unknown name would leave nothing to check here.
  if (!hatch->getPattern().empty())
    GTEST_SKIP() << "the engine gave the pattern lines";
  EXPECT_EQ(dumper_.GetStyle(*hatch), 0);
  // No user hatch style was made.
  EXPECT_FALSE(LibFunc::GetHatchStyle(0x4001));
}

// Hatches of one pattern share the style made for the first while the
// document holds it; a document that can take no more styles still gives
// those it holds, and names each hatch left without one.
TEST_F(HatchConverter, HatchesOfOnePatternShareOneStyleWhileTheDocumentHoldsIt) {
  DxfHatch other = dashesHatch();
  // Same pattern name but a dash of 3 instead of 2: the lines count when a style is shared, not
  // the name alone.
  other.lines = {{0, 0, 0, 0, 1, 3, -1}};
  DxfHatch third = dashesHatch();
  third.pattern = "THIRD";
  std::vector<OdDbHatch*> hatches = read({dashesHatch(), dashesHatch(), other, third});
  ASSERT_EQ(hatches.size(), 4u);
  const int32_t first = dumper_.GetStyle(*hatches[0]);
  ASSERT_NE(first, 0);
  EXPECT_EQ(dumper_.GetStyle(*hatches[1]), first);
  const int32_t another = dumper_.GetStyle(*hatches[2]);
  EXPECT_NE(another, 0);
  EXPECT_NE(another, first);

  // A style gone from the document is made again.
  ASSERT_TRUE(tvapi::ITarvenDocument2DPtr(document_)->DeleteObjects(
      {tvapi::ITarvenAPIObjectPtr(LibFunc::GetUserHatchStyle(first))}));
  // The record of styles made still has the deleted number, so the converter must check that the
  // document holds a style before giving it out.
  const int32_t again = dumper_.GetStyle(*hatches[1]);
  ASSERT_NE(again, 0);
  tvapi::IHatchStylePtr made{LibFunc::GetUserHatchStyle(again)};
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetName(), L"DASHES_ISO");
  EXPECT_EQ(made->GetLines().size(), 6u);

  // Fills the document until it refuses, so that any later success must come from a style that
  // already exists.
  while (LibFunc::AddUserHatchStyle()) {
  }
  // Lines logged up to here are dropped, so the check for silence covers just the hatches that do
  // have a style.
  qvtest::clearLoggedLines();
  // The first hatch gets the number made for the second after the deletion, which shows that the
  // shared entry itself was renewed.
  EXPECT_EQ(dumper_.GetStyle(*hatches[0]), again);
  EXPECT_EQ(dumper_.GetStyle(*hatches[2]), another);
  EXPECT_TRUE(qvtest::loggedLines("import").empty());
  // THIRD was never converted before the document filled up, so it has nothing to share and its
  // failure has to be logged by handle.
  EXPECT_EQ(dumper_.GetStyle(*hatches[3]), 0);
  EXPECT_TRUE(qvtest::logged("import", "103: its pattern has no hatch style"))
      << ::testing::PrintToString(qvtest::loggedLines("import"));
}

// The vertices carry a bulge of 1 in both cases; what differs is whether it is written. Without
// bulges, both sides must come out straight.
TEST_F(HatchConverter, PolylineLoopsUseBulgesOnlyWhenEveryVertexHasOne) {
  const struct {
    const char* name;
    bool bulges;
    int arcs;
  } cases[] = {{"no bulges", false, 0}, {"a bulge each", true, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    DxfHatch dxf;
    dxf.loops = {DxfLoop{3, {{0, 0, 1}, {2, 0, 0}}, k.bulges}};
    OdDbHatch* hatch = readOne(dxf);
    ASSERT_NE(hatch, nullptr);
    PArray<GkCurve> curves;
    ASSERT_TRUE(dumper_.DumpPolylineTypeCurves(0, *hatch, curves));
    // The loop is closed, so two vertices give two curves, out and back.
    ASSERT_EQ(curves.Count(), 2u);
    int arcs = 0;
    for (const GkCurve* curve : curves)
      if (dynamic_cast<const GkArc*>(curve)) {
        ++arcs;
        // Bulge 1 from (0, 0) to (2, 0): the half circle below the chord,
        // counter-clockwise, through (1, -1).
        GkCartPoint middle = curve->PointOn((curve->GetTMin() + curve->GetTMax()) / 2);
        EXPECT_NEAR(middle.x, 1, 1e-9);
        EXPECT_NEAR(middle.y, -1, 1e-9);
      }
    EXPECT_EQ(arcs, k.arcs);
  }
}

// A single vertex has no side to draw, and the refusal must leave the list empty.
TEST_F(HatchConverter, ALoopOfOneVertexGivesNoCurve) {
  DxfHatch dxf;
  dxf.loops = {DxfLoop{3, {{1, 1, 0}}}};
  OdDbHatch* hatch = readOne(dxf);
  ASSERT_NE(hatch, nullptr);
  PArray<GkCurve> curves;
  EXPECT_FALSE(dumper_.DumpPolylineTypeCurves(0, *hatch, curves));
  EXPECT_TRUE(curves.IsEmpty());
}

// The curves are compared one by one and need not form a closed loop: the clockwise arc ends at 2,
// 2 and the ellipse starts at 0, 4.
TEST_F(HatchConverter, EdgeKindsBecomeKernelCurvesKeepingTheirSense) {
  OdDbHatch* hatch = newHatch();
  addEdges(*hatch, {new QVGeLineSeg2d(QVGePoint2d(0, 0), QVGePoint2d(4, 0)),
                    new QVGeCircArc2d(QVGePoint2d(4, 2), 2, -kPi / 2, kPi / 2, QVGeVector2d(1, 0), false),
                    new QVGeCircArc2d(QVGePoint2d(2, 4), 2, 0, kPi / 2, QVGeVector2d(1, 0), true),
                    new QVGeEllipArc2d(QVGePoint2d(0, 2), QVGeVector2d(0, 1), QVGeVector2d(-1, 0), 2, 1, 0, kPi)});
  PArray<GkCurve> curves;
  ASSERT_TRUE(dumper_.DumpEdgesTypeCurves(0, *hatch, curves));
  ASSERT_EQ(curves.Count(), 4u);
  const struct {
    GkCartPoint start, middle, end;
  } expected[] = {
      {{0, 0}, {2, 0}, {4, 0}},
      {{4, 0}, {6, 2}, {4, 4}},
      // A quarter clockwise from the X axis: down to below the centre.
      {{4, 4}, {2 + std::sqrt(2.0), 4 - std::sqrt(2.0)}, {2, 2}},
      {{0, 4}, {-1, 2}, {0, 0}},
  };
  for (std::size_t i = 0; i < curves.Count(); ++i) {
    SCOPED_TRACE(i);
    const GkCurve& curve = *curves[i];
    const GkCartPoint s = curve.StartPoint(), e = curve.EndPoint();
    // Start and end alone cannot tell the sense of a half circle. The middle can: the arc about 4,
    // 2 must pass through 6, 2 and not 2, 2.
    const GkCartPoint m = curve.PointOn((curve.GetTMin() + curve.GetTMax()) / 2);
    EXPECT_NEAR(s.x, expected[i].start.x, 1e-6);
    EXPECT_NEAR(s.y, expected[i].start.y, 1e-6);
    EXPECT_NEAR(m.x, expected[i].middle.x, 1e-6);
    EXPECT_NEAR(m.y, expected[i].middle.y, 1e-6);
    EXPECT_NEAR(e.x, expected[i].end.x, 1e-6);
    EXPECT_NEAR(e.y, expected[i].end.y, 1e-6);
  }
}

// Each loop of the drawing's hatch, its clockwise arcs among them, closes.
TEST_F(HatchConverter, ClockwiseArcsKeepTheirSense) {
  const std::string file = qvtest::drawingsDir() + "/ezdxf/examples_dxf/clockwise_arcs_hatch.dxf";
  if (!imptest::fs::exists(file))
    GTEST_SKIP() << "no " << file;
  open(file);
  auto* space = dynamic_cast<OdDbBlockTableRecord*>(database_->getModelSpaceId().safeOpenObject().get());
  ASSERT_NE(space, nullptr);
  // The count is checked at the end, so a drawing that gave no hatches could not pass for want of
  // loops.
  int loops = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    auto* hatch = dynamic_cast<OdDbHatch*>(it->objectId().openObject().get());
    if (!hatch)
      continue;
    for (int i = 0; i < hatch->numLoops(); ++i, ++loops) {
      SCOPED_TRACE(i);
      GkContour contour;
      // The loop's own polyline bit picks the converter method, since each of the two reads its
      // loops in a different form.
      if (hatch->loopTypeAt(i) & OdDbHatch::kPolyline)
        dumper_.DumpPolylineType(i, *hatch, contour);
      else
        dumper_.DumpEdgesType(i, *hatch, contour);
      EXPECT_TRUE(contour.IsClosed());
    }
  }
  EXPECT_EQ(loops, 2);
}

// An arc edge runs about the hatch's own Z axis, whichever way the hatch
// faces in the drawing.
TEST_F(HatchConverter, ArcEdgesTurnAboutTheLoopsOwnAxis) {
  // The numbers are in the hatch's own plane, so both normals must give the same middle.
  for (double normalZ : {1.0, -1.0}) {
    SCOPED_TRACE(normalZ);
    DxfHatch dxf;
    dxf.normalZ = normalZ;
    // A quarter arc counter-clockwise from (1, 0) to (0, 1), closed by a line.
    dxf.edgeLoops = {"92\n1\n93\n2\n72\n2\n10\n0\n20\n0\n40\n1\n50\n0\n51\n90\n73\n1\n"
                     "72\n1\n10\n0\n20\n1\n11\n1\n21\n0\n"};
    OdDbHatch* hatch = readOne(dxf);
    ASSERT_NE(hatch, nullptr);
    // Makes sure the normal survived the reading, as otherwise both rounds would test the same
    // hatch.
    ASSERT_EQ(hatch->normal().z, normalZ);
    PArray<GkCurve> curves;
    ASSERT_TRUE(dumper_.DumpEdgesTypeCurves(0, *hatch, curves));
    ASSERT_EQ(curves.Count(), 2u);
    const GkCurve& arc = *curves[0];
    const GkCartPoint m = arc.PointOn((arc.GetTMin() + arc.GetTMax()) / 2);
    // Halfway along the quarter is 45 degrees, about 0.707 in x and in y. An arc mirrored for the
    // normal of -1 would give a negative x.
    EXPECT_NEAR(m.x, std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(m.y, std::sqrt(0.5), 1e-9);
  }
}

TEST_F(HatchConverter, SplineEdgesBecomeKernelSplines) {
  QVGeDoubleArray values;
  // Three points of degree 2 need six knots. Each end value is repeated three times, which makes
  // the spline start and end exactly on its first and last points.
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0})
    values.push_back(k);
  const QVGeKnotVector knots(values);
  QVGePoint2dArray points;
  points.push_back(QVGePoint2d(0, 0));
  points.push_back(QVGePoint2d(1, 2));
  points.push_back(QVGePoint2d(2, 0));
  OdDbHatch* hatch = newHatch();
  addEdges(*hatch, {new QVGeNurbCurve2d(2, knots, points, false),
                    new QVGeLineSeg2d(QVGePoint2d(2, 0), QVGePoint2d(0, 0))});
  PArray<GkCurve> curves;
  ASSERT_TRUE(dumper_.DumpEdgesTypeCurves(0, *hatch, curves));
  ASSERT_EQ(curves.Count(), 2u);
  const GkCurve& spline = *curves[0];
  // The quadratic's middle: a quarter of the way to the middle point's 2.
  const GkCartPoint m = spline.PointOn((spline.GetTMin() + spline.GetTMax()) / 2);
  EXPECT_NEAR(m.x, 1, 1e-9);
  // At the middle the three points weigh 1/4, 1/2 and 1/4, so y is half of 2 and x is 1.
  EXPECT_NEAR(m.y, 1, 1e-9);
  EXPECT_NEAR(spline.EndPoint().x, 2, 1e-9);
}

TEST_F(HatchConverter, TextBoxesNeverBoundAndTextIslandsStayOutOfSolidFillsOnly) {
  const struct {
    const char* name;
    bool solid;
    std::size_t boundaries;
  } cases[] = {{"solid", true, 1}, {"pattern", false, 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    DxfHatch dxf;
    if (!k.solid) {
      dxf.solid = false;
      dxf.pattern = "LINES";
      dxf.patternType = 2;
      dxf.lines = {{45, 0, 0, 0, 1}};
    }
    // An outer square, a text box and a text island in that order. The text box is left out in
    // both cases; the island drops out of the solid fill and stays in the pattern, hence one
    // boundary against two.
    dxf.loops = {square(3, 10), square(2 | 8, 3), square(2 | 128, 2)};
    OdDbHatch* hatch = readOne(dxf);
    ASSERT_NE(hatch, nullptr);
    ASSERT_EQ(hatch->isSolidFill(), k.solid);
    PArray<TaCurve> boundaries;
    ASSERT_TRUE(dumper_.ExtractContours(*hatch, boundaries));
    EXPECT_EQ(boundaries.Count(), k.boundaries);
    for (const TaCurve* boundary : boundaries)
      EXPECT_TRUE(boundary->IsClosed());
  }
}

TEST_F(HatchConverter, APolylineLoopWithoutVerticesFailsTheBounds) {
  DxfHatch dxf;
  // The good square comes first, so it has already been read when the empty loop fails. It must
  // not stay behind in the list.
  dxf.loops = {square(3, 10), DxfLoop{2, {}}};
  OdDbHatch* hatch = readOne(dxf);
  ASSERT_NE(hatch, nullptr);
  // The engine must have kept the empty loop, or there would be nothing to fail on.
  ASSERT_EQ(hatch->numLoops(), 2);
  // Both ways of handling bounds are tried, because each must treat the loop alike.
  for (ParmsObjConversion param : {pc_hatchBoundsAsIs, pc_optimizeHatchBounds}) {
    SCOPED_TRACE(param);
    tuning_.GetConvertOptions().SetParmObjConversion(ot_hatchObj, param);
    PArray<TaCurve> boundaries;
    EXPECT_FALSE(dumper_.ExtractContours(*hatch, boundaries));
    EXPECT_TRUE(boundaries.IsEmpty());
  }
}

TEST_F(HatchConverter, AnEdgeLoopWithoutCurvesNeverFailsTheBounds) {
  OdDbHatch* hatch = newHatch();
  addEdges(*hatch, {new QVGeLineSeg2d(QVGePoint2d(0, 0), QVGePoint2d(4, 0)),
                    new QVGeLineSeg2d(QVGePoint2d(4, 0), QVGePoint2d(4, 4)),
                    new QVGeLineSeg2d(QVGePoint2d(4, 4), QVGePoint2d(0, 0))});
  // A line from 1, 1 to 1, 1 has no length and yields no curve. Unlike an empty polyline loop,
  // such an edge loop is passed over, and the triangle remains as the one boundary.
  addEdges(*hatch, {new QVGeLineSeg2d(QVGePoint2d(1, 1), QVGePoint2d(1, 1))});
  for (ParmsObjConversion param : {pc_hatchBoundsAsIs, pc_optimizeHatchBounds}) {
    SCOPED_TRACE(param);
    tuning_.GetConvertOptions().SetParmObjConversion(ot_hatchObj, param);
    PArray<TaCurve> boundaries;
    EXPECT_TRUE(dumper_.ExtractContours(*hatch, boundaries));
    EXPECT_EQ(boundaries.Count(), 1u);
  }
}

TEST_F(HatchConverter, ASolidFillIsAColouringEvenWhenHatchesGoToMacros) {
  tuning_.GetConvertOptions().SetImportTypeObject(ot_hatchObj, imp_asMacro);
  DxfHatch dxf;
  dxf.loops = {square(3, 10)};
  OdDbHatch* hatch = readOne(dxf);
  ASSERT_NE(hatch, nullptr);
  ASSERT_TRUE(hatch->isSolidFill());
  // Anything the conversion pushes on the wrapper's stack has to come off again, or later objects
  // would be placed under a leftover entry.
  const std::size_t depth = wrapper_.StackDepth();
  // The interface pointer is null if the converter made something other than a colouring, so the
  // check below also rules out a macro.
  tvapi::IColouringPtr colouring{dumper_.SetToModel(*hatch, true)};
  EXPECT_TRUE(colouring);
  EXPECT_EQ(wrapper_.StackDepth(), depth);
  EXPECT_EQ(tvapi::IDrawingContainerPtr(LibFunc::GeActiveView())->GetColourings()->GetCount(), 1u);
}

// A hatch that explodes into nothing (a pattern without loops) is drawn by
// the converter it derives from while its own preparation still holds: each
// preparation's reference to the text store must be given back, or the
// reader that owns the store (with the layers, styles and texts it keeps) is
// never freed.
TEST_F(HatchConverter, AHatchDrawnByTheBaseGivesBackEveryReferenceToTheStore) {
  DxfHatch dxf = dashesHatch();
  OdDbHatch* hatch = readOne(dxf);
  ASSERT_NE(hatch, nullptr);
  ASSERT_EQ(hatch->numLoops(), 0);
  for (ImportObjType type : {imp_asObject, imp_asMacro}) {
    SCOPED_TRACE(type);
    tuning_.GetConvertOptions().SetImportTypeObject(ot_hatchObj, type);
    // Taken anew for each type, so a reference left over in one round is reported in that round
    // alone.
    const unsigned references = data_.storeReferences();
    const std::size_t depth = wrapper_.StackDepth();
    // The result does not matter here, only that references and stack are back where they were.
    dumper_.SetToModel(*hatch, true);
    EXPECT_EQ(data_.storeReferences(), references);
    EXPECT_EQ(wrapper_.StackDepth(), depth);
  }
}

// A hatch drawn as a macro of the pieces it explodes into. The engine hands
// the pieces of a hatch in a drawing to that drawing, which deletes them
// when it closes; the converter deleted them too, so the drawing's close
// after the import freed them again.
TEST_F(HatchConverter, AHatchExplodedIntoPiecesLeavesItsDrawingWholeOnClose) {
  tuning_.GetConvertOptions().SetImportTypeObject(ot_hatchObj, imp_asMacro);
  DxfHatch dxf = dashesHatch();
  dxf.loops = {square(3, 10)};
  OdDbHatch* hatch = readOne(dxf);
  ASSERT_NE(hatch, nullptr);
  {
    // Tried first to be sure that there are pieces, since a hatch that gives none would never
    // reach the code in question. The inner scope lets go of these pieces before the conversion
    // makes its own.
    OdArray<OdSmartPtr<OdRxObject>> pieces;
    ASSERT_EQ(hatch->explode(pieces), eOk);
    ASSERT_FALSE(pieces.empty()) << "no pieces to convert";
  }
  tvapi::IMacroObjectPtr made{dumper_.SetToModel(*hatch, true)};
  EXPECT_TRUE(made);
  // The drawing closes as the import's reader closes it after the walk.
  closeDrawing();
  // The macro belongs to the Tarven document and must outlast the drawing it came from.
  EXPECT_EQ(tvapi::IDrawingContainerPtr(LibFunc::GeActiveView())->GetMacroObjects()->GetCount(), 1u);
}

TEST_F(HatchConverter, APatternHatchBecomesATarvenHatchInItsOwnStyle) {
  DxfHatch dxf = dashesHatch();
  dxf.loops = {square(3, 10)};
  OdDbHatch* hatch = readOne(dxf);
  ASSERT_NE(hatch, nullptr);
  tvapi::IHatchParamPtr made{dumper_.SetToModel(*hatch, true)};
  ASSERT_TRUE(made);
  // The pattern's angles and spacing are in the style's lines, so the hatch itself is left
  // unturned at step 1.
  EXPECT_NEAR(made->GetAngle(), 0, 1e-9);
  EXPECT_EQ(made->GetStep(), 1);
  EXPECT_EQ(made->GetWidth(), 0);
  EXPECT_TRUE(made->GetSheetAngle());
  tvapi::IHatchStylePtr style{LibFunc::GetHatchStyle(made->GetStyle())};
  ASSERT_TRUE(style);
  EXPECT_EQ(style->GetName(), L"DASHES_ISO");
  EXPECT_EQ(tvapi::IBoundariesObjectPtr(made)->GetBoundaryCount(), 1u);
}

}  // namespace

namespace {

struct HatchKinds {
  int pattern = 0;
  int solid = 0;
  int gradient = 0;
};

// The visible hatches of a block by kind, those of the blocks its visible
// references expand counted once per reference (a block met again along
// the chain is not expanded, as the import does).
void countHatches(QVDbBlockTableRecord& block, HatchKinds& kinds, std::vector<QVDbObjectId>& chain) {
  for (const QVDbObjectId& id : imptest::entityIds(block)) {
    auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead));
    // This also skips invisible references, and with them all the hatches in their blocks.
    if (!entity || entity->visibility() != QVDB::kVisible)
      continue;
    if (auto* reference = dynamic_cast<QVDbBlockReference*>(entity)) {
      const QVDbObjectId inner = reference->blockTableRecord();
      auto* record = dynamic_cast<QVDbBlockTableRecord*>(inner.openObject(QVDB::kForRead));
      if (record && std::find(chain.begin(), chain.end(), inner) == chain.end()) {
        // The chain holds just the blocks on the way down to here and is cut back afterwards. A
        // block referenced twice side by side is thus counted twice, while one that contains
        // itself stops the descent.
        chain.push_back(inner);
        countHatches(*record, kinds, chain);
        chain.pop_back();
      }
      continue;
    }
    auto* hatch = dynamic_cast<QVDbHatch*>(entity);
    if (!hatch)
      continue;
    // Asked before the solid fill because a gradient can carry the solid flag too, as the hatches
    // written above do.
    if (hatch->isGradient())
      ++kinds.gradient;
    else if (hatch->isSolidFill())
      ++kinds.solid;
    else
      ++kinds.pattern;
  }
}

// The visible hatches model space draws by kind, as the engine reads them.
HatchKinds modelSpaceHatches(const std::string& path) {
  // The engine is started here because HatchDrawings, unlike the fixture above, does not do so
  // itself.
  initApp();
  HatchKinds kinds;
  QVDbDatabase db(false, false);
  // A drawing the engine cannot read counts as having no hatches.
  if (db.ReadFile(std::wstring(path.begin(), path.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
    return kinds;
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForRead));
  if (!model)
    return kinds;
  // Model space opens the chain, so a reference back to it would not be expanded.
  std::vector<QVDbObjectId> chain{db.getModelSpaceId()};
  countHatches(*model, kinds, chain);
  return kinds;
}

std::vector<qvtest::Drawing> hatchDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    std::string lower = d.path;
    for (char& c : lower)
      c = char(std::tolower(static_cast<unsigned char>(c)));
    // Version names have the same length and rise with the version, so comparing them as text puts
    // AC1015 before AC1018. The path was put in lower case so that any spelling of hatch in a
    // folder or file name is found.
    return (d.type == "DWG" || d.type == "DXF") && d.version >= "AC1015" && lower.find("hatch") != std::string::npos;
  });
}

class HatchDrawings : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

// Every pattern hatch of a drawing is one Tarven hatch, every solid fill and
// gradient a colouring at least (other entities may fill areas too), each
// gradient a colouring with its gradient.
TEST_P(HatchDrawings, OneHatchOrColouringPerHatch) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  const HatchKinds kinds = modelSpaceHatches(file);
  // Convert's answer replaces this; 1 is the one that counts as success.
  int result = -1;
  {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_NO_THROW(result = converter->Convert(std::wstring(file.begin(), file.end()), wpath("out.frw"),
                                                d.type == "DXF" ? 3 : 7, true));
  }
  ASSERT_EQ(result, 1);
  int hatches = 0, colourings = 0, gradients = 0;
  // The saved document is read as text with one object to a line, so counting matching lines
  // counts objects. The converter's scope has ended by then.
  std::stringstream in(readBytes(path("out.frw")));
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(" Hatch U") != std::string::npos)
      ++hatches;
    if (line.find(" Colouring U") != std::string::npos) {
      ++colourings;
      if (line.find(" gradient=") != std::string::npos)
        ++gradients;
    }
  }
  EXPECT_EQ(hatches, kinds.pattern);
  EXPECT_GE(colourings, kinds.solid + kinds.gradient);
  EXPECT_EQ(gradients, kinds.gradient);
}

INSTANTIATE_TEST_SUITE_P(Shared, HatchDrawings, ::testing::ValuesIn(hatchDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
