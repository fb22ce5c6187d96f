// The drawing reader's line-style table: local curve styles made from the
// line types' dashes and kept by key name, the cached last request, the
// line-style map of the tuning store, and the stack of tables.
#include "ACADRead/Acadstr.h"
#include "ACADRead/ProgressManager.h"
#include "ImpHostAppServicesWraper.h"
#include "LibFunc/LibFunk.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"
#include "ImpApp.h"

#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Wrapper/WrapHelper.h>

#include <QvPython.h>
#include <QvRegex.h>
#include <QvTestData.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Sets up a reader, a tuning store, an open document and an empty drawing for each test. Tests add
// line types to the drawing with lineType(), ask the reader for a style with get() and look up the
// resulting curve style in the document with style(). The reader's top table and the document both
// keep state between requests, so the order of calls within a test matters.
class LineStyleTableTest : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    ASSERT_TRUE(CreateInterfaceReadACAD(&reading_, services_));
    reader_ = static_cast<ACAD_Reading*>(reading_);
    ACADIFC_Unknow* made = nullptr;
    // The store is asked for its tuning interface and the first pointer is then released, so
    // tuning_ is the one reference the fixture holds and gives back in TearDown.
    ASSERT_TRUE(CreateInterfaceAcadTuning(&made));
    made->QueryInterface(7, reinterpret_cast<void**>(&tuning_));
    made->ExtRelease();
    reader_->ReadAcadFileTo2D(L"", L"", *tuning_, nullptr, false);
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    db_ = imptest::newDrawing();
  }
  // Runs even when an assertion stopped SetUp halfway, hence the checks on the raw pointers. The
  // dispatcher is reset while the document is still held.
  void TearDown() override {
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    db_.reset();
    if (tuning_)
      tuning_->ExtRelease();
    if (reading_)
      reading_->ExtRelease();
    CProgressManager::CloseProgressManager();
    ImportTest::TearDown();
  }
  // Sets the drawing-wide factor on dash lengths. It stays in the drawing until set again, so a
  // test that changes it must set it for each case.
  void setDrawingScale(double scale) {
    resbuf* value = newRb(1040);
    ResBufHelper::setDouble(value, scale);
    db_->setSysVar(QVDB::String(L"LTSCALE"), value);
    relRb(value);
  }
  // Adds a line type to the drawing and returns its id in the wrapper type the reader takes.
  // Positive lengths are dashes, negative ones gaps and 0 a dot.
  OdDbObjectId lineType(const std::wstring& name, const std::vector<double>& dashes) {
    auto* table = dynamic_cast<QVDbLinetypeTable*>(db_->getLinetypeTableId().openObject(QVDB::kForWrite));
    auto* record = new QVDbLinetypeTableRecord;
    record->setName(name.c_str());
    record->setNumDashes(int(dashes.size()));
    for (std::size_t i = 0; i < dashes.size(); ++i)
      record->setDashLengthAt(int(i), dashes[i]);
    QVDbObjectId id;
    EXPECT_EQ(table->add(id, record), QVDB::eOk);
    return WrapHelper::ToOd(id);
  }
  // Asks the reader for a style as the import does. The flag reports the sort of answer, not
  // whether something was made just now: it is true for a style from the table, even a remembered
  // one, and false for a map row or a fixed system style.
  WsStyleId get(const OdDbObjectId& type, int colour, double scale, double thick, bool* created = nullptr) {
    // Starts false, so an answer that leaves the flag alone counts as not created.
    bool libtool = false;
    const WsStyleId id = reader_->GetId(type, colour, scale, thick, libtool);
    if (created)
      *created = libtool;
    return id;
  }
  // The host numbers a document's styles 0x4000 and up; the table answers
  // their low part as a local style.
  static tvapi::ICurveStylePtr style(WsStyleId id) { return LibFunc::GetCurveStyle(0x4000 | id.Number()); }
  // Looks at the first 64 user numbers only, which is enough while a test makes fewer styles than
  // that. Tests compare the count before and after a request to see whether a style was made.
  static std::size_t userStyles() {
    std::size_t n = 0;
    for (int number = 0x4000; number < 0x4000 + 64; ++number)
      if (LibFunc::GetCurveStyle(number))
        ++n;
    return n;
  }

  ImpServiceWraper services_;
  ACADIFC_AcadReading* reading_ = nullptr;
  // The same object as reading_, seen as its concrete class; only reading_ is released.
  ACAD_Reading* reader_ = nullptr;
  ACADIFC_Tuning* tuning_ = nullptr;
  tvapi::ITarvenDocumentPtr document_;
  std::unique_ptr<QVDbDatabase> db_;
};

TEST_F(LineStyleTableTest, CreatedStylesAreKeptByKeyAndCached) {
  const OdDbObjectId dashed = lineType(L"DASHED", {0.5, -0.25});
  bool created = false;
  const WsStyleId a = get(dashed, 0x0000FF, 1.0, 0.25, &created);
  EXPECT_TRUE(created);
  EXPECT_EQ(a.GetKind(), WsStyleId::cs_local);
  tvapi::ICurveStylePtr made = style(a);
  ASSERT_TRUE(made);
  // Colours hold red in the low byte, so 0x0000FF is written as 255_0_0.
  EXPECT_EQ(made->GetName(), L"DASHED_RGB_255_0_0_SC_1_THICK_0.25");
  EXPECT_EQ(made->GetColor(), 0x0000FFu);
  EXPECT_DOUBLE_EQ(made->GetWidth(), 0.25);
  EXPECT_EQ(made->GetScreenWidth(), 1);
  EXPECT_EQ(made->GetKind(), int(tvCSTBrokenLine));
  EXPECT_TRUE(made->GetEven());
  const std::size_t before = userStyles();
  // The same request again: the cache answers, nothing is made.
  EXPECT_EQ(get(dashed, 0x0000FF, 1.0, 0.25, &created).value, a.value);
  EXPECT_TRUE(created);
  EXPECT_EQ(userStyles(), before);
  // Only the weight differs, which is enough for a new key. This request also takes the place of
  // the remembered one, so the next request for the first style has to find it by its key.
  const WsStyleId b = get(dashed, 0x0000FF, 1.0, 0.35);
  EXPECT_NE(b.value, a.value);
  EXPECT_EQ(style(b)->GetName(), L"DASHED_RGB_255_0_0_SC_1_THICK_0.35");
  // Back to the first: the key list answers, not the cache.
  EXPECT_EQ(get(dashed, 0x0000FF, 1.0, 0.25, &created).value, a.value);
  EXPECT_TRUE(created);
  // Three different answers were asked for since the count, but only the 0.35 style was added.
  EXPECT_EQ(userStyles(), before + 1);
  EXPECT_EQ(reader_->LineStyles().Top()->CreatedCount(), 2u);
  // A new file forgets the styles made: the same key is made again.
  reader_->ResetLineTypes();
  EXPECT_EQ(reader_->LineStyles().Top()->CreatedCount(), 0u);
  get(dashed, 0x00FF00, 1.0, 0.25);
  // The last request before the reset was this same red one. The green request in between rules
  // out a remembered answer, so a different id shows that the style was made anew.
  EXPECT_EQ(get(dashed, 0x0000FF, 1.0, 0.25).value == a.value, false);
}

TEST_F(LineStyleTableTest, KeyNamesAndPatterns) {
  // Each row gives a line type, the request made for it and the style expected. The key holds the
  // name, the colour, the scale for dashed types only and the weight. For 0x102030 the bytes from
  // the low end are 48, 32 and 16.
  const struct {
    const wchar_t* name;
    std::vector<double> dashes;
    // Both factors lengthen the strokes, but only the second is in the key: TAILZERO at drawing
    // scale 2 has strokes 1.0 and 0.5, yet its key says SC_1.
    double drawingScale, scale;
    int colour;
    const wchar_t* key;
    int kind;
    // Expected lengths without signs, dash and gap in turn. A zero at the end is dropped, a length
    // near zero becomes 0.2, and an odd count is filled up to an even one: three strokes gain a
    // gap of 0.25, a single one a gap of 0.2.
    std::vector<double> strokes;
  } cases[] = {
      {L"Continuous", {}, 1, 1, 0x102030, L"Continuous_RGB_48_32_16_THICK_0.18", tvCSTSoldLine, {}},
      {L"TAILZERO", {0.5, -0.25, 0}, 2, 1, 0xFF, L"TAILZERO_RGB_255_0_0_SC_1_THICK_0.18", tvCSTBrokenLine, {1.0, 0.5}},
      {L"TINY", {0.5, 0.0000001}, 1, 1, 0xFF, L"TINY_RGB_255_0_0_SC_1_THICK_0.18", tvCSTBrokenLine, {0.5, 0.2}},
      {L"ODD", {0.5, -0.25, 0.5}, 1, 1, 0xFF, L"ODD_RGB_255_0_0_SC_1_THICK_0.18", tvCSTBrokenLine,
       {0.5, 0.25, 0.5, 0.25}},
      {L"SCALED", {1, -1}, 1, 2.5, 0xFF, L"SCALED_RGB_255_0_0_SC_2.5_THICK_0.18", tvCSTBrokenLine, {2.5, 2.5}},
      {L"ONE", {1}, 1, 1, 0xFF, L"ONE_RGB_255_0_0_SC_1_THICK_0.18", tvCSTBrokenLine, {1, 0.2}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.name, k.name + std::wcslen(k.name)));
    // Set before the request, because the scale goes into the strokes when the style is made.
    setDrawingScale(k.drawingScale);
    const WsStyleId id = get(lineType(k.name, k.dashes), k.colour, k.scale, 0.18);
    tvapi::ICurveStylePtr made = style(id);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetName(), k.key);
    EXPECT_EQ(made->GetKind(), k.kind);
    // A solid line has no strokes to compare.
    if (k.kind == tvCSTBrokenLine) {
      const std::vector<double> strokes = made->GetStrokes();
      ASSERT_EQ(strokes.size(), k.strokes.size());
      for (std::size_t i = 0; i < strokes.size(); ++i)
        EXPECT_DOUBLE_EQ(strokes[i], k.strokes[i]) << i;
    }
  }
}

// A key is cut to 127 characters. A name of 128 leaves no room for colour, scale and weight, so
// two requests that differ in all three end in the same key, and the second gets the style made
// for the first.
TEST_F(LineStyleTableTest, LongNamesShareOneStyle) {
  const std::wstring name(128, L'L');
  const OdDbObjectId type = lineType(name, {0.5, -0.5});
  const WsStyleId a = get(type, 0xFF, 1.0, 0.25);
  const WsStyleId b = get(type, 0xFF00, 2.0, 0.5);
  EXPECT_EQ(a.value, b.value);
  EXPECT_EQ(style(a)->GetName(), name.substr(0, 127));
}

TEST_F(LineStyleTableTest, SpecialAnswers) {
  const OdDbObjectId dashed = lineType(L"DASHED", {0.5, -0.25});
  bool created = true;
  // A negative colour gives system style 5 whatever the line type, scale or weight; -7 below is
  // treated like -1.
  EXPECT_EQ(get(dashed, -1, 1.0, 0.25, &created).value, WsStyleId(5, WsStyleId::cs_system).value);
  EXPECT_FALSE(created);
  EXPECT_EQ(get(dashed, -7, 2.0, 0.5).value, WsStyleId(5, WsStyleId::cs_system).value);
  // ByBlock lines are named with the Cyrillic Es.
  const WsStyleId byBlock = get(WrapHelper::ToOd(db_->getLinetypeByBlockId()), 0xFF, 1.0, 0.25);
  // The Es looks like a Latin C but is another character, so it is written as an escape; a
  // comparison with plain "CONTINUOUS" would fail. The type has no dashes, and so the key has no
  // scale part.
  EXPECT_EQ(style(byBlock)->GetName(), L"\u0421ONTINUOUS_RGB_255_0_0_THICK_0.25");
  // Without a line type the last answer stands, but not as a created one.
  EXPECT_EQ(get(OdDbObjectId(), 0xFF, 1.0, 0.25, &created).value, byBlock.value);
  EXPECT_FALSE(created);
  // Every table popped: the null id.
  reader_->PopLineStyleTable();
  EXPECT_TRUE(get(dashed, 0xFF, 1.0, 0.25).IsNull());
  // Popping the empty stack must do no harm: the table pushed next answers requests as usual.
  reader_->PopLineStyleTable();
  reader_->PushLineStyleTable();
  EXPECT_FALSE(get(dashed, 0xFF, 1.0, 0.25).IsNull());
}

// Each table on the stack has its own list of styles. A request inside a pushed table makes a
// second style for the same key, and after the pop the outer table's style is found again.
TEST_F(LineStyleTableTest, PushedTableKeepsItsOwnStyles) {
  const OdDbObjectId dashed = lineType(L"DASHED", {0.5, -0.25});
  const WsStyleId outer = get(dashed, 0xFF, 1.0, 0.25);
  reader_->PushLineStyleTable();
  EXPECT_EQ(reader_->LineStyles().Size(), 2u);
  // The very request the outer table has just answered: neither its list nor its remembered answer
  // may reach the new table.
  const WsStyleId inner = get(dashed, 0xFF, 1.0, 0.25);
  EXPECT_NE(inner.value, outer.value);
  reader_->PopLineStyleTable();
  get(dashed, 0xFF, 2.0, 0.25);
  // The request at scale 2 replaced the remembered answer, so this id comes from the outer table's
  // key list, which the push and pop left as it was.
  EXPECT_EQ(get(dashed, 0xFF, 1.0, 0.25).value, outer.value);
}

TEST_F(LineStyleTableTest, HostRefusingAStyleLeavesLinesSolid) {
  const OdDbObjectId dashed = lineType(L"DASHED", {0.5, -0.25});
  // No document: the wrapper makes no style.
  LibFunc::CloseDocument(document_, false);
  document_.reset();
  bool created = false;
  // System style 1 takes the place of the style that couldn't be made. The flag is still true,
  // since the request went the way of a created style and not through the map.
  EXPECT_EQ(get(dashed, 0xFF, 1.0, 0.25, &created).value, WsStyleId(1, WsStyleId::cs_system).value);
  EXPECT_TRUE(created);
}

// With the map switched on, a row answers when type, colour and weight fit, and a style is made
// only when none does. Map colour 1 matches red, 0x0000FF, and type names match without regard to
// case: the rows say HIDDEN, the drawing hidden.
TEST_F(LineStyleTableTest, MapRowsByTypeColourAndThickness) {
  const WsStyleId a(7, WsStyleId::cs_system), b(9, WsStyleId::cs_system);
  tuning_->SetCastToT5LStyles(true);
  // A weight of -3 fits any weight, while the next row fits 0.5 alone. A request for 0.5 fits both
  // and gets the exact row, although it comes second; 0.3 is left to this one.
  ASSERT_TRUE(tuning_->InsertLineTypeAndStyle(0, 1, L"HIDDEN", a, -3));
  ASSERT_TRUE(tuning_->InsertLineTypeAndStyle(1, 1, L"HIDDEN", b, 0.5));
  CLineStyleTable* top = reader_->LineStyles().Top();
  top->Reset();
  // The table takes its rows from the tuning store at this call, so they must have been inserted
  // before it, and the reset must come first because it empties the map.
  top->SetCastToT5();
  EXPECT_TRUE(top->IsCastToT5());
  EXPECT_EQ(top->MapSize(), 2u);
  const OdDbObjectId hidden = lineType(L"hidden", {0.5, -0.25});
  bool created = true;
  EXPECT_EQ(get(hidden, 0x0000FF, 1.0, 0.5, &created).value, b.value);
  EXPECT_FALSE(created);
  EXPECT_EQ(get(hidden, 0x0000FF, 1.0, 0.3, &created).value, a.value);
  EXPECT_FALSE(created);
  // Another colour: no row applies and a style is made.
  const WsStyleId green = get(hidden, 0x00FF00, 1.0, 0.3, &created);
  EXPECT_TRUE(created);
  EXPECT_EQ(green.GetKind(), WsStyleId::cs_local);
  // Reset drops the map.
  top->Reset();
  EXPECT_FALSE(top->IsCastToT5());
  EXPECT_EQ(top->MapSize(), 0u);
}

// The drawing's line types, colours and weights replace the tuning's map,
// each combination once.
TEST_F(LineStyleTableTest, ScanningADrawingFillsTheMap) {
  const OdDbObjectId dashed = lineType(L"DASHED", {0.5, -0.25});
  QVDbBlockTableRecord* model = imptest::modelSpace(*db_);
  // Weights are in hundredths of a millimetre, so 25 is 0.25 mm, and -3 is the default weight. The
  // second line repeats the first and must add no row; the third differs from them in colour
  // alone.
  const struct {
    QVDbObjectId type;
    int aci;
    int weight;
  } lines[] = {{WrapHelper::ToQV(dashed), 1, 25},
               {WrapHelper::ToQV(dashed), 1, 25},
               {WrapHelper::ToQV(dashed), 3, 25},
               {db_->getLinetypeByBlockId(), 1, 50},
               {db_->getLinetypeContinuousId(), 5, -3}};
  for (const auto& l : lines) {
    auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0));
    QVDbObjectId id;
    model->appendAcDbEntity(id, line);
    line->setLinetype(l.type);
    QVCmColor colour;
    colour.setColorIndex(l.aci);
    line->setColor(colour);
    line->setLineWeight(QVDB::LineWeight(l.weight));
  }
  // A row from before the scan. It must be gone afterwards, or the count and the first row below
  // would be wrong.
  tuning_->InsertLineTypeAndStyle(0, 7, L"OLD", WsStyleId(3, WsStyleId::cs_system), 0.5);
  OdDbDatabase wrapped(static_cast<QVRxObject*>(db_.get()));
  // The settings register the converters.
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  ASSERT_TRUE(settings);
  reader_->ScanLineTypes(&wrapped, *tuning_);
  // Rows come in the order their combinations are first met. Five lines give four rows, and the
  // default weight of the last becomes 0.18.
  const struct {
    int aci;
    const wchar_t* type;
    double thick;
  } expected[] = {{1, L"DASHED", 0.25}, {3, L"DASHED", 0.25}, {1, L"\u0421ONTINUOUS", 0.5}, {5, L"Continuous", 0.18}};
  ASSERT_EQ(tuning_->GetSizeLStyles(), std::size(expected));
  for (unsigned i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tuning_->GetAcadLineColor(i), expected[i].aci);
    ASSERT_NE(tuning_->GetAcadLineType(i), nullptr);
    EXPECT_EQ(*tuning_->GetAcadLineType(i), expected[i].type);
    EXPECT_DOUBLE_EQ(tuning_->GetAcadLineThick(i), expected[i].thick);
    // The scan picks no matching style: each row starts with system style 1.
    EXPECT_EQ(tuning_->GetT5LineStyle(i).value, WsStyleId(1, WsStyleId::cs_system).value);
  }
  // Without a drawing the map stays.
  reader_->ScanLineTypes(nullptr, *tuning_);
  EXPECT_EQ(tuning_->GetSizeLStyles(), std::size(expected));
}

// The line weights (as the key writes them) of ezdxf's model-space
// entities: by layer the layer's; by block, default or 0 the 0.18 mm the
// recording converter takes. A weight outside the standard ones is left to
// the engine's reading.
constexpr const char* kEzdxfWeights =
    "import sys, ezdxf\n"
    "valid = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211}\n"
    "doc = ezdxf.readfile(sys.argv[1])\n"
    "seen = set()\n"
    "for e in doc.modelspace():\n"
    "    w = e.dxf.get('lineweight', -1)\n"
    "    if w >= 0 and w not in valid: continue\n"
    "    if w == -1:\n"
    "        layer = doc.layers.get(e.dxf.get('layer', '0'))\n"
    "        w = layer.dxf.get('lineweight', -3) if layer else -3\n"
    "    seen.add('%g' % (0.18 if w < 0 else w / 100.0))\n"
    "for w in sorted(seen): print(w)\n";

// Formats a number the way the keys do, so that 0.25 gives "0.25" and 1.0 gives "1". The format
// must take exactly one double.
std::string text(double v, const char* format) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

// Runs its tests once for each drawing. It builds on the plain import fixture, because a whole
// conversion sets up its own reader and tables.
class LineStyleDrawings : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

// Every created curve style is one key: its name follows the colour, scale
// and weight it was made for, and no key is made twice.
TEST_P(LineStyleDrawings, OneCurveStylePerKey) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  int result = -1;
  {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_NO_THROW(result = converter->Convert(std::wstring(file.begin(), file.end()), wpath("out.frw"),
                                                d.type == "DXF" ? 3 : 7, true));
  }
  ASSERT_EQ(result, 1);
  // Groups: 1 the name, 2 the kind, 3 the colour, 4 the width.
  const qvtest::Regex styleLine(" CurveStyle U .* name=\"([^\"]*)\" kind=(\\d+) color=(\\d+) width=([^ ]+)");
  // Groups: 1 the line type, 2 to 4 red, green and blue, 5 the scale with its prefix, 6 the
  // weight. The first group is greedy, so a type name may itself contain underscores. Group 5 is
  // empty when a key has no scale.
  const qvtest::Regex key("(.+)_RGB_(\\d+)_(\\d+)_(\\d+)(_SC_[^_]+)?_THICK_([^_]+)");
  std::set<std::string> names, weights;
  std::stringstream in(readBytes(path("out.frw")));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> m;
    if (!styleLine.search(line, m))
      continue;
    const std::string name = m[1];
    // The insertion fails on a name already seen, which would mean that one key was made twice.
    EXPECT_TRUE(names.insert(name).second) << name;
    // Wide polylines get styles of their own width.
    if (name.rfind("POLYLINE_STYLE_", 0) == 0)
      continue;
    std::vector<std::string> k;
    ASSERT_TRUE(key.matches(name, k)) << name;
    const unsigned colour = unsigned(std::stoul(m[3]));
    // The saved colour has red in the low byte: 255 stands for the key part 255_0_0, and 65280 for
    // 0_255_0.
    EXPECT_EQ(std::stoul(k[2]), colour & 0xFF) << name;
    EXPECT_EQ(std::stoul(k[3]), (colour >> 8) & 0xFF) << name;
    EXPECT_EQ(std::stoul(k[4]), (colour >> 16) & 0xFF) << name;
    EXPECT_EQ(k[6], text(std::stod(m[4]), "%g")) << name;
    // Dashes, and only dashes, carry the scale.
    EXPECT_EQ(!k[5].empty(), m[2] == "1") << name;
    // Reached only by line-type keys, so the widths of wide polylines don't enter the comparison
    // below.
    weights.insert(k[6]);
  }
  // Without this, a document with no curve styles would pass, as the loop would have checked
  // nothing.
  EXPECT_FALSE(names.empty());
  if (d.type == "DXF" && qvtest::haveEzdxf()) {
    // ezdxf reads the same drawing on its own, as a second opinion on the weights. Both sides are
    // compared as sets of texts, so order and repeats don't count, but a weight that either side
    // lacks fails the test.
    const std::vector<std::string> expected = qvtest::pythonOutput(kEzdxfWeights, std::vector<std::string>{file});
    EXPECT_EQ(weights, std::set<std::string>(expected.begin(), expected.end()));
  }
}

// Every imported curve keeps the style made for its line type: the id it
// stores names a curve style of the document (by number, or as a local id by
// the number's low part), never the null id.
class CurveStyleDrawings : public LineStyleDrawings {};

TEST_P(CurveStyleDrawings, CurvesKeepTheirLineTypeStyles) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  int result = -1;
  {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_NO_THROW(result = converter->Convert(std::wstring(file.begin(), file.end()), wpath("out.frw"),
                                                d.type == "DXF" ? 3 : 7, true));
  }
  ASSERT_EQ(result, 1);
  // Curve records carry long kernel texts: read them by hand, not by regex.
  const qvtest::Regex styleLine("^\\d+ CurveStyle U number=(\\d+) name=\"([^\"]*)\"");
  // Returns the style id a curve record stores, or -1 for another kind of record or one without a
  // style. The space after the record's number starts the kind, and comparing " Curve " with its
  // closing space keeps CurveStyle records out. The 7 added further on is the length of " style=".
  const auto curveStyle = [](const std::string& record) -> long {
    const std::size_t kind = record.find(' ');
    if (kind == std::string::npos || record.compare(kind, 7, " Curve ") != 0)
      return -1;
    const std::size_t style = record.find(" style=", kind);
    return style == std::string::npos ? -1 : std::strtol(record.c_str() + style + 7, nullptr, 10);
  };
  // Filled over the whole file before any curve is checked, so a curve may stand ahead of the
  // style it uses.
  std::map<unsigned, std::string> styles;  // low part -> name
  std::vector<unsigned> curves;
  std::stringstream in(readBytes(path("out.frw")));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> m;
    if (line.find(" CurveStyle ") != std::string::npos && styleLine.search(line, m))
      styles[unsigned(std::stoul(m[1])) & 0x3FFF] = m[2];
    else if (const long style = curveStyle(line); style >= 0)
      curves.push_back(unsigned(style));
  }
  ASSERT_FALSE(curves.empty());
  std::size_t created = 0;
  for (unsigned style : curves) {
    SCOPED_TRACE(style);
    // 0xFFFF is the null id: the curve would have lost its style.
    ASSERT_NE(style, 0xFFFFu);
    // Ids below 0x4000 are system styles, which have no record in the document to look up.
    if (style < 0x4000)
      continue;
    // Only the low 14 bits are compared, on both sides: a style numbered 0x4003 is kept under 3,
    // and an id whose low part is 3 finds it.
    const auto found = styles.find(style & 0x3FFF);
    ASSERT_NE(found, styles.end());
    // A line-type key, or the width style a wide polyline gets from it.
    EXPECT_TRUE(found->second.find("_THICK_") != std::string::npos ||
                found->second.rfind("POLYLINE_STYLE_", 0) == 0)
        << found->second;
    ++created;
  }
  // If every curve had a system style, the loop would have skipped them all; at least one must
  // have a style made for it.
  EXPECT_GT(created, 0u);
}

// Picks the drawings by exact path. A name that matches no drawing adds no case and raises no
// error here.
std::vector<qvtest::Drawing> lineStyleDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    for (const char* name : {"examples_dxf/colors.dxf", "examples_dxf/valid_lineweights.dxf",
                             "examples_dxf/viewport_frozen_layers.dxf", "test/test-data/example_2000.dwg"})
      if (d.path == name)
        return true;
    return false;
  });
}

INSTANTIATE_TEST_SUITE_P(Shared, LineStyleDrawings, ::testing::ValuesIn(lineStyleDrawings()),
                         [](const auto& info) { return info.param.testName(); });

// The drawings with curves in model space.
std::vector<qvtest::Drawing> curveStyleDrawings() {
  // A drawing belongs in this list only if its import yields at least one curve and one style made
  // for it, as the test asserts both.
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    for (const char* name :
         {"examples_dxf/colors.dxf", "examples_dxf/valid_lineweights.dxf", "test/test-data/example_2000.dwg"})
      if (d.path == name)
        return true;
    return false;
  });
}

// The fixture derives from LineStyleDrawings but is a suite of its own, so it needs its own list
// and runs only the tests declared for it.
INSTANTIATE_TEST_SUITE_P(Shared, CurveStyleDrawings, ::testing::ValuesIn(curveStyleDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
