// The shared drawings from AC1021 on: their visual styles with descriptions
// and types, the active viewport's view, the scale list against both
// annotation-scale collections and the current annotation scale, the same
// after a DWG save and read.
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbVisualStyle.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbAnnotationScaleImpl.h"
#include "Dictionaries/DbVisualStyleImpl.h"
#include "QvTestData.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Finds a dictionary by its key in the named objects dictionary. Null comes back when the root or
// the key is missing, so callers must check before they iterate. Used for the style and the scale
// lists.
QVDbDictionary* entryDictionary(QVDbDatabase& db, const wchar_t* key) {
  QVDbDictionary* root = nullptr;
  if (db.getNamedObjectsDictionary(root, QVDB::kForRead) != QVDB::eOk || root == nullptr)
    return nullptr;
  QVDbObjectId id;
  if (root->getAt(key, id) != QVDB::eOk)
    return nullptr;
  return id.openObject<QVDbDictionary>();
}

// One line per style: key, description, type, internal flag and the values
// of all properties.
std::vector<std::string> styles(QVDbDatabase& db) {
  std::vector<std::string> lines;
  QVDbDictionary* dictionary = entryDictionary(db, L"ACAD_VISUALSTYLE");
  EXPECT_NE(dictionary, nullptr);
  // The expectation above only records the failure and lets the code run on, so the null pointer
  // needs its own way out.
  if (dictionary == nullptr)
    return lines;
  // The caller owns the new iterator, so the smart pointer releases it on each way out.
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  for (; !it->done(); it->next()) {
    // The cast gives null both for an entry that does not open and for one of another class;
    // either is reported with its key and skipped.
    auto* style = dynamic_cast<QVDbVisualStyle*>(it->objectId().openObject());
    EXPECT_NE(style, nullptr) << Log::wconv(it->name());
    if (style == nullptr)
      continue;
    const QVDbVisualStyleImpl* impl = QVDbVisualStyleImpl::getImpl(style);
    std::string line = Log::wconv(it->name()) + " | " + Log::wconv(style->description().c_str()) + " | " +
                       std::to_string(impl->m_type) + (impl->m_internalUseOnly ? " internal" : "");
    // The bound is the number of style properties. The value's alternative decides the format, so
    // the loop needs no knowledge of the single properties.
    for (int p = 0; p < 58; ++p) {
      VisualStylePropertyData data;
      QVGiVisualStyleOperations::Operation op{};
      impl->trait(static_cast<QVGiVisualStyleProperties::Property>(p), data, &op);
      char value[64] = "";
      // The order of the alternatives is int, double, bool, string, colour. Doubles are printed
      // with 17 significant digits, enough to tell any two different values apart, so equal text
      // means equal numbers.
      switch (data.m_value.index()) {
        case 0: std::snprintf(value, sizeof value, " %d", std::get<0>(data.m_value)); break;
        case 1: std::snprintf(value, sizeof value, " %.17g", std::get<1>(data.m_value)); break;
        case 2: std::snprintf(value, sizeof value, " %d", std::get<2>(data.m_value) ? 1 : 0); break;
        // A string counts by its length alone, so its text can never overrun the 64-character
        // buffer.
        case 3: std::snprintf(value, sizeof value, " s%zu", std::get<3>(data.m_value).size()); break;
        default: std::snprintf(value, sizeof value, " %08X", std::get<4>(data.m_value).color()); break;
      }
      // Value and operation are joined with a slash: an int 5 with operation 1 adds " 5/1". The
      // leading space separates it from what comes before, including the word "internal".
      line += value + std::string("/") + std::to_string(op);
    }
    lines.push_back(line);
  }
  return lines;
}

// Puts the active viewport's view into one line of text, so that a drawing and its saved copy can
// be compared by a single string. An empty string means that the table or the active record was
// not found.
std::string activeView(QVDbDatabase& db) {
  auto* table = dynamic_cast<QVDbViewportTable*>(
      QVDbDatabaseImpl::getImpl(&db)->header().m_ViewportTableId.openObject());
  EXPECT_NE(table, nullptr);
  if (table == nullptr)
    return {};
  const QVDbObjectId id = table->getActiveViewportId();
  auto* active = id.openObject<QVDbViewportTableRecord>();
  EXPECT_NE(active, nullptr);
  if (active == nullptr)
    return {};
  const QVGePoint3d target = active->target();
  const QVGeVector3d direction = active->viewDirection();
  const QVGePoint2d center = active->centerPoint();
  // These hold for any usable view, whatever the drawing: positive height, a direction that is not
  // the null vector, and a left edge left of the right one.
  EXPECT_GT(active->height(), 0.0);
  EXPECT_GT(direction.length(), 0.0);
  EXPECT_LT(active->lowerLeftCorner().x, active->upperRightCorner().x);
  char text[512];
  // The visual style is noted only as set or not set, without its id. The other values are printed
  // with 17 digits, so the saved copy must match them to the last bit.
  std::snprintf(text, sizeof text, "h %.17g w %.17g c %.17g,%.17g t %.17g,%.17g,%.17g d %.17g,%.17g,%.17g lens %.17g "
                "twist %.17g clip %d%d%d%d style %d",
                active->height(), active->width(), center.x, center.y, target.x, target.y, target.z, direction.x,
                direction.y, direction.z, active->lensLength(), active->viewTwist(),
                active->perspectiveEnabled() ? 1 : 0, active->frontClipEnabled() ? 1 : 0,
                active->backClipEnabled() ? 1 : 0, active->frontClipAtEye() ? 1 : 0,
                active->visualStyle().isNull() ? 0 : 1);
  return text;
}

// The scale list's scales, each checked against its contexts; and the
// current annotation scale's name.
std::vector<std::string> scales(QVDbDatabase& db) {
  std::vector<std::string> lines;
  QVDbAnnotationScale* current = db.cannoscale();
  EXPECT_NE(current, nullptr);
  QVDB::String currentName;
  if (current != nullptr)
    current->getName(currentName);
  // This line comes first and is added even without a current scale, then with an empty name, so
  // the position of the scales after it does not shift.
  lines.push_back("current " + Log::wconv(currentName.c_str()));
  QVDbDictionary* list = entryDictionary(db, L"ACAD_SCALELIST");
  EXPECT_NE(list, nullptr);
  if (list == nullptr)
    return lines;
  // Gives null when the manager has no collection of that name or one of another class.
  const auto collection = [&](const wchar_t* name) {
    return dynamic_cast<QVDbAnnotationScaleCollection*>(db.objectContextManager()->contextCollection(name));
  };
  QVDbAnnotationScaleCollection* contexts = collection(L"ACDB_ANNOTATIONSCALES");
  QVDbAnnotationScaleCollection* views = collection(L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION");
  // Collects the distinct scale names. The contexts are looked up by name, so two scales with the
  // same name share one context.
  std::set<std::wstring> names;
  std::unique_ptr<QVDbDictionaryIterator> it(list->newIterator());
  for (; !it->done(); it->next()) {
    auto* scale = dynamic_cast<QVDbScale*>(it->objectId().openObject());
    EXPECT_NE(scale, nullptr) << Log::wconv(it->name());
    if (scale == nullptr)
      continue;
    const QVDB::String name = scale->scaleName();
    lines.push_back(Log::wconv(it->name()) + " " + Log::wconv(name.c_str()) + " " +
                    std::to_string(scale->paperUnits()) + ":" + std::to_string(scale->drawingUnits()) +
                    (scale->isUnitScale() ? " unit" : ""));
    // Only the first scale of a name is compared in detail. A second one of the same name must
    // still find a context, but that context points to the first scale's object.
    const bool first = names.insert(name.c_str()).second;
    for (QVDbAnnotationScaleCollection* held : {contexts, views}) {
      auto* context = dynamic_cast<QVDbAnnotationScale*>(held->getContext(name));
      EXPECT_NE(context, nullptr) << Log::wconv(name.c_str());
      if (context == nullptr || !first)
        continue;
      // The context must refer back to the scale object itself and not merely carry equal units.
      EXPECT_EQ(context->impl()->m_scaleId, scale->objectId());
      double paper = 0;
      double drawing = 0;
      context->getPaperUnits(paper);
      context->getDrawingUnits(drawing);
      EXPECT_EQ(paper, scale->paperUnits());
      EXPECT_EQ(drawing, scale->drawingUnits());
    }
  }
  // Compared with the number of distinct names, not of list entries: three scales of which two
  // share a name call for two contexts.
  EXPECT_EQ(contexts->impl()->m_contexts.size(), names.size());
  // The view collection may also hold the empty entry of the current scale.
  EXPECT_GE(views->impl()->m_contexts.size(), names.size());
  return lines;
}

// Gives each drawing a directory to save into and removes it afterwards. The process id in the
// name keeps test processes that run side by side from deleting each other's files.
class VisualStyleDrawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    dir = std::filesystem::temp_directory_path() / ("qv_vstyles_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_P(VisualStyleDrawings, StylesViewsAndScalesSurviveASave) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing that asks for recovery still counts as read and goes through the comparison. Any
  // other status skips the test, as there is nothing to compare.
  if (read != QVDB::eOk && read != QVDB::eDwgNeedsRecovery)
    GTEST_SKIP() << "does not open: " << read;
  // The texts are taken before the save, so they describe the drawing as read and not as the save
  // may have converted it.
  const std::vector<std::string> styleLines = styles(source);
  EXPECT_FALSE(styleLines.empty());
  // Styles for the program's own use may go without a description.
  for (const std::string& line : styleLines) {
    // The search includes both spaces: the word is followed by the first property's value, which
    // begins with one. An empty description leaves two spaces between the bars, which is what the
    // inner check looks for.
    if (line.find(" internal ") == std::string::npos) {
      EXPECT_EQ(line.find(" |  | "), std::string::npos) << "a style without a description: " << line;
    }
  }
  const std::string view = activeView(source);
  const std::vector<std::string> scaleLines = scales(source);

  const std::filesystem::path saved = dir / "saved.dwg";
  ASSERT_EQ(source.saveAs(saved.wstring().c_str(), nullptr), QVDB::eOk);
  QVDbDatabase copy(false, true);
  const QVDB::ErrorStatus again = copy.ReadFile(saved.wstring().c_str());
  // The file was just written by this code, so here a status other than these two is a failure and
  // no longer a reason to skip.
  ASSERT_TRUE(again == QVDB::eOk || again == QVDB::eDwgNeedsRecovery) << again;
  // The vectors are compared in order, so the dictionary entries must also come back in the same
  // sequence.
  EXPECT_EQ(styles(copy), styleLines);
  EXPECT_EQ(activeView(copy), view);
  EXPECT_EQ(scales(copy), scaleLines);
}

// Makes one test for each drawing that the lookup returns for these four versions.
INSTANTIATE_TEST_SUITE_P(Shared, VisualStyleDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace
