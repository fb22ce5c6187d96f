// Drawing a block: its live entities in order, an entity that fails passed
// over, a block met again inside itself or nested too deep not drawn again,
// and external references drawn from their drawing's model space.
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Gi/GiGeometry.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/BlockDrawing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::BlockDrawing;
using qvtest::BoxEntity;

QVDbBlockTableRecordImpl* implOf(QVDbBlockTableRecord* record) { return QVDbBlockTableRecordImpl::getImpl(record); }

// Plain integers let gtest compare and print the drawn handles, and they fit the %llu of the
// expected log lines.
std::uint64_t handleOf(const QVDbObjectId& id) { return static_cast<std::uint64_t>(id.handle()); }

// Draws nested drawables itself, without the vectorizer's own guard.
class PlainVectorizer : public qvtest::DrawingVectorizer {
 public:
  using DrawingVectorizer::DrawingVectorizer;
  // An exception from an entity's worldDraw leaves this call and goes on to the block record that
  // asked for the drawing, so a test can see how the record itself copes with it.
  bool draw(QVGiDrawable* drawable) override { return drawable->worldDraw(this); }
};

// Entities made by drawnEntity share the list `drawn`. An entity adds its handle when it is drawn,
// so the list's order is the drawing order and its size the number of draws. A second draw in the
// same test adds to the list unless the test clears it.
class BlockDrawingTest : public ::testing::Test {
 protected:
  // Tests here compare the whole captured "core" log, so a line left by an earlier test would make
  // them fail.
  void SetUp() override { qvtest::clearLoggedLines(); }

  BoxEntity* drawnEntity(const QVDbObjectId& block) {
    auto* entity = new BoxEntity;
    entity->m_drawn = &drawn;
    drawing.append(block, entity);
    return entity;
  }
  // The context and vectorizer are new for each call, so nothing they remember can affect a second
  // draw of the same record.
  void draw(QVDbBlockTableRecord* record) {
    qvtest::DatabaseContext context(&drawing.db);
    qvtest::DrawingVectorizer vectorizer(&context);
    vectorizer.draw(record);
  }

  BlockDrawing drawing;
  std::vector<std::uint64_t> drawn;
};

TEST_F(BlockDrawingTest, TheLiveEntitiesAreDrawnInOrder) {
  const QVDbObjectId block = drawing.addBlock(L"B");
  BoxEntity* first = drawnEntity(block);
  BoxEntity* erased = drawnEntity(block);
  BoxEntity* last = drawnEntity(block);
  // Erased after it was appended between the other two, so the record has to pass over an entity
  // it had already taken in.
  erased->erase(true);
  QVDbBlockTableRecord* record = drawing.block(block);
  qvtest::DatabaseContext context(&drawing.db);
  qvtest::DrawingVectorizer vectorizer(&context);
  EXPECT_TRUE(record->subWorldDraw(&vectorizer));
  EXPECT_EQ(drawn, (std::vector<std::uint64_t>{handleOf(first->objectId()), handleOf(last->objectId())}));
}

TEST_F(BlockDrawingTest, AnEntityThatFailsIsLoggedAndTheOthersAreDrawn) {
  const QVDbObjectId block = drawing.addBlock(L"B");
  BoxEntity* failing = drawnEntity(block);
  // The entity notes its handle before m_draw runs, so the failing one is counted too: two handles
  // are expected below, with the next entity's last.
  failing->m_draw = [](QVGiWorldDraw*) { throw std::runtime_error("cannot draw"); };
  BoxEntity* next = drawnEntity(block);
  qvtest::DatabaseContext context(&drawing.db);
  PlainVectorizer vectorizer(&context);
  EXPECT_TRUE(drawing.block(block)->subWorldDraw(&vectorizer));
  EXPECT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn.back(), handleOf(next->objectId()));
  char line[96];
  std::snprintf(line, sizeof line, "[core] [error] Can't draw entity %llu in block %llu",
                static_cast<unsigned long long>(handleOf(failing->objectId())),
                static_cast<unsigned long long>(handleOf(block)));
  EXPECT_EQ(qvtest::loggedLines("core"), std::vector<std::string>{line});
}

TEST_F(BlockDrawingTest, ABlockThatHoldsItselfIsNotDrawnAgainInsideItself) {
  const QVDbObjectId block = drawing.addBlock(L"SELF");
  QVDbBlockTableRecord* record = drawing.block(block);
  BoxEntity* self = drawnEntity(block);
  // Drawing the record from its own entity enters the record a second time while the first draw is
  // still under way.
  self->m_draw = [record](QVGiWorldDraw* world) { world->geometry().draw(record); };
  draw(record);
  EXPECT_EQ(drawn, std::vector<std::uint64_t>{handleOf(self->objectId())});
  char line[96];
  // The fixed text takes 75 characters, so 96 leaves room for the 20 digits of the largest 64-bit
  // handle and the terminating null.
  std::snprintf(line, sizeof line, "[core] [error] Block %llu refers to itself; it is not drawn again inside itself",
                static_cast<unsigned long long>(handleOf(block)));
  EXPECT_EQ(qvtest::loggedLines("core"), std::vector<std::string>{line});
  // Drawn again afterwards, the block draws as before.
  draw(record);
  // The list still holds the handle from the first draw, so 2 means one more draw of the entity:
  // the stop applies while the block is being drawn and is lifted afterwards.
  EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(BlockDrawingTest, BlocksNestedDeeperThanTheLimitAreNotDrawn) {
  // Each block holds an entity that draws the next block.
  const unsigned count = 70;
  // The blocks are all made first, because the entity in block i needs the pointer to block i + 1.
  std::vector<QVDbBlockTableRecord*> blocks;
  for (unsigned i = 0; i < count; ++i)
    blocks.push_back(drawing.block(drawing.addBlock((L"N" + std::to_wstring(i)).c_str())));
  for (unsigned i = 0; i < count; ++i) {
    BoxEntity* entity = drawnEntity(blocks[i]->objectId());
    if (i + 1 < count) {
      QVDbBlockTableRecord* next = blocks[i + 1];
      entity->m_draw = [next](QVGiWorldDraw* world) { world->geometry().draw(next); };
    }
  }
  draw(blocks[0]);
  // N0 to N63 draw their entities, which makes 64. The entity in N63 then asks for N64, which is
  // refused, so N65 to N69 are not reached and a single line is logged.
  EXPECT_EQ(drawn.size(), 64u);
  const std::vector<std::string> logged = qvtest::loggedLines("core");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("is nested more than 64 levels deep"), std::string::npos);
}

// A drawing attached to an external-reference block: a block table whose
// model space holds one entity.
struct XrefDrawing {
  // The order runs from the outside in: the table joins the database, the model space joins the
  // table, and the entity comes last, so that it has a handle by the time a test reads it.
  XrefDrawing() {
    QVDbObjectId tableId;
    auto* table = new QVDbBlockTable;
    db->addAcDbObject(tableId, table);
    QVDbDatabaseImpl::getImpl(db)->setBlockTableId(tableId);
    auto* modelSpace = new QVDbBlockTableRecord;
    modelSpace->setName(L"*Model_Space");
    table->add(modelSpaceId, modelSpace);
    entity = new BoxEntity;
    modelSpace->appendAcDbEntity(entity);
  }
  // Created before the constructor's body, which already uses it. The struct has no destructor
  // that deletes it, so a record given this pointer can go on using the database once the struct
  // is gone.
  QVDbDatabase* db = new QVDbDatabase(false, false);
  QVDbObjectId modelSpaceId;
  BoxEntity* entity = nullptr;
};

TEST_F(BlockDrawingTest, AnExternalReferenceDrawsItsDrawingsModelSpace) {
  XrefDrawing xref;
  xref.entity->m_drawn = &drawn;
  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"XREF"));
  implOf(record)->setXRef(true);
  implOf(record)->setXrefDatabase(xref.db);
  // The host's record holds no entity of its own, so the one handle expected can come from the
  // attached database alone.
  draw(record);
  EXPECT_EQ(drawn, std::vector<std::uint64_t>{handleOf(xref.entity->objectId())});
}

TEST_F(BlockDrawingTest, ReferencesInsideAnAttachedDrawingAreDrawnOnlyForAnOverlay) {
  for (bool overlaid : {false, true}) {
    SCOPED_TRACE(overlaid);
    drawn.clear();
    // The host's block of the reference, and the loaded drawing that knows it.
    QVDbBlockTableRecord* host = drawing.block(drawing.addBlock(overlaid ? L"OVERLAY" : L"ATTACHED"));
    implOf(host)->setXRef(true);
    implOf(host)->setOverlaid(overlaid);
    auto* attached = new XrefDrawing;
    // This link leads from the attached drawing back to the host's record, where the overlay flag
    // is kept. The nested record below carries no such flag itself.
    QVDbDatabaseImpl::getImpl(attached->db)->setXrefHost(&drawing.db, host->objectId());
    implOf(host)->setXrefDatabase(attached->db);
    // A reference of the attached drawing, with a drawing of its own.
    auto* nestedRecord = new QVDbBlockTableRecord;
    nestedRecord->setName(L"NESTED");
    auto* table = dynamic_cast<QVDbBlockTable*>(
        QVDbDatabaseImpl::getImpl(attached->db)->getBlockTableId().openObject(QVDB::kForWrite));
    QVDbObjectId nestedId;
    ASSERT_EQ(table->add(nestedId, nestedRecord), QVDB::eOk);
    implOf(nestedRecord)->setXRef(true);
    XrefDrawing nested;
    nested.entity->m_drawn = &drawn;
    implOf(nestedRecord)->setXrefDatabase(nested.db);
    nested.db = nullptr;
    draw(nestedRecord);
    // The two passes differ in the host record's overlay flag: without it the nested reference
    // draws nothing, with it the one entity in the nested model space is drawn.
    EXPECT_EQ(drawn.size(), overlaid ? 1u : 0u);
    delete attached;
  }
}

}  // namespace
