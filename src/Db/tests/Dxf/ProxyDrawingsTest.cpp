// The proxy entities of the shared drawings draw their saved graphics: each
// one with records hands the world draw primitives and nothing is logged
// on the graphics channel.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Entity/EntityImpl.h"
#include "Objects/DbObjectImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/DxfLoading.h"
#include "support/PythonRun.h"
#include "support/RecordingDraw.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <map>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The multileaders of the Leader drawings and of example_2007 were proxies
// until the class was built: the multileader tests hold them now.
const std::vector<std::string> kProxyDrawings = {
    "test/test-data/2013/gh109_1.dwg", "test/test-data/2013/gh109_1.dxf",
};

// Walks the whole handle tree rather than one block, so a proxy is found whatever owns it. The
// returned raw pointers are borrowed: callers never delete them and use them only while the
// database lives.
std::vector<QVDbProxyEntity*> proxyEntitiesOf(QVDbDatabase& db) {
  std::vector<QVDbProxyEntity*> proxies;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr)
      continue;
    // The cast gives null both for an object of another class and for one that did not open, so a
    // single null test drops both. Erased proxies are left out too, which keeps them out of every
    // count and comparison below.
    auto* proxy = dynamic_cast<QVDbProxyEntity*>(QVDbObjectId(stub).openObject());
    if (proxy != nullptr && !proxy->isErased())
      proxies.push_back(proxy);
  }
  return proxies;
}

// Reads the second 32-bit word of the graphics, bytes 4 to 7, in the byte order of the host: 03 00
// 00 00 gives 3 on a little-endian machine. Data shorter than 8 bytes count as no records, and
// memcpy avoids an unaligned read.
std::uint32_t recordCount(QVDbProxyEntity* proxy) {
  const QVDB::BinaryData& data = QVDbEntityImpl::getImpl(proxy)->getGraphicData();
  std::uint32_t count = 0;
  if (data.size() >= 8)
    std::memcpy(&count, data.data() + 4, 4);
  return count;
}

// The drawing read from its DWG or DXF file; null when the read fails.
std::unique_ptr<QVDbDatabase> load(const qvtest::Drawing& d) {
  const std::string path = d.fullPath();
  // Any type other than "DWG" goes to the DXF reader.
  if (d.type == "DWG") {
    auto db = std::make_unique<QVDbDatabase>(false, true);
    // The path is widened one char at a time, which holds for ASCII paths only.
    if (db->ReadFile(std::wstring(path.begin(), path.end()).c_str()) != QVDB::eOk)
      return nullptr;
    return db;
  }
  qvtest::DxfRead read = qvtest::readDxfFile(path);
  return read.status == QVDB::eOk ? std::move(read.db) : nullptr;
}

// The fixture holds no state. Each test loads its own database from the drawing it gets as
// parameter, so no test sees what another one did.
class ProxyDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(ProxyDrawings, EveryProxyEntityDrawsItsGraphics) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  std::unique_ptr<QVDbDatabase> db = load(d);
  ASSERT_NE(db, nullptr);
  const std::vector<QVDbProxyEntity*> proxies = proxyEntitiesOf(*db);
  ASSERT_FALSE(proxies.empty());
  int drawn = 0;
  for (QVDbProxyEntity* proxy : proxies) {
    SCOPED_TRACE(static_cast<std::uint64_t>(proxy->GetDbHandle()));
    // A proxy saved without any graphics has nothing to check and is not counted as drawn. This
    // differs from a stream with a header and zero records, which still goes through the draw
    // below.
    if (QVDbEntityImpl::getImpl(proxy)->getGraphicData().empty())
      continue;
    // Cleared for each proxy, so that the check of the "gi" lines below judges this draw alone and
    // not the load or an earlier proxy.
    qvtest::clearLoggedLines();
    qvtest::Recorder recorder(db.get());
    EXPECT_TRUE(proxy->worldDraw(&recorder.world()));
    // A stream of no records (the header alone) draws nothing.
    EXPECT_EQ(recorder.primitives().empty(), recordCount(proxy) == 0);
    EXPECT_EQ(qvtest::loggedLines("gi"), std::vector<std::string>());
    ++drawn;
  }
  // Without this the test would pass with nothing checked if every proxy were skipped for having
  // no graphics.
  EXPECT_GT(drawn, 0);
}

// A copy by value of what a proxy must keep through a save. It holds no pointers into the
// database, so it can be compared after the database it came from is gone.
struct Kept {
  std::wstring className;
  std::string data;
  std::string strings;
  // Only the number of ids is kept; which objects they refer to is not compared.
  std::size_t ids = 0;
  std::vector<unsigned char> graphics;
  bool operator==(const Kept& o) const {
    return className == o.className && data == o.data && strings == o.strings && ids == o.ids &&
           graphics == o.graphics;
  }
};

// Spells the bits as '0' and '1', the highest bit of each byte first: the byte 0xA0 with a size of
// 3 bits gives "101". Bits past the size are not read, so differing padding in the last byte
// cannot make two equal streams look different.
std::string bitsOf(const QVDB::BitBinaryData& bits) {
  std::string text;
  for (unsigned long i = 0; i < bits.getBitSize(); ++i)
    text += ((bits.data()[i / 8] >> (7 - i % 8)) & 1) ? '1' : '0';
  return text;
}

// Keyed by handle, so proxies are matched between two databases whatever order their handle trees
// yield them in.
std::map<std::uint64_t, Kept> keptOf(QVDbDatabase& db) {
  std::map<std::uint64_t, Kept> kept;
  for (QVDbProxyEntity* proxy : proxyEntitiesOf(db)) {
    QVProxyStuff* stuff = QVDbObjectImpl::getImpl(proxy)->getProxyStuff();
    Kept k;
    // A proxy without an original class keeps an empty name, which then has to come back empty as
    // well.
    if (stuff->originalClass() != nullptr)
      k.className = stuff->originalClass()->name().c_str();
    k.data = bitsOf(stuff->binaryData());
    k.strings = bitsOf(stuff->stringData());
    k.ids = stuff->ids().size();
    const QVDB::BinaryData& g = QVDbEntityImpl::getImpl(proxy)->getGraphicData();
    k.graphics.assign(g.data(), g.data() + g.size());
    kept[static_cast<std::uint64_t>(proxy->GetDbHandle())] = k;
  }
  return kept;
}

// Saved as DXF of the versions before 2007, whose proxy data take the string
// data of newer records inside their bits, the proxies read back the same.
TEST_P(ProxyDrawings, ProxiesSurviveOlderDxfSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  std::unique_ptr<QVDbDatabase> db = load(d);
  ASSERT_NE(db, nullptr);
  // Taken once, before the first save. Each version is written from the same database, so a save
  // that changed its proxies would show up as a difference in the next version.
  const std::map<std::uint64_t, Kept> before = keptOf(*db);
  ASSERT_FALSE(before.empty());
  for (int version : {23, 25}) {
    SCOPED_TRACE(version);
    qvtest::TempFile file(".dxf");
    ASSERT_EQ(db->dxfOut(file.widePath().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(version)), QVDB::eOk);
    qvtest::DxfRead back = qvtest::readDxfFile(file.path());
    ASSERT_EQ(back.status, QVDB::eOk);
    const std::map<std::uint64_t, Kept> after = keptOf(*back.db);
    // Equal sizes, together with every earlier handle being found below, mean that the file has
    // the same proxies and no extra ones.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [handle, kept] : before) {
      SCOPED_TRACE(handle);
      ASSERT_EQ(after.count(handle), 1u);
      // A failure tells the version and the handle through the traces, but not which of the fields
      // differs.
      EXPECT_TRUE(after.at(handle) == kept);
    }
  }
}

// Saved as DWG of each version the writer knows, the proxies read back with
// their class, bits, string data, ids and graphics.
TEST_P(ProxyDrawings, ProxiesSurviveDwgSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  std::unique_ptr<QVDbDatabase> db = load(d);
  ASSERT_NE(db, nullptr);
  const std::map<std::uint64_t, Kept> before = keptOf(*db);
  ASSERT_FALSE(before.empty());
  for (int version : {25, 29, 31, 33}) {
    SCOPED_TRACE(version);
    qvtest::TempFile file(".dwg");
    ASSERT_EQ(db->saveAs(file.widePath().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase back(false, true);
    const QVDB::ErrorStatus read = back.ReadFile(file.widePath().c_str());
    // A file that reads with the recovery status is accepted here, since the proxies are still
    // compared in full below.
    ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
    const std::map<std::uint64_t, Kept> after = keptOf(back);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [handle, kept] : before) {
      SCOPED_TRACE(handle);
      ASSERT_EQ(after.count(handle), 1u);
      EXPECT_TRUE(after.at(handle) == kept);
    }
  }
}

// ezdxf prints each proxy entity's handle and the size of its graphics, or
// the audit errors of the file.
constexpr char kEzdxfProxies[] = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
errors = [e for e in doc.audit().errors
          if not (doc.dxfversion < 'AC1021' and e.code == 203 and '\\U+' in e.message)]
for e in errors:
    print('audit|%s %s' % (e.code, e.message))
for e in doc.entitydb.values():
    if e.dxftype() == 'ACAD_PROXY_ENTITY':
        print('%s|%d' % (e.dxf.handle, len(e.proxy_graphic or b'')))
)";

// ezdxf reads the engine's DXF of these drawings cleanly, with the same proxy
// entities and their graphics.
TEST_P(ProxyDrawings, EzdxfReadsTheProxiesTheEngineWrote) {
  QV_REQUIRE_EZDXF();
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  std::unique_ptr<QVDbDatabase> db = load(d);
  ASSERT_NE(db, nullptr);
  // A set, so the order in which ezdxf lists its entities does not matter.
  std::set<std::string> expected;
  for (QVDbProxyEntity* proxy : proxyEntitiesOf(*db)) {
    char line[64];
    // Must match the script's '%s|%d' to the letter: the handle in uppercase hex without leading
    // zeros, then the size in decimal. Handle 0x1A3 with 120 bytes of graphics gives "1A3|120".
    std::snprintf(line, sizeof line, "%llX|%zu", static_cast<unsigned long long>(proxy->GetDbHandle()),
                  static_cast<size_t>(QVDbEntityImpl::getImpl(proxy)->getGraphicData().size()));
    expected.insert(line);
  }
  ASSERT_FALSE(expected.empty());
  for (int version : {25, 33}) {
    SCOPED_TRACE(version);
    qvtest::TempFile file(".dxf");
    ASSERT_EQ(db->dxfOut(file.widePath().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(version)), QVDB::eOk);
    // An audit error that the script does not filter out prints a line starting with "audit|",
    // which is never expected, so it fails this comparison just as a missing proxy or a changed
    // size does.
    EXPECT_EQ(qvtest::pythonLines(kEzdxfProxies, qvtest::quote(file.path())), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, ProxyDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // The whole path is compared, so an entry of kProxyDrawings has to be
                           // spelled exactly as the drawing list has it.
                           return d.folder == "libredwg" &&
                                  std::find(kProxyDrawings.begin(), kProxyDrawings.end(), d.path) !=
                                      kProxyDrawings.end();
                         })),
                         qvtest::DrawingName());

}  // namespace

namespace {

// The proxy objects of the data tables of the drawing with the handles of
// what each owns, its owned objects' owned objects included.
std::map<std::uint64_t, std::set<std::uint64_t>> dataTablesWithWhatTheyOwn(QVDbDatabase& db) {
  // The owner of every live object is gathered first and the climb comes after, because an owner
  // may stand later in the tree than what it owns.
  std::map<std::uint64_t, std::uint64_t> owners;
  std::set<std::uint64_t> proxies;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr)
      continue;
    const QVDbObjectId id(stub);
    auto* object = dynamic_cast<QVDbObject*>(id.openObject());
    // An object that reports another id than the one it was opened through is skipped, so each
    // object is filed under its own handle only.
    if (object == nullptr || object->isErased() || object->objectId() != id)
      continue;
    const auto handle = static_cast<std::uint64_t>(id.handle());
    owners[handle] = static_cast<std::uint64_t>(object->ownerId().handle());
    QVProxyStuff* stuff = dynamic_cast<QVDbProxyObject*>(object) != nullptr
                              ? QVDbObjectImpl::getImpl(object)->getProxyStuff()
                              : nullptr;
    if (stuff != nullptr && stuff->originalClass() != nullptr &&
        stuff->originalClass()->name() == QVDB::String(L"AcDbDataTable"))
      proxies.insert(handle);
  }
  std::map<std::uint64_t, std::set<std::uint64_t>> owned;
  // Creates an empty set, so a table that owns nothing still has an entry and is not mistaken for
  // a missing one.
  for (std::uint64_t proxy : proxies)
    owned[proxy];
  // Climbs from each object through its owners and files it under every table met. With 30 owned
  // by 20 and 20 by the table 10, both 20 and 30 land in the set of 10. The climb starts at the
  // owner, so a table is not listed as its own content, and the limit of 64 steps ends it when
  // owners form a loop.
  for (const auto& [handle, owner] : owners)
    for (std::uint64_t at = owner, depth = 0; at != 0 && depth < 64; ++depth) {
      if (proxies.count(at) != 0)
        owned[at].insert(handle);
      const auto next = owners.find(at);
      // An owner that is not among the live objects gives 0, which ends the climb.
      at = next != owners.end() ? next->second : 0;
    }
  return owned;
}

// A fixture apart from ProxyDrawings, because it runs on a different set of drawings.
class ProxyObjectDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

// A proxy object of a class the engine does not build (the data table of
// the sample drawings, with its 180 xrecords) is written back as read, with
// what it owns, in every DXF version.
TEST_P(ProxyObjectDrawings, AProxyObjectKeepsWhatItOwnsThroughDxfSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  std::unique_ptr<QVDbDatabase> db = load(d);
  ASSERT_NE(db, nullptr);
  const auto before = dataTablesWithWhatTheyOwn(*db);
  ASSERT_FALSE(before.empty());
  size_t owned = 0;
  for (const auto& entry : before)
    owned += entry.second.size();
  // Comparing before with after cannot notice records already lost in the first load; this floor
  // does.
  ASSERT_GE(owned, 180u) << "the data table and its records";
  for (int version : {23, 25, 33}) {
    SCOPED_TRACE(version);
    qvtest::TempFile file(".dxf");
    ASSERT_EQ(db->dxfOut(file.widePath().c_str(), 16, static_cast<QVDB::AcDbDwgVersion>(version)), QVDB::eOk);
    qvtest::DxfRead back = qvtest::readDxfFile(file.path());
    ASSERT_EQ(back.status, QVDB::eOk);
    const auto after = dataTablesWithWhatTheyOwn(*back.db);
    // Only the tables of the source are looked up, so an additional one in the file would not
    // fail. For each table found the sets must be equal, so both lost and added objects do.
    for (const auto& [proxy, objects] : before) {
      const auto found = after.find(proxy);
      ASSERT_NE(found, after.end()) << std::hex << "proxy " << proxy << " is not in the file";
      EXPECT_EQ(found->second, objects) << std::hex << "proxy " << proxy;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, ProxyObjectDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.folder == "libredwg" &&
                                  (d.path == "test/test-data/example_2000.dwg" ||
                                   d.path == "test/test-data/example_2004.dwg" ||
                                   d.path == "test/test-data/example_r14.dwg");
                         })),
                         qvtest::DrawingName());

}  // namespace
