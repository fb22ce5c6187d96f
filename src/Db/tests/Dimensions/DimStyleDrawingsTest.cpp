// The dimension styles of the shared drawings: every record is read, and a
// DWG save and a DXF save read back with the same variables and the
// header's style, the DWG save with the table's extra ids too; ezdxf reads the table the DXF
// writer wrote, with the database's values.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTable.h>
#include <QV/Db/DbDimStyleTableIterator.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/ResBuf.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dimensions/DbDimStyleTableImpl.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/PythonRun.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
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
std::string dxfReal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

// Each style's variables by name, one line per variable ("DIMASZ 1040
// 2.5"), leaving out those of `skipped` codes; for DXF the reals as the
// file's text keeps them.
std::map<std::string, Lines> stylesOf(QVDbDatabase& db, const std::set<int>& skipped = {}, bool dxf = false) {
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
    Lines& lines = styles[Log::wconv(record->getName().c_str())];
#define QV_DESCRIBE(NAME, name, Name, T, code, imperial, metric)        \
  if (skipped.count(code) == 0) {                                     \
    const Chain rb(info.getByDxfCode(code));                            \
    if (dxf && rb->restype == 1040)                                     \
      lines.push_back(#NAME " 1040 " + dxfReal(rb->resval.rreal));      \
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
  EXPECT_EQ(differences(stylesOf(dxf, kNoDxfGroup, true), stylesOf(source, kNoDxfGroup, true)), Lines{});
  // The table's extra ids have no DXF form: they travel through DWG only.
  EXPECT_EQ(headerStyleOf(dxf), headerStyle);
}

INSTANTIATE_TEST_SUITE_P(Shared, DimStyleDrawings, ::testing::ValuesIn(styleDrawings()), qvtest::DrawingName());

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
    std::string output;
    ASSERT_EQ(qvtest::run(qvtest::python() + " -c " + qvtest::quote(kEzdxfStyles) + " " + qvtest::quote(out),
                          &output),
              0)
        << output;
    std::set<std::string> seen;
    size_t start = 0;
    while (start < output.size()) {
      const size_t end = output.find('\n', start);
      const std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!line.empty())
        seen.insert(line);
      if (end == std::string::npos)
        break;
      start = end + 1;
    }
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
