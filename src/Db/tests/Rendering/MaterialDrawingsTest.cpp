// The materials of the shared drawings: each is an object of its class, its
// fields come back equal from DWG and DXF saves, and what refers to it still
// finds it; an outside reader audits the DXF written from a DXF drawing
// without complaint.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbMaterial.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbTypedOpen.h>

#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "Rendering/DbMaterialImpl.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/PythonRun.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A drawing reported as needing recovery still counts as read, so the tests go on with what was
// loaded from it. Every other status counts as a failed read.
bool readable(QVDB::ErrorStatus status) { return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery; }

// The material's own part of its XML form, by handle.
std::map<std::uint64_t, std::vector<std::string>> materialsOf(QVDbDatabase& db) {
  std::map<std::uint64_t, std::vector<std::string>> materials;
  auto* root = db.getNamedObjectsDictionaryId().openObject<QVDbDictionary>();
  QVDbObject* entry = nullptr;
  if (root == nullptr || root->getAt(L"ACAD_MATERIAL", entry, QVDB::kForRead) != QVDB::eOk)
    return materials;
  auto* dictionary = dynamic_cast<QVDbDictionary*>(entry);
  if (dictionary == nullptr)
    return materials;
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  for (; !it->done(); it->next()) {
    QVDbObject* object = it->objectId().openObject<QVDbObject>();
    // EXPECT is used because ASSERT works only in functions that return nothing. An entry that is
    // not a material marks the test as failed, and the loop then leaves it out of the map.
    EXPECT_NE(dynamic_cast<QVDbMaterial*>(object), nullptr) << std::hex << static_cast<std::uint64_t>(it->objectId().handle());
    if (dynamic_cast<QVDbMaterial*>(object) == nullptr)
      continue;
    qvtest::RecordingXmlFiler filer;
    QVDbMaterialImpl::getImpl(object)->WriteXmlDump(filer);
    std::vector<std::string> own;
    // The flag stays set once the marker line is met, so the lines of the base classes are
    // dropped. The marker becomes own[0] and the name line own[1], which is where standardName()
    // looks.
    bool started = false;
    for (const std::string& line : filer.lines()) {
      started = started || line.find("SubclassMarker=QvDbMaterial") != std::string::npos;
      if (started)
        own.push_back(line);
    }
    // The handle is the key, so a material that comes back under another handle counts as lost
    // even if all its properties are equal.
    materials[it->objectId().handle()] = own;
  }
  return materials;
}

// The layers that name a material find it.
void expectLayerMaterialsOpen(QVDbDatabase& db) {
  QVDbLayerTable* layers = nullptr;
  // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs on.
  ASSERT_EQ(db.getLayerTable(layers, QVDB::kForRead), QVDB::eOk);
  QVDbSymbolTableIterator* raw = nullptr;
  ASSERT_EQ(layers->newIterator(raw), QVDB::eOk);
  // The iterator comes back as a raw pointer through the parameter; wrapping it at once frees it
  // on every way out of the loop.
  std::unique_ptr<QVDbSymbolTableIterator> it(raw);
  for (; !it->done(); it->step()) {
    QVDbSymbolTableRecord* record = nullptr;
    if (it->getRecord(record) != QVDB::eOk)
      continue;
    auto* layer = dynamic_cast<QVDbLayerTableRecord*>(record);
    if (layer == nullptr)
      continue;
    const QVDbObjectId material = QVDbLayerTableRecordImpl::getImpl(layer)->materialId();
    // A layer with a null id names no material and passes. Only an id that is set must open as a
    // material.
    if (!material.isNull()) {
      EXPECT_NE(material.openObject<QVDbMaterial>(), nullptr) << layer->getName().ToUtf8().c_str();
    }
  }
}

// The standard name the material has, in upper case, letters of either case
// taken alike (older files name them in upper case); empty for another.
std::string standardName(const std::vector<std::string>& material) {
  // The name stands on the second line, after the subclass marker. A shorter list gives an empty
  // line, which matches none of the names.
  std::string line = material.size() > 1 ? material[1] : std::string();
  // The lambda takes unsigned char because toupper is undefined for negative values, which a plain
  // char can hold for bytes above 127.
  std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::toupper(c); });
  // The space after the name makes the match exact: "Name=Global code=" becomes "NAME=GLOBAL
  // CODE=" and matches, while "Name=Global2 " does not.
  for (const char* name : {"BYLAYER", "BYBLOCK", "GLOBAL"})
    if (line.find(std::string("NAME=") + name + " ") != std::string::npos)
      return name;
  return std::string();
}

// The materials saved are those read; a save adds only the standard
// materials a drawing lacked, whatever the case of the names it has.
void expectSameMaterials(const std::map<std::uint64_t, std::vector<std::string>>& before,
                         const std::map<std::uint64_t, std::vector<std::string>>& after) {
  // Gathers the standard names present before the save. Materials with other names add the empty
  // string, which does no harm, since an added material without a standard name fails the check
  // for that anyway.
  std::set<std::string> held;
  for (const auto& [handle, material] : before) {
    held.insert(standardName(material));
    const auto found = after.find(handle);
    // This has to be an ASSERT, because the next line dereferences the iterator. The comparison
    // therefore stops at the first lost handle.
    ASSERT_NE(found, after.end()) << std::hex << handle;
    EXPECT_EQ(found->second, material) << std::hex << handle;
  }
  // The second pass looks only at handles that the save brought in. If the source held "BYLAYER"
  // and the save added "ByLayer" under a new handle, both give BYLAYER and the addition is
  // reported as a second one.
  for (const auto& [handle, material] : after) {
    if (before.count(handle) != 0)
      continue;
    const std::string name = standardName(material);
    EXPECT_FALSE(name.empty()) << std::hex << handle << " " << (material.size() > 1 ? material[1] : "");
    EXPECT_EQ(held.count(name), 0u) << std::hex << handle << " adds a second " << name;
  }
}

class MaterialDrawings : public qvtest::DrawingSaves {
 protected:
  MaterialDrawings() : DrawingSaves("qv_material_drawings_") {}
};

TEST_P(MaterialDrawings, MaterialsComeBackFromDwgAndDxfSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  // An unreadable drawing is skipped here, while the audit test further down fails on one.
  if (!readable(qvtest::readDrawing(source, d)))
    GTEST_SKIP() << "not readable: damaged or of a version not read";
  // Taken once, before either save. The DXF is written from the same source after the DWG save, so
  // a change that the first save made to the source would show in the second comparison.
  const auto before = materialsOf(source);
  // With an empty map the comparisons below would have nothing to look for and would pass without
  // testing a single material.
  ASSERT_FALSE(before.empty());
  expectLayerMaterialsOpen(source);

  QVDbDatabase fromDwg(false, true);
  saveAndReadBack(source, 33, fromDwg);
  expectSameMaterials(before, materialsOf(fromDwg));
  expectLayerMaterialsOpen(fromDwg);

  const std::filesystem::path dxf = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(dxf.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  QVDbDatabase fromDxf(false, true);
  ASSERT_TRUE(readable(fromDxf.ReadFile(dxf.wstring().c_str())));
  expectSameMaterials(before, materialsOf(fromDxf));
  expectLayerMaterialsOpen(fromDxf);
}

// Every drawing of the shared folder with a MATERIAL record of its own.
std::vector<qvtest::Drawing> materialDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    // A file that is not DXF is dropped by its path alone, before its bytes are read. DXF files go
    // straight to the text search, whatever their name.
    if (d.type != "DXF" && d.path.find("material") == std::string::npos && d.path.find("example_") == std::string::npos)
      return false;
    return qvtest::cachedFileFact("materials", d.fullPath(), [&] {
             std::ifstream in(d.fullPath(), std::ios::binary);
             const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             // Both the record name and the subclass marker must occur in the raw bytes.
             return text.find("MATERIAL") != std::string::npos && text.find("AcDbMaterial") != std::string::npos;
           }) != 0;
  });
}

// GoogleTest works out the parameters while it registers the tests, so the choice of drawings is
// made at start-up, even when a filter leaves this suite out.
INSTANTIATE_TEST_SUITE_P(Shared, MaterialDrawings, ::testing::ValuesIn(materialDrawings()), qvtest::DrawingName());

// An outside reader audits the DXF written from the material drawing.
constexpr char kAuditor[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
errors = doc.audit().errors
materials = [m for m in doc.objects if m.dxftype() == 'MATERIAL']
if errors or len(materials) != int(sys.argv[2]):
    print('errors:', [(e.code, e.message) for e in errors[:5]], 'materials:', len(materials))
    sys.exit(1)
)";

class MaterialAudit : public qvtest::DrawingSaves {
 protected:
  MaterialAudit() : DrawingSaves("qv_material_audit_") {}
};

TEST_P(MaterialAudit, AnOutsideReaderFindsTheMaterialsWithoutErrors) {
  QV_REQUIRE_EZDXF();
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  ASSERT_TRUE(readable(qvtest::readDrawing(source, d)));
  // The script compares this count with the MATERIAL objects it finds itself, so the DXF may
  // neither lose a material nor gain one.
  const size_t count = materialsOf(source).size();
  const std::filesystem::path dxf = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(dxf.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  ASSERT_NO_FATAL_FAILURE(qvtest::runPython(kAuditor, qvtest::quote(dxf.string()) + " " + std::to_string(count)));
}

INSTANTIATE_TEST_SUITE_P(Shared, MaterialAudit,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // The dot ends the file name, so "2004/material.dxf" is taken and
                           // "2004/materials.dxf" is not, while the extension stays open.
                           return d.path.find("2004/material.") != std::string::npos;
                         })),
                         qvtest::DrawingName());

TEST(NewDrawingMaterials, TheThreeStandardMaterialsReadBackFromTheSavedFile) {
  // This test has no fixture to register the classes, so it does so itself before the first
  // database is made.
  qvtest::registerObjectClasses();
  // The process id in the name keeps test runs going on at the same time from writing to one file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qv_new_materials_" + std::to_string(::getpid()) + ".dwg");
  std::map<std::uint64_t, std::vector<std::string>> before;
  {
    // The new database already holds its standard materials. It is destroyed at the end of this
    // block, so only the recorded lines are left to compare with the copy.
    QVDbDatabase db(true, false);
    before = materialsOf(db);
    ASSERT_EQ(db.saveAs(file.wstring().c_str(), nullptr), QVDB::eOk);
  }
  QVDbDatabase copy(false, true);
  ASSERT_EQ(copy.ReadFile(file.wstring().c_str()), QVDB::eOk);
  // The file goes before the remaining checks, so a failure in those leaves nothing behind, and
  // the copy has to answer them without opening the path again.
  std::filesystem::remove(file);
  EXPECT_EQ(before.size(), 3u);
  // Whole maps are compared, handles included. Unlike expectSameMaterials(), this allows no added
  // material.
  EXPECT_EQ(materialsOf(copy), before);
  // The three ids are asked of the copy, so this also checks that the database's own references to
  // its standard materials survive the save.
  for (const QVDbObjectId& id : {copy.byLayerMaterial(), copy.byBlockMaterial(), copy.globalMaterial()})
    EXPECT_NE(id.openObject<QVDbMaterial>(), nullptr);
}

}  // namespace
