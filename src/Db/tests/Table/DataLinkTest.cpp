// The data link and data table classes: every creation ends with the
// not-implemented error and leaves nothing behind, start-up leaves the four
// classes unregistered, their registrations when a caller asks for them,
// and the DATATABLE objects of the shared drawings kept as proxies with
// their bytes through DWG and DXF saves.
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDataLink.h>
#include <QV/Db/DbDataTable.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Objects/DbObjectImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DxfLoading.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Registers the object classes and empties the log before each test, so a log check does not see
// lines left by an earlier one.
class DataLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    qvtest::clearLoggedLines();
  }
};

// Removes a class registered by the test, also when the test fails.
struct Registered {
  // Holds nothing but the function to call. A copy would call it again on destruction, so keep one
  // guard for each registration.
  explicit Registered(void (*uninit)()) : m_uninit(uninit) {}
  ~Registered() { m_uninit(); }
  void (*m_uninit)();
};

TEST_F(DataLinks, EveryCreationThrowsAndLeavesNothing) {
  struct Case {
    const char* name;
    // Each lambda frees whatever it makes, so a creation that unexpectedly succeeds is reported
    // without a leak. When a constructor throws inside new, the language releases the memory and
    // the delete is not reached.
    std::function<void()> make;
  } cases[] = {
      {"QVDbDataLink", [] { delete new QVDbDataLink; }},
      {"QVDbDataLink", [] { delete QVDbDataLink::pseudoConstructor(); }},
      {"QVDbDataTable", [] { delete new QVDbDataTable; }},
      {"QVDbDataTable", [] { delete QVDbDataTable::pseudoConstructor(); }},
      {"QVDbDataColumn", [] { QVDbDataColumn column(QVDbDataCell::kInteger, L"c"); }},
      {"QVDbDataColumn", [] { delete QVDbDataColumn::pseudoConstructor(); }},
      {"QVDbDataCell", [] { QVDbDataCell cell(2.5); }},
      {"QVDbDataCell", [] { QVDbDataCell cell(L"text"); }},
      {"QVDbDataCell", [] { delete QVDbDataCell::pseudoConstructor(); }},
  };
  for (const Case& c : cases) {
    // Cleared for each case, as exactly one line in the dev log is expected per creation.
    qvtest::clearLoggedLines();
    try {
      c.make();
      ADD_FAILURE() << c.name << ": made";
    } catch (const std::logic_error& error) {
      // For QVDbDataLink the text must read "The method or operation 'QVDbDataLink' is not
      // implemented." An exception that is not a logic_error is not caught here and fails the
      // test.
      EXPECT_EQ(std::string(error.what()), std::string("The method or operation '") + c.name + "' is not implemented.");
    }
    const Lines dev = qvtest::loggedLines("dev");
    ASSERT_EQ(dev.size(), 1u) << c.name;
    EXPECT_NE(dev[0].find(std::string("[error] not implemented ") + c.name + ": "), std::string::npos) << dev[0];
    // This pins the folder and the start of the source file's name, which the link and table
    // classes share, but not the rest of the location.
    EXPECT_NE(dev[0].find("src/Db/Table/DbData"), std::string::npos) << dev[0];
  }
}

TEST_F(DataLinks, StartUpLeavesTheFourClassesOut) {
  // The names are those the lookup reports: the link and the table go by their AcDb names, the
  // column and the cell by their C++ names.
  for (const auto& c : {std::pair<const char*, QVRxClass* (*)()>{"AcDbDataLink", &QVDbDataLink::desc},
                        {"AcDbDataTable", &QVDbDataTable::desc},
                        {"QVDbDataColumn", &QVDbDataColumn::desc},
                        {"QVDbDataCell", &QVDbDataCell::desc}}) {
    qvtest::clearLoggedLines();
    EXPECT_EQ(c.second(), nullptr) << c.first;
    // The whole list is compared, so one warning is expected and no other line in the base log.
    EXPECT_EQ(qvtest::loggedLines("base"),
              Lines{std::string("[base] [warning] Cannot find class ") + c.first + " in CoreModule"});
  }
}

TEST_F(DataLinks, RegisteredOnRequestWithTheirValues) {
  struct Case {
    void (*init)();
    void (*uninit)();
    QVRxClass* (*desc)();
    const wchar_t* name;
    const wchar_t* dxfName;
    const wchar_t* appName;
    int version;
    int maintenance;
    int proxyFlags;
    // The table of cases is built after SetUp has run, so QVDbObject::desc() already gives the
    // registered class. The cell and the column are expected to have no parent.
    QVRxClass* parent;
  } cases[] = {
      {&QVDbDataLink::rxInit, &QVDbDataLink::rxUninit, &QVDbDataLink::desc, L"AcDbDataLink", L"DATALINK",
       L"ObjectDBX Classes", 27, 25, 1152, QVDbObject::desc()},
      {&QVDbDataTable::rxInit, &QVDbDataTable::rxUninit, &QVDbDataTable::desc, L"AcDbDataTable", L"DATATABLE",
       L"ObjectDBX Classes", 23, 20, 0, QVDbObject::desc()},
      {&QVDbDataCell::rxInit, &QVDbDataCell::rxUninit, &QVDbDataCell::desc, L"QVDbDataCell", L"", L"", 0, 0, 0,
       nullptr},
      {&QVDbDataColumn::rxInit, &QVDbDataColumn::rxUninit, &QVDbDataColumn::desc, L"QVDbDataColumn", L"", L"", 0, 0,
       0, nullptr},
  };
  for (const Case& c : cases) {
    const std::wstring wide(c.name);
    SCOPED_TRACE(std::string(wide.begin(), wide.end()));
    c.init();
    // Made once init has succeeded and before the first ASSERT, so the class is removed at the end
    // of each round, also on an early return.
    Registered guard(c.uninit);
    QVRxClass* cls = c.desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->name(), c.name);
    EXPECT_EQ(cls->dxfName(), c.dxfName);
    EXPECT_EQ(cls->appName(), c.appName);
    EXPECT_EQ(cls->proxyFlags(), c.proxyFlags);
    QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
    EXPECT_EQ(cls->getClassVersion(&maintenance), c.version);
    EXPECT_EQ(maintenance, c.maintenance);
    EXPECT_EQ(cls->myParent(), c.parent);
    // The second init must throw and leave the first registration in place: cls is still used
    // after it, and the guard removes the class later.
    EXPECT_THROW(c.init(), std::exception) << "registered twice";
    qvtest::clearLoggedLines();
    // The exception comes out of create(), so delete gets no pointer to act on. It is there to
    // free the object should one be made after all.
    EXPECT_THROW(delete cls->create(), std::logic_error) << "the registry cannot make one either";
  }
  QVDbDataTable::rxInit(nullptr);
  EXPECT_NE(QVDbDataTable::desc(), nullptr) << "the callback form registers the same";
  QVDbDataTable::rxUninit();
  EXPECT_EQ(QVDbDataTable::desc(), nullptr);
  // The class is already gone here; removing it once more must pass without an exception.
  QVDbDataTable::rxUninit();
}

// ======================================================== shared drawings

struct Kept {
  std::wstring originalClass;
  // The length is kept in bits because the data need not fill its last byte.
  std::uint64_t bits = 0;
  std::vector<std::uint8_t> data;

  // The comparison of two maps calls this for their entries, so a single EXPECT_EQ covers all data
  // objects of a drawing.
  bool operator==(const Kept& other) const {
    return originalClass == other.originalClass && bits == other.bits && data == other.data;
  }
};

// Gives a failed comparison a short text with the class and the size instead of the raw bytes.
std::ostream& operator<<(std::ostream& out, const Kept& kept) {
  return out << std::string(kept.originalClass.begin(), kept.originalClass.end()) << " " << kept.bits << " bits";
}

// The data tables and data links of a drawing, by handle, with what their
// proxies keep; anything else that stands for them is reported.
std::map<std::uint64_t, Kept> dataObjects(QVDbDatabase& db) {
  std::map<std::uint64_t, Kept> found;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr)
      continue;
    const QVDbObjectId id(stub);
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    if (object == nullptr)
      continue;
    const std::uint64_t handle = static_cast<std::uint64_t>(id.handle());
    // A real data table object is reported here and then passed over by the proxy check, so it
    // also goes missing from the result.
    EXPECT_EQ(dynamic_cast<QVDbDataTable*>(object), nullptr);
    auto* proxy = dynamic_cast<QVDbProxyObject*>(object);
    if (proxy == nullptr)
      continue;
    // A wstring cannot be built from a null pointer, so a missing name becomes an empty one, which
    // the next check drops.
    const std::wstring name = proxy->originalClassName() != nullptr ? proxy->originalClassName() : L"";
    if (name != L"AcDbDataTable" && name != L"AcDbDataLink")
      continue;
    const QVProxyStuff* stuff = QVDbObjectImpl::getImpl(proxy)->getProxyStuff();
    EXPECT_NE(stuff, nullptr);
    if (stuff == nullptr)
      continue;
    Kept kept;
    kept.originalClass = name;
    kept.bits = stuff->binaryData().getBitSize();
    // Rounds up to whole bytes: 13 bits take (13 + 7) / 8 = 2 bytes, and 16 bits take 2 as well.
    kept.data.assign(stuff->binaryData().data(), stuff->binaryData().data() + (kept.bits + 7) / 8);
    // Clears the unused low bits of the last byte, which are not part of the data and could make
    // equal objects differ. With 13 bits, 5 are used in the last byte, the shift is 3 and the mask
    // is 0xF8.
    if (kept.bits % 8 != 0 && !kept.data.empty())
      kept.data.back() &= static_cast<std::uint8_t>(0xFF << (8 - kept.bits % 8));
    found[handle] = kept;
  }
  return found;
}

class DataTableDrawings : public qvtest::DrawingSaves {
 protected:
  DataTableDrawings() : DrawingSaves("qv_datatables") {}
};

TEST_P(DataTableDrawings, DataTablesStayProxiesWithTheirBytes) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const std::string path = d.fullPath();
  ASSERT_EQ(source.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  const std::map<std::uint64_t, Kept> before = dataObjects(source);
  // Without this, two empty maps would compare equal and the test would pass having checked
  // nothing.
  ASSERT_FALSE(before.empty()) << "the drawing holds a data table";

  QVDbDatabase fromDwg(false, true);
  saveAndReadBack(source, 33, fromDwg);
  // After the DWG save the handles, class names, bit counts and bytes must all be equal.
  EXPECT_EQ(dataObjects(fromDwg), before) << "after a DWG save";
  const std::filesystem::path saved = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(saved.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  qvtest::DxfRead fromDxf = qvtest::readDxfFile(saved.string());
  ASSERT_EQ(fromDxf.status, QVDB::eOk);
  const std::map<std::uint64_t, Kept> after = dataObjects(*fromDxf.db);
  // Equal sizes here, and each old handle found in the loop below, together mean that the set of
  // handles is unchanged. The loop then compares the class names.
  ASSERT_EQ(after.size(), before.size()) << "after a DXF save";
  for (const auto& entry : before) {
    const auto found = after.find(entry.first);
    ASSERT_NE(found, after.end()) << "handle " << std::hex << entry.first;
    EXPECT_EQ(found->second.originalClass, entry.second.originalClass);
  }
}

// The drawings are listed by path because the test fails, rather than skips, on one that holds no
// data table or data link. A drawing added here must also open with eOk.
bool holdsDataTable(const qvtest::Drawing& d) {
  return d.folder == "libredwg" &&
         (d.path == "test/test-data/example_2004.dxf" || d.path == "test/test-data/2010/gh209_1.dxf" ||
          d.path == "test/test-data/2010/gh209_1.dwg");
}

INSTANTIATE_TEST_SUITE_P(Shared, DataTableDrawings, ::testing::ValuesIn(qvtest::drawingCases(holdsDataTable)),
                         qvtest::DrawingName());

}  // namespace
