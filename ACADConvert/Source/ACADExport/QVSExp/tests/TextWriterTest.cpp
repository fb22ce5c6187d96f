// Drawing texts as multiline texts: placement by alignment, angle and view,
// the wrapped content of stacked texts, the text style, and what a failed
// write leaves.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpSampleItemFactory.h"
#include "ExpItems/ExpSampleItemText.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbTextStyleTable.h>
#include <QvPython.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
namespace fs = std::filesystem;

// One item of a line: its kind, its characters and, where it matters, a height other than the
// usual 3.5.
struct Part {
  int kind;
  std::wstring chars;
  double height = 3.5;
};

// Gives no layer at all.
class NoLayers final : public ILayerContainer {
 public:
  // Both overloads answer with a null id, so a writer is refused a layer whichever way it asks.
  OdDbObjectId GetLayer(const std::pair<int, int>&, ExpLACParam::ObjLAC) override { return OdDbObjectId(); }
  OdDbObjectId GetLayer(ExpLACParam::ObjLAC) override { return OdDbObjectId(); }
};

class TextWriter : public ExportCoreTest {
 protected:
  // TheTextStyleIsMadeOnceFromTheSettings calls TearDown() and this function by hand in its loop,
  // so both have to bear being run several times in one test.
  void SetUp() override {
    ExportCoreTest::SetUp();
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    drawing = std::make_unique<NewDrawing>();
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    space = OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }
  void TearDown() override {
    doc.reset();
    drawing.reset();
    ExportCoreTest::TearDown();
  }
  tvapi::IDrawingTextPtr text(double x, double y, double angle, int allocation, const std::vector<Part>& parts,
                              int lines = 1) {
    tvapi::IDrawingTextPtr made = tvapi::IDrawingContainerPtr(view)->GetDrawingTexts()->Add();
    made->SetX(x);
    made->SetY(y);
    made->SetAngle(angle);
    made->SetAllocation(allocation);
    tvapi::ITextPtr(made)->SetTextStyle(1);
    for (int n = 0; n < lines; ++n) {
      tvapi::ITextLinePtr line = tvapi::ITextPtr(made)->AddLine(tvapi::tvTLNormalText);
      for (const Part& p : parts) {
        tvapi::ITextItemPtr item = line->AddItem();
        item->SetType(p.kind);
        // The parts apply to the first line. Later lines say "line1", "line2" and so on, which
        // lets a test notice if one of them is written.
        item->SetChars(n == 0 ? p.chars : L"line" + std::to_wstring(n));
        tvapi::ITextFontPtr font(item);
        font->SetName(L"Tarven Sans");
        font->SetHeight(p.height);
        item->Update();
      }
    }
    made->Update();
    return made;
  }
  std::unique_ptr<ExpSampleItemText> item(const tvapi::IDrawingTextPtr& made,
                                          OdDbMText::AttachmentPoint attachment = OdDbMText::kTopLeft,
                                          bool inner = false) {
    ExpEntityItemBase* made_ = ExpSampleItemFactory::CreateInstance(
        tvapi::IAPIObjectPtr(made), doc.get(), layers ? layers : doc.get(), doc.get(), doc.get(), inner,
        ExpLACParam::olc_Text, ExpColor(false), 0.96, attachment);
    // The cast gives null for an object of another type, which is then deleted through the base
    // pointer so that a failing test does not leak it.
    auto* writer = dynamic_cast<ExpSampleItemText*>(made_);
    EXPECT_TRUE(writer);
    if (!writer)
      delete made_;
    return std::unique_ptr<ExpSampleItemText>(writer);
  }
  // Entities that are not multiline texts are passed over, as the cast gives null for them.
  std::vector<OdDbMTextPtr> texts() {
    std::vector<OdDbMTextPtr> found;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbMTextPtr mtext = OdDbMText::cast(it->entity().get()))
        found.push_back(mtext);
    return found;
  }
  // Writes one text; its entity, or null.
  OdDbMTextPtr written(const tvapi::IDrawingTextPtr& made, OdDbMText::AttachmentPoint attachment = OdDbMText::kTopLeft,
                       bool inner = false) {
    // The count taken here lets the end of the function insist on exactly one new text. A write
    // that reports success but appends none, or two, gives null as well and fails the caller.
    const std::size_t before = texts().size();
    auto writer = item(made, attachment, inner);
    if (!writer || !writer->WriteItem(drawing->db, space))
      return nullptr;
    const auto all = texts();
    return all.size() == before + 1 ? all.back() : nullptr;
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> doc;
  OdDbBlockTableRecordPtr space;
  // Not owned. Null means that item() uses the layers of the document.
  ILayerContainer* layers = nullptr;
};

TEST_F(TextWriter, ATextIsPlacedByItsAngleAttachmentAndView) {
  // The offset from the text point to the top edge turns with the text: 3.5 upward at 0 degrees,
  // 3.5 to the left at 90, and half of it, 1.75, for a middle attachment. With the view turned by
  // 90 degrees the point (10, 20) becomes (-20, 10), the view's place adds 5 to x, and the turned
  // offset takes off 3.5, giving x = -18.5.
  const struct {
    double angle;
    OdDbMText::AttachmentPoint attachment;
    double viewAngle;
    bool inner;
    double x, y, rotation;
  } cases[] = {
      {0, OdDbMText::kTopLeft, 0, false, 10, 23.5, 0},
      {90, OdDbMText::kTopLeft, 0, false, 6.5, 20, 90},
      {0, OdDbMText::kMiddleLeft, 0, false, 10, 21.75, 0},
      // A view turned by 90 degrees about its place (5, 0) on the sheet.
      {0, OdDbMText::kTopLeft, 90, false, 5 - 20 - 3.5, 10, 90},
      // An inner text is in its owner's coordinates already.
      {0, OdDbMText::kTopLeft, 90, true, 10, 23.5, 0},
  };
  for (const auto& c : cases) {
    // Set for each case, since the view is shared by them all and would otherwise keep the place
    // and angle of the case before.
    view->SetX(c.viewAngle != 0 ? 5 : 0);
    view->SetAngle(c.viewAngle);
    view->Update();
    OdDbMTextPtr mtext = written(text(10, 20, c.angle, tvapi::tvAlLeft, {{tvapi::tvTItString, L"Ab"}}),
                                 c.attachment, c.inner);
    ASSERT_TRUE(mtext) << c.angle;
    EXPECT_NEAR(mtext->location().x, c.x, 1e-9) << c.angle << " " << c.viewAngle;
    EXPECT_NEAR(mtext->location().y, c.y, 1e-9) << c.angle << " " << c.viewAngle;
    EXPECT_NEAR(mtext->rotation(), c.rotation * Math::DEGRAD, 1e-9) << c.angle;
    EXPECT_EQ(mtext->attachment(), c.attachment);
  }
}

TEST_F(TextWriter, CentredAndRightTextsStartTheirLengthBeforeTheirPoint) {
  // A centred text is halved by its point, a right one ends there; the
  // entity is attached at its left end.
  const struct {
    int allocation;
    double angle;
    double share;
  } cases[] = {{tvapi::tvAlLeft, 0, 0},    {tvapi::tvAlCentre, 0, -0.5}, {tvapi::tvAlRight, 0, -1},
               {tvapi::tvAlRight, 90, -1}, {tvapi::tvAlCentre, 180, -0.5}};
  for (const auto& c : cases) {
    tvapi::IDrawingTextPtr made = text(10, 20, c.angle, c.allocation, {{tvapi::tvTItString, L"Abcd"}});
    const double length = LibCECoreFunc::GetTextLengthFromReference(made);
    // With a length of 0 the three alignments would give the same place and the test would prove
    // nothing.
    ASSERT_GT(length, 0);
    OdDbMTextPtr mtext = written(made);
    ASSERT_TRUE(mtext);
    // Along the text by the share of its length, across it by its height.
    const double a = c.angle * Math::DEGRAD, along = c.share * length, across = 3.5;
    EXPECT_NEAR(mtext->location().x, 10 + along * std::cos(a) - across * std::sin(a), 1e-9) << c.allocation;
    EXPECT_NEAR(mtext->location().y, 20 + along * std::sin(a) + across * std::cos(a), 1e-9) << c.allocation;
  }
}

TEST_F(TextWriter, OnlyTheFirstLineIsWrittenWithTheLastHeightInForce) {
  OdDbMTextPtr mtext =
      written(text(0, 0, 0, tvapi::tvAlLeft, {{tvapi::tvTItString, L"A"}, {tvapi::tvTItString, L"B", 7}}, 2));
  ASSERT_TRUE(mtext);
  const std::wstring content = mtext->contents().c_str();
  EXPECT_NE(content.find(L"A"), std::wstring::npos);
  // The height code stands directly before B because the height changes between the two items of
  // the line.
  EXPECT_NE(content.find(L"\\H7.00;B"), std::wstring::npos);
  EXPECT_EQ(content.find(L"line1"), std::wstring::npos);
  // The entity's own height follows the last item too, 7 and not the 3.5 of the first.
  EXPECT_DOUBLE_EQ(mtext->textHeight(), 7);
  // The last item sets the vertical offset.
  EXPECT_NEAR(mtext->location().y, 7, 1e-9);
}

TEST_F(TextWriter, AStackedTextIsWrappedInAGroupWithItsAlignment) {
  OdDbMTextPtr stacked = written(text(0, 0, 0, tvapi::tvAlLeft,
                                      {{tvapi::tvTItNumerator, L"1"},
                                       {tvapi::tvTItDenominator, L"2"},
                                       {tvapi::tvTItFractionEnd, L""}}));
  ASSERT_TRUE(stacked);
  const std::wstring content = stacked->contents().c_str();
  // A search backward from position 0 can match only at the start, so this tests the prefix. \A1;
  // centres the line vertically on the stack, and the brace opens a group that the last character
  // must close.
  ASSERT_EQ(content.rfind(L"\\A1;{", 0), 0u) << content;
  EXPECT_EQ(content.back(), L'}');
  EXPECT_NE(content.find(L"\\S1/2;"), std::wstring::npos) << content;

  OdDbMTextPtr plain = written(text(0, 0, 0, tvapi::tvAlLeft, {{tvapi::tvTItString, L"x"}}));
  ASSERT_TRUE(plain);
  EXPECT_NE(std::wstring(plain->contents().c_str()).rfind(L"\\A1;", 0), 0u);
}

TEST_F(TextWriter, TheTextStyleIsMadeOnceFromTheSettings) {
  // The two ways of naming a font exclude each other: either a shape file with an empty typeface,
  // or a typeface with an empty file name.
  const struct {
    bool trueTypeToTxt;
    const wchar_t* file;
    const wchar_t* typeface;
  } cases[] = {{true, L"GOST_AU.SHX", L""}, {false, L"", L"Gost Type AU"}};
  for (const auto& c : cases) {
    // The setter takes the opposite sense of the table's column, hence the negation.
    settings.GetSettingsDXFDWG().SetNotTrueTypeToTxt(!c.trueTypeToTxt);
    settings.GetSettingsDXFDWG().SetNarrowDraft(0.9);
    // The fixture is rebuilt after the settings are changed, so the style is made anew in an empty
    // drawing. The settings are a member that SetUp() does not touch, and they carry the new
    // values over.
    TearDown();
    SetUp();
    ASSERT_TRUE(written(text(0, 0, 0, tvapi::tvAlLeft, {{tvapi::tvTItString, L"a"}})));
    OdDbMTextPtr second = written(text(0, 0, 0, tvapi::tvAlLeft, {{tvapi::tvTItString, L"b"}}));
    ASSERT_TRUE(second);
    const auto styles = drawing->names<OdDbTextStyleTable>(drawing->db->getTextStyleTableId());
    // Two texts have been written by now. The second must find the style of the first and not add
    // another of the same name.
    EXPECT_EQ(std::count(styles.begin(), styles.end(), L"TTEXTSTYLE"), 1);
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(second->textStyle().safeOpenObject());
    ASSERT_TRUE(style);
    EXPECT_EQ(std::wstring(style->getName().c_str()), L"TTEXTSTYLE");
    EXPECT_EQ(std::wstring(style->fileName().c_str()), c.file);
    OdString typeface;
    bool bold = true, italic = true;
    int charset = 0, pitch = 0;
    // Fills all five arguments; only the typeface is compared.
    style->font(typeface, bold, italic, charset, pitch);
    EXPECT_EQ(std::wstring(typeface.c_str()), c.typeface);
    EXPECT_DOUBLE_EQ(style->xScale(), 0.9);
    // The style has its fixed size of 5 although the items are 3.5 high, since each entity states
    // its own height.
    EXPECT_DOUBLE_EQ(style->textSize(), 5);
  }
}

TEST_F(TextWriter, TheBackgroundMaskFollowsTheRunTimeSwitch) {
  // Unlike in the style test the fixture is not rebuilt: the switch has to act on the next write
  // of a document that already exists.
  settings.GetSettingsDXFDWG().BackgroundFillOn(true);
  OdDbMTextPtr masked = written(text(0, 0, 0, tvapi::tvAlLeft, {{tvapi::tvTItString, L"a"}}));
  ASSERT_TRUE(masked);
  EXPECT_TRUE(masked->useBackgroundColorOn());
  EXPECT_DOUBLE_EQ(masked->getBackgroundScaleFactor(), 1.1);
  settings.GetSettingsDXFDWG().BackgroundFillOn(false);
  OdDbMTextPtr bare = written(text(0, 0, 0, tvapi::tvAlLeft, {{tvapi::tvTItString, L"a"}}));
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->useBackgroundColorOn());
}

TEST_F(TextWriter, AFailedWriteAppendsNothing) {
  // No layer.
  NoLayers none;
  layers = &none;
  EXPECT_FALSE(item(text(0, 0, 0, tvapi::tvAlLeft, {{tvapi::tvTItString, L"a"}}))->Write(drawing->db, space));
  // Back to the document's layers, so that the next failure can come only from the cause it is
  // meant to test.
  layers = nullptr;
  // No first line.
  tvapi::IDrawingTextPtr empty = tvapi::IDrawingContainerPtr(view)->GetDrawingTexts()->Add();
  empty->Update();
  EXPECT_FALSE(item(empty)->Write(drawing->db, space));
  // No settings.
  tvapi::IDrawingTextPtr made = text(0, 0, 0, tvapi::tvAlLeft, {{tvapi::tvTItString, L"a"}});
  // Built directly and not through item(), because item() always passes the document where this
  // case needs a null pointer.
  ExpSampleItemText bare(tvapi::IAPIObjectPtr(made), doc.get(), doc.get(), doc.get(), nullptr, false,
                         ExpLACParam::olc_Text, ExpColor(false));
  EXPECT_FALSE(bare.Write(drawing->db, space));
  // Not a text.
  ExpSampleItemText notText(tvapi::IAPIObjectPtr(line(view, 0, 0, 1, 1)), doc.get(), doc.get(), doc.get(),
                            doc.get(), false, ExpLACParam::olc_Text, ExpColor(false));
  EXPECT_FALSE(notText.Write(drawing->db, space));
  // Checked once after all four failures, so an entity left behind by any of them is found here.
  EXPECT_TRUE(texts().empty());
}

TEST_F(TextWriter, TheTextsParameterKindIsGivenBackAfterTheWrite) {
  tvapi::IDrawingTextPtr made = text(10, 20, 0, tvapi::tvAlLeft, {{tvapi::tvTItString, L"a"}});
  // A writer may need the coordinates in another parameter kind while it works. The caller's text
  // must come back with the kind it had, or its coordinates would then be read in a different
  // sense.
  made->SetParamType(tvapi::tvSheetAllParam);
  ASSERT_TRUE(written(made));
  EXPECT_EQ(made->GetParamType(), tvapi::tvSheetAllParam);
}

TEST_F(TextWriter, OutsideReadersFindTheContentAndReadItWithoutStrayWords) {
  QV_REQUIRE_EZDXF();
  const std::vector<std::vector<Part>> lines = {
      {{tvapi::tvTItString, L"Plain {x} \\P"}},
      {{tvapi::tvTItString, L"D"}, {tvapi::tvTItNumerator, L"1"}, {tvapi::tvTItDenominator, L"2"},
       {tvapi::tvTItFractionEnd, L""}},
      {{tvapi::tvTItString, L"h"}, {tvapi::tvTItUpperDeviation, L"+0.1"}, {tvapi::tvTItLowerDeviation, L"-0.2"},
       {tvapi::tvTItDeviationEnd, L" mm"}},
  };
  // The first lines the script prints: the result of the reader's audit and whether the text style
  // is in the file.
  std::vector<std::string> expected = {"errors 0", "style True"};
  for (const auto& parts : lines) {
    OdDbMTextPtr mtext = written(text(0, 0, 0, tvapi::tvAlLeft, parts));
    ASSERT_TRUE(mtext);
    // A DXF string carries a caret as "^ ".
    std::string content;
    const OdString stored = mtext->contents();
    // The deviation is stored as +0.1^-0.2 and is expected in the file as +0.1^ -0.2. The
    // characters in this test are plain ASCII, so narrowing them to char loses nothing.
    for (const wchar_t* p = stored.c_str(); *p; ++p)
      content += *p == L'^' ? std::string("^ ") : std::string(1, char(*p));
    expected.push_back("content " + content);
  }
  // The script prints all raw contents first and the parsed texts after them, so these lines
  // follow the content lines. The reader must undo the escapes and give back the braces and the
  // backslash as typed; the backslash is doubled here because the script prints a quoted form.
  // Stack parts must appear as stacks and not among the words.
  expected.insert(expected.end(), {"TTEXTSTYLE 'Plain {x} \\\\P' []", "TTEXTSTYLE 'D' ['1/2:/']",
                                   "TTEXTSTYLE 'h mm' ['+0.1/-0.2:^']"});
  const fs::path out = path("texts.dxf");
  drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1024);
  const char* script = R"(
import sys, ezdxf
from ezdxf.tools.text import MTextParser, TokenType
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
print('style', 'TTEXTSTYLE' in doc.styles)
found = list(doc.modelspace().query('MTEXT'))
for e in found:
    print('content', e.text)
for e in found:
    words = []
    stacks = []
    for token in MTextParser(e.text):
        if token.type == TokenType.WORD:
            words.append(token.data)
        elif token.type == TokenType.SPACE:
            words.append(' ')
        elif token.type == TokenType.STACK:
            stacks.append('/'.join(token.data[:2]) + ':' + token.data[2])
    print(e.dxf.style, repr(''.join(words)), stacks)
)";
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(out.string())), expected);
}

}  // namespace
