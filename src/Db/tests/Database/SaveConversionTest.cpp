// Saves convert the database for the version they write: the settings and
// dictionaries a version records reach the file, what an older version
// cannot hold travels in its round-trip form and comes back on reading, and
// every save converts anew.
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

constexpr wchar_t kVariables[] = L"AcDbVariableDictionary";
constexpr wchar_t kDetailViewStyles[] = L"ACAD_DETAILVIEWSTYLE";
constexpr wchar_t kSectionViewStyles[] = L"ACAD_SECTIONVIEWSTYLE";

QVDbDictionary* rootOf(QVDbDatabase& db) {
  return db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>(QVDB::kForWrite);
}

bool holds(QVDbDatabase& db, const wchar_t* key) { return rootOf(db)->has(QVDB::String(key)); }

QVDB::String variableText(QVDbDatabase& db, const wchar_t* name) {
  QVDbObjectId id;
  if (rootOf(db)->getAt(kVariables, id) != QVDB::eOk)
    return QVDB::String(L"<none>");
  auto* variables = id.openObject<QVDbDictionary>();
  QVDbObjectId entry;
  if (variables == nullptr || variables->getAt(name, entry) != QVDB::eOk)
    return QVDB::String(L"<none>");
  auto* variable = entry.openObject<QVDbDictionaryVar>();
  return variable != nullptr ? variable->value() : QVDB::String(L"<none>");
}

// A default drawing with the table style "Drafting" current, and without
// the variables and dictionaries a save records.
void prepare(QVDbDatabase& db) {
  QVDbDictionary* root = rootOf(db);
  for (const wchar_t* key : {kVariables, kDetailViewStyles, kSectionViewStyles})
    root->remove(key);
  auto* styles = db.getTableStyleDictionaryId(true).openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(styles, nullptr);
  db.setCTABLESTYLE(styles->setAt(L"Drafting", new QVDbTableStyle));
}

// The "ACAD" data of an object holds the marker that saves for R2004 and
// before give objects of later classes.
bool hasSaveMarker(const QVDbObject* object) {
  resbuf* data = object->xData(L"ACAD");
  bool found = false;
  for (const resbuf* rb = data; rb != nullptr; rb = rb->next)
    if (rb->restype == 1000 && ResBufHelper::getString(rb) != nullptr &&
        *ResBufHelper::getString(rb) == QVDB::String(L"AcDbSavedByObjectVersion"))
      found = true;
  relRb(data);
  return found;
}

// The visual styles of the drawing that carry the marker.
unsigned markedVisualStyles(QVDbDatabase& db) {
  auto* styles = db.visualStyleDictionaryId(false).openObject<QVDbDictionary>();
  if (styles == nullptr)
    return 0;
  unsigned marked = 0;
  std::unique_ptr<QVDbDictionaryIterator> it(styles->newIterator());
  for (; !it->done(); it->next())
    if (auto* style = it->objectId().openObject<QVDbObject>())
      marked += hasSaveMarker(style) ? 1 : 0;
  return marked;
}

class SaveConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    char folder[] = "/tmp/qvsaveconversionXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }
  std::wstring path(const std::string& name) const {
    const std::string full = m_folder + "/" + name;
    return std::wstring(full.begin(), full.end());
  }

  // `source` saved as DXF or DWG of the version under the name, and read
  // back into `copy`.
  void saveAndRead(QVDbDatabase& source, const char* name, bool dxf, int version, QVDbDatabase& copy) const {
    const auto saveVersion = static_cast<QVDB::AcDbDwgVersion>(version);
    const std::wstring file = path(name);
    ASSERT_EQ(dxf ? source.dxfOut(file.c_str(), 16, saveVersion, false)
                  : source.saveAs(file.c_str(), false, saveVersion, nullptr),
              QVDB::eOk);
    ASSERT_EQ(copy.ReadFile(file.c_str()), QVDB::eOk);
  }

  std::string m_folder;
};

TEST_F(SaveConversion, EachSaveRecordsWhatItsVersionKeeps) {
  const struct {
    const char* name;
    bool dxf;
    int version;
    bool recorded;
  } cases[] = {
      {"r2018.dwg", false, 33, true}, {"r2004.dwg", false, 25, true}, {"r2018.dxf", true, 33, true},
      {"r2004.dxf", true, 25, true},  {"r2000.dxf", true, 23, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase source(true, false);
    prepare(source);
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(source, c.name, c.dxf, c.version, copy));
    EXPECT_EQ(variableText(copy, L"CTABLESTYLE"), QVDB::String(c.recorded ? L"Drafting" : L"<none>"));
    EXPECT_EQ(holds(copy, kDetailViewStyles), c.recorded);
    EXPECT_EQ(holds(copy, kSectionViewStyles), c.recorded);
  }
}

TEST_F(SaveConversion, ASaveTheWriterRefusesLeavesTheDatabaseAsItWas) {
  QVDbDatabase db(true, false);
  prepare(db);
  // No writer for R2007 files yet.
  EXPECT_NE(db.saveAs(path("r2007.dwg").c_str(), false, static_cast<QVDB::AcDbDwgVersion>(27), nullptr), QVDB::eOk);
  EXPECT_FALSE(holds(db, kVariables));
  EXPECT_FALSE(holds(db, kDetailViewStyles));
  EXPECT_FALSE(std::filesystem::exists(m_folder + "/r2007.dwg"));
}

TEST_F(SaveConversion, EverySaveConvertsAgain) {
  QVDbDatabase db(true, false);
  ASSERT_EQ(db.saveAs(path("first.dwg").c_str(), nullptr), QVDB::eOk);
  EXPECT_EQ(markedVisualStyles(db), 0u);
  // The marks the first save left on the objects do not keep them out of
  // the second one's conversion.
  ASSERT_EQ(db.saveAs(path("second.dwg").c_str(), false, static_cast<QVDB::AcDbDwgVersion>(25), nullptr), QVDB::eOk);
  const unsigned marked = markedVisualStyles(db);
  EXPECT_GT(marked, 0u);
  ASSERT_EQ(db.dxfOut(path("third.dxf").c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(25), false), QVDB::eOk);
  EXPECT_EQ(markedVisualStyles(db), marked);

  // Reading takes the markers out again.
  for (const char* name : {"second.dwg", "third.dxf"}) {
    SCOPED_TRACE(name);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(path(name).c_str()), QVDB::eOk);
    EXPECT_EQ(markedVisualStyles(copy), 0u);
  }
}

// A block reference in model space with one multi-line attribute.
QVDbObjectId addMultiLineAttribute(QVDbDatabase& db, const wchar_t* contents) {
  QVDbBlockTable* blocks = nullptr;
  EXPECT_EQ(db.getBlockTable(blocks, QVDB::kForWrite), QVDB::eOk);
  auto* block = new QVDbBlockTableRecord;
  block->setName(L"TITLE");
  QVDbObjectId blockId;
  EXPECT_EQ(blocks->add(blockId, block), QVDB::eOk);

  auto* reference = new QVDbBlockReference;
  reference->setBlockTableRecord(blockId);
  auto* modelSpace = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  QVDbObjectId referenceId;
  EXPECT_EQ(modelSpace->appendAcDbEntity(referenceId, reference), QVDB::eOk);

  auto* attribute = new QVDbAttribute;
  attribute->setTag(L"NAME");
  attribute->setHeight(2.0);
  EXPECT_EQ(reference->appendAttribute(attribute), QVDB::eOk);
  auto* text = new QVDbMText;
  text->setDatabaseDefaults(&db);
  text->setTextHeight(2.0);
  text->setContents(contents);
  attribute->setMTextAttribute(text);
  return referenceId;
}

std::vector<QVDbAttribute*> attributesOf(QVDbBlockReference* reference) {
  std::vector<QVDbAttribute*> attributes;
  std::unique_ptr<QVDbObjectIterator> it(reference->attributeIterator());
  for (; !it->done(); it->step())
    if (auto* attribute = dynamic_cast<QVDbAttribute*>(it->entity(QVDB::kForRead)))
      attributes.push_back(attribute);
  return attributes;
}

// The block references of model space.
std::vector<QVDbBlockReference*> referencesOf(QVDbDatabase& db) {
  std::vector<QVDbBlockReference*> references;
  auto* modelSpace = db.getModelSpaceId().openObject<QVDbBlockTableRecord>();
  if (modelSpace == nullptr)
    return references;
  QVDbBlockTableRecordIterator* raw = nullptr;
  if (modelSpace->newIterator(raw) != QVDB::eOk)
    return references;
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    QVDbEntity* entity = nullptr;
    if (it->getEntity(entity) == QVDB::eOk)
      if (auto* reference = dynamic_cast<QVDbBlockReference*>(entity))
        references.push_back(reference);
  }
  return references;
}

TEST_F(SaveConversion, AMultiLineAttributeComesBackFromEveryVersion) {
  const struct {
    const char* name;
    bool dxf;
    int version;
  } cases[] = {
      {"r2004.dwg", false, 25}, {"r2013.dwg", false, 31}, {"r2018.dwg", false, 33}, {"r2004.dxf", true, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase source(true, false);
    addMultiLineAttribute(source, L"one\\Ptwo\\Pthree");
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(source, c.name, c.dxf, c.version, copy));
    const std::vector<QVDbBlockReference*> references = referencesOf(copy);
    ASSERT_EQ(references.size(), 1u);
    const std::vector<QVDbAttribute*> attributes = attributesOf(references[0]);
    ASSERT_EQ(attributes.size(), 1u);
    EXPECT_STREQ(attributes[0]->tagConst(), L"NAME");
    ASSERT_TRUE(attributes[0]->isMTextAttribute());
    const std::wstring contents = attributes[0]->getMTextAttribute()->contents().c_str();
    EXPECT_NE(contents.find(L"one\\Ptwo\\Pthree"), std::wstring::npos) << std::string(contents.begin(), contents.end());
  }
}

}  // namespace
