// The drawing reader's line-style table: local curve styles made from the
// line types' dashes and kept by key name, the cached last request, the
// line-style map of the tuning store, and the stack of tables.
#include "ACADRead/Acadstr.h"
#include "ACADRead/ProgressManager.h"
#include "ImpHostAppServicesWraper.h"
#include "LibFunc/LibFunk.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Wrapper/WrapHelper.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class LineStyleTableTest : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    ASSERT_TRUE(CreateInterfaceReadACAD(&reading_, services_));
    reader_ = static_cast<ACAD_Reading*>(reading_);
    ACADIFC_Unknow* made = nullptr;
    ASSERT_TRUE(CreateInterfaceAcadTuning(&made));
    made->QueryInterface(7, reinterpret_cast<void**>(&tuning_));
    made->ExtRelease();
    reader_->ReadAcadFileTo2D(L"", L"", *tuning_, nullptr, false);
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    db_ = imptest::newDrawing();
  }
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
  void setDrawingScale(double scale) {
    resbuf* value = newRb(1040);
    ResBufHelper::setDouble(value, scale);
    db_->setSysVar(QVDB::String(L"LTSCALE"), value);
    relRb(value);
  }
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
  WsStyleId get(const OdDbObjectId& type, int colour, double scale, double thick, bool* created = nullptr) {
    bool libtool = false;
    const WsStyleId id = reader_->GetId(type, colour, scale, thick, libtool);
    if (created)
      *created = libtool;
    return id;
  }
  // The host numbers a document's styles 0x4000 and up; the table answers
  // their low part as a local style.
  static tvapi::ICurveStylePtr style(WsStyleId id) { return LibFunc::GetCurveStyle(0x4000 | id.Number()); }
  static std::size_t userStyles() {
    std::size_t n = 0;
    for (int number = 0x4000; number < 0x4000 + 64; ++number)
      if (LibFunc::GetCurveStyle(number))
        ++n;
    return n;
  }

  ImpServiceWraper services_;
  ACADIFC_AcadReading* reading_ = nullptr;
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
  const WsStyleId b = get(dashed, 0x0000FF, 1.0, 0.35);
  EXPECT_NE(b.value, a.value);
  EXPECT_EQ(style(b)->GetName(), L"DASHED_RGB_255_0_0_SC_1_THICK_0.35");
  // Back to the first: the key list answers, not the cache.
  EXPECT_EQ(get(dashed, 0x0000FF, 1.0, 0.25, &created).value, a.value);
  EXPECT_TRUE(created);
  EXPECT_EQ(userStyles(), before + 1);
  EXPECT_EQ(reader_->LineStyles().Top()->CreatedCount(), 2u);
  // A new file forgets the styles made: the same key is made again.
  reader_->ResetLineTypes();
  EXPECT_EQ(reader_->LineStyles().Top()->CreatedCount(), 0u);
  get(dashed, 0x00FF00, 1.0, 0.25);
  EXPECT_EQ(get(dashed, 0x0000FF, 1.0, 0.25).value == a.value, false);
}

TEST_F(LineStyleTableTest, KeyNamesAndPatterns) {
  const struct {
    const wchar_t* name;
    std::vector<double> dashes;
    double drawingScale, scale;
    int colour;
    const wchar_t* key;
    int kind;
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
    setDrawingScale(k.drawingScale);
    const WsStyleId id = get(lineType(k.name, k.dashes), k.colour, k.scale, 0.18);
    tvapi::ICurveStylePtr made = style(id);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetName(), k.key);
    EXPECT_EQ(made->GetKind(), k.kind);
    if (k.kind == tvCSTBrokenLine) {
      const std::vector<double> strokes = made->GetStrokes();
      ASSERT_EQ(strokes.size(), k.strokes.size());
      for (std::size_t i = 0; i < strokes.size(); ++i)
        EXPECT_DOUBLE_EQ(strokes[i], k.strokes[i]) << i;
    }
  }
}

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
  EXPECT_EQ(get(dashed, -1, 1.0, 0.25, &created).value, WsStyleId(5, WsStyleId::cs_system).value);
  EXPECT_FALSE(created);
  EXPECT_EQ(get(dashed, -7, 2.0, 0.5).value, WsStyleId(5, WsStyleId::cs_system).value);
  // ByBlock lines are named with the Cyrillic Es.
  const WsStyleId byBlock = get(WrapHelper::ToOd(db_->getLinetypeByBlockId()), 0xFF, 1.0, 0.25);
  EXPECT_EQ(style(byBlock)->GetName(), L"\u0421ONTINUOUS_RGB_255_0_0_THICK_0.25");
  // Without a line type the last answer stands, but not as a created one.
  EXPECT_EQ(get(OdDbObjectId(), 0xFF, 1.0, 0.25, &created).value, byBlock.value);
  EXPECT_FALSE(created);
  // Every table popped: the null id.
  reader_->PopLineStyleTable();
  EXPECT_TRUE(get(dashed, 0xFF, 1.0, 0.25).IsNull());
  reader_->PopLineStyleTable();
  reader_->PushLineStyleTable();
  EXPECT_FALSE(get(dashed, 0xFF, 1.0, 0.25).IsNull());
}

TEST_F(LineStyleTableTest, PushedTableKeepsItsOwnStyles) {
  const OdDbObjectId dashed = lineType(L"DASHED", {0.5, -0.25});
  const WsStyleId outer = get(dashed, 0xFF, 1.0, 0.25);
  reader_->PushLineStyleTable();
  EXPECT_EQ(reader_->LineStyles().Size(), 2u);
  const WsStyleId inner = get(dashed, 0xFF, 1.0, 0.25);
  EXPECT_NE(inner.value, outer.value);
  reader_->PopLineStyleTable();
  get(dashed, 0xFF, 2.0, 0.25);
  EXPECT_EQ(get(dashed, 0xFF, 1.0, 0.25).value, outer.value);
}

TEST_F(LineStyleTableTest, HostRefusingAStyleLeavesLinesSolid) {
  const OdDbObjectId dashed = lineType(L"DASHED", {0.5, -0.25});
  // No document: the wrapper makes no style.
  LibFunc::CloseDocument(document_, false);
  document_.reset();
  bool created = false;
  EXPECT_EQ(get(dashed, 0xFF, 1.0, 0.25, &created).value, WsStyleId(1, WsStyleId::cs_system).value);
  EXPECT_TRUE(created);
}

TEST_F(LineStyleTableTest, MapRowsByTypeColourAndThickness) {
  const WsStyleId a(7, WsStyleId::cs_system), b(9, WsStyleId::cs_system);
  tuning_->SetCastToT5LStyles(true);
  ASSERT_TRUE(tuning_->InsertLineTypeAndStyle(0, 1, L"HIDDEN", a, -3));
  ASSERT_TRUE(tuning_->InsertLineTypeAndStyle(1, 1, L"HIDDEN", b, 0.5));
  CLineStyleTable* top = reader_->LineStyles().Top();
  top->Reset();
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

}  // namespace
