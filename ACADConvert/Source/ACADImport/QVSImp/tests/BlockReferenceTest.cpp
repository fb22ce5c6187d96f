// Block references and multiple inserts: one macro of the block's contents
// and the reference's attributes, under the reference's placement; blocks
// that hold themselves end; a multiple insert as one macro of its copies
// (a count of 0 read as 1); external drawings that are missing or are no
// regular files skip their references; composites in 3D.
#include "ACADRead/ColoringBuilderFromPolyline.h"
#include "ACADRead/acadObj1.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"
#include "support/ConverterFixture.h"
#include "support/WrittenDocument.h"

#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Wrapper/OdDbBlockReference.h>

#include <tvhost/Host.h>

#include <QvLogCapture.h>
#include <QvTestData.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <regex>

namespace {

class BlockReferences : public imptest::ConverterTest {
 protected:
  // A reference in model space to a block of `lines` lines.
  QVDbObjectId addReference(const wchar_t* name, int lines, const QVGePoint3d& at) {
    const QVDbObjectId block = imptest::addBlock(*db_, name);
    imptest::addLines(*block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite), lines);
    auto* reference = new QVDbBlockReference;
    reference->setBlockTableRecord(block);
    reference->setPosition(at);
    return add(reference);
  }
  static void addAttribute(const QVDbObjectId& reference, const wchar_t* tag, const wchar_t* text) {
    auto* engine = dynamic_cast<QVDbBlockReference*>(reference.openObject(QVDB::kForWrite));
    auto* attribute = new QVDbAttribute;
    attribute->setTag(tag);
    attribute->setTextString(text);
    attribute->setHeight(2.5);
    engine->appendAttribute(attribute);
  }
  tvapi::IAPIObjectPtr convert(const QVDbObjectId& id) {
    OdDbEntity* entity = open(id);
    return reader_->ReadEntity(*entity, false, true, false);
  }

 public:
  static std::vector<std::string> eventsStarting(const std::string& start) {
    std::vector<std::string> found;
    for (const std::string& event : tvhost::Events())
      if (event.rfind(start, 0) == 0)
        found.push_back(event);
    return found;
  }
};

TEST_F(BlockReferences, AReferenceIsOneMacroOfItsBlockUnderItsPlacement) {
  const QVDbObjectId id = addReference(L"B", 2, QVGePoint3d(10, 20, 0));
  tvhost::TakeEvents();
  const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
  tvapi::IAPIObjectPtr made = convert(id);
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
  ASSERT_TRUE(tvapi::IMacroObjectPtr(made));
  EXPECT_TRUE(logged("macro-add doc=1 objects=2 answer=1"));
  const std::vector<ConversionRecord>& records = OdDbEntity_Dumper::Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].className, L"AcDbBlockReference");
  for (std::size_t i = 1; i < records.size(); ++i) {
    EXPECT_GT(records[i].depth, records[0].depth);
    EXPECT_NEAR(records[i].matrix.Get(3, 0), 10, 1e-9);
    EXPECT_NEAR(records[i].matrix.Get(3, 1), 20, 1e-9);
  }
  EXPECT_FALSE(OdDbBlockReference_Dumper::ignoreATTDEF);
  EXPECT_EQ(reader_->GetParamByCurrentBlock(), nullptr);
  EXPECT_FALSE(reader_->IsInsideBlock());
}

TEST_F(BlockReferences, AttributesJoinTheMacroOfTheContents) {
  const QVDbObjectId id = addReference(L"B", 1, QVGePoint3d(0, 0, 0));
  addAttribute(id, L"A", L"one");
  addAttribute(id, L"B", L"two");
  tvhost::TakeEvents();
  tvapi::IAPIObjectPtr made = convert(id);
  ASSERT_TRUE(tvapi::IMacroObjectPtr(made));
  // The block's line, then both attributes, to the reference's macro (the
  // others are the macros each entity's own conversion makes).
  const std::vector<std::string> adds = eventsStarting("macro-add");
  ASSERT_FALSE(adds.empty());
  EXPECT_EQ(std::count(adds.begin(), adds.end(), "macro-add doc=1 objects=1 answer=1"), 1);
  EXPECT_EQ(adds.back(), "macro-add doc=1 objects=2 answer=1");
  int attributes = 0;
  for (const ConversionRecord& record : OdDbEntity_Dumper::Records())
    attributes += record.className == L"AcDbAttribute" ? 1 : 0;
  EXPECT_EQ(attributes, 2);
}

TEST_F(BlockReferences, AMacroTarvenRefusesIsAnErrorOfTheEntity) {
  // A macro made inside the group it is to take: Tarven refuses the list
  // that holds the macro itself.
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(true);
  ASSERT_TRUE(group && macro);
  LibFunc::LineSeg(0, 0, 1, 0, 1, false);
  const QVDbObjectId id = addReference(L"R", 1, QVGePoint3d(0, 0, 0));
  OdDbEntity* entity = open(id);
  qvtest::clearLoggedLines();
  EXPECT_FALSE(rdxfutil::FillMacro(macro, group, entity));
  LibCECoreFunc::EndGroup(group, true);
  const std::vector<std::string> lines = qvtest::loggedLines("import");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("[import] [error] AcDbBlockReference ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("Tarven refused 2 objects for its macro"), std::string::npos) << lines[0];
}

TEST_F(BlockReferences, ABlockThatHoldsItselfIsExpandedOnce) {
  const QVDbObjectId id = addReference(L"Loop", 1, QVGePoint3d(0, 0, 0));
  auto* reference = dynamic_cast<QVDbBlockReference*>(id.openObject(QVDB::kForRead));
  imptest::addReference(*reference->blockTableRecord().openObject<QVDbBlockTableRecord>(QVDB::kForWrite),
                        reference->blockTableRecord());
  const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
  tvapi::IAPIObjectPtr made = convert(id);
  EXPECT_TRUE(made);
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
  // The outer reference, its line, and the inner reference, not expanded.
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 3u);
  EXPECT_EQ(reader_->GetParamByCurrentBlock(), nullptr);
}

TEST_F(BlockReferences, InThreeDimensionsAReferenceIsACompositeOfItsBlock) {
  settings_->SetReadingTo3D(true);
  const QVDbObjectId first = addReference(L"Part", 2, QVGePoint3d(1, 0, 0));
  auto* engine = new QVDbBlockReference;
  engine->setBlockTableRecord(dynamic_cast<QVDbBlockReference*>(first.openObject(QVDB::kForRead))->blockTableRecord());
  const QVDbObjectId second = add(engine);
  convert(first);
  convert(second);
  // Two composites, the first with the block's geometry, the second again.
  std::vector<std::string> composites;
  for (const std::string& line : Get3DConverter()->Records())
    if (line.rfind("composite ", 0) == 0 || line == "end")
      composites.push_back(line);
  ASSERT_EQ(composites.size(), 4u);
  EXPECT_NE(composites[0].find("name=\"Part\""), std::string::npos);
  EXPECT_NE(composites[0].find("again=0"), std::string::npos);
  EXPECT_EQ(composites[1], "end");
  EXPECT_NE(composites[2].find("again=1"), std::string::npos);
  EXPECT_EQ(composites[3], "end");
  // Both references and the block's two lines, once.
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 4u);
  EXPECT_EQ(reader_->GetParamByCurrentBlock(), nullptr);
}

// A drawing of a line and a reference to the external drawing `target`,
// written by the engine and made an external reference in its text.
void writeXrefDrawing(const imptest::fs::path& file, const std::string& target) {
  std::unique_ptr<QVDbDatabase> db = imptest::newDrawing();
  const QVDbObjectId block = imptest::addBlock(*db, L"OUTSIDE");
  imptest::addReference(*imptest::modelSpace(*db), block);
  imptest::addLines(*imptest::modelSpace(*db), 1);
  ASSERT_EQ(db->dxfOut(file.wstring().c_str(), 16, QVDB::kDHL_1015), QVDB::eOk);
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string flags = "AcDbBlockBegin\r\n  2\r\nOUTSIDE\r\n 70\r\n     0\r\n";
  const std::size_t at = text.find(flags);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, flags.size(), "AcDbBlockBegin\r\n  2\r\nOUTSIDE\r\n 70\r\n     4\r\n");
  const std::string name = "  3\r\nOUTSIDE\r\n";
  const std::size_t named = text.find(name, at);
  ASSERT_NE(named, std::string::npos);
  text.insert(named + name.size(), "  1\r\n" + target + "\r\n");
  std::ofstream(file, std::ios::binary) << text;
}

class ExternalReferences : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    OdDbEntity_Dumper::ClearRecords();
  }
  // The classes the converters were handed at the walk's own level.
  static std::vector<std::wstring> topLevel() {
    std::size_t top = ~std::size_t(0);
    for (const ConversionRecord& record : OdDbEntity_Dumper::Records())
      top = std::min(top, record.depth);
    std::vector<std::wstring> found;
    for (const ConversionRecord& record : OdDbEntity_Dumper::Records())
      if (record.depth == top)
        found.push_back(record.className);
    return found;
  }
  int convert(const imptest::fs::path& source) {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    return converter->Convert(source.wstring(), wpath("out.frw"), 3, false);
  }
};

TEST_F(ExternalReferences, AReferenceToWhatIsNoRegularFileIsSkipped) {
  const imptest::fs::path fifo = path("pipe.dwg");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string name;
    std::string target;
  } cases[] = {{"missing", path("nothing.dwg").string()}, {"pipe", fifo.string()}, {"folder", path("").string()}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    OdDbEntity_Dumper::ClearRecords();
    const imptest::fs::path source = path(k.name + ".dxf");
    writeXrefDrawing(source, k.target);
    EXPECT_EQ(convert(source), 1);
    // The reference is handed over and given up: nothing of it is
    // converted, and the reader did not wait on the pipe.
    EXPECT_EQ(topLevel(), (std::vector<std::wstring>{L"AcDbBlockReference", L"AcDbLine"}));
    EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 2u);
  }
}

// The shared multiple insert (5 x 5, spacing 10, turned 15 degrees, with
// attributes) with other counts, written beside the test.
class MultipleInserts : public ExternalReferences {
 protected:
  imptest::fs::path withCounts(const qvtest::Drawing& d, int columns, int rows) {
    std::string text = readBytes(d.fullPath());
    const std::string grid = " 70\n5\n 71\n5\n 44\n10.0\n 45\n10.0\n";
    const std::size_t at = text.find(grid);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(text.find(grid, at + 1), std::string::npos);
    if (at != std::string::npos)
      text.replace(at, grid.size(),
                   " 70\n" + std::to_string(columns) + "\n 71\n" + std::to_string(rows) + "\n 44\n10.0\n 45\n10.0\n");
    const imptest::fs::path copy = path("minsert.dxf");
    writeBytes(copy, text);
    return copy;
  }
};

TEST_F(MultipleInserts, OneMacroOfRowsTimesColumnsCopies) {
  const std::vector<qvtest::Drawing> found = qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.path.find("multi_insert_with_attribs.dxf") != std::string::npos; });
  ASSERT_EQ(found.size(), 1u);
  QV_REQUIRE_DRAWING(found[0]);
  const struct {
    int columns, rows;
    std::vector<std::string> targets;
  } cases[] = {
      {3, 2, {"(0,0)", "(0,10)", "(10,0)", "(10,10)", "(20,0)", "(20,10)"}},
      {1, 4, {"(0,0)", "(0,10)", "(0,20)", "(0,30)"}},
      // A count of 0 is one copy that way: a plain reference.
      {0, 0, {}},
      {1, 1, {}},
      {0, 1, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.columns) + " x " + std::to_string(k.rows));
    OdDbEntity_Dumper::ClearRecords();
    tvhost::TakeEvents();
    EXPECT_EQ(convert(withCounts(found[0], k.columns, k.rows)), 1);
    EXPECT_EQ(topLevel(), std::vector<std::wstring>{L"AcDbMInsertBlock"});
    std::vector<std::string> targets;
    const std::regex copy(R"(^copy-objects doc=\d+ listed=1 copied=1 from=\(0,0\) to=(\([^)]*\)) angle=0 scale=1$)");
    for (const std::string& event : tvhost::Events()) {
      std::smatch match;
      if (std::regex_match(event, match, copy))
        targets.push_back(match[1]);
    }
    EXPECT_EQ(targets, k.targets);
    if (k.targets.empty())
      continue;
    // Copied under the insert's turn, then gathered into one macro.
    const std::regex turn(R"(^matrix doc=\d+ x=0 y=0 angle=([-0-9.e]+) scaleX=1 scaleY=1$)");
    double angle = 0;
    for (const std::string& event : tvhost::Events()) {
      std::smatch match;
      if (std::regex_match(event, match, turn))
        angle = std::stod(match[1]);
    }
    EXPECT_NEAR(angle, 15, 1e-9);
    const std::vector<std::string> adds = BlockReferences::eventsStarting("macro-add");
    ASSERT_FALSE(adds.empty());
    const std::string last = " objects=" + std::to_string(k.targets.size()) + " answer=1";
    EXPECT_EQ(adds.back().substr(adds.back().size() - std::min(adds.back().size(), last.size())), last);
  }
}

TEST_F(MultipleInserts, CopiesBeyondTheLimitAreLeftOutAndLogged) {
  const std::vector<qvtest::Drawing> found = qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.path.find("multi_insert_with_attribs.dxf") != std::string::npos; });
  ASSERT_EQ(found.size(), 1u);
  QV_REQUIRE_DRAWING(found[0]);
  qvtest::clearLoggedLines();
  // 300 x 300 would be 90000 copies of the block.
  EXPECT_EQ(convert(withCounts(found[0], 300, 300)), 1);
  imptest::WrittenDocument document;
  ASSERT_TRUE(document.read(path("out.frw").string()));
  const std::vector<const imptest::WrittenRecord*> sheet = document.sheetObjects();
  ASSERT_EQ(sheet.size(), 1u);
  ASSERT_EQ(sheet[0]->type, "Macro");
  // The insert's macro holds 4096 copies, each holding the block.
  const auto held = document.macroObjects();
  ASSERT_TRUE(held.count(sheet[0]->number));
  const std::vector<std::size_t>& copies = held.at(sheet[0]->number);
  EXPECT_EQ(copies.size(), 4096u);
  for (std::size_t copy : copies)
    EXPECT_TRUE(held.count(copy) && !held.at(copy).empty()) << copy;
  EXPECT_TRUE(qvtest::logged("import", "4096 of 90000 copies made")) << ::testing::PrintToString(
      qvtest::loggedLines("import"));
}

}  // namespace
