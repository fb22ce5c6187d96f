// Every text style of the shared drawings goes through the drawing context of
// its database: fonts the machine has are measured (capitals as high as the
// text size), shape fonts and missing fonts are estimated, nothing throws.
// DWG files are read by the engine; the STYLE records of DXF files are read
// by the engine's text style record.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableIterator.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Db/TextMetrics.h>
#include <QV/Gi/GiTextStyle.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "SymbolTables/DbTextStyleTableRecordImpl.h"
#include "support/DxfTableRecords.h"
#include "support/TableDrawing.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kSample[] = L"Sample 123";
// Must equal the number of characters in kSample: it is passed as the text length and also enters
// the expected estimate.
constexpr int kSampleLength = 10;
// Given to styles without a positive text size, since heights and widths are checked in proportion
// to the size.
constexpr double kUnsizedStyleHeight = 2.5;

bool isListed(const qvtest::Drawing& d) {
  // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is
  // taken as the name.
  const std::string name = d.path.substr(d.path.rfind('/') + 1);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  const auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
  if (d.type == "DWG")
    return starts("example_");
  return d.type == "DXF" &&
         (starts("example_") || starts("text_fonts.") || starts("text_mirror_") || name == "text.dxf");
}

std::string text(const QVDB::String& value) { return Log::wconv(value.c_str()); }

// Totals for one drawing, filled by measureStyle and printed at the end of the test.
struct Counts {
  int styles = 0;
  int measured = 0;
};

// What the font engine itself says of the style's font, as the context asks.
bool engineMeasures(void* engine, const QVGiTextStyle& style) {
  QVDB::String typeface;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitch = 0;
  style.font(typeface, bold, italic, charset, pitch);
  tu_text_param_s_ answer{};
  // The request points into typeface, which therefore has to live until the last call to the
  // engine.
  tu_text_s_ request{typeface.isEmpty() ? L"Simplex_IV25" : typeface.c_str(), L"", 16.0, italic, bold};
  int code = tu_get_parametrs(engine, &request, &answer);
  // Answer 4 leads to one more try under Simplex_IV25, so a style whose own font is not found can
  // still count as measured.
  if (code == 4) {
    request.fontName = L"Simplex_IV25";
    code = tu_get_parametrs(engine, &request, &answer);
  }
  // A zero code alone is not enough: without a positive capital height there is nothing to scale
  // the text size by.
  return code == 0 && answer.capHeight > 0.0;
}

bool endsWithNoCase(const QVDB::String& name, const wchar_t* suffix) {
  const QVDB::String lower = QVDB::makeLower(name);
  const size_t n = std::wcslen(suffix);
  // The length is tested first because the subtraction is unsigned and would wrap for a name
  // shorter than the suffix. Only the name is lowered, so the suffix has to be given in lower
  // case.
  return lower.length() >= n && std::wstring(lower.c_str()).compare(lower.length() - n, n, suffix) == 0;
}

void measureStyle(QVDbDatabase& db, const QVGiTextStyle& drawn, const std::string& label, Counts& counts) {
  QVGiTextStyle style(drawn);
  // Written as a negation so that a size that is not a number is replaced as well as zero and
  // negative ones.
  if (!(style.textSize() > 0.0))
    style.setTextSize(kUnsizedStyleHeight);
  const double size = style.textSize();
  QVGiContextForDb context;
  context.setDatabase(&db);
  QVGePoint3d min;
  QVGePoint3d max;
  QVGePoint3d end;
  EXPECT_NO_THROW(context.textExtentsBox(style, kSample, kSampleLength, 0, min, max, &end)) << label;
  double em = 0.0;
  EXPECT_NO_THROW(context.textEmHeight(style, em)) << label;
  const bool measured = engineMeasures(QVDbDatabaseImpl::getImpl(&db)->textMetricsEngine(), style);
  ++counts.styles;
  counts.measured += measured ? 1 : 0;
  // The top of the box equals the text size on both paths, measured or estimated; the tolerance
  // scales with the size because drawings use very different heights.
  EXPECT_NEAR(max.y, size, 1e-9 * size) << label;
  // Ten characters at size 2.5 and width factor 1 give 10 * 2.5 * 0.8 = 20.
  const double estimate = kSampleLength * size * style.xScale() * 0.8;
  if (measured) {
    EXPECT_GT(max.x, 0.0) << label;
    // A width equal to the estimate would mean that the context had not used the font, even though
    // the engine can measure it.
    EXPECT_NE(max.x, estimate) << label;
  } else {
    EXPECT_DOUBLE_EQ(max.x, estimate) << label;
    // The estimated em height is four thirds of the text size, about 3.33 for 2.5.
    EXPECT_DOUBLE_EQ(em, size * 4.0 / 3.0) << label;
  }
  // Shape fonts are not read: a style that names only one is estimated.
  if (style.typeface().isEmpty() && endsWithNoCase(style.fileName(), L".shx")) {
    EXPECT_FALSE(measured) << label;
  }
}

// The first style once more with a font the machine has.
void measureInstalled(QVDbDatabase& db, const QVGiTextStyle& drawn, const std::string& label) {
  QVGiTextStyle style(drawn);
  // Only the typeface is replaced, so the style's width factor still applies to the measured text.
  // The font has to be installed, or the width would come out as the estimate and the last check
  // would fail.
  style.ttfDescriptor().typeface = L"DejaVu Sans";
  style.setTextSize(kUnsizedStyleHeight);
  QVGiContextForDb context;
  context.setDatabase(&db);
  QVGePoint3d min;
  QVGePoint3d max;
  context.textExtentsBox(style, kSample, kSampleLength, 0, min, max, nullptr);
  EXPECT_NEAR(max.y, kUnsizedStyleHeight, 1e-9) << label;
  EXPECT_NE(max.x, kSampleLength * kUnsizedStyleHeight * style.xScale() * 0.8) << label;
}

class TextStyleDrawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_P(TextStyleDrawings, EveryStyleIsMeasuredOrEstimated) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  Counts counts;
  std::vector<QVGiTextStyle> styles;
  std::vector<std::string> labels;
  std::unique_ptr<QVDbDatabase> read;
  std::unique_ptr<qvtest::TableDrawing> table;
  // Borrowed from whichever of the two owners above gets filled; both live until the end of the
  // test, so the pointer stays valid while the styles are measured.
  QVDbDatabase* db = nullptr;

  if (d.type == "DWG") {
    read = std::make_unique<QVDbDatabase>(false, true);
    const QVDB::ErrorStatus status = read->ReadFile(std::wstring(path.begin(), path.end()).c_str());
    // Drawings of this version are expected to be refused with this status, and there are no
    // styles to go on with.
    if (d.version == "AC1012") {
      EXPECT_EQ(status, QVDB::eInvalidDwgVersion);
      return;
    }
    ASSERT_EQ(status, QVDB::eOk);
    db = read.get();
    auto* table = dynamic_cast<QVDbTextStyleTable*>(db->textStyleTableId().openObject());
    ASSERT_NE(table, nullptr);
    QVDbTextStyleTableIterator* it = nullptr;
    table->newIterator(it);
    // newIterator hands back a bare pointer; from here the smart pointer deletes it, also when the
    // loop is left early.
    std::unique_ptr<QVDbTextStyleTableIterator> owned(it);
    for (; !it->done(); it->step()) {
      QVDbTextStyleTableRecord* record = nullptr;
      it->getRecord(record);
      if (record == nullptr)
        continue;
      QVGiTextStyle style;
      // The style is copied out of the record, so the measuring below works on the copies.
      giFromDbTextStyle(record, style);
      styles.push_back(style);
      labels.push_back(text(record->getName()));
    }
  } else {
    table = std::make_unique<qvtest::TableDrawing>();
    db = &table->db;
    // Tied to the database before any reader uses it, and kept outside the loop so that all the
    // records share it.
    QVDbFilerController controller;
    controller.SetDatabase(db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(33));
    int serial = 0;
    for (const std::vector<qvtest::DxfItem>& groups : qvtest::dxfTableRecords(path, "STYLE")) {
      // A serial number gives each record a name of its own, QvDxfStyle0, QvDxfStyle1 and so on,
      // before its groups are read.
      const std::wstring name = L"QvDxfStyle" + std::to_wstring(serial++);
      QVDbTextStyleTableRecord* record = table->style(table->addStyle(name.c_str()));
      qvtest::RecordingDxfFiler reader(groups);
      reader.setController(&controller);
      // The file's applications are registered before its tables are read.
      for (const qvtest::DxfItem& group : groups)
        if (group.code == 1001)
          db->registerApp(group.text.c_str());
      EXPECT_NO_THROW(QVDbTextStyleTableRecordImpl::getImpl(record)->dxfIn(&reader)) << text(record->getName());
      QVGiTextStyle style;
      giFromDbTextStyle(record, style);
      styles.push_back(style);
      labels.push_back(text(record->getName()) + " font=" + text(style.fileName()) +
                       " typeface=" + text(style.typeface()));
    }
  }
  // Stops here when no style was found; styles.front() below needs at least one.
  ASSERT_FALSE(styles.empty());
  for (size_t i = 0; i < styles.size(); ++i)
    measureStyle(*db, styles[i], d.path + ": " + labels[i], counts);
  measureInstalled(*db, styles.front(), d.path);
  std::cout << d.path << ": " << counts.styles << " styles, " << counts.measured << " measured\n";
}

// One test for each shared drawing that isListed accepts.
INSTANTIATE_TEST_SUITE_P(Shared, TextStyleDrawings, ::testing::ValuesIn(qvtest::drawingCases(isListed)),
                         qvtest::DrawingName());

}  // namespace
