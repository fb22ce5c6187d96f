// The text of a Tarven dimension made from a drawing's dimension: the parts
// from the override, the style's DIMPOST and the measured value, the signs
// taken out of the value, deviations, the frame of a negative gap, and the
// host dimension's text-break flags and scale.
#include "ACADRead/RdxfDimText.h"
#include "ACADRead/acadObj2.h"
#include "ImpApp.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"
#include "support/ConverterFixture.h"

#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbMText.h>
#include <QV/Wrapper/OdGiTextStyle.h>

#include <tarven/Core2D.h>
#include <tvapi/Dimensions.h>
#include <tvapi/Views.h>

#include <memory>
#include <string>

namespace {

using namespace tvapi;

std::wstring chars(const ITextLinePtr& line) {
  std::wstring all;
  for (std::size_t i = 0; line && i < line->GetItemCount(); ++i)
    all += line->GetItem(i)->GetChars();
  return all;
}

// Finds the host dimension behind a Tarven object by way of its descriptor. It gives null when
// there is no descriptor or its view object is of another type, so callers assert on the result
// before reading it.
MdBaseDimension* hostOf(const IDrawingObjectPtr& dim) {
  LtDescriptor* d = LibCECoreFunc::GetObjectDescriptor(IAPIObjectPtr(dim));
  return d ? dynamic_cast<MdBaseDimension*>(d->GetMdViewObj()) : nullptr;
}

// A test calls dimension() first, then changes it through the setters, then calls prepared(), and
// only then FillDimScript. prepared() opens the object whose id dimension() stored and reads its
// text and style data, so a setter called later would miss what was read.
class DimensionScript : public imptest::ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    conv_ = std::make_unique<OdDbAlignedDim_Dumper>();
    conv_->Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
    conv_->libtool = reader_->GetLibtool();
  }
  void TearDown() override {
    // The converter was initialised with the base fixture's reader, tuning and reading state, so
    // it goes before the base takes those down.
    conv_.reset();
    ConverterTest::TearDown();
  }
  // The two extension points lie 12.5 apart along x, the same value the tests pass to
  // FillDimScript as measured. A null block id leaves the dimension without a block.
  QVDbAlignedDimension* dimension(const QVDbObjectId& block = QVDbObjectId()) {
    auto* dim = new QVDbAlignedDimension;
    dim->setXLine1Point(QVGePoint3d(0, 0, 0));
    dim->setXLine2Point(QVGePoint3d(12.5, 0, 0));
    dim->setDimLinePoint(QVGePoint3d(0, 5, 0));
    if (!block.isNull())
      dim->setDimBlockId(block);
    dimId_ = add(dim);
    return dim;
  }
  // The converter as the kind leaves it before the text is filled.
  OdDbDimension& prepared() {
    // holder_ keeps the object open for as long as the returned reference is used. The next call
    // replaces it, so a reference from an earlier call must not be kept.
    holder_ = WrapHelper::ToOd(dimId_).openObject(OdDb::kForRead);
    auto& dim = dynamic_cast<OdDbDimension&>(*holder_);
    // The qualified name runs the base's own Init without arguments, not the one SetUp called. It
    // comes first because the assignments below must stand over whatever it sets.
    conv_->OdDbDimension_Dumper::Init();
    dim.getDimstyleData(&conv_->m_dimStyle);
    conv_->m_strDimText = dim.dimensionText().c_str();
    conv_->m_blockDimId = dim.dimBlockId();
    conv_->m_treatMethod = imp_asObject;
    // Each call makes a new Tarven dimension, so a case in a loop does not see the texts of the
    // case before.
    conv_->m_dim = LibFunc::Dimension(LibFunc::et_dLin);
    return dim;
  }
  IDimensionTextPtr text() const { return IDimensionTextPtr(conv_->m_dim); }

  std::unique_ptr<OdDbAlignedDim_Dumper> conv_;
  QVDbObjectId dimId_;
  OdDbObjectPtr holder_;
};

TEST_F(DimensionScript, PartsFromTheOverrideTheStylesPostAndTheValue) {
  struct Case {
    const char* what;
    const wchar_t* override_;
    const wchar_t* post;
    const wchar_t* prefix;
    const wchar_t* nominal;
    const wchar_t* suffix;
    const wchar_t* under;
    // Expected sign number: 0 for none, 1 for a diameter.
    uint32_t sign;
    // True where the measured value itself is the nominal text. A fixed override gives false, even
    // when the value still stands in the line under it.
    bool inBlock;
  };
  // In "<> mm\Xunder" the value takes the place of <>, " mm" becomes the suffix and what follows
  // \X goes under the line. A DIMPOST without <> is put after the value. In the last case the
  // prefix "xx%%cY" has six characters and its code starts at the third, four before the end; it
  // is taken out, which leaves "xxY" and sign 1.
  const Case cases[] = {
      {"value", L"", L"", L"", L"12.5", L"", L"", 0, true},
      {"override with value", L"<> mm\\Xunder", L"", L"", L"12.5", L" mm", L"under", 0, true},
      {"post around value", L"", L"ab<>cd", L"ab", L"12.5", L"cd", L"", 0, true},
      {"post is a suffix", L"", L" mm", L"", L"12.5", L" mm", L"", 0, true},
      {"fixed override", L"50", L"", L"", L"50", L"", L"", 0, false},
      {"fixed override, value under", L"50\\X<>", L"", L"", L"50", L"", L"12.5", 0, false},
      // The diameter code four characters before the prefix's end is a sign.
      {"diameter in prefix", L"", L"xx%%cY<>", L"xxY", L"12.5", L"", L"", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbAlignedDimension* dim = dimension();
    dim->setDimensionText(c.override_);
    dim->setDimpost(c.post);
    dim->setDimdec(2);
    prepared();
    DimTextProp prop;
    // Two decimals are asked for, yet the expected text is 12.5 and not 12.50.
    conv_->FillDimScript(prop, lu_dt_linearDimension, 12.5);
    ASSERT_TRUE(text());
    EXPECT_EQ(chars(text()->GetTextLine(tvDTLPrefix)), c.prefix);
    EXPECT_EQ(chars(text()->GetTextLine(tvDTLNominal)), c.nominal);
    EXPECT_EQ(chars(text()->GetTextLine(tvDTLSuffix)), c.suffix);
    EXPECT_EQ(text()->GetTextUnderCount(), std::wstring(c.under).empty() ? 0u : 1u);
    if (text()->GetTextUnderCount()) {
      EXPECT_EQ(chars(text()->GetTextUnderLine(0)), c.under);
    }
    EXPECT_EQ(prop.m_sign, c.sign);
    EXPECT_EQ(conv_->m_bDimTextInBlock, c.inBlock);
    // The host writes nothing of its own; the text has the style found.
    EXPECT_FALSE(text()->GetAutoNominal());
    EXPECT_NE(prop.m_style, 0);
    EXPECT_EQ(text()->GetTextStyle(), prop.m_style);
    EXPECT_FALSE(text()->GetDeviations());
    EXPECT_FALSE(text()->GetFrame());
  }
}

// The prefix is only the three characters of the code, so no position lies four before its end. No
// sign is reported and the prefix must not come out empty.
TEST_F(DimensionScript, AShortDiameterPrefixIsKept) {
  dimension()->setDimpost(L"%%c<>");
  prepared();
  DimTextProp prop;
  conv_->FillDimScript(prop, lu_dt_linearDimension, 12.5);
  EXPECT_EQ(prop.m_sign, 0u);
  EXPECT_FALSE(chars(text()->GetTextLine(tvDTLPrefix)).empty());
}

// Both tolerances are given as positive numbers; the lower one gets its minus sign when the text
// is written, so 0.2 becomes "-0.2".
TEST_F(DimensionScript, DeviationsOfTolerancesAndTheFrameOfANegativeGap) {
  QVDbAlignedDimension* dim = dimension();
  dim->setDimtol(true);
  dim->setDimtp(0.1);
  dim->setDimtm(0.2);
  dim->setDimgap(-0.5);
  prepared();
  DimTextProp prop;
  conv_->FillDimScript(prop, lu_dt_linearDimension, 12.5);
  EXPECT_TRUE(text()->GetDeviations());
  EXPECT_EQ(chars(text()->GetTextLine(tvDTLUpperDeviation)), L"0.1");
  EXPECT_EQ(chars(text()->GetTextLine(tvDTLLowerDeviation)), L"-0.2");
  EXPECT_TRUE(text()->GetFrame());
  // Deviations lengthen the laid-out row.
  const double withDeviations = text()->GetTextWidth();
  // Both widths come from the same text with only this switch changed, so the difference is the
  // deviations' share.
  text()->SetDeviations(false);
  EXPECT_GT(withDeviations, text()->GetTextWidth());
  EXPECT_GT(text()->GetTextWidth(), 0);
}

TEST_F(DimensionScript, CombinedTakesTheBlocksText) {
  const QVDbObjectId block = imptest::addBlock(*db_, L"*D");
  {
    auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    QVDbObjectId made;
    auto* mtext = new QVDbMText;
    mtext->setContents(L"13\\S+0.1^-0.1;");
    record->appendAcDbEntity(made, mtext);
  }
  dimension(block);
  prepared();
  // Set after prepared(), which puts the method back to imp_asObject. The nominal is then the 13
  // of the block's text and not the 12.5 passed in.
  conv_->m_treatMethod = imp_asCombined;
  DimTextProp prop;
  conv_->FillDimScript(prop, lu_dt_linearDimension, 12.5);
  EXPECT_EQ(chars(text()->GetTextLine(tvDTLNominal)), L"13");
  EXPECT_FALSE(conv_->m_bDimTextInBlock);
}

TEST_F(DimensionScript, WithoutATarvenDimensionOnlyTheHeightIsSet) {
  dimension()->setDimtxt(2.5);
  prepared();
  // prepared() has just made a dimension, so it is dropped here to reach the path without one. The
  // height still has to come from the style's 2.5.
  conv_->m_dim = nullptr;
  DimTextProp prop;
  conv_->FillDimScript(prop, lu_dt_linearDimension, 12.5);
  EXPECT_FALSE(conv_->m_dimText);
  EXPECT_NEAR(conv_->m_dTextHeight, 2.5, 1e-9);
}

TEST_F(DimensionScript, SignsTakenOutOfAMeasuredValue) {
  struct Case {
    LU_DimensionType type;
    const wchar_t* nominal;
    bool inBlock;
    const wchar_t* left;
    uint32_t sign;
    // The expected return value. It is true just in the cases where a sign number is written.
    bool found;
  };
  const Case cases[] = {
      {lu_dt_radialDimension, L"R12", true, L"12", 3, true},
      {lu_dt_radialDimension, L"12", true, L"12", 7, false},
      {lu_dt_radialDimension, L"R12", false, L"R12", 7, false},
      {lu_dt_diametralDimension, L"\u041712", true, L"12", 1, true},
      {lu_dt_diametralDimension, L"%%C12", true, L"12", 1, true},
      {lu_dt_angularDimension, L"45\u00b0%%d%%d", true, L"45", 1, true},
      {lu_dt_angularDimension, L"45%%d", true, L"45", 7, false},
      {lu_dt_linearDimension, L"R12", true, L"R12", 7, false},
  };
  dimension();
  prepared();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.nominal));
    RU_TextDimDxf parts(text(), false, false, arraySpecSymbols, L"Arial", L"Arial", 2.5, 0, 0, 0, 1,
                        RU_TextAndSpecSymbol::kNoStyle, false, false);
    parts.m_textInto->m_source = c.nominal;
    conv_->m_bDimTextInBlock = c.inBlock;
    // No case expects 7 as a sign found, so a 7 afterwards shows that the call left the variable
    // alone.
    uint32_t sign = 7;
    EXPECT_EQ(conv_->CorrectDimText(parts, c.type, sign), c.found);
    EXPECT_EQ(parts.m_textInto->m_source, c.left);
    EXPECT_EQ(sign, c.sign);
  }
}

TEST_F(DimensionScript, TextBreakFlagsOfTheHostDimension) {
  using T = OdDbDimension_Dumper;
  struct Case {
    T::text_position_t position;
    bool breaks, horizontal;
  };
  const Case cases[] = {{T::aligned_with_line, false, false},
                        {T::breaking_line, true, false},
                        {T::horizontal_breaking_line, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.position));
    IDrawingObjectPtr dim = LibFunc::Dimension(LibFunc::et_dLin);
    ASSERT_TRUE(dim);
    conv_->SetTextPosition(IAPIObjectPtr(dim), c.position);
    const MdBaseDimension* host = hostOf(dim);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetDimensionPars().m_textInBreak, c.breaks);
    EXPECT_EQ(host->GetDimensionPars().m_textHorizontal, c.horizontal);
  }
  // What is no host dimension is left alone.
  conv_->SetTextPosition(IAPIObjectPtr(), T::breaking_line);
}

TEST_F(DimensionScript, AViewThatScalesLayoutsLeavesTheDimensionItsOwnSizes) {
  // The call returns the setting it replaces, which the last line of the test puts back.
  const bool was = SetDimensionLayoutScaling(true);
  for (double viewScale : {1.0, 2.0}) {
    SCOPED_TRACE(viewScale);
    IViewPtr view = ITarvenDocument2DPtr(document_)->GetViewsAndLayersManager()->GetViews()->GetActiveView();
    ASSERT_TRUE(view);
    // The view's scale decides the outcome: at 1 the factor 3 set below is kept, at 2 it becomes
    // 1.
    view->SetScale(viewScale);
    IDrawingObjectPtr dim = LibFunc::Dimension(LibFunc::et_dLin);
    MdBaseDimension* host = hostOf(dim);
    ASSERT_NE(host, nullptr);
    host->SetScaleFactor(3.0);
    conv_->ApplyLayoutScaleCoeff(dim);
    // Every look-up makes the host dimension anew.
    host = hostOf(dim);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetScaleFactor(), viewScale == 1.0 ? 3.0 : 1.0);
  }
  SetDimensionLayoutScaling(was);
}

TEST_F(DimensionScript, TheGraphicsTextStyleOfTheDimensionsTextStyle) {
  dimension();
  OdDbDimension& dim = prepared();
  OdGiTextStyle style;
  // The expected value is taken from the dimension's own style id, so the test does not depend on
  // which text style the database sets by default.
  EXPECT_EQ(OdDbDimension_Dumper::GetGiTextStyle(dim, style), dim.dimtxsty().isValid());
}

}  // namespace
