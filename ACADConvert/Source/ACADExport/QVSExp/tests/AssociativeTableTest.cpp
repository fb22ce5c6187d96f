// Associative tables: drawn as their parts in one "Table%d" block with one
// reference, whatever kind of table and however many parts.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemAssociativeTable.h"
#include "ExpItems/ExpSampleItemCurve.h"
#include "ExpTarvenConverter.h"
#include "support/WrittenBlocks.h"

#include <QvPython.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbLine.h>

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

class AssociativeTables : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    // The counters outlive a single test, so they are set back here; otherwise the block names
    // would depend on which tests ran before.
    counters::associative_table::value = 0;
    counters::macro::value = 0;
    tdoc = newDocument(tvapi::tvDocumentDrawing);
    view = viewsOf(tdoc)->GetItem(0);
  }
  // A table of that kind drawn as `rows` horizontal rules.
  tvapi::IMacroObjectPtr table(int kind, int rows, double x = 0) {
    // The rules lie 8 apart going down from y = 0, each 60 long: three rows give y = 0, -8 and
    // -16. The number of rows is thus the number of parts the export should find.
    std::vector<tvapi::ITarvenAPIObjectPtr> rules;
    for (int i = 0; i < rows; ++i)
      rules.emplace_back(line(view, x, -8.0 * i, x + 60, -8.0 * i));
    tvapi::IMacroObjectPtr made = tvapi::IDrawingContainerPtr(view)->GetMacroObjects()->Add(false);
    made->Update();
    EXPECT_TRUE(made->AddObjects(rules));
    // Up to here the macro is an ordinary one holding lines; the kind set here is what has it
    // exported as a table.
    tvhost::SetMacroKind(made, kind);
    return made;
  }
  std::vector<OdDbEntityPtr> write() {
    // The old document was built on the old drawing's database, so it is released before that
    // drawing. Both are made anew, so the returned entities come from this call alone.
    doc.reset();
    drawing.reset();
    drawing = std::make_unique<NewDrawing>();
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    // Opened for writing because the document appends its entities to this record.
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    doc->WriteItem(drawing->db, space);
    return entitiesOf(space);
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> doc;
};

TEST_F(AssociativeTables, EveryKindOfTableIsOneReferenceToABlockOfAllItsParts) {
  const struct {
    int kind;
    int rows;
  } cases[] = {{tvapi::tvReportTable, 1}, {tvapi::tvReportTable, 4}, {tvapi::tvEmbodimentsTable, 3},
               {tvapi::tvArrayParamTable, 2}};
  // Runs on through the cases, as the counter behind the block names is not reset between them:
  // the four tables become Table0 to Table3.
  unsigned number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SCOPED_TRACE(c.rows);
    // The export is not handed a Tarven document, so the previous one is closed first to leave the
    // new table as the one to be written.
    EXPECT_TRUE(tdoc->Close(tvapi::tdDoNotSaveChanges));
    tdoc = newDocument(tvapi::tvDocumentDrawing);
    view = viewsOf(tdoc)->GetItem(0);
    table(c.kind, c.rows);
    const std::vector<OdDbEntityPtr> entities = write();
    // The space holds the reference alone; a table with four rules still adds one entity here and
    // four to its block.
    ASSERT_EQ(entities.size(), 1u);
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entities[0].get());
    ASSERT_TRUE(reference);
    // The reference neither moves, turns nor scales the block, so the parts keep their sheet
    // coordinates inside it.
    EXPECT_EQ(reference->position(), QVGePoint3d(0, 0, 0));
    EXPECT_EQ(reference->rotation(), 0.0);
    EXPECT_EQ(reference->scaleFactors(), QVGeScale3d(1, 1, 1));
    OdDbBlockTableRecordPtr block = blockOf(entities[0]);
    // The numbers go on from drawing to drawing.
    EXPECT_EQ(nameOf(block), L"Table" + std::to_wstring(number++));
    const std::vector<OdDbEntityPtr> inside = entitiesOf(block);
    ASSERT_EQ(inside.size(), std::size_t(c.rows));
    for (const OdDbEntityPtr& entity : inside)
      EXPECT_TRUE(entity->isKindOf(OdDbLine::desc()));
    // The parts the host broke the table into are gone again.
    EXPECT_EQ(tvapi::IDrawingContainerPtr(view)->GetObjects({tvapi::tvAllObj}).size(), 1u);
  }
  // Each table took one number of its own counter, and none was taken from the counter of ordinary
  // macros.
  EXPECT_EQ(counters::associative_table::value, number);
  EXPECT_EQ(counters::macro::value, 0u);
}

TEST_F(AssociativeTables, ThePartsArePlainObjectsWhateverKindTheTableCarries) {
  const tvapi::IMacroObjectPtr made = table(tvapi::tvReportTable, 3);
  drawing = std::make_unique<NewDrawing>();
  doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
  // The kind asked of the factory varies while the object stays the same; the item and its parts
  // must answer olc_End in each pass.
  for (ExpLACParam::ObjLAC asked : {ExpLACParam::olc_End, ExpLACParam::olc_Dimension, ExpLACParam::olc_Text}) {
    SCOPED_TRACE(int(asked));
    // The factory returns a raw pointer that the caller has to delete, hence the unique_ptr. A new
    // item is made in each pass, so the count of three parts below does not add up from pass to
    // pass.
    std::unique_ptr<ExpEntityItemBase> item(ExpPrimaryItemFactory::CreateInstance(
        tvapi::IAPIObjectPtr(made), doc.get(), doc.get(), doc.get(), doc.get(), asked));
    auto* tableItem = dynamic_cast<ExpPrimaryItemAssociativeTable*>(item.get());
    ASSERT_TRUE(tableItem);
    EXPECT_EQ(tableItem->GetObjType(), ExpLACParam::olc_End);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    // Decompose is called directly instead of WriteItem, so that the parts can be examined through
    // Items before they are written.
    ASSERT_TRUE(tableItem->Decompose(drawing->db, space));
    ASSERT_EQ(tableItem->Items().size(), 3u);
    for (ExpEntityItemBase* part : tableItem->Items()) {
      auto* sample = dynamic_cast<ExpSampleItemBase*>(part);
      ASSERT_TRUE(sample);
      EXPECT_EQ(sample->GetObjType(), ExpLACParam::olc_End);
      EXPECT_EQ(sample->GetExpObjState(), ExpEntityItemBase::st_decompResult);
      // Unlike a view pointer's parts, a table's keep the view's breaks.
      EXPECT_TRUE(sample->GetUseViewBreaker());
    }
  }
}

TEST_F(AssociativeTables, AnOutsideReaderFindsTheTableBlocks) {
  QV_REQUIRE_EZDXF();
  table(tvapi::tvReportTable, 3);
  // This table starts at x = 100, yet its reference is expected at 0 0: the offset stays in the
  // coordinates of the lines in the block.
  table(tvapi::tvEmbodimentsTable, 2, 100);
  write();
  const fs::path out = path("tables.dxf");
  drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1027);
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    print(e.dxftype(), e.dxf.name, '%g %g' % (e.dxf.insert.x, e.dxf.insert.y), [x.dxftype() for x in doc.blocks[e.dxf.name]])
)";
  // SetUp reset the counter, so the first table is Table0 with three lines and the second Table1
  // with two.
  const std::vector<std::string> expected = {"errors 0", "INSERT Table0 0 0 ['LINE', 'LINE', 'LINE']",
                                             "INSERT Table1 0 0 ['LINE', 'LINE']"};
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(out.string())), expected);
}

}  // namespace
