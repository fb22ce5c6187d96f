/*
 * Checks an object that holds an ordered list of object ids, its iterator and its DWG, DXF and XML
 * forms, and then the registration and DXF marker of the placeholder class. The fixture puts the
 * buffer and three more objects into one database so that their ids have handles. Recording filers
 * stand in for files: they hand out prepared items on reading and keep written ones as text lines.
 * The file tests mostly compare the last lines, which belong to the buffer itself, because the
 * common object data comes before them.
 */
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/Db/DbIdBufferIterator.h>
#include <QV/Db/DbPlaceHolder.h>

#include "Objects/DbIdBufferImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <QV/XmlIO/DB2XmlWriter.h>
#include <QvRecordingXmlFiler.h>
#include <QvXmlFiles.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::TestObject;

// Upper case without a prefix, the form in which the recording filers print a handle. A null id
// gives "0". Sixteen digits and the terminator fit the 24 characters.
std::string hex(const QVDbObjectId& id) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(id.handle()));
  return buffer;
}

class IdBuffer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Classes are registered before the first object enters the database.
    qvtest::registerObjectClasses();
    ASSERT_EQ(db.addAcDbObject(bufferId, buffer), QVDB::eOk);
    for (QVDbObjectId& id : ids)
      db.addAcDbObject(id, new TestObject);
  }
  QVDbIdBufferImpl* impl() { return QVDbIdBufferImpl::getImpl(buffer); }
  // Reads the array inside the implementation, so the checks of order and repeats do not depend on
  // the iterator. The copy goes into a vector, which the tests can compare and build in place.
  std::vector<QVDbObjectId> content(const QVDbIdBuffer* b) {
    const QVDbObjectIdArray& held = QVDbIdBufferImpl::getImpl(b)->ids();
    return std::vector<QVDbObjectId>(held.begin(), held.end());
  }

  QVDbDatabase db{false, false};
  QVDbIdBuffer* buffer = new QVDbIdBuffer;
  QVDbObjectId bufferId;
  QVDbObjectId ids[3];
};

TEST_F(IdBuffer, IsRegisteredByName) {
  QVRxClass* cls = QVDbIdBuffer::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(buffer->isA(), cls);
  EXPECT_EQ(cls->name(), L"AcDbIdBuffer");
  EXPECT_EQ(cls->dxfName(), L"IDBUFFER");
  EXPECT_EQ(cls->appName(), L"ObjectDBX Classes");
  EXPECT_EQ(cls->proxyFlags(), 0x8000u);
  EXPECT_EQ(getDwgType(cls), 0);
  EXPECT_EQ(buffer->queryX(cls), buffer);
  // This object never enters a database, so the test has to delete it itself.
  std::unique_ptr<QVRxObject> made(QVDbIdBuffer::pseudoConstructor());
  EXPECT_NE(dynamic_cast<QVDbIdBuffer*>(made.get()), nullptr);
}

// The buffer is a list, not a set: addIds appends behind what is there, and ids[0] stays in it
// twice.
TEST_F(IdBuffer, KeepsIdsInOrderWithRepeats) {
  buffer->addId(ids[0]);
  QVDbObjectIdArray more;
  more.push_back(ids[1]);
  more.push_back(ids[0]);
  buffer->addIds(more);
  EXPECT_EQ(buffer->numIds(), 3u);
  EXPECT_EQ(content(buffer), (std::vector<QVDbObjectId>{ids[0], ids[1], ids[0]}));
}

TEST_F(IdBuffer, DwgKeepsTheLeadingByteUntilTheBufferIsEmptied) {
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  RecordingDwgFiler source;
  source.setController(&controller);
  // The owner, no reactors, the extension dictionary, then the buffer's own.
  std::vector<DwgItem> items{DwgItem::ofId(DwgItem::SoftPointerId, QVDbObjectId()),
                             DwgItem::ofInt(DwgItem::Int32, 0),
                             DwgItem::ofInt(DwgItem::Bool, 1),
                             DwgItem::ofInt(DwgItem::Bool, 0),
                             DwgItem::ofInt(DwgItem::UInt8, 7),
                             DwgItem::ofInt(DwgItem::Int32, 3),
                             DwgItem::ofId(DwgItem::SoftPointerId, ids[2]),
                             DwgItem::ofId(DwgItem::SoftPointerId, ids[0]),
                             DwgItem::ofId(DwgItem::SoftPointerId, ids[2])};
  RecordingDwgFiler reader(items);
  reader.setController(&controller);
  EXPECT_EQ(buffer->dwgInFields(&reader), QVDB::eOk);
  // Nothing left over means that the count of 3 was honoured and that the fields were read with
  // the expected types in the expected order.
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(impl()->leadingByte(), 7);
  EXPECT_EQ(content(buffer), (std::vector<QVDbObjectId>{ids[2], ids[0], ids[2]}));

  RecordingDwgFiler writer;
  writer.setController(&controller);
  EXPECT_EQ(buffer->dwgOutFields(&writer), QVDB::eOk);
  std::vector<std::string> lines = writer.lines();
  // The buffer's own part is the byte, the count and three ids, hence five lines.
  const std::vector<std::string> tail(lines.end() - 5, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"UInt8 7", "Int32 3", "SoftPointerId " + hex(ids[2]),
                                           "SoftPointerId " + hex(ids[0]), "SoftPointerId " + hex(ids[2])}));

  // Emptying also resets the byte: 7 was kept through reading and writing, but after this call 0
  // is written.
  buffer->removeAll();
  RecordingDwgFiler emptied;
  emptied.setController(&controller);
  buffer->dwgOutFields(&emptied);
  lines = emptied.lines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), (std::vector<std::string>{"UInt8 0", "Int32 0"}));
}

// The read answers eOk whatever the filer's status: a file's stream does
// not tell it, and asking it would refuse every id buffer of a DWG file.
TEST_F(IdBuffer, DwgReadingAnswersOkWhateverTheFilersStatus) {
  QVDbFilerController controller;
  controller.SetDatabase(&db);
  std::vector<DwgItem> items{DwgItem::ofId(DwgItem::SoftPointerId, QVDbObjectId()),
                             DwgItem::ofInt(DwgItem::Int32, 0),
                             DwgItem::ofInt(DwgItem::Bool, 1),
                             DwgItem::ofInt(DwgItem::Bool, 0),
                             DwgItem::ofInt(DwgItem::UInt8, 0),
                             DwgItem::ofInt(DwgItem::Int32, 0)};
  RecordingDwgFiler reader(items);
  reader.setController(&controller);
  // Set before the read, so the error is already there when the first item is taken.
  reader.setFilerStatus(QVDB::eFilerError);
  EXPECT_EQ(buffer->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(buffer->numIds(), 0u);
}

// Unlike DWG, DXF has no count and no leading byte: the ids are repeated 330 groups behind the
// subclass marker, and a repeated id is written twice.
TEST_F(IdBuffer, DxfWritesOnePointerPerIdAndReadsThemInFileOrder) {
  buffer->addId(ids[1]);
  buffer->addId(ids[1]);
  RecordingDxfFiler writer;
  EXPECT_EQ(buffer->dxfOutFields(&writer), QVDB::eOk);
  std::vector<std::string> lines = writer.lines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"100 String AcDbIdBuffer", "330 ObjectId " + hex(ids[1]),
                                      "330 ObjectId " + hex(ids[1])}));

  auto* loaded = new QVDbIdBuffer;
  QVDbObjectId loadedId;
  db.addAcDbObject(loadedId, loaded);
  // The 70 group between the ids must be skipped without ending the list; the 0 group ends it.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbIdBuffer"), DxfItem::ofId(330, ids[2]),
                            DxfItem::ofInt(70, 5, "Int16"), DxfItem::ofId(330, ids[0]), DxfItem::ofId(330, ids[2]),
                            DxfItem::ofText(0, L"ENDSEC")});
  EXPECT_EQ(loaded->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(content(loaded), (std::vector<QVDbObjectId>{ids[2], ids[0], ids[2]}));

  // Without its subclass marker nothing of the buffer's own is read.
  auto* bare = new QVDbIdBuffer;
  db.addAcDbObject(loadedId, bare);
  RecordingDxfFiler other({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofId(330, ids[0])});
  EXPECT_EQ(bare->dxfInFields(&other), QVDB::eOk);
  EXPECT_EQ(bare->numIds(), 0u);
}

// The null id is written as 0x0 rather than left out, so the dump has one entry per held id.
TEST_F(IdBuffer, DumpsItsByteAndOneHandlePerId) {
  buffer->addId(ids[0]);
  buffer->addId(QVDbObjectId());
  qvtest::RecordingXmlFiler filer;
  buffer->WriteXmlDump(filer);
  std::vector<std::string> lines = filer.lines();
  // Stops the test before lines.end() - 4 could point in front of the first line.
  ASSERT_GE(lines.size(), 4u);
  const std::vector<std::string> tail(lines.end() - 4, lines.end());
  EXPECT_EQ(tail[0].find("WriteSubclassMarker SubclassMarker="), 0u) << tail[0];
  EXPECT_NE(tail[0].find("code=100"), std::string::npos) << tail[0];
  EXPECT_EQ(tail[1].find("WriteUInt8 UnkU8=0 code=-1"), 0u) << tail[1];
  EXPECT_EQ(tail[2], "WriteDbHandle SoftPointer=0x" + hex(ids[0]) + " code=-1");
  EXPECT_EQ(tail[3], "WriteDbHandle SoftPointer=0x0 code=-1");
}

// Compares the whole document, so attributes, order and indentation count too. The two handles are
// inserted from the ids, since the database assigns them.
TEST_F(IdBuffer, DumpFileIsWellFormed) {
  buffer->addId(ids[2]);
  const std::string text = qvtest::writeDocument(
      [&](QVDB2XmlWriter& root) { buffer->WriteXmlDump(*root.AddChildFiler(L"AcDbIdBuffer")); });
  EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<QVDB_DOCUMENT>\n"
                  "  <AcDbIdBuffer handle=\"0x" + hex(bufferId) +
                      "\" objectFlags=\"0x25208\" offset=\"0x0\" objectDataSize=\"0x0\" ownerId=\"0x0\" "
                      "reactorsCount=\"0\" hasDsData=\"0\" hasXdata=\"0\" noXDictionary=\"1\">\n"
                      "    <SubclassMarker value=\"QvDbIdBuffer\"/>\n"
                      "    <UnkU8 value=\"0\"/>\n"
                      "    <SoftPointer handle=\"0x" + hex(ids[2]) + "\"/>\n"
                      "  </AcDbIdBuffer>\n"
                      "</QVDB_DOCUMENT>\n");
}

TEST_F(IdBuffer, IteratorSeeksRemovesAndEnds) {
  for (const QVDbObjectId& id : {ids[0], ids[1], ids[2], ids[1]})
    buffer->addId(id);
  std::unique_ptr<QVDbIdBufferIterator> it(buffer->newIterator());
  EXPECT_EQ(it->id(), ids[0]);
  // False means found: like done(), seek answers whether the walk has reached its end.
  EXPECT_FALSE(it->seek(ids[1]));
  it->next();
  EXPECT_EQ(it->id(), ids[2]);  // the first occurrence was found
  // The buffer's own id is valid but not in the list, so the search runs off the end, where id()
  // is null.
  EXPECT_TRUE(it->seek(bufferId));
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->id().isNull());

  it->start();
  // Removal moves the following id into the current place, so id() already gives ids[1] without a
  // call of next().
  it->removeCurrentId();
  EXPECT_EQ(it->id(), ids[1]);
  EXPECT_EQ(content(buffer), (std::vector<QVDbObjectId>{ids[1], ids[2], ids[1]}));

  // A finished walk removes nothing, nor does an empty buffer.
  while (!it->done())
    it->next();
  it->removeCurrentId();
  it->next();
  EXPECT_EQ(buffer->numIds(), 3u);
  buffer->removeAll();
  it->start();
  // start() on an empty buffer leaves the iterator finished at once, and removing must cope with
  // that.
  it->removeCurrentId();
  EXPECT_TRUE(it->done());
  EXPECT_EQ(buffer->numIds(), 0u);
}

// Neither object has been added to a database, and the call answers with an error code instead of
// swapping them.
TEST_F(IdBuffer, HandingOverFromAnObjectOutsideTheDatabaseIsRefused) {
  TestObject outside;
  TestObject target;
  EXPECT_EQ(outside.handOverTo(&target), QVDB::eIllegalReplacement);
}

TEST(PlaceHolder, IsRegisteredUnderItsType) {
  qvtest::registerObjectClasses();
  QVRxClass* cls = QVDbPlaceHolder::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 80);
  EXPECT_EQ(cls->name(), L"AcDbPlaceHolder");
  EXPECT_EQ(cls->dxfName(), L"ACDBPLACEHOLDER");
  // The class version comes in two parts: the return value and this output argument.
  QVDB::MaintenanceReleaseVersion maintenance;
  EXPECT_EQ(cls->getClassVersion(&maintenance), 22);
  EXPECT_EQ(maintenance, 42);
  // A built-in class: adding a placeholder lists no class.
  QVDbDatabase db(false, false);
  QVDbObjectId id;
  EXPECT_EQ(db.addAcDbObject(id, static_cast<QVDbObject*>(QVDbPlaceHolder::pseudoConstructor())), QVDB::eOk);
  EXPECT_EQ(id.openObject()->isA(), cls);
}

// Version 21 still gets the marker, 23 and 33 do not. The marker would be the last line, because
// the placeholder has no data of its own behind it.
TEST(PlaceHolder, WritesItsSubclassMarkerOnlyForOldFiles) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(false, false);
  auto* holder = new QVDbPlaceHolder;
  QVDbObjectId id;
  db.addAcDbObject(id, holder);
  for (int version : {21, 23, 33}) {
    QVDbFilerController controller;
    controller.SetDatabase(&db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    RecordingDxfFiler writer;
    writer.setController(&controller);
    EXPECT_EQ(holder->dxfOutFields(&writer), QVDB::eOk);
    const bool marked = writer.lines().back() == "100 String AcDbPlaceHolder";
    EXPECT_EQ(marked, version <= 21) << version;
  }
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbPlaceHolder"), DxfItem::ofInt(70, 1, "Int16"),
                            DxfItem::ofText(0, L"ACDBPLACEHOLDER")});
  EXPECT_EQ(holder->dxfInFields(&reader), QVDB::eOk);
  // The marker and the unknown 70 group are consumed, while the 0 group that opens the next object
  // is left for the caller.
  EXPECT_EQ(reader.remaining(), 1u);
}

}  // namespace
