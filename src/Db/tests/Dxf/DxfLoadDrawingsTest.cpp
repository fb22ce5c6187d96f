// The shared DXF drawings read through the loader: every file of a version
// the engine reads loads, older and binary files are refused with their
// status, and the drawings the engine writes read back.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/InitApp.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/DxfLoading.h"
#include "support/DxfText.h"
#include "support/TableRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

const std::set<std::string> kReadVersions = {"AC1013", "AC1014", "AC1015", "AC1018",
                                             "AC1021", "AC1024", "AC1027", "AC1032"};

// The last lines the loader logged, to tell why a file failed.
std::string coreLog() {
  const std::vector<std::string> lines = qvtest::loggedLines("core");
  std::string text;
  for (size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
    text += lines[i].substr(0, 300) + "\n";
  return text;
}

// Files damaged on purpose whose damage the loader cannot pass over: a table
// without its TABLE line.
const std::set<std::string> kDamaged = {"integration_tests/data/recover02.dxf"};

class DxfDrawingLoad : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DxfDrawingLoad, ReadsOrRefusesWithItsStatus) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::clearLoggedLines();
  qvtest::DxfRead read = qvtest::readDxfFile(d.fullPath());
  if (d.type == "DXF-bin") {
    EXPECT_EQ(read.status, QVDB::eUnsupportedFileFormat);
    return;
  }
  if (kReadVersions.count(d.version) == 0) {
    EXPECT_EQ(read.status, QVDB::eUnknownDxfFileFormat) << d.version;
    return;
  }
  if (kDamaged.count(d.path) != 0) {
    EXPECT_EQ(read.status, QVDB::eBadDxfFile);
    return;
  }
  EXPECT_EQ(read.status, QVDB::eOk) << coreLog();
}

INSTANTIATE_TEST_SUITE_P(Shared, DxfDrawingLoad,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DXF" || d.type == "DXF-bin";
                         })),
                         qvtest::DrawingName());


// Objects by class name, as the handles of the database give them.
std::map<std::string, unsigned> objectsByClass(QVDbDatabase& db) {
  std::map<std::string, unsigned> counts;
  for (std::uint64_t handle = 1; handle < 0x100000; ++handle) {
    QVDbObjectId id;
    if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
      continue;
    auto* object = dynamic_cast<QVDbObject*>(id.openObject());
    if (object != nullptr && object->objectId() == id && object->isA() != nullptr)
      ++counts[Log::wconv(object->isA()->name().c_str())];
  }
  return counts;
}

// The DWG and DXF twins of the same drawing hold the same tables, blocks
// and objects of the classes compared here; each entity class joins the
// list once both of its readers are wired. Dictionaries, xrecords and
// proxies are left out: the program that wrote the DXF twins leaves some of
// them out.
const char* const kComparedClasses[] = {
    "AcDbBlockTable",     "AcDbBlockTableRecord",    "AcDbBlockBegin",       "AcDbBlockEnd",
    "AcDbLayerTable",     "AcDbLayerTableRecord",    "AcDbLinetypeTable",    "AcDbLinetypeTableRecord",
    "AcDbTextStyleTable", "AcDbTextStyleTableRecord", "AcDbRegAppTable",     "AcDbUCSTable",
    "AcDbViewTable",      "AcDbViewportTable",       "AcDbViewportTableRecord", "AcDbLayout",
    "AcDbGroup",          "AcDbScale",               "AcDbVisualStyle",      "AcDbLine",
    "AcDbArc",            "AcDbCircle",              "AcDbEllipse"};

class DxfTwins : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DxfTwins, HoldWhatTheDwgHolds) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string dwg = d.fullPath().substr(0, d.fullPath().size() - 4) + ".dwg";
  if (!std::ifstream(dwg))
    GTEST_SKIP() << "no DWG twin";
  qvtest::DxfRead fromDxf = qvtest::readDxfFile(d.fullPath());
  ASSERT_EQ(fromDxf.status, QVDB::eOk);
  qvtest::DxfRead fromDwg = qvtest::readDxfFile(dwg);
  ASSERT_EQ(fromDwg.status, QVDB::eOk);
  std::map<std::string, unsigned> dxfCounts = objectsByClass(*fromDxf.db);
  std::map<std::string, unsigned> dwgCounts = objectsByClass(*fromDwg.db);
  unsigned compared = 0;
  for (const char* name : kComparedClasses) {
    EXPECT_EQ(dxfCounts[name], dwgCounts[name]) << name;
    compared += dwgCounts[name];
  }
  EXPECT_GT(compared, 0u);
}

// Two twins are other drawings: the R14 DXF holds seven arcs where its DWG
// holds five, the 2018 DXF six registered applications where its DWG holds
// nine.
const std::set<std::string> kUnlikeTwins = {"test/test-data/example_r14.dxf", "test/test-data/example_2018.dxf"};

INSTANTIATE_TEST_SUITE_P(Shared, DxfTwins, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DXF" && d.path.find("test-data/example_") != std::string::npos &&
                                  kReadVersions.count(d.version) != 0 && kUnlikeTwins.count(d.path) == 0;
                         })),
                         qvtest::DrawingName());

// Until the dimension style table has a class of its own, a read leaves
// the file's table out and the repairs after it make a new one: the table,
// its records and the handle seed take new handles in every pass. They are
// named by their place instead.
void nameRepairedHandles(std::vector<qvtest::DxfGroup>& groups) {
  if (!isPlaceholderClass(QVDbCoreModule::classMapDesc(QVDB::String(L"AcDbDimStyleTable"))))
    return;
  std::map<std::string, std::string> names;
  bool inTable = false;
  for (size_t i = 0; i + 1 < groups.size(); ++i) {
    if (groups[i].code == 0 && groups[i].value == "TABLE")
      inTable = groups[i + 1].code == 2 && groups[i + 1].value == "DIMSTYLE";
    else if (groups[i].code == 0 && groups[i].value == "ENDTAB")
      inTable = false;
    else if (inTable && (groups[i].code == 5 || groups[i].code == 105))
      names.emplace(groups[i].value, "dimension style object " + std::to_string(names.size()));
  }
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code == 9 && groups[i].value == "$HANDSEED" && i + 1 < groups.size())
      groups[++i].value = "handle seed";
    else if (const auto found = names.find(groups[i].value);
             found != names.end() && (groups[i].code == 5 || groups[i].code == 105 || groups[i].code == 330))
      groups[i].value = found->second;
  }
}

// A light's photometric record goes back into the light on reading and is
// made anew, with its extension dictionary, by every save: both, and the
// handle seed, take new handles in every pass. They are named by their
// place instead.
void namePhotometricRecords(std::vector<qvtest::DxfGroup>& groups) {
  std::map<std::string, std::string> names;
  std::string object;
  for (size_t i = 0; i + 1 < groups.size(); ++i) {
    if (groups[i].code == 0)
      object.clear();
    else if (groups[i].code == 5 && object.empty())
      object = groups[i].value;
    else if (groups[i].code == 3 && groups[i].value == "ADSK_XREC_PHOTOMETRICLIGHTINFO" &&
             (groups[i + 1].code == 350 || groups[i + 1].code == 360)) {
      const std::string place = std::to_string(names.size() / 2);
      names.emplace(object, "photometric dictionary " + place);
      names.emplace(groups[i + 1].value, "photometric record " + place);
    }
  }
  if (names.empty())
    return;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code == 9 && groups[i].value == "$HANDSEED" && i + 1 < groups.size())
      groups[++i].value = "handle seed";
    else if (groups[i].code == 5 || groups[i].code == 330 || groups[i].code == 350 || groups[i].code == 360)
      if (const auto found = names.find(groups[i].value); found != names.end())
        groups[i].value = found->second;
  }
}

// Written, read and written again, a drawing gives the same groups: texts
// as they were, numbers within the last digit the writer gives.
void expectSameGroups(const std::string& first, const std::string& second) {
  std::vector<qvtest::DxfGroup> a = qvtest::dxfGroups(first);
  std::vector<qvtest::DxfGroup> b = qvtest::dxfGroups(second);
  nameRepairedHandles(a);
  nameRepairedHandles(b);
  namePhotometricRecords(a);
  namePhotometricRecords(b);
  qvtest::orderCellStyleMapsById(a);
  qvtest::orderCellStyleMapsById(b);
  ASSERT_EQ(a.size(), b.size());
  unsigned differences = 0;
  for (size_t i = 0; i < a.size() && differences < 5; ++i) {
    if (a[i] == b[i])
      continue;
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a[i].value.c_str(), &endA);
    const double y = std::strtod(b[i].value.c_str(), &endB);
    const bool numbers = a[i].code == b[i].code && *endA == 0 && *endB == 0 && endA != a[i].value.c_str();
    if (numbers && std::fabs(x - y) <= 1e-12 * std::fmax(1.0, std::fabs(x)))
      continue;
    ++differences;
    ADD_FAILURE() << "group " << i << ": " << a[i] << " then " << b[i];
  }
}

class DxfFixedPoint : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DxfFixedPoint, WriterLoaderWriterGivesTheSameFile) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::DxfRead source = qvtest::readDxfFile(d.fullPath());
  ASSERT_EQ(source.status, QVDB::eOk);
  // The first pass settles what the writer derives from records whose
  // classes are not built yet (such as a block's attribute flag).
  qvtest::TempFile first(".dxf");
  ASSERT_EQ(source.db->dxfOut(first.widePath().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  std::string previous;
  qvtest::TempFile next(".dxf");
  for (int pass = 0; pass < 2; ++pass) {
    qvtest::DxfRead read = qvtest::readDxfFile(pass == 0 ? first.path() : next.path());
    ASSERT_EQ(read.status, QVDB::eOk) << pass;
    ASSERT_EQ(read.db->dxfOut(next.widePath().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
    const std::string text = next.read();
    if (pass == 1)
      expectSameGroups(previous, text);
    previous = text;
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, DxfFixedPoint, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DWG" && d.path.find("test-data/example_") != std::string::npos &&
                                  kReadVersions.count(d.version) != 0;
                         })),
                         qvtest::DrawingName());

// Cut and damaged copies of DXF files end in a status: a clean read or an
// error, never a crash, a hang or a read out of bounds.
class DxfDamage : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DxfDamage, CutAndDamagedCopiesEndInAStatus) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  std::ifstream in(d.fullPath(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  const std::set<QVDB::ErrorStatus> allowed = {QVDB::eOk, QVDB::eBadDxfFile, QVDB::eUnknownDxfFileFormat,
                                               QVDB::eInvalidOpenState, QVDB::eUnsupportedFileFormat};
  std::vector<std::string> copies;
  for (int i = 1; i < 24; ++i)
    copies.push_back(bytes.substr(0, bytes.size() * static_cast<size_t>(i) / 24));
  std::mt19937 random(static_cast<unsigned>(bytes.size()));
  for (int i = 0; i < 24; ++i) {
    std::string damaged = bytes;
    for (int n = 0; n < 1 + i % 4; ++n) {
      const size_t at = random() % damaged.size();
      static const char kBytes[] = {'0', '9', '\n', '\r', ' ', '-', 'A', '\0', '\xff', '1'};
      damaged[at] = kBytes[random() % sizeof kBytes];
    }
    copies.push_back(damaged);
  }
  for (size_t i = 0; i < copies.size(); ++i) {
    const QVDB::ErrorStatus status = qvtest::readDxfText(copies[i]).status;
    EXPECT_EQ(allowed.count(status), 1u) << "copy " << i << " status " << status;
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, DxfDamage, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DXF" && d.bytes < 250000 && kReadVersions.count(d.version) != 0 &&
                                  (d.path.find("test-data/example_") != std::string::npos ||
                                   d.path.find("2000/") != std::string::npos ||
                                   d.path.find("Minimal") != std::string::npos);
                         })),
                         qvtest::DrawingName());

}  // namespace
