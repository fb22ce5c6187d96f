// A save of an older version leaves the open drawing as it was: the drawing
// in memory after such a save and then an AC1032 save has the same XML
// objects as the same drawing after the AC1032 save alone.
#include <QV/Db/DbDatabase.h>

#include "Objects/DbObjectImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using EarlierSave = qvtest::SaveForm;

constexpr EarlierSave kAC1014{"AC1014", false, 21};
constexpr EarlierSave kAC1015{"AC1015", false, 23};
constexpr EarlierSave kAC1018{"AC1018", false, 25};
constexpr EarlierSave kAC1024{"AC1024", false, 29};
constexpr EarlierSave kAC1027{"AC1027", false, 31};
constexpr EarlierSave kR14Dxf{"R14 DXF", true, 21};
constexpr EarlierSave kR2000Dxf{"R2000 DXF", true, 23};
constexpr EarlierSave kR2004Dxf{"R2004 DXF", true, 25};

// Drawings of each version read, DWG and DXF, and those where an older
// save adds round-trip records, extension dictionaries or registered
// applications that putting the drawing back takes out again, writes no
// insert units for anonymous blocks, leaves out fields, xrecords or data
// storage, or appends the strings of proxies to their data. Not among
// them: 2018/Dynblocks.dwg, where the measurements of dimensions inside
// its blocks come back from an older save differing in the last digits.
struct LaterSaveDrawing {
  const char* folder;
  const char* path;
  // An R14 save is refused: two names of a table become one in R14 form.
  // The refusal leaves the drawing as it was all the same.
  bool r14Refused = false;
};
const LaterSaveDrawing kDrawings[] = {
    {"libredwg", "test/test-data/2000/Arc.dwg"},
    {"libredwg", "test/test-data/2004/Line.dwg"},
    {"libredwg", "test/test-data/2004/Text.dwg"},
    {"libredwg", "test/test-data/2007/Line.dwg"},
    {"libredwg", "test/test-data/2010/Line.dwg"},
    {"libredwg", "test/test-data/2013/Line.dwg"},
    {"libredwg", "test/test-data/2018/Line.dwg"},
    {"libredwg", "test/test-data/example_2018.dwg"},
    {"libredwg", "test/test-data/2000/PolyLine2D.dwg"},
    {"libredwg", "test/test-data/2000/TS1.dwg"},
    {"libredwg", "test/test-data/2007/ATMOS-DC22S.dwg"},
    {"ezdxf", "docs/graphics/dim_linear_tutorial.dwg"},
    {"ezdxf", "docs/graphics/dim_radial_tutorial.dwg"},
    {"ezdxf", "docs/graphics/dimstyle-vars.dwg"},
    {"ezdxf", "docs/graphics/dimtad-dimjust.dwg"},
    {"libredwg", "test/test-data/example_2007.dwg"},
    {"libredwg", "test/test-data/example_2010.dwg"},
    {"libredwg", "test/test-data/example_2013.dwg"},
    {"libredwg", "test/test-data/2013/gh44-error.dwg", true},
    {"libredwg", "test/test-data/r14/v.dwg"},
    {"libredwg", "test/test-data/r14/Leader.dwg"},
    {"libredwg", "test/test-data/example_r14.dwg"},
    {"libredwg", "test/test-data/sample_r14.dxf"},
    {"libredwg", "test/test-data/example_2000.dwg"},
    {"libredwg", "test/test-data/2000/Line.dwg"},
    {"ezdxf", "integration_tests/data/small_r14.dxf"},
    {"ezdxf", "examples_dxf/mtext_columns_R2000.dxf"},
    {"ezdxf", "examples_dxf/text_alignments.dxf"},
    {"ezdxf", "examples_dxf/mtext_columns_R2007.dxf"},
    {"ezdxf", "examples_dxf/columns_R2018.dxf"},
    {"ezdxf", "examples/xref/sphere.dxf"},
};

// The saves compared for a drawing of `version`. An R2004 DXF save of a
// drawing from AC1021 on stops at the strings of its proxies.
std::vector<EarlierSave> earlierSaves(const std::string& version) {
  if (version <= "AC1018")
    return {kAC1014, kAC1015, kAC1018, kAC1024, kAC1027, kR14Dxf, kR2000Dxf, kR2004Dxf};
  return {kAC1014, kAC1015, kAC1018, kAC1024, kAC1027, kR14Dxf, kR2000Dxf};
}

const LaterSaveDrawing* laterSaveDrawing(const qvtest::Drawing& d) {
  const auto found = std::find_if(std::begin(kDrawings), std::end(kDrawings),
                                  [&](const LaterSaveDrawing& k) { return d.folder == k.folder && d.path == k.path; });
  return found != std::end(kDrawings) ? found : nullptr;
}

std::vector<qvtest::Drawing> laterSaveDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) { return laterSaveDrawing(d) != nullptr; });
}

// The element name of an object's text, for the summary of what differs.
std::string elementOf(const std::string& node) {
  const std::size_t end = node.find_first_of(" />", 1);
  return node.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

// The handles of the objects whose bodies the data storage holds.
std::vector<std::uint64_t> markedBodies(QVDbDatabase& db) {
  std::vector<std::uint64_t> marked;
  const auto seed = static_cast<std::uint64_t>(db.handseed());
  for (std::uint64_t handle = 1; handle < seed; ++handle) {
    const QVDbObject* object = qvtest::objectOfHandle(db, handle);
    if (object != nullptr && QVDbObjectImpl::getImpl(object)->flag(QVDbObjectImpl::kHasDsData))
      marked.push_back(handle);
  }
  return marked;
}

// The status of `earlier` for the drawing.
QVDB::ErrorStatus expectedStatus(const LaterSaveDrawing& k, const EarlierSave& earlier) {
  return k.r14Refused && earlier.version == QVDB::kDHL_1014 ? QVDB::eNotImplementedYet : QVDB::eOk;
}

class LaterSaveXml : public qvtest::UndrawnDrawingSaves {
 protected:
  LaterSaveXml() : UndrawnDrawingSaves("qv_later_save_xml_") {}

  // The XML objects of the drawing read, saved as `earlier` (unless null)
  // and then as AC1032.
  std::map<std::uint64_t, std::string> afterSaves(const qvtest::Drawing& d, const EarlierSave* earlier,
                                                const std::string& name, QVDB::ErrorStatus expected = QVDB::eOk) {
    QVDbDatabase db(false, true);
    const std::string path = d.fullPath();
    const QVDB::ErrorStatus read = db.ReadFile(std::wstring(path.begin(), path.end()).c_str());
    EXPECT_EQ(read, QVDB::eOk);
    if (earlier != nullptr) {
      const std::filesystem::path file = dir / (name + (earlier->dxf ? ".dxf" : ".dwg"));
      EXPECT_EQ(qvtest::saveIn(db, *earlier, file), expected);
    }
    const std::filesystem::path last = dir / (name + "-AC1032.dwg");
    EXPECT_EQ(db.saveAs(last.wstring().c_str(), false, QVDB::kDHL_1032, nullptr), QVDB::eOk);
    const std::string folder = (dir / name).string();
    std::filesystem::create_directories(folder);
    return qvtest::objectTexts(qvtest::writeDump(db, folder));
  }
};

TEST_P(LaterSaveXml, AnEarlierSaveLeavesTheDrawingAsADirectSaveFindsIt) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::map<std::uint64_t, std::string> direct = afterSaves(d, nullptr, "direct");
  ASSERT_FALSE(direct.empty());
  const LaterSaveDrawing& k = *laterSaveDrawing(d);
  int n = 0;
  for (const EarlierSave& earlier : earlierSaves(d.version)) {
    SCOPED_TRACE(earlier.name);
    const std::map<std::uint64_t, std::string> later =
        afterSaves(d, &earlier, "earlier" + std::to_string(n++), expectedStatus(k, earlier));
    std::vector<std::string> faults;
    std::map<std::string, int> kinds;
    for (const auto& [handle, node] : direct) {
      const auto found = later.find(handle);
      if (found == later.end())
        faults.push_back("lost: " + node);
      else if (found->second != node)
        faults.push_back("differs:\n  direct: " + node + "\n  later:  " + found->second);
      else
        continue;
      ++kinds[elementOf(node)];
    }
    for (const auto& [handle, node] : later)
      if (direct.count(handle) == 0) {
        faults.push_back("added: " + node);
        ++kinds[elementOf(node)];
      }
    for (std::size_t k = 0; k < faults.size() && k < 5; ++k)
      ADD_FAILURE() << faults[k].substr(0, 8000);
    std::string summary;
    for (const auto& [kind, count] : kinds)
      summary += " " + kind + " x" + std::to_string(count);
    EXPECT_TRUE(faults.empty()) << faults.size() << " objects differ:" << summary;
  }
}

// A version without data storage takes the bodies inline; the drawing
// keeps them in its data storage, marked, for what it writes next. A later
// save marks them again, so the comparison above cannot see the mark. A
// save of a version with data storage marks each body it files there: the
// marks are taken after a first save as AC1032.
TEST_P(LaterSaveXml, ABodyKeepsItsDataStorageMark) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const LaterSaveDrawing& k = *laterSaveDrawing(d);
  QVDbDatabase db(false, true);
  ASSERT_EQ(qvtest::readDrawing(db, d), QVDB::eOk);
  ASSERT_EQ(qvtest::saveIn(db, {"AC1032", false, 33}, dir / "first.dwg"), QVDB::eOk);
  const std::vector<std::uint64_t> marked = markedBodies(db);
  int n = 0;
  for (const EarlierSave& earlier : earlierSaves(d.version)) {
    SCOPED_TRACE(earlier.name);
    const std::filesystem::path file = dir / ("marked" + std::to_string(n++) + (earlier.dxf ? ".dxf" : ".dwg"));
    EXPECT_EQ(qvtest::saveIn(db, earlier, file), expectedStatus(k, earlier));
    EXPECT_EQ(markedBodies(db), marked);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, LaterSaveXml, ::testing::ValuesIn(laterSaveDrawings()), qvtest::DrawingName());

}  // namespace
