// The dimension styles of the shared drawings: every record is read, and a
// DWG save and a DXF save read back with the same variables and the
// header's style, the DWG save with the table's extra ids too; ezdxf reads the table the DXF
// writer wrote, with the database's values.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableIterator.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/ResBuf.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbFcfImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dimensions/DbDimStyleTableImpl.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"
#include "support/PythonRun.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct ChainRelease {
  void operator()(resbuf* chain) const { relRb(chain); }
};
using Chain = std::unique_ptr<resbuf, ChainRelease>;

// The variables of a style that a DXF file has no group for.
const std::set<int> kNoDxfGroup = {294, 295, 296, 297, 298};

// A real as DXF text keeps it: to 12 significant digits (angles also go
// through degrees).
std::string dxfReal(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

// Each style's variables by name, one line per variable ("DIMASZ 1040
// 2.5"), leaving out those of `skipped` codes; for DXF the reals to the
// digits that the file's text keeps (`digits`), the names in upper case
// when `upperNames`.
std::map<std::string, Lines> stylesOf(QVDbDatabase& db, const std::set<int>& skipped = {}, int digits = 0,
                                      bool upperNames = false) {
  std::map<std::string, Lines> styles;
  auto* table = db.dimStyleTableId().openObject<QVDbDimStyleTable>(QVDB::kForRead);
  if (table == nullptr)
    return styles;
  QVDbDimStyleTableIterator* raw = nullptr;
  table->newIterator(raw);
  std::unique_ptr<QVDbDimStyleTableIterator> it(raw);
  for (; !it->done(); it->step()) {
    QVDbDimStyleTableRecord* record = nullptr;
    if (it->getRecord(record) != QVDB::eOk || record == nullptr)
      continue;
    const QVDimensionInfo& info = QVDbDimStyleTableRecordImpl::getImpl(record)->m_info;
    std::string name = Log::wconv(record->getName().c_str());
    if (upperNames)
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    Lines& lines = styles[name];
#define QV_DESCRIBE(NAME, name, Name, T, code, imperial, metric)        \
  if (skipped.count(code) == 0) {                                     \
    const Chain rb(info.getByDxfCode(code));                            \
    if (digits != 0 && rb->restype == 1040)                             \
      lines.push_back(#NAME " 1040 " + dxfReal(rb->resval.rreal, digits)); \
    else                                                                \
      for (const std::string& line : qvtest::describeChain(rb.get()))   \
        lines.push_back(#NAME " " + line);                               \
  }
    QV_DIM_VARIABLES(QV_DESCRIBE)
#undef QV_DESCRIBE
  }
  return styles;
}

Lines extraIdsOf(QVDbDatabase& db) {
  Lines ids;
  auto* table = db.dimStyleTableId().openObject<QVDbDimStyleTable>(QVDB::kForRead);
  if (table == nullptr)
    return ids;
  for (const QVDbHardPointerId& id :
       static_cast<const QVDbDimStyleTableImpl*>(QVDbObjectImpl::getImpl(table))->extraIds())
    ids.push_back(std::to_string(static_cast<unsigned long long>(id.handle())));
  return ids;
}

// The style name of every tolerance frame, by handle.
std::map<std::uint64_t, std::string> toleranceStylesOf(QVDbDatabase& db) {
  std::map<std::uint64_t, std::string> styles;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    auto* fcf = dynamic_cast<QVDbFcf*>(object);
    if (fcf == nullptr)
      return;
    auto* style = QVDbFcfImpl::getImpl(fcf)->dimensionStyle().openObject<QVDbDimStyleTableRecord>(QVDB::kForRead);
    styles[handle] = style != nullptr ? Log::wconv(style->getName().c_str()) : std::string("(none)");
  });
  return styles;
}

std::string headerStyleOf(QVDbDatabase& db) {
  const QVDbObjectId id = QVDbDatabaseImpl::getImpl(&db)->header().m_DIMSTYLE;
  auto* style = id.openObject<QVDbDimStyleTableRecord>(QVDB::kForRead);
  return style != nullptr ? Log::wconv(style->getName().c_str()) : std::string("(none)");
}

// The drawings that hold dimensions, and the R14 and R2000 ones whose
// styles keep DIMFIT and DIMUNIT or file names of arrow blocks.
std::vector<qvtest::Drawing> styleDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    if (d.type != "DWG" && d.type != "DXF")
      return false;
    static const std::set<std::string> readable = {"AC1014", "AC1015", "AC1018", "AC1021",
                                                    "AC1024", "AC1027", "AC1032"};
    if (readable.count(d.version) == 0)
      return false;
    return d.description.find("dimension") != std::string::npos || d.version == "AC1014" ||
           (d.type == "DXF" && d.version == "AC1015");
  });
}

// The lines in which two sets of styles differ, for a readable failure.
Lines differences(const std::map<std::string, Lines>& got, const std::map<std::string, Lines>& want) {
  Lines out;
  for (const auto& [name, lines] : want) {
    const auto found = got.find(name);
    if (found == got.end()) {
      out.push_back(name + ": missing");
      continue;
    }
    for (size_t i = 0; i < lines.size(); ++i)
      if (i >= found->second.size() || found->second[i] != lines[i])
        out.push_back(name + ": " + (i < found->second.size() ? found->second[i] : "-") + " for " + lines[i]);
  }
  for (const auto& entry : got)
    if (want.count(entry.first) == 0)
      out.push_back(entry.first + ": not expected");
  return out;
}

class DimStyleDrawings : public qvtest::DrawingSaves {
 protected:
  DimStyleDrawings() : DrawingSaves("qv_dimstyle_drawings_") {}
};

TEST_P(DimStyleDrawings, StylesSurviveDwgAndDxfSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  if (read != QVDB::eOk && read != QVDB::eDwgNeedsRecovery)
    GTEST_SKIP() << "not readable: " << read;
  const std::map<std::string, Lines> styles = stylesOf(source);
  ASSERT_FALSE(styles.empty());
  const std::string headerStyle = headerStyleOf(source);
  EXPECT_NE(headerStyle, "(none)");
  const std::map<std::uint64_t, std::string> tolerances = toleranceStylesOf(source);

  QVDbDatabase dwg(false, true);
  saveAndReadBack(source, 33, dwg);
  EXPECT_EQ(differences(stylesOf(dwg), styles), Lines{});
  EXPECT_EQ(extraIdsOf(dwg), extraIdsOf(source));
  EXPECT_EQ(headerStyleOf(dwg), headerStyle);

  const std::string out = (dir / "saved.dxf").string();
  ASSERT_EQ(source.dxfOut(std::wstring(out.begin(), out.end()).c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  QVDbDatabase dxf(false, true);
  const QVDB::ErrorStatus back = dxf.ReadFile(std::wstring(out.begin(), out.end()).c_str());
  ASSERT_TRUE(back == QVDB::eOk || back == QVDB::eDwgNeedsRecovery) << back;
  EXPECT_EQ(differences(stylesOf(dxf, kNoDxfGroup, 12), stylesOf(source, kNoDxfGroup, 12)), Lines{});
  // The table's extra ids have no DXF form: they travel through DWG only.
  EXPECT_EQ(headerStyleOf(dxf), headerStyle);
  EXPECT_EQ(toleranceStylesOf(dxf), tolerances);
}

INSTANTIATE_TEST_SUITE_P(Shared, DimStyleDrawings, ::testing::ValuesIn(styleDrawings()), qvtest::DrawingName());

// The id variables name objects of their own drawing: twins are compared on
// the others.
const std::set<int> kIdsAndNoDxfGroup = {294, 295, 296, 297, 298, 340, 341, 342, 343, 344, 345, 346, 347};

// The DWG drawings whose DXF twin (same path, other extension) is shared
// too.
std::vector<qvtest::Drawing> twinDrawings() {
  const std::vector<qvtest::Drawing> all = qvtest::drawingCases([](const qvtest::Drawing&) { return true; });
  std::set<std::string> dxf;
  for (const qvtest::Drawing& d : all)
    if (d.type == "DXF")
      dxf.insert(d.folder + "/" + d.path.substr(0, d.path.rfind('.')));
  return qvtest::drawingCases([&dxf](const qvtest::Drawing& d) {
    static const std::set<std::string> readable = {"AC1014", "AC1015", "AC1018", "AC1021",
                                                    "AC1024", "AC1027", "AC1032"};
    return d.type == "DWG" && readable.count(d.version) != 0 &&
           dxf.count(d.folder + "/" + d.path.substr(0, d.path.rfind('.'))) != 0;
  });
}

class DimStyleTwins : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DimStyleTwins, DwgAndDxfTwinsHoldTheSameStyles) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string dwgPath = d.fullPath();
  const std::string dxfPath = dwgPath.substr(0, dwgPath.rfind('.')) + ".dxf";
  QVDbDatabase dwg(false, true);
  QVDbDatabase dxf(false, true);
  const QVDB::ErrorStatus dwgRead = dwg.ReadFile(std::wstring(dwgPath.begin(), dwgPath.end()).c_str());
  const QVDB::ErrorStatus dxfRead = dxf.ReadFile(std::wstring(dxfPath.begin(), dxfPath.end()).c_str());
  if ((dwgRead != QVDB::eOk && dwgRead != QVDB::eDwgNeedsRecovery) ||
      (dxfRead != QVDB::eOk && dxfRead != QVDB::eDwgNeedsRecovery))
    GTEST_SKIP() << "a twin is not readable: " << dwgRead << " " << dxfRead;
  // Other programs wrote the twins: R14 DXF names in upper case, reals in
  // single precision. The R14 DWG keeps in its round-trip section a decimal
  // separator that its DXF twin lost.
  const std::map<std::string, Lines> known = {
      {"test/test-data/example_r14.dwg", {"ISO-25: DIMDSEP 1070 46 for DIMDSEP 1070 44"}},
  };
  const auto expected = known.find(d.path);
  EXPECT_EQ(differences(stylesOf(dxf, kIdsAndNoDxfGroup, 6, true), stylesOf(dwg, kIdsAndNoDxfGroup, 6, true)),
            expected != known.end() ? expected->second : Lines{});
}

INSTANTIATE_TEST_SUITE_P(Shared, DimStyleTwins, ::testing::ValuesIn(twinDrawings()), qvtest::DrawingName());

// A new drawing saves its standard style with the defaults of its
// measurement system.
TEST(DimStyleNewDrawing, TheStandardStyleIsSaved) {
  qvtest::registerObjectClasses();
  struct Case {
    QVDB::MeasurementValue measurement;
    const char* name;
    double dimasz;
  };
  for (const Case& c : {Case{QVDB::kEnglish, "Standard", 0.18}, Case{QVDB::kMetric, "ISO-25", 2.5}}) {
    SCOPED_TRACE(c.name);
    QVDbDatabase db(false, false);
    QVDbDatabaseImpl::getImpl(&db)->header().m_MEASUREMENT = c.measurement;
    db.initialize(c.measurement);
    const std::map<std::string, Lines> styles = stylesOf(db);
    ASSERT_EQ(styles.size(), 1u);
    ASSERT_EQ(styles.begin()->first, c.name);
    auto* style = db.getDimStyleStandardId().openObject<QVDbDimStyleTableRecord>(QVDB::kForRead);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->dimasz(), c.dimasz);
    EXPECT_EQ(style->dimtxsty(), db.getTextStyleStandardId());
    qvtest::TempFile dwgFile(".dwg");
    ASSERT_EQ(db.saveAs(dwgFile.widePath().c_str(), false, QVDB::kDHL_1032, nullptr), QVDB::eOk);
    QVDbDatabase dwg(false, true);
    ASSERT_EQ(dwg.ReadFile(dwgFile.widePath().c_str()), QVDB::eOk);
    EXPECT_EQ(differences(stylesOf(dwg), styles), Lines{});
    EXPECT_EQ(headerStyleOf(dwg), c.name);
    qvtest::TempFile dxfFile(".dxf");
    ASSERT_EQ(db.dxfOut(dxfFile.widePath().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
    QVDbDatabase dxf(false, true);
    ASSERT_EQ(dxf.ReadFile(dxfFile.widePath().c_str()), QVDB::eOk);
    EXPECT_EQ(differences(stylesOf(dxf, kNoDxfGroup, 12), stylesOf(db, kNoDxfGroup, 12)), Lines{});
    EXPECT_EQ(headerStyleOf(dxf), c.name);
  }
}

// ezdxf prints each style's name with the values it read; the database's
// values must be those.
constexpr char kEzdxfStyles[] = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for style in doc.dimstyles:
    d = style.dxf
    print("%s|%.6g|%.6g|%.6g|%s|%d" % (d.name, d.get("dimasz", 0.18), d.get("dimtxt", 0.18),
          d.get("dimscale", 1.0), d.get("dimpost", ""), d.get("dimdec", 4)))
)";

class DimStyleDxfOutside : public qvtest::DrawingSaves {
 protected:
  DimStyleDxfOutside() : DrawingSaves("qv_dimstyle_ezdxf_") {}
};

TEST_P(DimStyleDxfOutside, EzdxfReadsTheStylesOfEveryVersion) {
  QV_REQUIRE_EZDXF();
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  if (read != QVDB::eOk && read != QVDB::eDwgNeedsRecovery)
    GTEST_SKIP() << "not readable: " << read;
  std::set<std::string> expected;
  auto* table = source.dimStyleTableId().openObject<QVDbDimStyleTable>(QVDB::kForRead);
  ASSERT_NE(table, nullptr);
  QVDbDimStyleTableIterator* raw = nullptr;
  table->newIterator(raw);
  std::unique_ptr<QVDbDimStyleTableIterator> it(raw);
  for (; !it->done(); it->step()) {
    QVDbDimStyleTableRecord* style = nullptr;
    ASSERT_EQ(it->getRecord(style), QVDB::eOk);
    char line[512];
    std::snprintf(line, sizeof line, "%s|%.6g|%.6g|%.6g|%s|%d", Log::wconv(style->getName().c_str()).c_str(),
                  style->dimasz(), style->dimtxt(), style->dimscale(), Log::wconv(style->dimpost().c_str()).c_str(),
                  style->dimdec());
    expected.insert(line);
  }
  for (const QVDB::AcDbDwgVersion version :
       {QVDB::kDHL_1015, static_cast<QVDB::AcDbDwgVersion>(25), QVDB::kDHL_1021, QVDB::kDHL_1024,
        static_cast<QVDB::AcDbDwgVersion>(31), QVDB::kDHL_1032}) {
    SCOPED_TRACE(static_cast<int>(version));
    const std::string out = (dir / ("styles" + std::to_string(static_cast<int>(version)) + ".dxf")).string();
    ASSERT_EQ(source.dxfOut(std::wstring(out.begin(), out.end()).c_str(), 16, version), QVDB::eOk);
    const std::set<std::string> seen = qvtest::pythonLines(kEzdxfStyles, qvtest::quote(out));
    // ezdxf adds a "Standard" style of its own to a file without one.
    EXPECT_TRUE(std::includes(seen.begin(), seen.end(), expected.begin(), expected.end()))
        << ::testing::PrintToString(seen) << " lacks some of " << ::testing::PrintToString(expected);
  }
}

// The R2000 and R2004 drawings with dimensions, DWG and DXF: they save as
// DXF of every version.
std::vector<qvtest::Drawing> outsideDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    return (d.type == "DWG" || d.type == "DXF") && (d.version == "AC1015" || d.version == "AC1018") &&
           d.description.find("dimension") != std::string::npos;
  });
}

INSTANTIATE_TEST_SUITE_P(Shared, DimStyleDxfOutside, ::testing::ValuesIn(outsideDrawings()), qvtest::DrawingName());

}  // namespace
