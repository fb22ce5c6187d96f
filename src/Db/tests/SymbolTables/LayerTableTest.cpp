// Layers: the record's state and switches, hidden layers, descriptions, the
// drawing attributes and traits a layer hands to a vectorizer, the iterator's
// skipping, and the layer lookups of the database and the utilities.
#include <QV/Base/GiDrawable.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableIterator.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Gi/GiBaseVectorizer.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiLayerTraitsData.h>
#include <QV/Logger/Log.h>

#include "QvLogCapture.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "support/TableDrawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::TableDrawing;

// Runs the callable and reduces its outcome to one string, so a single EXPECT_EQ checks both that
// something was thrown and what it said. Only types derived from std::exception are turned into
// text; anything else passes through to the test framework. A call that returns normally gives the
// fixed text at the end, which then shows up in the failure message.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

class Layers : public ::testing::Test {
 protected:
  QVDbLayerTableRecord* add(const wchar_t* name) { return drawing.layer(drawing.addLayer(name)); }
  // Reads from wherever the iterator stands and leaves it done, so a second walk over the same
  // iterator needs a start() first. A step that yields no record still adds a "?", which keeps the
  // size of the result equal to the number of steps.
  std::vector<QVDB::String> walk(QVDbLayerTableIterator* it) {
    std::vector<QVDB::String> names;
    for (; !it->done(); it->step()) {
      QVDbLayerTableRecord* record = nullptr;
      EXPECT_EQ(it->getRecord(record), QVDB::eOk);
      names.push_back(record ? record->getName() : QVDB::String(L"?"));
    }
    return names;
  }
  TableDrawing drawing;
};

TEST_F(Layers, ANewLayerHasTheDefaultsAndTakesContinuousOnFirstAsk) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  // The implementation object shows the values as stored, while the public getters may work them
  // out. Weight index 31, for instance, comes back from lineWeight() as kLnWtByLwDefault.
  QVDbLayerTableRecordImpl* impl = QVDbLayerTableRecordImpl::getImpl(layer);
  EXPECT_EQ(layer->color().colorMethod(), QVCmEntityColor::kByACI);
  EXPECT_EQ(layer->color().colorIndex(), 7);
  EXPECT_EQ(impl->lineWeightIndex(), 31);
  EXPECT_EQ(layer->lineWeight(), QVDB::kLnWtByLwDefault);
  EXPECT_TRUE(layer->isPlottable());
  EXPECT_FALSE(layer->isOff());
  EXPECT_FALSE(layer->isFrozen());
  EXPECT_FALSE(layer->isLocked());
  EXPECT_TRUE(impl->isInUse());
  // The order of these three checks matters. The stored id starts out null, and it is
  // linetypeObjectId() that looks up the continuous linetype and stores it. Asking for the
  // linetype first would make the null check fail.
  EXPECT_TRUE(impl->storedLinetypeId().isNull());
  EXPECT_EQ(layer->linetypeObjectId(), drawing.continuous);
  EXPECT_EQ(impl->storedLinetypeId(), drawing.continuous);
  // Outside a database nothing stands in for the linetype.
  QVDbLayerTableRecord loose;
  EXPECT_TRUE(loose.linetypeObjectId().isNull());
}

TEST_F(Layers, SwitchesKeepTheirOwnBits) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  // Kept by value before the layer is turned off, to show that the off state does not leak into
  // the colour that color() reports.
  const QVCmColor before = layer->color();
  layer->setIsOff(true);
  EXPECT_TRUE(layer->isOff());
  EXPECT_EQ(layer->color(), before);
  EXPECT_EQ(layer->setIsFrozen(true), QVDB::eOk);
  layer->setIsLocked(true);
  QVDbLayerTableRecordImpl* impl = QVDbLayerTableRecordImpl::getImpl(layer);
  // The layer is off, frozen and locked here, and the low four bits read 0x05: 0x01 for frozen
  // plus 0x04 for locked. Off has no bit among them. Thawing must clear just 0x01, which leaves
  // 0x04.
  EXPECT_EQ(impl->flags() & 0x0F, 0x05);
  layer->setIsFrozen(false);
  EXPECT_TRUE(layer->isLocked());
  EXPECT_EQ(impl->flags() & 0x0F, 0x04);
  // The layer is still off at this point. With true the off state is folded into the sign, so
  // colour 7 becomes -7; with false the plain index comes back.
  EXPECT_EQ(impl->getLayerColorIndex(true), -7);
  EXPECT_EQ(impl->getLayerColorIndex(false), 7);
}

// The name overrides the stored flag. It is compared as a whole and without regard to case, so
// "defpoints" reports false although true was stored, while "Defpoints2" keeps its stored true.
// Bit 0x100000 of the drawing flags has to follow isPlottable() and not the stored flag.
TEST_F(Layers, DefpointsIsNeverPlottable) {
  struct Case {
    const wchar_t* name;
    bool stored;
    bool plottable;
  };
  const Case cases[] = {
      {L"DEFPOINTS", true, false}, {L"defpoints", true, false}, {L"Defpoints2", true, true}, {L"Walls", false, false}};
  for (const Case& c : cases) {
    QVDbLayerTableRecord* layer = add(c.name);
    QVDbLayerTableRecordImpl::getImpl(layer)->setPlottableFlag(c.stored);
    EXPECT_EQ(layer->isPlottable(), c.plottable);
    QVGiLayerTraitsTake traits;
    QVGiLayerTraits& side = traits;
    const unsigned flags = layer->setAttributes(&side);
    EXPECT_EQ((flags & 0x100000) != 0, c.plottable);
  }
}

// The hidden state lives in the name itself. Hiding "Walls" renames it to "*Walls", hiding it
// again must not add a second star, and showing it takes the star off. Each change is a rename, so
// the table has to find the layer under the new name, in any case, and no longer under the old
// one.
TEST_F(Layers, HidingPutsAStarInFrontAndTheTableFindsTheNewName) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  EXPECT_EQ(layer->setIsHidden(true), QVDB::eOk);
  EXPECT_EQ(layer->getName(), L"*Walls");
  EXPECT_TRUE(layer->isHidden());
  layer->setIsHidden(true);
  EXPECT_EQ(layer->getName(), L"*Walls");
  QVDbObjectId found;
  EXPECT_EQ(drawing.layers()->getAt(L"*walls", found), QVDB::eOk);
  EXPECT_EQ(found, layer->objectId());
  layer->setIsHidden(false);
  EXPECT_EQ(layer->getName(), L"Walls");
  EXPECT_EQ(drawing.layers()->getAt(L"WALLS", found), QVDB::eOk);
  EXPECT_FALSE(drawing.layers()->has(L"*Walls"));
  QVDbLayerTableRecord unnamed;
  EXPECT_FALSE(unnamed.isHidden());
  // Showing "*" alone would need an empty name.
  QVDbLayerTableRecord star;
  star.setName(L"*");
  EXPECT_THROW(star.setIsHidden(false), std::logic_error);
}

TEST_F(Layers, DescriptionLivesInTheLayersExtendedData) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  // Given a recognisable value because reading a layer without a description succeeds and leaves
  // the argument as it was. Callers cannot tell a missing description from the status alone.
  QVDB::String text(L"untouched");
  EXPECT_EQ(layer->description(text), QVDB::eOk);
  EXPECT_EQ(text, L"untouched");
  EXPECT_EQ(layer->setDescription(QVDB::String(L"T")), QVDB::eOk);
  EXPECT_EQ(layer->description(text), QVDB::eOk);
  EXPECT_EQ(text, L"T");
  EXPECT_EQ(layer->setDescription(QVDB::String(L"U")), QVDB::eOk);
  // The caller owns the chain that xData() returns, hence relRb as the deleter. The chain holds
  // the application name under 1001 and two strings under 1000, of which the second is the
  // description. After setting "T" and then "U" there are still three items, so the second call
  // replaced the text instead of appending to it.
  std::unique_ptr<resbuf, void (*)(resbuf*)> chain(layer->xData(L"AcAecLayerStandard"), relRb);
  std::vector<std::wstring> items;
  for (const resbuf* rb = chain.get(); rb != nullptr; rb = rb->next)
    items.push_back(std::to_wstring(rb->restype) + L" " + ResBufHelper::getString(rb)->c_str());
  EXPECT_EQ(items, (std::vector<std::wstring>{L"1001 AcAecLayerStandard", L"1000 ", L"1000 U"}));
  QVDbObjectId app;
  // Nothing in the test registers this application name, yet an id must be found for it after
  // setDescription() has run.
  EXPECT_NO_THROW(app = QVSymbolUtilities::getRegAppId(QVDB::String(L"AcAecLayerStandard"), &drawing.db));
  EXPECT_FALSE(app.isNull());

  // Extended data with one text gets the description after it.
  QVDbLayerTableRecord* one = add(L"One");
  // Builds by hand a chain with a single string after the application name. That string sits in
  // the first place, so the description must go in behind it and must not overwrite it.
  resbuf* data = newRb(1001);
  ResBufHelper::setString(data, QVDB::String(L"AcAecLayerStandard"));
  data->next = newRb(1000);
  ResBufHelper::setString(data->next, QVDB::String(L"first"));
  one->setXData(data);
  // The chain is freed before the record is used again, so setXData() must not leave the record
  // depending on the caller's nodes.
  relRb(data);
  one->setDescription(QVDB::String(L"second"));
  one->description(text);
  EXPECT_EQ(text, L"second");

  QVDbLayerTableRecord loose;
  // Without a database the call is refused, and the refusal must leave no extended data behind.
  EXPECT_EQ(loose.setDescription(QVDB::String(L"T")), QVDB::eNoDatabase);
  EXPECT_EQ(loose.xData(L"AcAecLayerStandard"), nullptr);
}

// One layer's name and switches with the complete flag word expected from setAttributes(). The
// whole word is compared, so an extra bit fails as surely as a missing one.
struct AttributeCase {
  const wchar_t* name;
  bool frozen;
  bool off;
  bool locked;
  bool plottable;
  unsigned flags;
};

TEST_F(Layers, DrawingAttributesCarryTheSwitches) {
  // The first two rows differ only in plottable, which ties 0x100000 to it; the third adds locked
  // and with it 0x200000, giving 0x300000. The bits 0x20000, 0x40000 and 0x80000 are tested
  // together, for a layer named "0" that is both frozen and off. With no switch set the result is
  // 0.
  const AttributeCase cases[] = {
      {L"0", true, true, false, true, 0x20000 | 0x40000 | 0x80000 | 0x100000},
      {L"0", true, true, false, false, 0x20000 | 0x40000 | 0x80000},
      {L"Walls", false, false, true, true, 0x100000 | 0x200000},
      {L"Walls", false, false, false, false, 0},
  };
  for (const AttributeCase& c : cases) {
    // A record outside any database, so the flags must be worked out from the record alone.
    QVDbLayerTableRecord layer;
    layer.setName(c.name);
    layer.setIsFrozen(c.frozen);
    layer.setIsOff(c.off);
    layer.setIsLocked(c.locked);
    QVDbLayerTableRecordImpl::getImpl(&layer)->setPlottableFlag(c.plottable);
    QVGiLayerTraitsTake traits;
    QVGiLayerTraits& side = traits;
    EXPECT_EQ(layer.setAttributes(&side), c.flags) << Log::wconv(c.name);
    // With no traits to fill the result is 0, whatever the switches say.
    EXPECT_EQ(layer.setAttributes(nullptr), 0u);
  }
}

TEST_F(Layers, LayerTraitsTakeColourLinetypeAndWeight) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  QVCmColor red;
  red.setColorIndex(1);
  layer->setColor(red);
  // The weight is stored as an index and handed out as an enum value: index 13 must arrive in the
  // traits as kLnWt060.
  QVDbLayerTableRecordImpl::getImpl(layer)->setLineWeightIndex(13);
  QVGiLayerTraitsTake traits;
  // The layer writes through the base interface, and the test then reads the collected values from
  // the fields of the derived object.
  QVGiLayerTraits& side = traits;
  layer->setAttributes(&side);
  EXPECT_EQ(traits.m_color.colorIndex(), 1);
  // No linetype was set on this layer, so the continuous one must come from the lookup that
  // setAttributes() sets off.
  EXPECT_EQ(traits.m_linetype, drawing.continuous);
  EXPECT_EQ(traits.m_lineWeight, QVDB::kLnWt060);
  // Traits of another kind only get the flags.
  struct EntityTraits : QVGiSubEntityTraits_ {
    // Counts calls instead of storing the id, so even a single linetype passed to traits that are
    // not layer traits would be noticed.
    void setLineType(QVDbObjectId) override { ++touched; }
    int touched = 0;
  } entity;
  EXPECT_EQ(layer->setAttributes(&entity), 0x100000u);
  EXPECT_EQ(entity.touched, 0);
}

// A context that opens the drawing's objects, and an entity on a layer.
class DrawingContext : public QVGiDefaultContext {
 public:
  QVDbDatabase* database() const override { return nullptr; }
  bool isBoundaryClipping() const override { return false; }
  bool isPlotGeneration() const override { return plotting; }
  bool isPsOut() const override { return false; }
  unsigned int paletteBackground() const override { return 0; }
  void setPaletteBackground(unsigned int) override {}
  // This is how the vectorizer gets from a layer id to the layer record. An object that is not a
  // drawable gives null through the dynamic_cast.
  QVGiDrawable* openDrawable(QVDbObjectId id) override { return dynamic_cast<QVGiDrawable*>(id.openObject()); }
  // Differs from the kLnWt211 expected of the layer below, so falling back to the default weight
  // would not go unnoticed.
  QVDB::LineWeight defaultLineWeight() const override { return QVDB::kLnWt025; }
  // Public and changeable, so one context can serve both the plotting and the on-screen cases.
  bool plotting = false;
};

class Vectorizer : public QVGiBaseVectorizerImpl {
 public:
  explicit Vectorizer(QVGiContext* context) { setContext(context); }
  bool pline(const QVDbPolyline&, unsigned, unsigned) override { return false; }
};

// A minimal entity that leaves its appearance to its layer: colour index 256 and kLnWtByLayer both
// mean "by layer". Whatever concrete colour or weight shows up after drawing must therefore have
// been taken from the layer record.
class OnLayer : public QVGiDrawable {
 public:
  explicit OnLayer(QVDbObjectId layer) : m_layer(layer) {}
  QVGsNode* gsNode() const override { return nullptr; }
  std::uint64_t id() const override { return 0x2A; }
  bool isPersistent() const override { return true; }
  void setGsNode(QVGsNode*) override {}
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override {
    auto* entity = static_cast<QVGiSubEntityTraits*>(traits);
    entity->setLayer(m_layer);
    entity->setColor(static_cast<unsigned short>(256));
    entity->setLineWeight(QVDB::kLnWtByLayer);
    return 1;
  }
  // Draws exactly one segment, so the number of entities in the metafile tells whether the layer
  // let the drawing through.
  bool subWorldDraw(QVGiWorldDraw* draw) override {
    const QVGePoint3d line[2] = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0)};
    draw->geometry().worldLine(line);
    return true;
  }
  void subViewportDraw(QVGiViewportDraw*) override {}

 private:
  QVDbObjectId m_layer;
};

TEST_F(Layers, ByLayerTraitsOfADrawnEntityComeFromItsLayer) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  layer->setColor(QVCmColor(QVCmEntityColor(10, 20, 30)));
  // Index 23 must come out as kLnWt211. Colour, weight and linetype are all moved off the
  // defaults, so untouched traits cannot pass for resolved ones.
  QVDbLayerTableRecordImpl::getImpl(layer)->setLineWeightIndex(23);
  const QVDbObjectId dashed = drawing.addLinetype(L"DASHED");
  QVDbLayerTableRecordImpl::getImpl(layer)->setLinetype(dashed, false);
  DrawingContext context;
  {
    Vectorizer vectorizer(&context);
    OnLayer entity(layer->objectId());
    EXPECT_TRUE(vectorizer.draw(&entity));
    ASSERT_EQ(vectorizer.metafile().entities().size(), 1u);
    const QVGiLayerTraitsTake& traits = vectorizer.effectiveLayerTraits();
    EXPECT_EQ(traits.flags(), 0x100000u);
    EXPECT_EQ(traits.m_color, QVCmEntityColor(10, 20, 30));
    EXPECT_EQ(traits.m_linetype, dashed);
    EXPECT_EQ(traits.m_lineWeight, QVDB::kLnWt211);
    // What the entity set by layer is what is recorded.
    EXPECT_EQ(vectorizer.effectiveTraits().trueColor(), QVCmEntityColor(10, 20, 30));
    EXPECT_EQ(vectorizer.effectiveTraits().lineWeight(), QVDB::kLnWt211);
  }
  // The last two rows hold the same layer state and differ only in the context: a layer that is
  // not plottable is left out while plotting but still drawn on screen.
  struct Case {
    const char* what;
    bool frozen;
    bool off;
    bool plottable;
    bool plotting;
    bool drawn;
  };
  const Case cases[] = {
      {"frozen", true, false, true, false, false},
      {"off", false, true, true, false, false},
      {"not plotted while plotting", false, false, false, true, false},
      {"not plotted on screen", false, false, false, false, true},
  };
  for (const Case& c : cases) {
    // Layer and context are shared by the cases, so each one sets all three switches and the
    // plotting flag. Otherwise the frozen state of the first row would suppress the later ones.
    // The vectorizer is new each time, which starts the metafile empty.
    layer->setIsFrozen(c.frozen);
    layer->setIsOff(c.off);
    QVDbLayerTableRecordImpl::getImpl(layer)->setPlottableFlag(c.plottable);
    context.plotting = c.plotting;
    Vectorizer vectorizer(&context);
    OnLayer entity(layer->objectId());
    vectorizer.draw(&entity);
    EXPECT_EQ(vectorizer.metafile().entities().size(), c.drawn ? 1u : 0u) << c.what;
  }
}

TEST_F(Layers, IteratorStepsOverHiddenLayersWhenTold) {
  add(L"0");
  add(L"*ADSK_CONSTRAINTS");
  const QVDbObjectId third = drawing.addLayer(L"Third");
  QVDbLayerTableIterator* it = nullptr;
  drawing.layers()->newIterator(it);
  std::unique_ptr<QVDbLayerTableIterator> owned(it);
  EXPECT_FALSE(it->getSkipHidden());
  EXPECT_EQ(walk(it).size(), 3u);
  // The flag alone does not move the iterator, and the walk above left it at the end; start() is
  // what begins the filtered pass.
  it->setSkipHidden(true);
  it->start();
  EXPECT_EQ(walk(it), (std::vector<QVDB::String>{QVDB::String(L"0"), QVDB::String(L"Third")}));
  EXPECT_EQ(it->seek(third), QVDB::eOk);
  QVDbObjectId id;
  it->getRecordId(id);
  EXPECT_EQ(id, third);
  QVDbObjectId hidden;
  drawing.layers()->getAt(L"*ADSK_CONSTRAINTS", hidden);
  // While hidden layers are skipped, seeking one fails as if it were not in the table, and the
  // iterator ends up done instead of staying on the third layer. The same id is found once
  // skipping is off.
  EXPECT_EQ(it->seek(hidden), QVDB::eRecordNotInTable);
  EXPECT_TRUE(it->done());
  it->setSkipHidden(false);
  EXPECT_EQ(it->seek(hidden), QVDB::eOk);

  // A last hidden layer ends the walk; backwards too.
  add(L"*LAST");
  it->setSkipHidden(true);
  it->start();
  EXPECT_EQ(walk(it).size(), 2u);
  // Starting from the far end, the iterator has to pass over "*LAST" at once and stand on the
  // third layer.
  it->start(false, true);
  it->getRecordId(id);
  EXPECT_EQ(id, third);

  // Reconciled layers cannot be told yet.
  it->setSkipReconciled(true);
  EXPECT_THROW(it->start(), std::logic_error);
}

TEST_F(Layers, NewIteratorReplacesTheOneItIsGiven) {
  add(L"0");
  QVDbLayerTableIterator* it = nullptr;
  drawing.layers()->newIterator(it);
  // Set on the first iterator so that a false read later proves the second one starts with its own
  // defaults.
  it->setSkipHidden(true);
  EXPECT_EQ(drawing.layers()->newIterator(it), QVDB::eOk);
  // Ownership is taken only after the second call. That call replaces the pointer, and a
  // unique_ptr made earlier would still hold the first iterator.
  std::unique_ptr<QVDbLayerTableIterator> owned(it);
  EXPECT_NE(it, nullptr);
  EXPECT_FALSE(it->getSkipHidden());
  // A marker address that is only compared and never dereferenced. With one layer, a single step
  // reaches the end, and getRecord() must then report eOutOfRange and leave the pointer alone.
  QVDbLayerTableRecord* record = reinterpret_cast<QVDbLayerTableRecord*>(0x1);
  it->step();
  EXPECT_EQ(it->getRecord(record), QVDB::eOutOfRange);
  EXPECT_EQ(record, reinterpret_cast<QVDbLayerTableRecord*>(0x1));
  // The base's iterator of a layer table is a layer iterator too.
  QVDbSymbolTableIterator* plain = nullptr;
  // Going through the base class selects its own newIterator(), which takes the general iterator
  // pointer.
  QVDbSymbolTable* table = drawing.layers();
  table->newIterator(plain);
  std::unique_ptr<QVDbSymbolTableIterator> ownedPlain(plain);
  EXPECT_NE(dynamic_cast<QVDbLayerTableIterator*>(plain), nullptr);
}

TEST_F(Layers, TypedLookupGivesNullForAMissingName) {
  add(L"Walls");
  // Unlike getRecord() past the end, a failed typed lookup overwrites the pointer, so the marker
  // must turn into null. A successful one ignores case but returns the record with its name as
  // first written.
  QVDbLayerTableRecord* record = reinterpret_cast<QVDbLayerTableRecord*>(0x1);
  EXPECT_EQ(drawing.layers()->getAt(L"Doors", record, QVDB::kForRead), QVDB::eKeyNotFound);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(drawing.layers()->getAt(L"walls", record, QVDB::kForRead), QVDB::eOk);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getName(), L"Walls");
}

// The first request makes the layer, and later ones find it in any case. An unusable name such as
// "." gives a null id and must leave no record behind, and a null database gives a null id too.
// Note that getLayerId() takes its arguments in the opposite order.
TEST_F(Layers, LayerIdCreatesAMissingLayerOnce) {
  const QVDbObjectId made = QVSymbolUtilities::layerId(&drawing.db, QVDB::String(L"Doors"));
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(QVSymbolUtilities::layerId(&drawing.db, QVDB::String(L"DOORS")), made);
  EXPECT_TRUE(QVSymbolUtilities::layerId(&drawing.db, QVDB::String(L".")).isNull());
  EXPECT_FALSE(drawing.layers()->has(L"."));
  EXPECT_EQ(QVSymbolUtilities::getLayerId(QVDB::String(L"doors"), &drawing.db), made);
  EXPECT_TRUE(QVSymbolUtilities::layerId(nullptr, QVDB::String(L"Doors")).isNull());
}

// With false the call only looks; with true it also creates. Once the layer exists, both forms
// give the same id.
TEST_F(Layers, DefpointsIsMadeOnlyWhenAskedFor) {
  EXPECT_TRUE(drawing.db.getLayerDefpointsId(false).isNull());
  EXPECT_FALSE(drawing.layers()->has(L"Defpoints"));
  const QVDbObjectId made = drawing.db.getLayerDefpointsId(true);
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(drawing.db.getLayerDefpointsId(true), made);
  EXPECT_EQ(drawing.db.getLayerDefpointsId(false), made);
  // An erased cached layer is looked up again.
  drawing.layer(made)->erase(true);
  // The first layer is erased by now, so returning its id would hand out a dead record; a
  // different, valid id is expected.
  const QVDbObjectId again = drawing.db.getLayerDefpointsId(true);
  EXPECT_NE(again, made);
  EXPECT_FALSE(again.isNull());

  TableDrawing other;
  const QVDbObjectId existing = other.addLayer(L"DEFPOINTS");
  // A layer already in the table is found without permission to create, and in spite of its
  // capitals.
  EXPECT_EQ(other.db.getLayerDefpointsId(false), existing);
  QVDbDatabase empty(false, false);
  // A database built with both arguments false makes the lookup throw, where a drawing that merely
  // lacks the layer gives a null id.
  EXPECT_EQ(thrownText([&] { empty.getLayerDefpointsId(false); }), "File needs recovery.");
}

TEST_F(Layers, TheDatabaseFindsItsStandardRecords) {
  // The fixture's drawing starts without layer "0". This early null answer must not stick, because
  // the layer added next has to be found.
  EXPECT_TRUE(drawing.db.layerZero().isNull());
  const QVDbObjectId zero = drawing.addLayer(L"0");
  EXPECT_EQ(drawing.db.layerZero(), zero);
  EXPECT_EQ(drawing.db.getLinetypeByLayerId(), drawing.byLayer);
  EXPECT_EQ(drawing.db.getLinetypeByBlockId(), drawing.byBlock);
  EXPECT_EQ(drawing.db.getLinetypeContinuousId(), drawing.continuous);
  QVDbDatabase empty(false, false);
  EXPECT_EQ(thrownText([&] { empty.layerZero(); }), "File needs recovery.");
  EXPECT_EQ(thrownText([&] { empty.getLinetypeContinuousId(); }), "File needs recovery.");
}

TEST_F(Layers, LayerIdByIndexReadsTheTablesSlots) {
  const QVDbObjectId first = drawing.addLayer(L"0");
  const QVDbObjectId second = drawing.addLayer(L"Walls");
  // A linetype id, so that a returned fallback can never be mistaken for one of the layers.
  const QVDbObjectId fallback = drawing.continuous;
  EXPECT_EQ(QVDbUtils::layerIdByIndex(0, &drawing.db, fallback), first);
  EXPECT_EQ(QVDbUtils::layerIdByIndex(1, &drawing.db, fallback), second);
  // Two layers fill slots 0 and 1, so 2 is the first index past the end. It gives the fallback, as
  // do a negative index and a null database.
  EXPECT_EQ(QVDbUtils::layerIdByIndex(2, &drawing.db, fallback), fallback);
  EXPECT_EQ(QVDbUtils::layerIdByIndex(-1, &drawing.db, fallback), fallback);
  EXPECT_EQ(QVDbUtils::layerIdByIndex(0, nullptr, fallback), fallback);
  EXPECT_EQ(QVDbUtils::symbolTableRecordIndex(drawing.layers(), second), 1);
}

TEST_F(Layers, OperationsThatAreNotImplementedNameThemselves) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  struct Case {
    const char* operation;
    std::function<void()> call;
  };
  // The lambdas capture by reference and run only in the loop below, while the layer is still in
  // scope. Since setLineWeight() and setIsPlottable() throw, the other tests set those values
  // through the implementation object.
  const Case cases[] = {
      {"isRecounciled", [&] { layer->isRecounciled(); }},
      {"setLineWeight", [&] { layer->setLineWeight(QVDB::kLnWt050); }},
      {"setIsPlottable", [&] { layer->setIsPlottable(false); }},
      {"plotStyleName", [&] { layer->plotStyleName(); }},
      {"transparency", [&] { layer->transparency(); }},
      {"removeViewportOverrides", [&] { layer->removeViewportOverrides(QVDbObjectId()); }},
      {"isHidden", [&] { QVDbLayerTableRecord::isHidden(layer->objectId()); }},
      {"generateUsageData", [&] { drawing.layers()->generateUsageData(); }},
  };
  for (const Case& c : cases) {
    // Each call must log exactly one line to "dev". Without clearing first, the lines would add up
    // and the second case would already see two.
    qvtest::clearLoggedLines();
    EXPECT_EQ(thrownText(c.call), std::string("The method or operation '") + c.operation + "' is not implemented.");
    EXPECT_EQ(qvtest::loggedLines("dev").size(), 1u) << c.operation;
  }
}

// A layer that was never marked counts as not reconciled. Setting false after true has to change
// the stored item, since the state is read back through the same object.
TEST_F(Layers, ReconciledStateIsTheFirstItemOfItsXrecord) {
  QVDbLayerTableRecordImpl* impl = QVDbLayerTableRecordImpl::getImpl(add(L"Walls"));
  EXPECT_FALSE(impl->isReconciled());
  EXPECT_EQ(impl->setIsReconciled(true), QVDB::eOk);
  EXPECT_TRUE(impl->isReconciled());
  impl->setIsReconciled(false);
  EXPECT_FALSE(impl->isReconciled());
}

}  // namespace
