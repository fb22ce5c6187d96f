// Tolerance frames: the compartments of their lines in the cells of a Tarven
// tolerance, its orientation, branch and the document's tolerance text
// height, and the macro the settings may ask for. Leaders: their branch,
// shelf, text and arrow, a frame they carry, and their macro.
#include "ACADRead/acadObj2.h"
#include "ACADRead/Wraplt.h"
#include "support/ConverterFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/DbFcf.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Wrapper/OdDbFcf.h>
#include <QV/Wrapper/OdDbLeader.h>

#include <tarven/ApiCore.h>
#include <tvapi/LeaderTexts.h>
#include <tvapi/Tables.h>
#include <tvapi/Tolerance.h>
#include <tvhost/Host.h>

#include <cwchar>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Table = std::vector<std::vector<std::wstring>>;

// Empty compartments and empty lines are treated differently. Two separators in a row keep an
// empty cell, and a leading separator gives an empty first cell. The empty line in "a\n\nb" gives
// no row, so the result has two rows and not three. An empty text gives no rows at all rather than
// one row holding an empty cell.
TEST(ToleranceText, LinesSplitIntoCompartmentsKeepingEmptyOnes) {
  const struct {
    const wchar_t* text;
    Table table;
  } cases[] = {
      {L"a%%vb\nc", {{L"a", L"b"}, {L"c"}}},
      // Two separators in a row keep the empty compartment between them, so
      // the datum after it stays in its cell.
      {L"x%%v%%vA", {{L"x", L"", L"A"}}},
      {L"%%v0.1%%vA", {{L"", L"0.1", L"A"}}},
      {L"a\n\nb", {{L"a"}, {L"b"}}},
      {L"", {}},
      {L"one", {{L"one"}}},
  };
  for (const auto& c : cases) {
    // Copying the wide characters one by one into a narrow string keeps the text only while it is
    // ASCII, as all the cases here are.
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
    EXPECT_EQ(SplitToleranceText(c.text), c.table);
  }
}

// A TOLERANCE entity's group codes.
// Lines of the text are separated by "^J", as DXF writes them.
std::string frameGroups(int handle, std::string text, double dx = 1, double dy = 0) {
  // The search starts again from the front after each replacement and still ends, because "^J"
  // holds no newline. For example "a\nb" becomes "a^Jb". A raw newline would end the value of
  // group 1, and the reader would take the rest of the text for the next group code.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n'))
    text.replace(at, 1, "^J");
  std::ostringstream out;
  // Handles are hexadecimal text in DXF, so the stream is switched to hex for that one number and
  // back. Groups 10, 20 and 30 place the frame at (10, 20, 0), which the orientation test expects
  // as the origin of its branches. Groups 11, 21 and 31 carry the direction that decides the
  // orientation.
  out << "0\nTOLERANCE\n5\n" << std::hex << handle << std::dec << "\n100\nAcDbEntity\n8\n0\n100\nAcDbFcf\n3\nStandard\n"
      << "10\n10\n20\n20\n30\n0\n1\n" << text << "\n11\n" << dx << "\n21\n" << dy << "\n31\n0\n";
  return out.str();
}

// Drawings written from entity group codes, read by the engine.
class EntityDrawing : public imptest::ConverterTest {
 protected:
  // The entities of model space, in order.
  std::vector<QVDbObjectId> read(const std::string& entities) {
    // The counter gives each read its own file, entities1.dxf, then entities2.dxf, so a test may
    // read several drawings without writing over one it used before.
    const imptest::fs::path file = path("entities" + std::to_string(++files_) + ".dxf");
    // The drawing has just a header and an ENTITIES section. The entities name layer 0 and the
    // style Standard without any table defining them here. The groups passed in must be complete
    // pairs ending in a newline, as they are joined straight to the end of the section.
    writeBytes(file, "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1027\n9\n$MEASUREMENT\n70\n1\n0\nENDSEC\n"
                     "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n");
    std::vector<QVDbObjectId> ids;
    // This replaces the database of the previous read, so ids and entities taken from an earlier
    // call must not be used after a new one.
    db_ = std::make_unique<QVDbDatabase>(false, false);
    // ADD_FAILURE marks the test as failed but does not leave it, so callers get an empty list
    // here and have to cope with it.
    if (db_->ReadFile(file.wstring().c_str(), 1, false, nullptr) != QVDB::eOk) {
      ADD_FAILURE() << "unread";
      return ids;
    }
    // The ids are copied out in the order of model space, so the position in the result follows
    // the order of the group codes.
    for (const QVDbObjectId& id : imptest::entityIds(*imptest::modelSpace(*db_))) {
      ids.push_back(id);
    }
    return ids;
  }
  int files_ = 0;
};

// Adds to the drawing reader a conversion of one frame at a time through the general entity
// reading, and access to the texts in the cells of the resulting table.
class ToleranceConverter : public EntityDrawing {
 protected:
  void SetUp() override {
    EntityDrawing::SetUp();
    // The flag is static, so it outlives a test. While it is set, a frame leaves the tolerance
    // text height of the document alone. Clearing it makes the first frame of each test count as
    // the first of its file.
    OdDbEntity_Dumper::m_toleranceInit = false;
  }
  // Each call reads a whole new drawing with a single frame in it, so the frame of the previous
  // call goes away with its database. The direction's z is not passed on, and the frame is written
  // with z 0.
  QVDbObjectId addFrame(const std::wstring& text, const QVGeVector3d& direction = QVGeVector3d(1, 0, 0)) {
    const std::vector<QVDbObjectId> ids =
        read(frameGroups(0x100, std::string(text.begin(), text.end()), direction.x, direction.y));
    EXPECT_EQ(ids.size(), 1u);
    return ids.empty() ? QVDbObjectId() : ids.front();
  }
  tvapi::IAPIObjectPtr convert(const QVDbObjectId& id) {
    SLWrapperLT& wrapper = *reader_->GetLibtool();
    // The wrapper keeps a stack during conversion. Comparing its depth before and after shows that
    // the conversion takes off whatever it put on, also when it makes nothing.
    const std::size_t depth = wrapper.StackDepth();
    OdDbEntity* entity = open(id);
    EXPECT_NE(entity, nullptr);
    // An id that opens to nothing gives an empty result after the failed expectation, so the test
    // goes on to its own check of the object.
    tvapi::IAPIObjectPtr made = entity ? reading_->ReadEntity(*entity, true, true, false) : nullptr;
    EXPECT_EQ(wrapper.StackDepth(), depth);
    return made;
  }
  static std::wstring cellText(const tvapi::ITablePtr& table, int row, int column) {
    tvapi::ITableCellPtr cell = table->GetCell(row, column);
    tvapi::ITextPtr text = cell ? cell->GetText() : nullptr;
    return text ? text->GetText() : L"<none>";
  }
};

TEST_F(ToleranceConverter, CompartmentsFillTheCellsOfTheirRows) {
  const struct {
    const wchar_t* text;
    // The column count does not simply follow the text. "1%%v2\n3" has at most two compartments in
    // a line and still gives four columns, as do one, three and four compartments. Five
    // compartments give five columns. The row count is the number of lines.
    int rows;
    int columns;
    Table cells;  // expected texts, row by row, from cell 0
  } cases[] = {
      {L"1%%v2\n3", 2, 4, {{L"1", L"2"}, {L"3"}}},
      {L"1%%v2%%v3%%v4", 1, 4, {{L"1", L"2", L"3", L"4"}}},
      // A widest row of five gets one column more.
      {L"1%%v2%%v3%%v4%%v5", 1, 5, {{L"1", L"2", L"3", L"4", L"5"}}},
      {L"1%%v%%v3", 1, 4, {{L"1", L"", L"3"}}},
      {L"a\nb\nc", 3, 4, {{L"a"}, {L"b"}, {L"c"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
    tvapi::ITablePtr table{convert(addFrame(c.text))};
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRowsCount(), c.rows);
    EXPECT_EQ(table->GetColumnsCount(), c.columns);
    // Just the cells listed in the case are compared. For "1%%v2\n3" these are (0,0), (0,1) and
    // (1,0), while the unused cells of the four columns are left unchecked.
    for (std::size_t i = 0; i < c.cells.size(); ++i)
      for (std::size_t j = 0; j < c.cells[i].size(); ++j)
        EXPECT_EQ(cellText(table, int(i), int(j)), c.cells[i][j]) << i << "," << j;
  }
}

TEST_F(ToleranceConverter, OnlyTheFirstTenCompartmentsOfALineAreWritten) {
  std::wstring text;
  for (int n = 0; n < 12; ++n)
    text += (n ? L"%%v" : L"") + std::to_wstring(n);
  tvapi::ITablePtr table{convert(addFrame(text.c_str()))};
  ASSERT_TRUE(table);
  ASSERT_EQ(table->GetColumnsCount(), 12);
  for (int j = 0; j < 10; ++j)
    EXPECT_EQ(cellText(table, 0, j), std::to_wstring(j));
  EXPECT_EQ(cellText(table, 0, 10), L"");
  EXPECT_EQ(cellText(table, 0, 11), L"");
}

// The sign along the x axis makes no difference, as (-1, 0) is horizontal like (1, 0). A direction
// with a part along y counts as vertical even when it is oblique, as (0.6, 0.8) shows.
TEST_F(ToleranceConverter, AFrameAlongTheXAxisIsHorizontal) {
  const struct {
    QVGeVector3d direction;
    bool vertical;
  } cases[] = {
      {QVGeVector3d(1, 0, 0), false},
      {QVGeVector3d(-1, 0, 0), false},
      {QVGeVector3d(0, 1, 0), true},
      {QVGeVector3d(0.6, 0.8, 0), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y);
    tvapi::IAPIObjectPtr made = convert(addFrame(L"1", c.direction));
    // One made object answers for both interfaces: the tolerance's own settings and the branches
    // that also hold its position.
    tvapi::IToleranceParamPtr param{made};
    tvapi::IBranchsPtr branchs{made};
    ASSERT_TRUE(param);
    ASSERT_TRUE(branchs);
    EXPECT_EQ(param->GetVertical(), c.vertical);
    EXPECT_EQ(param->GetFrameKind(), 2);
    // Placed at the frame's location, with no branch of its own.
    EXPECT_DOUBLE_EQ(branchs->GetX0(), 10);
    EXPECT_DOUBLE_EQ(branchs->GetY0(), 20);
    EXPECT_EQ(branchs->GetCount(), 0u);
  }
}

TEST_F(ToleranceConverter, TheFirstFrameOfAFileSetsTheTextHeight) {
  GrDocOpt* options = GrDocOpt::DocOpt();
  ASSERT_NE(options, nullptr);
  const QVDbObjectId id = addFrame(L"1");
  auto* frame = dynamic_cast<OdDbFcf*>(open(id));
  ASSERT_NE(frame, nullptr);
  // The expected height is the text size of the frame times its overall scale times the scale of
  // the current view. It is narrowed to float because the option is compared as a float.
  const float height = float(frame->dimtxt() * frame->dimscale() * reader_->GetLibtool()->CurrentViewScale());
  ASSERT_GT(height, 0);
  // The 99 makes the two outcomes visible: the option either takes the height computed above or
  // still reads 99 afterwards.
  options->SetReal(GrDocOpt::kToleranceTextHeight, 99);
  ASSERT_TRUE(convert(id));
  EXPECT_FLOAT_EQ(options->GetReal(GrDocOpt::kToleranceTextHeight), height);
  // The second frame leaves it.
  options->SetReal(GrDocOpt::kToleranceTextHeight, 99);
  ASSERT_TRUE(convert(id));
  EXPECT_FLOAT_EQ(options->GetReal(GrDocOpt::kToleranceTextHeight), 99);
  // The reader clears the flag when it starts a file.
  OdDbEntity_Dumper::m_toleranceInit = false;
  ASSERT_TRUE(convert(id));
  EXPECT_FLOAT_EQ(options->GetReal(GrDocOpt::kToleranceTextHeight), height);
}

// Calls the dumper directly, the way a leader needs it, with a ready list of branch points and an
// arrow number instead of a frame converted by itself.
TEST_F(ToleranceConverter, ABranchGetsItsArrow) {
  OdDbEntity* frame = open(addFrame(L"1"));
  ASSERT_NE(frame, nullptr);
  OdDbFcf_Dumper dumper;
  // A dumper used outside ReadEntity has to be given the reader, the settings and the reading
  // object before its first call.
  dumper.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
  // The points come back as one flat list of x and y in the same order, so three points give the
  // six numbers 1 to 6.
  const std::vector<MathPointProp> branch{{1, 2}, {3, 4}, {5, 6}};
  // The arrow number is passed through unchanged, while the kind of the branch stays the same for
  // both values.
  for (int arrow : {2, 0}) {
    tvapi::IAPIObjectPtr made = dumper.SetToModelWithBranch(*frame, false, branch, arrow);
    tvapi::ITolerancePtr tolerance{made};
    tvapi::IBranchsPtr branchs{made};
    ASSERT_TRUE(tolerance);
    ASSERT_EQ(branchs->GetCount(), 1u);
    EXPECT_EQ(branchs->GetBranchPoints(0), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(tolerance->GetBranchKind(0), 2);
    EXPECT_EQ(tolerance->GetBranchArrowType(0), arrow);
  }
  // What is no frame makes nothing.
  auto* line = new QVDbLine;
  const QVDbObjectId lineId = add(line);
  line->setEndPoint(QVGePoint3d(1, 1, 0));
  EXPECT_FALSE(dumper.SetToModelWithBranch(*open(lineId), false, branch, 2));
}

TEST_F(ToleranceConverter, AsMacrosAFrameBecomesItsGeometry) {
  // The setting has to be made before the conversion, because the conversion decides by it whether
  // to build a tolerance or a macro.
  tuning_->SetImportTypeObject(ot_toleranceObj, imp_asMacro);
  tvapi::IAPIObjectPtr made = convert(addFrame(L"1%%v2"));
  // Asking the made object for an interface it lacks gives an empty pointer, so this shows that no
  // tolerance object stands behind the result.
  EXPECT_FALSE(tvapi::ITolerancePtr(made));
  ASSERT_TRUE(tvapi::IMacroObjectPtr(made));
  EXPECT_FALSE(tvhost::MacroObjects(made).empty());
  EXPECT_EQ(countEvents("group-open"), countEvents("group-close"));

  // Outside any block there is nothing to convert.
  OdDbFcf* loose = OdDbFcf::createObject().get();
  // The frame was created outside any database, so the test itself has to own the engine object
  // behind the wrapper and delete it at the end.
  std::unique_ptr<QVRxObject> owned(loose->engineObject());
  OdDbFcf_Dumper dumper;
  dumper.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
  EXPECT_FALSE(dumper.CreateFcfMacro(*loose, true));
  // Puts the setting back to objects once the macro checks are done.
  tuning_->SetImportTypeObject(ot_toleranceObj, imp_asObject);
}

// A LEADER's group codes: annotation 0 for none, arrowhead flag, hook line
// direction and vertices.
std::string leaderGroups(int handle, int annotation, bool arrow, bool hookOnX,
                         const std::vector<std::pair<double, double>>& vertices) {
  std::ostringstream out;
  // Group 73 is 0 for whatever annotation, a text or a frame, and 3 for none, so the annotation
  // itself is found through the handle in group 340. The stream must be back in decimal before the
  // vertex count is written: ten vertices would otherwise read "a".
  out << "0\nLEADER\n5\n" << std::hex << handle << std::dec
      << "\n100\nAcDbEntity\n8\n0\n100\nAcDbLeader\n3\nStandard\n71\n" << (arrow ? 1 : 0)
      << "\n72\n0\n73\n" << (annotation ? 0 : 3) << "\n74\n" << (hookOnX ? 1 : 0) << "\n75\n0\n76\n"
      << vertices.size() << "\n";
  // Writes exactly as many points as group 76 announced above. The first vertex is the arrow end
  // and the last one the landing end.
  for (const auto& v : vertices)
    out << "10\n" << v.first << "\n20\n" << v.second << "\n30\n0\n";
  // The annotation is named by its handle, so it has to equal the handle given to the text or
  // frame in the same drawing.
  if (annotation)
    out << "340\n" << std::hex << annotation << std::dec << "\n";
  return out.str();
}

// The text sits at (40, 40) with height 2.5, away from the leader vertices the tests use. The
// contents must stay on one line, since a newline would end group 1 early.
std::string mtextGroups(int handle, const std::string& contents) {
  std::ostringstream out;
  out << "0\nMTEXT\n5\n" << std::hex << handle << std::dec
      << "\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n40\n20\n40\n30\n0\n40\n2.5\n71\n7\n1\n" << contents
      << "\n";
  return out.str();
}

class LeaderConverter : public EntityDrawing {
 protected:
  // The leader read last, with its annotation.
  OdDbLeader* readLeader(const std::string& entities) {
    // The cast passes over the annotation, which the tests write before the leader. The returned
    // pointer belongs to the database of this read, so the next read ends its use.
    for (const QVDbObjectId& id : read(entities))
      if (auto* leader = dynamic_cast<OdDbLeader*>(open(id)))
        return leader;
    ADD_FAILURE() << "no leader";
    return nullptr;
  }
  tvapi::IAPIObjectPtr convert(OdDbLeader& leader) {
    SLWrapperLT& wrapper = *reader_->GetLibtool();
    const std::size_t depth = wrapper.StackDepth();
    tvapi::IAPIObjectPtr made = reading_->ReadEntity(leader, true, true, false);
    EXPECT_EQ(wrapper.StackDepth(), depth);
    // Whatever the path, the conversion leaves no group open.
    EXPECT_EQ(countEvents("group-open"), countEvents("group-close"));
    return made;
  }
};

// Tests the choice of points alone, without converting a leader. Vertices 0 to the given index are
// taken in reverse. With an annotation and index 3 the last vertex is left out, giving 2, 1, 0,
// while with index 2 or 1 it is kept. Without an annotation index 3 gives all four. An index of -1
// gives an empty list.
TEST_F(LeaderConverter, TheBranchRunsFromTheLandingEndWithoutTheVertexUnderTheAnnotation) {
  // A drawing is read just to have the id of an existing text to pass as the annotation.
  const std::vector<QVDbObjectId> ids = read(mtextGroups(0x300, "a"));
  ASSERT_EQ(ids.size(), 1u);
  const OdDbObjectId annotation = WrapHelper::ToOd(ids.front());
  // Each y is ten times its x, so comparing the x values in order and checking that ratio covers
  // both coordinates.
  SArray<GkCartPoint3D> vertices;
  for (int i = 0; i < 5; ++i)
    vertices.Add(GkCartPoint3D(i, 10 * i, 0));
  const struct {
    int maxIndex;
    bool annotation;
    std::vector<double> xs;
  } cases[] = {
      {2, true, {2, 1, 0}},
      {3, true, {2, 1, 0}},
      {3, false, {3, 2, 1, 0}},
      {1, true, {1, 0}},
      {-1, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxIndex << (c.annotation ? " with annotation" : ""));
    const std::vector<MathPointProp> points =
        OdDbLeader_Dumper::CreateAndFillPointArr(c.maxIndex, vertices, c.annotation ? annotation : OdDbObjectId());
    std::vector<double> xs;
    for (const MathPointProp& p : points) {
      xs.push_back(p.m_x);
      EXPECT_DOUBLE_EQ(p.m_y, 10 * p.m_x);
    }
    EXPECT_EQ(xs, c.xs);
  }
}

// The side of the hook line decides both the shelf and the direction of the shift. Without the
// flag the shelf goes right and the landing end moves left by the arrow size. With it the shelf
// goes left and the end moves right. For three vertices ending at x 20 the origin is thus 20 minus
// or plus the arrow size, with y unchanged.
TEST_F(LeaderConverter, AnMTextLeaderKeepsItsVerticesReversedWithTheShelfSide) {
  const struct {
    int count;
    bool hookOnX;
    tvapi::tvShelfDirectionEnum shelf;
    double sign;  // of the last vertex's shift
    std::size_t branch;
  } cases[] = {
      {3, false, tvapi::tvLSRight, -1, 3},
      {3, true, tvapi::tvLSLeft, 1, 3},
      {4, false, tvapi::tvLSRight, -1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << (c.hookOnX ? " hook on x" : ""));
    std::vector<std::pair<double, double>> vertices;
    for (int i = 0; i < c.count; ++i)
      vertices.emplace_back(10 * i, 5 * i);
    OdDbLeader* leader = readLeader(mtextGroups(0x300, "note") + leaderGroups(0x200, 0x300, true, c.hookOnX, vertices));
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->numVertices(), c.count);
    // With an arrow size of zero the shift would vanish, and the origin would look right for
    // either sign.
    ASSERT_GT(leader->dimasz(), 0);
    const double shift = c.sign * leader->dimasz();
    tvapi::IAPIObjectPtr made = convert(*leader);
    tvapi::ILeaderPtr tvLeader{made};
    tvapi::IBranchsPtr branchs{made};
    ASSERT_TRUE(tvLeader);
    ASSERT_TRUE(branchs);
    EXPECT_EQ(tvLeader->GetShelfDirection(), c.shelf);
    const double lastX = vertices.back().first + shift;
    EXPECT_DOUBLE_EQ(branchs->GetX0(), lastX);
    EXPECT_DOUBLE_EQ(branchs->GetY0(), vertices.back().second);
    ASSERT_EQ(branchs->GetCount(), 1u);
    const std::vector<double> points = branchs->GetBranchPoints(0);
    // The list is flat, so three branch points give six numbers.
    ASSERT_EQ(points.size(), 2 * c.branch);
    // From the landing end back to the arrow.
    EXPECT_DOUBLE_EQ(points.back(), vertices.front().second);
    EXPECT_DOUBLE_EQ(points[points.size() - 2], vertices.front().first);
    // Three vertices all stay in the branch, so it starts at the shifted landing end. Of four, the
    // last lies under the annotation and is dropped, so the branch starts at the third, x 20,
    // unshifted, while the origin is still taken from the fourth, x 30, with its shift.
    if (c.count == 3)
      EXPECT_DOUBLE_EQ(points[0], lastX);
    else
      EXPECT_DOUBLE_EQ(points[0], vertices[c.count - 2].first);
    // The text above the shelf.
    tvapi::ILeaderTextsPtr texts{made};
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->GetLeaderText(tvapi::tvLTAboveShelf)->GetText(), L"note");
  }
}

// Group 71 of the leader is the only thing that differs between the two runs, so the arrow type
// has to come from it.
TEST_F(LeaderConverter, TheArrowFollowsTheArrowhead) {
  for (bool arrow : {true, false}) {
    SCOPED_TRACE(arrow);
    OdDbLeader* leader =
        readLeader(mtextGroups(0x300, "a") + leaderGroups(0x200, 0x300, arrow, false, {{0, 0}, {10, 10}, {20, 10}}));
    ASSERT_NE(leader, nullptr);
    tvapi::IBaseLeaderPtr base{convert(*leader)};
    ASSERT_TRUE(base);
    EXPECT_EQ(base->GetArrowType(), arrow ? tvapi::tvArrow : tvapi::tvWithoutArrow);
  }
}

// The leader gives way to the tolerance of the frame it carries. Its vertices become the single
// branch in reverse order, and here the landing end stays at x 20, without the shift by the arrow
// size that a text leader gets.
TEST_F(LeaderConverter, ALeaderCarryingAFrameBecomesTheFramesToleranceWithTheBranch) {
  for (bool arrow : {true, false}) {
    SCOPED_TRACE(arrow);
    OdDbLeader* leader = readLeader(frameGroups(0x300, "1%%v2") +
                                    leaderGroups(0x200, 0x300, arrow, false, {{0, 0}, {10, 10}, {20, 10}}));
    ASSERT_NE(leader, nullptr);
    tvapi::IAPIObjectPtr made = convert(*leader);
    tvapi::ITolerancePtr tolerance{made};
    tvapi::IBranchsPtr branchs{made};
    ASSERT_TRUE(tolerance);
    ASSERT_EQ(branchs->GetCount(), 1u);
    EXPECT_EQ(branchs->GetBranchPoints(0), (std::vector<double>{20, 10, 10, 10, 0, 0}));
    // These are the same arrow numbers that the frame's dumper takes when it is called with a
    // branch.
    EXPECT_EQ(tolerance->GetBranchArrowType(0), arrow ? 2 : 0);
    // Objects made after it join no group of the leader's.
    EXPECT_EQ(countEvents("group-open"), countEvents("group-close"));
  }
}

// One vertex gives no line to draw. The helper still checks that the wrapper's stack and the
// groups are balanced on this early way out.
TEST_F(LeaderConverter, ALeaderOfOneVertexMakesNothing) {
  OdDbLeader* leader = readLeader(leaderGroups(0x200, 0, true, false, {{0, 0}}));
  ASSERT_NE(leader, nullptr);
  EXPECT_FALSE(convert(*leader));
}

TEST_F(LeaderConverter, AsMacrosALeaderBecomesItsGeometryAndItsAnnotations) {
  tuning_->SetImportTypeObject(ot_leaderObj, imp_asMacro);
  OdDbLeader* leader =
      readLeader(mtextGroups(0x300, "a") + leaderGroups(0x200, 0x300, true, false, {{0, 0}, {10, 10}, {20, 10}}));
  ASSERT_NE(leader, nullptr);
  tvapi::IAPIObjectPtr made = convert(*leader);
  EXPECT_FALSE(tvapi::ILeaderPtr(made));
  ASSERT_TRUE(tvapi::IMacroObjectPtr(made));
  // The count covers the annotation as well as the leader's own geometry, so losing the text would
  // show here.
  EXPECT_EQ(tvhost::MacroObjects(made).size(), 2u);
  tuning_->SetImportTypeObject(ot_leaderObj, imp_asObject);
}

}  // namespace
