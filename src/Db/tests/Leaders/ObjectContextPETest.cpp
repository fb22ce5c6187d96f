// The context protocol extensions: which classes carry them, the generic
// operations over an object's context data manager (the first context the
// default one, a context added twice once, the default data or else the
// first), the records the three kinds make (a text's placement and sizes,
// a reference's position, rotation and scale factors, a hatch's kind by
// collection), the current annotation scale kept across a reference's
// attribute walk, the decomposition marks that stop composing, and the
// draw's look-up that lends the record and gives texts none.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbBlkRefObjectContextData.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbObjectContextPE.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Blocks/DbBlockReferenceImpl.h"
#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "Objects/DbObjectImpl.h"
#include "support/BlockDrawing.h"
#include "support/ContextDataDrawing.h"
#include "support/XDataChains.h"
#include "support/RecordingDraw.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Asks the object for the context interface, which its class answers with the attached extension.
// A class without one gives null, and the cast passes that on. The tests do not delete the result,
// and asking twice gives the same object.
QVDbObjectContextPE* extensionOf(const QVDbObject* object) {
  return dynamic_cast<QVDbObjectContextPE*>(object->queryX(QVDbObjectContextInterface::desc()));
}

// Gives the records of one collection, or null when the object has no sub-manager of that name
// yet. The object must have a context data manager, since the result of contextDataManager() is
// used directly.
QVDbContextDataSubManager* scalesOf(QVDbObject* object, const wchar_t* name = L"ACDB_ANNOTATIONSCALES") {
  return QVDbObjectImpl::getImpl(object)->contextDataManager()->getSubManager(name);
}

// Gives each test a drawing with a scale list and a block, and helpers that make entities, mark
// them as decomposed and build decomposition layers.
class ObjectContextPE : public ::testing::Test {
 protected:
  ObjectContextPE() {
    qvtest::addScaleList(drawing.db, drawing.root);
    block = drawing.addBlock(L"PART");
  }
  // Returns the context held by the drawing's collection, not a copy. Tests can therefore compare
  // it by pointer, and they must not delete it.
  QVDbAnnotationScale* scale(const wchar_t* name) { return qvtest::scaleContext(drawing.db, name); }
  template <class T>
  T* add(T* entity) {
    // Puts the entity into model space. It has to be resident in the database for its records to
    // be saved in an extension dictionary.
    drawing.append(drawing.modelSpace, entity);
    return entity;
  }
  QVDbBlockReference* reference() {
    auto* ref = new QVDbBlockReference;
    // Reads the member at the time of the call, so a test that sets block to another one first
    // gets references of that block.
    ref->setBlockTableRecord(block);
    return add(ref);
  }
  // The decomposition mark of `app` (its data: 1) on the object.
  QVDB::ErrorStatus mark(QVDbObject* object, const wchar_t* app) {
    // Extended data may name only registered applications, so the name is registered before the
    // data is set.
    drawing.db.registerApp(app);
    // The chain is the application name (1001) followed by one 16-bit integer (1070).
    resbuf* chain = newRb(1001);
    ResBufHelper::setString(chain, QVDB::String(app));
    chain->next = newRb(1070);
    ResBufHelper::setInt16(chain->next, 1);
    // The status is kept in a local so that the chain is released before returning, on failure as
    // on success.
    const QVDB::ErrorStatus status = object->setXData(chain);
    relRb(chain);
    return status;
  }
  // A layer an annotative decomposition made for the scale 1:2 of `original`.
  QVDbObjectId decompositionLayer(const QVDbObjectId& original, const wchar_t* name = L"NOTES_1-2") {
    // Builds what a decomposition leaves behind: a layer with the mark in its extended data and an
    // extension record that names the scale and the layer the objects came from.
    const QVDbObjectId decomposed = drawing.addLayer(name);
    auto* layer = dynamic_cast<QVDbLayerTableRecord*>(decomposed.openObject(QVDB::kForWrite));
    EXPECT_NE(layer, nullptr);
    // The ASSERT macros return without a value and cannot be used in a function that returns one.
    // Hence the EXPECT above with an explicit exit, which prevents a null layer from being used.
    if (layer == nullptr)
      return decomposed;
    EXPECT_EQ(mark(layer, L"AcadAnnotativeDecomposition"), QVDB::eOk);
    QVDbXrecord* info = layer->createXrecord(QVDB::String(L"ASDK_XREC_ANNO_SCALE_INFO"),
                                             static_cast<QVDB::DuplicateRecordCloning>(1));
    // The order of the two ids matters because both have group code 340: the scale comes first,
    // then the original layer.
    resbuf* chain = newRb(340);
    ResBufHelper::setObjectId(chain, qvtest::scaleNamed(drawing.db, L"1:2"));
    chain->next = newRb(340);
    ResBufHelper::setObjectId(chain->next, original);
    info->setFromRbChain(*chain);
    relRb(chain);
    return decomposed;
  }
  // Makes the block annotative, as its extended data says.
  void annotativeBlock() {
    drawing.db.registerApp(L"AcadAnnotative");
    auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    // A failed ASSERT leaves this helper but not the test that called it; the caller goes on with
    // a block that is not annotative.
    ASSERT_NE(record, nullptr);
    qvtest::ChainBuilder annotative;
    annotative.app(L"AcadAnnotative").text(1000, L"AnnotativeData").text(1002, L"{").int16(1070, 1).int16(1070, 1).text(
        1002, L"}");
    ASSERT_EQ(record->setXData(annotative.chain()), QVDB::eOk);
  }

  // Members are initialised in the order of their declaration, so this registers the object
  // classes before drawing is constructed. The comma expression turns the call into an
  // initialiser. Moved below drawing, it would run too late for the objects the drawing creates.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  qvtest::BlockDrawing drawing;
  QVDbObjectId block;
};

TEST_F(ObjectContextPE, TextsHatchesAndReferencesCarryTheirOwnExtensionAndOtherKindsNone) {
  // These objects belong to no database. The extension hangs from the class, so they carry it all
  // the same.
  QVDbMText mtext;
  QVDbHatch hatch;
  QVDbBlockReference ref;
  QVDbText text;
  ASSERT_NE(extensionOf(&mtext), nullptr);
  EXPECT_EQ(extensionOf(&mtext)->isA(), QVDbObjectContextMTextPE::desc());
  EXPECT_EQ(extensionOf(&hatch)->isA(), QVDbObjectContextHatchPE::desc());
  EXPECT_EQ(extensionOf(&ref)->isA(), QVDbObjectContextBlkRefPE::desc());
  // The single-line text gets none although the multi-line text has one; the look-up for drawing
  // further down depends on this difference.
  EXPECT_EQ(extensionOf(&text), nullptr);
  // The three hang below the abstract one, which hangs below the root.
  EXPECT_EQ(QVDbObjectContextHatchPE::desc()->myParent(), QVDbObjectContextPE::desc());
  EXPECT_EQ(QVDbObjectContextPE::desc()->myParent(), QVRxObject::desc());
  EXPECT_EQ(extensionOf(&mtext)->queryX(QVDbObjectContextPE::desc()), extensionOf(&mtext));
  EXPECT_EQ(qvtest::thrownText([] { QVDbObjectContextPE::desc()->create(); }),
            "QVDbObjectContextPE::pseudoConstructor should be never called!");
}

TEST_F(ObjectContextPE, TheFirstContextIsTheDefaultAndAContextIsAddedOnce) {
  QVDbMText* text = add(new QVDbMText);
  QVDbObjectContextPE* pe = extensionOf(text);
  // The second call repeats the scale 1:2. It reports success but must not add a record, so three
  // calls leave two records.
  ASSERT_EQ(pe->addContext(text, *scale(L"1:2")), QVDB::eOk);
  ASSERT_EQ(pe->addContext(text, *scale(L"1:2")), QVDB::eOk);
  ASSERT_EQ(pe->addContext(text, *scale(L"1:50")), QVDB::eOk);
  QVDbContextDataSubManager* sub = scalesOf(text);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->getDataCount(), 2u);
  EXPECT_TRUE(pe->hasContext(text, *scale(L"1:50")));
  EXPECT_FALSE(pe->hasContext(text, *scale(L"1:1")));
  QVDbObjectContextData* first = pe->getContextData(text, *scale(L"1:2"));
  ASSERT_NE(first, nullptr);
  // The flag goes to the record that was added while there was no other; adding 1:50 later does
  // not move it.
  EXPECT_TRUE(first->isDefaultContextData());
  EXPECT_FALSE(pe->getContextData(text, *scale(L"1:50"))->isDefaultContextData());
  EXPECT_EQ(pe->getDefaultContextData(text, L"ACDB_ANNOTATIONSCALES"), first);
  // Saved into the extension dictionary of the resident text.
  EXPECT_FALSE(QVDbObjectImpl::getImpl(text)->contextDataManager()->dictionaryId().isNull());
  // With no default the first record answers; with none at all nothing.
  first->setIsDefault(false);
  EXPECT_EQ(pe->getDefaultContextData(text, L"ACDB_ANNOTATIONSCALES"), first);
  QVDbMText* other = add(new QVDbMText);
  EXPECT_EQ(pe->getDefaultContextData(other, L"ACDB_ANNOTATIONSCALES"), nullptr);
  // An empty sub-manager is a different state from no sub-manager at all, which the line above
  // tests. Both must answer with null and not reach for a first record.
  QVDbObjectImpl::getImpl(other)->contextDataManager()->addSubManager(
      new QVDbContextDataSubManager(L"ACDB_ANNOTATIONSCALES"));
  EXPECT_EQ(pe->getDefaultContextData(other, L"ACDB_ANNOTATIONSCALES"), nullptr);
}

TEST_F(ObjectContextPE, WithoutAManagerTheStatusesTellSoAndTheRestIsNotImplemented) {
  // The extension of a reference is used here on an object of another class, because the generic
  // operations work on whatever object they are passed.
  QVDbObjectContextPE* pe = extensionOf(reference());
  auto* plain = new qvtest::TestObject;
  QVDbObjectId id;
  drawing.db.addAcDbObject(id, plain);
  // The two operations that change something report the missing manager with different statuses,
  // while the queries below simply answer "no".
  EXPECT_EQ(pe->addContext(plain, *scale(L"1:2")), QVDB::eNotImplementedYet);
  EXPECT_EQ(pe->setDefaultContext(plain, *scale(L"1:2")), QVDB::eInvalidInput);
  EXPECT_FALSE(pe->hasContext(plain, *scale(L"1:2")));
  EXPECT_EQ(pe->getContextData(plain, *scale(L"1:2")), nullptr);
  EXPECT_EQ(qvtest::thrownText([&] { pe->removeContext(plain, *scale(L"1:2")); }),
            "The method or operation 'removeContext' is not implemented.");
  EXPECT_EQ(qvtest::thrownText([&] { pe->supportsCollection(plain, L"ACDB_ANNOTATIONSCALES"); }),
            "The method or operation 'supportsCollection' is not implemented.");
  // The reference's extension refuses what is no reference.
  QVDbMText* text = add(new QVDbMText);
  // The text has a context data manager, so the call gets past the check that stopped the plain
  // object. It is refused because of its class, with a different status.
  EXPECT_EQ(pe->addContext(text, *scale(L"1:2")), QVDB::eInvalidInput);
}

TEST_F(ObjectContextPE, AMultiLineTextsRecordTakesItsPlacementAndScaledSizes) {
  QVDbMText* text = add(new QVDbMText);
  text->setLocation(QVGePoint3d(5, 6, 0));
  text->setDirection(QVGeVector3d(0, 1, 0));
  text->setAttachment(QVDbMText::kBottomRight);
  text->setWidth(8.0);
  QVDbObjectContextPE* pe = extensionOf(text);
  // Default 1:2 (0.5), new 1:50 (0.02): sizes times 25.
  std::unique_ptr<QVDbObjectContextData> made(pe->createContextData(text, *scale(L"1:50"), *scale(L"1:2")));
  auto* data = dynamic_cast<QVDbMTextObjectContextData*>(made.get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->location(), QVGePoint3d(5, 6, 0));
  EXPECT_EQ(data->direction(), QVGeVector3d(0, 1, 0));
  EXPECT_EQ(data->attachment(), QVDbMText::kBottomRight);
  // 8.0 times 0.5 / 0.02 = 25 gives 200. The width is a size and is scaled, while the location
  // above is taken over unchanged.
  EXPECT_DOUBLE_EQ(data->definedWidth(), 200.0);
  EXPECT_EQ(data->context(), scale(L"1:50"));
}

TEST_F(ObjectContextPE, AReferencesFirstScaleRescalesItAndLaterOnesOnlyTheirRecord) {
  struct Case {
    const char* what;
    const wchar_t* first;
    // The factors expected of the reference itself and of its record after the first scale. Both
    // are the inverse of the scale: 1:2 gives 1 / 0.5 = 2, and 1:1 gives 1 and so changes nothing.
    double referenceScale;
    double recordScale;
  };
  const Case cases[] = {{"1:2 first", L"1:2", 2.0, 2.0}, {"1:1 first", L"1:1", 1.0, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbBlockReference* ref = reference();
    ref->setPosition(QVGePoint3d(3, 4, 0));
    ref->setRotation(0.5);
    QVDbObjectContextPE* pe = extensionOf(ref);
    ASSERT_EQ(pe->addContext(ref, *scale(c.first)), QVDB::eOk);
    auto* data = dynamic_cast<QVDbBlkRefObjectContextData*>(pe->getContextData(ref, *scale(c.first)));
    ASSERT_NE(data, nullptr);
    EXPECT_DOUBLE_EQ(data->scaleFactors().sx, c.recordScale);
    EXPECT_DOUBLE_EQ(data->scaleFactors().sz, c.recordScale);
    // The record keeps the reference where it is.
    EXPECT_EQ(data->positionInEcs(), QVGePoint3d(3, 4, 0));
    // Compared exactly, since the rotation is copied and not calculated.
    EXPECT_EQ(data->rotation(), 0.5);
    EXPECT_DOUBLE_EQ(ref->scaleFactors().sy, c.referenceScale);
  }
  QVDbBlockReference* ref = reference();
  QVDbObjectContextPE* pe = extensionOf(ref);
  ASSERT_EQ(pe->addContext(ref, *scale(L"1:2")), QVDB::eOk);
  // Taken after the first scale, which has already rescaled the reference to 2. What follows must
  // not change it again.
  const double before = ref->scaleFactors().sx;
  // The default 1:2 over the new 1:50: 0.5 / 0.02.
  ASSERT_EQ(pe->addContext(ref, *scale(L"1:50")), QVDB::eOk);
  auto* data = dynamic_cast<QVDbBlkRefObjectContextData*>(pe->getContextData(ref, *scale(L"1:50")));
  ASSERT_NE(data, nullptr);
  // The ratio alone, 0.5 / 0.02 = 25. The factor 2 that the reference itself has by now is not
  // multiplied in, which would give 50.
  EXPECT_DOUBLE_EQ(data->scaleFactors().sx, 25.0);
  EXPECT_DOUBLE_EQ(data->scaleFactors().sy, 25.0);
  EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, before);
}

TEST_F(ObjectContextPE, AReferencesContextKeepsTheCurrentAnnotationScale) {
  QVDbBlockReference* ref = reference();
  // Read before the context is added. The later comparison is by pointer, so the drawing must get
  // back the same context object.
  QVDbAnnotationScale* current = drawing.db.getCANNOSCALE();
  ASSERT_NE(current, nullptr);
  ASSERT_EQ(extensionOf(ref)->addContext(ref, *scale(L"1:50")), QVDB::eOk);
  EXPECT_EQ(drawing.db.getCANNOSCALE(), current);
  // The record is already the default, as the first one added. Making it the default once more
  // succeeds and leaves it so.
  EXPECT_EQ(extensionOf(ref)->setDefaultContext(ref, *scale(L"1:50")), QVDB::eOk);
  EXPECT_TRUE(extensionOf(ref)->getContextData(ref, *scale(L"1:50"))->isDefaultContextData());
}

TEST_F(ObjectContextPE, AHatchGetsScaleDataOrViewDataByCollection) {
  QVDbHatch* hatch = add(new QVDbHatch);
  QVDbObjectContextPE* pe = extensionOf(hatch);
  // The same context serves as the new and the default one, so the ratio is 1 and the class of the
  // result is all that matters here.
  std::unique_ptr<QVDbObjectContextData> scaled(pe->createContextData(hatch, *scale(L"1:2"), *scale(L"1:2")));
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->isA(), QVDbHatchScaleContextData::desc());
  QVDbObjectContextCollection* views =
      drawing.db.objectContextManager()->contextCollection(L"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION");
  ASSERT_NE(views, nullptr);
  // The view collection knows a context of the same name, 1:2. The name can therefore not decide
  // the kind of record; the collection of the context does.
  QVDbObjectContext* view = views->getContext(L"1:2");
  ASSERT_NE(view, nullptr);
  std::unique_ptr<QVDbObjectContextData> viewed(pe->createContextData(hatch, *view, *view));
  ASSERT_NE(viewed, nullptr);
  EXPECT_EQ(viewed->isA(), QVDbHatchViewContextData::desc());
}

TEST_F(ObjectContextPE, ADecomposedReferenceIsNotComposed) {
  QVDbBlockReference* ref = reference();
  QVDbObjectContextPE* pe = extensionOf(ref);
  ASSERT_EQ(pe->addContext(ref, *scale(L"1:2")), QVDB::eOk);
  auto* data = dynamic_cast<QVDbBlkRefObjectContextData*>(pe->getContextData(ref, *scale(L"1:2")));
  // The record now says 1.0 while the reference keeps 0.0, so composing, which would copy the
  // record into the reference, would show.
  data->setRotation(1.0);
  ASSERT_EQ(mark(ref, L"AcadAnnotativeAttributeDecomposition"), QVDB::eOk);
  resbuf* kept = ref->xData(L"AcadAnnotativeAttributeDecomposition");
  // Makes sure the mark is really there before composing. xData returns a chain that the caller
  // has to release.
  ASSERT_NE(kept, nullptr);
  relRb(kept);
  pe->compose(ref);
  // The rotation of the reference is still its own, so the mark stopped the record from being
  // applied. After that, the look-up of decomposition data finds nothing on the reference.
  EXPECT_EQ(ref->rotation(), 0.0);
  EXPECT_EQ(qvdbGetDecompositionXdata(QVDbObjectImpl::getImpl(ref)), nullptr);
}

TEST_F(ObjectContextPE, TheDrawsLookUpLendsTheRecordAndGivesTextsNone) {
  QVDbMText* text = add(new QVDbMText);
  QVDbObjectContextPE* pe = extensionOf(text);
  // The record is made for the current annotation scale, so the look-up below has something to
  // find.
  ASSERT_EQ(pe->addContext(text, *drawing.db.getCANNOSCALE()), QVDB::eOk);
  qvtest::Recorder recorder(&drawing.db);
  QVDbAnnotScaleObjectContextData* found = nullptr;
  // The return value alone does not tell whether there is a record, since the single-line text
  // below gets true as well. The pointer has to be checked.
  EXPECT_TRUE(qvdbGetContextDataAndScale(&recorder.world(), text, found, nullptr, false));
  ASSERT_NE(found, nullptr);
  // The pointer is the record the text itself holds, not a copy. It is lent for the drawing and
  // must not be deleted, and the count below shows that no further record was made.
  EXPECT_EQ(found, pe->getContextData(text, *drawing.db.getCANNOSCALE()));
  EXPECT_EQ(scalesOf(text)->getDataCount(), 1u);
  // A single-line text carries no extension: its drawing gets nothing to
  // delete.
  QVDbText* single = add(new QVDbText);
  QVDbAnnotScaleObjectContextData* none = nullptr;
  EXPECT_TRUE(qvdbGetContextDataAndScale(&recorder.world(), single, none, nullptr, false));
  EXPECT_EQ(none, nullptr);
}

TEST_F(ObjectContextPE, ComposingATextOnADecompositionLayerGivesItBackItsLayerAndScale) {
  const QVDbObjectId original = drawing.addLayer(L"NOTES");
  const QVDbObjectId decomposed = decompositionLayer(original);
  // Unlike scale(), this hands over a context of its own, which the caller has to delete.
  std::unique_ptr<QVDbAnnotationScale> found(qvdbGetAnnotationScaleFromLayer(decomposed, nullptr));
  ASSERT_NE(found, nullptr);
  // Starts as true, so the false expected below must have been written by the call.
  bool temporary = true;
  found->getIsTemporaryScale(temporary);
  EXPECT_FALSE(temporary);

  // Through the extension's own adding (compose) or straight into the
  // entity's scales: the same record, the first one the default.
  for (const bool addContext : {true, false}) {
    // Both passes use the same layer, so restoring a text must leave the mark and the scale
    // information of the layer in place. In the second pass the argument is false and the text
    // still gets its layer back; for a reference, as the next test shows, false leaves the layer
    // alone.
    SCOPED_TRACE(addContext);
    QVDbMText* text = add(new QVDbMText);
    text->setLayer(decomposed);
    if (addContext)
      extensionOf(text)->compose(text);
    else
      QVDbEntityImpl::getImpl(text)->restoreAnnotativeLayer(text, false);
    EXPECT_EQ(text->layerId(), original);
    ASSERT_TRUE(extensionOf(text)->hasContext(text, *scale(L"1:2")));
    QVDbObjectContextData* record = extensionOf(text)->getContextData(text, *scale(L"1:2"));
    // The record holds the collection's own context.
    EXPECT_EQ(record->context(), scale(L"1:2"));
    EXPECT_TRUE(record->isDefaultContextData());
    // One record, whichever way was taken: composing must not add a second one beside the scale
    // that came from the layer.
    EXPECT_EQ(scalesOf(text)->getDataCount(), 1u);
    EXPECT_TRUE(QVDbEntityImpl::getImpl(text)->isAnnotative());
  }
}

// A reference restored from a decomposition layer takes its sequence end
// along; told not to restore, it and its attributes stay as they are.
TEST_F(ObjectContextPE, AReferenceRestoresItsLayerWithItsSequenceEndOnlyWhenAsked) {
  const QVDbObjectId original = drawing.addLayer(L"PARTS");
  const QVDbObjectId decomposed = decompositionLayer(original, L"PARTS_1-2");
  for (const bool restore : {true, false}) {
    SCOPED_TRACE(restore);
    QVDbBlockReference* ref = reference();
    auto* attribute = new QVDbAttribute;
    attribute->setTag(L"TAG");
    ASSERT_EQ(ref->appendAttribute(attribute), QVDB::eOk);
    // The id is taken while the attribute is open and serves to open it again after both objects
    // have been closed.
    const QVDbObjectId attributeId = attribute->objectId();
    ASSERT_EQ(ref->setLayer(decomposed), QVDB::eOk);
    ASSERT_EQ(attribute->setLayer(decomposed), QVDB::eOk);
    // Everything is closed and then opened for write by id, so that the restoring works on objects
    // in the state in which they come from the database.
    attribute->close();
    ref->close();
    auto* opened = ref->objectId().openObject<QVDbBlockReference>(QVDB::kForWrite);
    ASSERT_NE(opened, nullptr);
    auto* impl = dynamic_cast<QVDbBlockReferenceImpl*>(QVDbObjectImpl::getImpl(opened));
    ASSERT_NE(impl, nullptr);
    // The sequence end is an entity of its own that closes the list of attributes. It is reached
    // through the implementation, which keeps its id.
    auto* seqEnd = dynamic_cast<QVDbEntity*>(impl->seqEndId().openObject(QVDB::kForWrite));
    ASSERT_NE(seqEnd, nullptr);
    // Put on the decomposition layer by hand, so that its way back can be told apart from a
    // sequence end that was on the original layer from the start.
    ASSERT_EQ(seqEnd->setLayer(decomposed), QVDB::eOk);
    impl->restoreAnnotativeLayer(opened, restore);
    EXPECT_EQ(opened->layerId(), restore ? original : decomposed);
    EXPECT_EQ(seqEnd->layerId(), restore ? original : decomposed);
    // The scale goes with the layer: when the layer is not restored, the reference must not gain
    // the scale 1:2 either.
    EXPECT_EQ(extensionOf(opened)->hasContext(opened, *scale(L"1:2")), restore);

    auto* attributeOpened = attributeId.openObject<QVDbAttribute>(QVDB::kForWrite);
    ASSERT_NE(attributeOpened, nullptr);
    QVDbEntityImpl* attributeImpl = QVDbEntityImpl::getImpl(attributeOpened);
    // The attribute has a call of its own that takes just the flag. Its layer is checked after
    // this call and not after the one on the reference.
    attributeImpl->restoreAnnotativeLayer(restore);
    EXPECT_EQ(attributeOpened->layerId(), restore ? original : decomposed) << "the attribute";
  }
}

// The load conversion gives a hatch and a dimension on a decomposition layer
// back their own layer (and the hatch the layer's scale), unless the read
// marked the object as recomposed.
TEST_F(ObjectContextPE, AHatchAndADimensionOnADecompositionLayerAreRestoredOnLoad) {
  const QVDbObjectId original = drawing.addLayer(L"NOTES");
  const QVDbObjectId decomposed = decompositionLayer(original);
  struct Case {
    const char* what;
    // A plain function pointer, which a lambda without captures converts to. The casts give both
    // lambdas the same return type, QVDbEntity*.
    QVDbEntity* (*make)();
  };
  const Case kinds[] = {{"hatch", [] { return static_cast<QVDbEntity*>(new QVDbHatch); }},
                        {"dimension", [] { return static_cast<QVDbEntity*>(new QVDbRotatedDimension); }}};
  for (const Case& kind : kinds) {
    for (const bool recomposed : {false, true}) {
      SCOPED_TRACE(std::string(kind.what) + (recomposed ? ", recomposed" : ""));
      QVDbEntity* entity = add(kind.make());
      ASSERT_EQ(entity->setLayer(decomposed), QVDB::eOk);
      if (recomposed)
        QVDbDatabaseImpl::getImpl(&drawing.db)->addToRecompose(entity->objectId());
      // The mark for recomposing is looked at during this call, so the entity must have been added
      // to the list before it.
      QVDbObjectImpl::getImpl(entity)->convertOnLoad(entity, QVDB::kDwg, QVDB::kDHL_1032);
      EXPECT_EQ(entity->layerId(), recomposed ? decomposed : original);
      // A hatch takes the layer's scale too; a dimension carries no extension.
      if (QVDbObjectContextPE* extension = extensionOf(entity)) {
        // The hatch gains the scale exactly when its layer was restored. For the dimension the
        // condition above is false, because it has no extension, and the layer is all that is
        // checked.
        EXPECT_EQ(extension->hasContext(entity, *scale(L"1:2")), !recomposed);
      }
    }
  }
}

// The load conversion of an annotative reference composes it: its default
// record stands for the stored fields, and without a record of its kind it
// gains the current annotation scale. A reference of a block that is not
// annotative gains nothing.
TEST_F(ObjectContextPE, AnAnnotativeReferenceIsComposedOnLoad) {
  struct Case {
    const char* what;
    bool annotative;
    bool withRecord;
    // The rotation expected after the conversion. The reference is made with 0.0, so 1.0 can come
    // only from its record.
    double rotation;
    // With a record of its own for 1:2 the reference gains no second one for the current scale, so
    // the count stays 1. Without one it goes from 0 to 1, and for a plain block it stays 0.
    unsigned records;
  };
  const Case cases[] = {{"annotative with its record", true, true, 1.0, 1},
                        {"annotative without a record", true, false, 0.0, 1},
                        {"not annotative", false, false, 0.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come before reference(), which inserts whatever block is set at that time.
    block = drawing.addBlock(c.annotative ? L"TAG" : L"PLAIN");
    if (c.annotative)
      annotativeBlock();
    QVDbBlockReference* ref = reference();
    QVDbObjectContextPE* pe = extensionOf(ref);
    if (c.withRecord) {
      ASSERT_EQ(pe->addContext(ref, *scale(L"1:2")), QVDB::eOk);
      auto* data = dynamic_cast<QVDbBlkRefObjectContextData*>(pe->getContextData(ref, *scale(L"1:2")));
      ASSERT_NE(data, nullptr);
      // Changes the record but not the reference, so that the two differ until the conversion
      // composes them.
      data->setRotation(1.0);
    }
    QVDbObjectImpl::getImpl(ref)->convertOnLoad(ref, QVDB::kDwg, QVDB::kDHL_1032);
    EXPECT_DOUBLE_EQ(ref->rotation(), c.rotation);
    QVDbContextDataSubManager* scales = scalesOf(ref);
    // A reference that never got a scale may have no sub-manager at all, which counts as no
    // records.
    EXPECT_EQ(scales != nullptr ? scales->getDataCount() : 0u, c.records);
    if (c.annotative && !c.withRecord) {
      // Tells which scale was gained: the one current in the drawing.
      EXPECT_TRUE(pe->hasContext(ref, *drawing.db.cannoscale()));
    }
  }
}

}  // namespace
