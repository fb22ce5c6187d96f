// The attributes, attribute definitions and arc-aligned texts of the shared
// drawings: each read as an object, as many definitions as the manifest
// names, and every field the same after a DWG save and a new read.
#include <QV/Base/DbHandle.h>
#include <QV/Db/DbArcAlignedText.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbArcAlignedTextImpl.h"
#include "Blocks/DbAttributeDefinitionImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

struct Found {
  std::string kind;
  std::string fields;
};

// Twelve digits: the record leaves out values within 1e-10 of their default.
std::string textFields(const QVDbAttributeImpl* impl) {
  std::ostringstream out;
  out.precision(12);
  out << Log::wconv(impl->tag().c_str()) << '|' << Log::wconv(impl->textString().c_str()) << '|'
      << int(impl->flags()) << '|' << impl->fieldLength() << '|' << impl->isMTextAttribute() << '|'
      << impl->ocsPosition().x << ',' << impl->ocsPosition().y << ',' << impl->ocsPosition().z << '|'
      << impl->ocsAlignmentPoint().x << ',' << impl->ocsAlignmentPoint().y << '|' << impl->height() << '|'
      << impl->rotation() << '|' << impl->widthFactor() << '|' << impl->oblique() << '|'
      << impl->horizontalMode() << ',' << impl->verticalMode() << ',' << int(impl->getGenerationFlags());
  if (const auto* definition = dynamic_cast<const QVDbAttributeDefinitionImpl*>(impl))
    out << '|' << Log::wconv(definition->prompt().c_str());
  return out.str();
}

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
    out.precision(17);
    out << Log::wconv(impl->m_text.c_str()) << '|' << impl->textSize() << '|' << impl->m_radius << '|'
        << impl->m_startAngle << '|' << impl->m_endAngle;
    found = {"ARCALIGNEDTEXT", out.str()};
    return true;
  }
  return false;
}

std::map<std::uint64_t, Found> foundIn(QVDbDatabase& db) {
  std::map<std::uint64_t, Found> found;
  FileRWManager* manager = db.fileManager();
  EXPECT_NE(manager, nullptr);
  if (manager == nullptr)
    return found;
  for (const SimpleStub& entry : manager->objectMap()) {
    QVDbObjectId id;
    if (db.getAcDbObjectId(id, false, QVDbHandle(entry.m_handle), 0) != QVDB::eOk || id.isNull())
      continue;
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
    Found one;
    if (object != nullptr && fieldsOf(object, one))
      found[entry.m_handle] = one;
  }
  return found;
}

int manifestCount(const std::string& description, const char* kind) {
  const std::regex pattern(std::string("(^|[ :])") + kind + "\xC3\x97([0-9]+)");
  std::smatch match;
  return std::regex_search(description, match, pattern) ? std::stoi(match[2]) : -1;
}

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
  const std::map<std::uint64_t, Found> before = foundIn(source);
  std::map<std::string, int> counts;
  for (const auto& entry : before)
    ++counts[entry.second.kind];
  // The manifest counts the definitions of model space; blocks may hold more.
  if (const int listed = manifestCount(d.description, "ATTDEF"); listed >= 0) {
    EXPECT_GE(counts["ATTDEF"], listed);
  }
  RecordProperty("attributes", std::to_string(counts["ATTRIB"]));
  RecordProperty("definitions", std::to_string(counts["ATTDEF"]));

  std::vector<int> versions = {33};
  if (QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion() <= 25)
    versions.push_back(25);
  for (int version : versions) {
    SCOPED_TRACE(version);
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dwg");
    ASSERT_EQ(source.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus status = copy.ReadFile(saved.wstring().c_str());
    ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
    const std::map<std::uint64_t, Found> after = foundIn(copy);
    EXPECT_EQ(after.size(), before.size());
    for (const auto& entry : before) {
      const auto again = after.find(entry.first);
      ASSERT_NE(again, after.end()) << entry.second.kind << " " << std::hex << entry.first;
      EXPECT_EQ(again->second.kind, entry.second.kind);
      EXPECT_EQ(again->second.fields, entry.second.fields) << std::hex << entry.first;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, AttributeDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace
