// Macro objects: a block of their own with one reference, nested macros as
// nested blocks, and attribute definitions placed below what the block
// holds.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemMacro.h"
#include "ExpTarvenConverter.h"
#include "support/WrittenBlocks.h"

#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbMText.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
using exportcore::entitiesOf;

// Tests use this fixture in two ways. Some build macros in the host's view and call write() to
// export the whole document; others make a block with newBlock() and call AddAttributes and
// SetAttributes on it directly, without a macro. Both ways share the drawing member.
class MacroItems : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    // The tests expect the block names U0 and U1 and an exact count, so numbering has to start at
    // 0 each time.
    counters::macro::value = 0;
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    container = tvapi::IDrawingContainerPtr(view);
  }
  // Exports into a new drawing and returns what model space holds, in order. The old document is
  // dropped first, as it was built on the database of the drawing being replaced.
  std::vector<OdDbEntityPtr> write() {
    doc.reset();
    drawing = std::make_unique<NewDrawing>();
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    OdDbBlockTableRecordPtr space = modelSpace();
    doc->WriteItem(drawing->db, space);
    return entitiesOf(space);
  }
  // A drawing must already exist, made by write() or newBlock().
  OdDbBlockTableRecordPtr modelSpace() {
    return OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }
  // For an entity that is no block reference, this records a failure and returns null, so callers
  // check the result with ASSERT_TRUE before using it.
  OdDbBlockTableRecordPtr blockOf(const OdDbEntityPtr& entity) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity.get());
    EXPECT_TRUE(reference);
    return reference ? OdDbBlockTableRecord::cast(reference->blockTableRecord().safeOpenObject(OdDb::kForWrite))
                     : OdDbBlockTableRecordPtr();
  }
  // The members must already exist in the view. Once added they no longer count among the
  // container's own objects, which the first test relies on when it counts them.
  tvapi::IMacroObjectPtr macro(const std::vector<tvapi::ITarvenAPIObjectPtr>& members) {
    tvapi::IMacroObjectPtr made = container->GetMacroObjects()->Add(false);
    made->Update();
    EXPECT_TRUE(made->AddObjects(members));
    return made;
  }
  // A block of the drawing, with a line from (5, 7) to (9, 9) when asked.
  OdDbBlockTableRecordPtr newBlock(bool withLine) {
    // The drawing is made on first use and then kept, so blocks made one after the other in a test
    // land in the same drawing.
    if (!drawing)
      drawing = std::make_unique<NewDrawing>();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    // There is one fixed name per kind, so a test should ask for each kind only once in the same
    // drawing.
    block->setName(OdString(withLine ? L"Held" : L"Empty"));
    OdDbBlockTablePtr table = OdDbBlockTable::cast(drawing->db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    // The block joins the table before anything is appended to it; its object id, which a
    // reference needs later, comes from being in the database.
    EXPECT_TRUE(table->add(block.get()).isValid());
    if (withLine) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(QVGePoint3d(5, 7, 0));
      line->setEndPoint(QVGePoint3d(9, 9, 0));
      EXPECT_TRUE(block->appendOdDbEntity(line.get()).isValid());
    }
    return block;
  }
  static std::vector<OdDbAttributeDefinitionPtr> definitionsOf(const OdDbBlockTableRecordPtr& block) {
    std::vector<OdDbAttributeDefinitionPtr> found;
    for (const OdDbEntityPtr& entity : entitiesOf(block))
      if (auto* definition = dynamic_cast<OdDbAttributeDefinition*>(entity.get()))
        found.push_back(OdDbAttributeDefinitionPtr(definition));
    return found;
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  tvapi::IDrawingContainerPtr container;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> doc;
};

// Three lines are drawn and two of them go into the macro, so model space must hold the reference
// and the free line, in that order.
TEST_F(MacroItems, AMacroIsABlockOfItsObjectsReferencedOnceAtTheOrigin) {
  tvapi::IMacroObjectPtr made =
      macro({tvapi::ITarvenAPIObjectPtr(line(view, 0, 0, 4, 0)), tvapi::ITarvenAPIObjectPtr(line(view, 4, 0, 4, 3))});
  line(view, 10, 10, 11, 11);
  const std::vector<OdDbEntityPtr> entities = write();
  // The macro's lines are drawn only through its block.
  ASSERT_EQ(entities.size(), 2u);
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entities[0].get());
  ASSERT_TRUE(reference);
  EXPECT_EQ(reference->position(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(reference->rotation(), 0.0);
  EXPECT_TRUE(reference->attributeIterator()->done());
  OdDbBlockTableRecordPtr block = blockOf(entities[0]);
  ASSERT_TRUE(block);
  EXPECT_EQ(std::wstring(block->getName().c_str()), L"U0");
  EXPECT_FALSE(block->hasAttributeDefinitions());
  const std::vector<OdDbEntityPtr> inside = entitiesOf(block);
  ASSERT_EQ(inside.size(), 2u);
  OdDbLinePtr first = OdDbLine::cast(inside[0].get());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->endPoint(), QVGePoint3d(4, 0, 0));
  EXPECT_TRUE(OdDbLine::cast(entities[1].get()));
  // One macro uses up exactly one number, which shows that its block was made once.
  EXPECT_EQ(counters::macro::value, 1u);
  // The copies the host broke the macro into are gone again.
  EXPECT_EQ(container->GetObjects({tvapi::tvAllObj}).size(), 2u);
}

// The inner macro is created first in the host, yet the outer block is U0 and the nested one U1:
// numbers are handed out in the order of writing, where the outer macro takes its number before
// its members are written.
TEST_F(MacroItems, AMacroInsideAMacroIsAReferenceInsideTheOuterBlock) {
  tvapi::IMacroObjectPtr inner = macro({tvapi::ITarvenAPIObjectPtr(line(view, 0, 0, 1, 0))});
  macro({tvapi::ITarvenAPIObjectPtr(inner), tvapi::ITarvenAPIObjectPtr(line(view, 0, 0, 0, 1))});
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  OdDbBlockTableRecordPtr outer = blockOf(entities[0]);
  ASSERT_TRUE(outer);
  const std::vector<OdDbEntityPtr> inside = entitiesOf(outer);
  ASSERT_EQ(inside.size(), 2u);
  // The inner macro was given as the first member, so its reference comes before the line.
  OdDbBlockTableRecordPtr nested = blockOf(inside[0]);
  ASSERT_TRUE(nested);
  EXPECT_EQ(std::wstring(outer->getName().c_str()), L"U0");
  EXPECT_EQ(std::wstring(nested->getName().c_str()), L"U1");
  ASSERT_EQ(entitiesOf(nested).size(), 1u);
  EXPECT_TRUE(OdDbLine::cast(inside[1].get()));
}

// The column of definitions starts at the lower left corner of what the block holds. For the line
// from (5, 7) to (9, 9) they lie at (5, -3), (5, -13) and (5, -23); for the empty block at (0,
// -10), (0, -20) and (0, -30).
TEST_F(MacroItems, AttributeDefinitionsAreInvisibleSortedByTagAndTenApartBelowTheBlock) {
  const struct {
    bool withLine;
    double x, y;
  } cases[] = {{true, 5, 7},
               // An empty block has no extents: the origin, not a corner at 1e20.
               {false, 0, 0}};
  for (const auto& c : cases) {
    OdDbBlockTableRecordPtr block = newBlock(c.withLine);
    // The item has no macro behind it, which is enough here because AddAttributes is handed both
    // the block and the values.
    ExpPrimaryItemMacro item(nullptr, nullptr, nullptr, nullptr, nullptr);
    // The values are given out of order, so the expected sequence can only come from sorting by
    // tag.
    AttrContainer attributes = {{OdString(L"gamma"), OdString(L"3"), OdString(L"Row 1"), false},
                                {OdString(L"Alpha"), OdString(L"1"), OdString(), false},
                                {OdString(L"beta"), OdString(L"2"), OdString(L"Row 2"), false}};
    item.AddAttributes(block, attributes);
    const std::vector<OdDbAttributeDefinitionPtr> definitions = definitionsOf(block);
    ASSERT_EQ(definitions.size(), 3u) << c.withLine;
    const wchar_t* tags[] = {L"ALPHA", L"BETA", L"GAMMA"};
    const wchar_t* values[] = {L"1", L"2", L"3"};
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      // Tags are compared in upper case, so the check is on their order and not on how their case
      // is stored.
      EXPECT_EQ(std::wstring(definitions[i]->tag().makeUpper().c_str()), tags[i]);
      EXPECT_EQ(std::wstring(definitions[i]->textString().c_str()), values[i]);
      EXPECT_TRUE(definitions[i]->isInvisible());
      EXPECT_TRUE(definitions[i]->lockPositionInBlock());
      EXPECT_DOUBLE_EQ(definitions[i]->height(), 2.5);
      EXPECT_EQ(definitions[i]->horizontalMode(), OdDb::kTextLeft);
      EXPECT_EQ(definitions[i]->position(), QVGePoint3d(c.x, c.y - 10.0 * double(i + 1), 0));
    }
  }
}

// Covers both halves of the work on one block: AddAttributes makes the definitions, and
// SetAttributes then gives the reference one attribute for each of them.
TEST_F(MacroItems, AMultilineValueIsAMultilineDefinitionAndTheReferenceCopiesEachDefinition) {
  OdDbBlockTableRecordPtr block = newBlock(false);
  ExpPrimaryItemMacro item(nullptr, nullptr, nullptr, nullptr, nullptr);
  AttrContainer attributes = {{OdString(L"Note"), OdString(L"first\\Psecond"), OdString(), true},
                              {OdString(L"Part"), OdString(L"A-1"), OdString(L"Part no"), false}};
  item.AddAttributes(block, attributes);
  const std::vector<OdDbAttributeDefinitionPtr> definitions = definitionsOf(block);
  ASSERT_EQ(definitions.size(), 2u);
  ASSERT_TRUE(definitions[0]->isMTextAttributeDefinition());
  EXPECT_EQ(std::wstring(definitions[0]->getMTextAttributeDefinition()->contents().c_str()), L"first\\Psecond");
  // The next one goes below the taller text.
  EXPECT_LE(definitions[1]->position().y, -20.0);

  // The reference is tied to its block and appended to model space before SetAttributes runs. The
  // modelSpace() call works without write() because newBlock() has already made the drawing.
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(block->objectId());
  ASSERT_TRUE(modelSpace()->appendOdDbEntity(reference.get()).isValid());
  item.SetAttributes(block, reference);
  std::vector<OdDbAttributePtr> copied;
  for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step())
    copied.push_back(reference->openAttribute(it->objectId(), OdDb::kForRead));
  ASSERT_EQ(copied.size(), 2u);
  // The multiline kind has to survive the copying, not just the text.
  EXPECT_TRUE(copied[0]->isMTextAttribute());
  EXPECT_EQ(std::wstring(copied[1]->tag().c_str()), L"Part");
  EXPECT_EQ(std::wstring(copied[1]->textString().c_str()), L"A-1");
  EXPECT_TRUE(copied[1]->isInvisible());
  // The block is referenced at its default place, so each attribute should lie exactly where its
  // definition does.
  EXPECT_EQ(copied[1]->position(), definitions[1]->position());
}

}  // namespace
