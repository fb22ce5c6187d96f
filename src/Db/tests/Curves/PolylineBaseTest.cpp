// The base of the POLYLINE kinds and SEQEND: the vertex list closed by a
// SEQEND in DWG, DXF and the XML form, the reading of the VERTEX and
// SEQEND records after a POLYLINE (and of what does not belong there), the
// SEQEND a load conversion adds, and SEQEND itself. A test kind stands for
// the kinds: it takes test entities as its vertices.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbSequenceEnd.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Curves/DbPolylineBaseImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/BlockDrawing.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::TestEntity;
using Lines = std::vector<std::string>;

// A POLYLINE kind whose vertices are test entities.
class TestPolylineImpl : public QVDbPolylineBaseImpl {
 public:
  // This check sorts the records after a POLYLINE: a loaded object whose class passes becomes a
  // vertex, while a QVDbLine does not pass and ends the list. A null class is refused before it is
  // asked for its parents.
  bool isValidSubentityClass(QVRxClass* cls) const override {
    return cls != nullptr && cls->isDerivedFrom(TestEntity::desc());
  }
};

// The public side of the test kind, kept to what the curve interface needs. The behaviour under
// test sits in the base implementation, which the tests reach through implOf.
class TestPolyline : public QVDbCurve {
 public:
  TestPolyline() : QVDbCurve(new TestPolylineImpl) {}
  QVRxClass* isA() const override { return desc(); }
  QVDB::ErrorStatus getStartPoint(QVGePoint3d&) const override { return QVDB::eNotApplicable; }
  QVDB::ErrorStatus getEndPoint(QVGePoint3d&) const override { return QVDB::eNotApplicable; }
  // Looks the class up by name, so registerTestPolyline must have run before isA or desc is used;
  // the fixture's SetUp sees to that.
  static QVRxClass* desc() { return dwgClassMapDesc(L"QvTestPolyline"); }
};

TestPolylineImpl* implOf(TestPolyline* polyline) {
  return dynamic_cast<TestPolylineImpl*>(QVDbObjectImpl::getImpl(polyline));
}

// SetUp calls this before each test, but the class may be registered just once per process. The
// initialiser of a function-local static runs a single time, which gives exactly that.
void registerTestPolyline() {
  static const bool once = [] {
    qvtest::registerObjectClasses();
    newQVRxClass(L"QvTestPolyline", QVDbCurve::desc(), nullptr, 27, 0, 0, L"POLYLINE", L"QvTests", 0);
    return true;
  }();
  (void)once;
}

DxfItem group0(const wchar_t* name) { return DxfItem::ofText(0, QVDB::String(name)); }
DxfItem entityMarker() { return DxfItem::ofText(100, QVDB::String(L"AcDbEntity")); }
DxfItem colorGroup(int index) { return DxfItem::ofInt(62, index, "Int16"); }

// A reader whose stream ends in a group that is not 0, as a file's end
// reads.
class EndingDxfFiler : public RecordingDxfFiler {
 public:
  using RecordingDxfFiler::RecordingDxfFiler;
  // A polyline looks for a group 0 after each record it has read. Answering -1 at the end makes a
  // missing next record visible as a code that is not 0.
  int nextItem() override { return remaining() == 0 ? -1 : RecordingDxfFiler::nextItem(); }
};

// The controller of a DXF read: it takes the record the filer stands at and
// makes the object its name says, added to the drawing, from its groups.
class RecordLoader : public QVDbFilerController {
 public:
  // Filer and loader refer to each other: the loader reads from the filer, and the filer reaches
  // the loader through setController. The tests declare the filer first, so it outlives the loader
  // that holds a reference to it.
  RecordLoader(QVDbDatabase& db, QVDbDxfFiler& filer) : m_filer(filer) { SetDatabase(&db); }

  // Called with the filer in front of a record's group 0. On success the object is in the
  // database, its id is noted in loaded, and the filer has moved past the record. A null return
  // has two forms the reader must tell apart: the record was skipped, or, for STUCK, the filer has
  // not moved.
  QVDbObject* loadObject(unsigned long) override {
    m_filer.nextItem();
    const QVDB::String name = m_filer.ReadString();
    // Counts every call, including those that make nothing, so it shows how many records the
    // polyline asked for.
    ++loads;
    if (name == L"STUCK") {
      // A loader that leaves the record where it is.
      m_filer.pushBackItem();
      return nullptr;
    }
    QVDbObject* object = nullptr;
    if (name == L"VERTEX")
      object = new TestEntity;
    else if (name == L"SEQEND" && seqEnd == SeqEnd::NoEntity)
      object = new qvtest::TestObject;
    else if (name == L"SEQEND" && seqEnd == SeqEnd::OutsideTheDatabase) {
      // Read, but not added: a loader that hands over a loose object.
      auto* loose = new QVDbSequenceEnd;
      // The groups are still read, which leaves the filer at the next record as with any other
      // object. The id list does not get this one, as it never receives an id.
      loose->dxfIn(&m_filer);
      return loose;
    } else if (name == L"SEQEND" && !refuseSeqEnd)
      object = new QVDbSequenceEnd;
    else if (name == L"LINE")
      object = new QVDbLine;
    else if (name == L"ENDBLK")
      object = new QVDbBlockEnd;
    else if (name == L"DICTIONARY")
      object = new qvtest::TestObject;
    // Unknown names and a refused SEQEND end up here.
    if (object == nullptr) {
      // The rest of the record has to be consumed, or the next read would start in the middle of
      // it and not at a group 0.
      while (!m_filer.atEndOfObject())
        m_filer.nextItem();
      return nullptr;
    }
    // The object gets its id before its groups are read. No owner is passed, so placing it in the
    // polyline or in a block is left to the code that asked for it.
    QVDbObjectId id;
    if (database()->addAcDbObject(id, object) != QVDB::eOk)
      return nullptr;
    loaded.push_back(id);
    object->dxfIn(&m_filer);
    return object;
  }

  // What a SEQEND record makes, unless refused.
  enum class SeqEnd { Entity, NoEntity, OutsideTheDatabase };
  // Chooses what a SEQEND record turns into. The two unusual values are tested first in
  // loadObject, so refuseSeqEnd has an effect just with Entity.
  SeqEnd seqEnd = SeqEnd::Entity;
  bool refuseSeqEnd = false;
  int loads = 0;
  // Ids in the order of loading, so after a VERTEX and a LINE the LINE is loaded[1].
  std::vector<QVDbObjectId> loaded;

 private:
  QVDbDxfFiler& m_filer;
};

class PolylineBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration comes first, since creating or describing a TestPolyline relies on the class
    // being known.
    registerTestPolyline();
    // Drops what earlier tests logged, so that a message found later was written by the current
    // one.
    qvtest::clearLoggedLines();
  }
  // The polyline goes into model space, which gives it an id and a database; vertices and a SEQEND
  // need both.
  TestPolyline* addPolyline() {
    auto* polyline = new TestPolyline;
    drawing.append(drawing.modelSpace, polyline);
    return polyline;
  }
  // A vertex appended to the polyline.
  QVDbObjectId addVertex(TestPolyline* polyline, int color = 1) {
    // The colour serves as a label by which the tests recognise a vertex in the output. The vertex
    // is appended through the polyline's own list and not through the block's.
    auto* vertex = new TestEntity;
    vertex->setColorIndex(color);
    return implOf(polyline)->append(vertex);
  }
  QVDbBlockTableRecordImpl* modelSpace() const {
    return QVDbBlockTableRecordImpl::getImpl(drawing.block(drawing.modelSpace));
  }
  // A controller of the drawing for `version`.
  QVDbFilerController& controller(int version) {
    // One controller is shared by all filers of a test. Asking for another version changes it for
    // filers that already hold it, so finish with one version before asking for the next.
    m_controller.SetDatabase(&drawing.db);
    m_controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    return m_controller;
  }
  // Used both ways: vertices must not turn up among the block's entities, while an entity that
  // ended the list must.
  bool inModelSpace(const QVDbObjectId& id) const {
    const QVArray<QVDbObjectId>& ids = modelSpace()->entityIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  qvtest::BlockDrawing drawing;

 private:
  QVDbFilerController m_controller;
};

// ============================================================ DXF reading

// The groups of a POLYLINE record of colour 2 and what follows it.
std::vector<DxfItem> afterPolyline(std::vector<DxfItem> rest) {
  // There is no group 0 for the POLYLINE, because dxfIn starts inside the record, after its name
  // has been read.
  std::vector<DxfItem> items = {entityMarker(), colorGroup(2)};
  items.insert(items.end(), rest.begin(), rest.end());
  return items;
}

// A record is three items: the name, the entity marker and the colour. The tests rely on this when
// they check how many items remain.
std::vector<DxfItem> record(const wchar_t* name, int color) { return {group0(name), entityMarker(), colorGroup(color)}; }

std::vector<DxfItem> joined(std::initializer_list<std::vector<DxfItem>> parts) {
  std::vector<DxfItem> items;
  for (const auto& part : parts)
    items.insert(items.end(), part.begin(), part.end());
  return items;
}

// The implementation reads its own groups and then asks the controller for one following record
// after another until the SEQEND, which it takes as well.
TEST_F(PolylineBaseTest, VerticesAndTheSeqendAfterAPolylineAreItsOwn) {
  RecordingDxfFiler filer(afterPolyline(
      joined({record(L"VERTEX", 3), record(L"VERTEX", 4), record(L"SEQEND", 5), record(L"LINE", 6)})));
  RecordLoader loader(drawing.db, filer);
  filer.setController(&loader);
  TestPolyline* polyline = addPolyline();
  ASSERT_EQ(implOf(polyline)->dxfIn(&filer), QVDB::eOk);
  EXPECT_EQ(polyline->colorIndex(), 2);
  const QVArray<QVDbObjectId>& vertices = implOf(polyline)->entityIds();
  // Fatal, because the loop below indexes two entries.
  ASSERT_EQ(vertices.size(), 2u);
  for (unsigned i = 0; i < 2; ++i) {
    auto* vertex = dynamic_cast<TestEntity*>(vertices[i].openObject());
    ASSERT_NE(vertex, nullptr);
    // The records had the colours 3 and 4, so this checks both the content and the order of the
    // vertices.
    EXPECT_EQ(vertex->colorIndex(), 3 + i);
    EXPECT_EQ(vertex->ownerId(), polyline->objectId());
    // A vertex belongs to the polyline alone; if it were in the block's list too, it would have
    // two owners.
    EXPECT_FALSE(inModelSpace(vertices[i]));
  }
  auto* seqEnd = dynamic_cast<QVDbSequenceEnd*>(implOf(polyline)->seqEndId().openObject());
  ASSERT_NE(seqEnd, nullptr);
  EXPECT_EQ(seqEnd->ownerId(), polyline->objectId());
  EXPECT_EQ(seqEnd->colorIndex(), 5);
  // The record after the SEQEND is not the polyline's to read.
  EXPECT_EQ(loader.loads, 3);
  // The three items are the untouched LINE record, so the reader stopped right in front of it.
  EXPECT_EQ(filer.remaining(), 3u);
}

// The reader learns that the LINE is no vertex only after it has been loaded. It can't be given
// back, so it is passed on to the block that holds the polyline. The list ends there, without a
// SEQEND.
TEST_F(PolylineBaseTest, AnEntityThatIsNoVertexEndsTheListAndGoesToTheBlock) {
  RecordingDxfFiler filer(afterPolyline(joined({record(L"VERTEX", 3), record(L"LINE", 6), record(L"VERTEX", 4)})));
  RecordLoader loader(drawing.db, filer);
  filer.setController(&loader);
  TestPolyline* polyline = addPolyline();
  // Sets the polyline apart from the default layer, so that the layer of the SEQEND made below can
  // be traced back to it.
  polyline->setLayer(drawing.addLayer(L"Outline"));
  ASSERT_EQ(implOf(polyline)->dxfIn(&filer), QVDB::eOk);
  ASSERT_EQ(implOf(polyline)->numEntries(), 1u);
  // VERTEX and LINE were loaded; the VERTEX after the LINE was not asked for.
  ASSERT_EQ(loader.loaded.size(), 2u);
  EXPECT_TRUE(inModelSpace(loader.loaded[1]));
  EXPECT_TRUE(implOf(polyline)->seqEndId().isNull());

  // The load conversion closes the list with a SEQEND like the polyline.
  implOf(polyline)->convertOnLoad(polyline, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(33));
  auto* seqEnd = dynamic_cast<QVDbSequenceEnd*>(implOf(polyline)->seqEndId().openObject());
  ASSERT_NE(seqEnd, nullptr);
  EXPECT_EQ(seqEnd->ownerId(), polyline->objectId());
  EXPECT_EQ(seqEnd->layerId(), polyline->layerId());
  // The colour 2 was read from the polyline's own group 62.
  EXPECT_EQ(seqEnd->colorIndex(), 2);
}

// Whether the read goes on depends on what was dropped. After the DICTIONARY it does, so that row
// still gets its vertex and its SEQEND. The ENDBLK is an entity and ends the list, so the second
// VERTEX does not count. A SEQEND that can't be used ends the list too and leaves the polyline
// with a null SEQEND id.
TEST_F(PolylineBaseTest, WhatNeitherThePolylineNorItsBlockTakesIsDroppedWithALogLine) {
  struct Case {
    const char* what;
    std::vector<DxfItem> rest;
    const char* channelLine;
    unsigned vertices;
    bool seqEnd;
    RecordLoader::SeqEnd seqEndAs;
  };
  const Case cases[] = {
      {"an object that is no entity", joined({record(L"DICTIONARY", 1), record(L"VERTEX", 3), record(L"SEQEND", 5)}),
       "A DICTIONARY record after a POLYLINE is dropped: it is not an entity", 1, true, RecordLoader::SeqEnd::Entity},
      {"an entity no block takes", joined({record(L"VERTEX", 3), record(L"ENDBLK", 1), record(L"VERTEX", 4)}),
       "Not valid subentity passed for $POLYLINE", 1, false, RecordLoader::SeqEnd::Entity},
      {"a SEQEND record that makes no entity", joined({record(L"VERTEX", 3), record(L"SEQEND", 5)}),
       "A SEQEND record after a POLYLINE is dropped: it does not end the polyline's entities", 1, false,
       RecordLoader::SeqEnd::NoEntity},
      {"a SEQEND outside the database", joined({record(L"VERTEX", 3), record(L"SEQEND", 5)}),
       "A SEQEND record after a POLYLINE is dropped: it is not in the polyline's database", 1, false,
       RecordLoader::SeqEnd::OutsideTheDatabase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each row, or a message from the row before could satisfy the check.
    qvtest::clearLoggedLines();
    RecordingDxfFiler filer(afterPolyline(c.rest));
    RecordLoader loader(drawing.db, filer);
    // Must be set before dxfIn, as the loader consults it while the polyline is being read.
    loader.seqEnd = c.seqEndAs;
    filer.setController(&loader);
    TestPolyline* polyline = addPolyline();
    ASSERT_EQ(implOf(polyline)->dxfIn(&filer), QVDB::eOk);
    EXPECT_TRUE(qvtest::logged("core", c.channelLine));
    EXPECT_EQ(implOf(polyline)->numEntries(), c.vertices);
    EXPECT_EQ(implOf(polyline)->seqEndId().isNull(), !c.seqEnd);
    // A loose SEQEND is deleted (the leak checker sees it otherwise).
    if (c.seqEndAs == RecordLoader::SeqEnd::OutsideTheDatabase)
      continue;
    // The dropped object is erased, neither kept unowned nor in a block.
    const auto dropped = std::find_if(loader.loaded.begin(), loader.loaded.end(), [&](const QVDbObjectId& id) {
      // Either sign will do: the id says it is erased, or the object can no longer be opened.
      return id.isErased() || id.openObject() == nullptr;
    });
    EXPECT_NE(dropped, loader.loaded.end());
    for (const QVDbObjectId& id : loader.loaded)
      EXPECT_FALSE(inModelSpace(id));
  }
}

// Vertices read before the end are kept whatever the status. A SEQEND ends the list even when the
// loader makes nothing of it, hence eOk, while a stream that stops after a VERTEX gives
// eBadDxfSequence. An unknown record is passed over and the VERTEX after it still counts. When the
// loader does not move, the read must stop and not ask again for ever; the three items of that
// record stay unread.
TEST_F(PolylineBaseTest, TheReadEndsCleanlyWhereTheRecordsDoNotFollow) {
  struct Case {
    const char* what;
    std::vector<DxfItem> rest;
    QVDB::FilerType type;
    bool refuseSeqEnd;
    QVDB::ErrorStatus status;
    unsigned vertices;
    size_t left;
  };
  const Case cases[] = {
      {"a SEQEND that does not load", joined({record(L"VERTEX", 3), record(L"SEQEND", 5)}), QVDB::kFileFiler, true,
       QVDB::eOk, 1, 0},
      {"the stream ending without a record", record(L"VERTEX", 3), QVDB::kFileFiler, false, QVDB::eBadDxfSequence,
       1, 0},
      {"a record the loader leaves where it is", joined({record(L"VERTEX", 3), record(L"STUCK", 1)}),
       QVDB::kFileFiler, false, QVDB::eOk, 1, 3},
      {"a record the loader cannot make", joined({record(L"UNKNOWN", 1), record(L"VERTEX", 3), record(L"SEQEND", 5)}),
       QVDB::kFileFiler, false, QVDB::eOk, 1, 0},
      {"a bag at its end", {}, QVDB::kBagFiler, false, QVDB::eOk, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This filer answers -1 at its end, which is what the row without a next record needs. The bag
    // row ends the same way but has to give eOk.
    EndingDxfFiler filer(afterPolyline(c.rest), c.type);
    RecordLoader loader(drawing.db, filer);
    loader.refuseSeqEnd = c.refuseSeqEnd;
    filer.setController(&loader);
    TestPolyline* polyline = addPolyline();
    EXPECT_EQ(implOf(polyline)->dxfIn(&filer), c.status);
    EXPECT_EQ(implOf(polyline)->numEntries(), c.vertices);
    EXPECT_EQ(filer.remaining(), c.left);
  }
}

// ============================================================ the SEQEND

TEST_F(PolylineBaseTest, TheLoadConversionAddsOneSeqendToAPolylineThatIsNotErased) {
  TestPolyline* polyline = addPolyline();
  polyline->setColorIndex(4);
  addVertex(polyline);
  TestPolylineImpl* impl = implOf(polyline);
  impl->convertOnLoad(polyline, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  const QVDbObjectId first = impl->seqEndId();
  ASSERT_FALSE(first.isNull());
  // The new SEQEND takes its colour from the polyline.
  EXPECT_EQ(dynamic_cast<QVDbEntity*>(first.openObject())->colorIndex(), 4);
  EXPECT_EQ(impl->addSeqEndIfNotPresent(), QVDB::eOk);
  impl->convertOnLoad(polyline, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_EQ(impl->seqEndId(), first);

  // An erased polyline is left alone, so that no live SEQEND is created for it.
  TestPolyline* erased = addPolyline();
  ASSERT_EQ(erased->erase(), QVDB::eOk);
  implOf(erased)->convertOnLoad(erased, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(33));
  EXPECT_TRUE(implOf(erased)->seqEndId().isNull());

  // A SEQEND has to live in a database. Without one the call fails and leaves the id null, so
  // nothing is half done.
  TestPolyline loose;
  EXPECT_EQ(implOf(&loose)->addSeqEndIfNotPresent(), QVDB::eNoDatabase);
  EXPECT_TRUE(implOf(&loose)->seqEndId().isNull());
}

TEST_F(PolylineBaseTest, OnlyTheFirstFlagMakesAPolylineClosed) {
  struct Case {
    short flags;
    bool closed;
  };
  // 17 is 16 + 1 and so closed; 32 and 64 lack bit 1 and stay open. Testing the flags for non-zero
  // would get those two wrong.
  const Case cases[] = {{0, false}, {1, true}, {64, false}, {17, true}, {32, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    TestPolyline polyline;
    implOf(&polyline)->setPolyFlags(c.flags);
    EXPECT_EQ(polyline.isClosed(), c.closed);
    // The base has no fit type of its own and answers 0 whatever the flags say.
    EXPECT_EQ(implOf(&polyline)->fitType(), 0);
  }
}

// ============================================================ DWG

TEST_F(PolylineBaseTest, TheOwnedPartOfTheRecordListsTheLiveVerticesThenTheSeqend) {
  struct Case {
    int version;
    Lines fields;
  };
  TestPolyline* polyline = addPolyline();
  const QVDbObjectId first = addVertex(polyline);
  const QVDbObjectId erased = addVertex(polyline);
  const QVDbObjectId last = addVertex(polyline);
  // The erased vertex is in the middle, so the count must be 2 and not 3, and its id must be
  // missing between the other two.
  ASSERT_EQ(dynamic_cast<QVDbObject*>(erased.openObject(QVDB::kForWrite))->erase(), QVDB::eOk);
  // Has to happen before the id is fetched, as the expected lines contain the SEQEND's handle.
  implOf(polyline)->addSeqEndIfNotPresent();
  const QVDbObjectId seqEnd = implOf(polyline)->seqEndId();
  // Writes a handle in upper-case hexadecimal, the form in which the recording filer prints ids.
  // The last cast makes the argument match %llX on platforms where the 64-bit type is a different
  // one.
  const auto hex = [](const QVDbObjectId& id) {
    char text[32];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
    return std::string(text);
  };
  const Case cases[] = {
      {33, {"Int32 2", "HardOwnershipId " + hex(first), "HardOwnershipId " + hex(last),
            "HardOwnershipId " + hex(seqEnd)}},
      {25, {"Int32 2", "HardOwnershipId " + hex(first), "HardOwnershipId " + hex(last),
            "HardOwnershipId " + hex(seqEnd)}},
      {23, {"SoftPointerId " + hex(first), "SoftPointerId " + hex(last), "HardOwnershipId " + hex(seqEnd)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    RecordingDwgFiler writer;
    writer.setController(&controller(c.version));
    ASSERT_EQ(implOf(polyline)->dwgOutFields(&writer), QVDB::eOk);
    EXPECT_EQ(writer.lines(), c.fields);
  }

  RecordingDwgFiler writer;
  // The loop left the shared controller at 23, so the version is set again before the round trip.
  writer.setController(&controller(33));
  ASSERT_EQ(implOf(polyline)->dwgOutFields(&writer), QVDB::eOk);
  RecordingDwgFiler reader(writer.items());
  reader.setController(&controller(33));
  TestPolyline* back = addPolyline();
  ASSERT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
  // All items must be used up, which shows that the reader expects the same count and order as the
  // writer produced.
  EXPECT_EQ(reader.remaining(), 0u);
  ASSERT_EQ(implOf(back)->numEntries(), 2u);
  // Ids are compared and not objects: the second polyline read references to the same vertices, in
  // their order.
  EXPECT_EQ(implOf(back)->entityIds()[0], first);
  EXPECT_EQ(implOf(back)->entityIds()[1], last);
  EXPECT_EQ(implOf(back)->seqEndId(), seqEnd);
}

// ============================================================ DXF writing and XML

TEST_F(PolylineBaseTest, TheVertexRecordsAndTheSeqendFollowThePolylinesRecord) {
  TestPolyline* polyline = addPolyline();
  addVertex(polyline, 3);
  // Colour 7 marks the vertex to be erased; neither it nor a third vertex record may appear in the
  // output.
  const QVDbObjectId erased = addVertex(polyline, 7);
  addVertex(polyline, 4);
  dynamic_cast<QVDbObject*>(erased.openObject(QVDB::kForWrite))->erase();
  implOf(polyline)->addSeqEndIfNotPresent();
  RecordingDxfFiler writer;
  writer.setController(&controller(33));
  ASSERT_EQ(implOf(polyline)->dxfOut(&writer), QVDB::eOk);
  Lines records;
  // Keeps the start of each record and the colours, which is enough to see which objects were
  // written and in what order.
  for (const std::string& line : writer.lines())
    if (line.rfind("0 String ", 0) == 0 || line.rfind("62 ", 0) == 0)
      records.push_back(line);
  // No POLYLINE name is expected, as this call writes what comes after it. No 62 follows SEQEND
  // either, since neither it nor the polyline was given a colour.
  EXPECT_EQ(records, (Lines{"0 String QVTESTENTITY", "62 Int16 3", "0 String QVTESTENTITY", "62 Int16 4",
                            "0 String SEQEND"}));

  // With a bag filer the vertices and the SEQEND are not written, and neither is anything else.
  RecordingDxfFiler bag(QVDB::kBagFiler);
  bag.setController(&controller(33));
  EXPECT_EQ(implOf(polyline)->dxfOut(&bag), static_cast<QVDB::ErrorStatus>(QVDB::kBagFiler));
  EXPECT_TRUE(bag.items().empty());
}

TEST_F(PolylineBaseTest, TheDumpHoldsTheVerticesThenTheSeqend) {
  TestPolyline* polyline = addPolyline();
  addVertex(polyline, 3);
  addVertex(polyline, 4);
  implOf(polyline)->addSeqEndIfNotPresent();
  // In either form each sub-entity is an element of its own: written into
  // the polyline's element, its attributes would repeat the polyline's.
  const Lines expected = {
      "child QvTestEntity", "QvTestEntity WriteSubclassMarker SubclassMarker=QvDbEntity code=100",
      "child QvTestEntity", "QvTestEntity WriteSubclassMarker SubclassMarker=QvDbEntity code=100",
      "child QvDbSequenceEnd", "QvDbSequenceEnd WriteSubclassMarker SubclassMarker=QvDbEntity code=100",
      "QvDbSequenceEnd WriteSubclassMarker SubclassMarker=QvDbSequenceEnd code=100"};
  for (const bool structured : {true, false}) {
    SCOPED_TRACE(structured);
    qvtest::RecordingXmlFiler filer;
    filer.m_bStructuredForm = structured;
    // The qualified call bypasses virtual dispatch, so the base's part of the dump is tested
    // whatever a derived kind adds.
    implOf(polyline)->QVDbPolylineBaseImpl::WriteXmlDump(filer);
    Lines markers;
    // Lines that open a child element are kept together with the marker lines inside it, so the
    // result shows both the nesting and the order. Marker lines about EntityColor are left out as
    // they say nothing about the sub-entities.
    for (const std::string& line : filer.lines())
      if ((line.rfind("child ", 0) == 0 || line.find("SubclassMarker") != std::string::npos) &&
          line.find("EntityColor") == std::string::npos)
        markers.push_back(line);
    EXPECT_EQ(markers, expected);
  }
}

// ============================================================ SEQEND

TEST_F(PolylineBaseTest, ASeqendIsTheCommonEntityDataAlone) {
  QVRxClass* cls = QVDbSequenceEnd::desc();
  ASSERT_NE(cls, nullptr);
  // The lookup by DWG type number and the class's own descriptor must lead to the same class
  // object.
  EXPECT_EQ(cls, dwgClassMapDesc(6));
  EXPECT_EQ(cls->name(), QVDB::String(L"AcDbSequenceEnd"));
  EXPECT_EQ(cls->dxfName(), QVDB::String(L"SEQEND"));
  EXPECT_TRUE(cls->isDerivedFrom(QVDbEntity::desc()));

  auto* seqEnd = new QVDbSequenceEnd;
  seqEnd->setColorIndex(6);
  drawing.append(drawing.modelSpace, seqEnd);
  RecordingDxfFiler writer;
  writer.setController(&controller(33));
  ASSERT_EQ(seqEnd->dxfOutFields(&writer), QVDB::eOk);
  const Lines groups = writer.lines();
  // A single marker, the one for the common entity data, is written to DXF. The XML dump differs
  // here: it ends with a marker for the SEQEND class itself.
  EXPECT_EQ(std::count_if(groups.begin(), groups.end(),
                          [](const std::string& line) { return line.rfind("100 ", 0) == 0; }),
            1);
  EXPECT_NE(std::find(groups.begin(), groups.end(), "100 String AcDbEntity"), groups.end());

  qvtest::RecordingXmlFiler filer;
  seqEnd->WriteXmlDump(filer);
  EXPECT_EQ(filer.lines().back(), "WriteSubclassMarker SubclassMarker=QvDbSequenceEnd code=100");

  // The record helpers work on an EntityDrawing, so a second drawing is set up beside the
  // fixture's.
  qvtest::EntityDrawing records;
  auto* filed = new QVDbSequenceEnd;
  filed->setColorIndex(6);
  QVDbObjectId id;
  ASSERT_EQ(records.db.addAcDbObject(id, filed, records.modelSpace), QVDB::eOk);
  for (int version : {21, 23, 25, 27, 33}) {
    SCOPED_TRACE(version);
    auto* back = new QVDbSequenceEnd;
    // Starts false, so the check below passes only if the helper reports that the record was read
    // completely.
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(records, *filed, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    // The colour was set to 6 before writing, so finding it again shows that the entity data came
    // through the record in each version.
    EXPECT_EQ(back->colorIndex(), 6);
  }
}

}  // namespace
