// The attributes, attribute definitions and arc-aligned texts of the shared
// drawings: each read as an object, as many definitions as the manifest
// names, and every field the same after a DWG save and a new read.
#include <QV/Db/DbArcAlignedText.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbArcAlignedTextImpl.h"
#include "Blocks/DbAttributeDefinitionImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// One object reduced to two strings, so that objects from two databases can be compared without
// any tie to their addresses. fieldsOf sets kind to ATTDEF, ATTRIB or ARCALIGNEDTEXT and joins the
// values into fields with '|', so a mismatch prints both whole rows and shows which value moved.
struct Found {
  std::string kind;
  std::string fields;
};

// Twelve digits: the record leaves out values within 1e-10 of their default.
std::string textFields(const QVDbAttributeImpl* impl) {
  std::ostringstream out;
  out.precision(12);
  // The int casts here make flags print as numbers whatever integer type the getters return; a
  // character-sized type would otherwise be streamed as a character.
  out << Log::wconv(impl->tag().c_str()) << '|' << Log::wconv(impl->textString().c_str()) << '|'
      << int(impl->flags()) << '|' << impl->fieldLength() << '|' << impl->isMTextAttribute() << '|'
      << impl->ocsPosition().x << ',' << impl->ocsPosition().y << ',' << impl->ocsPosition().z << '|'
      << impl->ocsAlignmentPoint().x << ',' << impl->ocsAlignmentPoint().y << '|' << impl->height() << '|'
      << impl->rotation() << '|' << impl->widthFactor() << '|' << impl->oblique() << '|'
      << impl->horizontalMode() << ',' << impl->verticalMode() << ',' << int(impl->getGenerationFlags());
  // The prompt belongs to definitions alone, so an attribute's row ends with the generation flags
  // and a definition's is one column longer.
  if (const auto* definition = dynamic_cast<const QVDbAttributeDefinitionImpl*>(impl))
    out << '|' << Log::wconv(definition->prompt().c_str());
  return out.str();
}

// Fills found for the three kinds and returns true. For any other object, and for null, where each
// cast gives null, it returns false and leaves found as it was.
bool fieldsOf(const QVDbObject* object, Found& found) {
  if (const auto* definition = dynamic_cast<const QVDbAttributeDefinition*>(object)) {
    found = {"ATTDEF", textFields(QVDbAttributeImpl::getImpl(definition))};
    return true;
  }
  if (const auto* attribute = dynamic_cast<const QVDbAttribute*>(object)) {
    found = {"ATTRIB", textFields(QVDbAttributeImpl::getImpl(attribute))};
    return true;
  }
  if (const auto* arc = dynamic_cast<const QVDbArcAlignedText*>(object)) {
    const QVDbArcAlignedTextImpl* impl = QVDbArcAlignedTextImpl::getImpl(arc);
    std::ostringstream out;
    // Seventeen digits tell any two different doubles apart, so arc-aligned texts are compared
    // exactly, unlike the twelve-digit rows of textFields.
    out.precision(17);
    out << Log::wconv(impl->m_text.c_str()) << '|' << impl->textSize() << '|' << impl->m_radius << '|'
        << impl->m_startAngle << '|' << impl->m_endAngle;
    found = {"ARCALIGNEDTEXT", out.str()};
    return true;
  }
  return false;
}

// For a database just read from a file. Once a database has been saved, its objects are looked at
// through liveIn instead.
std::map<std::uint64_t, Found> foundIn(QVDbDatabase& db) { return qvtest::fileObjectFields<Found>(db, fieldsOf); }

// The objects of the database in memory, which a save leaves without a
// file manager.
std::map<std::uint64_t, Found> liveIn(QVDbDatabase& db) { return qvtest::handleObjectFields<Found>(db, fieldsOf); }

// A file that needs recovery still yields objects to compare, so both statuses count as read; any
// other status ends the test that asks.
bool readable(QVDB::ErrorStatus status) { return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery; }


// Passes its name on to DrawingSaves and inherits the drawing parameter and the directory dir, so
// both tests below run once per drawing of the suite.
class AttributeDrawings : public qvtest::DrawingSaves {
 protected:
  AttributeDrawings() : DrawingSaves("qv_attribute_drawings_") {}
};

TEST_P(AttributeDrawings, AttributesAndDefinitionsAreObjectsAndSurviveASave) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  // Taken before the first save, since the objects lose their file manager in one. Each version in
  // the loop is compared with this one map, so it must not be taken again further down.
  const std::map<std::uint64_t, Found> before = foundIn(source);
  std::map<std::string, int> counts;
  for (const auto& entry : before)
    ++counts[entry.second.kind];
  // The manifest counts the definitions of model space; blocks may hold more.
  if (const int listed = qvtest::manifestCount(d.description, "ATTDEF"); listed >= 0) {
    // operator[] gives 0 for a kind that was not found: with 2 listed and none read, the check is
    // 0 >= 2 and fails as it should. A negative manifest count skips the check.
    EXPECT_GE(counts["ATTDEF"], listed);
  }
  RecordProperty("attributes", std::to_string(counts["ATTRIB"]));
  RecordProperty("definitions", std::to_string(counts["ATTDEF"]));

  for (int version : saveVersions(source)) {
    SCOPED_TRACE(version);
    // A new database per version, so that objects read back from one version cannot stand in for
    // those missing from the next.
    QVDbDatabase copy(false, true);
    // A fatal assertion inside the helper returns from the helper only. The macro ends the test as
    // well, before a half-read copy is compared.
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(source, version, copy));
    const std::map<std::uint64_t, Found> after = foundIn(copy);
    // The loop below runs over before and so cannot see objects that the save added; the sizes
    // can.
    EXPECT_EQ(after.size(), before.size());
    for (const auto& entry : before) {
      const auto again = after.find(entry.first);
      // This has to be an ASSERT, because the next lines dereference the iterator.
      ASSERT_NE(again, after.end()) << entry.second.kind << " " << std::hex << entry.first;
      EXPECT_EQ(again->second.kind, entry.second.kind);
      EXPECT_EQ(again->second.fields, entry.second.fields) << std::hex << entry.first;
    }
  }
}

// A save leaves the open drawing as it was: an AC1032 save after an AC1018
// one writes the objects a direct AC1032 save writes.
TEST_P(AttributeDrawings, AnOlderSaveLeavesTheDrawingAsItWas) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::wstring path = std::filesystem::path(d.fullPath()).wstring();
  const std::wstring older = (dir / "older.dwg").wstring();
  const std::wstring afterOlder = (dir / "after-older.dwg").wstring();
  const std::wstring direct = (dir / "direct.dwg").wstring();
  QVDbDatabase twice(false, true);
  const QVDB::ErrorStatus read = twice.ReadFile(path.c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  // Uses liveIn although nothing is saved yet, so that the map taken after the save comes from the
  // same way of looking and the two can be compared.
  const std::map<std::uint64_t, Found> before = liveIn(twice);
  try {
    ASSERT_EQ(twice.saveAs(older.c_str(), false, static_cast<QVDB::AcDbDwgVersion>(25), nullptr), QVDB::eOk);
  } catch (const std::exception& e) {
    // Extended-data strings without a known code page do not convert for
    // older files yet.
    if (std::string(e.what()) != "Codepage was not found")
      throw;
    // One message alone leads to the skip; any other exception is thrown again and fails the test.
    // The skip returns, so the rest does not run for this drawing.
    GTEST_SKIP() << "no R2004 save: " << e.what();
  }
  // Taken between the two saves: a change made by the older save shows here by itself, before the
  // second save could add to it or hide it.
  const std::map<std::uint64_t, Found> inMemory = liveIn(twice);
  ASSERT_EQ(twice.saveAs(afterOlder.c_str(), false, QVDB::kDHL_1032, nullptr), QVDB::eOk);
  // The control: the same file read anew and saved once. Its read has to give the same status as
  // the first one, so that both databases start alike.
  QVDbDatabase once(false, true);
  ASSERT_EQ(once.ReadFile(path.c_str()), read);
  ASSERT_EQ(once.saveAs(direct.c_str(), false, QVDB::kDHL_1032, nullptr), QVDB::eOk);

  QVDbDatabase fromTwice(false, true);
  QVDbDatabase fromOnce(false, true);
  ASSERT_TRUE(readable(fromTwice.ReadFile(afterOlder.c_str())));
  ASSERT_TRUE(readable(fromOnce.ReadFile(direct.c_str())));
  const std::map<std::uint64_t, Found> expected = foundIn(fromOnce);
  const std::map<std::uint64_t, Found> got = foundIn(fromTwice);
  // Two pairs go through one loop: memory after the older save against memory before it, and the
  // file of the second save against the direct one. The members are references to maps that live
  // to the end of the test.
  const struct {
    const char* what;
    const std::map<std::uint64_t, Found>& found;
    const std::map<std::uint64_t, Found>& wanted;
  } checks[] = {{"in memory after the older save", inMemory, before}, {"read back", got, expected}};
  for (const auto& check : checks) {
    SCOPED_TRACE(check.what);
    EXPECT_EQ(check.found.size(), check.wanted.size());
    for (const auto& entry : check.wanted) {
      const auto again = check.found.find(entry.first);
      ASSERT_NE(again, check.found.end()) << entry.second.kind << " " << std::hex << entry.first;
      EXPECT_EQ(again->second.fields, entry.second.fields) << std::hex << entry.first;
    }
  }
}

// The list of drawings is built when the tests are registered, so the manifest has to be readable
// before the first test runs.
INSTANTIATE_TEST_SUITE_P(Shared, AttributeDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace
