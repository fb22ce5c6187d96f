// The section and detail view styles and the section settings of the shared
// drawings: every record becomes an object of its class (no proxy), the
// round-trip record of an older file is taken in on load, the style
// dictionaries' entries open as styles, and every value comes back equal
// from DWG and DXF saves.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDetailViewStyle.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbSection.h>
#include <QV/Db/DbSectionSettings.h>
#include <QV/Db/DbSectionViewStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/ResBuf.h>

#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "Entity/EntityImpl.h"
#include "Rendering/DbModelDocViewStyleImpl.h"
#include "Rendering/DbSectionImpl.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A drawing that reports it needs recovery still counts as read. For a shared source drawing any
// other status skips the test, while for a DXF file that the test saved itself it is a failure.
bool readable(QVDB::ErrorStatus status) { return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery; }

// Binary mode keeps the line ends as they are in the file, which recordsNamed relies on to tell LF
// files from CRLF files. A file that cannot be opened gives an empty string.
std::string fileText(const qvtest::Drawing& d) {
  std::ifstream in(d.fullPath(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts the places where group code 0 is followed by the name as a whole line. The line end after
// the name keeps longer names out, and the code before it keeps out the same name held under
// another group code, as in the CLASSES section.
int recordsNamed(const std::string& text, const std::string& name) {
  int count = 0;
  // The two markers cannot match the same place: with LF ends the text sought is "  0\nNAME\n",
  // with CRLF ends each \n has a \r before it. The sum is therefore the count for either kind of
  // file.
  for (const char* eol : {"\n", "\r\n"}) {
    const std::string marker = std::string("  0") + eol + name + eol;
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
      ++count;
  }
  return count;
}

// The style's XML part from the common view-style marker on, by handle.
struct Styles {
  // The handle as key makes a comparison of two maps check that each object kept its handle as
  // well as its values.
  std::map<std::uint64_t, std::vector<std::string>> sections;
  std::map<std::uint64_t, std::vector<std::string>> details;
  // Section settings, from their own marker on.
  std::map<std::uint64_t, std::vector<std::string>> settings;
  // Borrowed pointers into the database that was searched, usable while that database lives.
  // Section settings are not among them.
  std::vector<QVDbModelDocViewStyle*> objects;
};

// Dumps the object through the recording filer and keeps the lines from the first one that
// contains the marker, that line included. What was written before it is left out of the
// comparisons. If no line contains the marker the result is empty.
std::vector<std::string> ownPart(QVDbObject* object,
                                 const char* marker = "SubclassMarker=QvDbModelDocViewStyle") {
  qvtest::RecordingXmlFiler filer;
  QVDbObjectImpl::getImpl(object)->WriteXmlDump(filer);
  std::vector<std::string> own;
  bool started = false;
  for (const std::string& line : filer.lines()) {
    // Once set, the flag stays set, so later subclass markers and their values are kept too.
    started = started || line.find(marker) != std::string::npos;
    if (started)
      own.push_back(line);
  }
  return own;
}

// Sorts the objects by their C++ class, not by a name in the file, so a record that was loaded as
// a proxy is in none of the maps and shows up as a count that is too small.
Styles find(QVDbDatabase& db) {
  Styles found;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    if (dynamic_cast<QVDbSectionViewStyle*>(object) != nullptr)
      found.sections[handle] = ownPart(object);
    else if (dynamic_cast<QVDbDetailViewStyle*>(object) != nullptr)
      found.details[handle] = ownPart(object);
    else if (dynamic_cast<QVDbSectionSettings*>(object) != nullptr)
      found.settings[handle] = ownPart(object, "SubclassMarker=QvDbSectionSettings");
    else
      return;
    // Settings are already in their map but are no view styles, so they must leave here, before
    // the static_cast below.
    if (dynamic_cast<QVDbSectionSettings*>(object) != nullptr)
      return;
    found.objects.push_back(static_cast<QVDbModelDocViewStyle*>(object));
  });
  return found;
}

// An object whose extension dictionary does not open counts as holding no such record.
bool holdsRoundTripRecord(QVDbObject* object) {
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>();
  return dictionary != nullptr && dictionary->has(QVDB::String(L"ACAD_XREC_ROUNDTRIP"));
}

// The entries of both style dictionaries open as styles of their kind; how
// many there are.
int expectStyleEntriesOpen(QVDbDatabase& db) {
  int styles = 0;
  const struct {
    QVDbObjectId dictionary;
    QVRxClass* kind;
  } kinds[] = {{db.getSectionViewStyleDictionaryId(false), QVDbSectionViewStyle::desc()},
               {db.getDetailViewStyleDictionaryId(false), QVDbDetailViewStyle::desc()}};
  for (const auto& k : kinds) {
    auto* dictionary = k.dictionary.openObject<QVDbDictionary>();
    // A dictionary that does not open adds nothing to the count; the caller notices this when it
    // compares the count with the styles found by the walk over the database.
    if (dictionary == nullptr)
      continue;
    // The caller owns the iterator that newIterator returns, hence the unique_ptr.
    std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
    for (; !it->done(); it->next()) {
      auto* style = it->objectId().openObject<QVDbModelDocViewStyle>();
      // Opening as the common base class would accept either kind, so the exact class is compared:
      // a detail style listed in the section dictionary fails here.
      EXPECT_TRUE(style != nullptr && style->isA() == k.kind) << QVDB::String(it->name()).ToUtf8().c_str();
      if (style != nullptr) {
        EXPECT_EQ(style->getName(), QVDB::String(it->name()));
        // Counts each entry that opened as a view style, even if its kind or name failed a check
        // above, so one wrong entry does not also upset the total.
        ++styles;
      }
    }
  }
  return styles;
}

class ViewStyleDrawings : public qvtest::DrawingSaves {
 protected:
  ViewStyleDrawings() : DrawingSaves("qv_view_style_drawings_") {}
};

TEST_P(ViewStyleDrawings, StylesAreObjectsThatComeBackFromDwgAndDxfSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  if (!readable(qvtest::readDrawing(source, d)))
    GTEST_SKIP() << "not readable: damaged or of a version not read";
  const Styles before = find(source);
  // Only the text form can be searched for record names. With three records in the file and one of
  // them loaded as a proxy, the map would hold two and the check would fail.
  if (d.type == "DXF") {
    const std::string text = fileText(d);
    EXPECT_EQ(static_cast<int>(before.sections.size()), recordsNamed(text, "ACDBSECTIONVIEWSTYLE"));
    EXPECT_EQ(static_cast<int>(before.details.size()), recordsNamed(text, "ACDBDETAILVIEWSTYLE"));
    EXPECT_EQ(static_cast<int>(before.settings.size()), recordsNamed(text, "SECTION_SETTINGS"));
  }
  // One kind of style is enough. With neither, the comparisons below would hold for empty maps and
  // prove nothing.
  ASSERT_FALSE(before.sections.empty() && before.details.empty());
  const int entries = expectStyleEntriesOpen(source);
  // The walk over the database and the two dictionaries must agree, so a style that no dictionary
  // lists is noticed.
  EXPECT_EQ(entries, static_cast<int>(before.objects.size()));
  for (QVDbModelDocViewStyle* style : before.objects) {
    EXPECT_FALSE(holdsRoundTripRecord(style));
    EXPECT_FALSE(QVDbModelDocViewStyleImpl::getImpl(style)->m_displayName.isEmpty());
  }

  // Each version is saved from the same source and compared with the values taken before the first
  // save, so a save that changed the source would show in a later round.
  for (int version : saveVersions(source)) {
    SCOPED_TRACE(version);
    QVDbDatabase fromDwg(false, true);
    saveAndReadBack(source, version, fromDwg);
    const Styles dwg = find(fromDwg);
    EXPECT_EQ(dwg.sections, before.sections);
    EXPECT_EQ(dwg.details, before.details);
    EXPECT_EQ(dwg.settings, before.settings);
    EXPECT_EQ(expectStyleEntriesOpen(fromDwg), entries);
    for (QVDbModelDocViewStyle* style : dwg.objects)
      EXPECT_FALSE(holdsRoundTripRecord(style));
  }

  // DXF doubles carry the writer's precision: the saved file is compared
  // with a save of itself.
  const std::filesystem::path dxf = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(dxf.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  QVDbDatabase fromDxf(false, true);
  ASSERT_TRUE(readable(fromDxf.ReadFile(dxf.wstring().c_str())));
  const Styles once = find(fromDxf);
  // Sections and settings are compared by number here and by value after the second save. The
  // detail styles must already equal the source line by line.
  EXPECT_EQ(once.sections.size(), before.sections.size());
  EXPECT_EQ(once.details, before.details);
  EXPECT_EQ(once.settings.size(), before.settings.size());
  EXPECT_EQ(expectStyleEntriesOpen(fromDxf), entries);
  const std::filesystem::path again = dir / "again.dxf";
  ASSERT_EQ(fromDxf.dxfOut(again.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  QVDbDatabase twice(false, true);
  ASSERT_TRUE(readable(twice.ReadFile(again.wstring().c_str())));
  const Styles again2 = find(twice);
  // The second save starts from values that have been through DXF once, so writing and reading
  // them again must change nothing.
  EXPECT_EQ(again2.sections, once.sections);
  EXPECT_EQ(again2.settings, once.settings);
}

// The DXF drawings with a section or detail view style record, and the DWG
// form of the live-section drawing (the DWG files hold their classes
// compressed).
std::vector<qvtest::Drawing> styleDrawings() {
  // googletest asks for this list when it registers the tests, so the files are searched before
  // the first test runs.
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    // A DWG is chosen by its path alone; the test itself then asserts that it holds a style.
    if (d.type == "DWG")
      return d.path.find("LiveSection") != std::string::npos;
    if (d.type != "DXF")
      return false;
    return qvtest::cachedFileFact("view styles", d.fullPath(), [&] {
             const std::string text = fileText(d);
             return recordsNamed(text, "ACDBSECTIONVIEWSTYLE") + recordsNamed(text, "ACDBDETAILVIEWSTYLE");
           }) > 0;
  });
}

INSTANTIATE_TEST_SUITE_P(Shared, ViewStyleDrawings, ::testing::ValuesIn(styleDrawings()), qvtest::DrawingName());

// A section plane as the drawing holds it: its own XML part, its extended
// data and the graphics saved with it.
struct HeldSection {
  std::vector<std::string> own;
  std::vector<std::string> xdata;
  std::vector<unsigned char> graphics;
  // Comparing the maps of two databases with EXPECT_EQ needs this operator for the mapped values.
  bool operator==(const HeldSection& other) const {
    return own == other.own && xdata == other.xdata && graphics == other.graphics;
  }
};

std::map<std::uint64_t, HeldSection> sections(QVDbDatabase& db) {
  std::map<std::uint64_t, HeldSection> found;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    auto* section = dynamic_cast<QVDbSection*>(object);
    if (section == nullptr)
      return;
    HeldSection held;
    held.own = ownPart(section, "SubclassMarker=QvDbSection");
    resbuf* xdata = section->xData();
    // The chain is turned into strings first, because relRb frees it on the next line.
    held.xdata = qvtest::describeChain(xdata);
    relRb(xdata);
    const QVDB::BinaryData& graphics = QVDbEntityImpl::getImpl(section)->getGraphicData();
    // The bytes are copied, so a HeldSection does not depend on the entity or its database.
    held.graphics.assign(graphics.begin(), graphics.end());
    found[handle] = held;
  });
  return found;
}

class SectionDrawings : public qvtest::DrawingSaves {
 protected:
  SectionDrawings() : DrawingSaves("qv_section_drawings_") {}
};

TEST_P(SectionDrawings, SectionsAreEntitiesThatComeBackFromDwgAndDxfSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  if (!readable(qvtest::readDrawing(source, d)))
    GTEST_SKIP() << "not readable: damaged or of a version not read";
  const auto before = sections(source);
  if (d.type == "DXF") {
    // The entity's record name differs from SECTION, which opens each part of a DXF file under the
    // same group code; whole-line matching keeps the two apart.
    EXPECT_EQ(static_cast<int>(before.size()), recordsNamed(fileText(d), "SECTIONOBJECT"));
  }
  ASSERT_FALSE(before.empty());
  for (const auto& entry : before) {
    // Extended data and graphics must be there to begin with, or their equality after a save would
    // say nothing.
    EXPECT_FALSE(entry.second.xdata.empty());
    EXPECT_FALSE(entry.second.graphics.empty());
    // The settings the section owns open as settings.
    QVDbSection* section = nullptr;
    // HeldSection keeps no pointer to its entity, so the database is walked again to find the
    // section by its handle.
    qvtest::forEachHandleObject(source, [&](std::uint64_t handle, QVDbObject* object) {
      if (handle == entry.first)
        section = dynamic_cast<QVDbSection*>(object);
    });
    ASSERT_NE(section, nullptr);
    EXPECT_NE(QVDbSectionImpl::getImpl(section)->settingsId.openObject<QVDbSectionSettings>(), nullptr);
  }

  for (int version : saveVersions(source)) {
    SCOPED_TRACE(version);
    QVDbDatabase fromDwg(false, true);
    saveAndReadBack(source, version, fromDwg);
    EXPECT_EQ(sections(fromDwg), before);
  }

  // DXF doubles carry the writer's precision: the saved file is compared
  // with a save of itself. The DXF writer gives saved graphics to proxies
  // only, so they are not compared there.
  const std::filesystem::path dxf = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(dxf.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  QVDbDatabase fromDxf(false, true);
  ASSERT_TRUE(readable(fromDxf.ReadFile(dxf.wstring().c_str())));
  const auto once = sections(fromDxf);
  // This has to stop the test on a mismatch: the loop below moves both iterators but checks the
  // end of one.
  ASSERT_EQ(once.size(), before.size());
  // Both maps are ordered by handle, so sections are paired by their place in that order; the
  // handles themselves are not compared.
  for (auto a = once.begin(), b = before.begin(); a != once.end(); ++a, ++b) {
    EXPECT_EQ(a->second.xdata, b->second.xdata);
    // Rounded doubles may change the text of a line but not how many lines there are, so the
    // number of lines is compared.
    EXPECT_EQ(a->second.own.size(), b->second.own.size());
  }
  const std::filesystem::path again = dir / "again.dxf";
  ASSERT_EQ(fromDxf.dxfOut(again.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  QVDbDatabase twice(false, true);
  ASSERT_TRUE(readable(twice.ReadFile(again.wstring().c_str())));
  EXPECT_EQ(sections(twice), once);
}

INSTANTIATE_TEST_SUITE_P(Shared, SectionDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // Takes DWG and DXF drawings alike by path; a match without a section
                           // plane fails the test's check for an empty map.
                           return d.path.find("LiveSection") != std::string::npos;
                         })),
                         qvtest::DrawingName());

}  // namespace
