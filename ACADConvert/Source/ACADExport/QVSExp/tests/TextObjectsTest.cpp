// Tarven texts as a whole: one line goes straight into the owning block,
// several lines into a text block of their own, and a mirrored text into a
// block mirrored back about the middle of the text.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemFactory.h"
#include "ExpItems/ExpPrimaryItemText.h"
#include "ExpTarvenConverter.h"
#include "LibFunc/LibCECoreFunc.h"
#include "support/WrittenBlocks.h"

#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QvPython.h>
#include <gmk/Math.h>
#include <tarven/TeFormater.h>
#include <tvapi/TransferService.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
using exportcore::entitiesOf;
namespace fs = std::filesystem;

// Keeps one source document for the whole test and a drawing with its ExpDocument that start() can
// replace, so the same texts can be written into a second, fresh drawing.
class TextObjects : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    // The counter is shared by the whole process and outlives a test. Without this reset the names
    // T0 and T1 expected below would depend on which tests ran before.
    counters::text_block::value = 0;
    start();
  }
  void TearDown() override {
    // The ExpDocument was built on the drawing's database and therefore has to go before it.
    doc.reset();
    drawing.reset();
    ExportCoreTest::TearDown();
  }
  void start() {
    // Let go first, because it refers to the model space of the old database, which is destroyed
    // two steps below.
    space = OdDbBlockTableRecordPtr();
    doc.reset();
    drawing.reset();
    drawing = std::make_unique<NewDrawing>();
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    // Opened for writing, since the writers append their entities to this record.
    space = OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }
  // A text of one line per entry, all items 3.5 high.
  tvapi::IDrawingTextPtr text(double x, double y, double angle, const std::vector<std::wstring>& lines) {
    tvapi::IDrawingTextPtr made = tvapi::IDrawingContainerPtr(view)->GetDrawingTexts()->Add();
    made->SetX(x);
    made->SetY(y);
    made->SetAngle(angle);
    // Left alignment makes the given point the left end of the text, so the expected places need
    // no share of the text length.
    made->SetAllocation(tvapi::tvAlLeft);
    tvapi::ITextPtr(made)->SetTextStyle(1);
    for (const std::wstring& chars : lines) {
      // Each entry becomes a line with a single item, so the number of entries alone decides
      // between a direct entity and a text block.
      tvapi::ITextItemPtr item = tvapi::ITextPtr(made)->AddLine(tvapi::tvTLNormalText)->AddItem();
      item->SetType(tvapi::tvTItString);
      item->SetChars(chars);
      tvapi::ITextFontPtr(item)->SetHeight(3.5);
      tvapi::ITextFontPtr(item)->SetName(L"Tarven Sans");
      item->Update();
    }
    made->Update();
    return made;
  }
  std::unique_ptr<ExpPrimaryItemText> item(const tvapi::IDrawingTextPtr& made, bool mirrored = false) {
    ExpEntityItemBase* made_ = ExpPrimaryItemFactory::CreateInstance(tvapi::IAPIObjectPtr(made), doc.get(),
                                                                     doc.get(), doc.get(), doc.get(),
                                                                     ExpLACParam::olc_End);
    auto* primary = dynamic_cast<ExpPrimaryItemText*>(made_);
    EXPECT_TRUE(primary);
    if (!primary) {
      // The cast failed, so no smart pointer owns the object yet and it is freed through its base
      // pointer; deleting null does nothing.
      delete made_;
      return nullptr;
    }
    EXPECT_EQ(primary->GetObjType(), ExpLACParam::olc_Text);
    // Sets the flag on the writer alone and leaves the source text unmirrored. The geometry of the
    // mirrored block can thus be tested without the temporary copy the factory makes for a
    // mirrored source.
    primary->SetMirrored(mirrored);
    return std::unique_ptr<ExpPrimaryItemText>(primary);
  }
  OdDbBlockTableRecordPtr block(const OdDbObjectId& id) { return OdDbBlockTableRecord::cast(id.safeOpenObject()); }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> doc;
  OdDbBlockTableRecordPtr space;
};

TEST_F(TextObjects, OneLineGoesStraightIntoTheOwningBlock) {
  auto writer = item(text(10, 20, 0, {L"one"}));
  ASSERT_TRUE(writer->WriteItem(drawing->db, space));
  const auto entities = entitiesOf(space);
  ASSERT_EQ(entities.size(), 1u);
  OdDbMTextPtr mtext = OdDbMText::cast(entities[0].get());
  ASSERT_TRUE(mtext);
  EXPECT_NE(std::wstring(mtext->contents().c_str()).find(L"one"), std::wstring::npos);
  EXPECT_NEAR(mtext->location().x, 10, 1e-9);
  // The entity hangs from its top left corner while the source point is at the foot of the text,
  // so y is raised by the item height: 20 + 3.5.
  EXPECT_NEAR(mtext->location().y, 23.5, 1e-9);
  EXPECT_EQ(counters::text_block::value, 0u);
}

TEST_F(TextObjects, SeveralLinesGoIntoATextBlockAtTheOrigin) {
  auto writer = item(text(10, 20, 0, {L"one", L"two"}));
  ASSERT_TRUE(writer->WriteItem(drawing->db, space));
  const auto entities = entitiesOf(space);
  ASSERT_EQ(entities.size(), 1u);
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entities[0].get());
  ASSERT_TRUE(reference);
  // The lines inside the block keep their sheet coordinates, so the reference must not move, turn
  // or scale them a second time.
  EXPECT_EQ(reference->position(), QVGePoint3d(0, 0, 0));
  EXPECT_DOUBLE_EQ(reference->rotation(), 0);
  EXPECT_EQ(reference->scaleFactors(), QVGeScale3d(1, 1, 1));
  OdDbBlockTableRecordPtr owned = block(reference->blockTableRecord());
  // The name is T with the counter's value before the write; the counter then moves on to 1.
  EXPECT_EQ(std::wstring(owned->getName().c_str()), L"T0");
  const auto lines = entitiesOf(owned);
  ASSERT_EQ(lines.size(), 2u);
  // In sheet coordinates as they are, one line below the other.
  EXPECT_NEAR(OdDbMText::cast(lines[0].get())->location().y, 23.5, 1e-9);
  // The line step is one and a half times the item height, 5.25, which puts the second line at
  // 18.25.
  EXPECT_NEAR(OdDbMText::cast(lines[1].get())->location().y, 23.5 - 1.5 * 3.5, 1e-9);
  EXPECT_NE(std::wstring(OdDbMText::cast(lines[1].get())->contents().c_str()).find(L"two"), std::wstring::npos);
  EXPECT_EQ(counters::text_block::value, 1u);
}

TEST_F(TextObjects, AMirroredTextIsABlockMirroredAboutTheMiddleOfTheText) {
  const struct {
    double viewAngle, textAngle;
    std::vector<std::wstring> lines;
  } cases[] = {{0, 0, {L"mirror"}}, {0, 30, {L"mirror"}}, {90, 0, {L"mirror", L"twice"}}};
  for (const auto& c : cases) {
    view->SetAngle(c.viewAngle);
    view->Update();
    tvapi::IDrawingTextPtr made = text(10, 20, c.textAngle, c.lines);
    const double width = LibCECoreFunc::GetTextLengthFromReference(made);
    // The expected places below are offsets of half this width; a width of 0 would hide a wrong
    // one.
    ASSERT_GT(width, 0);
    // The model space still holds the blocks of the earlier cases, so the count is taken relative
    // to them and the newest entity is the last one.
    const std::size_t before = entitiesOf(space).size();
    auto writer = item(made, true);
    ASSERT_TRUE(writer->WriteItem(drawing->db, space));
    const auto entities = entitiesOf(space);
    ASSERT_EQ(entities.size(), before + 1);
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entities.back().get());
    ASSERT_TRUE(reference);
    const double angle = (c.viewAngle + c.textAngle) * Math::DEGRAD;
    // The text point on the sheet: the view turns about the sheet's origin.
    const double px = 10 * std::cos(c.viewAngle * Math::DEGRAD) - 20 * std::sin(c.viewAngle * Math::DEGRAD);
    const double py = 10 * std::sin(c.viewAngle * Math::DEGRAD) + 20 * std::cos(c.viewAngle * Math::DEGRAD);
    // The reference sits half the text width along the reading direction from the text point. In
    // the case with the view at 90 degrees the point (10, 20) lands at (-20, 10), and the half
    // width is then added to y.
    EXPECT_NEAR(reference->position().x, px + width / 2 * std::cos(angle), 1e-9) << c.textAngle;
    EXPECT_NEAR(reference->position().y, py + width / 2 * std::sin(angle), 1e-9) << c.textAngle;
    EXPECT_NEAR(reference->rotation(), angle, 1e-9);
    // The negative x scale does the mirroring about the block's own origin. That origin is the
    // middle of the text, so the mirrored text covers the same stretch as the plain one.
    EXPECT_EQ(reference->scaleFactors(), QVGeScale3d(-1, 1, 1));
    // Inside, the text reads along the block's x axis from half its width
    // before the middle.
    const auto lines = entitiesOf(block(reference->blockTableRecord()));
    ASSERT_EQ(lines.size(), c.lines.size());
    OdDbMTextPtr first = OdDbMText::cast(lines[0].get());
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->location().x, -width / 2, 1e-9);
    EXPECT_NEAR(first->location().y, 3.5, 1e-9);
    // The whole turn is carried by the reference; if the text inside had one too, it would be
    // applied twice.
    EXPECT_NEAR(first->rotation(), 0, 1e-12);
  }
  // All three cases took a number, the two of a single line included: a mirrored text gets a block
  // even where a plain one would be written directly.
  EXPECT_EQ(counters::text_block::value, 3u);
}

TEST_F(TextObjects, TheFactoryWritesAMirroredTextFromATemporaryPlainCopy) {
  tvapi::IDrawingTextPtr source = text(10, 20, 0, {L"mirror", L"lines"});
  tvhost::SetTextMirrored(source, true);
  // The copy is made in the same view, so the object count shows when it appears and when it goes.
  const long before = view->GetObjectsCount();
  {
    // The inner scope ends the writer's life before the count is taken again, which shows that the
    // writer does not own the copy.
    std::unique_ptr<ExpEntityItemBase> made(ExpPrimaryItemFactory::CreateInstance(
        tvapi::IAPIObjectPtr(source), doc.get(), doc.get(), doc.get(), doc.get(), ExpLACParam::olc_End));
    auto* primary = dynamic_cast<ExpPrimaryItemText*>(made.get());
    ASSERT_TRUE(primary);
    EXPECT_TRUE(primary->IsMirrored());
    tvapi::IDrawingTextPtr copy{primary->Object()};
    ASSERT_TRUE(copy);
    EXPECT_NE(GetTransferService()->GetReference(tvapi::IAPIObjectPtr(copy)),
              GetTransferService()->GetReference(tvapi::IAPIObjectPtr(source)));
    // The copy itself must be unmirrored, as the mirroring is now carried by the writer's flag and
    // would otherwise be done twice.
    EXPECT_FALSE(TarvenObject_cast<TaText>(tvapi::ITarvenAPIObjectPtr(copy))->IsMirrored());
    EXPECT_DOUBLE_EQ(copy->GetX(), 10);
    EXPECT_DOUBLE_EQ(copy->GetY(), 20);
    ASSERT_EQ(tvapi::ITextPtr(copy)->GetLinesCount(), 2u);
    EXPECT_EQ(tvapi::ITextPtr(copy)->GetLine(1)->GetItem(0)->GetChars(), L"lines");
    EXPECT_EQ(view->GetObjectsCount(), before + 1);
  }
  // The copy stays until the factory's temporary objects go.
  EXPECT_EQ(view->GetObjectsCount(), before + 1);
  // Must come after the last use of a writer that wraps a copy, because it removes the object
  // behind it.
  ExpPrimaryItemFactory::ClearTmpObjs();
  EXPECT_EQ(view->GetObjectsCount(), before);

  // A text that is not mirrored is wrapped itself.
  tvhost::SetTextMirrored(source, false);
  std::unique_ptr<ExpEntityItemBase> plain(ExpPrimaryItemFactory::CreateInstance(
      tvapi::IAPIObjectPtr(source), doc.get(), doc.get(), doc.get(), doc.get(), ExpLACParam::olc_End));
  auto* primary = dynamic_cast<ExpPrimaryItemText*>(plain.get());
  ASSERT_TRUE(primary);
  EXPECT_FALSE(primary->IsMirrored());
  // Compares the object itself: without mirroring no copy is made and the writer works on the
  // source.
  EXPECT_EQ(tvapi::IDrawingTextPtr(primary->Object()), source);
}

TEST_F(TextObjects, ATextWithoutLinesWritesNothingAndSucceeds) {
  tvapi::IDrawingTextPtr empty = tvapi::IDrawingContainerPtr(view)->GetDrawingTexts()->Add();
  empty->Update();
  auto writer = item(empty);
  // Nothing to write counts as success at this level, whereas Write() of ExpSampleItemText returns
  // false for a text without a first line.
  EXPECT_TRUE(writer->WriteItem(drawing->db, space));
  EXPECT_TRUE(entitiesOf(space).empty());
}

TEST_F(TextObjects, TheLineTextsLeaveTheDocumentAfterTheWrite) {
  text(0, 0, 0, {L"a", L"b", L"c"});
  const long before = view->GetObjectsCount();
  // Writes by way of the document, which finds the text in the view by itself. The three lines end
  // up in one block, hence the single entity, and the object count must be back where it was.
  doc->WriteItem(drawing->db, space);
  EXPECT_EQ(view->GetObjectsCount(), before);
  EXPECT_EQ(entitiesOf(space).size(), 1u);
}

TEST_F(TextObjects, TextBlockNumbersGoOnAcrossDrawings) {
  text(0, 0, 0, {L"a", L"b"});
  doc->WriteItem(drawing->db, space);
  // Replaces the drawing but neither the source text nor the counter. The first write used T0, so
  // the block in the new drawing is T1 although that drawing holds no T0.
  start();
  doc->WriteItem(drawing->db, space);
  const auto entities = entitiesOf(space);
  ASSERT_EQ(entities.size(), 1u);
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entities[0].get());
  ASSERT_TRUE(reference);
  EXPECT_EQ(std::wstring(block(reference->blockTableRecord())->getName().c_str()), L"T1");
}

TEST_F(TextObjects, OutsideReadersFindTheTextsTheirBlocksAndTheMirror) {
  QV_REQUIRE_EZDXF();
  text(10, 20, 0, {L"single"});
  text(0, 0, 0, {L"first", L"second"});
  // The mirror flag is set on the source text here, so this one takes the way through the
  // factory's temporary copy.
  tvhost::SetTextMirrored(text(50, 5, 0, {L"mirrored"}), true);
  doc->WriteItem(drawing->db, space);
  const fs::path out = path("texts.dxf");
  drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1027);
  const char* script = R"(
import sys, ezdxf
from ezdxf.tools.text import plain_mtext
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    if e.dxftype() == 'MTEXT':
        print('MTEXT', e.dxf.style, plain_mtext(e.text))
    else:
        inside = ' '.join(plain_mtext(t.text) for t in doc.blocks[e.dxf.name] if t.dxftype() == 'MTEXT')
        print(e.dxftype(), e.dxf.name, '%g' % e.dxf.xscale, inside)
)";
  // The entities come in the order in which the texts were made. The single line is a bare MTEXT
  // and uses up no block number, so the two lines get T0 and the mirrored text T1 with an x scale
  // of -1.
  const std::vector<std::string> expected = {"errors 0", "MTEXT TTEXTSTYLE single", "INSERT T0 1 first second",
                                             "INSERT T1 -1 mirrored"};
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(out.string())), expected);
}

}  // namespace
