// The dictionaries and xrecords of the shared drawings: the named-objects
// dictionary holds its entries, anonymous keys are numbered in file order,
// and a save as AC1032 keeps every entry and every xrecord's values, beside
// the entries it adds and the unused anonymous visual styles it leaves out.
#include <QV/Base/DxfCode.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbDictionaryImpl.h"
#include "QvTestData.h"
#include "support/SaveAdditions.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct ChainDeleter {
  void operator()(resbuf* rb) const { relRb(rb); }
};
using Chain = std::unique_ptr<resbuf, ChainDeleter>;

std::string hexOf(std::uint64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(value));
  return buffer;
}

std::string bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return hexOf(bits);
}

// One item as "code:value", every value type spelled out exactly.
std::string describe(const resbuf* rb) {
  std::string value;
  const int type = QVDxfCode::GetType(rb->restype);
  switch (type) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle:
      value = ResBufHelper::getString(rb) ? Log::wconv(ResBufHelper::getString(rb)->c_str()) : "<none>";
      break;
    case QVDxfCode::Bool:
      value = ResBufHelper::getBool(rb) ? "true" : "false";
      break;
    case QVDxfCode::Integer8:
      value = std::to_string(ResBufHelper::getInt8(rb));
      break;
    case QVDxfCode::Integer16:
      value = std::to_string(ResBufHelper::getInt16(rb));
      break;
    case QVDxfCode::Integer32:
      value = std::to_string(ResBufHelper::getInt32(rb));
      break;
    case QVDxfCode::Integer64:
      value = std::to_string(ResBufHelper::getInt64(rb));
      break;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
      value = bitsOf(rb->resval.rreal);
      break;
    case QVDxfCode::Point:
      value = bitsOf(rb->resval.rpoint[0]) + "," + bitsOf(rb->resval.rpoint[1]) + "," + bitsOf(rb->resval.rpoint[2]);
      break;
    case QVDxfCode::BinaryChunk:
      for (unsigned char b : *ResBufHelper::getBinaryData(rb))
        value += hexOf(b) + " ";
      break;
    default:
      value = "h" + hexOf(static_cast<std::uint64_t>(ResBufHelper::getHandle(rb)));
      break;
  }
  return std::to_string(rb->restype) + ":" + value;
}

struct Contents {
  // Per xrecord handle, its values and the status of reading them.
  std::map<std::uint64_t, std::vector<std::string>> xrecords;
  // Per dictionary handle, its live entries as "key=handle" in key order.
  std::map<std::uint64_t, std::vector<std::string>> dictionaries;
};

QVDbObject* objectOf(QVDbDatabase& db, std::uint64_t handle) {
  QVDbObjectId id;
  if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull() || id.isErased())
    return nullptr;
  return id.openObject<QVDbObject>();
}

Contents contentsOf(QVDbDatabase& db) {
  Contents contents;
  for (const SimpleStub& entry : QVDbDatabaseImpl::getImpl(&db)->fileManager()->objectMap()) {
    QVDbObject* object = objectOf(db, entry.m_handle);
    if (auto* xrecord = dynamic_cast<QVDbXrecord*>(object)) {
      resbuf* items = nullptr;
      const QVDB::ErrorStatus status = xrecord->rbChain(&items);
      Chain chain(items);
      std::vector<std::string>& values = contents.xrecords[entry.m_handle];
      for (const resbuf* rb = items; rb != nullptr; rb = rb->next)
        values.push_back(describe(rb));
      values.push_back("status " + std::to_string(status));
    } else if (auto* dictionary = dynamic_cast<QVDbDictionary*>(object)) {
      std::vector<std::string>& entries = contents.dictionaries[entry.m_handle];
      const auto& body = QVDbDictionaryImpl::getImpl(dictionary)->body();
      body.sort();
      for (unsigned slot : body.index()) {
        const auto& item = body.items()[slot];
        // An entry naming a record the engine builds no object for is not
        // written: the file cannot hold what the save leaves out.
        if (objectOf(db, static_cast<std::uint64_t>(item.getVal().handle())) == nullptr)
          continue;
        entries.push_back(Log::wconv(item.getKey().c_str()) + "=" +
                          hexOf(static_cast<std::uint64_t>(item.getVal().handle())));
      }
    }
  }
  return contents;
}

// The "key=handle" entries but those naming one of the handles.
std::vector<std::string> withoutHandles(const std::vector<std::string>& entries, const std::set<std::uint64_t>& handles) {
  std::vector<std::string> kept;
  for (const std::string& entry : entries)
    if (handles.count(std::stoull(entry.substr(entry.rfind('=') + 1), nullptr, 16)) == 0)
      kept.push_back(entry);
  return kept;
}

class DictionaryDrawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    dir = std::filesystem::temp_directory_path() / ("qv_dictionaries_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_P(DictionaryDrawings, EntriesAndValuesSurviveASave) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
  const std::string path = drawing.fullPath();
  QVDbDatabase source(false, false);
  ASSERT_EQ(source.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);

  QVDbDictionary* named = nullptr;
  ASSERT_EQ(source.getNamedObjectsDictionary(named, QVDB::kForRead), QVDB::eOk);
  EXPECT_GT(named->numEntries(), 0u);
  EXPECT_TRUE(named->has(QVDB::String(L"ACAD_GROUP")));
  if (drawing.version != "AC1014") {
    EXPECT_TRUE(named->has(QVDB::String(L"ACAD_LAYOUT")));
  }

  // Anonymous keys take "*A1", "*A2", ... in the order of the file.
  for (const SimpleStub& entry : QVDbDatabaseImpl::getImpl(&source)->fileManager()->objectMap()) {
    auto* dictionary = dynamic_cast<QVDbDictionary*>(objectOf(source, entry.m_handle));
    if (dictionary == nullptr)
      continue;
    const QVDbDictionaryImpl* impl = QVDbDictionaryImpl::getImpl(dictionary);
    unsigned anonymous = 0;
    for (const auto& item : impl->body().items()) {
      const QVDB::String& key = item.getKey();
      if (!key.isEmpty() && key[0] == L'*') {
        EXPECT_EQ(key, QVDB::String(L"*A") + QVDB::String::to_string(static_cast<unsigned long>(++anonymous)))
            << std::hex << entry.m_handle;
      }
    }
    EXPECT_EQ(impl->anonymousCounter(), anonymous) << std::hex << entry.m_handle;
  }

  const Contents before = contentsOf(source);
  std::set<std::uint64_t> held;
  for (const SimpleStub& entry : QVDbDatabaseImpl::getImpl(&source)->fileManager()->objectMap())
    held.insert(entry.m_handle);
  std::set<std::uint64_t> dropped = qvtest::stylesASaveDrops(source);
  // What an erased owner held is not written; what a missing one held is.
  for (std::uint64_t handle : qvtest::objectsOfErasedOwners(source))
    dropped.insert(handle);
  const std::filesystem::path saved = dir / "saved.dwg";
  ASSERT_EQ(source.saveAs(saved.wstring().c_str(), nullptr), QVDB::eOk);
  QVDbDatabase copy(false, false);
  const QVDB::ErrorStatus status = copy.ReadFile(saved.wstring().c_str());
  ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
  const Contents after = contentsOf(copy);
  size_t kept = 0;
  for (const auto& entry : before.xrecords)
    kept += dropped.count(entry.first) == 0 ? 1 : 0;
  EXPECT_EQ(after.xrecords.size(), kept);
  for (const auto& [handle, values] : before.xrecords) {
    if (dropped.count(handle) != 0)
      continue;
    const auto found = after.xrecords.find(handle);
    ASSERT_NE(found, after.xrecords.end()) << std::hex << handle;
    EXPECT_EQ(found->second, values) << std::hex << handle;
  }
  // The repairs after the first read may have added dictionaries (a
  // layout dictionary to an R14 drawing): the save writes them as well.
  for (const auto& [handle, entries] : after.dictionaries) {
    if (before.dictionaries.count(handle) == 0) {
      EXPECT_NE(dynamic_cast<QVDbDictionary*>(objectOf(source, handle)), nullptr) << std::hex << handle;
    }
  }
  // Beside them, the entries the save adds (by name) and the styles it
  // leaves out: every other entry stays as it was.
  const std::set<std::uint64_t> added = qvtest::objectsASaveAdded(copy, held);
  for (const auto& [handle, entries] : before.dictionaries) {
    if (dropped.count(handle) != 0)
      continue;
    const auto found = after.dictionaries.find(handle);
    ASSERT_NE(found, after.dictionaries.end()) << std::hex << handle;
    EXPECT_EQ(withoutHandles(found->second, added), withoutHandles(entries, dropped)) << std::hex << handle;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shared, DictionaryDrawings,
    ::testing::ValuesIn(qvtest::drawingsOfVersions(
        "DWG", {"AC1014", "AC1500", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
    qvtest::DrawingName());

}  // namespace
