// The BLOCKS and ENTITIES sections: every block between its BLOCK and
// ENDBLK, the layout blocks' and external references' entities left out of
// BLOCKS, model space before paper space in ENTITIES, an entity that fails
// costing only itself, the objects that entities own going to OBJECTS, and
// a block without its markers ending the save.
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/DbHostApplicationProgressMeter.h>
#include <QV/Db/DbHostApplicationServices.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "QvLogCapture.h"
#include "support/BlockDrawing.h"
#include "support/DxfText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;

// A test entity whose groups stop half-way with an exception.
class FailingEntity : public qvtest::TestEntity {
 public:
  // Two groups reach the filer before the exception. The layer name HALF is the trace by which a
  // test can tell whether they were left in the output.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override {
    filer->WriteString(100, QVDB::String(L"AcDbEntity"));
    filer->WriteName(8, QVDB::String(L"HALF"));
    throw std::runtime_error("the entity cannot be written");
  }
};

// Formats a handle as DXF text has it, in upper case hex without leading zeros, so 0x2C gives
// "2C". The buffer has room for the 16 digits of a 64-bit value and the final zero.
std::string hex(const QVDbObjectId& id) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id.handle()));
  return text;
}

class DxfWriterBlocksTest : public ::testing::Test {
 protected:
  // Saves the drawing into memory and returns its groups. The memory filer is given the writer and
  // the writer the filer, and both must be linked before writeDatabase runs. Losses are read
  // afterwards, as they are counted during the save.
  std::vector<DxfGroup> write(unsigned* losses = nullptr) {
    QVDbDxfWriter writer;
    qvtest::DxfMemory memory(33, std::string(), &writer);
    writer.setFiler(&memory.filer());
    writer.writeDatabase(&m_drawing.db);
    if (losses != nullptr)
      *losses = writer.losses();
    return qvtest::dxfGroups(memory.text());
  }

  // Returns the groups after the section's name up to, but without, its ENDSEC. A section that is
  // absent gives an empty list, the same as one without content.
  static std::vector<DxfGroup> section(const std::vector<DxfGroup>& groups, const std::string& name) {
    std::vector<DxfGroup> out;
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
      if (!(groups[i] == DxfGroup{0, "SECTION"}) || !(groups[i + 1] == DxfGroup{2, name}))
        continue;
      for (size_t j = i + 2; j < groups.size() && !(groups[j] == DxfGroup{0, "ENDSEC"}); ++j)
        out.push_back(groups[j]);
    }
    return out;
  }

  // "TYPE handle" of each entry of the groups.
  static std::vector<std::string> entries(const std::vector<DxfGroup>& groups) {
    std::vector<std::string> out;
    // Only a group 0 directly followed by a group 5 counts, which passes over groups without a
    // handle such as ENDTAB. The bound is written as i + 1 < size because size - 1 would wrap
    // around for an empty list.
    for (size_t i = 0; i + 1 < groups.size(); ++i)
      if (groups[i].code == 0 && groups[i + 1].code == 5)
        out.push_back(groups[i].value + " " + groups[i + 1].value);
    return out;
  }

  // Builds the entry expected for a block's marker. The first letter of kind chooses the handle:
  // "BLOCK" takes the begin's, anything else, here "ENDBLK", the end's.
  std::string marker(const char* kind, const QVDbObjectId& block) {
    const QVDbBlockTableRecordImpl* impl = QVDbBlockTableRecordImpl::getImpl(m_drawing.block(block));
    return std::string(kind) + " " + hex(kind[0] == 'B' ? impl->blockBeginId() : impl->blockEndId());
  }

  qvtest::BlockDrawing m_drawing;
};

TEST_F(DxfWriterBlocksTest, BlocksHoldTheEntitiesOfNamedBlocksOnly) {
  const QVDbObjectId model1 = m_drawing.append(m_drawing.modelSpace, new qvtest::TestEntity);
  const QVDbObjectId model2 = m_drawing.append(m_drawing.modelSpace, new qvtest::TestEntity);
  const QVDbObjectId paper = m_drawing.append(m_drawing.paperSpace, new qvtest::TestEntity);
  const QVDbObjectId named = m_drawing.addBlock(L"NAMED");
  const QVDbObjectId inNamed = m_drawing.append(named, new qvtest::TestEntity);
  const QVDbObjectId xref = m_drawing.addBlock(L"XREF");
  m_drawing.append(xref, new qvtest::TestEntity);
  // The flag is set after an entity has been appended, so the block does hold one and its absence
  // from BLOCKS is due to the flag.
  QVDbBlockTableRecordImpl::getImpl(m_drawing.block(xref))->setXRef(true);
  const QVDbObjectId overlay = m_drawing.addBlock(L"OVERLAY");
  m_drawing.append(overlay, new qvtest::TestEntity);
  QVDbBlockTableRecordImpl::getImpl(m_drawing.block(overlay))->setXRef(true);
  // An overlay carries both flags, and is to be written like the plain external reference.
  QVDbBlockTableRecordImpl::getImpl(m_drawing.block(overlay))->setOverlaid(true);

  const std::vector<DxfGroup> groups = write();
  const std::vector<std::string> blocks = entries(section(groups, "BLOCKS"));
  // Only NAMED has an entity between its markers. The two layout blocks and both references are
  // bare pairs of BLOCK and ENDBLK, in the order of the block records.
  const std::vector<std::string> expected = {
      marker("BLOCK", m_drawing.modelSpace), marker("ENDBLK", m_drawing.modelSpace),
      marker("BLOCK", m_drawing.paperSpace), marker("ENDBLK", m_drawing.paperSpace),
      marker("BLOCK", named),                "QVTESTENTITY " + hex(inNamed),
      marker("ENDBLK", named),               marker("BLOCK", xref),
      marker("ENDBLK", xref),                marker("BLOCK", overlay),
      marker("ENDBLK", overlay),
  };
  EXPECT_EQ(blocks, expected);
  EXPECT_EQ(entries(section(groups, "ENTITIES")),
            (std::vector<std::string>{"QVTESTENTITY " + hex(model1), "QVTESTENTITY " + hex(model2),
                                      "QVTESTENTITY " + hex(paper)}));
  // The block records, layouts among them, are in their table.
  std::vector<std::string> records;
  // rfind with position 0 tests for a prefix. "BLOCK_RECORD " has 13 characters, so substr(13)
  // leaves the handle alone.
  for (const std::string& e : entries(section(groups, "TABLES")))
    if (e.rfind("BLOCK_RECORD ", 0) == 0)
      records.push_back(e.substr(13));
  EXPECT_EQ(records, (std::vector<std::string>{hex(m_drawing.modelSpace),
                                               hex(m_drawing.paperSpace), hex(named), hex(xref), hex(overlay)}));
}

TEST_F(DxfWriterBlocksTest, AnEntityThatFailsLeavesNothingButALine) {
  const QVDbObjectId first = m_drawing.append(m_drawing.modelSpace, new qvtest::TestEntity);
  const QVDbObjectId failing = m_drawing.append(m_drawing.modelSpace, new FailingEntity);
  const QVDbObjectId last = m_drawing.append(m_drawing.modelSpace, new qvtest::TestEntity);
  qvtest::clearLoggedLines();
  const std::vector<DxfGroup> entities = section(write(), "ENTITIES");
  EXPECT_EQ(entries(entities), (std::vector<std::string>{"QVTESTENTITY " + hex(first), "QVTESTENTITY " + hex(last)}));
  // The groups sent before the exception must be withdrawn as well. entries() would not show them
  // if they were left without their group 0 and handle, so the values are searched too.
  for (const DxfGroup& g : entities)
    EXPECT_NE(g.value, "HALF");
  // The log gives the handle in decimal, unlike the hex of the DXF text. Comparing the whole list
  // also proves that nothing else was logged to core.
  EXPECT_EQ(qvtest::loggedLines("core"),
            std::vector<std::string>{"[core] [error] fail to open item " +
                                     std::to_string(static_cast<unsigned long long>(failing.handle()))});
}

// The save counts an entity that cannot be written as lost; what it owns
// is kept in OBJECTS as held, its owner's handle with it.
TEST_F(DxfWriterBlocksTest, AnEntityThatFailsIsALossAndWhatItOwnsIsKept) {
  const QVDbObjectId failing = m_drawing.append(m_drawing.modelSpace, new FailingEntity);
  // Creating the extension dictionary changes the entity, so it is opened for writing.
  auto* object = dynamic_cast<QVDbObject*>(failing.openObject(QVDB::kForWrite));
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(object->createExtensionDictionary(), QVDB::eOk);
  const QVDbObjectId dictionary = object->extensionDictionary();
  object->close();
  unsigned losses = 0;
  const std::vector<std::string> objects = entries(section(write(&losses), "OBJECTS"));
  // The dictionary is written exactly once although its owner never appears in ENTITIES.
  EXPECT_EQ(std::count(objects.begin(), objects.end(), "DICTIONARY " + hex(dictionary)), 1);
  // Only the entity counts as lost, not the dictionary it owns.
  EXPECT_EQ(losses, 1u);
}

// Counts the progress calls and does nothing else, so a test can compare their number with the
// entities written.
class CountingMeter : public QVDbHostApplicationProgressMeter {
 public:
  void setDisplayTextId(ProgressMessageId) override {}
  void meterProgress() override { ++m_calls; }
  int m_calls = 0;
};

TEST_F(DxfWriterBlocksTest, ProgressIsMeteredOncePerModelSpaceEntity) {
  for (int i = 0; i < 5; ++i)
    m_drawing.append(m_drawing.modelSpace, new qvtest::TestEntity);
  // An entity that fails must still move the meter on: 5 good ones and this one make 6, while the
  // 3 in paper space add nothing.
  m_drawing.append(m_drawing.modelSpace, new FailingEntity);
  for (int i = 0; i < 3; ++i)
    m_drawing.append(m_drawing.paperSpace, new qvtest::TestEntity);
  QVDbHostApplicationServices services;
  CountingMeter meter;
  // The meter is reached through the global host services, so both have to be in place before the
  // save starts.
  services.setWorkingProgressMeter(&meter);
  QVDbHostApplicationServices* previous = qvdbHostApplicationServices();
  qvdbSetHostApplicationServices(&services);
  write();
  // services and meter are local to the test; putting the previous services back keeps the global
  // pointer from outliving them.
  qvdbSetHostApplicationServices(previous);
  EXPECT_EQ(meter.m_calls, 6);
}

TEST_F(DxfWriterBlocksTest, WhatAnEntityOwnsGoesToObjectsAfterTheRoot) {
  const QVDbObjectId entity = m_drawing.append(m_drawing.modelSpace, new qvtest::TestEntity);
  auto* object = dynamic_cast<QVDbObject*>(entity.openObject(QVDB::kForWrite));
  ASSERT_EQ(object->createExtensionDictionary(), QVDB::eOk);
  const QVDbObjectId dictionary = object->extensionDictionary();
  const std::vector<std::string> objects = entries(section(write(), "OBJECTS"));
  ASSERT_FALSE(objects.empty());
  // DXF readers take the first object of OBJECTS as the root dictionary, so nothing queued by the
  // entities may come before it.
  EXPECT_EQ(objects.front(), "DICTIONARY " + hex(m_drawing.db.namedObjectsDictionaryId()));
  size_t found = 0;
  // Adds 1 for each match, so the dictionary must be there and must not be written a second time.
  for (const std::string& o : objects)
    found += o == "DICTIONARY " + hex(dictionary);
  EXPECT_EQ(found, 1u);
}

TEST_F(DxfWriterBlocksTest, ABlockWithoutItsBeginEndsTheSave) {
  // The record goes straight into the table, so it has neither a begin nor an end entity.
  auto* record = new QVDbBlockTableRecord;
  record->setName(L"NOMARKERS");
  ASSERT_EQ(m_drawing.blocks()->add(record), QVDB::eOk);
  // Unlike the exception of a single entity, which costs only that entity, this one must leave
  // writeDatabase and reach the caller.
  try {
    write();
    // Reached only if write() returns normally; FAIL then records the failure and leaves the test.
    FAIL() << "the save went on";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "eNullObjectPointer");
  }
}

}  // namespace
