// A drawing read back from its XML dump is the drawing: over the shared
// drawings the dump of a drawing (D1) and the dump of D1 read back (D2),
// both with the drawing pass on, hold the same objects, each the same but
// where a rule of FixedPointRules.txt allows a difference; and a DXF save
// of the drawing and a DXF save of D1 read back hold the same records, but
// for objects whose difference such a rule allows.
#include <QV/Db/DbDatabase.h>

#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/DxfSaveCompare.h"
#include "support/TestObjects.h"
#include "support/XmlDumpCompare.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

std::string baseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// `input` read with its dump written into `parent` as qvdump writes it (the
// drawing pass on, as the options have it by default) and saved as DXF.
qvtest::DrawingDump readDumpSave(const std::string& input, const std::string& parent) {
  return qvtest::dumpDrawing(input, parent, true);
}

qvtest::DumpRules& rules() { return qvtest::readBackRules(); }

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += "  " + line + "\n";
  return text;
}

[[maybe_unused]] constexpr std::uintmax_t kLargestInstrumented = 1000000;
// The differences a failure lists.
constexpr std::size_t kShownDifferences = 20;

class XmlReadBackLoss : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(XmlReadBackLoss, ADrawingReadBackFromItsDumpIsTheDrawing) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
#if defined(__SANITIZE_ADDRESS__)
  if (std::filesystem::file_size(drawing.fullPath()) > kLargestInstrumented)
    GTEST_SKIP() << drawing << " is left to the plain build";
#endif
  qvtest::registerObjectClasses();
  const qvtest::TempDir dir;
  const qvtest::DrawingDump d1 = readDumpSave(drawing.fullPath(), dir.path() + "/d1");
  if (!d1.read)
    GTEST_SKIP() << "the engine does not read " << drawing << " (status " << d1.status << ")";
  ASSERT_FALSE(d1.root.empty()) << "no root file in " << d1.folder;
  const qvtest::DrawingDump d2 = readDumpSave(d1.root, dir.path() + "/d2");
  ASSERT_EQ(d2.status, QVDB::eOk) << "D1 of " << drawing << " not read back";

  const qvtest::ObjectComparison objects = qvtest::compareObjects(d1.folder, d2.folder, rules(), kShownDifferences);
  std::string kinds;
  for (const auto& kind : objects.differingKinds)
    kinds += " " + kind.first + "=" + std::to_string(kind.second);
  std::printf("read back objects: %s: %zu objects, %zu identical, %zu differing, %zu missing, %zu added;%s\n",
              drawing.path.c_str(), objects.objects, objects.identical, objects.differing, objects.missing,
              objects.added, kinds.empty() ? " none differ" : kinds.c_str());
  EXPECT_EQ(objects.missing, 0u);
  EXPECT_TRUE(objects.unexplained.empty()) << "D2 differs from D1 where no rule allows it:\n"
                                           << joined(objects.unexplained);

  // The DXF saves differ only in objects whose dumps differ where a rule
  // allows it.
  ASSERT_EQ(d1.saved, QVDB::eOk);
  ASSERT_EQ(d2.saved, QVDB::eOk);
  const qvtest::DxfComparison saves =
      qvtest::compareDxfFiles(d1.dxf, d2.dxf, baseName(d1.dxf), rules(), kShownDifferences);
  ASSERT_TRUE(saves.read);
  std::printf("read back DXF records: %s: %zu records, %zu identical, %zu differing, %zu missing, %zu added\n",
              drawing.path.c_str(), saves.records, saves.identical, saves.differing, saves.missing, saves.added);
  EXPECT_TRUE(saves.unexplained.empty()) << "the DXF save of D1 read back differs where no rule allows it:\n"
                                         << joined(saves.unexplained);
}

std::vector<qvtest::Drawing> readableKinds() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) { return d.type == "DWG" || d.type == "DXF"; });
}

INSTANTIATE_TEST_SUITE_P(Shared, XmlReadBackLoss, ::testing::ValuesIn(readableKinds()), qvtest::DrawingName());

}  // namespace
