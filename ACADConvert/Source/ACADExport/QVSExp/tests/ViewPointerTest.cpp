// View pointers: a "VP%d" block of the pointer's parts with one reference,
// the designation text on a wipeout when the drawing fills text
// backgrounds.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemViewPointer.h"
#include "ExpTarvenConverter.h"
#include "support/WrittenBlocks.h"

#include <QvPython.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbWipeout.h>
#include <tarven/ApiCore.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
using exportcore::blockOf;
using exportcore::entitiesOf;
using exportcore::nameOf;
namespace fs = std::filesystem;

// Checks the blocks the export makes from view pointers, above all the wipeout behind the
// designation. Helpers build a pointer on the host side as a macro object of two lines and a text;
// write() exports the open drawing into a new database and returns the model space entities for
// direct checks. wipeoutFrames() saves that database as DXF and has ezdxf report the outlines, so
// write() must come before it. Block numbers come from global counters that a new drawing doesn't
// reset, hence the zeroing in SetUp() and inside some loops.
class ViewPointers : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    counters::viewpointer::value = 0;
    counters::macro::value = 0;
    tdoc = newDocument(tvapi::tvDocumentDrawing);
    view = viewsOf(tdoc)->GetItem(0);
  }
  // A designation of one line, its items 3.5 high.
  tvapi::IDrawingTextPtr designation(const tvapi::IViewPtr& in, double x, double y, double angle,
                                     const std::wstring& chars) {
    // With left alignment the text reaches right and up from (x, y), which the expected frames
    // rely on: "AB" at (10, 20) covers x from 10 to 14.2 and y from 20 to 23.5 before narrowing.
    tvapi::IDrawingTextPtr made = tvapi::IDrawingContainerPtr(in)->GetDrawingTexts()->Add();
    made->SetX(x);
    made->SetY(y);
    made->SetAngle(angle);
    made->SetAllocation(tvapi::tvAlLeft);
    tvapi::ITextPtr(made)->SetTextStyle(1);
    tvapi::ITextItemPtr item = tvapi::ITextPtr(made)->AddLine(tvapi::tvTLNormalText)->AddItem();
    item->SetType(tvapi::tvTItString);
    item->SetChars(chars);
    tvapi::ITextFontPtr(item)->SetHeight(3.5);
    tvapi::ITextFontPtr(item)->SetName(L"Tarven Sans");
    item->Update();
    made->Update();
    return made;
  }
  tvapi::IMacroObjectPtr group(const tvapi::IViewPtr& in, const std::vector<tvapi::ITarvenAPIObjectPtr>& members) {
    tvapi::IMacroObjectPtr made = tvapi::IDrawingContainerPtr(in)->GetMacroObjects()->Add(false);
    made->Update();
    // EXPECT_ because an ASSERT_ can't stand in a function that returns a value.
    EXPECT_TRUE(made->AddObjects(members));
    return made;
  }
  // An arrow of two segments and its designation at (x, y).
  tvapi::IMacroObjectPtr pointer(const tvapi::IViewPtr& in, double x, double y, double angle = 0,
                                 const std::wstring& chars = L"AB", const tvapi::IMacroObjectPtr& linked = nullptr) {
    // The text is kept in a variable because it is needed twice: as a member of the group and to
    // tell the host which member is the designation. With linked set, the pointer still has a text
    // of its own, but the wipeout follows the linked pointer's.
    const tvapi::IDrawingTextPtr text = designation(in, x, y, angle, chars);
    tvapi::IMacroObjectPtr made = group(in, {tvapi::ITarvenAPIObjectPtr(line(in, x, y - 5, x + 10, y - 5)),
                                             tvapi::ITarvenAPIObjectPtr(line(in, x + 10, y - 5, x + 8, y - 4)),
                                             tvapi::ITarvenAPIObjectPtr(text)});
    tvhost::SetViewPointerParts(made, text, linked);
    return made;
  }
  // A new drawing in place of the one exported so far.
  void fresh() {
    // Objects a test still holds from the closed document are of no use afterwards. Only view is
    // fetched again here; pointers and added views have to be built again.
    EXPECT_TRUE(tdoc->Close(tvapi::tdDoNotSaveChanges));
    tdoc = newDocument(tvapi::tvDocumentDrawing);
    view = viewsOf(tdoc)->GetItem(0);
  }
  void backgroundFill(bool on) { GrDocOpt::DocOpt()->SetInt(GrDocOpt::kBackgroundFill, on ? 1 : 0); }
  std::vector<OdDbEntityPtr> write() {
    // The document is released before the drawing whose database it was given.
    doc.reset();
    drawing.reset();
    drawing = std::make_unique<NewDrawing>();
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    OdDbBlockTableRecordPtr space = modelSpace();
    doc->WriteItem(drawing->db, space);
    return entitiesOf(space);
  }
  OdDbBlockTableRecordPtr modelSpace() {
    // Opened for writing because WriteItem() adds entities to it.
    return OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }
  // A null entity counts as no wipeout instead of being called through.
  static bool isWipeout(const OdDbEntityPtr& entity) { return entity && entity->isKindOf(OdDbWipeout::desc()); }
  // ezdxf's reading of every "VP" block's wipeout, as the bounds of its
  // outline on the drawing: "<block> <xmin> <ymin> <xmax> <ymax>", or
  // "<block> -" for a block without one; in order of the blocks' names.
  std::vector<std::string> wipeoutFrames(const std::string& name) {
    const fs::path out = path(name);
    drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1027);
    // Taking the minimum and maximum makes the result independent of the outline's first corner
    // and direction. Names are sorted as text, so VP10 would come before VP2. The audit's error
    // count is printed first, hence the "errors 0" at the head of the expected lists.
    const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for block in sorted((b for b in doc.blocks if b.name.startswith('VP')), key=lambda b: b.name):
    found = [e for e in block if e.dxftype() == 'WIPEOUT']
    if not found:
        print(block.name, '-')
        continue
    points = found[0].boundary_path_wcs()
    xs = [p.x for p in points]
    ys = [p.y for p in points]
    print(block.name, '%.6f %.6f %.6f %.6f' % (min(xs), min(ys), max(xs), max(ys)))
)";
    return qvtest::pythonOutput(script, qvtest::quote(out.string()));
  }
  static std::string frame(const std::string& block, double xmin, double ymin, double xmax, double ymax) {
    char line[160];
    // Six decimals as in the script, because the two are compared as text: 10, 20, 14.2, 23.5 for
    // VP0 gives "VP0 10.000000 20.000000 14.200000 23.500000".
    std::snprintf(line, sizeof line, "%s %.6f %.6f %.6f %.6f", block.c_str(), xmin, ymin, xmax, ymax);
    return line;
  }

  // GoogleTest builds a new fixture for each test, so narrowing set in one test doesn't reach the
  // next.
  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  // Must stay ahead of doc, so that the document is destroyed before the drawing.
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> doc;
};

// "AB" 3.5 high is 4.2 wide on the host's metric.
constexpr double kWidth = 4.2;
constexpr double kHeight = 3.5;

TEST_F(ViewPointers, APointerIsABlockOfItsPartsAndTheWipeoutComesFirstOnlyWithBackgroundFill) {
  // The counter isn't zeroed between the passes, so the block is VP0 without the fill and VP1 with
  // it.
  for (bool fill : {false, true}) {
    SCOPED_TRACE(fill);
    fresh();
    view = viewsOf(tdoc)->GetItem(0);
    pointer(view, 10, 20);
    backgroundFill(fill);
    const std::vector<OdDbEntityPtr> entities = write();
    // Just the reference: the lines and the text must not appear beside it in model space.
    ASSERT_EQ(entities.size(), 1u);
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entities[0].get());
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->position(), QVGePoint3d(0, 0, 0));
    EXPECT_EQ(reference->rotation(), 0.0);
    EXPECT_EQ(reference->scaleFactors(), QVGeScale3d(1, 1, 1));
    OdDbBlockTableRecordPtr block = blockOf(entities[0]);
    EXPECT_EQ(nameOf(block), fill ? L"VP1" : L"VP0");
    const std::vector<OdDbEntityPtr> inside = entitiesOf(block);
    // Two lines and a text, plus the wipeout when the fill is on.
    ASSERT_EQ(inside.size(), fill ? 4u : 3u);
    // The place matters because entities are drawn in order by default: a wipeout further back
    // would hide the parts drawn before it.
    EXPECT_EQ(isWipeout(inside[0]), fill);
    for (std::size_t i = 1; i < inside.size(); ++i)
      EXPECT_FALSE(isWipeout(inside[i])) << i;
    int lines = 0, texts = 0;
    for (const OdDbEntityPtr& entity : inside) {
      lines += entity->isKindOf(OdDbLine::desc()) ? 1 : 0;
      texts += entity->isKindOf(OdDbMText::desc()) ? 1 : 0;
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(texts, 1);
    // The parts the host broke the pointer into are gone again.
    EXPECT_EQ(tvapi::IDrawingContainerPtr(view)->GetObjects({tvapi::tvAllObj}).size(), 1u);
  }
  EXPECT_EQ(counters::viewpointer::value, 2u);
  // The pointer is a macro object on the host, yet it takes no number from the "U" blocks.
  EXPECT_EQ(counters::macro::value, 0u);
}

TEST_F(ViewPointers, TheWipeoutCoversTheDesignationNarrowedAsItsTexts) {
  QV_REQUIRE_EZDXF();
  // With the correction on, the width becomes 0.96 * 4.2 = 4.032; with it off, the script factor
  // applies as it is, giving 3.36 and 4.2. The right edges are thus 14.032, 13.36 and 14.2, while
  // the height stays the same.
  const struct {
    bool autoCorrection;
    double dimScript;
    double factor;
  } cases[] = {{true, 0.8, 0.96}, {false, 0.8, 0.8}, {false, 1.0, 1.0}};
  backgroundFill(true);
  pointer(view, 10, 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    // Each pass looks for VP0, so the numbering has to start again.
    counters::viewpointer::value = 0;
    settings.GetSettingsDXFDWG().SetNarrowAutoCorrection(c.autoCorrection);
    settings.GetSettingsDXFDWG().SetNarrowDimScript(c.dimScript);
    ASSERT_EQ(write().size(), 1u);
    const std::vector<std::string> expected = {"errors 0", frame("VP0", 10, 20, 10 + c.factor * kWidth, 20 + kHeight)};
    EXPECT_EQ(wipeoutFrames("narrow.dxf"), expected);
  }
}

TEST_F(ViewPointers, TheOutlineGoesThroughTheViewsMatrixAlsoInsideAMacro) {
  QV_REQUIRE_EZDXF();
  for (bool inMacro : {false, true}) {
    SCOPED_TRACE(inMacro);
    counters::viewpointer::value = 0;
    fresh();
    backgroundFill(true);
    tvapi::IViewPtr placed = viewsOf(tdoc)->Add();
    placed->SetX(100);
    placed->SetY(50);
    placed->SetScale(2);
    placed->SetAngle(90);
    placed->Update();
    tvapi::IMacroObjectPtr made = pointer(placed, 10, 20);
    // The outer macro puts the pointer's block one level deeper. The same frame is expected in
    // both passes, so the nesting must not apply the view's matrix a second time.
    if (inMacro)
      group(placed, {tvapi::ITarvenAPIObjectPtr(made), tvapi::ITarvenAPIObjectPtr(line(placed, 0, 0, 1, 0))});
    const std::vector<OdDbEntityPtr> entities = write();
    ASSERT_EQ(entities.size(), 1u);
    if (inMacro) {
      OdDbBlockTableRecordPtr macroBlock = blockOf(entities[0]);
      // This counter is zeroed in SetUp() and not in the loop, which is enough because just the
      // second pass has an outer macro.
      EXPECT_EQ(nameOf(macroBlock), L"U0");
      const std::vector<OdDbEntityPtr> inside = entitiesOf(macroBlock);
      ASSERT_EQ(inside.size(), 2u);
      EXPECT_EQ(nameOf(blockOf(inside[0])), L"VP0");
    }
    // Turned a quarter about the sheet's origin, doubled, moved to (100, 50).
    const std::vector<std::string> expected = {
        "errors 0", frame("VP0", 100 - 2 * (20 + kHeight), 50 + 2 * 10, 100 - 2 * 20, 50 + 2 * (10 + 0.96 * kWidth))};
    // The quarter turn swaps the sides: the text's height runs along x, from 100 - 2 * 23.5 = 53
    // to 60, and its narrowed width along y, from 70 to 50 + 2 * 14.032 = 78.064.
    EXPECT_EQ(wipeoutFrames(inMacro ? "in-macro.dxf" : "placed.dxf"), expected);
  }
}

TEST_F(ViewPointers, ALinkedPointerLendsItsDesignationAndAnEmptyOneGivesNoWipeout) {
  QV_REQUIRE_EZDXF();
  backgroundFill(true);
  // "ABC" at (50, 60): 6.3 wide.
  tvapi::IMacroObjectPtr far = pointer(view, 50, 60, 0, L"ABC");
  // Its own "AB" at (10, 20) doesn't shape the wipeout: the frame is that of the linked "ABC",
  // 0.96 * 6.3 = 6.048 wide, so it ends at x = 56.048.
  pointer(view, 10, 20, 0, L"AB", far);
  // No characters leave nothing to cover, but the block is still written and takes its number,
  // VP2.
  pointer(view, 0, 0, 0, L"");
  ASSERT_EQ(write().size(), 3u);
  const std::vector<std::string> expected = {"errors 0", frame("VP0", 50, 60, 50 + 0.96 * 6.3, 60 + kHeight),
                                             frame("VP1", 50, 60, 50 + 0.96 * 6.3, 60 + kHeight), "VP2 -"};
  EXPECT_EQ(wipeoutFrames("linked.dxf"), expected);
}

TEST_F(ViewPointers, TheNumberingGoesOnInTheNextDrawing) {
  pointer(view, 10, 20);
  ASSERT_EQ(write().size(), 1u);
  // This export has a new database and a new ExpDocument; the number still goes on because the
  // counter belongs to neither.
  const std::vector<OdDbEntityPtr> again = write();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(nameOf(blockOf(again[0])), L"VP1");
}

TEST_F(ViewPointers, AnOutsideReaderFindsTheBlockStartingWithItsWipeout) {
  QV_REQUIRE_EZDXF();
  backgroundFill(true);
  pointer(view, 10, 20);
  pointer(view, 40, 20);
  // Called for the database it leaves in drawing, which is saved below.
  write();
  const fs::path out = path("pointers.dxf");
  drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1027);
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace().query('INSERT'):
    print('INSERT', e.dxf.name, '%g %g' % (e.dxf.insert.x, e.dxf.insert.y), [x.dxftype() for x in doc.blocks[e.dxf.name]])
)";
  // Behind the wipeout the parts stand in the order in which pointer() groups them.
  const std::vector<std::string> expected = {"errors 0", "INSERT VP0 0 0 ['WIPEOUT', 'LINE', 'LINE', 'MTEXT']",
                                             "INSERT VP1 0 0 ['WIPEOUT', 'LINE', 'LINE', 'MTEXT']"};
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(out.string())), expected);
}

}  // namespace
