// Fragment inserts as block references: one block per fragment, filled once
// from the fragment's own document, one reference per insert.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemFrgInsert.h"
#include "ExpTarvenConverter.h"
#include "support/WrittenBlocks.h"

#include <QvPython.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbLine.h>
#include <gmk/Math.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
using exportcore::entitiesOf;
namespace fs = std::filesystem;

// Places fragment inserts in the first view of a drawing document, exports that document through
// ExpDocument into a new drawing and reads the blocks and references back. A test usually chains
// fragment, definition and insert, then calls write, which returns what landed in model space;
// blockOf leads from a reference to its block. The fixture keeps the written drawing, so
// blockNames and the returned entities can be examined until write runs again. One test checks the
// name rule alone without an export, and the last saves a DXF and has ezdxf read it.
class FrgInserts : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    // The counter outlives a test, and the macro test expects its block to be called U0, so each
    // test starts it at zero.
    counters::macro::value = 0;
    settings.GetSettingsDXFDWG().SetExpFrgInsAsBlockRef(true);
    tdoc = newDocument(tvapi::tvDocumentDrawing);
    view = viewsOf(tdoc)->GetItem(0);
    container = tvapi::IDrawingContainerPtr(view);
  }
  // A fragment document of its own file holding one line per entry, saved
  // and closed, so that the export has to open it.
  fs::path fragment(const fs::path& file, int lines) {
    fs::create_directories(file.parent_path());
    tvapi::ITarvenDocumentPtr made = newDocument(tvapi::tvDocumentFragment, false);
    tvapi::IViewPtr fragmentView = viewsOf(made)->GetItem(0);
    // Line i runs from (0, i) to (4, i). The number of lines is also how the tests tell one
    // fragment's block from another's.
    for (int i = 0; i < lines; ++i)
      line(fragmentView, 0, double(i), 4, double(i));
    EXPECT_TRUE(made->SaveAs(file.wstring()));
    EXPECT_TRUE(made->Close(tvapi::tdDoNotSaveChanges));
    // Making the fragment brought another document into play. The tests expect the drawing to be
    // active after the export, so it is made active again here.
    tdoc->Activate();
    return file;
  }
  // The type decides the suffix of the block name: the default, a local fragment, ends in _LOCAL.
  tvapi::IInsertionDefinitionPtr definition(const fs::path& file,
                                            tvapi::tvInsertionTypeEnum type = tvapi::tvTLocalFragment) {
    return tvapi::IInsertionsManagerPtr(tdoc)->AddDefinition(type, L"", file.wstring());
  }
  // The angle is in degrees. An empty name leaves the block to be named after the fragment's file.
  tvapi::IInsertionFragmentPtr insert(const tvapi::IInsertionDefinitionPtr& of, double x, double y, double angle,
                                      double scale, const std::wstring& name = L"") {
    tvapi::IInsertionFragmentPtr made{container->GetInsertionObjects()->Add(of)};
    EXPECT_TRUE(made);
    made->SetPlacement(x, y, angle, false);
    made->SetScale(scale);
    made->SetName(name);
    made->Update();
    return made;
  }
  std::vector<OdDbEntityPtr> write() {
    // The old ExpDocument was built on the old drawing's database, so it has to go before the next
    // line replaces that drawing. On a first call both are null and this does nothing.
    doc.reset();
    drawing = std::make_unique<NewDrawing>();
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    doc->WriteItem(drawing->db, space);
    return entitiesOf(space);
  }
  static OdDbBlockTableRecordPtr blockOf(const OdDbBlockReferencePtr& reference) {
    return OdDbBlockTableRecord::cast(reference->blockTableRecord().safeOpenObject(OdDb::kForRead));
  }
  static std::wstring nameOf(const OdDbBlockTableRecordPtr& block) { return block->getName().c_str(); }
  // The names of the drawing's blocks besides model and paper space.
  std::vector<std::wstring> blockNames() {
    std::vector<std::wstring> names;
    OdDbBlockTablePtr table = OdDbBlockTable::cast(drawing->db->getBlockTableId().safeOpenObject(OdDb::kForRead));
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().safeOpenObject(OdDb::kForRead));
      // Model and paper space are layout blocks that every drawing has. Without them the list can
      // be compared whole, so a block too many fails a test as surely as a missing one.
      if (block && !block->isLayout())
        names.push_back(nameOf(block));
    }
    return names;
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  tvapi::IDrawingContainerPtr container;
  std::unique_ptr<NewDrawing> drawing;
  // Declared after the drawing and so destroyed before it, the same order write keeps by hand.
  std::unique_ptr<ExpDocument> doc;
};

TEST_F(FrgInserts, EachInsertReferencesTheOneBlockFilledOnceFromTheFragment) {
  const tvapi::IInsertionDefinitionPtr bolt = definition(fragment(path("parts/bolt.frw"), 2));
  const struct {
    double x, y, angle, scale;
    // What the reference must carry: the angle in radians, and the scale where it is positive. 0.5
    // stays 0.5, while 0 and -2 both come out as 1, so a negative scale does not mirror the block.
    double rotation, factor;
  } cases[] = {{10, 20, 0, 2, 0, 2},
               {30, 5, 90, 0.5, Math::PI / 2, 0.5},
               // No scale of its own: the reference is not scaled.
               {0, 0, 45, 0, Math::PI / 4, 1},
               {-3, 4, 180, -2, Math::PI, 1}};
  for (const auto& c : cases)
    insert(bolt, c.x, c.y, c.angle, c.scale, L"Bolt");
  // Counted after the fragment was saved and closed, so a fragment the export left open would show
  // as one more document.
  const std::size_t documents = app().GetDocuments()->GetCount();
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), std::size(cases));
  OdDbObjectId block;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    SCOPED_TRACE(i);
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entities[i].get());
    ASSERT_TRUE(reference);
    if (i == 0)
      block = reference->blockTableRecord();
    // The first reference sets the block, and the other three must point to the same one.
    EXPECT_EQ(reference->blockTableRecord(), block);
    EXPECT_EQ(reference->position(), QVGePoint3d(cases[i].x, cases[i].y, 0));
    EXPECT_NEAR(reference->rotation(), cases[i].rotation, 1e-12);
    // The scale applies in the plane only; z stays 1.
    EXPECT_EQ(reference->scaleFactors(), QVGeScale3d(cases[i].factor, cases[i].factor, 1));
  }
  OdDbBlockTableRecordPtr fragmentBlock = blockOf(OdDbBlockReference::cast(entities[0].get()));
  EXPECT_EQ(nameOf(fragmentBlock), L"Bolt_LOCAL");
  const std::vector<OdDbEntityPtr> inside = entitiesOf(fragmentBlock);
  ASSERT_EQ(inside.size(), 2u);
  OdDbLinePtr second = OdDbLine::cast(inside[1].get());
  ASSERT_TRUE(second);
  // The second line of the fragment is the one at y = 1. Its end is unscaled, since the scale
  // belongs to the reference and not to the block.
  EXPECT_EQ(second->endPoint(), QVGePoint3d(4, 1, 0));
  EXPECT_EQ(blockNames(), std::vector<std::wstring>{L"Bolt_LOCAL"});
  // The fragment opened for the export is closed again, the drawing active.
  EXPECT_EQ(app().GetDocuments()->GetCount(), documents);
  // Looked up by path as well, because an equal count would not show which documents are open.
  EXPECT_EQ(app().GetDocuments()->Find(path("parts/bolt.frw").wstring()), nullptr);
  EXPECT_TRUE(tdoc->IsActive());
}

TEST_F(FrgInserts, AFragmentOpenBeforeTheExportStaysOpen) {
  const fs::path file = fragment(path("nut.frw"), 1);
  // The helper closed the file after saving it, so it is opened again here. The export may close
  // only what it opened itself.
  ASSERT_TRUE(app().GetDocuments()->Open(file.wstring(), false, false));
  tdoc->Activate();
  insert(definition(file), 1, 1, 0, 1);
  write();
  EXPECT_NE(app().GetDocuments()->Find(file.wstring()), nullptr);
  EXPECT_TRUE(tdoc->IsActive());
}

TEST_F(FrgInserts, BlockNamesReplaceRefusedCharactersAndTellTheInsertionType) {
  // Built from null pointers: the name rule works from the insertion type and the name alone.
  const ExpPrimaryItemFrgInsert item(nullptr, nullptr, nullptr, nullptr, nullptr);
  const struct {
    int type;
    const wchar_t* name;
    const wchar_t* block;
  } cases[] = {{tvapi::tvTLocalFragment, L"Bolt: M8/short", L"Bolt_ M8_short_LOCAL"},
               {tvapi::tvTReferenceFragment, L"plate", L"plate_EXTERNAL"},
               {tvapi::tvTBodyFragment, L"body", L"body"},
               {tvapi::tvTUnknown, L"a<b>c/d\\e\"f:g;h?i,j*k|l=m'n", L"a_b_c_d_e_f_g_h_i_j_k_l_m_n"}};
  for (const auto& c : cases) {
    std::wstring name = c.name;
    item.CorrectBlockName(c.type, name);
    EXPECT_EQ(name, c.block) << c.name;
  }
}

TEST_F(FrgInserts, FragmentsOfEqualFileNamesInTwoFoldersKeepBlocksOfTheirOwn) {
  // Without names of their own the inserts are named by their files.
  insert(definition(fragment(path("a/part.frw"), 1)), 0, 0, 0, 1);
  // One line in a/part.frw and two in b/part.frw: the counts below show that each reference leads
  // to its own fragment, not merely that there are two blocks.
  insert(definition(fragment(path("b/part.frw"), 2)), 0, 0, 0, 1);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 2u);
  OdDbBlockTableRecordPtr first = blockOf(OdDbBlockReference::cast(entities[0].get()));
  OdDbBlockTableRecordPtr second = blockOf(OdDbBlockReference::cast(entities[1].get()));
  EXPECT_NE(first->objectId(), second->objectId());
  EXPECT_NE(nameOf(first), nameOf(second));
  EXPECT_EQ(entitiesOf(first).size(), 1u);
  EXPECT_EQ(entitiesOf(second).size(), 2u);
}

TEST_F(FrgInserts, AFragmentNamedLikeABlockOfTheExportGetsANameOfItsOwn) {
  tvapi::IMacroObjectPtr macro = container->GetMacroObjects()->Add(false);
  macro->Update();
  // The line now belongs to the macro, so model space ends up with two references and no loose
  // line beside them.
  ASSERT_TRUE(macro->AddObjects({tvapi::ITarvenAPIObjectPtr(line(view, 0, 0, 1, 0))}));
  // A body fragment gets no suffix, so its name stays U0 and meets the macro's block. As a local
  // fragment it would be U0_LOCAL and never collide.
  insert(definition(fragment(path("u.frw"), 2), tvapi::tvTBodyFragment), 0, 0, 0, 1, L"U0");
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 2u);
  OdDbBlockTableRecordPtr macroBlock = blockOf(OdDbBlockReference::cast(entities[0].get()));
  OdDbBlockTableRecordPtr fragmentBlock = blockOf(OdDbBlockReference::cast(entities[1].get()));
  EXPECT_EQ(nameOf(macroBlock), L"U0");
  // The block that comes second gives way and takes _2. The line counts below prove that neither
  // block was filled with the other's content.
  EXPECT_EQ(nameOf(fragmentBlock), L"U0_2");
  EXPECT_EQ(entitiesOf(macroBlock).size(), 1u);
  EXPECT_EQ(entitiesOf(fragmentBlock).size(), 2u);
}

TEST_F(FrgInserts, WithTheSettingOffNoFragmentBlockIsMade) {
  // Undoes what SetUp switched on. Only the absence of blocks is checked, not what is written in
  // place of the reference.
  settings.GetSettingsDXFDWG().SetExpFrgInsAsBlockRef(false);
  insert(definition(fragment(path("off.frw"), 1)), 5, 5, 0, 1, L"Off");
  write();
  EXPECT_TRUE(blockNames().empty()) << ::testing::PrintToString(blockNames());
}

TEST_F(FrgInserts, AnOutsideReaderFindsOneLocalBlockWithItsInserts) {
  QV_REQUIRE_EZDXF();
  const tvapi::IInsertionDefinitionPtr bolt = definition(fragment(path("bolt.frw"), 1));
  insert(bolt, 0, 0, 0, 1, L"Bolt");
  insert(bolt, 10, 0, 90, 2, L"Bolt");
  insert(bolt, 20, 0, 0, 1, L"Bolt");
  write();
  const fs::path out = path("fragments.dxf");
  drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1024);
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
local = [b.name for b in doc.blocks if b.name.endswith('_LOCAL')]
print('blocks', local)
for name in local:
    print(name, [e.dxftype() for e in doc.blocks.get(name)])
for e in doc.modelspace().query('INSERT'):
    print('INSERT', e.dxf.name, round(float(e.dxf.insert.x), 6), round(float(e.dxf.rotation), 6), round(float(e.dxf.xscale), 6))
)";
  // The file holds rotations in degrees, so the second insert reads 90 here where the reference
  // itself reports half of pi.
  const std::vector<std::string> expected = {"errors 0",
                                             "blocks ['Bolt_LOCAL']",
                                             "Bolt_LOCAL ['LINE']",
                                             "INSERT Bolt_LOCAL 0.0 0.0 1.0",
                                             "INSERT Bolt_LOCAL 10.0 90.0 2.0",
                                             "INSERT Bolt_LOCAL 20.0 0.0 1.0"};
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(out.string())), expected);
}

}  // namespace
