// Real drawings of the versions the engine reads, their objects written again by the driver's writers
// and read back: the same handles, and the same records when the copy is
// written once more.
#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/RWStream.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Dxf/ProxyStuff.h"
#include "QvTestData.h"
#include "support/DwgFixtures.h"
#include "support/FileObjects.h"
#include "support/RecordStreams.h"
#include "support/SplitStreamManager.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::Bytes;

QVDbDatabaseImpl* implOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db); }

// The objects of `db` written as `version`: the records, and each record's
// bytes by handle; then the classes section's data.
struct Saved {
  Bytes records;
  std::vector<SimpleStub> map;
  std::map<std::uint64_t, Bytes> byHandle;
  Bytes classes;
  Bytes header;
};

Saved save(QVDbDatabase& db, int version) {
  Saved saved;
  qvtest::VectorBuffer out(Bytes{});
  QVDbRWStream stream(out);
  qvtest::SplitStreamManager writer(&stream, db);
  writer.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  implOf(db)->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  EXPECT_EQ(writer.WriteObjectsEx(stream), 0u);
  saved.map = writer.objectMap();
  saved.records = out.bytes();
  for (size_t i = 0; i < saved.map.size(); ++i) {
    const size_t start = static_cast<size_t>(saved.map[i].m_offset);
    const size_t end = i + 1 < saved.map.size() ? static_cast<size_t>(saved.map[i + 1].m_offset) : saved.records.size();
    saved.byHandle[saved.map[i].m_handle] = Bytes(saved.records.begin() + static_cast<long>(start),
                                                  saved.records.begin() + static_cast<long>(end));
  }
  QVDB::BinaryData data;
  QVDB::BinaryData handles;
  QVDB::BinaryData strings;
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  controller.SetDatabase(&db);
  QVDwgStream* result = nullptr;
  writer.writeClasses(&result, data, handles, strings, controller);
  delete result;
  saved.classes.assign(data.data(), data.data() + data.size());
  QVDB::BinaryData headerData;
  writer.writeHeader(&result, headerData, handles, strings, controller);
  delete result;
  saved.header.assign(headerData.data(), headerData.data() + headerData.size());
  return saved;
}

// A section body framed as the readers expect it: a sentinel's room, the
// size, the data and a CRC's room.
Bytes framed(const Bytes& data, int version) {
  Bytes section(16, 0);
  const std::uint32_t n = static_cast<std::uint32_t>(data.size());
  for (int i = 0; i < 4; ++i)
    section.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  // The second size word of 2018 files.
  if (version == 33)
    section.insert(section.end(), 4, 0);
  section.insert(section.end(), data.begin(), data.end());
  section.insert(section.end(), 2, 0);
  return section;
}

// A fresh database reads the classes and the header variables, then the
// records through a map written after them.
void load(QVDbDatabase& target, int version, const Saved& saved, FileRWManager::LoadCounts& counts) {
  implOf(target)->setLastSavedAsVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  implOf(target)->setLastSavedAsMaintenanceVersion(QVDB::kMRelease0);
  // The streams the file managers hand the readers of these sections.
  qvtest::VectorBuffer classBuffer(framed(saved.classes, version));
  QVDbRWStream classRaw(classBuffer);
  qvtest::SplitStreamManager classReader(&classRaw, target);
  std::unique_ptr<QVDwgFileStream> classStream;
  if (version >= 26)
    classStream = std::make_unique<QVDwgR21FileSplitStream>();
  else
    classStream = std::make_unique<QVDwgFileStream>();
  ASSERT_EQ(classReader.LoadClasses(*classStream, 0), 0u);
  qvtest::VectorBuffer headerBuffer(framed(saved.header, version));
  QVDbRWStream headerRaw(headerBuffer);
  qvtest::SplitStreamManager headerReader(&headerRaw, target);
  std::unique_ptr<QVDwgFileSplitStream> headerStream;
  if (version >= 26) {
    headerStream = std::make_unique<QVDwgR21FileSplitStream>();
  } else {
    headerStream = std::make_unique<QVDwgFileSplitStream>();
    headerStream->separateIds(false);
  }
  ASSERT_EQ(headerReader.LoadHeader(*headerStream, 0), 0u);

  Bytes file = saved.records;
  const long mapAddress = static_cast<long>(file.size());
  {
    qvtest::VectorBuffer out(file);
    QVDbRWStream stream(out);
    stream.Seek(mapAddress, QVDB::kSeekFromStart);
    qvtest::SplitStreamManager writer(&stream, target);
    std::vector<SimpleStub> map = {{0, 0}};
    map.insert(map.end(), saved.map.begin(), saved.map.end());
    ASSERT_EQ(writer.WriteHandles(map, stream), 0u);
    file = out.bytes();
  }
  qvtest::VectorBuffer in(file);
  QVDbRWStream raw(in);
  auto* reader = new qvtest::SplitStreamManager(&raw, target);
  implOf(target)->setFileManager(reader);
  reader->LoadHandles(static_cast<int>(mapAddress));
  EXPECT_EQ(reader->objectMap().size(), saved.map.size());
  reader->Read();
  counts = reader->loadCounts();
  implOf(target)->setFileManager(nullptr);
}

// What a proxy keeps, in a form to compare across databases.
struct Kept {
  std::wstring originalClass;
  int dataVersion = 0;
  // Only a proxy record carries its maintenance version; a record of its
  // class takes the file's.
  bool fromRecord = false;
  int maintenance = 0;
  bool dxfForm = false;
  unsigned long dataBits = 0;
  Bytes data;
  unsigned long stringBits = 0;
  Bytes strings;
  std::vector<std::pair<std::uint64_t, int>> ids;

  bool operator==(const Kept& other) const {
    return originalClass == other.originalClass && dataVersion == other.dataVersion &&
           (!fromRecord || !other.fromRecord || maintenance == other.maintenance) && dxfForm == other.dxfForm && dataBits == other.dataBits &&
           data == other.data && stringBits == other.stringBits && strings == other.strings && ids == other.ids;
  }
};

// The bytes of `bits` with the bits past its size cleared: they are no data.
Bytes significantBits(const QVDB::BitBinaryData& bits) {
  Bytes bytes(bits.data(), bits.data() + bits.size());
  if (const unsigned spare = static_cast<unsigned>(8 * bytes.size() - bits.getBitSize()); spare != 0 && spare < 8)
    bytes.back() &= static_cast<std::uint8_t>(0xFF << spare);
  return bytes;
}

Kept keptOf(const QVProxyStuff& stuff) {
  Kept kept;
  if (stuff.originalClass() != nullptr)
    kept.originalClass = stuff.originalClass()->name().c_str();
  kept.dataVersion = stuff.dataVersion();
  kept.fromRecord = stuff.classFromFile();
  kept.maintenance = stuff.maintenanceVersion();
  kept.dxfForm = stuff.originalDataFormatIsDxf();
  kept.dataBits = stuff.binaryData().getBitSize();
  kept.data = significantBits(stuff.binaryData());
  kept.stringBits = stuff.stringData().getBitSize();
  kept.strings = significantBits(stuff.stringData());
  for (const QVDbTypedId& id : stuff.ids())
    kept.ids.emplace_back(id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle()), id.getRefType());
  return kept;
}

std::string describe(const Kept& kept) {
  std::string text = " [" + std::string(kept.originalClass.begin(), kept.originalClass.end()) + " v" +
                     std::to_string(kept.dataVersion) + "/" + std::to_string(kept.maintenance) +
                     (kept.dxfForm ? " dxf" : "") + " bits " + std::to_string(kept.dataBits) + " strings " +
                     std::to_string(kept.stringBits) + " ids";
  for (const auto& [handle, kind] : kept.ids)
    text += " " + std::to_string(handle) + ":" + std::to_string(kind);
  return text + "]";
}

// The kept data of every proxy of `db` among the handles of `map`.
std::map<std::uint64_t, Kept> proxiesOf(QVDbDatabase& db, const std::vector<SimpleStub>& map) {
  std::map<std::uint64_t, Kept> proxies;
  for (const SimpleStub& entry : map) {
    QVDbObjectId id;
    db.getAcDbObjectId(id, false, QVDbHandle(entry.m_handle));
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
    if (object == nullptr || !object->isAProxy())
      continue;
    const QVProxyStuff* stuff = QVDbObjectImpl::getImpl(object)->getProxyStuff();
    if (stuff != nullptr)
      proxies[entry.m_handle] = keptOf(*stuff);
  }
  return proxies;
}

// Every proxy of `db` that knows its class, written as a proxy record of
// `version` and read back by a new proxy: the handles of those that change.
std::vector<std::uint64_t> changedAsProxyRecords(QVDbDatabase& db, int version, const std::vector<SimpleStub>& map) {
  std::vector<std::uint64_t> changed;
  for (const SimpleStub& entry : map) {
    QVDbObjectId id;
    db.getAcDbObjectId(id, false, QVDbHandle(entry.m_handle));
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
    const QVProxyStuff* stuff = object != nullptr ? QVDbObjectImpl::getImpl(object)->getProxyStuff() : nullptr;
    if (stuff == nullptr || stuff->originalClass() == nullptr)
      continue;
    // Kept DXF groups with texts are replayed below 2007, their texts inline
    // as older files hold them: another layout of the same groups.
    if (version <= 25 && stuff->originalDataFormatIsDxf() && !stuff->stringData().empty())
      continue;
    qvtest::Record record;
    try {
      record = qvtest::writeRecord(db, version, [&](QVDwgFileSplitStream& s) { stuff->dwgOutFields(&s); });
    } catch (const std::runtime_error& e) {
      // The class name of an older record is text in the drawing's code
      // page, which may have no conversion here.
      if (std::string(e.what()) != QVDB::BaseMessages::kCodepageNotFound)
        throw;
      continue;
    }
    QVDbFilerController controller;
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    controller.SetDatabase(&db);
    auto reader = qvtest::readRecord(record, controller);
    QVDbProxyObject read;
    QVProxyStuff& back = *QVDbObjectImpl::getImpl(&read)->getProxyStuff();
    Kept expected = keptOf(*stuff);
    expected.fromRecord = true;
    // R14 records carry no format or versions of their own.
    if (version < 22) {
      expected.dxfForm = true;
      expected.dataVersion = version;
      expected.maintenance = 0;
    }
    const QVDB::ErrorStatus status = back.dwgInFields(reader.get());
    if (status != QVDB::eOk || !(keptOf(back) == expected)) {
      if (changed.empty())
        ADD_FAILURE() << "status " << status << describe(expected) << describe(keptOf(back));
      changed.push_back(entry.m_handle);
    }
  }
  return changed;
}

class DrawingsRewrite : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DrawingsRewrite, ObjectsWrittenAgainReadBackTheSame) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
  QVDbDatabase source(false, false);
  ASSERT_EQ(qvtest::readDrawing(source, drawing), QVDB::eOk);
  const int version = implOf(source)->lastSavedAsVersion();

  std::map<std::uint64_t, std::wstring> classes;
  const Saved first = save(source, version);
  ASSERT_FALSE(first.map.empty());
  for (const SimpleStub& entry : first.map) {
    QVDbObjectId id;
    source.getAcDbObjectId(id, false, QVDbHandle(entry.m_handle));
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
    ASSERT_NE(object, nullptr);
    if (!object->isAProxy())
      classes[entry.m_handle] = object->isA()->name().c_str();
  }
  ASSERT_FALSE(classes.empty());
  const std::map<std::uint64_t, Kept> proxies = proxiesOf(source, first.map);
  // The proxy record of every version layout keeps them as well, of the
  // drawing's version and of one on the other side of 2007.
  EXPECT_EQ(changedAsProxyRecords(source, version, first.map), std::vector<std::uint64_t>{});
  const int other = version >= 27 ? 25 : 33;
  EXPECT_EQ(changedAsProxyRecords(source, other, first.map), std::vector<std::uint64_t>{}) << "as " << other;

  QVDbDatabase copy(false, false);
  FileRWManager::LoadCounts counts;
  load(copy, version, first, counts);
  EXPECT_EQ(counts.records, first.map.size());
  EXPECT_EQ(counts.skipped, 0u);
  EXPECT_EQ(counts.failed, 0u);

  // Every proxy reads back with what it kept; a copy writes the records it
  // read.
  const std::map<std::uint64_t, Kept> copied = proxiesOf(copy, first.map);
  EXPECT_EQ(copied.size(), proxies.size());
  unsigned changed = 0;
  for (const auto& [handle, kept] : proxies) {
    auto found = copied.find(handle);
    if (found == copied.end() || !(found->second == kept)) {
      if (++changed <= 5)
        ADD_FAILURE() << "proxy of handle " << std::hex << handle << " reads back changed" << describe(kept)
                      << (found == copied.end() ? std::string(" missing") : describe(found->second));
    }
  }
  EXPECT_EQ(changed, 0u);
  for (const auto& [handle, name] : classes) {
    QVDbObjectId id;
    copy.getAcDbObjectId(id, false, QVDbHandle(handle));
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
    ASSERT_NE(object, nullptr) << std::hex << handle;
    EXPECT_EQ(std::wstring(object->isA()->name().c_str()), name);
  }
  const Saved second = save(copy, version);
  QVDbDatabase again(false, false);
  load(again, version, second, counts);
  EXPECT_EQ(counts.skipped + counts.failed, 0u);
  EXPECT_EQ(proxiesOf(again, second.map).size(), proxies.size());
  const Saved third = save(again, version);
  ASSERT_EQ(third.map.size(), second.map.size());
  unsigned differing = 0;
  for (const auto& [handle, record] : second.byHandle) {
    auto found = third.byHandle.find(handle);
    ASSERT_NE(found, third.byHandle.end()) << std::hex << handle;
    if (found->second != record && ++differing <= 5)
      ADD_FAILURE() << "record of handle " << std::hex << handle << " differs";
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(third.classes, second.classes);
  EXPECT_EQ(third.header, second.header);
}

INSTANTIATE_TEST_SUITE_P(Samples, DrawingsRewrite,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1014", "AC1500", "AC1015", "AC1018",
                                                                               "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace
