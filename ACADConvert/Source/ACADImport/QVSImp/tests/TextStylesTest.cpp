// The drawing reader's text styles: system styles of the target document
// taking the drawing's text sizes, and user styles per drawing text style.
#include "ACADRead/Acadstr.h"
#include "ACADRead/ProgressManager.h"
#include "ImpHostAppServicesWraper.h"
#include "LibFunc/LibFunk.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Wrapper/OdDbDatabase.h>

#include <tarven/ApiCore.h>

#include <memory>

namespace {

class TextStylesTest : public imptest::ImportTest {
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
    wrapped_ = std::make_unique<OdDbDatabase>(static_cast<QVRxObject*>(db_.get()));
  }
  void TearDown() override {
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    wrapped_.reset();
    db_.reset();
    if (tuning_)
      tuning_->ExtRelease();
    if (reading_)
      reading_->ExtRelease();
    CProgressManager::CloseProgressManager();
    ImportTest::TearDown();
  }
  void setTextSize(double size) {
    resbuf* value = newRb(1040);
    ResBufHelper::setDouble(value, size);
    db_->setSysVar(QVDB::String(L"TEXTSIZE"), value);
    relRb(value);
  }
  void setDimensionText(double dimtxt, double dimscale) {
    auto* style = dynamic_cast<QVDbDimStyleTableRecord*>(db_->getDimStyleStandardId().openObject(QVDB::kForWrite));
    ASSERT_NE(style, nullptr);
    style->setDimtxt(dimtxt);
    style->setDimscale(dimscale);
  }
  static double styleHeight(int number) {
    TextStyleProp d;
    EXPECT_TRUE(ACAD_Reading::m_wrapLT.GetTextStyleParam(number, d)) << number;
    return d.m_height;
  }
  static int userTextStyles() {
    int n = 0;
    for (int number = 0x4001; number < 0x4000 + 64; ++number)
      if (LibFunc::GetTextStyle(number))
        ++n;
    return n;
  }
  const TextStyle* held(int number) const {
    for (const TextStyle& s : reader_->TextStyles())
      if (s.number == number)
        return &s;
    return nullptr;
  }

  ImpServiceWraper services_;
  ACADIFC_AcadReading* reading_ = nullptr;
  ACAD_Reading* reader_ = nullptr;
  ACADIFC_Tuning* tuning_ = nullptr;
  tvapi::ITarvenDocumentPtr document_;
  std::unique_ptr<QVDbDatabase> db_;
  std::unique_ptr<OdDbDatabase> wrapped_;
};

// The host keeps its system styles fixed, so what is written to styles 1
// and 3 shows only in the reader's list.
TEST_F(TextStylesTest, NewDocumentTakesTheDrawingsSizes) {
  const struct {
    double textSize, dimtxt, dimscale;
    double held3;
  } cases[] = {
      {2.5, 3.0, 0, 3.0},
      {0.2, 2.5, 10, 25},
      {20000, 1, -1, -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.textSize);
    setTextSize(k.textSize);
    setDimensionText(k.dimtxt, k.dimscale);
    reader_->Reset();
    reader_->InitTextStyle(*wrapped_);
    ASSERT_EQ(reader_->TextStyles().size(), 2u);
    const TextStyle* first = held(1);
    ASSERT_NE(first, nullptr);
    // Unclamped: texts of that size find it.
    EXPECT_DOUBLE_EQ(first->height, k.textSize);
    EXPECT_EQ(first->name, reader_->GetTextFont());
    const TextStyle* dimension = held(3);
    ASSERT_NE(dimension, nullptr);
    EXPECT_DOUBLE_EQ(dimension->height, k.held3);
    EXPECT_EQ(dimension->name, reader_->GetDimTextFont());
    EXPECT_EQ(userTextStyles(), 0);
  }
  EXPECT_FALSE(reader_->GetTextFont().empty());
  EXPECT_NE(reader_->GetDimTextFont(), L"GOST Type AU");
  EXPECT_EQ(reader_->GetValDimensionFormat().rfind(L"%-15.", 0), 0u);
}

TEST_F(TextStylesTest, ExistingDocumentGetsAUserStyleOnlyForAnotherSize) {
  tuning_->SetNewFile(false);
  const double own = styleHeight(1);
  setDimensionText(styleHeight(3), 1);
  setTextSize(own);
  reader_->InitTextStyle(*wrapped_);
  EXPECT_EQ(userTextStyles(), 0);
  EXPECT_DOUBLE_EQ(styleHeight(1), own);

  setTextSize(own + 1);
  reader_->Reset();
  reader_->InitTextStyle(*wrapped_);
  EXPECT_EQ(userTextStyles(), 1);
  EXPECT_DOUBLE_EQ(styleHeight(1), own);
  const TextStyle* user = nullptr;
  for (const TextStyle& s : reader_->TextStyles())
    if (s.number >= 0x4000)
      user = &s;
  ASSERT_NE(user, nullptr);
  EXPECT_DOUBLE_EQ(user->height, own + 1);
  EXPECT_DOUBLE_EQ(styleHeight(user->number), own + 1);
}

TEST_F(TextStylesTest, EqualTextsShareOneUserStyle) {
  TextStyle wanted(L"Arial", 0x0000FF, 7.0, 1, true);
  wanted.ksu = 0.8;
  const int first = reader_->GetNumTextStyle(wanted);
  EXPECT_GT(first, 0);
  TextStyle again = wanted;
  again.bold = true;
  again.number = 3;
  EXPECT_EQ(reader_->GetNumTextStyle(again), first);
  EXPECT_EQ(userTextStyles(), 1);
  const TextStyle* kept = held(first);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->use);
  TextStyleProp made;
  ASSERT_TRUE(ACAD_Reading::m_wrapLT.GetTextStyleParam(first, made));
  EXPECT_EQ(made.m_fontName, L"Arial");
  EXPECT_DOUBLE_EQ(made.m_height, 7.0);
  EXPECT_TRUE(made.m_italic);
  EXPECT_DOUBLE_EQ(made.m_ksu, 0.8);
  // Another height is another style.
  wanted.height = 3.5;
  EXPECT_NE(reader_->GetNumTextStyle(wanted), first);
  EXPECT_EQ(userTextStyles(), 2);
  // A base style the document lacks gives none.
  TextStyle missing(L"Arial", 0, 9.0, 999, false);
  EXPECT_EQ(reader_->GetNumTextStyle(missing), -1);
}

// A font Tarven cannot draw (an SHX font without a TrueType twin) gives
// way to the document's default font; a TrueType font stays.
TEST_F(TextStylesTest, AnShxFontTakesItsSubstitute) {
  GrDocOpt* options = GrDocOpt::DocOrPrjOpt();
  ASSERT_NE(options, nullptr);
  options->SetDefaultFont(L"Courier New");
  const struct {
    const wchar_t* font;
    const wchar_t* made;
  } cases[] = {{L"nosuchfont.shx", L"Courier New"}, {L"Arial", L"Arial"}};
  for (const auto& c : cases) {
    const int number = reader_->GetNumTextStyle(TextStyle(c.font, 0, 5.0, 1, false));
    ASSERT_GT(number, 0) << c.font;
    TextStyleProp made;
    ASSERT_TRUE(ACAD_Reading::m_wrapLT.GetTextStyleParam(number, made));
    EXPECT_EQ(made.m_fontName, c.made) << c.font;
  }
}

TEST_F(TextStylesTest, CastTextsChangeNoStyle) {
  tuning_->SetCastToT5Text(true);
  const double h1 = styleHeight(1), h3 = styleHeight(3);
  setTextSize(h1 + 4);
  setDimensionText(h3 + 4, 1);
  reader_->InitTextStyle(*wrapped_);
  EXPECT_DOUBLE_EQ(styleHeight(1), h1);
  EXPECT_DOUBLE_EQ(styleHeight(3), h3);
  EXPECT_TRUE(reader_->TextStyles().empty());
  EXPECT_FALSE(reader_->GetTextFont().empty());
  EXPECT_NE(reader_->GetDimTextFont(), L"GOST Type AU");
  EXPECT_EQ(reader_->GetNumTextStyle(TextStyle(L"Arial", 0, 7.0, 1, false)), -1);
  EXPECT_EQ(userTextStyles(), 0);
}

TEST_F(TextStylesTest, UnreadableStylesLeaveTheFonts) {
  LibFunc::CloseDocument(document_, false);
  document_.reset();
  reader_->InitTextStyle(*wrapped_);
  EXPECT_EQ(reader_->GetDimTextFont(), L"GOST Type AU");
  EXPECT_TRUE(reader_->GetTextFont().empty());
  EXPECT_TRUE(reader_->TextStyles().empty());
}

// The host's failure (-1) is no style number: nothing is kept, and the next
// request asks the host again.
TEST_F(TextStylesTest, AStyleTheHostRefusesIsNotKept) {
  int added = 0;
  while (LibFunc::AddUserTextStyle() && added < 0x4000)
    ++added;
  ASSERT_LT(added, 0x4000);
  const TextStyle wanted(L"Arial", 0, 7.0, 1, false);
  EXPECT_EQ(reader_->GetNumTextStyle(wanted), -1);
  EXPECT_TRUE(reader_->TextStyles().empty());
  EXPECT_EQ(reader_->GetNumTextStyle(wanted), -1);
  EXPECT_TRUE(reader_->TextStyles().empty());
}

}  // namespace
