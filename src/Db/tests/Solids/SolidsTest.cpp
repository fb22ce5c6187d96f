// 3D solids and bodies: their registration, the solid's history link in DWG
// (from 26), DXF and XML, the round-trip record of older files that gives
// it back, the body in the data-storage section of AC1027 saves, extents,
// and the operations not implemented.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Solids/Db3dSolidImpl.h"
#include "Solids/DbBodyImpl.h"
#include "support/EntityRecords.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;

// Copies character by character with no code-page conversion, so comparisons made through it hold
// for plain ASCII names.
std::string text(const QVDB::String& value) { return std::string(value.c_str(), value.c_str() + value.length()); }

// Cuts off whatever the entity base wrote before `first`. A line that isn't found gives an empty
// list, so callers assert the size before they index into it.
Lines from(const Lines& lines, const std::string& first) {
  const auto at = std::find(lines.begin(), lines.end(), first);
  return Lines(at, lines.end());
}

QVDb3dSolidImpl* implOf(QVDb3dSolid* solid) { return QVDb3dSolidImpl::getImpl(solid); }

class Solids : public ::testing::Test {
 protected:
  // Captured log lines outlive a test, so they are cleared first. Otherwise a line left by an
  // earlier test could satisfy a logged() check here.
  void SetUp() override { qvtest::clearLoggedLines(); }

  // Gives the entity an object id and a handle, which the record and data-storage tests use as
  // keys. The status is checked with EXPECT because an ASSERT can't be used in a function that
  // returns a value.
  template <class Entity>
  Entity* add() {
    auto* entity = new Entity;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, entity, drawing.modelSpace), QVDB::eOk);
    return entity;
  }

  // A solid with a SAT body and a history object.
  QVDb3dSolid* solidWithHistory() {
    auto* solid = add<QVDb3dSolid>();
    // The body is the ten characters "400 1 1 0\n", one byte each. Other tests rely on this exact
    // text and on its length of 10, so a change here must be carried over to them.
    QVDbModelerGeometryImpl::BinaryAcis acis;
    for (char c : std::string("400 1 1 0\n"))
      acis.bytes.push_back(static_cast<unsigned char>(c));
    // Marks the bytes as SAT text rather than binary data.
    acis.binary = false;
    implOf(solid)->setAcis(acis);
    // The history is a fresh object of the same drawing, so its id is non-null and differs from
    // the null id expected where no history comes back.
    implOf(solid)->setHistoryId(drawing.addObject());
    return solid;
  }

  // The solid's round-trip record holding `chain`.
  void giveRecord(QVDb3dSolid* solid, const std::function<void(resbuf*&, resbuf*&)>& fill) {
    // The extension dictionary is made before the record that goes into it. A failed ASSERT leaves
    // this helper alone and not the calling test, which is why the caller checks hasRecord()
    // afterwards.
    ASSERT_EQ(solid->createExtensionDictionary(), QVDB::eOk);
    QVDbXrecord* record =
        solid->createXrecord(QVDB::String(L"ACAD_XREC_ROUNDTRIP"), static_cast<QVDB::DuplicateRecordCloning>(1));
    ASSERT_NE(record, nullptr);
    // Both ends start null, which is how append() recognises an empty chain. `fill` receives them
    // by reference and must leave `head` at the first item.
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    fill(head, tail);
    ASSERT_NE(head, nullptr);
    record->setFromRbChain(*head, &drawing.db);
    // The chain belongs to this helper and is released once the record has been filled. Nothing
    // after this may use `head` or `tail`.
    relRb(head);
  }

  // False covers both a missing dictionary and a dictionary without the key, since a load may take
  // away the record and then the emptied dictionary.
  bool hasRecord(QVDb3dSolid* solid) {
    auto* dictionary = dynamic_cast<QVDbDictionary*>(solid->extensionDictionary().openObject());
    return dictionary != nullptr && dictionary->has(QVDB::String(L"ACAD_XREC_ROUNDTRIP"));
  }

  // Each test gets its own drawing, but the cases looped over inside one test share it. They
  // therefore add a new solid per case instead of reusing one that was already converted or read.
  qvtest::EntityDrawing drawing;
};

// An item appended to a chain being built.
resbuf* append(resbuf*& head, resbuf*& tail, int code) {
  resbuf* item = newRb(code);
  // A null tail means the chain is empty, so the item becomes its head. Otherwise it is linked
  // behind the last item. The tail moves on in both cases, and the item is returned for the caller
  // to set its value.
  if (tail == nullptr)
    head = item;
  else
    tail->next = item;
  tail = item;
  return item;
}

// Group 102 carries a section's name. The groups appended after it belong to that section until
// the next 102.
void section(resbuf*& head, resbuf*& tail, const wchar_t* name) {
  ResBufHelper::setString(append(head, tail, 102), QVDB::String(name));
}

TEST_F(Solids, SolidsAndBodiesAreBuiltInTypesOfTheirOwn) {
  const struct {
    QVRxClass* cls;
    unsigned short type;
    const char* name;
    const char* dxfName;
    const char* xmlName;
  } cases[] = {
      {QVDb3dSolid::desc(), 38, "AcDb3dSolid", "3DSOLID", "QvDb3dSolid"},
      {QVDbBody::desc(), 39, "AcDbBody", "BODY", "QvDbBody"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.cls, nullptr);
    // The class must be the very object registered under the type number, not merely one with
    // equal names.
    EXPECT_EQ(c.cls, dwgClassMapDesc(c.type));
    EXPECT_EQ(text(c.cls->name()), c.name);
    EXPECT_EQ(text(c.cls->dxfName()), c.dxfName);
    EXPECT_EQ(text(c.cls->xmlName()), c.xmlName);
    EXPECT_EQ(text(c.cls->appName()), "QVDBRx");
    ASSERT_NE(c.cls->myParent(), nullptr);
    EXPECT_EQ(text(c.cls->myParent()->name()), "AcDbEntity");
    // Starts at -1 so that the expected 0 can only come from the call having written it.
    QVDB::MaintenanceReleaseVersion maintenance = static_cast<QVDB::MaintenanceReleaseVersion>(-1);
    EXPECT_EQ(c.cls->getClassVersion(&maintenance), 19);
    EXPECT_EQ(maintenance, 0);
    EXPECT_EQ(c.cls->proxyFlags(), 0u);
  }
  // Objects made through the class descriptor are in no database here, so the unique_ptrs delete
  // them.
  std::unique_ptr<QVRxObject> solid(QVDb3dSolid::desc()->create());
  std::unique_ptr<QVRxObject> body(QVDbBody::desc()->create());
  auto* madeSolid = dynamic_cast<QVDb3dSolid*>(solid.get());
  auto* madeBody = dynamic_cast<QVDbBody*>(body.get());
  ASSERT_NE(madeSolid, nullptr);
  ASSERT_NE(madeBody, nullptr);
  EXPECT_NE(implOf(madeSolid), nullptr);
  EXPECT_NE(QVDbBodyImpl::getImpl(madeBody), nullptr);
  // queryX answers for the class itself and for a class above it, with the same object each time.
  EXPECT_EQ(madeSolid->queryX(QVDb3dSolid::desc()), madeSolid);
  EXPECT_EQ(madeSolid->queryX(QVDbEntity::desc()), madeSolid);
  EXPECT_EQ(madeBody->queryX(QVDbBody::desc()), madeBody);
  EXPECT_EQ(madeBody->isA(), QVDbBody::desc());
  // A new solid has neither a history nor modeler data. The tests that read into a new solid
  // depend on this, as a null history afterwards then means that none was taken.
  EXPECT_TRUE(implOf(madeSolid)->historyId().isNull());
  EXPECT_TRUE(implOf(madeSolid)->empty());
}

TEST_F(Solids, TheHistoryLinkFollowsTheModelerDataFromVersion26) {
  // Versions on both sides of two limits: 21, 23 and 25 carry no history link, while 31 and 33
  // also need the body supplied from data storage.
  for (int version : {21, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    QVDb3dSolid* solid = solidWithHistory();
    // The conversion runs before the record is written, in the order of a real save, because it
    // prepares the solid for the target version.
    implOf(solid)->convertOnSave(solid, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(version));
    const qvtest::Record record = qvtest::entityRecord(drawing, *solid, version);
    auto* back = add<QVDb3dSolid>();
    // From 30 the test files the body in the drawing's data-storage records. The key is the handle
    // of `back`, not of `solid`, because the solid being read looks for its own body.
    if (version >= 30)
      QVDbDatabaseImpl::getImpl(&drawing.db)
          ->dsRecordsSet()
          .addDsRecord(kDsAcisRecord, back->objectId().handle(), implOf(solid)->getAcis());
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    // At 25 the solid read back has a null history id. At 27 it has the id of the solid that was
    // written.
    EXPECT_EQ(implOf(back)->historyId(), version >= 26 ? implOf(solid)->historyId() : QVDbObjectId());
    // The body must arrive at every version in the list, whichever of the two ways it travels.
    EXPECT_EQ(implOf(back)->getAcis().size(), implOf(solid)->getAcis().size());
  }
}

TEST_F(Solids, AnAC1027SaveFilesOneRecordPerSolidAndMarksIt) {
  QVDb3dSolid* solid = solidWithHistory();
  QVDataStorage::QvDsRecordsSet& records = QVDbDatabaseImpl::getImpl(&drawing.db)->dsRecordsSet();
  const QVDbHandle handle = solid->objectId().handle();
  // Two saves in a row, at 31 and at 33, must leave the one record under the solid's handle and
  // the mark set.
  implOf(solid)->convertOnSave(solid, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(31));
  implOf(solid)->convertOnSave(solid, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_EQ(records.dsRecords(kDsAcisRecord).count(handle), 1u);
  EXPECT_TRUE(implOf(solid)->flag(QVDbObjectImpl::kHasDsData));
  // An AC1024 save leaves records and mark as they are.
  QVDb3dSolid* other = solidWithHistory();
  // A solid that has met no save but the one at 29 gets neither a record nor the mark.
  implOf(other)->convertOnSave(other, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(29));
  EXPECT_EQ(records.dsRecords(kDsAcisRecord).count(other->objectId().handle()), 0u);
  EXPECT_FALSE(implOf(other)->flag(QVDbObjectImpl::kHasDsData));
  // The reverse case: a solid already filed at 31 and 33 keeps both its record and its mark
  // through a later save at 29.
  implOf(solid)->convertOnSave(solid, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(29));
  EXPECT_TRUE(implOf(solid)->flag(QVDbObjectImpl::kHasDsData));
  EXPECT_EQ(records.dsRecords(kDsAcisRecord).count(handle), 1u);
}

TEST_F(Solids, TheRoundTripRecordGivesTheHistoryBackToItsOwnSolidAndGoes) {
  struct Case {
    const char* what;
    // `ownHandle` puts the solid's own handle in the last section, `inOrder` puts the history id
    // in the first section instead of the second, and `taken` is whether the solid must end up
    // with the history. It takes both conditions together.
    bool ownHandle;
    bool inOrder;
    bool taken;
  };
  const Case cases[] = {
      {"the solid's own record", true, true, true},
      {"another solid's record", false, true, false},
      {"the groups in another order", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* solid = add<QVDb3dSolid>();
    const QVDbObjectId history = drawing.addObject();
    const QVDbHandle own = solid->objectId().handle();
    giveRecord(solid, [&](resbuf*& head, resbuf*& tail) {
      // Appends the history id wherever it is called. In order, the chain is HIST, 360, HIST1, 90,
      // HIST2, 90. Out of order, the 360 comes after HIST1, so the first section is empty.
      const auto id = [&] { ResBufHelper::setObjectId(append(head, tail, 360), history); };
      section(head, tail, L"ACAD_SOLID_HIST");
      if (c.inOrder)
        id();
      section(head, tail, L"ACAD_SOLID_HIST1");
      if (!c.inOrder)
        id();
      ResBufHelper::setInt32(append(head, tail, 90), 7);
      section(head, tail, L"ACAD_SOLID_HIST2");
      const auto handle = static_cast<std::uint64_t>(own);
      // The last section holds the handle of the solid that the record was made for. Adding 1
      // makes it name another object, so the history must be refused.
      ResBufHelper::setInt32(append(head, tail, 90), static_cast<int>(c.ownHandle ? handle : handle + 1));
    });
    ASSERT_TRUE(hasRecord(solid));
    // Version 23 is below 26, so the DWG record itself has no history link and the round-trip
    // record is the one source for it.
    solid->convertOnLoad(QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(23));
    EXPECT_EQ(implOf(solid)->historyId(), c.taken ? history : QVDbObjectId());
    // The record is removed in all three cases, including the two where its content was refused.
    EXPECT_FALSE(hasRecord(solid));
    // An empty extension dictionary goes too.
    EXPECT_TRUE(solid->extensionDictionary().isNull() || solid->extensionDictionary().isErased());
  }
}

TEST_F(Solids, TheDxfFormEndsWithTheHistoryFromVersion26) {
  for (int version : {27, 31, 33}) {
    SCOPED_TRACE(version);
    QVDb3dSolid* solid = solidWithHistory();
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(version));
    ASSERT_EQ(implOf(solid)->dxfOutFields(&filer), QVDB::eOk);
    // Starts at the modeler geometry marker, so the counts below leave out the groups of the
    // entity base.
    const Lines lines = from(filer.lines(), "100 String AcDbModelerGeometry");
    if (version < 30) {
      // The body's one SAT line instead of the GUID.
      ASSERT_EQ(lines.size(), 5u);
      EXPECT_EQ(lines[1], "70 Int16 1");
      // rfind() with position 0 can match nowhere but at the start, so this is a prefix test. The
      // rest of the line varies with the content or the object id.
      EXPECT_EQ(lines[2].rfind("1 String ", 0), 0u);
      EXPECT_EQ(lines[3], "100 String AcDb3dSolid");
      EXPECT_EQ(lines[4].rfind("350 ObjectId ", 0), 0u);
      continue;
    }
    // This check protects the indexing below, while the exact count comes last. An extra group is
    // then reported together with any wrong line before it.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1].rfind("290 Bool", 0), 0u);
    EXPECT_EQ(lines[2].rfind("2 String {", 0), 0u);
    EXPECT_EQ(lines[3], "100 String AcDb3dSolid");
    EXPECT_EQ(lines[4].rfind("350 ObjectId ", 0), 0u);
    EXPECT_EQ(lines.size(), 5u);
  }
}

TEST_F(Solids, TheDxfHistoryIsTakenAfterTheSolidsMarkerOnly) {
  const QVDbObjectId history = drawing.addObject();
  const struct {
    const char* what;
    // In the first case a group 70 stands between the marker and the id, so the id need not follow
    // the marker directly.
    std::vector<DxfItem> items;
    bool taken;
  } cases[] = {
      {"after the marker",
       {DxfItem::ofText(100, QVDB::String(L"AcDb3dSolid")), DxfItem::ofInt(70, 1, "Int16"),
        DxfItem::ofId(350, history)},
       true},
      {"without the marker", {DxfItem::ofId(350, history)}, false},
  };
  // Reading takes the history at 25 as well as at 33, though a save writes it from 26 on. The
  // marker decides, not the version.
  for (int version : {25, 33}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(version) + " " + c.what);
      auto* solid = add<QVDb3dSolid>();
      RecordingDxfFiler filer(c.items);
      filer.setController(&drawing.controller(version));
      EXPECT_EQ(implOf(solid)->dxfInFields(&filer), QVDB::eOk);
      EXPECT_EQ(implOf(solid)->historyId(), c.taken ? history : QVDbObjectId());
    }
  }
}

TEST_F(Solids, ABodysDxfFormStartsAfterVersion16) {
  auto* body = add<QVDbBody>();
  RecordingDxfFiler old;
  old.setController(&drawing.controller(16));
  EXPECT_EQ(QVDbBodyImpl::getImpl(body)->dxfOutFields(&old), QVDB::eOk);
  // At 16 the call succeeds and writes nothing at all, not even the groups of the entity base.
  EXPECT_TRUE(old.lines().empty());
  RecordingDxfFiler later;
  later.setController(&drawing.controller(33));
  EXPECT_EQ(QVDbBodyImpl::getImpl(body)->dxfOutFields(&later), QVDB::eOk);
  // Three lines for an empty body. A solid at this version has five, the last two being its own
  // marker and its history id.
  EXPECT_EQ(from(later.lines(), "100 String AcDbModelerGeometry").size(), 3u);
}

TEST_F(Solids, TheXmlFormsNameTheHistoryBeforeTheModelerData) {
  QVDb3dSolid* solid = solidWithHistory();
  qvtest::RecordingXmlFiler filer;
  implOf(solid)->WriteXmlDump(filer);
  Lines lines = from(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDb3dSolid code=100");
  ASSERT_GE(lines.size(), 3u);
  // The expected line is built at run time, as the handle depends on the drawing. 64 characters
  // are enough: 26 before the digits, at most 16 hex digits and 8 after them.
  char history[64];
  std::snprintf(history, sizeof history, "WriteDbHandle IdHistory=0x%llX code=-1",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(implOf(solid)->historyId().handle())));
  EXPECT_EQ(lines[1], history);
  EXPECT_EQ(lines[2], "child QvDbModelerGeometry");
  // A body writes the entity and the modeler data alone.
  auto* body = add<QVDbBody>();
  qvtest::RecordingXmlFiler bodyFiler;
  QVDbBodyImpl::getImpl(body)->WriteXmlDump(bodyFiler);
  const Lines bodyLines = bodyFiler.lines();
  EXPECT_NE(std::find(bodyLines.begin(), bodyLines.end(), "child QvDbModelerGeometry"), bodyLines.end());
  // Unlike the solid, the body writes no subclass marker of its own into the dump.
  EXPECT_EQ(std::count_if(bodyLines.begin(), bodyLines.end(),
                          [](const std::string& line) { return line.find("SubclassMarker=QvDbBody") != std::string::npos; }),
            0);
}

TEST_F(Solids, TheSolidCopiesItsBytesOutWhileTheBodysProtocolIsNotImplemented) {
  QVDb3dSolid* solid = solidWithHistory();
  QVDbRWBinaryRamBuf buffer;
  EXPECT_EQ(solid->acisOut(&buffer, QVAcisTypeVer()), QVDB::eOk);
  // The bytes come out exactly as solidWithHistory() stored them.
  EXPECT_EQ(std::string(buffer.getBuffer().begin(), buffer.getBuffer().end()), "400 1 1 0\n");
  auto* body = add<QVDbBody>();
  QVArray<QVDbEntity*> entities;
  // The path is never looked at: a stand-in of the class no one builds yet.
  alignas(16) unsigned char storage[256] = {};
  const auto& path = *reinterpret_cast<const QVDbFullSubentPath*>(storage);
  const struct {
    // The name that must appear in both the exception and the log. It repeats where two classes or
    // two overloads share it, as with isNull and acisOut.
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"isNull", [&] { solid->isNull(); }},
      {"dxfInFields", [&] { solid->dxfInFields(nullptr); }},
      {"ASMBodyCopy", [&] { body->ASMBodyCopy(); }},
      {"internalSubentPtr", [&] { body->internalSubentPtr(path); }},
      {"isNull", [&] { body->isNull(); }},
      {"numChanges", [&] { body->numChanges(); }},
      {"usesGraphicsCache", [&] { body->usesGraphicsCache(); }},
      {"acisIn", [&] { body->acisIn(QVDB::String(L"body.sat"), entities); }},
      {"acisOut", [&] { body->acisOut(QVDB::String(L"body.sat"), entities); }},
      {"acisOut", [&] { body->acisOut(&buffer, QVAcisTypeVer()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // Cleared for each call because operation names repeat. Without this, the line logged by the
    // solid's isNull would satisfy the check for the body's.
    qvtest::clearLoggedLines();
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.operation));
    EXPECT_TRUE(qvtest::logged("dev", std::string("not implemented ") + c.operation));
  }
  // A body takes another's body.
  EXPECT_EQ(body->setASMBody(implOf(solid)), QVDB::eOk);
  // 10 is the length of the solid's SAT text, "400 1 1 0\n".
  EXPECT_EQ(QVDbBodyImpl::getImpl(body)->getAcis().size(), 10u);
}

}  // namespace
