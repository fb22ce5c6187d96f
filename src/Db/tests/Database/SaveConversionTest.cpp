// Saves convert the database for the version they write: the settings and
// dictionaries a version records reach the file, what an older version
// cannot hold travels in its round-trip form and comes back on reading, and
// every save converts anew.
#include <QV/Base/RxClass.h>
#include <QV/Logger/Log.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbDictionaryVar.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbBlockParameters.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLayerTableIterator.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbAbstractViewTableRecord.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Db/DbViewTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbPlotSettings.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbAbstractViewTableRecordImpl.h"
#include "Entities/DbViewportImpl.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "SymbolTables/DbPlotSettingsImpl.h"
#include "Text/DbFieldImpl.h"
#include "Text/DbMTextImpl.h"
#include "QvTestData.h"
#include "support/DxfLoading.h"
#include "support/StateDrawings.h"
#include "support/TestObjects.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

// A save of the cases: the file's name, whether it is DXF, its version.
struct SaveAs {
  const char* name;
  bool dxf;
  int version;
};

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

// Every AC1018 and later save records the current annotation scale: a
// drawing whose scale list holds no scale (empty, or only entries of other
// kinds, as a damaged file leaves it) is saved with the default list filled.
TEST_F(SaveConversion, ADrawingWithoutScalesIsSavedWithTheDefaultList) {
  const SaveAs saves[] = {{"r2018.dwg", false, 33}, {"r2004.dwg", false, 25}, {"r2018.dxf", true, 33}};
  for (const bool foreignEntry : {false, true}) {
    for (const auto& save : saves) {
      SCOPED_TRACE(std::string(save.name) + (foreignEntry ? " with an entry that is no scale" : " empty"));
      QVDbDatabase source(true, false);
      auto* list = source.getScaleListDictionaryId(false).openObject<QVDbDictionary>(QVDB::kForWrite);
      ASSERT_NE(list, nullptr);
      std::vector<QVDbObjectId> scales;
      std::unique_ptr<QVDbDictionaryIterator> it(list->newIterator());
      for (; !it->done(); it->next())
        scales.push_back(it->objectId());
      it.reset();
      for (const QVDbObjectId& id : scales) {
        list->remove(id);
        if (auto* scale = id.openObject<QVDbObject>(QVDB::kForWrite))
          scale->erase();
      }
      if (foreignEntry)
        list->setAt(L"A1", new QVDbDictionary);
      ASSERT_EQ(list->numEntries(), foreignEntry ? 1u : 0u);
      // Read from a file, the drawing knows no scale of its own.
      QVDbDatabase read(false, true);
      ASSERT_NO_FATAL_FAILURE(saveAndRead(source, "prepared.dwg", false, 33, read));
      QVDbDatabase copy(false, true);
      ASSERT_NO_FATAL_FAILURE(saveAndRead(read, save.name, save.dxf, save.version, copy));
      EXPECT_NE(variableText(copy, L"CANNOSCALE"), QVDB::String(L"<none>"));
    }
  }
}

// A DXF text without the records of the type `type` (a group 0 of that
// value up to the next group 0); the line ends are kept as they are.
std::string withoutRecords(const std::string& text, const std::string& type) {
  std::istringstream in(text);
  std::string out;
  std::string code;
  std::string value;
  bool dropping = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    const auto trimmed = [](std::string line) {
      line.erase(0, line.find_first_not_of(" \t"));
      while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
      return line;
    };
    if (trimmed(code) == "0")
      dropping = trimmed(value) == type;
    if (!dropping)
      out += code + "\n" + value + "\n";
  }
  return out;
}

// A scale list whose entries name no record (a file that names its scales
// and holds none of them, as example_2013.dxf without its SCALE records):
// the entries count for nothing, and a save as AC1018 or later goes on as
// for a list without scales; an older one keeps the list as it is.
TEST_F(SaveConversion, ScaleListEntriesThatNameNoRecordCountForNothing) {
  const std::vector<qvtest::Drawing> found = qvtest::drawingCases(
      [](const qvtest::Drawing& d) { return d.folder == "libredwg" && d.path == "test/test-data/example_2013.dxf"; });
  QV_REQUIRE_DRAWING(found[0]);
  std::ifstream in(found[0].fullPath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string variant = withoutRecords(text, "SCALE");
  ASSERT_LT(variant.size(), text.size());
  {
    std::ofstream out(m_folder + "/noscales.dxf", std::ios::binary);
    out << variant;
  }
  const SaveAs saves[] = {{"r14.dwg", false, 21},   {"r2000.dwg", false, 23}, {"r2004.dwg", false, 25},
               {"r2010.dwg", false, 29}, {"r2013.dwg", false, 31}, {"r2018.dwg", false, 33},
               {"r14.dxf", true, 21},    {"r2000.dxf", true, 23},  {"r2004.dxf", true, 25},
               {"r2007.dxf", true, 27},  {"r2010.dxf", true, 29},  {"r2013.dxf", true, 31},
               {"r2018.dxf", true, 33}};
  for (const auto& save : saves) {
    SCOPED_TRACE(save.name);
    QVDbDatabase source(false, true);
    ASSERT_EQ(source.ReadFile(path("noscales.dxf").c_str()), QVDB::eOk);
    auto* list = source.getScaleListDictionaryId(false).openObject<QVDbDictionary>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->numEntries(), 0u);
    for (std::unique_ptr<QVDbDictionaryIterator> it(list->newIterator()); !it->done(); it->next())
      ASSERT_EQ(it->objectId().openObject(), nullptr) << "the variant holds a scale";
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(source, save.name, save.dxf, save.version, copy));
    if (save.version < 25)
      continue;
    // The list the save filled, with the file's current scale.
    EXPECT_EQ(variableText(copy, L"CANNOSCALE"), QVDB::String(L"1:1"));
    auto* saved = copy.getScaleListDictionaryId(false).openObject<QVDbDictionary>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->numEntries(), list->numEntries());
    for (std::unique_ptr<QVDbDictionaryIterator> it(saved->newIterator()); !it->done(); it->next())
      EXPECT_NE(it->objectId().openObject<QVDbScale>(), nullptr) << Log::wconv(it->name());
  }
}

// How often the text of a file holds `what`.
size_t occurrences(const std::string& file, const std::string& what) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    ++count;
  return count;
}

TEST_F(SaveConversion, EverySaveConvertsAgain) {
  QVDbDatabase db(true, false);
  ASSERT_EQ(db.saveAs(path("first.dwg").c_str(), nullptr), QVDB::eOk);
  EXPECT_EQ(markedVisualStyles(db), 0u);
  ASSERT_EQ(db.dxfOut(path("fresh.dxf").c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(25), false), QVDB::eOk);
  const size_t marked = occurrences(m_folder + "/fresh.dxf", "AcDbSavedByObjectVersion");
  EXPECT_GT(marked, 0u);
  // The marks the earlier saves left on the objects do not keep them out
  // of the next one's conversion, and no save leaves its markers in the
  // drawing.
  ASSERT_EQ(db.saveAs(path("second.dwg").c_str(), false, static_cast<QVDB::AcDbDwgVersion>(25), nullptr), QVDB::eOk);
  EXPECT_EQ(markedVisualStyles(db), 0u);
  ASSERT_EQ(db.dxfOut(path("third.dxf").c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(25), false), QVDB::eOk);
  EXPECT_EQ(markedVisualStyles(db), 0u);
  EXPECT_EQ(occurrences(m_folder + "/third.dxf", "AcDbSavedByObjectVersion"), marked);

  // Reading takes the markers out again.
  for (const char* name : {"second.dwg", "third.dxf"}) {
    SCOPED_TRACE(name);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(path(name).c_str()), QVDB::eOk);
    EXPECT_EQ(markedVisualStyles(copy), 0u);
  }
}

// A new multi-line text of the drawing's defaults.
QVDbMText* newMText(QVDbDatabase& db, double height, const wchar_t* contents) {
  auto* text = new QVDbMText;
  text->setDatabaseDefaults(&db);
  text->setTextHeight(height);
  text->setContents(contents);
  return text;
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
  attribute->setMTextAttribute(newMText(db, 2.0, contents));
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
  const SaveAs cases[] = {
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

// The stored code of an attribute's field and its children's evaluators.
std::wstring fieldTextOf(const QVDbObject* object) {
  QVDbField* field = object->getField(QVDB::String(L"TEXT"), QVDB::kForRead);
  if (field == nullptr)
    return L"<none>";
  std::wstring text = QVDbFieldImpl::getImpl(field)->fieldCode.c_str();
  for (int i = 0; i < field->childCount(); ++i) {
    QVDbField* child = nullptr;
    text += L" | ";
    if (field->getChild(i, child, QVDB::kForRead) == QVDB::eOk && child != nullptr)
      text += QVDbFieldImpl::getImpl(child)->fieldCode.c_str();
  }
  return text;
}

TEST_F(SaveConversion, AMultiLineAttributesFieldComesBackFromEveryVersion) {
  const SaveAs cases[] = {
      {"r2004.dwg", false, 25}, {"r2013.dwg", false, 31}, {"r2018.dwg", false, 33}, {"r2004.dxf", true, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase source(true, false);
    const QVDbObjectId referenceId = addMultiLineAttribute(source, L"date\\Pfile");
    auto* reference = referenceId.openObject<QVDbBlockReference>(QVDB::kForRead);
    ASSERT_NE(reference, nullptr);
    QVDbAttribute* attribute = attributesOf(reference).at(0);
    auto* field = new QVDbField;
    QVDbObjectId fieldId;
    ASSERT_EQ(attribute->QVDbObject::setField(L"TEXT", field, fieldId), QVDB::eOk);
    ASSERT_EQ(field->setFieldCode(L"%<\\AcVar Date>%\\P%<\\AcVar Filename>%", QVDbField::kTextField), QVDB::eOk);
    const std::wstring expected = fieldTextOf(attribute);
    ASSERT_NE(expected.find(L"AcVar Filename"), std::wstring::npos);

    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(source, c.name, c.dxf, c.version, copy));
    if (c.dxf) {
      // The older file keeps the whole field aside and one per line.
      std::ifstream in(std::string(m_folder + "/" + c.name));
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_NE(text.find("MATT_ATTR_FIELDS"), std::string::npos);
      EXPECT_NE(text.find("date"), std::string::npos);
    }
    EXPECT_EQ(fieldTextOf(attributesOf(reference).at(0)), expected) << "the save put the drawing back";
    const std::vector<QVDbBlockReference*> references = referencesOf(copy);
    ASSERT_EQ(references.size(), 1u);
    const std::vector<QVDbAttribute*> attributes = attributesOf(references[0]);
    ASSERT_EQ(attributes.size(), 1u);
    EXPECT_EQ(fieldTextOf(attributes[0]), expected);
    EXPECT_EQ(attributes[0]->getField(QVDB::String(L"MATT_ATTR_FIELDS")), QVDbObjectId());
  }
}

// R2000 files hold no fields: an AC1015 DXF save leaves them out, and
// with them every reference to them, while the drawing keeps them for the
// saves after it.
TEST_F(SaveConversion, AnR2000DxfLeavesTheFieldsOutOfTheFileOnly) {
  QVDbDatabase source(true, false);
  QVDbMText* text = newMText(source, 2.5, L"drawn on");
  auto* modelSpace = source.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_NE(modelSpace, nullptr);
  QVDbObjectId textId;
  ASSERT_EQ(modelSpace->appendAcDbEntity(textId, text), QVDB::eOk);
  auto* field = new QVDbField;
  QVDbObjectId fieldId;
  ASSERT_EQ(text->QVDbObject::setField(L"TEXT", field, fieldId), QVDB::eOk);
  ASSERT_EQ(field->setFieldCode(L"%<\\AcVar Date>%", QVDbField::kTextField), QVDB::eOk);
  const std::wstring expected = fieldTextOf(text);
  ASSERT_NE(expected.find(L"AcVar Date"), std::wstring::npos);
  const std::string handle = [&] {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(fieldId.handle()));
    return std::string(buffer);
  }();

  QVDbDatabase older(false, true);
  ASSERT_NO_FATAL_FAILURE(saveAndRead(source, "r2000.dxf", true, 23, older));
  std::ifstream in(m_folder + "/r2000.dxf");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line.substr(0, line.find_last_not_of("\r ") + 1).substr(line.find_first_not_of(' ')));
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    EXPECT_FALSE(lines[i] == "0" && lines[i + 1] == "FIELD") << "a field record, line " << i + 2;
    EXPECT_FALSE(lines[i] == "330" && lines[i + 1] == handle) << "a reference to the field left out, line " << i + 2;
  }
  EXPECT_EQ(fieldTextOf(text), expected) << "the save put the drawing back";

  QVDbDatabase later(false, true);
  ASSERT_NO_FATAL_FAILURE(saveAndRead(source, "r2018.dxf", true, 33, later));
  auto* back = dynamic_cast<QVDbMText*>(qvtest::objectOfHandle(later, textId.handle()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(fieldTextOf(back), expected);
}

// The background fill of a multi-line attribute and of its definition, as
// drawings of other programs hold it: the fill's colour without a colour of
// its own (method 0xC8, the drawing's background), the fill 1.5 times the
// text, the fill on or only its colour's choice made. An AC1032 save keeps
// it; the file holds the values only with the fill on, and a text whose
// values it does not hold reads back with those of a new text.
TEST_F(SaveConversion, AMultiLineAttributeKeepsItsBackgroundFill) {
  const auto described = [](const QVDbMText* text) {
    if (text == nullptr)
      return std::string("<no text>");
    const QVBackgroundData& background = QVDbMTextImpl::getImpl(text)->background();
    return "flags " + std::to_string(background.BackgroundFlags) + ", method " +
           std::to_string(static_cast<int>(background.BackgroundColor.colorMethod())) + ", scale " +
           std::to_string(background.BackgroundScaleFactor);
  };
  for (const std::uint8_t flags : {std::uint8_t{QVBackgroundData::kFillOn}, std::uint8_t{QVBackgroundData::kUseDrawingBackground},
                                   std::uint8_t{0}}) {
    SCOPED_TRACE("flags " + std::to_string(flags));
    const auto fill = [flags](QVDbMText* text) {
      ASSERT_NE(text, nullptr);
      QVBackgroundData& background = QVDbMTextImpl::getImpl(text)->background();
      background.BackgroundFlags = flags;
      background.BackgroundColor.setColorMethod(QVCmEntityColor::kNone);
      background.BackgroundScaleFactor = 1.5;
    };
    QVDbDatabase source(true, false);
    const QVDbObjectId referenceId = addMultiLineAttribute(source, L"one\\Ptwo");
    auto* reference = referenceId.openObject<QVDbBlockReference>(QVDB::kForWrite);
    ASSERT_NE(reference, nullptr);
    QVDbAttribute* attribute = attributesOf(reference).at(0);
    attribute->upgradeOpen();
    fill(attribute->getMTextAttribute());
    auto* block = reference->blockTableRecord().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    ASSERT_NE(block, nullptr);
    auto* definition = new QVDbAttributeDefinition;
    definition->setTag(L"NAME");
    definition->setHeight(2.0);
    QVDbObjectId definitionId;
    ASSERT_EQ(block->appendAcDbEntity(definitionId, definition), QVDB::eOk);
    ASSERT_EQ(definition->setMTextAttributeDefinition(newMText(source, 2.0, L"one\\Ptwo")), QVDB::eOk);
    fill(definition->getMTextAttributeDefinition());
    const std::string wanted = described(attribute->getMTextAttribute());
    ASSERT_EQ(wanted, "flags " + std::to_string(flags) + ", method 200, scale 1.500000");
    ASSERT_EQ(described(definition->getMTextAttributeDefinition()), wanted);
    definition->close();
    block->close();
    attribute->close();
    reference->close();

    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(source, "fill.dwg", false, 33, copy));
    const std::vector<QVDbBlockReference*> references = referencesOf(copy);
    ASSERT_EQ(references.size(), 1u);
    const std::vector<QVDbAttribute*> attributes = attributesOf(references[0]);
    ASSERT_EQ(attributes.size(), 1u);
    ASSERT_TRUE(attributes[0]->isMTextAttribute());
    EXPECT_EQ(described(attributes[0]->getMTextAttribute()), wanted) << "attribute";
    auto* back = dynamic_cast<QVDbAttributeDefinition*>(qvtest::objectOfHandle(copy, definitionId.handle()));
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->isMTextAttributeDefinition());
    EXPECT_EQ(described(back->getMTextAttributeDefinition()), wanted) << "definition";
  }
}

// A text of dynamic columns as a file before the columns' own record gives
// it: the column values stay in its extended data, for saves to such files.
// The load of an R2000 file drops columns without a usable height and keeps
// the values; a later file's would take them.
void addOlderColumnText(QVDbDatabase& db, const wchar_t* contents, double height, bool kept) {
  QVDbMText* text = newMText(db, 2.0, contents);
  if (kept) {
    QVColumnsData& columns = QVDbMTextImpl::getImpl(text)->columns();
    columns.ColumnType = QVDbMText::kDynamicColumns;
    columns.NumColumns = 1;
    columns.ColWidth = 10.0;
    columns.Gutter = 1.0;
    columns.ColHeight.push_back(height);
  }
  auto* modelSpace = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_NE(modelSpace, nullptr);
  QVDbObjectId id;
  ASSERT_EQ(modelSpace->appendAcDbEntity(id, text), QVDB::eOk);
  qvtest::ChainBuilder chain;
  chain.app(L"ACAD")
      .text(1000, L"ACAD_MTEXT_COLUMN_INFO_BEGIN").int16(1070, 75).int16(1070, 2).int16(1070, 76).int16(1070, 1)
      .int16(1070, 78).int16(1070, 0).int16(1070, 79).int16(1070, 0).int16(1070, 48).real(1040, 10.0)
      .int16(1070, 49).real(1040, 1.0).int16(1070, 50).int16(1070, 1).real(1040, height)
      .text(1000, L"ACAD_MTEXT_COLUMN_INFO_END");
  text->setXData(chain.chain());
}

// A drawing with what saves convert: a multi-line attribute, a multi-line
// attribute definition in its block, a layer whose name R14 cannot hold,
// texts whose columns an older file keeps in its extended data, and
// extended data a load takes out.
void addConvertedObjects(QVDbDatabase& db) {
  const QVDbObjectId referenceId = addMultiLineAttribute(db, L"one\\Ptwo\\Pthree");
  auto* reference = referenceId.openObject<QVDbBlockReference>(QVDB::kForRead);
  ASSERT_NE(reference, nullptr);
  auto* block = reference->blockTableRecord().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_NE(block, nullptr);
  auto* definition = new QVDbAttributeDefinition;
  definition->setTag(L"NOTE");
  definition->setPrompt(L"Note");
  definition->setHeight(1.5);
  definition->setMTextAttributeDefinition(newMText(db, 1.5, L"first\\Psecond"));
  QVDbObjectId definitionId;
  ASSERT_EQ(block->appendAcDbEntity(definitionId, definition), QVDB::eOk);

  QVDbLayerTable* layers = nullptr;
  ASSERT_EQ(db.getLayerTable(layers, QVDB::kForWrite), QVDB::eOk);
  auto* layer = new QVDbLayerTableRecord;
  layer->setName(L"Walls and doors");
  QVDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), QVDB::eOk);
  addOlderColumnText(db, L"flowing text", 5.0, true);
  addOlderColumnText(db, L"dropped columns", 0.0, false);

  // Extended data that the load of any file takes out: a visual style
  // with the marker of an older save.
  auto* styles = db.visualStyleDictionaryId(false).openObject<QVDbDictionary>();
  ASSERT_NE(styles, nullptr);
  std::unique_ptr<QVDbDictionaryIterator> it(styles->newIterator());
  ASSERT_FALSE(it->done());
  auto* style = it->objectId().openObject<QVDbObject>(QVDB::kForWrite);
  ASSERT_NE(style, nullptr);
  qvtest::ChainBuilder marker;
  marker.app(L"ACAD").text(1000, L"AcDbSavedByObjectVersion").int16(1070, 0);
  ASSERT_EQ(style->setXData(marker.chain()), QVDB::eOk);
}

std::string narrow(const QVDB::String& text) {
  const std::wstring wide(text.c_str());
  return std::string(wide.begin(), wide.end());
}

void describeText(std::ostringstream& out, const QVDbText& text) {
  const QVGePoint3d p = text.position();
  const QVGePoint3d a = text.alignmentPoint();
  out << '|' << narrow(text.textString()) << '|' << p.x << ',' << p.y << ',' << p.z << '|' << a.x << ','
      << a.y << '|' << text.height() << '|' << text.horizontalMode() << ',' << text.verticalMode()
      << "|xdict:" << !text.extensionDictionary().isNull();
}

// The entities of a block record with their fields, in their order.
void describeBlock(std::ostringstream& out, QVDbBlockTableRecord* block) {
  QVDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(block->newIterator(raw), QVDB::eOk);
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  out << narrow(block->getName()) << ":\n";
  for (; !it->done(); it->step()) {
    QVDbEntity* entity = nullptr;
    if (it->getEntity(entity) != QVDB::eOk)
      continue;
    out << "  " << narrow(entity->isA()->name());
    if (auto* definition = dynamic_cast<QVDbAttributeDefinition*>(entity)) {
      out << '|' << narrow(definition->tagConst()) << '|' << definition->isMTextAttributeDefinition();
      if (definition->isMTextAttributeDefinition())
        out << '|' << narrow(definition->getMTextAttributeDefinition()->contents());
      describeText(out, *definition);
    }
    if (auto* text = dynamic_cast<QVDbMText*>(entity)) {
      const QVColumnsData& columns = QVDbMTextImpl::getImpl(text)->columns();
      out << '|' << narrow(text->contents()) << "|columns:" << columns.ColumnType << ',' << columns.NumColumns << ','
          << columns.ColWidth << ',' << columns.Gutter << "|heights:";
      for (double height : columns.ColHeight)
        out << height << ';';
    }
    if (auto* reference = dynamic_cast<QVDbBlockReference*>(entity)) {
      for (QVDbAttribute* attribute : attributesOf(reference)) {
        out << "\n    ATTRIB|" << narrow(attribute->tagConst()) << '|' << attribute->isMTextAttribute();
        if (attribute->isMTextAttribute())
          out << '|' << narrow(attribute->getMTextAttribute()->contents());
        describeText(out, *attribute);
      }
    }
    out << "|xdict:" << !entity->extensionDictionary().isNull() << '\n';
  }
}

// What a save must leave as it was: the converted objects' fields, the
// entries of the named-objects dictionary, the record names.
std::string describe(QVDbDatabase& db) {
  std::ostringstream out;
  out.precision(12);
  // Entries that record the drawing's settings for the file stay once a
  // save made them, as a read of the file has them.
  const std::wstring recorded[] = {kVariables, kDetailViewStyles, kSectionViewStyles};
  std::unique_ptr<QVDbDictionaryIterator> entries(rootOf(db)->newIterator());
  for (; !entries->done(); entries->next())
    if (std::find(std::begin(recorded), std::end(recorded), std::wstring(entries->name())) == std::end(recorded))
      out << narrow(entries->name()) << ';';
  out << '\n';
  QVDbLayerTable* layers = nullptr;
  if (db.getLayerTable(layers, QVDB::kForRead) == QVDB::eOk) {
    QVDbLayerTableIterator* raw = nullptr;
    if (layers->newIterator(raw) == QVDB::eOk) {
      std::unique_ptr<QVDbLayerTableIterator> it(raw);
      for (; !it->done(); it->step()) {
        QVDbLayerTableRecord* layer = nullptr;
        if (it->getRecord(layer) == QVDB::eOk)
          out << narrow(layer->getName()) << ';';
      }
    }
  }
  out << '\n';
  QVDbBlockTable* blocks = nullptr;
  if (db.getBlockTable(blocks, QVDB::kForRead) == QVDB::eOk)
    for (const wchar_t* name : {L"*Model_Space", L"TITLE"}) {
      QVDbObjectId id;
      if (blocks->getAt(name, id) == QVDB::eOk)
        if (auto* block = id.openObject<QVDbBlockTableRecord>())
          describeBlock(out, block);
    }
  out << "marked visual styles: " << markedVisualStyles(db) << '\n';
  return out.str();
}

// A dynamic-block definition as drawings hold it: its extension dictionary
// holds "ACAD_ENHANCEDBLOCK", its extended data its true name; it is not
// explodable and scales uniformly. An anonymous copy of it, inserted in
// model space, names it by handle.
QVDbObjectId addDynamicBlock(QVDbDatabase& db, const wchar_t* name, QVDbObjectId& copyId) {
  QVDbBlockTable* blocks = nullptr;
  EXPECT_EQ(db.getBlockTable(blocks, QVDB::kForWrite), QVDB::eOk);
  auto* record = new QVDbBlockTableRecord;
  record->setName(name);
  QVDbObjectId id;
  EXPECT_EQ(blocks->add(id, record), QVDB::eOk);
  record->appendAcDbEntity(new QVDbMText);
  record->createExtensionDictionary();
  auto* extension = record->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  extension->setAt(L"ACAD_ENHANCEDBLOCK", new QVDbXrecord);
  db.registerApp(L"AcDbDynamicBlockTrueName");
  qvtest::ChainBuilder trueName;
  trueName.app(L"AcDbDynamicBlockTrueName").text(1000, name);
  EXPECT_EQ(record->setXData(trueName.chain()), QVDB::eOk);
  QVDbBlockTableRecordImpl::getImpl(record)->setExplodable(false);
  QVDbBlockTableRecordImpl::getImpl(record)->setBlockScaling(1);
  auto* copy = new QVDbBlockTableRecord;
  copy->setName(L"*U");
  EXPECT_EQ(blocks->add(copyId, copy), QVDB::eOk);
  copy->appendAcDbEntity(new QVDbMText);
  auto* model = db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  auto* reference = new QVDbBlockReference;
  reference->setBlockTableRecord(copyId);
  EXPECT_EQ(model->appendAcDbEntity(reference), QVDB::eOk);
  reference->close();
  model->close();
  db.registerApp(L"AcDbBlockRepBTag");
  qvtest::ChainBuilder tag;
  tag.app(L"AcDbBlockRepBTag").int16(1070, 1).handle(1005, id.handle());
  EXPECT_EQ(copy->setXData(tag.chain()), QVDB::eOk);
  copy->close();
  record->close();
  return id;
}

std::string describeBlockRecord(QVDbDatabase& db, const QVDbHandle& handle) {
  QVDbObjectId id;
  db.getAcDbObjectId(id, false, handle, 0);
  auto* record = id.openObject<QVDbBlockTableRecord>();
  if (record == nullptr)
    return "<none>";
  QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(record);
  return narrow(record->getName()) + (record->isAnonymous() ? " anonymous" : "") + " explodable " +
         std::to_string(impl->explodable()) + " scaling " + std::to_string(impl->blockScaling());
}

// Saves up to R2007 write a dynamic-block definition as an anonymous block
// with its true name in its extended data; reading the file gives it its
// name back, so that it stays the block it was, and a save of what was read
// writes it as the first did. Its anonymous copy stays anonymous.
TEST_F(SaveConversion, ADynamicBlockSavedAsAnonymousReadsBackUnderItsName) {
  const SaveAs cases[] = {
      {"r14.dwg", false, 21}, {"r2000.dwg", false, 23}, {"r2004.dwg", false, 25},
      {"r2000.dxf", true, 23}, {"r2004.dxf", true, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase source(true, false);
    QVDbObjectId anonymous;
    const QVDbObjectId door = addDynamicBlock(source, L"Door Frame", anonymous);
    const QVDbHandle copyHandle = anonymous.handle();
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(source, c.name, c.dxf, c.version, copy));
    const std::string wanted = "Door Frame explodable 0 scaling 1";
    EXPECT_EQ(describeBlockRecord(source, door.handle()), wanted);
    EXPECT_EQ(describeBlockRecord(copy, door.handle()), wanted);
    EXPECT_NE(describeBlockRecord(copy, copyHandle).find(" anonymous "), std::string::npos)
        << describeBlockRecord(copy, copyHandle);
    QVDbObjectId found;
    EXPECT_EQ(copy.getBlockTableId().openObject<QVDbBlockTable>()->getAt(L"Door Frame", found), QVDB::eOk);
    QVDbDatabase again(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(copy, (std::string("again-") + c.name).c_str(), c.dxf, c.version, again));
    EXPECT_EQ(describeBlockRecord(again, door.handle()), wanted);
  }
}

// Adds `record` under `name` to the table: its id, null where the table
// refuses it.
QVDbObjectId addRecord(const QVDbObjectId& table, QVDbSymbolTableRecord* record, const wchar_t* name) {
  auto* records = table.openObject<QVDbSymbolTable>(QVDB::kForWrite);
  record->setName(name);
  QVDbObjectId id;
  if (records == nullptr || records->add(id, record) != QVDB::eOk) {
    delete record;
    return QVDbObjectId();
  }
  record->close();
  records->close();
  return id;
}

// Reading a DXF file up to AC1015 takes PSOLWIDTH out of the variable
// dictionary it finds under its exact key, and the save names it there;
// under a key of other case the variable comes back, and the save names
// nothing.
TEST_F(SaveConversion, AVariableTheReadOfAnR2000DxfFileKeepsIsNotNamed) {
  QVDbDatabase source(true, false);
  QVDbDictionary* root = rootOf(source);
  QVDbObjectId variablesId;
  if (root->getAt(kVariables, variablesId) != QVDB::eOk)
    variablesId = root->setAt(kVariables, new QVDbDictionary);
  ASSERT_TRUE(root->setName(QVDB::String(kVariables), QVDB::String(L"ACDBVARIABLEDICTIONARY")));
  root->close();
  auto* variables = variablesId.openObject<QVDbDictionary>(QVDB::kForWrite);
  ASSERT_NE(variables, nullptr);
  auto* width = new QVDbDictionaryVar;
  const QVDbObjectId widthId = variables->setAt(L"PSOLWIDTH", width);
  ASSERT_FALSE(widthId.isNull());
  width->setValue(QVDB::String(L"0.5"));
  width->close();
  variables->close();
  QVDbDatabase copy(false, true);
  ASSERT_NO_FATAL_FAILURE(saveAndRead(source, "r2000.dxf", true, 23, copy));
  EXPECT_FALSE(QVDbDatabaseImpl::getImpl(&source)->saveLosses().names(widthId.handle()));
  auto* back = dynamic_cast<QVDbDictionaryVar*>(qvtest::objectOfHandle(copy, widthId.handle()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->value(), QVDB::String(L"0.5"));
}

// Files up to AC1018 keep a block's scaling and explodability in a data
// dictionary of its extension dictionary; the read takes the data and the
// dictionary the save made for them: the block comes back with the entries
// it had, and without an extension dictionary where it had none.
TEST_F(SaveConversion, ABlocksDataComeBackWithoutTheDictionaryTheSaveMadeForThem) {
  const SaveAs cases[] = {
      {"r14.dwg", false, 21},  {"r2000.dwg", false, 23}, {"r2004.dwg", false, 25},
      {"r14.dxf", true, 21},   {"r2000.dxf", true, 23},  {"r2004.dxf", true, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase source(true, false);
    const QVDbObjectId bare = addRecord(source.getBlockTableId(), new QVDbBlockTableRecord, L"BARE");
    const QVDbObjectId keyed = addRecord(source.getBlockTableId(), new QVDbBlockTableRecord, L"KEYED");
    for (const QVDbObjectId& id : {bare, keyed}) {
      auto* block = id.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
      ASSERT_NE(block, nullptr);
      QVDbBlockTableRecordImpl::getImpl(block)->setExplodable(false);
      block->close();
    }
    auto* keyedBlock = keyed.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    ASSERT_EQ(keyedBlock->createExtensionDictionary(), QVDB::eOk);
    auto* extension = keyedBlock->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
    ASSERT_NE(extension, nullptr);
    const QVDbObjectId mine = extension->setAt(L"MINE", new QVDbXrecord);
    ASSERT_FALSE(mine.isNull());
    extension->close();
    keyedBlock->close();
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(source, c.name, c.dxf, c.version, copy));
    auto* bareBack = dynamic_cast<QVDbBlockTableRecord*>(qvtest::objectOfHandle(copy, bare.handle()));
    ASSERT_NE(bareBack, nullptr);
    EXPECT_FALSE(QVDbBlockTableRecordImpl::getImpl(bareBack)->explodable());
    EXPECT_TRUE(bareBack->extensionDictionary().isNull());
    auto* keyedBack = dynamic_cast<QVDbBlockTableRecord*>(qvtest::objectOfHandle(copy, keyed.handle()));
    ASSERT_NE(keyedBack, nullptr);
    EXPECT_FALSE(QVDbBlockTableRecordImpl::getImpl(keyedBack)->explodable());
    auto* extensionBack = keyedBack->extensionDictionary().openObject<QVDbDictionary>();
    ASSERT_NE(extensionBack, nullptr);
    EXPECT_EQ(extensionBack->numEntries(), 1u);
    EXPECT_TRUE(extensionBack->has(L"MINE"));
  }
}

// The dimension-variable overrides an object carries in its extended data,
// as code=value pairs.
std::string overridesOf(const QVDbObject* object) {
  resbuf* data = object->xData(L"ACAD");
  std::string pairs;
  for (const resbuf* rb = data; rb != nullptr; rb = rb->next)
    if (rb->restype == 1070 && rb->next != nullptr) {
      pairs += std::to_string(ResBufHelper::getInt16(rb)) + " ";
      rb = rb->next;
    }
  relRb(data);
  return pairs;
}

// R14 files have no angular precision of their own; an R14 save keeps that
// of the dimension style (and its other settings R14 lacks) for the way
// back, so that the angular dimensions read back show their angles as
// before, with the overrides they had.
TEST_F(SaveConversion, AnR14FileKeepsTheAngularPrecisionOfItsDimensions) {
  QVDbDatabase source(true, false);
  QVDbDatabaseImpl::getImpl(&source)->header().m_DIMDEC = 4;
  auto* style = source.dimstyle().openObject<QVDbDimStyleTableRecord>(QVDB::kForWrite);
  ASSERT_NE(style, nullptr);
  style->setDimadec(3);
  style->setDimdec(2);
  style->setDimazin(2);
  style->setDimlwd(QVDB::kLnWt030);
  style->close();
  auto* dimension = new QVDb2LineAngularDimension;
  dimension->setXLine1Start(QVGePoint3d(0, 0, 0));
  dimension->setXLine1End(QVGePoint3d(10, 0, 0));
  dimension->setXLine2Start(QVGePoint3d(0, 0, 0));
  dimension->setXLine2End(QVGePoint3d(10, 10, 0));
  dimension->setArcPoint(QVGePoint3d(8, 4, 0));
  dimension->setDimensionStyle(source.dimstyle());
  auto* model = source.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  QVDbObjectId id;
  ASSERT_EQ(model->appendAcDbEntity(id, dimension), QVDB::eOk);
  dimension->setDimtxt(0.15);
  dimension->close();
  model->close();
  // As drawings have it: the style lists its dimensions as reactors, which
  // a read loads while it reads the style.
  style = source.dimstyle().openObject<QVDbDimStyleTableRecord>(QVDB::kForWrite);
  ASSERT_NE(style, nullptr);
  style->addPersistentReactor(id);
  style->close();
  QVDbDatabase copy(false, true);
  ASSERT_NO_FATAL_FAILURE(saveAndRead(source, "angular.dwg", false, 21, copy));
  auto* back = dynamic_cast<QVDb2LineAngularDimension*>(qvtest::objectOfHandle(copy, id.handle()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(overridesOf(back), "140 ");
  EXPECT_EQ(back->dimadec(), 3);
  EXPECT_EQ(back->dimazin(), 2);
  auto* styleBack = copy.dimstyle().openObject<QVDbDimStyleTableRecord>();
  ASSERT_NE(styleBack, nullptr);
  EXPECT_EQ(styleBack->dimadec(), 3);
  EXPECT_EQ(styleBack->dimlwd(), QVDB::kLnWt030);
}

// An R14 record has no groups for a dimension style's later settings: both
// R14 forms keep them in the style's R14 round-trip section. The jog angle
// travels as data of an application whose name an R14 DXF file cuts, so
// that save names the style, and an R14 DWG file, which keeps long names,
// gives it back.
TEST_F(SaveConversion, AnR14FileKeepsTheSettingsADimensionStyleRecordLacks) {
  const struct {
    const char* name;
    bool dxf;
    bool jogAngleBack;
  } cases[] = {{"r14.dwg", false, true}, {"r14.dxf", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase source(true, false);
    // A name R14 holds as it is: the save names the style for its settings.
    const QVDbObjectId styleId = addRecord(source.dimStyleTableId(), new QVDbDimStyleTableRecord, L"MINE");
    auto* style = styleId.openObject<QVDbDimStyleTableRecord>(QVDB::kForWrite);
    ASSERT_NE(style, nullptr);
    style->setDimazin(2);
    style->setDimdsep(L',');
    style->setDimatfit(0);
    style->setDimtmove(2);
    style->setDimlwd(QVDB::kLnWt030);
    style->setDimjogang(0.5);
    style->close();
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(source, c.name, c.dxf, 21, copy));
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&source)->saveLosses().names(styleId.handle()), !c.jogAngleBack);
    auto* back = qvtest::objectOfHandle(copy, styleId.handle());
    auto* styleBack = dynamic_cast<QVDbDimStyleTableRecord*>(back);
    ASSERT_NE(styleBack, nullptr);
    EXPECT_EQ(styleBack->dimazin(), 2);
    EXPECT_EQ(styleBack->dimdsep(), L',');
    EXPECT_EQ(styleBack->dimatfit(), 0);
    EXPECT_EQ(styleBack->dimtmove(), 2);
    EXPECT_EQ(styleBack->dimlwd(), QVDB::kLnWt030);
    EXPECT_EQ(styleBack->dimjogang() == 0.5, c.jogAngleBack);
  }
}

// Files before AC1021 keep a dimension style's text fill in its round-trip
// data, which holds the fill colour only for a fill of that colour: the
// colour of another fill is lost, and the save names the style.
TEST_F(SaveConversion, ATextFillColourOfAnotherFillIsNamedBeforeR2007) {
  const struct {
    const char* name;
    bool dxf;
    short fill;
    bool colourBack;
  } cases[] = {{"fill1.dwg", false, 1, false}, {"fill1.dxf", true, 1, false},
               {"fill2.dwg", false, 2, true},  {"fill2.dxf", true, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase source(true, false);
    auto* style = source.dimstyle().openObject<QVDbDimStyleTableRecord>(QVDB::kForWrite);
    ASSERT_NE(style, nullptr);
    const QVDbObjectId styleId = style->objectId();
    QVCmColor colour;
    colour.setColorIndex(3);
    style->setDimtfill(c.fill);
    style->setDimtfillclr(colour);
    style->close();
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(source, c.name, c.dxf, 23, copy));
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&source)->saveLosses().names(styleId.handle()), !c.colourBack);
    auto* styleBack = dynamic_cast<QVDbDimStyleTableRecord*>(qvtest::objectOfHandle(copy, styleId.handle()));
    ASSERT_NE(styleBack, nullptr);
    EXPECT_EQ(styleBack->dimtfill(), c.fill);
    EXPECT_EQ(styleBack->dimtfillclr().colorIndex() == 3, c.colourBack);
  }
}

// A save as AC1018 or older shows the system lights layer described as
// special, which the read empties: a layer of empty description data comes
// back the same, one without the data comes back with them, and the save
// names it.
TEST_F(SaveConversion, TheSystemLightsLayerComesBackWithAnEmptyDescription) {
  const struct {
    const char* name;
    bool dxf;
    int version;
    bool described;
  } cases[] = {{"r2004.dwg", false, 25, false}, {"r2000.dxf", true, 23, false}, {"r14.dxf", true, 21, false},
               {"r14.dwg", false, 21, false},   {"r2004.dwg", false, 25, true},  {"r14.dxf", true, 21, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.described ? " described" : ""));
    QVDbDatabase source(true, false);
    const QVDbObjectId layerId = addRecord(source.getLayerTableId(), new QVDbLayerTableRecord, L"*ADSK_SYSTEM_LIGHTS");
    auto* layer = layerId.openObject<QVDbLayerTableRecord>(QVDB::kForWrite);
    ASSERT_NE(layer, nullptr);
    if (c.described) {
      ASSERT_EQ(QVDbLayerTableRecordImpl::getImpl(layer)->setDescription(QVDB::String()), QVDB::eOk);
    }
    layer->close();
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(source, c.name, c.dxf, c.version, copy));
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&source)->saveLosses().names(layerId.handle()), !c.described);
    auto* back = dynamic_cast<QVDbLayerTableRecord*>(qvtest::objectOfHandle(copy, layerId.handle()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getName(), L"*ADSK_SYSTEM_LIGHTS");
    resbuf* data = back->xData(nullptr);
    ASSERT_NE(data, nullptr);
    const resbuf* second = data->next != nullptr ? data->next->next : nullptr;
    EXPECT_TRUE(second != nullptr && ResBufHelper::getString(second)->isEmpty());
    relRb(data);
  }
}

// Files up to R14 hold no UCS of a view or viewport record: the read gives
// a new record's, and the save names a record of another.
TEST_F(SaveConversion, AnR14SaveNamesTheViewAndViewportRecordsOfAUcsOfTheirOwn) {
  const struct {
    const char* name;
    bool dxf;
    int version;
    bool named;
  } cases[] = {{"r14.dwg", false, 21, true}, {"r14.dxf", true, 21, true}, {"r2000.dwg", false, 23, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase source(true, false);
    const QVDbObjectId plainView = addRecord(source.viewTableId(), new QVDbViewTableRecord, L"PLAIN");
    const QVDbObjectId ucsView = addRecord(source.viewTableId(), new QVDbViewTableRecord, L"UCS");
    const QVDbObjectId ucsPort = addRecord(source.getViewportTableId(), new QVDbViewportTableRecord, L"PORT");
    for (const QVDbObjectId& id : {ucsView, ucsPort}) {
      auto* record = id.openObject<QVDbAbstractViewTableRecord>(QVDB::kForWrite);
      ASSERT_NE(record, nullptr);
      QVDbAbstractViewTableRecordImpl* impl = QVDbAbstractViewTableRecordImpl::getImpl(record);
      impl->m_ucsSavedWithViewport = id == ucsView;
      impl->m_viewInfo.m_origin = QVGePoint3d(1, 2, 3);
      record->close();
    }
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(source, c.name, c.dxf, c.version, copy));
    const QVDbSaveLosses& named = QVDbDatabaseImpl::getImpl(&source)->saveLosses();
    EXPECT_FALSE(named.names(plainView.handle()));
    EXPECT_EQ(named.names(ucsView.handle()), c.named);
    // A viewport record of later versions may be named for its lighting.
    if (c.named) {
      EXPECT_TRUE(named.names(ucsPort.handle()));
    }
  }
}

// Layouts hold their shade plot from the version between AC1015 and AC1018
// on: an older file's read gives the defaults, and the save names a layout
// of another.
TEST_F(SaveConversion, ALayoutsShadePlotIsNamedByTheSavesThatDoNotHoldIt) {
  const struct {
    const char* name;
    bool dxf;
    int version;
    bool named;
  } cases[] = {{"r2000.dwg", false, 23, true}, {"r2000.dxf", true, 23, true}, {"r2004.dwg", false, 25, false},
               {"r2004.dxf", true, 25, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase source(true, false);
    auto* paper = source.getPaperSpaceId().openObject<QVDbBlockTableRecord>();
    ASSERT_NE(paper, nullptr);
    const QVDbObjectId layoutId = paper->getLayoutId();
    auto* layout = layoutId.openObject<QVDbPlotSettings>(QVDB::kForWrite);
    ASSERT_NE(layout, nullptr);
    QVDbPlotSettingsImpl::getImpl(layout)->m_shadePlotResLevel = 4;
    layout->close();
    QVDbDatabase copy(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndRead(source, c.name, c.dxf, c.version, copy));
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&source)->saveLosses().names(layoutId.handle()), c.named);
    auto* back = dynamic_cast<QVDbPlotSettings*>(qvtest::objectOfHandle(copy, layoutId.handle()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(QVDbPlotSettingsImpl::getImpl(back)->m_shadePlotResLevel == 4, !c.named);
  }
}

// Files up to R14 hold no nodes of a dynamic block's evaluation graph: the
// save takes them out of the file only, so that the drawing keeps them for
// what it does next, a later save among it.
TEST_F(SaveConversion, AnR14SaveLeavesTheNodesOfADynamicBlocksGraphToTheDrawing) {
  QVDbDatabase source(true, false);
  QVDbBlockTable* blocks = nullptr;
  ASSERT_EQ(source.getBlockTable(blocks, QVDB::kForWrite), QVDB::eOk);
  auto* record = new QVDbBlockTableRecord;
  record->setName(L"DOOR");
  QVDbObjectId recordId;
  ASSERT_EQ(blocks->add(recordId, record), QVDB::eOk);
  record->close();
  blocks->close();
  const QVDbObjectId nodeId = qvtest::makeBlockDynamic(source, recordId).node;
  ASSERT_FALSE(nodeId.isNull());
  ASSERT_EQ(source.saveAs(path("r14.dwg").c_str(), false, QVDB::kDHL_1014, nullptr), QVDB::eOk);
  EXPECT_FALSE(nodeId.isErased());
  QVDbDatabase copy(false, true);
  ASSERT_NO_FATAL_FAILURE(saveAndRead(source, "later.dwg", false, 23, copy));
  QVDbObjectId back;
  ASSERT_EQ(copy.getAcDbObjectId(back, false, nodeId.handle(), 0), QVDB::eOk);
  EXPECT_NE(dynamic_cast<QVDbBlockLinearParameter*>(back.openObject(QVDB::kForRead)), nullptr);
}

// An R14 viewport record holds its rectangle only: the view, snap, grid and
// frozen layers travel in its "MVIEW" extended data, where the read takes
// them from, and the extended data it had come back without them.
TEST_F(SaveConversion, AnR14FileKeepsTheViewOfAViewport) {
  QVDbDatabase source(true, false);
  QVDbLayerTable* layers = nullptr;
  ASSERT_EQ(source.getLayerTable(layers, QVDB::kForWrite), QVDB::eOk);
  auto* layer = new QVDbLayerTableRecord;
  layer->setName(L"Hidden");
  QVDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), QVDB::eOk);
  layer->close();
  layers->close();
  auto* viewport = new QVDbViewport;
  auto* paper = source.getPaperSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  ASSERT_NE(paper, nullptr);
  QVDbObjectId id;
  ASSERT_EQ(paper->appendAcDbEntity(id, viewport), QVDB::eOk);
  paper->close();
  viewport->setViewCenter(QVGePoint2d(12.5, -4));
  viewport->setViewHeight(42);
  viewport->setViewTarget(QVGePoint3d(1, 2, 3));
  viewport->setTwistAngle(0.25);
  viewport->setSnapIncrement(QVGeVector2d(2, 3));
  viewport->setGridIncrement(QVGeVector2d(5, 6));
  viewport->setSnapOn();
  viewport->setGridOn();
  QVDbObjectIdArray frozen;
  frozen.push_back(layerId);
  QVDbViewportImpl::getImpl(viewport)->freezeLayersInViewport(frozen);
  QVDbViewportImpl::getImpl(viewport)->m_statusFlags &= ~QVDbViewportImpl::kGridDisplayMask;
  viewport->close();
  const auto described = [](QVDbViewport* v) {
    const QVDbViewportImpl* i = QVDbViewportImpl::getImpl(v);
    char text[256];
    std::snprintf(text, sizeof text,
                  "center %g,%g height %g target %g,%g,%g twist %g snap %g,%g grid %g,%g on %d%d frozen %u flags %X",
                  i->m_center.x, i->m_center.y, i->m_height, i->m_target.x, i->m_target.y, i->m_target.z, i->m_twist,
                  i->m_snapIncrement.x, i->m_snapIncrement.y, i->m_gridIncrement.x, i->m_gridIncrement.y,
                  i->isSnapOn(), i->isGridOn(), static_cast<unsigned>(i->m_frozenLayers.size()),
                  static_cast<unsigned>(i->m_statusFlags));
    return std::string(text);
  };
  const std::string wanted = described(id.openObject<QVDbViewport>());
  QVDbDatabase copy(false, true);
  ASSERT_NO_FATAL_FAILURE(saveAndRead(source, "viewport.dwg", false, 21, copy));
  auto* back = dynamic_cast<QVDbViewport*>(qvtest::objectOfHandle(copy, id.handle()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(described(back), wanted);
  resbuf* data = back->xData(L"ACAD");
  EXPECT_EQ(data, nullptr);
  relRb(data);
}

const struct SaveCase {
  const char* name;
  bool dxf;
  int version;
  bool written;
} kSaveCases[] = {
    {"r2000.dwg", false, 23, true},  {"r2004.dwg", false, 25, true}, {"r2007.dwg", false, 27, false},
    {"r2010.dwg", false, 29, true},  {"r2013.dwg", false, 31, true}, {"r2018.dwg", false, 33, true},
    {"r14.dxf", true, 21, true},     {"r2004.dxf", true, 25, true},  {"r2018.dxf", true, 33, true},
    {"r14.dwg", false, 21, true},
};

QVDB::ErrorStatus save(QVDbDatabase& db, const std::wstring& file, const SaveCase& c) {
  const auto version = static_cast<QVDB::AcDbDwgVersion>(c.version);
  return c.dxf ? db.dxfOut(file.c_str(), 16, version, false) : db.saveAs(file.c_str(), false, version, nullptr);
}

TEST_F(SaveConversion, ASaveLeavesTheDatabaseAsItWas) {
  for (const SaveCase& c : kSaveCases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase db(true, false);
    ASSERT_NO_FATAL_FAILURE(addConvertedObjects(db));
    const std::string before = describe(db);
    ASSERT_NE(before.find("ATTRIB|NAME|1|one\\Ptwo\\Pthree"), std::string::npos) << before;
    ASSERT_NE(before.find("Walls and doors"), std::string::npos) << before;
    ASSERT_NE(before.find("flowing text|columns:2,1,10,1|heights:5;|"), std::string::npos) << before;
    ASSERT_NE(before.find("dropped columns|columns:0,0,0,0|heights:|"), std::string::npos) << before;
    ASSERT_NE(before.find("marked visual styles: 1\n"), std::string::npos) << before;
    EXPECT_EQ(save(db, path(c.name), c) == QVDB::eOk, c.written);
    EXPECT_EQ(describe(db), before);
    // A second save of the same version finds the drawing as the first did.
    EXPECT_EQ(save(db, path(std::string("again-") + c.name), c) == QVDB::eOk, c.written);
    EXPECT_EQ(describe(db), before);
    if (!c.written)
      continue;
    // The second save converted anew: its file reads back as the first one,
    // the multi-line attribute whole.
    QVDbDatabase first(false, true);
    QVDbDatabase again(false, true);
    ASSERT_EQ(first.ReadFile(path(c.name).c_str()), QVDB::eOk);
    ASSERT_EQ(again.ReadFile(path(std::string("again-") + c.name).c_str()), QVDB::eOk);
    std::ostringstream space;
    auto* model = again.getModelSpaceId().openObject<QVDbBlockTableRecord>();
    ASSERT_NE(model, nullptr);
    describeBlock(space, model);
    EXPECT_NE(space.str().find("ATTRIB|NAME|1|one\\Ptwo\\Pthree"), std::string::npos) << space.str();
    EXPECT_EQ(describe(again), describe(first));
  }
}

TEST_F(SaveConversion, ALaterSaveWritesWhatADirectSaveWrites) {
  for (const SaveCase& c : kSaveCases) {
    if (!c.written)
      continue;
    SCOPED_TRACE(c.name);
    QVDbDatabase twice(true, false);
    ASSERT_NO_FATAL_FAILURE(addConvertedObjects(twice));
    QVDbDatabase once(true, false);
    ASSERT_NO_FATAL_FAILURE(addConvertedObjects(once));
    ASSERT_EQ(save(twice, path(c.name), c), QVDB::eOk);
    ASSERT_EQ(twice.saveAs(path("after.dwg").c_str(), false, QVDB::kDHL_1032, nullptr), QVDB::eOk);
    ASSERT_EQ(once.saveAs(path("direct.dwg").c_str(), false, QVDB::kDHL_1032, nullptr), QVDB::eOk);
    QVDbDatabase fromTwice(false, true);
    QVDbDatabase fromOnce(false, true);
    ASSERT_EQ(fromTwice.ReadFile(path("after.dwg").c_str()), QVDB::eOk);
    ASSERT_EQ(fromOnce.ReadFile(path("direct.dwg").c_str()), QVDB::eOk);
    EXPECT_EQ(describe(fromTwice), describe(fromOnce));
  }
}

}  // namespace
