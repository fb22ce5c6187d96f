// The traits an entity draws with into the import's capture: colour changes
// that make coloured styles, line weights, the style flag, and a fill type
// that stays with the capture it was set in; the capture's model
// transforms and the segments of a lightweight polyline it draws.
#include "ACADRead/COL_ACAD.h"
#include "ACADRead/GiWorldDrawDumper.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/WrapltDimProps.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "LibFunc/LibFunk.h"
#include "support/ImportFixture.h"

#include <QV/Db/DbPolyline.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2d.h>

#include <tarven/ApiCore.h>

namespace {

// The reader's data interface as the capture uses it: the wrapper, and the
// style lookup, which answers style 5 and remembers what it was asked.
class DataStub : public ACADIFC_GetData {
 public:
  // The stub only borrows the wrapper, so the wrapper must outlive it.
  explicit DataStub(SLWrapperLT* libtool) : libtool_(libtool) {}
  bool QueryInterface(int, void**) override { return false; }
  // Both counting calls answer 1 and delete nothing, because the stub is a plain member of the
  // fixture and not a counted object on the heap.
  unsigned ExtAddRef() override { return 1; }
  unsigned ExtRelease() override { return 1; }
  WsStyleId GetId(const OdDbObjectId&, int color, double scale, double weight, bool&) override {
    askedColor = color;
    askedScale = scale;
    askedWeight = weight;
    return WsStyleId(5);
  }
  int GetLayerNumber(const OdString&) override { return 0; }
  int GetNumTextStyle(const TextStyle&) override { return -1; }
  std::wstring GetTextFont() override { return L""; }
  std::wstring GetDimTextFont() override { return L""; }
  std::wstring GetToleranceTextFont() override { return L""; }
  SLWrapperLT* GetLibtool() override { return libtool_; }
  std::wstring GetDeviationFormat() override { return L""; }
  std::wstring GetValDimensionFormat() override { return L""; }
  uint32_t GetThinSysLineColor() const override { return 0; }
  double GetThinSysLinePaperWith() const override { return 0; }
  int GetThinSysLineScreenWith() const override { return 0; }

  int askedColor = -1;
  double askedScale = 0;
  double askedWeight = 0;

 private:
  SLWrapperLT* libtool_;
};

class CaptureTraits : public imptest::ImportTest {
 protected:
  // TearDown undoes these steps in the opposite order: the dispatcher is reset while the document
  // is still held, and the base fixture goes last.
  void SetUp() override {
    ImportTest::SetUp();
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
  }
  void TearDown() override {
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    ImportTest::TearDown();
  }
  int32_t addStyle(const std::wstring& name, uint32_t color) {
    CurveStyleProp style;
    style.m_name = name;
    style.m_color = color;
    return wrapper_.AddCurveStyle(style, false);
  }
  // A method that returns a value cannot use ASSERT_TRUE, so a failed lookup is reported and the
  // test goes on with whatever the structure then holds.
  CurveStyleProp styleOf(const WsStyleId& id) {
    CurveStyleProp prop;
    EXPECT_TRUE(wrapper_.GetCurveStyleParam(prop, id.value));
    return prop;
  }

  // Declared before data_, which keeps its address: members are built in this order and destroyed
  // in reverse.
  SLWrapperLT wrapper_;
  DataStub data_{&wrapper_};
  tvapi::ITarvenDocumentPtr document_;
};

TEST_F(CaptureTraits, AColourChangeNamesTheNewStyleAfterItsColour) {
  const struct {
    std::wstring name;
    std::wstring renamed;
  } cases[] = {
      {L"ContinuousSC2", L"ContinuousSC2RGB_10_20_30_"},
      {L"DashedRGB_1_2_3_SC2", L"DashedRGB_10_20_30_SC2"},
      {L"DashedRGB_1_2_3_", L"DashedRGB_10_20_30__"},
      {L"DotRGB_1_2_3_THIC5", L"DotRGB_10_20_30_THIC5"},
      {L"SCDotRGB_1_2_3_", L"SCDotRGB_10_20_30_"},
  };
  // The low byte of the colour is red, so 0x1E140A reads as 10, 20, 30. A name without an RGB part
  // gets one at its end; otherwise the three numbers are replaced and an SC or THIC tail is kept.
  // The third and fifth rows pin the closing underscores: two when the name has no SC at all, one
  // when SC stands ahead of the colour part.
  for (const auto& k : cases)
    EXPECT_EQ(OdGiSubEntityTraitsDumper::StyleNameWithColor(k.name, 0x1E140A), k.renamed) << k.name.c_str();
}

TEST_F(CaptureTraits, AColourChangeMakesAStyleOnlyForANewColour) {
  OdGiSubEntityTraitsDumper traits(data_);
  const int32_t red = addStyle(L"ContinuousSC2", LookUpRGB(1));
  ASSERT_GT(red, 0);
  // Style numbers come back as 32-bit integers with positive values for success, while an id takes
  // 16 bits, hence the check before the cast.
  traits.SetCurrentStyleId(WsStyleId(uint16_t(red)));
  // The style already has the colour of index 1, so the id must stay; the index and RGB value are
  // still recorded.
  traits.setColor(1);
  EXPECT_EQ(traits.id_current.value, uint16_t(red));
  EXPECT_EQ(traits.m_aciColor, 1);
  EXPECT_EQ(traits.m_rgbColor, LookUpRGB(1));

  // Index 5 differs from the style's red, so a second style is made and becomes the current one,
  // named from the old style's name plus the new colour.
  traits.setColor(5);
  ASSERT_NE(traits.id_current.value, uint16_t(red));
  const CurveStyleProp blue = styleOf(traits.id_current);
  EXPECT_EQ(blue.m_color, LookUpRGB(5));
  EXPECT_EQ(blue.m_name, OdGiSubEntityTraitsDumper::StyleNameWithColor(L"ContinuousSC2", LookUpRGB(5)));
  EXPECT_EQ(traits.m_rgbColor, LookUpRGB(5));
}

TEST_F(CaptureTraits, ByBlockColourOutsideBlocksIsTheBlockColour) {
  OdGiSubEntityTraitsDumper traits(data_);
  traits.SetCurrentStyleId(WsStyleId(uint16_t(addStyle(L"Thin", 0))));
  traits.SetBlockColor(uint16_t(7));
  // Index 0 stands for the block's colour and is replaced by the 7 set just above. The RGB value
  // expected with it is 0, which is also the colour the style was added with.
  traits.setColor(0);
  EXPECT_EQ(traits.m_aciColor, 7);
  EXPECT_EQ(traits.m_rgbColor, 0u);
}

TEST_F(CaptureTraits, AColourChangeWithoutAReadableStyleChangesNothing) {
  OdGiSubEntityTraitsDumper traits(data_);
  // No style can be read under this hidden id, so setColor has nothing to derive a new style from.
  // The 7 and 0 checked below are the values held before the call, not a result of index 3.
  traits.SetCurrentStyleId(WsStyleId(0x3FFE, WsStyleId::cs_hidden));
  traits.setColor(3);
  EXPECT_EQ(traits.m_aciColor, 7);
  EXPECT_EQ(traits.m_rgbColor, 0u);
}

TEST_F(CaptureTraits, LineWeights) {
  const struct {
    int layerWeight;
    int weight;
    double mm;
  } cases[] = {{18, -3, 0.18}, {18, 50, 0.5}, {-3, -1, 0.18}, {35, -1, 0.35}, {18, -2, 0.7}};
  // Positive weights are hundredths of a millimetre, so 50 gives 0.5. Weight -1 takes the layer's,
  // and a layer that itself has -3 ends at the default 0.18. Weight -2 leaves the 0.7 set
  // beforehand, which is why that value differs from every other one in the table.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.weight);
    OdGiSubEntityTraitsDumper traits(data_);
    traits.SetLineWeight(0.7);
    traits.lineWeightByLayer = k.layerWeight;
    traits.setLineWeight(QVDB::LineWeight(k.weight));
    EXPECT_DOUBLE_EQ(traits.lineWeight_current, k.mm);
  }
}

// The mark latches: a local id sets it, and a later system id with the same number does not clear
// it.
TEST_F(CaptureTraits, ALocalStyleMarksTheCaptureForGood) {
  OdGiSubEntityTraitsDumper traits(data_);
  EXPECT_FALSE(traits.IsLibtoolStyle());
  traits.SetCurrentStyleId(WsStyleId(3, WsStyleId::cs_local));
  EXPECT_TRUE(traits.IsLibtoolStyle());
  traits.SetCurrentStyleId(WsStyleId(3, WsStyleId::cs_system));
  EXPECT_TRUE(traits.IsLibtoolStyle());
}

// One entity asking for filled polygons must not fill those of the next.
TEST_F(CaptureTraits, TheFillTypeStaysWithItsCapture) {
  {
    // The first capture is gone before the next is built, so a fill type kept in shared static
    // storage would show up as a wrong start value in the second.
    OdGiSubEntityTraitsDumper first(data_);
    first.setFillType(kQVGiFillAlways);
    EXPECT_EQ(first.FillType(), kQVGiFillAlways);
  }
  OdGiSubEntityTraitsDumper next(data_);
  EXPECT_EQ(next.FillType(), QVGiFillType(0));
}

TEST_F(CaptureTraits, ReadBackTraitsAreConstants) {
  OdGiSubEntityTraitsDumper traits(data_);
  // Both setters run first with values other than zero, so the zeros below show that the getters
  // do not report what was set.
  traits.setColor(3);
  traits.setLineWeight(QVDB::LineWeight(50));
  EXPECT_EQ(traits.color(), 0);
  EXPECT_EQ(traits.lineWeight(), QVDB::LineWeight(0));
  EXPECT_EQ(traits.trueColor().colorMethod(), QVCmEntityColor::kByColor);
  EXPECT_EQ(traits.trueColor().red(), 0);
}

class CaptureGeometry : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    settings_ = ImpSettings::GetSettings();
    ASSERT_TRUE(settings_);
    settings_->SetReadingTo3D(false);
    reading_ = settings_->GetReading();
    ASSERT_NE(reading_, nullptr);
    // The reading fills data_ through the untyped pointer. This pointer, reading_ and tuning_ are
    // raw, and TearDown releases each of them once.
    ASSERT_TRUE(reading_->QueryInterface(4, reinterpret_cast<void**>(&data_)));
    tuning_ = settings_->GetTuning();
    ASSERT_NE(tuning_, nullptr);
  }
  void TearDown() override {
    // TearDown runs even when an ASSERT in SetUp has stopped it early, so each pointer may still
    // be null here.
    if (data_)
      data_->ExtRelease();
    if (reading_)
      reading_->ExtRelease();
    if (tuning_)
      tuning_->ExtRelease();
    settings_.reset();
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    ImportTest::TearDown();
  }
  // Counts what the active view holds at the moment. Nothing clears the view between table rows,
  // so callers compare a count from before with one from after.
  static size_t objectCount() {
    return tvapi::IDrawingContainerPtr(LibFunc::GeActiveView())->GetObjects({tvapi::tvAllObj}).size();
  }

  tvapi::ITarvenDocumentPtr document_;
  ImpSettingsPtr settings_;
  ACADIFC_AcadReading* reading_ = nullptr;
  ACADIFC_GetData* data_ = nullptr;
  ACADIFC_Tuning* tuning_ = nullptr;
};

TEST_F(CaptureGeometry, ModelTransformsKeepTheMatrixStackBalanced) {
  OdGiWorldDrawDumper capture(*tuning_, *reading_, *data_);
  SLWrapperLT& wrapper = *data_->GetLibtool();
  const GkMatrix3D before = wrapper.CurrentMatrix();
  OdGiWorldGeometryDumper& geometry = capture.GetGeometry();
  geometry.pushModelTransform(QVGeMatrix3d::translation(QVGeVector3d(5, 0, 0)));
  EXPECT_NE(wrapper.CurrentMatrix(), before);
  // The overload taking a direction must push a level of its own, even for the Z axis. If it
  // skipped that, the second pop below would remove a level that this test never pushed.
  geometry.pushModelTransform(QVGeVector3d(0, 0, 1));
  geometry.popModelTransform();
  geometry.popModelTransform();
  EXPECT_EQ(wrapper.CurrentMatrix(), before);
  // Starts away from the identity, so a call that left its argument untouched would fail the
  // check.
  QVGeMatrix3d reported = QVGeMatrix3d::translation(QVGeVector3d(1, 2, 3));
  geometry.getModelToWorldTransform(reported);
  EXPECT_EQ(reported, QVGeMatrix3d::kIdentity);
}

// A polyline of five segments drawn in pieces: the count says how many
// segments to draw from the first index, bounded by the polyline.
TEST_F(CaptureGeometry, PlineDrawsTheSegmentsAskedFor) {
  // A count of 0 means up to the end: from 2 that is segments 2, 3 and 4. From 3, a count of 9 is
  // cut to the two that remain, and index 5 is already past the last segment, so nothing is drawn.
  const struct {
    unsigned from;
    unsigned count;
    size_t made;
  } cases[] = {{0, 0, 5}, {2, 2, 2}, {2, 0, 3}, {3, 9, 2}, {5, 1, 0}, {0, 5, 5}};
  QVDbPolyline polyline;
  // Six vertices of an open polyline give five segments. The zigzag (0,0), (10,10), (20,0) keeps
  // neighbouring segments from being collinear.
  for (unsigned i = 0; i < 6; ++i)
    polyline.addVertexAt(i, QVGePoint2d(i * 10.0, (i % 2) * 10.0));
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.from << "+" << k.count);
    const size_t before = objectCount();
    OdGiWorldDrawDumper capture(*tuning_, *reading_, *data_);
    capture.GetGeometry().pline(polyline, k.from, k.count);
    EXPECT_EQ(objectCount() - before, k.made);
  }
}

}  // namespace
