// Fields of database objects: held in memory while the object is in no
// database, in the "ACAD_FIELD" dictionary of its extension dictionary once
// it is; found by name, removed by id or name.
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbObject.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"

#include "support/TableDrawing.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The names under which the tests file their fields. In a drawing they are the keys in the field
// dictionary.
const QVDB::String kText = L"TEXT";
const QVDB::String kOther = L"OTHER";

// getField has two forms: by name alone it gives an id, with an open mode it gives the object. For
// an object in no drawing only the second can find anything, since its fields have no ids.
TEST(ObjectFields, AnObjectOutsideADrawingKeepsItsFieldsByName) {
  qvtest::registerObjectClasses();
  qvtest::TestObject object;
  EXPECT_FALSE(object.hasFields());
  EXPECT_TRUE(object.getField(kText).isNull());
  EXPECT_EQ(object.getField(kText, QVDB::kForRead), nullptr);
  auto* first = new QVDbField;
  auto* second = new QVDbField;
  QVDbObjectId id;
  EXPECT_EQ(object.setField(kText.c_str(), first, id), QVDB::eOk);
  // The call succeeds and the id is still null, so callers must go by the status and not by the
  // id.
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(object.setField(kOther.c_str(), second, id), QVDB::eOk);
  EXPECT_TRUE(object.hasFields());
  EXPECT_EQ(object.getField(kText, QVDB::kForRead), first);
  EXPECT_EQ(object.getField(kOther, QVDB::kForRead), second);
  EXPECT_TRUE(object.getField(kText).isNull()) << "a field in no drawing has no id";
  // A null field is refused, so it is no way to clear a name. removeField does that.
  EXPECT_EQ(object.setField(kText.c_str(), nullptr, id), QVDB::eInvalidInput);
  // The same field under a name it already has is not taken twice.
  EXPECT_EQ(object.setField(kText.c_str(), first, id), QVDB::eOk);

  // Removal by name takes just that field. The other one is still found under its own name.
  EXPECT_EQ(object.removeField(kOther, id), QVDB::eOk);
  EXPECT_EQ(object.getField(kOther, QVDB::kForRead), nullptr);
  EXPECT_EQ(object.getField(kText, QVDB::kForRead), first);
  EXPECT_EQ(object.removeField(kOther, id), QVDB::eInvalidObjectId) << "gone";
  // Fields in memory have null ids as well, yet a null id does not pick one of them. The call is
  // refused, and asking again gives the same answer.
  EXPECT_EQ(object.removeField(QVDbObjectId()), QVDB::eInvalidInput);
  EXPECT_EQ(object.removeField(QVDbObjectId()), QVDB::eInvalidInput);
}

// Puts one object into a drawing before each test. It starts without an extension dictionary, and
// tests that need fields call addFieldDictionary() first.
class ObjectFieldsInDrawing : public ::testing::Test {
 protected:
  // The object's extension dictionary with an "ACAD_FIELD" dictionary
  // holding a field of the drawing under "TEXT", as a file gives them.
  void addFieldDictionary() {
    // Has to come first: without it there is no extension dictionary to open. It also returns eOk
    // when the object already has one, as a later test relies on.
    ASSERT_EQ(object->createExtensionDictionary(), QVDB::eOk);
    auto* extension = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForWrite));
    ASSERT_NE(extension, nullptr);
    auto* fields = new QVDbDictionary;
    fields->setTreatElementsAsHard(true);
    // The field dictionary goes into the extension dictionary before it gets its field. It is then
    // part of the drawing, and the field set into it gets an id.
    extension->setAt(L"ACAD_FIELD", fields);
    field = new QVDbField;
    fieldId = fields->setAt(kText.c_str(), field);
    // A failed ASSERT leaves only this helper and not the test that called it, so the test's own
    // checks still run afterwards.
    ASSERT_FALSE(fieldId.isNull());
  }
  void SetUp() override {
    object = new qvtest::TestObject;
    ASSERT_EQ(drawing.db.addAcDbObject(objectId, object), QVDB::eOk);
  }

  qvtest::TableDrawing drawing;
  qvtest::TestObject* object = nullptr;
  QVDbObjectId objectId;
  // The field made by addFieldDictionary() and its id, null until that is called.
  QVDbField* field = nullptr;
  QVDbObjectId fieldId;
};

TEST_F(ObjectFieldsInDrawing, FieldsAreFoundInTheFieldDictionary) {
  EXPECT_FALSE(object->hasFields());
  QVDbObjectId dictionary;
  EXPECT_EQ(object->getFieldDictionary(dictionary), QVDB::eInvalidObjectId) << "no extension dictionary";
  addFieldDictionary();
  EXPECT_TRUE(object->hasFields());
  EXPECT_FALSE(object->getFieldDictionary().isNull());
  // With the field in the drawing both forms of getField answer, one with its id and one with the
  // object itself.
  EXPECT_EQ(object->getField(kText), fieldId);
  EXPECT_EQ(object->getField(kText, QVDB::kForRead), field);
  EXPECT_TRUE(object->getField(kOther).isNull());
}

TEST_F(ObjectFieldsInDrawing, RemovingTheLastFieldRemovesTheFieldDictionary) {
  addFieldDictionary();
  EXPECT_EQ(object->removeField(fieldId), QVDB::eOk);
  EXPECT_FALSE(object->hasFields());
  // The extension dictionary itself stays. Only its "ACAD_FIELD" entry goes with the last field.
  auto* extension = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForRead));
  ASSERT_NE(extension, nullptr);
  EXPECT_FALSE(extension->has(QVDB::String(L"ACAD_FIELD")));
  EXPECT_NE(object->removeField(fieldId), QVDB::eOk) << "nothing left to remove";
}

TEST_F(ObjectFieldsInDrawing, RemovingByNameTakesTheFieldsId) {
  addFieldDictionary();
  QVDbObjectId id;
  EXPECT_EQ(object->removeField(kText, id), QVDB::eOk);
  // It was null before the call, so a null here shows that the removed field's id was not passed
  // back.
  EXPECT_TRUE(id.isNull()) << "the id is left as it was";
  EXPECT_FALSE(object->hasFields());
  EXPECT_EQ(object->removeField(kText, id), QVDB::eInvalidObjectId);
}

TEST_F(ObjectFieldsInDrawing, AFieldForAnObjectOfADrawingGoesToTheDrawingFirst) {
  QVDbObjectId named;
  // The field list is kept below the named objects dictionary, so the drawing is given one before
  // a field is set.
  ASSERT_EQ(drawing.db.addAcDbObject(named, new QVDbDictionary), QVDB::eOk);
  QVDbDatabaseImpl::getImpl(&drawing.db)->setNamedObjectsDictionaryId(named);
  auto* loose = new QVDbField;
  QVDbObjectId id;
  EXPECT_EQ(object->setField(kText.c_str(), loose, id), QVDB::eOk);
  // setField added the field to the drawing itself. The test never calls addAcDbObject for it.
  EXPECT_TRUE(loose->isDBRO()) << "the drawing holds it now";
  EXPECT_EQ(id, loose->objectId());
  // The object had no extension dictionary, so setField also made the dictionaries on the way to
  // the field.
  EXPECT_TRUE(object->hasFields());
  EXPECT_EQ(object->getField(kText), id);
}

TEST_F(ObjectFieldsInDrawing, HasFieldsWithTheIdTellsWhetherTheLookUpFoundADictionary) {
  QVDbObjectId id;
  EXPECT_FALSE(object->hasFields(id)) << "no extension dictionary";
  ASSERT_EQ(object->createExtensionDictionary(), QVDB::eOk);
  // This form answers whether there was an extension dictionary to look in, not whether there are
  // fields. With true and a null id there are none, so a caller has to test the id as well or use
  // hasFields().
  EXPECT_TRUE(object->hasFields(id)) << "a dictionary, though without the entry";
  EXPECT_TRUE(id.isNull());
  EXPECT_FALSE(object->hasFields());
  addFieldDictionary();
  EXPECT_TRUE(object->hasFields(id));
  EXPECT_EQ(id, object->getFieldDictionary());
}

TEST_F(ObjectFieldsInDrawing, AFieldOfTheDrawingJoinsItsFieldList) {
  // An object that knows the drawing without being in it yet.
  QVDbObjectId named;
  ASSERT_EQ(drawing.db.addAcDbObject(named, new QVDbDictionary), QVDB::eOk);
  QVDbDatabaseImpl::getImpl(&drawing.db)->setNamedObjectsDictionaryId(named);
  qvtest::TestObject loose;
  QVDbObjectImpl::getImpl(&loose)->setDatabase(&drawing.db);
  // Hides the fixture's member of the same name, which stays null in this test.
  auto* field = new QVDbField;
  QVDbObjectId residentField;
  ASSERT_EQ(drawing.db.addAcDbObject(residentField, field), QVDB::eOk);
  QVDbObjectId id;
  EXPECT_EQ(loose.setField(kText.c_str(), field, id), QVDB::eOk);
  // The field was in the drawing already, so it keeps its id and is not added a second time.
  EXPECT_EQ(id, residentField);
  EXPECT_EQ(loose.getField(kText), residentField);
  auto* root = dynamic_cast<QVDbDictionary*>(drawing.db.getNamedObjectsDictionaryId().openObject(QVDB::kForRead));
  ASSERT_NE(root, nullptr);
  // The list was not there before: setting the field made it under "ACAD_FIELDLIST".
  QVDbObjectId listId;
  ASSERT_EQ(root->getAt(L"ACAD_FIELDLIST", listId), QVDB::eOk);
  auto* list = dynamic_cast<QVDbFieldList*>(listId.openObject(QVDB::kForRead));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->fieldCount(), 1);
  EXPECT_EQ(list->getFieldAt(0), residentField);
  // A field in no drawing stays out of the list.
  EXPECT_EQ(loose.setField(kOther.c_str(), new QVDbField, id), QVDB::eOk);
  EXPECT_TRUE(id.isNull());
  // The object knows the drawing, but this field has no id to list, so the count stays at 1.
  EXPECT_EQ(list->fieldCount(), 1);
}

TEST_F(ObjectFieldsInDrawing, AnObjectTakingADrawingIdentityTakesItsFieldsAlong) {
  auto* replacement = new qvtest::TestObject;
  auto* first = new QVDbField;
  auto* second = new QVDbField;
  QVDbObjectId id;
  ASSERT_EQ(replacement->setField(kText.c_str(), first, id), QVDB::eOk);
  ASSERT_EQ(replacement->setField(kOther.c_str(), second, id), QVDB::eOk);
  // The replacement takes over the id of `object` without the old extension dictionary, so the
  // fields it held in memory need a field dictionary of their own.
  ASSERT_EQ(object->handOverTo(replacement, true, false), QVDB::eOk);
  // The database keeps the old object too.
  object = nullptr;
  ASSERT_TRUE(replacement->isDBRO());
  EXPECT_TRUE(replacement->hasFields());
  // Both fields are the drawing's now, in the field dictionary.
  EXPECT_TRUE(first->isDBRO());
  EXPECT_TRUE(second->isDBRO());
  EXPECT_EQ(replacement->getField(kText), first->objectId());
  EXPECT_EQ(replacement->getField(kOther), second->objectId());
  // The same object as before: the field was moved into the drawing and not copied.
  EXPECT_EQ(replacement->getField(kText, QVDB::kForRead), first);
  QVDbDictionary* fields = nullptr;
  ASSERT_EQ(replacement->getFieldDictionary(fields, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(fields->numEntries(), 2u);
  // Removing them leaves no field dictionary.
  EXPECT_EQ(replacement->removeField(kText, id), QVDB::eOk);
  // One field goes by name, the other by id. The dictionary must outlast the first removal, or
  // this one would find nothing.
  EXPECT_EQ(replacement->removeField(second->objectId()), QVDB::eOk);
  EXPECT_FALSE(replacement->hasFields());
}

TEST_F(ObjectFieldsInDrawing, KeepingTheExtensionDictionaryDropsTheFieldsInMemory) {
  addFieldDictionary();
  auto* replacement = new qvtest::TestObject;
  QVDbObjectId id;
  ASSERT_EQ(replacement->setField(kOther.c_str(), new QVDbField, id), QVDB::eOk);
  // The last argument is now true: the old extension dictionary stays in force, and with it the
  // field under "TEXT". The replacement's own "OTHER" is not merged into it.
  ASSERT_EQ(object->handOverTo(replacement, true, true), QVDB::eOk);
  // The database keeps the old object too.
  object = nullptr;
  EXPECT_EQ(replacement->getField(kText), fieldId);
  EXPECT_TRUE(replacement->getField(kOther).isNull());
  // Asked in both forms, as a field still held in memory would have no id and show up only here.
  EXPECT_EQ(replacement->getField(kOther, QVDB::kForRead), nullptr);
}

}  // namespace
