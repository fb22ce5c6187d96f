// Every text, multiline text and dimension override of the shared drawings
// (an override also split around its measured value) through the text-line
// decomposer: item texts stay within a run, no format code survives into an
// item, and the formatting stack grows at most by the groups a text opens.
#include "ACADRead/RdxfDimText.h"
#include "ACADRead/RdxfTextSymbols.h"
#include "support/ImportFixture.h"
#include "support/ModelSpace.h"

#include "LibFunc/LibFunk.h"

#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableIterator.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbText.h>
#include <QV/Db/InitApp.h>

#include <QvTestData.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tvapi;

// The strings of every block's texts, multiline texts and dimension
// overrides; false when the engine does not read the file.
bool drawingTexts(const std::string& path, std::vector<std::wstring>& texts) {
  // The engine is started before the first database is made, since this function does not rely on
  // a fixture for it.
  initApp();
  QVDbDatabase db(false, false);
  if (db.ReadFile(std::wstring(path.begin(), path.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
    return false;
  auto* table = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForRead);
  // The file itself was read, so this counts as success without texts, and the test skips the
  // drawing for that reason.
  if (!table)
    return true;
  QVDbBlockTableIterator* rawTable = nullptr;
  table->newIterator(rawTable);
  // Takes over the raw iterator at once, so that it is freed on every way out, including an
  // exception.
  std::unique_ptr<QVDbBlockTableIterator> blocks(rawTable);
  for (; blocks && !blocks->done(); blocks->step()) {
    QVDbObjectId blockId;
    // A record that gives no id is left out, and the loop still steps on to the next block.
    if (blocks->getRecordId(blockId) != QVDB::eOk)
      continue;
    auto* block = blockId.openObject<QVDbBlockTableRecord>(QVDB::kForRead);
    if (!block)
      continue;
    for (const QVDbObjectId& id : imptest::entityIds(*block)) {
      // The object is tried as a text, a multiline text and a dimension in turn. A dimension
      // counts only if its override is not null, as a string cannot be built from a null pointer.
      QVRxObject* object = id.openObject(QVDB::kForRead);
      if (auto* text = dynamic_cast<QVDbText*>(object))
        texts.push_back(text->textString().c_str());
      else if (auto* mtext = dynamic_cast<QVDbMText*>(object))
        texts.push_back(mtext->contents().c_str());
      else if (auto* dimension = dynamic_cast<QVDbDimension*>(object); dimension && dimension->dimensionText())
        texts.push_back(dimension->dimensionText());
    }
  }
  return true;
}

// A code is a backslash followed by one of the listed letters, so an escaped brace does not count.
// Testing i + 1 < size() keeps the look ahead inside the text and also copes with an empty one,
// where size() - 1 would wrap round.
bool holdsFormatCode(const std::wstring& text) {
  static const std::wstring codes = L"CcFfHWQTLlKOPkopSA";
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == L'\\' && codes.find(text[i + 1]) != std::wstring::npos)
      return true;
  return false;
}

// Gives each drawing a fresh document with one text, to which the test adds a line for each source
// string.
class TextDrawings : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    settings_ = ImpSettings::GetSettings();
    drawing_ = GetTarvenApplication()->GetDocuments()->Add(tvDocumentDrawing, true);
    ASSERT_TRUE(drawing_);
    IDrawingContainerPtr view{ITarvenDocument2DPtr(drawing_)->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
    text_ = ITextPtr(view->GetDrawingTexts()->Add());
    ASSERT_TRUE(text_);
  }
  void TearDown() override {
    // The members are released in the reverse order of their making, the text before its document,
    // and all of them before the base class is taken down.
    text_ = nullptr;
    drawing_ = nullptr;
    settings_.reset();
    ImportTest::TearDown();
  }

  ImpSettingsPtr settings_;
  ITarvenDocumentPtr drawing_;
  ITextPtr text_;
};

TEST_P(TextDrawings, EveryTextDecomposesIntoCleanItems) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  std::vector<std::wstring> texts;
  // An unreadable file is skipped and not failed, since the decomposer is under test here and not
  // the engine's reading.
  if (!drawingTexts(d.fullPath(), texts))
    GTEST_SKIP() << "the engine does not read " << d;
  if (texts.empty())
    GTEST_SKIP() << "no texts in " << d;
  const SymbolsReplacementList symbols{{7, L"%%d"}, {3, L"%%p"}, {96, L"%%c"}};
  std::vector<std::wstring> sources;
  for (const std::wstring& text : texts) {
    sources.push_back(text);
    // The mark <> stands for the measured value. The three parts are added beside the whole text,
    // in a list of their own, so the loop over texts is not disturbed by the insertions.
    if (text.find(L"<>") != std::wstring::npos) {
      std::wstring nominal, prefix, suffix;
      GetDimNominal(text, L"12.5", L"", L"", nominal, prefix, suffix);
      sources.insert(sources.end(), {prefix, nominal, suffix});
    }
  }
  std::size_t items = 0;
  for (const std::wstring& source : sources) {
    SCOPED_TRACE(std::string(source.begin(), source.end()).substr(0, 200));
    ITextLinePtr line = text_->AddLine(tvTLNormalText);
    FormattingPropsStack stack;
    // The stack starts with one entry, the base formatting, which is the 1 in the limit checked
    // below.
    stack.push(FormattingProperties(L"Arial", 2.5, 1.0, 0, false, false, false));
    RU_TextAndSpecSymbol converter(line, source, false, false, symbols, L"Arial", L"Arial", 2.5, 0, 0, 0, 1, false,
                                   false, RU_TextAndSpecSymbol::kNoStyle);
    // The converter is given a pointer to the stack, so it must be set before the decomposition.
    // The stack is declared first and therefore outlives the converter.
    converter.SetFormattingStack(&stack);
    ASSERT_NO_THROW(converter.DecomposeAndConvertStringToTextLineParam(1.0));
    // Each opening brace may add one entry at most, so a text with two groups may end with up to
    // three. Escaped braces are counted too, which makes this an upper limit and not an exact
    // number.
    const std::size_t groups = std::size_t(std::count(source.begin(), source.end(), L'{'));
    EXPECT_LE(stack.size(), groups + 1);
    for (std::size_t i = 0; i < line->GetItemCount(); ++i) {
      const std::wstring chars = line->GetItem(i)->GetChars();
      EXPECT_LE(chars.size(), RU_TextAndSpecSymbol::kRunLength);
      EXPECT_FALSE(holdsFormatCode(chars)) << std::string(chars.begin(), chars.end());
      EXPECT_EQ(chars.find(L'\n'), std::wstring::npos);
    }
    items += line->GetItemCount();
  }
  // A single source may give no items, for instance an empty prefix, but the drawing as a whole
  // must give some.
  EXPECT_GT(items, 0u) << d;
}

std::vector<qvtest::Drawing> textDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    if (d.type != "DXF" && d.type != "DWG")
      return false;
    std::string path = d.path;
    // The path is lowered so that Text.dwg matches as well. The characters pass as unsigned char
    // because tolower is undefined for negative values.
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The words are looked for in the whole path, so a folder name can bring a drawing in too.
    for (const char* word : {"text", "caret", "unicode", "dim"})
      if (path.find(word) != std::string::npos)
        return true;
    return false;
  });
}

INSTANTIATE_TEST_SUITE_P(Shared, TextDrawings, ::testing::ValuesIn(textDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
