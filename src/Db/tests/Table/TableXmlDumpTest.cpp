// The table entity's XML dump: the content layout's fields around the
// embedded content, and one cell record with its overrides by property.
#include <QV/Db/DbTable.h>

#include "QvRecordingXmlFiler.h"
#include "Table/DbTableImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace keys = QVTableKeys;
using Lines = std::vector<std::string>;

// The names of the properties written, in order, without the child path.
Lines namesOf(const Lines& lines) {
  Lines names;
  for (const std::string& line : lines) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (line.rfind("child ", 0) == 0) {
      const size_t slash = line.rfind('/');
      // Only the last part of the path is kept: "child A/B" gives "B". Without a slash, the 6
      // characters of "child " are skipped.
      names.push_back(line.substr(slash == std::string::npos ? 6 : slash + 1));
      continue;
    }
    // The name lies between the first space after the method and the equals sign. In
    // "WriteVector3d VDir=0,1,0" the space is at 13 and the equals sign at 18, so 4 characters
    // from 14 on give "VDir". Lines without a write, such as a refused child, are passed over.
    const size_t op = line.find("Write");
    if (op == std::string::npos)
      continue;
    const size_t space = line.find(' ', op);
    const size_t equals = line.find('=', space);
    names.push_back(line.substr(space + 1, equals - space - 1));
  }
  return names;
}

// A fresh filer records each dump, so the lists of two cells never mix.
Lines cellNames(const QVInternalCell& cell) {
  qvtest::RecordingXmlFiler filer;
  cell.WriteXmlDump(filer, QVDbObjectId());
  Lines names = namesOf(filer.lines());
  // The value's own properties follow its child.
  const auto value = std::find(names.begin(), names.end(), "CellValue");
  // The list is cut after "CellValue", which itself stays, so the expected lists need not know how
  // a value writes itself. The test against end() is needed because the step past the found name
  // would otherwise leave the range.
  if (value != names.end())
    names.erase(value + 1, names.end());
  return names;
}

// These names open the dump of a cell whatever its type; the tests add only what follows them.
const Lines kHead = {"InternalCell", "Type", "EdgeFlags", "Merged", "AutoFit", "MergedWidth", "MergedHeight",
                     "FlagOverrides"};

// The tail is taken by value, so callers can pass a braced list or a vector they built.
Lines withHead(Lines tail) {
  Lines out = kHead;
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

TEST(TableXmlCell, ThePropertiesFollowTheCellsType) {
  QVInternalCell text;
  QVInternalCell block;
  block.m_type = QVDB::kBlockCell;
  // A block cell writes the number of its attributes and then one text for each, so two attributes
  // give "AttrText" twice. Their ids are null and leave no entry.
  block.m_blockAttribs.push_back(QVTableAttrDef{QVDbObjectId(), 1, L"a"});
  block.m_blockAttribs.push_back(QVTableAttrDef{QVDbObjectId(), 2, L"b"});
  QVInternalCell other;
  // A type that is neither text nor block gets no properties of its own and gives the same list as
  // a text cell.
  other.m_type = 3;
  const struct {
    const char* what;
    const QVInternalCell& cell;
    Lines names;
  } cases[] = {
      // A null id follows the dump writer's rule: left out without the
      // default-values option.
      {"text", text, withHead({"ExtendedFlag", "CellValue"})},
      {"block", block,
       withHead({"BlockScale", "BlockAttribsSize", "AttrText", "AttrText", "ExtendedFlag", "CellValue"})},
      {"type 3", other, withHead({"ExtendedFlag", "CellValue"})},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cellNames(c.cell), c.names) << c.what;
}

TEST(TableXmlCell, OverridesGoByPropertyAndFollowTheEdgeFilter) {
  // Both cases hold the same three overrides and differ only in the virtual edges. Marking the top
  // edge as virtual must drop its visibility, though its flag and its value are still set.
  const struct {
    std::uint8_t virtualEdges;
    Lines overrides;
  } cases[] = {
      {0, {"CellAlignment", "CellTextHeight", "CellTopVisibility"}},
      {1, {"CellAlignment", "CellTextHeight"}},
  };
  for (const auto& c : cases) {
    QVInternalCell cell;
    // 0x4021 has bits 0, 5 and 14 set, one for each of the three values stored below. Bit 14
    // belongs to the visibility of edge 0, the top.
    cell.m_flagOverrides = 0x4021;
    cell.m_edgeFlags = 1;
    cell.m_virtualEdgeFlags = c.virtualEdges;
    cell.setValue(keys::kCellAlignment, static_cast<std::int16_t>(2));
    cell.setValue(keys::kCellTextHeight, 0.5);
    cell.setValue(keys::cellEdgeKey(kEdgeVisibility, 0), true);
    Lines tail = c.overrides;
    tail.push_back("ExtendedFlag");
    tail.push_back("CellValue");
    EXPECT_EQ(cellNames(cell), withHead(tail)) << int(c.virtualEdges);
  }
}

TEST(TableXmlCell, TheLeftEdgesVisibilityKeepsItsName) {
  QVInternalCell cell;
  // The visibility flags follow the edge index: 14 for edge 0, so 14 + 3 = 17 for edge 3. The edge
  // flag 8 is 1 << 3, the same edge.
  cell.m_flagOverrides = 1u << 17;
  cell.m_edgeFlags = 8;
  cell.setValue(keys::cellEdgeKey(kEdgeVisibility, 3), false);
  const Lines names = cellNames(cell);
  // The leading "k" is part of the name as written, unlike in "CellTopVisibility", and must stay
  // so that the output does not change.
  EXPECT_NE(std::find(names.begin(), names.end(), "kCellLeftVisibility"), names.end());
}

TEST(TableXmlCell, ANodeWithoutChildrenWritesNothing) {
  // This filer refuses children named "InternalCell". The dump has to stop there, or the cell's
  // properties would land in the parent node.
  qvtest::RecordingXmlFiler filer({L"InternalCell"});
  QVInternalCell cell;
  cell.WriteXmlDump(filer, QVDbObjectId());
  EXPECT_EQ(filer.lines(), (Lines{"refused InternalCell"}));
}

TEST(TableXmlTable, TheTableWritesTheContentLayoutAroundItsContent) {
  QVDbTable table;
  QVDbTableImpl& t = *QVDbTableImpl::getImpl(&table);
  t.m_unknownR24I32_1 = 4;
  t.m_direction = QVGeVector3d(0.0, 1.0, 0.0);
  qvtest::RecordingXmlFiler filer;
  t.WriteXmlDump(filer);
  const Lines lines = filer.lines();
  const Lines names = namesOf(lines);
  const auto marker = std::find(names.begin(), names.end(), "SubclassMarker");
  ASSERT_NE(marker, names.end());
  // After the block reference's part: the table's own marker.
  const auto own = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    // The space after the class name ends the match, so a longer marker that begins with the same
    // letters is not taken for the table's own.
    return l.find("WriteSubclassMarker SubclassMarker=QvDbTable ") != std::string::npos;
  });
  ASSERT_NE(own, lines.end());
  const Lines after = namesOf(Lines(own, lines.end()));
  // The slices below take four names from the front and two from the back, so the length is
  // checked first to keep the iterators inside the list.
  ASSERT_GE(after.size(), 5u);
  EXPECT_EQ(Lines(after.begin(), after.begin() + 4),
            (Lines{"SubclassMarker", "Unknown_R21_I8", "Unknown_R24_I32_1", "Unknown_I32_2"}))
      << "a null template id is left out";
  EXPECT_EQ(Lines(after.end() - 2, after.end()), (Lines{"Unknown_R24_I16", "VDir"}));
  // A result of 0 means that the line begins with this text. The direction must be the last thing
  // written, after the embedded content.
  EXPECT_EQ(lines.back().find("WriteVector3d VDir=0,1,0"), 0u) << lines.back();
  // The embedded content has no object header of its own.
  EXPECT_EQ(std::count(names.begin(), names.end(), "objectFlags"), 1);
  // These names must not turn up anywhere after the table's own marker, not even inside the
  // embedded content.
  for (const char* absent : {"TableStyleID", "NumRows", "FlagsValue", "BreakOption"})
    EXPECT_EQ(std::find(after.begin(), after.end(), absent), after.end()) << absent;
}

}  // namespace
