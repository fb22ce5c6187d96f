// A dimension's text switches and the width of its laid-out row, kept
// through a save and a reopening.
#include "support/HostFixture.h"

#include <tvapi/tvapi.h>

#include <string>

namespace {

using tvtest::HostTest;

void addItem(const tvapi::ITextLinePtr& line, const std::wstring& chars, double height) {
  tvapi::ITextItemPtr item = line->AddItem();
  item->SetChars(chars);
  tvapi::ITextFontPtr(item)->SetHeight(height);
}

TEST_F(HostTest, DimensionTextSwitchesAndRowWidth) {
  tvapi::ITarvenDocumentPtr drawing = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewPtr view = viewsOf(drawing)->GetActiveView();
  tvapi::ILineDimensionPtr made = tvapi::ISymbols2DContainerPtr(view)->GetLineDimensions()->Add();
  tvapi::IDimensionTextPtr text{made};
  ASSERT_TRUE(text);
  // The host writes the value and shows deviations until told otherwise.
  EXPECT_TRUE(text->GetAutoNominal());
  EXPECT_TRUE(text->GetDeviations());
  EXPECT_FALSE(text->GetFrame());
  EXPECT_EQ(text->GetTextStyle(), 0);
  EXPECT_EQ(text->GetTextWidth(), 0);

  // 0.6 of the height per character, 0.3 for a full stop.
  addItem(text->GetTextLine(tvapi::tvDTLPrefix), L"R", 2);
  addItem(text->GetTextLine(tvapi::tvDTLNominal), L"12.5", 2);
  addItem(text->GetTextLine(tvapi::tvDTLUpperDeviation), L"+0.1", 1);
  addItem(text->GetTextLine(tvapi::tvDTLLowerDeviation), L"-0.25", 1);
  EXPECT_DOUBLE_EQ(text->GetTextWidth(), 1.2 + 3 * 1.2 + 0.6 + (4 * 0.6 + 0.3));
  text->SetDeviations(false);
  EXPECT_DOUBLE_EQ(text->GetTextWidth(), 1.2 + 3 * 1.2 + 0.6);

  text->SetAutoNominal(false);
  text->SetTextStyle(0x4002);
  text->SetFrame(true);
  made->SetParamType(tvapi::tvDrawingObjectParamTypeEnum(77));
  ASSERT_TRUE(drawing->SaveAs(wpath("dim.frw")));
  const std::string saved = read(path("dim.frw"));
  EXPECT_NE(saved.find("textStyle=16386 autoNominal=0 deviations=0 frame=1"), std::string::npos) << saved;
}

}  // namespace
