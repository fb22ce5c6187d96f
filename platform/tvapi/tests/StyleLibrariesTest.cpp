// Style definitions per document and style libraries.
#include "support/HostFixture.h"

#include <tarven/ApiCore.h>
#include <tarven/CurveStylesBank.h>
#include <tarven/StyleLibrary.h>

#include <memory>

namespace {

using tvtest::HostTest;

std::unique_ptr<WsStyleDefinition> libraryStyle(int number, const std::wstring& path) {
  return std::make_unique<GrUserCurveStyleLibDefinition>(GrUserCurveStyle(number, L"s"), path);
}

TEST_F(HostTest, EachDocumentHoldsDefinitionsOfItsOwn) {
  EXPECT_EQ(GetGrCurveStylesBank().GetCurrentContainer(), nullptr);
  tvapi::ITarvenDocumentPtr first = app().GetDocuments()->Add(tvapi::tvDocumentDrawing, true);
  WsStyleDefinitionContainer* container = GetGrCurveStylesBank().GetCurrentContainer();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->AddDefinition(libraryStyle(4, L"/a.lcs")).value, 0x8001);
  EXPECT_EQ(container->AddDefinition(libraryStyle(5, L"/a.lcs")).value, 0x8002);
  // The same library style is one definition.
  EXPECT_EQ(container->AddDefinition(libraryStyle(4, L"/a.lcs")).value, 0x8001);
  EXPECT_EQ(container->AddDefinition(libraryStyle(4, L"/b.lcs")).value, 0x8003);
  EXPECT_EQ(container->AddDefinition(nullptr).value, 0xFFFF);
  EXPECT_EQ(container->GetCount(), 3u);
  const auto* definition = dynamic_cast<const WsStyleLibDefinition*>(container->GetDefinition(1));
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetFlags(), WsStyleDefinition::flagFromLibrary);
  EXPECT_EQ(definition->GetNumber(), 5.0);
  EXPECT_EQ(*definition->GetPath(), L"/a.lcs");
  EXPECT_EQ(container->GetDefinition(3), nullptr);

  const WsStyleDefinitionContainer copy(*container);
  container->AddDefinition(libraryStyle(9, L""));
  EXPECT_EQ(copy.GetCount(), 3u);
  EXPECT_NE(copy.GetDefinition(0), container->GetDefinition(0));
  EXPECT_EQ(dynamic_cast<const WsStyleLibDefinition*>(container->GetDefinition(3))->GetPath(), nullptr);

  tvapi::ITarvenDocumentPtr second = app().GetDocuments()->Add(tvapi::tvDocumentDrawing, true);
  EXPECT_TRUE(GetGrCurveStylesBank().GetCurrentContainer()->IsEmpty());
  app().SetActiveDocument(first);
  EXPECT_EQ(GetGrCurveStylesBank().GetCurrentContainer()->GetCount(), 4u);
  tvhost::Reset();
  first = app().GetDocuments()->Add(tvapi::tvDocumentDrawing, true);
  EXPECT_TRUE(GetGrCurveStylesBank().GetCurrentContainer()->IsEmpty());
}

TEST_F(HostTest, StyleLibrariesOpenOnlyInTheirOwnForm) {
  write(path("lib.lcs"), "TVSTYLELIB 1\ncurve user style library\n3 Chain line\nnot a row\n7 Wave\n");
  StyleLibrary* library = OpenStyleLibrary(wpath("lib.lcs"), L"curve user style library", nullptr, false, false, nullptr);
  ASSERT_NE(library, nullptr);
  const GrUserCurveStyle* style = library->FindStyle(StylePath{0, 3});
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->GetName(), L"Chain line");
  EXPECT_EQ(library->FindStyle(StylePath{0, 4}), nullptr);
  EXPECT_EQ(library->FindStyle(StylePath{1, 3}), nullptr);
  CloseStyleLibrary(library);

  EXPECT_EQ(OpenStyleLibrary(wpath("lib.lcs"), L"hatch user style library", nullptr, false, false, nullptr), nullptr);
  write(path("other.lcs"), "3 Chain\n");
  EXPECT_EQ(OpenStyleLibrary(wpath("other.lcs"), L"curve user style library", nullptr, false, false, nullptr), nullptr);
  EXPECT_EQ(OpenStyleLibrary(wpath("none.lcs"), L"curve user style library", nullptr, false, false, nullptr), nullptr);
}

// A document's curve style answers to its local id (kind bits 10, its low
// part), the id the import's line-style table hands out; library styles and
// document styles never share a low part.
TEST_F(HostTest, LocalIdsNameTheDocumentsCurveStyles) {
  tvapi::ITarvenDocumentPtr document = app().GetDocuments()->Add(tvapi::tvDocumentDrawing, true);
  tvapi::IStylesPtr curves = tvapi::IStylesManagerPtr(document)->GetCurveStyles();
  const auto add = [&] { return tvapi::ICurveStylePtr(curves->Add())->GetNumber(); };
  const int32_t first = add(), second = add();
  ASSERT_GE(first, 0x4001);
  ASSERT_EQ(second, first + 1);
  const uint16_t low = uint16_t(first & 0x3FFF);  // first's low part
  WsStyleDefinitionContainer* container = GetGrCurveStylesBank().GetCurrentContainer();
  ASSERT_NE(container, nullptr);
  // A library style takes a number above the document's styles, and a later
  // document style one above the library's.
  EXPECT_EQ(container->AddDefinition(libraryStyle(4, L"/a.lcs")).value, 0x8000 | (low + 2));
  const int32_t third = add();
  EXPECT_EQ(third, first + 3);

  const struct {
    uint16_t asked;
    int32_t found;     // number of the style GetStyle answers, 0 for none
    uint16_t library;  // ConvertCurveStyle(asked, true)
  } cases[] = {
      {uint16_t(second), second, uint16_t(0x8000 | (low + 1))},
      {uint16_t(0x8000 | (low + 1)), second, uint16_t(0x8000 | (low + 1))},
      {uint16_t(0x8000 | low), first, uint16_t(0x8000 | low)},
      {uint16_t(0x8000 | (low + 3)), third, uint16_t(0x8000 | (low + 3))},
      {uint16_t(0x8000 | (low + 2)), 0, 0xFFFF},  // the library style: no style of the document
      {uint16_t(0xC000 | (low + 1)), 0, 0xFFFF},  // another kind
      {uint16_t(0x8000 | (low + 9)), 0, 0xFFFF},
      {3, 0, 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.asked);
    tvapi::ICurveStylePtr style{curves->GetStyle(k.asked)};
    EXPECT_EQ(style ? style->GetNumber() : 0, k.found);
    EXPECT_EQ(api_core::ConvertCurveStyle(k.asked, true).value, k.library);
  }
  // Converting again, or from the other form, keeps one definition a style.
  EXPECT_EQ(container->GetCount(), 4u);
}

}  // namespace
