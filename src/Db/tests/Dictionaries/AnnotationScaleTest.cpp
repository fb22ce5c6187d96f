// Annotation-scale contexts and their two collections: names and units read
// through the scale object, name order, the current context (and the view
// collection's empty entry), adding a context with its scale object,
// removing contexts, and the iterators.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbScale.h>

#include "Dictionaries/DbAnnotationScaleImpl.h"
#include "support/NamedObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A failed getName is reported, but the helper goes on and returns whatever the string then holds.
QVDB::String nameOf(const QVDbObjectContext* context) {
  QVDB::String name;
  EXPECT_EQ(context->getName(name), QVDB::eOk);
  return name;
}

// The caller owns the result until a collection takes it. Tests that expect a refusal therefore
// hold it in a unique_ptr, and the others pass it straight on.
QVDbAnnotationScale* context(const wchar_t* name, double paper = 1.0, double drawing = 1.0) {
  auto* scale = new QVDbAnnotationScale;
  scale->setName(name);
  scale->setPaperUnits(paper);
  scale->setDrawingUnits(drawing);
  return scale;
}

// Walks the collection in the iterator's order, which is the order of the names. A null entry is
// listed as "<empty>" but also fails the status check, so this suits collections without empty
// entries.
std::vector<std::wstring> names(const QVDbObjectContextCollection& collection) {
  std::vector<std::wstring> out;
  std::unique_ptr<QVDbObjectContextCollectionIterator> it(collection.newIterator());
  for (; !it->done(); it->next()) {
    QVDbObjectContext* held = nullptr;
    EXPECT_EQ(it->getContext(held), QVDB::eOk);
    // The string from nameOf is a temporary; push_back copies its characters before it goes at the
    // end of the statement.
    out.push_back(held != nullptr ? nameOf(held).c_str() : L"<empty>");
  }
  return out;
}

// Both collections belong to the database's context manager. The tests borrow the pointers and
// must not delete them.
class AnnotationScales : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    // The scale list has its place in the named objects dictionary, so that has to exist before a
    // test adds a context.
    qvtest::addNamedObjectsDictionary(db);
    scales = dynamic_cast<QVDbAnnotationScaleCollection*>(
        db.objectContextManager()->contextCollection(L"ACDB_ANNOTATIONSCALES"));
    views = dynamic_cast<QVDbAnnotationScaleViewCollection*>(
        db.objectContextManager()->contextCollection(L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"));
    ASSERT_NE(scales, nullptr);
    ASSERT_NE(views, nullptr);
  }
  // The classes first: the database makes its collections through them.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  QVDbDatabase db{false, false};
  QVDbAnnotationScaleCollection* scales = nullptr;
  QVDbAnnotationScaleViewCollection* views = nullptr;
};

// Without a scale object behind it, a context answers from its own fields: no name, units of 1 to
// 1 and a scale of 1. It counts as temporary, and its scale identifier matches 0.
TEST(AnnotationScaleContext, ANewContextLivesOnItsOwnValues) {
  qvtest::registerObjectClasses();
  QVDbAnnotationScale scale;
  double paper = 0;
  double drawing = 0;
  double ratio = 0;
  bool temporary = false;
  EXPECT_EQ(nameOf(&scale), QVDB::String());
  EXPECT_EQ(scale.getPaperUnits(paper), QVDB::eOk);
  EXPECT_EQ(scale.getDrawingUnits(drawing), QVDB::eOk);
  EXPECT_EQ(scale.getScale(ratio), QVDB::eOk);
  EXPECT_EQ(scale.getIsTemporaryScale(temporary), QVDB::eOk);
  EXPECT_EQ(paper, 1.0);
  EXPECT_EQ(drawing, 1.0);
  EXPECT_EQ(ratio, 1.0);
  EXPECT_TRUE(temporary);
  EXPECT_TRUE(scale.matchScaleId(0));
  EXPECT_FALSE(scale.matchScaleId(1));
  EXPECT_EQ(scale.collectionName(), QVDB::String(L"ACDB_ANNOTATIONSCALES"));
  EXPECT_EQ(QVDbAnnotationScaleView().collectionName(), QVDB::String(L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"));
  EXPECT_TRUE(QVDbAnnotationScaleView().isKindOf(QVDbAnnotationScale::desc()));
  EXPECT_TRUE(scale.isKindOf(QVDbObjectContext::desc()));

  // Zero and negative units are refused and the old value stays. Zero drawing units would leave
  // the scale, paper divided by drawing, without a value.
  for (double bad : {0.0, -1.0}) {
    EXPECT_EQ(scale.setPaperUnits(bad), QVDB::eInvalidInput);
    EXPECT_EQ(scale.setDrawingUnits(bad), QVDB::eInvalidInput);
  }
  scale.getPaperUnits(paper);
  EXPECT_EQ(paper, 1.0);
  // Drawing units of 0, as a scale object can hand them over, give no scale.
  scale.impl()->m_drawingUnits = 0.0;
  // The 7 is a marker: after the failed call it must still be there, so getScale leaves its result
  // alone on failure. The field was set directly because the setter refuses 0.
  ratio = 7.0;
  EXPECT_EQ(scale.getScale(ratio), QVDB::eInvalidInput);
  EXPECT_EQ(ratio, 7.0);
  // ADD_FAILURE is reached only when nothing is thrown; another exception type would escape the
  // catch and fail the test too.
  try {
    QVDbObjectContext::pseudoConstructor();
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "QVDbObjectContext::pseudoConstructor should be never called!");
  }
}

TEST_F(AnnotationScales, AContextOfAScaleObjectReadsAndWritesThroughIt) {
  auto* object = new QVDbScale;
  object->setScaleName(L"1:5");
  object->setDrawingUnits(5.0);
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, object), QVDB::eOk);
  QVDbAnnotationScale scale;
  // Storing the id is what ties the context to the object. From here on its units come from the
  // object, and its name does until setName is called.
  scale.impl()->m_scaleId = id;
  EXPECT_EQ(nameOf(&scale), QVDB::String(L"1:5"));
  double value = 0;
  scale.getDrawingUnits(value);
  EXPECT_EQ(value, 5.0);
  scale.getScale(value);
  // Paper 1.0 divided by drawing 5.0 rounds to the same double as the literal 0.2, so an exact
  // comparison holds.
  EXPECT_EQ(value, 0.2);
  EXPECT_EQ(scale.setPaperUnits(2.0), QVDB::eOk);
  EXPECT_EQ(object->paperUnits(), 2.0);
  // A scale in a database keeps its name.
  scale.setName(L"other");
  EXPECT_EQ(object->scaleName(), QVDB::String(L"1:5"));
  // The two names part here: the context answers with its new name while the object keeps "1:5".
  // Units behave otherwise, since setting them changes the object.
  EXPECT_EQ(nameOf(&scale), QVDB::String(L"other"));
  EXPECT_TRUE(scale.matchScaleId(scale.uniqueIdentifier()));
  EXPECT_NE(scale.uniqueIdentifier(), 0);
}

TEST_F(AnnotationScales, AddingMakesAScaleObjectAndKeepsHeldNames) {
  ASSERT_EQ(scales->addContext(context(L"1:2", 1, 2)), QVDB::eOk);
  // Looked up after the first add, because that add is what fills the list.
  auto* list = db.getScaleListDictionaryId(false).openObject<QVDbDictionary>();
  ASSERT_NE(list, nullptr);
  // Adding made the default (imperial) list first, then its own scale.
  ASSERT_EQ(list->numEntries(), 18u);
  EXPECT_EQ(scales->impl()->m_contexts.size(), 18u);
  // One fewer than in the other collection: the default scales went into both, the added one only
  // into the collection it was added to.
  EXPECT_EQ(views->impl()->m_contexts.size(), 17u);
  QVDbAnnotationScale* fresh = context(L"1:3", 1, 3);
  ASSERT_EQ(scales->addContext(fresh), QVDB::eOk);
  // The same pointer comes back, so the collection holds the context itself and not a copy. It has
  // to be on the heap and must not be deleted by the caller.
  EXPECT_EQ(scales->getContext(L"1:3"), fresh);
  EXPECT_EQ(list->numEntries(), 19u);
  // Adding leaves the id of the new scale object in the context. The object takes its name and
  // units from it, but is not temporary as an unattached context is.
  auto* object = fresh->impl()->m_scaleId.openObject<QVDbScale>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->scaleName(), QVDB::String(L"1:3"));
  EXPECT_EQ(object->drawingUnits(), 3.0);
  EXPECT_FALSE(object->isTemporaryScale());
  EXPECT_FALSE(object->isUnitScale());
  // The dictionary key is a name beginning with "*" and not the scale's name, so "1:3" cannot be
  // looked up in the list as a key.
  EXPECT_EQ(list->nameAt(object->objectId()).c_str()[0], L'*');
  // A name held already: eOk, the held context stays.
  std::unique_ptr<QVDbAnnotationScale> again(context(L"1:3", 1, 30));
  // The status does not tell that the context was not taken. Ownership stays with the caller, and
  // the unique_ptr frees it at the end of the test.
  EXPECT_EQ(scales->addContext(again.get()), QVDB::eOk);
  EXPECT_EQ(scales->getContext(L"1:3"), fresh);

  std::unique_ptr<QVDbAnnotationScale> unnamed(new QVDbAnnotationScale);
  std::unique_ptr<QVDbAnnotationScale> view(new QVDbAnnotationScaleView);
  view->setName(L"9:9");
  // A null pointer and a context without a name are both refused, and a refused context stays with
  // its owner.
  EXPECT_EQ(scales->addContext(nullptr), QVDB::eInvalidInput);
  EXPECT_EQ(scales->addContext(unnamed.get()), QVDB::eInvalidInput);
  // The view collection takes view contexts only.
  std::unique_ptr<QVDbAnnotationScale> plain(context(L"8:8"));
  EXPECT_EQ(views->addContext(plain.get()), QVDB::eInvalidInput);
  // Only this add is expected to take the context, so only here does the unique_ptr let go of it.
  EXPECT_EQ(views->addContext(view.release()), QVDB::eOk);
  // A collection bound to no database has no scale list to add to.
  QVDbAnnotationScaleCollection loose;
  std::unique_ptr<QVDbAnnotationScale> orphan(context(L"1:7"));
  EXPECT_EQ(loose.addContext(orphan.get()), QVDB::eNoDatabase);
}

TEST_F(AnnotationScales, NamesAreOrderedByCodePoint) {
  // This collection has no database, so the contexts are put in through the implementation's
  // insert; addContext would answer eNoDatabase.
  QVDbAnnotationScaleCollection loose;
  for (const wchar_t* name : {L"1:2", L"1:10", L"1:1", L"a", L"A", L"1:1 "})
    loose.impl()->insert(name, context(name));
  // The names sort as text, not as ratios: "1:10" comes before "1:2" because "0" is below "2". A
  // name comes before a longer one it begins, and capitals come before small letters.
  EXPECT_EQ(names(loose), (std::vector<std::wstring>{L"1:1", L"1:1 ", L"1:10", L"1:2", L"A", L"a"}));
  EXPECT_TRUE(loose.hasContext(L"A"));
  EXPECT_FALSE(loose.hasContext(L"1:5"));
  EXPECT_EQ(loose.getContext(L"1:5"), nullptr);
}

TEST_F(AnnotationScales, TheCurrentContextIsTheHeldOneOfItsName) {
  scales->impl()->insert(L"1:2", context(L"1:2"));
  // An object of its own with a held name. The collection looks the name up and makes the held
  // context current, so the twin can be freed without leaving a dangling pointer.
  std::unique_ptr<QVDbAnnotationScale> twin(context(L"1:2"));
  EXPECT_EQ(scales->setCurrentContext(twin.get()), QVDB::eOk);
  EXPECT_EQ(scales->currentContext(nullptr), scales->getContext(L"1:2"));
  std::unique_ptr<QVDbAnnotationScale> missing(context(L"1:9"));
  EXPECT_EQ(scales->setCurrentContext(missing.get()), QVDB::eKeyNotFound);
  EXPECT_EQ(scales->setCurrentContext(nullptr), QVDB::eInvalidInput);
  // Neither of the two refused calls has changed the current context, and the database reports the
  // same object.
  EXPECT_EQ(db.cannoscale(), scales->getContext(L"1:2"));

  QVDbAnnotationScaleCollection loose;
  QVDbAnnotationScaleViewCollection looseView;
  // currentContext returns a pointer and has no status to give, so a missing database is reported
  // by an exception whose text names the class.
  try {
    loose.currentContext(nullptr);
    ADD_FAILURE();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "QVDbAnnotationScaleCollection::currentContext: eNoDatabase");
  }
  try {
    looseView.currentContext(nullptr);
    ADD_FAILURE();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "QVDbAnnotationScaleViewCollection::currentContext: eNoDatabase");
  }
}

TEST_F(AnnotationScales, TheViewCollectionMakesAnEmptyEntryForAnUnknownCurrentScale) {
  scales->impl()->insert(L"1:2", context(L"1:2"));
  scales->setCurrentContext(scales->getContext(L"1:2"));
  // The view collection takes the name of the current scale from the other collection, does not
  // hold it, and makes an entry with that name and no context.
  EXPECT_EQ(views->currentContext(nullptr), nullptr);
  EXPECT_TRUE(views->hasContext(L"1:2"));
  // A name can thus be held while its context is null: hasContext answering true is no reason to
  // use the result of getContext unchecked.
  EXPECT_EQ(views->getContext(L"1:2"), nullptr);
  // The empty entry gives no context to an iterator either.
  std::unique_ptr<QVDbObjectContextCollectionIterator> it(views->newIterator());
  ASSERT_FALSE(it->done());
  // Starts as a non-null value that is never followed, so the null afterwards is shown to come
  // from getContext.
  QVDbObjectContext* held = reinterpret_cast<QVDbObjectContext*>(&held);
  EXPECT_EQ(it->getContext(held), QVDB::eNullObjectPointer);
  EXPECT_EQ(held, nullptr);
  // An empty entry is removed like another one, although there is no context or scale object
  // behind it.
  EXPECT_EQ(views->removeContext(L"1:2"), QVDB::eOk);
  EXPECT_FALSE(views->hasContext(L"1:2"));
}

TEST_F(AnnotationScales, RemovingTakesTheEntryAndTheCurrentContextAway) {
  ASSERT_EQ(scales->addContext(context(L"3:7", 3, 7)), QVDB::eOk);
  auto* added = dynamic_cast<QVDbAnnotationScale*>(scales->getContext(L"3:7"));
  // The id is copied before the removal, because the context it is read from must not be used
  // afterwards.
  const QVDbObjectId scaleId = added->impl()->m_scaleId;
  // Inserted directly, so it has no scale object: its removal shows that the entry goes without
  // one to erase.
  scales->impl()->insert(L"own", context(L"own"));
  scales->setCurrentContext(scales->getContext(L"3:7"));
  // A scale object behind the context is erased; the entry goes either way.
  EXPECT_EQ(scales->removeContext(L"3:7"), QVDB::eOk);
  EXPECT_TRUE(scaleId.isErased());
  EXPECT_FALSE(scales->hasContext(L"3:7"));
  EXPECT_EQ(scales->removeContext(L"own"), QVDB::eOk);
  EXPECT_FALSE(scales->hasContext(L"own"));
  // The current context goes with its name, also for a name not held.
  scales->impl()->insert(L"gone", context(L"gone"));
  scales->setCurrentContext(scales->getContext(L"gone"));
  scales->impl()->m_contexts.erase(L"gone");
  // The entry was erased behind the collection's back, so nothing owns the context any more. The
  // unique_ptr frees it at the end, after removeContext has read its name.
  std::unique_ptr<QVDbObjectContext> orphan(scales->impl()->m_pCurrent);
  EXPECT_EQ(scales->removeContext(L"gone"), QVDB::eKeyNotFound);
  // The current context is cleared even though the call reports eKeyNotFound, so no pointer to the
  // context outlives it.
  EXPECT_EQ(scales->impl()->m_pCurrent, nullptr);
}

// An iterator at its end is harmless to ask: next answers false, and getContext gives
// eNullObjectPointer and sets its result to null.
TEST_F(AnnotationScales, IteratorsGiveEachContextAndStopAtTheEnd) {
  QVDbAnnotationScaleCollection empty;
  std::unique_ptr<QVDbObjectContextCollectionIterator> none(empty.newIterator());
  EXPECT_TRUE(none->done());
  EXPECT_FALSE(none->next());
  QVDbObjectContext* held = nullptr;
  EXPECT_EQ(none->getContext(held), QVDB::eNullObjectPointer);

  // The view class derives from the other one in C++, so one loop serves both; the flag picks the
  // kind of context and the iterator class to expect.
  for (QVDbAnnotationScaleCollection* collection : {static_cast<QVDbAnnotationScaleCollection*>(scales),
                                                     static_cast<QVDbAnnotationScaleCollection*>(views)}) {
    const bool view = collection == views;
    // Inserted against their order, so the list "1:2", "1:4" below proves the sorting.
    for (const wchar_t* name : {L"1:4", L"1:2"}) {
      QVDbAnnotationScale* made = view ? new QVDbAnnotationScaleView : new QVDbAnnotationScale;
      made->setName(name);
      collection->impl()->insert(name, made);
    }
    std::unique_ptr<QVDbObjectContextCollectionIterator> it(collection->newIterator());
    // Start-up registers no iterator class: the collection makes its own.
    EXPECT_EQ(dynamic_cast<QVDbAnnotationScaleViewCollectionIterator*>(it.get()) != nullptr, view);
    EXPECT_NE(dynamic_cast<QVDbAnnotationScaleCollectionIterator*>(it.get()), nullptr);
    EXPECT_EQ(QVDbAnnotationScaleCollectionIterator::desc(), nullptr);
    EXPECT_EQ(names(*collection), (std::vector<std::wstring>{L"1:2", L"1:4"}));
    it->next();
    it->next();
    EXPECT_TRUE(it->done());
    // Set to a real context first, so the null after the failed call shows that the old value is
    // not left standing.
    held = collection->getContext(L"1:2");
    EXPECT_EQ(it->getContext(held), QVDB::eNullObjectPointer);
    EXPECT_EQ(held, nullptr);
    // start takes the iterator back to the first name, so it can be used again after reaching the
    // end.
    EXPECT_EQ(it->start(), QVDB::eOk);
    EXPECT_EQ(it->getContext(held), QVDB::eOk);
    EXPECT_EQ(held, collection->getContext(L"1:2"));
  }
}

TEST_F(AnnotationScales, RegistrationFollowsTheClassTree) {
  EXPECT_EQ(QVDbAnnotationScaleCollection::desc()->myParent(), QVDbObjectContextCollection::desc());
  EXPECT_EQ(QVDbAnnotationScaleViewCollection::desc()->myParent(), QVDbObjectContextCollection::desc());
  // The registered class tree is not the C++ one: the view collection is a sibling here, so
  // isKindOf says no where a dynamic_cast would succeed.
  EXPECT_FALSE(views->isKindOf(QVDbAnnotationScaleCollection::desc()));
  EXPECT_EQ(scales->name(), QVDB::String(L"ACDB_ANNOTATIONSCALES"));
  EXPECT_EQ(views->name(), QVDB::String(L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"));
  QVDbObjectContextManager manager;
  auto* first = new QVDbAnnotationScaleCollection;
  QVDbAnnotationScaleCollection second;
  EXPECT_EQ(manager.registerContextCollection(L"X", first), QVDB::eOk);
  // A taken name answers eOk and keeps the first collection, so the second one is not held and can
  // live on the stack.
  EXPECT_EQ(manager.registerContextCollection(L"X", &second), QVDB::eOk);
  EXPECT_EQ(manager.contextCollection(L"X"), first);
  EXPECT_EQ(manager.registerContextCollection(L"", &second), QVDB::eInvalidInput);
  EXPECT_EQ(manager.registerContextCollection(L"Y", nullptr), QVDB::eInvalidInput);
  EXPECT_EQ(manager.unregisterContextCollection(L"Z"), QVDB::eKeyNotFound);
  EXPECT_EQ(manager.unregisterContextCollection(L"X"), QVDB::eOk);
  EXPECT_EQ(manager.contextCollection(L"X"), nullptr);
  // Unregistering does not delete the collection; it is the test's again and is freed here.
  delete first;
}

}  // namespace
