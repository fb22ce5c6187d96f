// Macro attributes read from the host: each value an invisible attribute
// definition of the macro's block and an attribute of its reference.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemMacro.h"
#include "ExpTarvenConverter.h"

#include <QvPython.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbMText.h>
#include <tvapi/Attributes.h>
#include <tvhost/Host.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
namespace fs = std::filesystem;

// The fixture holds a drawing with one macro around a line from (0, 0) to (4, 2). Tests attach
// attributes to the macro and call write(), which exports the document and fills reference and
// block. Both definitions() and attributes() read those two members, so they may be called only
// after write().
class MacroAttributes : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    // Block names are numbered from this shared counter. Without the reset, the name U0 that the
    // outside reader looks up would depend on which tests ran before.
    counters::macro::value = 0;
    // This text is the template for the prompts of table cells. It is set again for every test
    // because the template test replaces it.
    tvhost::SetResourceText(L"QVSExport", 56, L"%s, row %d");
    tdoc = newDocument(tvapi::tvDocumentDrawing);
    view = viewsOf(tdoc)->GetItem(0);
    container = tvapi::IDrawingContainerPtr(view);
    manager = tvapi::IAttributesManagerPtr(tdoc);
    ASSERT_TRUE(manager);
    macro = container->GetMacroObjects()->Add(false);
    macro->Update();
    EXPECT_TRUE(macro->AddObjects({tvapi::ITarvenAPIObjectPtr(line(view, 0, 0, 4, 2))}));
  }
  // Gives the macro an attribute that is no table, with its value in cell (0, 0). Cell type 1
  // means that the value is in property; the list test uses type 2 with properties instead.
  tvapi::IAttributePtr single(tvapi::tvAttributeTypeEnum kind, const std::wstring& name,
                              const tvapi::PropertyValue& value) {
    tvapi::IAttributePtr made = manager->AddAttribute(tvapi::ITarvenAPIObjectPtr(macro),
                                                      manager->AddAttributeType(kind, name), 0);
    EXPECT_TRUE(made);
    tvapi::AttributeValue cell;
    cell.type = 1;
    cell.property = value;
    EXPECT_TRUE(made->SetValue(0, 0, cell));
    return made;
  }
  // The macro's block and reference as written into model space.
  void write() {
    // The old document was built on the old drawing's database, so it has to go before that
    // drawing is replaced.
    doc.reset();
    drawing = std::make_unique<NewDrawing>();
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    doc->WriteItem(drawing->db, space);
    OdDbObjectIteratorPtr it = space->newIterator();
    ASSERT_FALSE(it->done());
    // The macro is the only thing in the view outside a block, so the first entity of model space
    // must be its reference.
    reference = OdDbBlockReference::cast(it->entity().get());
    ASSERT_TRUE(reference);
    block = OdDbBlockTableRecord::cast(reference->blockTableRecord().safeOpenObject(OdDb::kForRead));
    ASSERT_TRUE(block);
  }
  // Returns the definitions in the order the block holds them. The cast passes over other
  // entities, such as the macro's line.
  std::vector<OdDbAttributeDefinitionPtr> definitions() const {
    std::vector<OdDbAttributeDefinitionPtr> found;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      if (auto* definition = dynamic_cast<OdDbAttributeDefinition*>(it->entity().get()))
        found.push_back(OdDbAttributeDefinitionPtr(definition));
    return found;
  }
  // The attributes belong to the reference, not to the block, and are opened one by one through
  // their ids.
  std::vector<OdDbAttributePtr> attributes() const {
    std::vector<OdDbAttributePtr> found;
    for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step())
      found.push_back(reference->openAttribute(it->objectId(), OdDb::kForRead));
    return found;
  }
  static std::wstring str(const OdString& text) { return text.c_str(); }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  tvapi::IDrawingContainerPtr container;
  tvapi::IAttributesManagerPtr manager;
  tvapi::IMacroObjectPtr macro;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> doc;
  OdDbBlockReferencePtr reference;
  OdDbBlockTableRecordPtr block;
};

// The attribute type's name becomes the tag, trimmed at both ends: "  Mass " gives "Mass". Only
// the pair of carriage return and line feed becomes the paragraph code \P and makes the value
// multiline. The number 2.5 is written with six decimals.
TEST_F(MacroAttributes, SingleValuesAreTaggedByTheirTypeTrimmedWithLineBreaksAsParagraphs) {
  const struct {
    tvapi::tvAttributeTypeEnum kind;
    const wchar_t* type;
    tvapi::PropertyValue value;
    const wchar_t* tag;
    const wchar_t* text;
    bool multiline;
  } cases[] = {{tvapi::tvATString, L"Note", L"first\r\nsecond", L"Note", L"first\\Psecond", true},
               // A lone line feed or carriage return is no paragraph break.
               {tvapi::tvATString, L"Plain", L"a\nb\rc", L"Plain", L"a\nb\rc", false},
               {tvapi::tvATDouble, L"  Mass ", 2.5, L"Mass", L"2.500000", false}};
  for (const auto& c : cases)
    single(c.kind, c.type, c.value);
  // Without a kind the attribute is passed over.
  single(tvapi::tvATUnknown, L"Ignored", L"x");
  write();
  const std::vector<OdDbAttributeDefinitionPtr> found = definitions();
  // Four attributes were added but three are expected, as the one of unknown kind leaves no
  // definition.
  ASSERT_EQ(found.size(), std::size(cases));
  // Sorted by tag: Mass, Note, Plain.
  const std::size_t order[] = {2, 0, 1};
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto& c = cases[order[i]];
    SCOPED_TRACE(i);
    EXPECT_EQ(str(found[i]->tag()), c.tag);
    EXPECT_TRUE(found[i]->isInvisible());
    EXPECT_EQ(found[i]->isMTextAttributeDefinition(), c.multiline);
    // The text of a multiline definition is read from its embedded MText, that of the others from
    // the plain text string.
    EXPECT_EQ(c.multiline ? str(found[i]->getMTextAttributeDefinition()->contents()) : str(found[i]->textString()),
              c.text);
  }
  // The macro's line lies at (0, 0) and above: the first definition is 10 below.
  EXPECT_EQ(found[0]->position(), QVGePoint3d(0, -10, 0));
  // The reference's attributes run parallel to the block's definitions, so they can be compared by
  // index.
  const std::vector<OdDbAttributePtr> copied = attributes();
  ASSERT_EQ(copied.size(), found.size());
  for (std::size_t i = 0; i < copied.size(); ++i) {
    EXPECT_EQ(str(copied[i]->tag()), str(found[i]->tag()));
    EXPECT_TRUE(copied[i]->isInvisible());
    EXPECT_EQ(copied[i]->position(), found[i]->position());
  }
  // Index 1 is Note, the multiline value; its attribute must be multiline as well.
  EXPECT_TRUE(copied[1]->isMTextAttribute());
}

// Three of the four columns hold values, so two rows give six definitions. The prompt comes from
// the template, filled with the type's name and a row number that starts at 1.
TEST_F(MacroAttributes, ATableGivesOneDefinitionPerCellOfItsValueColumnsPromptedByTypeAndRow) {
  tvapi::IAttributeTypePtr type = manager->AddAttributeType(tvapi::tvATFixedTable, L"Parts");
  ASSERT_TRUE(type->AddColumn(L"Pos", tvapi::tvValueTypeString));
  // A record column is no value column: its cells are filled below but must yield no definition.
  ASSERT_TRUE(type->AddColumn(L"Link", tvapi::tvValueTypeRecord));
  // The trailing space checks that column names are trimmed like type names.
  ASSERT_TRUE(type->AddColumn(L"Code ", tvapi::tvValueTypeString));
  // Written in lower case on purpose: a sort that minds case would put "amount" after "Code" and
  // "Pos".
  ASSERT_TRUE(type->AddColumn(L"amount", tvapi::tvValueTypeString));
  tvapi::IAttributePtr table = manager->AddAttribute(tvapi::ITarvenAPIObjectPtr(macro), type, 2);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->GetColumnCount(), 4);
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 4; ++column) {
      tvapi::AttributeValue cell;
      cell.type = 1;
      // Each text names its own cell, counted from 0, so a mixed-up row or column shows at once.
      // "r1c2" is the second row of the Code column, whose prompt says row 2.
      cell.property = tvapi::PropertyValue(L"r" + std::to_wstring(row) + L"c" + std::to_wstring(column));
      ASSERT_TRUE(table->SetValue(row, column, cell));
    }
  write();
  const std::vector<OdDbAttributeDefinitionPtr> found = definitions();
  ASSERT_EQ(found.size(), 6u);
  // By tag, whatever the case; rows of one column in their order.
  const struct {
    const wchar_t* tag;
    const wchar_t* prompt;
    const wchar_t* text;
  } expected[] = {{L"amount", L"Parts, row 1", L"r0c3"}, {L"amount", L"Parts, row 2", L"r1c3"},
                  {L"Code", L"Parts, row 1", L"r0c2"},   {L"Code", L"Parts, row 2", L"r1c2"},
                  {L"Pos", L"Parts, row 1", L"r0c0"},    {L"Pos", L"Parts, row 2", L"r1c0"}};
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(str(found[i]->tag()), expected[i].tag);
    EXPECT_EQ(str(found[i]->textString()), expected[i].text);
    // Each definition lies 10 below the one before, so the sixth, with i = 5, is at y = -60.
    EXPECT_EQ(found[i]->position(), QVGePoint3d(0, -10.0 * double(i + 1), 0));
  }
  EXPECT_EQ(attributes().size(), 6u);
  // As read: column by column, each row in order, the prompts naming both.
  ExpPrimaryItemMacro item(tvapi::IAPIObjectPtr(macro), nullptr, nullptr, nullptr, nullptr);
  AttrContainer read;
  ASSERT_TRUE(item.GetMacroAttributes(read));
  ASSERT_EQ(read.size(), 6u);
  // Maps the order of reading to the sorted table above: read[0] is Pos in row 1, which is
  // expected[4], and read[4] is amount in row 1, which is expected[0]. The sorting thus happens
  // after GetMacroAttributes, not in it.
  const std::size_t order[] = {4, 5, 2, 3, 0, 1};
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(str(read[i].strName), expected[order[i]].tag) << i;
    EXPECT_EQ(str(read[i].strPromt), expected[order[i]].prompt) << i;
    EXPECT_FALSE(read[i].bMultiLine);
  }
}

// The first string conversion takes the type's name and the first integer conversion the row; a
// doubled percent sign becomes one. In "%n%s %x %d %d %s" the name T and the row 1 are used up
// once, so the later "%d" and "%s" stay as text, as do "%n" and "%x".
TEST_F(MacroAttributes, ThePromptTemplateIsFilledWithoutFormattingTheHostsText) {
  const struct {
    const wchar_t* format;
    const wchar_t* prompt;
  } cases[] = {{L"%s row %d", L"T row 1"},
               {L"%ls/%i 100%%", L"T/1 100%"},
               // Conversions beyond the two values stay as written.
               {L"%n%s %x %d %d %s", L"%nT %x 1 %d %s"},
               {L"no values", L"no values"}};
  tvapi::IAttributeTypePtr type = manager->AddAttributeType(tvapi::tvATVariableTable, L"T");
  ASSERT_TRUE(type->AddColumn(L"A", tvapi::tvValueTypeString));
  tvapi::IAttributePtr table = manager->AddAttribute(tvapi::ITarvenAPIObjectPtr(macro), type, 1);
  tvapi::AttributeValue cell;
  cell.type = 1;
  cell.property = tvapi::PropertyValue(L"v");
  ASSERT_TRUE(table->SetValue(0, 0, cell));
  for (const auto& c : cases) {
    // The template is replaced before each new item reads the attributes, so one table with a
    // single cell serves all cases.
    tvhost::SetResourceText(L"QVSExport", 56, c.format);
    ExpPrimaryItemMacro item(tvapi::IAPIObjectPtr(macro), nullptr, nullptr, nullptr, nullptr);
    AttrContainer found;
    ASSERT_TRUE(item.GetMacroAttributes(found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(str(found[0].strPromt), c.prompt) << c.format;
  }
}

TEST_F(MacroAttributes, AListValueGivesOneEntryPerPropertyAndAMacroWithoutAttributesNone) {
  ExpPrimaryItemMacro item(tvapi::IAPIObjectPtr(macro), nullptr, nullptr, nullptr, nullptr);
  AttrContainer found;
  // Without attributes the answer is false. The same item is asked again below once a table
  // exists, which shows that it reads the host at the time of the call.
  EXPECT_FALSE(item.GetMacroAttributes(found));
  tvapi::IAttributeTypePtr type = manager->AddAttributeType(tvapi::tvATFixedTable, L"L");
  ASSERT_TRUE(type->AddColumn(L"Sizes", tvapi::tvValueTypeDouble));
  tvapi::IAttributePtr table = manager->AddAttribute(tvapi::ITarvenAPIObjectPtr(macro), type, 1);
  tvapi::AttributeValue cell;
  cell.type = 2;
  // The column is declared as double, yet each property is turned into text by its own type: the
  // integer 1 gives "1" without decimals, and the string stays as it is.
  cell.properties = {tvapi::PropertyValue(1), tvapi::PropertyValue(L"two")};
  ASSERT_TRUE(table->SetValue(0, 0, cell));
  EXPECT_TRUE(item.GetMacroAttributes(found));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(str(found[0].strVal), L"1");
  EXPECT_EQ(str(found[1].strVal), L"two");
  // Both entries come from the same cell, so the second still belongs to row 1.
  EXPECT_EQ(str(found[1].strPromt), L"L, row 1");
}

TEST_F(MacroAttributes, AnOutsideReaderFindsInvisibleDefinitionsAndTheAttributesOfTheInsert) {
  // This comes first because the check below runs a Python script that imports ezdxf.
  QV_REQUIRE_EZDXF();
  single(tvapi::tvATString, L"Part", L"A-1");
  single(tvapi::tvATString, L"Note", L"first\r\nsecond");
  tvapi::IAttributeTypePtr type = manager->AddAttributeType(tvapi::tvATFixedTable, L"Parts");
  ASSERT_TRUE(type->AddColumn(L"Pos", tvapi::tvValueTypeString));
  tvapi::IAttributePtr table = manager->AddAttribute(tvapi::ITarvenAPIObjectPtr(macro), type, 1);
  tvapi::AttributeValue cell;
  cell.type = 1;
  cell.property = tvapi::PropertyValue(L"7");
  ASSERT_TRUE(table->SetValue(0, 0, cell));
  write();
  const fs::path out = path("attributes.dxf");
  drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1024);
  // A multiline definition may reach the file as one definition per line
  // ("Note_001", "Note_002"): its lines are counted under the one tag.
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
def base(tag):
    head, _, tail = tag.rpartition('_')
    return head if head and tail.isdigit() else tag
seen = {}
for e in doc.blocks.get('U0'):
    if e.dxftype() == 'ATTDEF':
        seen.setdefault(base(e.dxf.tag), []).append((e.dxf.prompt, e.is_invisible, e.dxf.text))
for tag in sorted(seen):
    print('ATTDEF', tag, seen[tag])
for e in doc.modelspace().query('INSERT'):
    print('INSERT', e.dxf.name, sorted(set((base(a.dxf.tag), a.is_invisible) for a in e.attribs)))
)";
  // The script cuts a numeric ending from a tag, so "Note_001" counts as "Note", while "Part" has
  // no underscore and stays whole. Note therefore has two entries, one per line of its text. In
  // the INSERT line the pairs pass through a set, which folds such parts into one. Only the table
  // cell has a prompt.
  const std::vector<std::string> expected = {
      "errors 0", "ATTDEF Note [('', True, 'first'), ('', True, 'second')]", "ATTDEF Part [('', True, 'A-1')]",
      "ATTDEF Pos [('Parts, row 1', True, '7')]", "INSERT U0 [('Note', True), ('Part', True), ('Pos', True)]"};
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(out.string())), expected);
}

}  // namespace
