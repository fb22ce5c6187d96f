// Drawings built in the test whose XML dump, read back, dumps again
// identically: one kind of object each that the read back once changed or
// lost (the standard linetypes' flags and values, a shape file's nameless
// text style, the text a multi-line attribute embeds, which has no layer,
// linetype or material of its own, objects no element of the form holds).
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Blocks/DbAttributeDefinitionImpl.h"
#include "Blocks/DbAttributeImpl.h"
#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "Text/DbMTextImpl.h"
#include "QvXmlFiles.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "support/TestObjects.h"
#include "support/XmlDumpCompare.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Indents each line by two blanks and ends it with a newline, so "a" and "b" give two indented
// lines under the failure's heading; no lines give an empty string.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += "  " + line + "\n";
  return text;
}

// The false argument asks for no new id when the handle is unknown, so an object the read back
// lost comes out as null here and the callers' assertions can report it.
QVDbObject* openedAt(QVDbDatabase& db, const QVDbHandle& handle, QVDB::OpenMode mode = QVDB::kForRead) {
  QVDbObjectId id;
  if (db.getAcDbObjectId(id, false, handle) != QVDB::eOk)
    return nullptr;
  return dynamic_cast<QVDbObject*>(id.openObject(mode));
}

QVDbBlockTableRecord* space(QVDbDatabase& db) { return db.getModelSpaceId().openObject<QVDbBlockTableRecord>(QVDB::kForWrite); }

// The new record is handed to the block table and only its id comes back; callers open it again
// for write to fill it. A failed add is reported with EXPECT, since ASSERT cannot be used in a
// function that returns a value.
QVDbObjectId addBlock(QVDbDatabase& db, const wchar_t* name) {
  auto* blocks = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
  auto* record = new QVDbBlockTableRecord;
  record->setName(name);
  QVDbObjectId id;
  EXPECT_EQ(blocks->add(id, record), QVDB::eOk);
  return id;
}

// One kind: what the test builds into a default drawing, and what the
// drawing read back from its dump must still hold (the handles of the
// objects built are those of the read back too).
struct Kind {
  // Becomes the last part of the test's name, so it has to be unique in the table and hold only
  // characters that a test name may have.
  const char* name;
  const char* what;
  // Returns the handles in a fixed order, as the check of the same kind picks objects by their
  // index.
  std::function<std::vector<QVDbHandle>(QVDbDatabase&)> build;
  // Returns nothing, which lets it use fatal assertions; one that fails ends the check but not the
  // test.
  std::function<void(QVDbDatabase& built, QVDbDatabase& loaded, const std::vector<QVDbHandle>&)> check;
};

const Kind kKinds[] = {
    {"StandardLinetypes", "the standard linetypes with the flags and the values a file gave them",
     [](QVDbDatabase& db) {
       std::vector<QVDbHandle> handles;
       // ByBlock first, then ByLayer: the check expects the handles in this order.
       for (const QVDbObjectId& id : {db.getLinetypeByBlockId(), db.getLinetypeByLayerId()}) {
         auto* record = id.openObject<QVDbLinetypeTableRecord>(QVDB::kForWrite);
         EXPECT_NE(record, nullptr);
         // A record that does not open is left out, and the check then stops at its test for two
         // handles.
         if (record == nullptr)
           continue;
         // The flags are set on the implementation object, and the check reads them from there
         // too.
         QVDbSymbolTableRecordImpl::getImpl(record)->setFlags(64);
         record->setComments(L"As its owner");
         handles.push_back(id.handle());
       }
       return handles;
     },
     [](QVDbDatabase&, QVDbDatabase& loaded, const std::vector<QVDbHandle>& handles) {
       ASSERT_EQ(handles.size(), 2u);
       // It is not enough that objects with these handles exist: the loaded drawing must also take
       // them as its own ByBlock and ByLayer linetypes.
       EXPECT_EQ(loaded.getLinetypeByBlockId().handle(), handles[0]);
       EXPECT_EQ(loaded.getLinetypeByLayerId().handle(), handles[1]);
       for (const QVDbHandle& handle : handles) {
         auto* record = dynamic_cast<QVDbLinetypeTableRecord*>(openedAt(loaded, handle));
         ASSERT_NE(record, nullptr);
         EXPECT_EQ(QVDbSymbolTableRecordImpl::getImpl(record)->flags(), 64u);
         QVDB::String comments;
         record->comments(comments);
         EXPECT_EQ(comments, QVDB::String(L"As its owner"));
       }
     }},
    {"ShapeFileStyle", "a shape file's text style, which has no name",
     [](QVDbDatabase& db) {
       auto* styles = db.getTextStyleTableId().openObject<QVDbTextStyleTable>(QVDB::kForWrite);
       // No name is set before the style is added; the missing name is what this kind is about.
       auto* style = new QVDbTextStyleTableRecord;
       style->setIsShapeFile(true);
       style->setFileName(L"ltypeshp.shx");
       QVDbObjectId id;
       EXPECT_EQ(styles->add(id, style), QVDB::eOk);
       return std::vector<QVDbHandle>{id.handle()};
     },
     [](QVDbDatabase&, QVDbDatabase& loaded, const std::vector<QVDbHandle>& handles) {
       auto* style = dynamic_cast<QVDbTextStyleTableRecord*>(openedAt(loaded, handles.at(0)));
       ASSERT_NE(style, nullptr);
       EXPECT_TRUE(style->isShapeFile());
       EXPECT_EQ(style->getName(), QVDB::String());
       // A style could be read back and still hang loose, so its owner must be the loaded
       // drawing's text style table.
       EXPECT_EQ(style->ownerId(), loaded.getTextStyleTableId());
     }},
    {"MultiLineAttributes", "multi-line attribute definitions and attributes, and references, inside blocks and out",
     [](QVDbDatabase& db) {
       // INNER is made before OUTER because the reference nested in OUTER needs its id.
       const QVDbObjectId inner = addBlock(db, L"INNER");
       auto* innerRecord = inner.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
       EXPECT_EQ(innerRecord->appendAcDbEntity(new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0))), QVDB::eOk);
       const QVDbObjectId outer = addBlock(db, L"OUTER");
       auto* outerRecord = outer.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
       auto* definition = new QVDbAttributeDefinition;
       definition->setTag(L"TAG");
       definition->setTextString(L"value");
       // The entities are appended before their handles are collected below, as they are given a
       // place in the drawing by it.
       EXPECT_EQ(outerRecord->appendAcDbEntity(definition), QVDB::eOk);
       auto* nested = new QVDbBlockReference;
       nested->setBlockTableRecord(inner);
       EXPECT_EQ(outerRecord->appendAcDbEntity(nested), QVDB::eOk);
       auto* nestedAttribute = new QVDbAttribute;
       nestedAttribute->setTag(L"INNERTAG");
       EXPECT_EQ(nested->appendAttribute(nestedAttribute), QVDB::eOk);
       auto* reference = new QVDbBlockReference;
       reference->setBlockTableRecord(outer);
       EXPECT_EQ(space(db)->appendAcDbEntity(reference), QVDB::eOk);
       auto* attribute = new QVDbAttribute;
       attribute->setTag(L"TAG");
       EXPECT_EQ(reference->appendAttribute(attribute), QVDB::eOk);
       // Multi-line ones embed a text of the drawing that has no layer,
       // linetype or material of its own, as a DWG read makes it.
       for (QVDbAttributeImpl* multiLine : {static_cast<QVDbAttributeImpl*>(QVDbAttributeDefinitionImpl::getImpl(definition)),
                                            QVDbAttributeImpl::getImpl(attribute)}) {
         // The loop takes the definition and the outer attribute, not the nested one, which stays
         // single-line. The cast in its list brings both to one pointer type, as the elements of a
         // braced list must share a type.
         QVDbMText* text = QVDbMText::createObject();
         // The text is tied to the database but appended to no block, so it is reachable only
         // through the attribute that takes it below.
         QVDbMTextImpl::getImpl(text)->setDatabase(&db);
         // The contents are two paragraphs, "two" and "lines": the doubled backslash leaves \P,
         // the paragraph break of multi-line text.
         text->setContents(L"two\\Plines");
         multiLine->adoptMText(text);
       }
       nested->close();
       reference->close();
       // Index 0 is the definition, 1 the nested reference, 2 its attribute and 3 the attribute in
       // model space; the check takes 0 and 3 as the multi-line ones.
       return std::vector<QVDbHandle>{definition->objectId().handle(), nested->objectId().handle(),
                                      nestedAttribute->objectId().handle(), attribute->objectId().handle()};
     },
     [](QVDbDatabase& built, QVDbDatabase& loaded, const std::vector<QVDbHandle>& handles) {
       for (const QVDbHandle& handle : handles) {
         auto* before = dynamic_cast<QVDbEntity*>(openedAt(built, handle));
         auto* after = dynamic_cast<QVDbEntity*>(openedAt(loaded, handle));
         ASSERT_NE(before, nullptr);
         ASSERT_NE(after, nullptr);
         // The stored material is compared with the built drawing's, not with a fixed value, so a
         // default filled in while reading shows as a difference.
         EXPECT_EQ(QVDbEntityImpl::getImpl(after)->storedMaterialId().handle(),
                   QVDbEntityImpl::getImpl(before)->storedMaterialId().handle());
       }
       // The embedded texts take nothing of the drawing's defaults.
       for (const QVDbHandle& handle : {handles.at(0), handles.at(3)}) {
         auto* attribute = dynamic_cast<QVDbEntity*>(openedAt(loaded, handle));
         ASSERT_NE(attribute, nullptr);
         QVDbAttributeImpl* impl = QVDbAttributeImpl::getImpl(attribute);
         ASSERT_NE(impl, nullptr);
         QVDbMTextImpl* text = impl->mtextImpl();
         ASSERT_NE(text, nullptr);
         // A null id is the expected result: a layer, linetype or material given to the text by
         // the read back would make these three fail.
         EXPECT_TRUE(text->storedLayerId().isNull());
         EXPECT_TRUE(text->storedLinetypeId().isNull());
         EXPECT_TRUE(text->storedMaterialId().isNull());
         // Having no layer of its own does not free the text from its drawing; it must point to
         // the loaded one.
         EXPECT_EQ(text->database(), &loaded);
       }
     }},
    {"ObjectsNothingHolds", "objects no element of the form holds",
     [](QVDbDatabase& db) {
       // Records of a dictionary the drawing does not hold.
       QVDbObjectId gone;
       // With true the call makes an id for a handle that has no object. That id serves below as
       // an owner which is not there, and the check wants the same owner handle after the read
       // back.
       EXPECT_EQ(db.getAcDbObjectId(gone, true, QVDbHandle(0x7FF0)), QVDB::eOk);
       std::vector<QVDbHandle> handles;
       // The first record has a null owner, the second and third share the absent one, so both
       // ways of being held by nothing are covered.
       for (int i = 0; i < 3; ++i) {
         auto* record = new QVDbXrecord;
         // The one-item chain belongs to this code, which releases it with relRb after the record
         // has been set from it.
         resbuf* chain = newRb(1);
         ResBufHelper::setString(chain, QVDB::String(L"kept"));
         record->setFromRbChain(*chain);
         relRb(chain);
         QVDbObjectId id;
         EXPECT_EQ(db.addAcDbObject(id, record, i == 0 ? QVDbObjectId() : gone), QVDB::eOk);
         handles.push_back(id.handle());
       }
       // An entity of no block, a block record the block table does not
       // list (with an entity of its own), a layer its table does not list.
       QVDbObjectId id;
       EXPECT_EQ(db.addAcDbObject(id, new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(2, 0, 0)), gone), QVDB::eOk);
       handles.push_back(id.handle());
       auto* unlisted = new QVDbBlockTableRecord;
       unlisted->setName(L"UNLISTED");
       // The record names the block table as its owner but does not go through the table's add, so
       // the table does not list it. The layer below is made the same way.
       EXPECT_EQ(db.addAcDbObject(id, unlisted, db.getBlockTableId()), QVDB::eOk);
       handles.push_back(id.handle());
       auto* inside = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(3, 0, 0));
       // The line is appended once its block record is in the database, and its handle is read
       // only after that.
       EXPECT_EQ(unlisted->appendAcDbEntity(inside), QVDB::eOk);
       handles.push_back(inside->objectId().handle());
       auto* layer = new QVDbLayerTableRecord;
       layer->setName(L"UNLISTED");
       EXPECT_EQ(db.addAcDbObject(id, layer, db.getLayerTableId()), QVDB::eOk);
       handles.push_back(id.handle());
       // Indexes 0 to 2 are the records, 3 the loose line, 4 the block record, 5 the line inside
       // it and 6 the layer.
       return handles;
     },
     [](QVDbDatabase& built, QVDbDatabase& loaded, const std::vector<QVDbHandle>& handles) {
       for (const QVDbHandle& handle : handles) {
         QVDbObject* before = openedAt(built, handle);
         QVDbObject* after = openedAt(loaded, handle);
         ASSERT_NE(after, nullptr) << std::hex << static_cast<std::uint64_t>(handle);
         // Class and owner are both compared with the built drawing, so an object that comes back
         // under its handle as another class, or is moved to another owner, fails.
         EXPECT_EQ(after->isA(), before->isA());
         EXPECT_EQ(after->ownerId().handle(), before->ownerId().handle());
       }
       // Still in no table, while the block record holds its entity.
       auto* blocks = loaded.getBlockTableId().openObject<QVDbBlockTable>();
       ASSERT_NE(blocks, nullptr);
       // The loop above showed that the record exists; this shows that reading did not repair the
       // table by listing it.
       EXPECT_FALSE(blocks->has(L"UNLISTED"));
       auto* layers = loaded.getLayerTableId().openObject<QVDbLayerTable>();
       ASSERT_NE(layers, nullptr);
       EXPECT_FALSE(layers->has(L"UNLISTED"));
       auto* unlisted = dynamic_cast<QVDbBlockTableRecord*>(openedAt(loaded, handles.at(4)));
       ASSERT_NE(unlisted, nullptr);
       QVDbBlockTableRecordIterator* raw = nullptr;
       ASSERT_EQ(unlisted->newIterator(raw), QVDB::eOk);
       // The caller has to free the iterator, and the smart pointer does so even when an assertion
       // below returns early.
       std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
       // Fatal, because there is no first entity to ask for in an empty block.
       ASSERT_FALSE(it->done());
       QVDbObjectId first;
       it->getEntityId(first);
       EXPECT_EQ(first.handle(), handles.at(5));
     }},
};

class XmlReadBackKinds : public ::testing::TestWithParam<Kind> {};

TEST_P(XmlReadBackKinds, ReadBackFromItsDumpTheDrawingDumpsIdentically) {
  qvtest::registerObjectClasses();
  const Kind& kind = GetParam();
  // The description is added to every failure up to the end of the test, those inside build and
  // check included.
  SCOPED_TRACE(kind.what);
  // The first argument asks for a default drawing to build into. The loaded database is made
  // without one, so that what it holds comes from the dump.
  QVDbDatabase built(true, false);
  const std::vector<QVDbHandle> handles = kind.build(built);
  const qvtest::TempDir dir;
  const qvtest::DumpFiles first = qvtest::writeDump(built, dir.path() + "/d1");
  QVDbDatabase loaded(false, true);
  // The path is widened character by character, which keeps it right for plain ASCII paths.
  const std::string root = first.root();
  ASSERT_EQ(loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str()), QVDB::eOk);
  // The second dump has a folder of its own, as the comparison reads both.
  const qvtest::DumpFiles second = qvtest::writeDump(loaded, dir.path() + "/d2");
  // The last argument limits how many differences are listed in a failure.
  const qvtest::ObjectComparison objects =
      qvtest::compareObjects(first.folder, second.folder, qvtest::readBackRules(), 20);
  // None of these stops the test, so one run reports all the counts and still reaches the kind's
  // own check. Unlike the test over the shared drawings, this one wants no differing objects at
  // all, not even where a rule allows it.
  EXPECT_EQ(objects.missing, 0u);
  EXPECT_EQ(objects.added, 0u);
  EXPECT_EQ(objects.differing, 0u);
  EXPECT_TRUE(objects.unexplained.empty()) << joined(objects.unexplained);
  // Two dumps can agree on something that neither shows, so the kind's check looks at the loaded
  // objects themselves.
  kind.check(built, loaded, handles);
}

INSTANTIATE_TEST_SUITE_P(Built, XmlReadBackKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
