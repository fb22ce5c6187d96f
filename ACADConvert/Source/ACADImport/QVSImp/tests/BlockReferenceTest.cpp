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
#include "support/HostOutputs.h"
#include "support/WrittenDocument.h"

#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Wrapper/OdDbBlockReference.h>

#include <tvhost/Host.h>

#include <gmk/Math.h>

#include <QvLogCapture.h>
#include <QvTestData.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <fstream>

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

// Where copy (column, row) of a point of the block lies: the grid of 10
// units turned by the insert's 15 degrees about its place, the origin.
GkCartPoint gridPlace(int column, int row, double x, double y) {
  const double a = 15 * Math::DEGRAD;
  const double u = 10.0 * column + x, v = 10.0 * row + y;
  return GkCartPoint(u * std::cos(a) - v * std::sin(a), u * std::sin(a) + v * std::cos(a));
}

// The places of the circles a DXF file shows, through the references that
// hold them, as the engine reads the file.
std::vector<GkCartPoint> shownCircles(const std::string& file) {
  std::vector<GkCartPoint> centres;
  initApp();
  QVDbDatabase db(false, false);
  if (db.ReadFile(std::wstring(file.begin(), file.end()).c_str(), 0, false, nullptr) != QVDB::eOk)
    return centres;
  std::function<void(const QVDbObjectId&, const QVGeMatrix3d&, int)> walk = [&](const QVDbObjectId& blockId,
                                                                                const QVGeMatrix3d& placed, int depth) {
    auto* block = dynamic_cast<QVDbBlockTableRecord*>(blockId.openObject(QVDB::kForRead));
    QVDbBlockTableRecordIterator* it = nullptr;
    if (!block || depth > 8 || block->newIterator(it) != QVDB::eOk)
      return;
    for (; it && !it->done(); it->step()) {
      QVDbObjectId id;
      it->getEntityId(id);
      QVRxObject* object = id.openObject(QVDB::kForRead);
      if (auto* circle = dynamic_cast<QVDbCircle*>(object)) {
        QVGePoint3d centre = circle->center();
        centre.transformBy(placed);
        centres.emplace_back(centre.x, centre.y);
      } else if (auto* reference = dynamic_cast<QVDbBlockReference*>(object)) {
        walk(reference->blockTableRecord(), placed * reference->blockTransform(), depth + 1);
      }
    }
    delete it;
  };
  walk(db.getModelSpaceId(), QVGeMatrix3d(), 0);
  return centres;
}

// Every expected place is taken once by one of the found ones.
::testing::AssertionResult samePlaces(std::vector<GkCartPoint> found, const std::vector<GkCartPoint>& expected,
                                      double tolerance) {
  if (found.size() != expected.size())
    return ::testing::AssertionFailure() << found.size() << " places for " << expected.size();
  for (const GkCartPoint& e : expected) {
    const auto at = std::find_if(found.begin(), found.end(), [&](const GkCartPoint& f) {
      return std::fabs(f.x - e.x) < tolerance && std::fabs(f.y - e.y) < tolerance;
    });
    if (at == found.end())
      return ::testing::AssertionFailure() << "nothing at (" << e.x << ", " << e.y << ")";
    found.erase(at);
  }
  return ::testing::AssertionSuccess();
}

// The copies are where the grid puts them in the written document, in its
// export as the engine reads it and on the printed page; a count of 0 is
// one copy that way, a plain reference.
TEST_F(MultipleInserts, OneMacroOfRowsTimesColumnsCopies) {
  const std::vector<qvtest::Drawing> found = qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.path.find("multi_insert_with_attribs.dxf") != std::string::npos; });
  ASSERT_EQ(found.size(), 1u);
  QV_REQUIRE_DRAWING(found[0]);
  const bool tools = imptest::haveProgram("qpdf") && imptest::haveProgram("pdftotext");
  const struct {
    int columns, rows;  // -1: as the drawing has them, 5 x 5
    int copies;
  } cases[] = {{-1, -1, 25}, {3, 2, 6}, {1, 4, 4}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.columns) + " x " + std::to_string(k.rows));
    OdDbEntity_Dumper::ClearRecords();
    tvhost::TakeEvents();
    const imptest::fs::path source =
        k.columns < 0 ? imptest::fs::path(found[0].fullPath()) : withCounts(found[0], k.columns, k.rows);
    ASSERT_EQ(convert(source), 1);
    EXPECT_EQ(topLevel(), std::vector<std::wstring>{L"AcDbMInsertBlock"});
    const int columns = k.columns < 0 ? 5 : k.columns, rows = k.rows < 0 ? 5 : k.rows;
    // The places of the flags' circles and of their name texts.
    std::vector<GkCartPoint> circles, names;
    for (int c = 0; c < std::max(columns, 1); ++c)
      for (int r = 0; r < std::max(rows, 1); ++r) {
        circles.push_back(gridPlace(c, r, 0, 0));
        names.push_back(gridPlace(c, r, 0.5, -0.5));
      }

    imptest::WrittenDocument document;
    ASSERT_TRUE(document.read(path("out.frw").string()));
    const std::vector<const imptest::WrittenRecord*> sheet = document.sheetObjects();
    ASSERT_EQ(sheet.size(), 1u);
    ASSERT_EQ(sheet[0]->type, "Macro");
    const auto held = document.macroObjects();
    std::vector<GkCartPoint> written;
    for (const imptest::WrittenRecord* text : document.ofType("DrawingText")) {
      bool flag = false;
      for (const imptest::WrittenRecord* item : document.ofType("TextItem"))
        if (document.find(item->ref("line")) && document.find(item->ref("line"))->ref("text") == text->number)
          flag = flag || item->values.at("chars") == "\"Flag\"";
      if (flag)
        written.emplace_back(std::stod(text->values.at("x")), std::stod(text->values.at("y")));
    }
    EXPECT_TRUE(samePlaces(written, names, 1e-9));
    if (k.copies > 0) {
      // One macro of the copies, each holding the block.
      ASSERT_TRUE(held.count(sheet[0]->number));
      EXPECT_EQ(held.at(sheet[0]->number).size(), std::size_t(k.copies));
    }

    const imptest::fs::path dxf = path("out.dxf");
    std::string log;
    ASSERT_EQ(imptest::exportThroughHost(path("root"), path("out.frw"), dxf, &log), 0) << log;
    EXPECT_TRUE(samePlaces(shownCircles(dxf.string()), circles, 1e-6));

    if (!tools)
      continue;
    const imptest::fs::path pdf = path("out.pdf");
    ASSERT_EQ(imptest::printThroughHost(path("root"), path("out.frw"), pdf, &log), 0) << log;
    EXPECT_EQ(imptest::qpdfProblems(pdf), "");
    // The flags as printed, 1 mm a millimetre of the sheet, the page's y
    // downwards: where each name lies from the first.
    std::vector<GkCartPoint> printed;
    for (const imptest::PdfWord& word : imptest::pdfWords(pdf))
      if (word.text == "Flag")
        printed.emplace_back(word.xMin, word.yMin);
    ASSERT_EQ(printed.size(), names.size());
    const double mm = 72 / 25.4;
    std::vector<GkCartPoint> fromFirst;
    const auto lowest = std::min_element(printed.begin(), printed.end(), [](const GkCartPoint& a, const GkCartPoint& b) {
      return a.y + a.x * 1e-6 > b.y + b.x * 1e-6;
    });
    for (const GkCartPoint& p : printed)
      fromFirst.emplace_back((p.x - lowest->x) / mm, (lowest->y - p.y) / mm);
    std::vector<GkCartPoint> expected;
    const auto lowestName = std::min_element(names.begin(), names.end(), [](const GkCartPoint& a, const GkCartPoint& b) {
      return a.y - a.x * 1e-6 < b.y - b.x * 1e-6;
    });
    for (const GkCartPoint& n : names)
      expected.emplace_back(n.x - lowestName->x, n.y - lowestName->y);
    EXPECT_TRUE(samePlaces(fromFirst, expected, 0.05));
  }
  if (!tools)
    GTEST_SKIP() << "qpdf and pdftotext (poppler-utils) are missing: the pages were not looked at";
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
