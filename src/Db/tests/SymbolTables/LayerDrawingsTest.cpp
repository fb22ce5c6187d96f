// The layers, text styles and named UCSs of the shared drawings: what each
// file holds comes back the same after a DWG save and a new read. Names with
// characters beyond ASCII, in each code page the shared drawings use, survive
// the 8-bit names of older files and the wide names of newer ones.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableIterator.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableIterator.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbUCSTable.h>
#include <QV/Db/DbUCSTableIterator.h>
#include <QV/Db/DbUCSTableRecord.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "SymbolTables/DbTextStyleTableRecordImpl.h"
#include "SymbolTables/DbUCSTableRecordImpl.h"
#include "support/TableDrawing.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Both sides of every comparison pass through this conversion, and it also makes the names
// printable in failure messages.
std::string text(const QVDB::String& value) { return Log::wconv(value.c_str()); }

// Object ids belong to one database, so a record and its copy are compared by the name the id
// leads to.
std::string nameOf(const QVDbObjectId& id) { return text(QVSymbolUtilities::getSymbolName(id)); }

// One line per record of the tables, with every field a user sees.
struct Tables {
  // Vectors compare element by element, so a changed order of records fails as much as a changed
  // field.
  std::vector<std::string> layers;
  std::vector<std::string> styles;
  std::vector<std::string> ucss;
};

// Turns the three tables into plain strings that stay valid without the database and can be
// compared across two of them. A table that can't be opened records a failure and leaves its list
// empty, so the other tables are still read.
Tables tablesOf(QVDbDatabase& db) {
  Tables tables;
  auto* layers = dynamic_cast<QVDbLayerTable*>(db.layerTableId().openObject());
  EXPECT_NE(layers, nullptr);
  if (layers != nullptr) {
    QVDbLayerTableIterator* it = nullptr;
    layers->newIterator(it);
    // newIterator hands over an iterator the caller must free; the unique_ptr does so at the end
    // of the block.
    std::unique_ptr<QVDbLayerTableIterator> owned(it);
    for (; !it->done(); it->step()) {
      // Set to null in each round, so a record that can't be fetched is skipped and the previous
      // one is not listed twice.
      QVDbLayerTableRecord* layer = nullptr;
      it->getRecord(layer);
      if (layer == nullptr)
        continue;
      // The plot style as files write it: an R14 layer without one gets the
      // plot-style dictionary's default.
      const QVDbLayerTableRecordImpl* impl = QVDbLayerTableRecordImpl::getImpl(layer);
      // std::hex stays in force until std::dec, so each hexadecimal field is followed by a switch
      // back. Without it a weight of 10 would print as a. The plot style is compared by handle, so
      // the save has to keep handles as they are.
      std::ostringstream line;
      line << text(layer->getName()) << " colour=" << std::hex << layer->color().color() << std::dec << " "
           << text(layer->color().colorName()) << "/" << text(layer->color().bookName())
           << " linetype=" << nameOf(impl->storedLinetypeId()) << " weight=" << int(impl->lineWeightIndex())
           << " frozen=" << layer->isFrozen() << " off=" << layer->isOff() << " locked=" << layer->isLocked()
           << " newViewports=" << impl->hasFlag(QVDbLayerTableRecordImpl::kFrozenInNewViewports)
           << " plot=" << layer->isPlottable() << " plotStyle=" << std::hex
           << static_cast<std::uint64_t>(impl->plotStyleId().handle()) << std::dec;
      tables.layers.push_back(line.str());
    }
  }
  auto* styles = dynamic_cast<QVDbTextStyleTable*>(db.textStyleTableId().openObject());
  EXPECT_NE(styles, nullptr);
  if (styles != nullptr) {
    QVDbTextStyleTableIterator* it = nullptr;
    styles->newIterator(it);
    std::unique_ptr<QVDbTextStyleTableIterator> owned(it);
    for (; !it->done(); it->step()) {
      QVDbTextStyleTableRecord* style = nullptr;
      it->getRecord(style);
      if (style == nullptr)
        continue;
      const QVDbTextStyleTableRecordImpl* impl = QVDbTextStyleTableRecordImpl::getImpl(style);
      // Floating-point values print with the stream's default of six significant digits:
      // 0.12345678 becomes 0.123457, and a difference beyond that does not count. The same holds
      // for the UCS lines below.
      std::ostringstream line;
      line << text(style->getName()) << " font=" << text(impl->fileName()) << " big=" << text(impl->bigFontFileName())
           << " size=" << style->textSize() << " width=" << style->xScale() << " oblique=" << style->obliquingAngle()
           << " prior=" << style->priorSize() << " generation=" << int(impl->generationFlags())
           << " shape=" << style->isShapeFile() << " vertical=" << style->isVertical()
           << " typeface=" << text(impl->typeface()) << " descriptor=" << impl->ttfDescriptor().flags;
      tables.styles.push_back(line.str());
    }
  }
  auto* ucss = dynamic_cast<QVDbUCSTable*>(db.UCSTableId().openObject());
  EXPECT_NE(ucss, nullptr);
  if (ucss != nullptr) {
    QVDbUCSTableIterator* it = nullptr;
    ucss->newIterator(it);
    std::unique_ptr<QVDbUCSTableIterator> owned(it);
    for (; !it->done(); it->step()) {
      QVDbUCSTableRecord* ucs = nullptr;
      it->getRecord(ucs);
      if (ucs == nullptr)
        continue;
      const QVDbUCSTableRecordImpl* impl = QVDbUCSTableRecordImpl::getImpl(ucs);
      // The ortho origins enter the line by their number alone, not by their coordinates.
      std::ostringstream line;
      line << text(ucs->getName()) << " origin=" << impl->m_origin.x << "," << impl->m_origin.y << ","
           << impl->m_origin.z << " x=" << impl->m_xAxis.x << "," << impl->m_xAxis.y << "," << impl->m_xAxis.z
           << " ortho=" << impl->m_orthoViewType << " entries=" << impl->orthoOrigins().size();
      tables.ucss.push_back(line.str());
    }
  }
  return tables;
}

class LayerDrawings : public qvtest::DrawingSaves {
 protected:
  // The base class takes the prefix and also supplies dir, where the test writes its saves.
  LayerDrawings() : DrawingSaves("qv_layer_drawings_") {}
};

TEST_P(LayerDrawings, TablesComeBackTheSameAfterADwgSave) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  // The path is widened byte by byte, which is exact for ASCII paths.
  ASSERT_EQ(source.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  // Taken once, before any save, so every version is compared with the drawing as it was read. A
  // first save that altered the source would show up in the second comparison.
  const Tables before = tablesOf(source);
  // Every drawing has layer "0" and a text style.
  EXPECT_FALSE(source.layerZero().isNull());
  EXPECT_FALSE(before.styles.empty());
  // Asked before the first saveAs, so it is the version of the file just read. A drawing read as
  // 25 is saved as 33 and then as 25; one read as 27 is saved as 33 only.
  const QVDB::AcDbDwgVersion read = QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion();
  std::vector<int> versions = {33};
  // Older files keep their 8-bit names in their own code page both ways.
  if (read <= 25)
    versions.push_back(25);
  for (int version : versions) {
    SCOPED_TRACE(version);
    // The version is part of the name, so the two saves of a drawing don't overwrite each other.
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dwg");
    ASSERT_EQ(source.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus status = copy.ReadFile(saved.wstring().c_str());
    // A copy that asks for recovery is accepted as well; the table comparison below decides
    // whether anything was lost.
    ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
    const Tables after = tablesOf(copy);
    EXPECT_EQ(after.layers, before.layers);
    EXPECT_EQ(after.styles, before.styles);
    EXPECT_EQ(after.ucss, before.ucss);
  }
}

// Makes one test for each shared drawing with one of these version tags, so a failure points to a
// single drawing.
INSTANTIATE_TEST_SUITE_P(Shared, LayerDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

// The names are written as escapes in wide literals, so they don't depend on the encoding the
// compiler assumes for the source.
struct CodePageCase {
  QVDB::code_page_id codePage;
  const wchar_t* layer;
  const wchar_t* style;
};

// The code pages of the shared drawings that the engine converts, each with
// names of its script.
TEST(LayerNames, NamesBeyondAsciiSurviveSavesInTheirCodePage) {
  // Each name fits the code page beside it. U+010C, for instance, is byte C8 in code page 1250,
  // while 1252 reads C8 as U+00C8, so a name converted with the wrong page fails the lookup. The
  // names for page 936 take two bytes per character.
  const CodePageCase cases[] = {
      {QVDB::CODE_PAGE_ANSI_1250, L"\u010Cist\u00E9 \u0159\u00E1dky", L"Pravopis\u0161"},
      {QVDB::CODE_PAGE_ANSI_1251, L"\u0421\u0442\u0435\u043D\u044B", L"\u0422\u0435\u043A\u0441\u0442"},
      {QVDB::CODE_PAGE_ANSI_1252, L"W\u00E4nde-Fa\u00E7ade", L"Beschriftung\u00DF"},
      {QVDB::CODE_PAGE_ANSI_936, L"\u56FE\u5C42", L"\u6587\u5B57"},
  };
  // The process id keeps test processes that run at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qv_layer_names_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const CodePageCase& c : cases) {
    qvtest::TableDrawing drawing;
    // Set before the saves, because the 8-bit names of version 25 are written in this code page.
    QVDbDatabaseImpl::getImpl(&drawing.db)->setDWGCODEPAGE(c.codePage);
    drawing.addLayer(L"0");
    drawing.addLayer(c.layer);
    drawing.addStyle(c.style);
    // Version 25 takes the names through their 8-bit form and 33 through the wide one.
    for (int version : {25, 33}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.codePage)) + " " + std::to_string(version));
      // One file name serves all rounds: each save replaces the last file and is read back before
      // the next.
      const std::filesystem::path saved = dir / "names.dwg";
      ASSERT_EQ(drawing.db.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
                QVDB::eOk);
      QVDbDatabase copy(false, true);
      // Only eOk passes here, unlike in the test of the shared drawings, as this file comes from a
      // drawing built in memory.
      ASSERT_EQ(copy.ReadFile(saved.wstring().c_str()), QVDB::eOk);
      // The code page has to come back too, in the newer version as well as in the older.
      EXPECT_EQ(copy.getDWGCODEPAGE(), c.codePage);
      auto* layers = dynamic_cast<QVDbLayerTable*>(copy.layerTableId().openObject());
      auto* styles = dynamic_cast<QVDbTextStyleTable*>(copy.textStyleTableId().openObject());
      // A null table ends the test here, before has() is called on it.
      ASSERT_NE(layers, nullptr);
      ASSERT_NE(styles, nullptr);
      EXPECT_TRUE(layers->has(c.layer)) << text(QVDB::String(c.layer));
      EXPECT_TRUE(styles->has(c.style)) << text(QVDB::String(c.style));
    }
  }
  // Reached only when every ASSERT above held.
  std::filesystem::remove_all(dir);
}

}  // namespace
