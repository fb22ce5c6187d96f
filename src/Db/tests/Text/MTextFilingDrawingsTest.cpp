// The multi-line texts of the shared drawings: as many as the manifest
// names, read with their own data, and every field the same, to the bit,
// after a DWG save as the newest version and as AC1018 (there only what
// that version holds).
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMText.h>

#include "Database/DatabaseImpl.h"
#include "Text/DbMTextImpl.h"
#include "Text/MTextContext.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The first version without the defined height and the embedded object.
constexpr int kOlderVersion = 25;
// From this version annotative texts keep their columns in their scales'
// data only.
constexpr int kFirstScaleColumnsVersion = 32;

struct Fields {
  std::vector<std::uint64_t> bits;
  std::wstring contents;
};

void put(Fields& f, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  f.bits.push_back(bits);
}

void put(Fields& f, const QVGePoint3d& p) {
  put(f, p.x);
  put(f, p.y);
  put(f, p.z);
}

void put(Fields& f, const QVGeVector3d& v) {
  put(f, v.x);
  put(f, v.y);
  put(f, v.z);
}

// The fields a record of `version` holds. From version 32 an annotative
// text's record leaves its columns to its scales' data, and a text read
// back takes those of its default scale: `scaleColumns` then gives them.
Fields fieldsOf(const QVDbMText& text, int version, bool scaleColumns = false) {
  const QVDbMTextImpl* impl = QVDbMTextImpl::getImpl(&text);
  const QVMTextRendererData& r = impl->renderer();
  Fields f;
  f.contents = r.Contents.c_str();
  put(f, r.Location);
  put(f, impl->normal());
  put(f, r.XDir);
  put(f, r.RefRectWidth);
  put(f, r.Height);
  put(f, r.BoxHeight);
  put(f, r.BoxWidth);
  put(f, r.LineSpacingFactor);
  f.bits.push_back(r.AttachPt);
  f.bits.push_back(r.DrawDir);
  f.bits.push_back(static_cast<std::uint64_t>(r.LineSpacingStyle));
  const QVDbObjectId style = impl->storedTextStyleId();
  f.bits.push_back(style.isNull() ? 0 : static_cast<std::uint64_t>(style.handle()));
  const QVBackgroundData& b = impl->background();
  f.bits.push_back(b.BackgroundFlags);
  if ((b.BackgroundFlags & QVBackgroundData::kFillOn) != 0 ||
      (version > kOlderVersion && (b.BackgroundFlags & QVBackgroundData::kTextFrame) != 0)) {
    put(f, b.BackgroundScaleFactor);
    f.bits.push_back(b.BackgroundColor.color());
    f.bits.push_back(b.BackgroundTransparency.value());
  }
  if (version <= kOlderVersion)
    return f;
  put(f, r.RefRectHeight);
  QVColumnsData c = impl->columns();
  if (const MTextContext* byDefault = scaleColumns && impl->isAnnotative() ? impl->defaultContext() : nullptr) {
    c.ColumnType = byDefault->columnType();
    c.NumColumns = byDefault->columnCount();
    c.ColWidth = byDefault->columnWidth();
    c.Gutter = byDefault->columnGutter();
    c.AutoHeight = byDefault->columnAutoHeight();
    c.FlowReversed = byDefault->columnFlowReversed();
    c.ColHeight.clear();
    if (c.ColumnType == 2 && !c.AutoHeight)
      for (int i = 0; i < c.NumColumns; ++i)
        c.ColHeight.push_back(i < byDefault->columnHeightCount() ? byDefault->columnHeight(i) : 0.0);
  }
  f.bits.push_back(static_cast<std::uint64_t>(c.ColumnType));
  if (c.ColumnType != 0) {
    f.bits.push_back(static_cast<std::uint64_t>(c.NumColumns));
    put(f, c.ColWidth);
    put(f, c.Gutter);
    f.bits.push_back(c.AutoHeight);
    f.bits.push_back(c.FlowReversed);
    for (double height : c.ColHeight)
      put(f, height);
  }
  return f;
}

std::map<std::uint64_t, const QVDbMText*> textsOf(QVDbDatabase& db) {
  std::map<std::uint64_t, const QVDbMText*> found;
  qvtest::forEachFileObject(db, [&found](std::uint64_t handle, QVDbObject* object) {
    if (const auto* text = dynamic_cast<const QVDbMText*>(object))
      found[handle] = text;
  });
  return found;
}


bool holdsTexts(const qvtest::Drawing& d) {
  return d.type == "DWG" && d.version >= "AC1014" && qvtest::manifestCount(d.description, "MTEXT") > 0;
}

class MTextFilingDrawings : public qvtest::DrawingSaves {
 protected:
  MTextFilingDrawings() : DrawingSaves("qv_mtext_filing_drawings_") {}
};

TEST_P(MTextFilingDrawings, TextsAreReadWithTheirDataAndSavedWithEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::map<std::uint64_t, const QVDbMText*> texts = textsOf(source);
  EXPECT_EQ(static_cast<int>(texts.size()) + qvtest::erasedOnLoad(source)["MTEXT"],
            qvtest::manifestCount(d.description, "MTEXT"));
  int withContents = 0;
  for (const auto& entry : texts) {
    const QVMTextRendererData& r = QVDbMTextImpl::getImpl(entry.second)->renderer();
    withContents += !r.Contents.isEmpty();
    EXPECT_GT(r.Height, 0.0) << std::hex << entry.first;
    EXPECT_LE(r.AttachPt, 9) << std::hex << entry.first;
  }
  // A drawing may hold an empty text or two, never only empty ones.
  EXPECT_GT(withContents, 0);
  RecordProperty("texts", std::to_string(texts.size()));

  const int sourceVersion = QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion();
  for (int version : {33, kOlderVersion}) {
    SCOPED_TRACE(version);
    const int held = std::min(version, sourceVersion);
    std::map<std::uint64_t, Fields> before;
    for (const auto& entry : texts)
      before[entry.first] = fieldsOf(*entry.second, held, version >= kFirstScaleColumnsVersion);
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dwg");
    QVDB::ErrorStatus save = QVDB::eOk;
    try {
      save = source.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr);
    } catch (const std::exception& e) {
      // A dictionary entry named outside the code page stops this one's
      // 8-bit save before any text is written.
      if (version == kOlderVersion && d.path.find("ATMOS-DC22S") != std::string::npos)
        continue;
      FAIL() << e.what();
    }
    ASSERT_EQ(save, QVDB::eOk);
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus status = copy.ReadFile(saved.wstring().c_str());
    ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
    const std::map<std::uint64_t, const QVDbMText*> after = textsOf(copy);
    EXPECT_EQ(after.size(), texts.size());
    int differing = 0;
    for (const auto& entry : before) {
      const auto found = after.find(entry.first);
      const bool same = found != after.end() && fieldsOf(*found->second, held).bits == entry.second.bits &&
                        fieldsOf(*found->second, held).contents == entry.second.contents;
      if (!same && ++differing <= 5)
        ADD_FAILURE() << std::hex << entry.first << " differs after the save";
    }
    EXPECT_EQ(differing, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, MTextFilingDrawings, ::testing::ValuesIn(qvtest::drawingCases(holdsTexts)),
                         qvtest::DrawingName());

}  // namespace
