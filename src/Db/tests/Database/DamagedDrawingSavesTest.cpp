// Drawings that read only in part save all the same: the save conversions
// pass over the ids whose records the read skipped, as the read did, and
// every object that was read is in each save read back. The damaged copies
// are made here from a sample drawing, a byte changed each.
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/ResBuf.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbXrecordImpl.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/DrawingSaves.h"
#include "support/DwgSections.h"
#include "support/DxfRecords.h"
#include "support/FileObjects.h"
#include "support/HeldObjects.h"
#include "support/PythonRun.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The handles of the objects a database holds, not erased.
std::set<std::uint64_t> objectsOf(QVDbDatabase& db) {
  std::set<std::uint64_t> handles;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr)
      continue;
    const QVDbObjectId id(stub);
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    if (object != nullptr && !id.isErased())
      handles.insert(static_cast<std::uint64_t>(id.handle()));
  }
  return handles;
}

// The names of the classes of those objects, each once.
std::string classesOf(QVDbDatabase& db, const std::vector<std::uint64_t>& handles) {
  std::set<std::string> names;
  for (std::uint64_t handle : handles) {
    QVDbObjectId id;
    db.getAcDbObjectId(id, false, QVDbHandle(handle), 0);
    if (auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead)))
      names.insert(std::string(object->isA()->name().begin(), object->isA()->name().end()));
  }
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "" : " ") + name;
  return text;
}

struct Damage {
  const char* name;
  std::size_t offset;
  unsigned char was;
  unsigned char becomes;
};

// A scale record of the scale list reads wrong; 498 records after a damaged
// one cannot be read, among them a viewport's extension dictionary.
const Damage kDamages[] = {{"OneScaleLess", 0x2B724, 0x38, 0x3F}, {"RecordsSkipped", 0x8DCC7, 0x40, 0x72}};

struct SaveForm {
  const char* extension;
  int version;
};

const SaveForm kForms[] = {{".dwg", 25}, {".dwg", 29}, {".dwg", 31}, {".dwg", 33},
                           {".dxf", 23}, {".dxf", 25}, {".dxf", 31}, {".dxf", 33}};

class DamagedDrawingSaves : public qvtest::DrawingSaves {
 protected:
  DamagedDrawingSaves() : DrawingSaves("qv_damaged_saves_") {}
};

TEST_P(DamagedDrawingSaves, SaveInEveryVersionWithEveryObjectThatWasRead) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  std::ifstream in(d.fullPath(), std::ios::binary);
  const std::vector<char> original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    ASSERT_GT(original.size(), damage.offset);
    ASSERT_EQ(static_cast<unsigned char>(original[damage.offset]), damage.was) << "the sample drawing changed";
    std::vector<char> bytes = original;
    bytes[damage.offset] = static_cast<char>(damage.becomes);
    const std::filesystem::path damaged = dir / (std::string(damage.name) + ".dwg");
    std::ofstream(damaged, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    QVDbDatabase source(false, true);
    ASSERT_EQ(source.ReadFile(damaged.wstring().c_str()), QVDB::eDwgNeedsRecovery);
    const std::set<std::uint64_t> read = objectsOf(source);
    const std::map<std::uint64_t, qvtest::Held> held = qvtest::heldObjects(source);
    for (const SaveForm& form : kForms) {
      SCOPED_TRACE(std::string(form.extension) + " " + std::to_string(form.version));
      QVDbDatabase copy(false, true);
      saveAndReadBack(source, std::string(damage.name) + "_" + std::to_string(form.version) + form.extension,
                      form.version, copy);
      const std::set<std::uint64_t> saved = objectsOf(copy);
      std::vector<std::uint64_t> lost;
      const bool dxf = std::string(form.extension) == ".dxf";
      for (std::uint64_t handle : read) {
        // What a version's file leaves out on purpose is no loss.
        const auto found = held.find(handle);
        if (saved.count(handle) == 0 &&
            (found == held.end() || qvtest::leftOutBy(found->second, dxf, form.version) == nullptr))
          lost.push_back(handle);
      }
      EXPECT_TRUE(lost.empty()) << lost.size() << " objects read are not in the save, the first "
                                << std::hex << (lost.empty() ? 0 : lost.front()) << ", of the classes "
                                << classesOf(source, lost);
    }
  }
}

// Copies with 16 random bytes overwritten, from fixed seeds, each of which
// leaves an xrecord whose data does not read to its end (two read with
// recovery, one without): a DWG file holds the data as read, a DXF file the
// values before the one that fails, and its save names the record; neither
// save fails.
constexpr unsigned kRandomDamageSeeds[] = {2, 5, 8};
constexpr int kLastXrecordsVerified = 27;

std::vector<char> randomlyDamaged(const std::vector<char>& original, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<char> bytes = original;
  const std::size_t at = random() % (bytes.size() - 16);
  for (std::size_t i = 0; i < 16; ++i)
    bytes[at + i] = static_cast<char>(random() & 0xFF);
  return bytes;
}

// The xrecords whose data does not read to its end, by handle, with the
// number of values that read.
std::map<std::uint64_t, unsigned> damagedXrecordsOf(QVDbDatabase& db) {
  std::map<std::uint64_t, unsigned> damaged;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
    const QVDbObjectId id(it.getCurrentObjectId());
    auto* record = dynamic_cast<QVDbXrecord*>(id.openObject(QVDB::kForRead));
    if (record == nullptr || id.isErased())
      continue;
    QVDB::ErrorStatus whole = QVDB::eOk;
    const ResBufChain values(QVDbXrecordImpl::getImpl(record)->rbChain(whole));
    unsigned count = 0;
    for (const resbuf* rb = values.get(); rb != nullptr; rb = rb->next)
      ++count;
    if (whole != QVDB::eOk)
      damaged[static_cast<std::uint64_t>(id.handle())] = count;
  }
  return damaged;
}

// The values of the XRECORD of the handle in a DXF file: its groups after
// the subclass marker and the merge style.
int valuesInFile(const std::filesystem::path& file, std::uint64_t handle) {
  const auto records = qvtest::dxfRecordsOf(qvtest::readFile(file.string()));
  const auto found = records.find(handle);
  if (found == records.end() || found->second.type != "XRECORD")
    return -1;
  const std::vector<qvtest::DxfGroup>& groups = found->second.groups;
  std::size_t at = 0;
  while (at < groups.size() && !(groups[at].code == 100 && groups[at].value == "AcDbXrecord"))
    ++at;
  if (at < groups.size())
    ++at;
  if (at < groups.size() && groups[at].code == 280)
    ++at;
  return static_cast<int>(groups.size() - at);
}

TEST_P(DamagedDrawingSaves, AnXrecordOfDamagedDataSavesAsDxfUpToItsDamageAndIsNamed) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  std::ifstream in(d.fullPath(), std::ios::binary);
  const std::vector<char> original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(original.size(), 16u);
  for (const unsigned seed : kRandomDamageSeeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<char> bytes = randomlyDamaged(original, seed);
    const std::filesystem::path damaged = dir / ("random" + std::to_string(seed) + ".dwg");
    std::ofstream(damaged, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    QVDbDatabase source(false, true);
    ASSERT_TRUE(qvtest::readable(source.ReadFile(damaged.wstring().c_str())));
    const std::map<std::uint64_t, unsigned> records = damagedXrecordsOf(source);
    ASSERT_EQ(records.size(), 1u) << "the seed damages one xrecord's data";
    const std::uint64_t handle = records.begin()->first;
    for (const qvtest::SaveForm& form : qvtest::kEverySaveForm) {
      SCOPED_TRACE(form.name);
      QVDbDatabase copy(false, true);
      if (!saveAndReadBack(source, form, copy))
        continue;
      const QVDbSaveLosses& named = QVDbDatabaseImpl::getImpl(&source)->saveLosses();
      EXPECT_EQ(named.names(handle), form.dxf) << std::hex << handle;
      // Up to AC1021 a DXF file leaves out an xrecord whose codes it does
      // not verify.
      const int values = form.dxf ? valuesInFile(dir / "saved.dxf", handle) : 0;
      if (form.dxf && form.version > kLastXrecordsVerified) {
        EXPECT_EQ(values, static_cast<int>(records.begin()->second));
      } else if (form.dxf) {
        EXPECT_TRUE(values == -1 || values == static_cast<int>(records.begin()->second)) << values;
      }
    }
  }
}

// The block of the name in `db`, its begin and end, and the number of
// its entities.
struct BlockOfName {
  std::uint64_t block = 0;
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  bool markersOpen = false;
  int entities = 0;
};

BlockOfName blockOfName(QVDbDatabase& db, const wchar_t* name) {
  BlockOfName found;
  auto* blocks = db.getBlockTableId().openObject<QVDbBlockTable>();
  QVDbObjectId id;
  if (blocks == nullptr || blocks->getAt(name, id) != QVDB::eOk)
    return found;
  auto* block = id.openObject<QVDbBlockTableRecord>();
  if (block == nullptr)
    return found;
  const QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(block);
  found.block = static_cast<std::uint64_t>(id.handle());
  found.begin = static_cast<std::uint64_t>(impl->blockBeginId().handle());
  found.end = static_cast<std::uint64_t>(impl->blockEndId().handle());
  found.markersOpen = impl->blockBeginId().openObject<QVDbBlockBegin>() != nullptr &&
                      impl->blockEndId().openObject<QVDbBlockEnd>() != nullptr;
  found.entities = static_cast<int>(qvtest::entityHandles(db, found.block).size());
  return found;
}

// The entities of the block of the name in a DXF file, as ezdxf counts them.
constexpr char kEzdxfBlockEntities[] = R"(
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(len(doc.blocks.get(sys.argv[2])))
)";

// A copy whose record of a block's begin, or of its end, is damaged: the
// read cannot read it, and its repairs give the block a new one, so that
// every save writes the block whole (a DXF save failed on it before, as a
// file's block must have both) and names it kept with less than its file
// held.
TEST_P(DamagedDrawingSaves, ABlockWhoseBeginOrEndDoesNotReadGetsANewOneEverySaveWrites) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QV_REQUIRE_EZDXF();
  qvtest::DwgSections sections;
  std::string error;
  ASSERT_TRUE(qvtest::readDwgSections(d.fullPath(), sections, error)) << error;
  std::map<std::uint64_t, std::int64_t> offsets;
  for (const qvtest::MapEntry& entry : qvtest::objectMap(sections.handles))
    offsets[entry.handle] = entry.offset;
  const std::string path = d.fullPath();
  QVDbDatabase whole(false, true);
  ASSERT_EQ(whole.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  const BlockOfName original = blockOfName(whole, L"bloko");
  ASSERT_TRUE(original.markersOpen);
  ASSERT_GT(original.entities, 0);
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const bool begin : {true, false}) {
    SCOPED_TRACE(begin ? "begin" : "end");
    // The record's first bytes after its size, which hold its type.
    const std::int64_t at = offsets.at(begin ? original.begin : original.end) + 2;
    ASSERT_LT(at + 4, static_cast<std::int64_t>(bytes.size()));
    std::vector<char> damaged = bytes;
    for (std::int64_t i = at; i < at + 4; ++i)
      damaged[static_cast<std::size_t>(i)] = static_cast<char>(0xFF);
    const std::filesystem::path file = dir / "marker.dwg";
    std::ofstream(file, std::ios::binary).write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
    QVDbDatabase source(false, true);
    ASSERT_EQ(source.ReadFile(file.wstring().c_str()), QVDB::eDwgNeedsRecovery);
    const BlockOfName repaired = blockOfName(source, L"bloko");
    EXPECT_TRUE(repaired.markersOpen);
    EXPECT_NE(begin ? repaired.begin : repaired.end, begin ? original.begin : original.end) << "a new one";
    EXPECT_EQ(repaired.entities, original.entities);
    for (const qvtest::SaveForm& form : qvtest::kEverySaveForm) {
      SCOPED_TRACE(form.name);
      QVDbDatabase copy(false, true);
      if (!saveAndReadBack(source, form, copy))
        continue;
      EXPECT_TRUE(QVDbDatabaseImpl::getImpl(&source)->saveLosses().names(original.block));
      const BlockOfName back = blockOfName(copy, L"bloko");
      EXPECT_TRUE(back.markersOpen);
      EXPECT_EQ(back.entities, original.entities);
      if (form.dxf && form.version == 33) {
        EXPECT_EQ(qvtest::pythonLines(kEzdxfBlockEntities, qvtest::quote((dir / "saved.dxf").string()) + " bloko"),
                  std::set<std::string>{std::to_string(original.entities)});
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, DamagedDrawingSaves,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.folder == "libredwg" && d.path == "test/test-data/example_2000.dwg";
                         })),
                         qvtest::DrawingName());

}  // namespace
