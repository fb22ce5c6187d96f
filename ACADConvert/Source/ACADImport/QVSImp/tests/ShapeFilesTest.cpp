// SHX shape files: the reading of their definitions, the shape codes, the
// cache of fragments per file, shape and line style, the question about a
// missing file, and the shape converter placing an insertion. The shape
// files are bytes the tests write.

#include "ACADRead/RdxfutilShapes.h"
#include "ACADRead/acadObj2.h"
#include "support/ConverterFixture.h"

#include <QV/Db/DbShape.h>

#include <tarven/PrintView.h>
#include <tarven/ReadErrorDialog.h>
#include <tvapi/Objects2D.h>
#include <tvhost/Host.h>

#include <gmk/Math.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// One definition for shx() to write. The codes must bring their own closing 0, since shx() adds a
// zero byte after the name only.
struct ShapeDef {
  int number;
  std::string name;
  Bytes codes;
};

// An SHX file: header text, 0x1A, first, last and count words, the index
// records and the definitions. `count` and `sizes` may lie, as damaged files do.
Bytes shx(const std::vector<ShapeDef>& defs, int count = -1, const std::vector<int>& sizes = {}) {
  Bytes out;
  for (char c : std::string("AutoCAD-86 shapes 1.0\r\n"))
    out.push_back(static_cast<unsigned char>(c));
  out.push_back(0x1A);
  // Words are written low byte first: 60000 is 0xEA60 and becomes 0x60, 0xEA.
  auto word = [&](int value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
  };
  word(defs.empty() ? 0 : defs.front().number);
  word(defs.empty() ? 0 : defs.back().number);
  // A negative count stands for the true one, so that 0 can be written as a false count.
  word(count < 0 ? int(defs.size()) : count);
  for (std::size_t i = 0; i < defs.size(); ++i) {
    word(defs[i].number);
    // The size covers the name, its zero byte and the codes: "RIGHT" with two codes takes 5 + 1 +
    // 2 = 8. Sizes given by the caller replace those of the first definitions only; the rest keep
    // their true size.
    word(i < sizes.size() ? sizes[i] : int(defs[i].name.size() + 1 + defs[i].codes.size()));
  }
  for (const ShapeDef& def : defs) {
    out.insert(out.end(), def.name.begin(), def.name.end());
    out.push_back(0);
    out.insert(out.end(), def.codes.begin(), def.codes.end());
  }
  return out;
}

// Two shapes: 1 a unit line right, 2 a unit line up.
Bytes twoShapes() { return shx({{1, "RIGHT", {0x10, 0}}, {2, "UP", {0x14, 0}}}); }

}  // namespace

// The good file is checked first, then copies with one thing wrong each. A damaged file gives
// fewer records or none, never a record that reaches past its bytes.
TEST(ShxRecords, OnlyDefinitionsThatFitTheFileAreRead) {
  const Bytes good = twoShapes();
  const std::vector<ShxRecord> records = ReadShxRecords(good);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].number, 1);
  EXPECT_EQ(records[0].name, "RIGHT");
  EXPECT_EQ(records[0].codeLength, 2u);
  EXPECT_EQ(records[1].name, "UP");
  // The offset counts from the start of the file and points behind the name and its zero byte, at
  // the first shape code.
  EXPECT_EQ(good[records[1].codeOffset], 0x14);

  struct Case {
    const char* what;
    Bytes bytes;
    std::size_t records;
  };
  Bytes noMark = good;
  noMark[23] = 'x';  // the 0x1A after the header text
  Bytes truncated = good;
  // The byte lost is the closing 0 of the second shape, so the first definition still fits and
  // stays readable.
  truncated.resize(truncated.size() - 1);
  // The index holds no offsets, so a definition's place follows from the sizes before it. With
  // size 3 for "LONGNAME" the second definition would start at "GNAME", whose five bytes hold no
  // zero to end a name, and neither record is usable. A count of 65535 would need an index of
  // 65535 * 4 = 262140 bytes, far more than the file has.
  const Case cases[] = {
      {"no end of the header text", noMark, 0},
      {"a size shorter than the name", shx({{1, "LONGNAME", {0x10, 0}}, {2, "UP", {0x14, 0}}}, -1, {3}), 0},
      {"a size past the end of the file", shx({{1, "RIGHT", {0x10, 0}}}, -1, {60000}), 0},
      {"the last definition cut short", truncated, 1},
      {"a count far beyond the records held", shx({{1, "RIGHT", {0x10, 0}}}, 65535), 0},
      {"a count of 0", shx({{1, "RIGHT", {0x10, 0}}}, 0), 0},
      {"only the header", Bytes{'A', 0x1A, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<ShxRecord> read = ReadShxRecords(c.bytes);
    EXPECT_EQ(read.size(), c.records);
    // Readers of the codes index the file's bytes by offset and length, so the end of each record
    // must lie within them.
    for (const ShxRecord& record : read)
      EXPECT_LE(record.codeOffset + record.codeLength, c.bytes.size());
  }
}

namespace {

// Gives each test a drawing from the base class and an empty shape container, with helpers that
// write shape files and count what was drawn into a document.
class ShapeFiles : public imptest::ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    // The line style is a static member shared by all containers, so a style left by an earlier
    // test would otherwise carry over into this one.
    RU_ShapeContainer::typeLN = WsStyleId(1, WsStyleId::cs_system);
  }
  void TearDown() override {
    // Mode 0 is put back because the tests that count dialogs rely on being asked; a mode left by
    // another test would answer in their place.
    GetSyFileObserver().SetAnswerMode(0);
    ConverterTest::TearDown();
  }

  std::wstring write(const std::string& name, const Bytes& bytes) const {
    // The length is passed explicitly because shape files contain zero bytes. The stream is a
    // temporary and closes at the end of this statement, so the file is complete when its path is
    // returned.
    std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      std::streamsize(bytes.size()));
    return wpath(name);
  }

  // Gives null for a document that is not a 2D one. The helpers below turn that into an empty
  // list, so a count of 0 can also mean that there was no view to look in.
  static tvapi::IDrawingContainerPtr activeViewOf(const tvapi::ITarvenDocumentPtr& document) {
    tvapi::ITarvenDocument2DPtr document2D(document);
    if (!document2D)
      return nullptr;
    return tvapi::IDrawingContainerPtr(document2D->GetViewsAndLayersManager()->GetViews()->GetActiveView());
  }
  static std::vector<tvapi::ILineSegmentPtr> lines(const tvapi::ITarvenDocumentPtr& document) {
    std::vector<tvapi::ILineSegmentPtr> out;
    tvapi::IDrawingContainerPtr view = activeViewOf(document);
    if (!view)
      return out;
    auto segments = view->GetLineSegments();
    for (std::size_t i = 0; i < segments->GetCount(); ++i)
      out.push_back(segments->GetItem(i));
    return out;
  }
  static std::vector<tvapi::IArcPtr> arcs(const tvapi::ITarvenDocumentPtr& document) {
    std::vector<tvapi::IArcPtr> out;
    tvapi::IDrawingContainerPtr view = activeViewOf(document);
    if (!view)
      return out;
    auto all = view->GetArcs();
    for (std::size_t i = 0; i < all->GetCount(); ++i)
      out.push_back(all->GetItem(i));
    return out;
  }
  // A missing fragment counts as one without lines.
  static std::size_t linesOf(const tvapi::IInsertionDefinitionPtr& fragment) {
    return fragment ? lines(tvapi::ITarvenDocumentPtr(fragment->GetDocument())).size() : 0;
  }
  static std::size_t eventsStarting(const std::string& start) { return std::size_t(countEvents(start)); }

  RU_ShapeContainer shapes_;
};

}  // namespace

// Runs each code list from the origin in a document of its own, then compares the point reached
// and the numbers of lines and arcs drawn.
TEST_F(ShapeFiles, EachCodeMovesAndDrawsAsTheShapeSays) {
  struct Case {
    const char* what;
    Bytes codes;
    double x, y;
    std::size_t lines, arcs;
  };
  // A vector byte holds the length in its high half and one of 16 directions in its low half,
  // direction 4 being up. For slanted directions the length is that of the longer component: 0x21
  // goes to (2, 1) and 0x42 to (4, 4). Codes 8, 9, 12 and 13 take signed bytes as operands, so
  // 0xFF is -1. In the code 9 case the pairs (1, 0) and (0, 1) are drawn, (0, 0) ends the list,
  // and 0x10 adds the third line, which ends at (2, 1).
  const Case cases[] = {
      {"vector 0x14 moves one unit up", {0x14, 0}, 0, 1, 1, 0},
      {"vector 0x21 moves to (2, 1)", {0x21, 0}, 2, 1, 1, 0},
      {"vector 0x42 runs along the diagonal", {0x42, 0}, 4, 4, 1, 0},
      {"pen up moves without a line", {2, 0x14, 0}, 0, 1, 0, 0},
      {"pen up, then down again", {2, 0x10, 1, 0x14, 0}, 1, 1, 1, 0},
      {"a pop with an empty stack stays", {6, 0x14, 0}, 0, 1, 1, 0},
      {"push and pop return to the point", {5, 0x14, 6, 0x10, 0}, 1, 0, 2, 0},
      {"code 8 moves by signed bytes", {8, 0xFF, 2, 0}, -1, 2, 1, 0},
      {"code 8 of (0, 0) does nothing", {8, 0, 0, 0}, 0, 0, 0, 0},
      {"code 9 stops at the first (0, 0)", {9, 1, 0, 0, 1, 0, 0, 0x10, 0}, 2, 1, 3, 0},
      {"divisor 2 halves the scale", {3, 2, 0x10, 0}, 0.5, 0, 1, 0},
      {"divisor 0 is ignored", {3, 0, 0x10, 0}, 1, 0, 1, 0},
      {"factor 3 triples the scale", {4, 3, 0x10, 0}, 3, 0, 1, 0},
      {"codes 14 and 15 are skipped", {14, 0x10, 15, 0x10, 0}, 2, 0, 2, 0},
      {"a bulge arc", {12, 2, 0, 127, 0}, 2, 0, 0, 1},
      {"a bulge of 0 draws a straight line", {12, 2, 0, 0, 0}, 2, 0, 1, 0},
      {"code 13 stops at (0, 0) without a bulge byte", {13, 2, 0, 0, 0, 0, 0x10, 0}, 3, 0, 2, 0},
      {"code 12 of (0, 0) reads no bulge", {12, 0, 0, 0x10, 0}, 1, 0, 1, 0},
      {"a missing operand reads as 0", {8, 1}, 1, 0, 1, 0},
      {"nothing after the codes ends the shape", {0x10}, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tvapi::ITarvenDocumentPtr document = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    // Shapes are drawn into the current document, so the new one is put on top of the drawing's
    // for the reading and taken off again right after it.
    LibFunc::Doc2DDispatcher::GetDocDisp().AddCurDoc(document);
    // ReadShape goes on from the point and scale it finds in the container, which all cases share.
    // Without this the second case would start at the (0, 1) the first one ended at, and reach (2,
    // 2) instead of (2, 1).
    shapes_.curPoint = RU_ShapeContainer::DPoint();
    shapes_.coef = 1.0;
    shapes_.ReadShape(c.codes);
    LibFunc::Doc2DDispatcher::GetDocDisp().ResetCurDoc();
    EXPECT_NEAR(shapes_.curPoint.x, c.x, 1e-9);
    EXPECT_NEAR(shapes_.curPoint.y, c.y, 1e-9);
    EXPECT_EQ(lines(document).size(), c.lines);
    EXPECT_EQ(arcs(document).size(), c.arcs);
  }
}

// Code 10 takes a radius and an octant byte. The current point is the start of the arc, so the
// centre has to be worked back from it.
TEST_F(ShapeFiles, OctantArcsTurnAboutThePointOneRadiusBack) {
  struct Case {
    unsigned char octants;
    double end, endX, endY;
    bool counterClockwise;
  };
  const double h = std::sqrt(0.5);
  // In 0x12 the arc starts at octant 1, which is 45 degrees, and spans 2 octants, so it ends at
  // 135. With radius 1 the centre is (-h, -h) and the end is (-h - h, -h + h) = (-2h, 0). 0x92 is
  // the same byte with the top bit set, which turns the arc clockwise: it ends at 45 - 90 = -45
  // degrees, at (0, -2h).
  const Case cases[] = {
      {0x12, 135, -2 * h, 0, true},
      {0x92, -45, 0, -2 * h, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.octants));
    tvapi::ITarvenDocumentPtr document = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().AddCurDoc(document);
    shapes_.curPoint = RU_ShapeContainer::DPoint();
    shapes_.coef = 1.0;
    shapes_.ReadShape({10, 1, c.octants, 0});
    LibFunc::Doc2DDispatcher::GetDocDisp().ResetCurDoc();
    EXPECT_NEAR(shapes_.curPoint.x, c.endX, 1e-9);
    EXPECT_NEAR(shapes_.curPoint.y, c.endY, 1e-9);
    const std::vector<tvapi::IArcPtr> drawn = arcs(document);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0]->GetXc(), -h, 1e-9);
    EXPECT_NEAR(drawn[0]->GetYc(), -h, 1e-9);
    EXPECT_NEAR(drawn[0]->GetRadius(), 1, 1e-9);
    EXPECT_NEAR(drawn[0]->GetAngle1(), 45, 1e-9);
    // The clockwise end angle is kept as -45 and not brought round to 315.
    EXPECT_NEAR(drawn[0]->GetAngle2(), c.end, 1e-9);
    EXPECT_EQ(drawn[0]->GetDirection(), c.counterClockwise);
  }
}

// Code 7 draws another shape of the same file by number. The subshape takes over the point and the
// pen, and two limits end shapes that call themselves: one on the nesting and one on the total
// number of subshapes.
TEST_F(ShapeFiles, SubshapesContinueFromThePointAndEndEvenWhenTheyCallThemselves) {
  // Subshapes are looked up by number in these bytes, so they must be set before any shape is
  // read.
  shapes_.SetFileBytes(shx({{1, "SELF", {7, 1, 0x10, 0}},
                            {2, "STEP", {0x10, 0}},
                            {3, "TWICE", {7, 2, 7, 2, 0}},
                            {4, "UPPEN", {2, 7, 2, 0}},
                            {5, "FAN", {7, 5, 7, 5, 0x10, 0}}}));
  struct Case {
    int number;
    double x;
    std::size_t lines;
  };
  // TWICE makes two steps to the right. UPPEN lifts the pen before its call, so the subshape moves
  // to 1 without drawing. In SELF the call comes before the step: the refused call at the deepest
  // level is passed over, and each level then draws its own step, the outermost included, hence
  // the + 1.
  const Case cases[] = {
      {3, 2, 2},
      {4, 1, 0},
      // Each nesting draws its own step until the depth is reached.
      {1, RU_ShapeContainer::kMaxSubshapeDepth + 1, RU_ShapeContainer::kMaxSubshapeDepth + 1},
      // Two calls of itself at every level stop at the budget of subshapes.
      {5, RU_ShapeContainer::kMaxSubshapes + 1, RU_ShapeContainer::kMaxSubshapes + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    tvapi::ITarvenDocumentPtr document = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().AddCurDoc(document);
    shapes_.curPoint = RU_ShapeContainer::DPoint();
    shapes_.coef = 1.0;
    // The budget of subshapes starts afresh with each shape asked for: FAN gets the full number
    // although SELF has used some just before.
    EXPECT_TRUE(shapes_.FindAndReadShapeByNumber(c.number));
    LibFunc::Doc2DDispatcher::GetDocDisp().ResetCurDoc();
    EXPECT_NEAR(shapes_.curPoint.x, c.x, 1e-9);
    EXPECT_EQ(lines(document).size(), c.lines);
  }
  EXPECT_FALSE(shapes_.FindAndReadShapeByNumber(9));
  EXPECT_TRUE(shapes_.FindAndReadShapeByNameOrNumber("STEP", 0));
  // Shape names are compared with their case, so "step" does not find "STEP".
  EXPECT_FALSE(shapes_.FindAndReadShapeByNameOrNumber("step", 0));
}

// A fragment is looked up by file name, shape and line style together. A change in one of the
// three gives a new fragment, a repeated request the one already made.
TEST_F(ShapeFiles, AShapeIsDrawnOncePerFileShapeAndLineStyle) {
  std::wstring a = write("a.shx", twoShapes());
  std::wstring b = write("b.shx", shx({{1, "LONG", {0x30, 0}}}));
  const WsStyleId thin(1, WsStyleId::cs_system), thick(2, WsStyleId::cs_system);
  const tvapi::IInsertionDefinitionPtr one = shapes_.GetShapeFragmentByIndex(a, thin, 1);
  ASSERT_TRUE(one);
  // The fragment's comment carries the file name without its folder.
  EXPECT_EQ(one->GetComment(), L"a.shx");
  EXPECT_EQ(linesOf(one), 1u);
  const tvapi::IInsertionDefinitionPtr two = shapes_.GetShapeFragmentByIndex(a, thin, 2);
  ASSERT_TRUE(two);
  EXPECT_NE(two.get(), one.get());
  EXPECT_EQ(shapes_.GetShapeFragmentByIndex(a, thin, 1).get(), one.get());
  const tvapi::IInsertionDefinitionPtr other = shapes_.GetShapeFragmentByIndex(a, thick, 1);
  ASSERT_TRUE(other);
  EXPECT_NE(other.get(), one.get());
  // Shape 1 of another file is that file's shape.
  const tvapi::IInsertionDefinitionPtr fromB = shapes_.GetShapeFragmentByIndex(b, thin, 1);
  ASSERT_TRUE(fromB);
  EXPECT_NE(fromB.get(), one.get());
  // 0x30 is a line of three units, while shape 1 of a.shx would end at 1.
  EXPECT_NEAR(lines(tvapi::ITarvenDocumentPtr(fromB->GetDocument()))[0]->GetX2(), 3, 1e-9);
  // The four are shapes 1 and 2 of a.shx in the thin style, its shape 1 in the thick style, and
  // shape 1 of b.shx. The repeated request has added none.
  EXPECT_EQ(shapes_.Fragments().size(), 4u);
  // The document is the drawing's again, with the definitions in it.
  EXPECT_EQ(LibFunc::GetCurrentDocument().get(), document_.get());
  // Drawing a fragment makes its own document current for a while; a depth of 1 shows that each of
  // them was taken off again.
  EXPECT_EQ(LibFunc::Doc2DDispatcher::GetDocDisp().DocDepth(), 1u);

  // A record of another document is dropped when met.
  tvapi::ITarvenDocumentPtr second = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  LibFunc::Doc2DDispatcher::GetDocDisp().AddCurDoc(second);
  EXPECT_FALSE(shapes_.FindFragmentInExisting(L"a.shx", 1));
  // Only the one record met by the lookup is gone. The other three stay, although they too belong
  // to the first document.
  EXPECT_EQ(shapes_.Fragments().size(), 3u);
  LibFunc::Doc2DDispatcher::GetDocDisp().ResetCurDoc();

  shapes_.Reset();
  EXPECT_TRUE(shapes_.Fragments().empty());
}

TEST_F(ShapeFiles, AMissingShapeOfOneFileDoesNotHideTheSameNumberOfAnother) {
  // Mode 1 passes over a missing shape without a dialog, and without ignoring the later ones.
  GetSyFileObserver().SetAnswerMode(1);
  std::wstring a = write("a.shx", twoShapes());
  std::wstring missing = wpath("none.shx");
  const WsStyleId thin(1, WsStyleId::cs_system);
  EXPECT_FALSE(shapes_.GetShapeFragmentByIndex(missing, thin, 2));
  // The black list is kept by file name without folder and by shape number, so shape 2 of none.shx
  // says nothing about shape 2 of a.shx.
  EXPECT_TRUE(shapes_.IsItInBlackList(L"none.shx", 2));
  EXPECT_FALSE(shapes_.IsItInBlackList(L"a.shx", 2));
  EXPECT_TRUE(shapes_.GetShapeFragmentByIndex(a, thin, 2));
  // A shape the file does not hold is black-listed for that file alone.
  EXPECT_FALSE(shapes_.GetShapeFragmentByIndex(a, thin, 7));
  EXPECT_TRUE(shapes_.IsItInBlackList(L"a.shx", 7));
  EXPECT_FALSE(shapes_.IsItInBlackList(L"none.shx", 7));
}

TEST_F(ShapeFiles, OnlyRegularFilesAreRead) {
  GetSyFileObserver().SetAnswerMode(1);
  const WsStyleId thin(1, WsStyleId::cs_system);
  // Opening a pipe for reading waits for a writer, and there is none here: a reader that opened it
  // before looking at its kind would hang the test.
  ASSERT_EQ(::mkfifo(path("pipe.shx").c_str(), 0600), 0);
  std::filesystem::create_directory(path("folder.shx"));
  // The content is a good shape file, so it is the name that has it refused.
  write("notshape.dat", twoShapes());
  for (const char* name : {"pipe.shx", "folder.shx", "notshape.dat"}) {
    SCOPED_TRACE(name);
    std::wstring file = wpath(name);
    EXPECT_FALSE(shapes_.ScanShpFileAndFindShapeByName(file, L"x", 1));
    EXPECT_FALSE(shapes_.GetShapeFragmentByIndex(file, thin, 1));
  }
}

TEST_F(ShapeFiles, IgnoringAMissingFileAsksNoMore) {
  // One answer is scripted for three requests. The negative answer switches on ignoring for the
  // whole container, so it also covers the other file asked for below.
  tvhost::ScriptReadErrorDialogs({{dialogs::rdNegative, false}});
  std::wstring missing = wpath("gone.shx");
  const WsStyleId thin(1, WsStyleId::cs_system);
  EXPECT_FALSE(shapes_.GetShapeFragmentByIndex(missing, thin, 1));
  EXPECT_TRUE(shapes_.IsIgnoringAll());
  EXPECT_FALSE(shapes_.GetShapeFragmentByIndex(missing, thin, 2));
  std::wstring another = wpath("other.shx");
  EXPECT_FALSE(shapes_.GetShapeFragmentByIndex(another, thin, 3));
  EXPECT_EQ(eventsStarting("readerrordlg "), 1u);
  EXPECT_EQ(eventsStarting("messagebox "), 1u);
}

TEST_F(ShapeFiles, TheAnswerModeOfTheFileObserverAsksNobody) {
  const WsStyleId thin(1, WsStyleId::cs_system);
  struct Case {
    int mode;
    bool ignoresAll;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.mode);
    // Both passes ask for the same shape of the same file, so what the first one noted is cleared
    // before the second.
    shapes_.Reset();
    GetSyFileObserver().SetAnswerMode(c.mode);
    std::wstring missing = wpath("gone.shx");
    EXPECT_FALSE(shapes_.GetShapeFragmentByIndex(missing, thin, 1));
    EXPECT_EQ(shapes_.IsIgnoringAll(), c.ignoresAll);
  }
  EXPECT_EQ(eventsStarting("readerrordlg "), 0u);
}

// The path asked for does not exist. The dialog is answered with a file choice, and the chosen
// file then serves this shape and later ones of the same file name.
TEST_F(ShapeFiles, AChosenFileGivesTheShapeAndIsListedForTheNext) {
  write("found.shx", twoShapes());
  tvhost::ScriptReadErrorDialogs({{dialogs::rdPositive, false}});
  tvhost::ScriptFileChoices({{wpath("found.shx")}});
  std::wstring asked = wpath("sub/found.shx");
  const WsStyleId thin(1, WsStyleId::cs_system);
  const tvapi::IInsertionDefinitionPtr one = shapes_.GetShapeFragmentByIndex(asked, thin, 1);
  ASSERT_TRUE(one);
  // The path is passed by reference and comes back as that of the file chosen.
  EXPECT_EQ(asked, wpath("found.shx"));
  ASSERT_EQ(shapes_.FileList().size(), 1u);
  EXPECT_EQ(shapes_.FileList()[0], wpath("found.shx"));
  // The next shape of that file name comes from the listed file unasked.
  std::wstring again = wpath("sub/FOUND.SHX");
  // The listed file is found by its name alone: neither the folder sub nor the capitals matter.
  EXPECT_TRUE(shapes_.GetShapeFragmentByIndex(again, thin, 2));
  EXPECT_EQ(eventsStarting("readerrordlg "), 1u);
  const std::vector<std::string>& events = tvhost::Events();
  const auto dialog = std::find_if(events.begin(), events.end(),
                                   [](const std::string& e) { return e.rfind("readerrordlg ", 0) == 0; });
  ASSERT_NE(dialog, events.end());
  EXPECT_NE(dialog->find("help=12520"), std::string::npos);
  EXPECT_NE(dialog->find("found.shx"), std::string::npos);
}

TEST_F(ShapeFiles, AListedFileWithoutTheShapeDoesNotLoseTheOneFound) {
  std::filesystem::create_directory(path("one"));
  std::filesystem::create_directory(path("two"));
  write("one/x.shx", twoShapes());
  write("two/x.shx", shx({{5, "FIVE", {0x10, 0}}}));
  tvhost::ScriptReadErrorDialogs({{dialogs::rdPositive, false}, {dialogs::rdPositive, false}});
  // The first choice serves shape 1. The listed one/x.shx lacks shape 5, so the second request
  // asks again and puts two/x.shx on the list.
  tvhost::ScriptFileChoices({{wpath("one/x.shx")}, {wpath("two/x.shx")}});
  const WsStyleId thin(1, WsStyleId::cs_system), thick(2, WsStyleId::cs_system);
  std::wstring asked = wpath("x.shx");
  ASSERT_TRUE(shapes_.GetShapeFragmentByIndex(asked, thin, 1));
  // The call before has replaced the path by that of the chosen file, so it is set again to the
  // one the drawing names.
  asked = wpath("x.shx");
  ASSERT_TRUE(shapes_.GetShapeFragmentByIndex(asked, thin, 5));
  ASSERT_EQ(shapes_.FileList().size(), 2u);
  // Shape 2 is in the first listed file only.
  asked = wpath("x.shx");
  // Both listed files have the name asked for. Not finding shape 2 in two/x.shx must not undo the
  // find in one/x.shx, nor lead to a third dialog.
  EXPECT_TRUE(shapes_.GetShapeFragmentByIndex(asked, thick, 2));
  EXPECT_EQ(eventsStarting("readerrordlg "), 2u);
}

TEST_F(ShapeFiles, ARememberedFolderWithoutTheShapeEndsTheQuestion) {
  write("d.shx", twoShapes());
  // Select, for all: the chosen file lacks the shape, and the remembered
  // folder would give it again and again.
  tvhost::ScriptReadErrorDialogs({{dialogs::rdPositive, true}});
  tvhost::ScriptFileChoices({{wpath("d.shx")}});
  std::wstring asked = wpath("elsewhere/d.shx");
  const WsStyleId thin(1, WsStyleId::cs_system);
  // Neither shape of d.shx has number 9, so the search has to give up after one dialog and one
  // choice, and black-list the shape.
  EXPECT_FALSE(shapes_.GetShapeFragmentByIndex(asked, thin, 9));
  EXPECT_EQ(eventsStarting("readerrordlg "), 1u);
  EXPECT_EQ(eventsStarting("choosefile "), 1u);
  EXPECT_TRUE(shapes_.IsItInBlackList(L"d.shx", 9));
}

TEST_F(ShapeFiles, TheMessageTakesTheDrawingsNameOnlyAsItsArgument) {
  tvhost::SetResourceText(L"QVSImport", 747, L"No shape %s.");
  tvhost::SetResourceText(L"QVSImport", 748, L"No shape number %d.");
  tvhost::SetResourceText(L"QVSImport", 749, L"In %s:");
  tvhost::SetResourceText(L"QVSImport", 750, L"Number %d in:");
  GetSyFileObserver().SetAnswerMode(1);
  const WsStyleId thin(1, WsStyleId::cs_system);
  // The name holds format directives and is over 300 characters long. It has to show up letter by
  // letter in the message, as it would not if it were used as the format itself.
  std::wstring byName = wpath("%s%n%ls") + std::wstring(300, L'x') + L".shx";
  // With number 0 the message names the shape by text, while 42 below selects the texts with a
  // number.
  EXPECT_FALSE(shapes_.GetShapeFragmentByIndex(byName, thin, 0));
  std::wstring byNumber = wpath("nope.shx");
  EXPECT_FALSE(shapes_.GetShapeFragmentByIndex(byNumber, thin, 42));
  std::vector<std::string> boxes;
  for (const std::string& event : tvhost::Events())
    if (event.rfind("messagebox ", 0) == 0)
      boxes.push_back(event);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("No shape %s%n%lsxxx"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[1].find("No shape number 42."), std::string::npos) << boxes[1];
  EXPECT_NE(boxes[1].find("Number 42 in:"), std::string::npos) << boxes[1];
}

// A dot alone does not make an extension: a.b becomes a.b.shx, while font.ttf stays as it is. The
// name abc is shorter than a dot with three letters, so a look at its last four characters would
// start before its beginning. Names that are not of shape files are left alone.
TEST(ShapeConverter, AShapeFileNameWithoutExtensionGetsShx) {
  struct Case {
    const wchar_t* name;
    bool shapeFile;
    const wchar_t* asked;
  };
  const Case cases[] = {
      {L"ltypeshp", true, L"ltypeshp.shx"},
      {L"ltypeshp.shx", true, L"ltypeshp.shx"},
      {L"a.b", true, L"a.b.shx"},
      {L"abc", true, L"abc.shx"},
      {L"font.ttf", true, L"font.ttf"},
      {L"plain", false, L"plain"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OdDbShape_Dumper::ShapeFileName(c.name, c.shapeFile), c.asked) << c.name;
}

TEST_F(ShapeFiles, AShapeBecomesAPlacedInsertionOfItsFragment) {
  write("sym.shx", twoShapes());
  OdDbShape_Dumper converter;
  converter.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
  converter.libtool = reader_->GetLibtool();
  // The style names its shape file without the extension.
  const tvapi::IInsertionFragmentPtr placed(
      converter.InsertShape(wpath("sym"), true, 2, QVGePoint3d(10, 20, 0), 2.5, Math::PI / 2));
  ASSERT_TRUE(placed);
  double x = 0, y = 0, angle = 0;
  // Starts as true, so that the false below must come from GetPlacement.
  bool mirror = true;
  placed->GetPlacement(x, y, angle, mirror);
  EXPECT_NEAR(x, 10, 1e-9);
  EXPECT_NEAR(y, 20, 1e-9);
  // The angle goes in as radians and comes back in degrees: pi / 2 is 90.
  EXPECT_NEAR(angle, 90, 1e-9);
  EXPECT_FALSE(mirror);
  EXPECT_NEAR(placed->GetScale(), 2.5, 1e-12);
  const tvapi::IInsertionDefinitionPtr definition = placed->GetDefinition();
  ASSERT_TRUE(definition);
  const std::vector<tvapi::ILineSegmentPtr> drawn = lines(tvapi::ITarvenDocumentPtr(definition->GetDocument()));
  ASSERT_EQ(drawn.size(), 1u);
  // The fragment holds the shape in its own size, one unit up. Scale and angle belong to the
  // insertion, which is why one fragment can serve insertions of different sizes.
  EXPECT_NEAR(drawn[0]->GetY2(), 1, 1e-9);
  EXPECT_EQ(drawn[0]->GetStyle(), 1);

  // The same shape again inserts the same fragment.
  const tvapi::IInsertionFragmentPtr second(
      converter.InsertShape(wpath("sym.shx"), true, 2, QVGePoint3d(0, 0, 0), 1, 0));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetDefinition().get(), definition.get());

  // A shape the file lacks gives nothing, and so does a shape without a style.
  GetSyFileObserver().SetAnswerMode(1);
  EXPECT_FALSE(converter.InsertShape(wpath("sym"), true, 77, QVGePoint3d(0, 0, 0), 1, 0));
  const QVDbObjectId noStyle = add(new QVDbShape);
  // A new shape entity names no style and so no file to look in, and its conversion gives null.
  EXPECT_FALSE(converter.SetToModel(*open(noStyle), false));
}
