// The common data of entities in DWG records: the field sequence of every
// version the format distinguishes, written through a recording filer and
// through the record streams and read back, the entity mode, the links of old
// entity lists, the colour forms, the linetype, material and plot-style
// flags, the other filers' fixed sequence, and damaged values read from files.
#include <QV/Db/DbColor.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DwgStreams.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "support/EntityDrawing.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingTraits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::EntityDrawing;
using qvtest::RecordingDwgFiler;
using qvtest::TestEntity;
using qvtest::handleText;
using Lines = std::vector<std::string>;

// The expected line for a hard pointer, spelled as the recording filer spells it, so that tests
// compare whole records as plain text.
std::string hard(const QVDbObjectId& id) { return "HardPointerId " + handleText(id); }
std::string soft(const QVDbObjectId& id) { return "SoftPointerId " + handleText(id); }

// An entity of every common property that a file can hold.
struct FullEntity {
  // What full() returns: the entity, its implementation object and the ids set on it. styles[i] is
  // the visual style passed with index i. full() leaves book null.
  TestEntity* entity;
  QVDbEntityImpl* impl;
  QVDbObjectId layer, linetype, material, plotStyle, book;
  QVDbObjectId styles[3];
};

// Each test gets a drawing of its own, so layers, linetypes and objects that one test adds or
// erases do not reach another.
class EntityDwg : public ::testing::Test {
 protected:
  // Gives every property a value that differs from what a new entity has, so that a field lost or
  // read out of place shows up. The later expectations repeat these values as literals; a change
  // here has to be made there too.
  FullEntity full() {
    FullEntity f{};
    f.entity = drawing.addEntity();
    f.impl = drawing.impl(f.entity);
    f.layer = drawing.addLayer(L"WALLS");
    f.linetype = drawing.addLinetype(L"DASHED");
    f.material = drawing.addObject();
    f.plotStyle = drawing.addObject();
    for (QVDbObjectId& style : f.styles)
      style = drawing.addObject();
    f.impl->setLayer(f.layer, false);
    f.impl->setLinetype(f.linetype, false);
    // As a colour word this is 0xC2123456: the method byte C2 above the three colour bytes.
    // Versions before 24 hold just the colour index that lookUpACI gives for it.
    f.impl->setColor(QVCmColor(QVCmEntityColor(0x12, 0x34, 0x56)), false);
    // The top byte 02 matters: a transparency word without it, such as 0x00FFFFFF, is not filed.
    f.impl->setTransparency(QVCmTransparency(0x0200004Du), false);
    f.impl->setLinetypeScale(2.5, false);
    f.impl->setMaterial(f.material, false);
    f.impl->setShadowFlags(2);
    f.impl->setPlotStyleName(QVDB::kPlotStyleNameById, f.plotStyle, false);
    for (int i = 0; i < 3; ++i)
      f.impl->setVisualStyle(f.styles[i], i, false);
    f.impl->subSetVisibility(QVDB::kInvisible, false);
    f.impl->setLineWeight(QVDB::kLnWt050, false);
    return f;
  }
  // Runs dwgOutFields into a recording filer and returns one line of text per item. The version
  // comes from the controller, which has to be set before the call because the fields written
  // depend on it.
  Lines written(QVDbEntityImpl* impl, int version, QVDB::FilerType type = QVDB::kFileFiler) {
    RecordingDwgFiler filer(type);
    filer.setController(&drawing.controller(version));
    EXPECT_EQ(impl->dwgOutFields(&filer), QVDB::eOk);
    return filer.lines();
  }
  // What follows the entity mode and the object's references of an entity
  // of a standard block.
  Lines afterObject(QVDbEntityImpl* impl, int version) {
    Lines lines = written(impl, version);
    // Under a standard block the head is two mode bits, the reactor count and one item for the
    // extension dictionary, which makes four; from version 30 one more bit follows. An entity with
    // another owner writes an owner pointer as well, so this offset does not fit it.
    const size_t object = version >= 30 ? 5 : 4;
    // The min keeps the start iterator within a record that came out too short; the caller then
    // gets an empty list.
    return Lines(lines.begin() + static_cast<long>(std::min(object, lines.size())), lines.end());
  }
  EntityDrawing drawing;
};

// The whole sequence of a full entity per version, its owner an entity of
// its own kind (so the object part is written in full).
TEST_F(EntityDwg, TheFieldSequenceOfEachVersion) {
  FullEntity f = full();
  TestEntity* owner = drawing.addEntity();
  // An owner other than model or paper space makes both mode bits 0 and puts the owner's pointer
  // into the record, as objectPart expects.
  QVDbObjectImpl::getImpl(f.entity)->setOwnerId(owner->objectId());
  const std::string layer = hard(f.layer);
  const std::string linetype = hard(f.linetype);
  const std::string plotStyle = hard(f.plotStyle);
  const Lines objectPart = {"Bool 0", "Bool 0", soft(owner->objectId()), "Int32 0"};
  // No neighbours are attached to this entity, so its links are a 0 bit and two null pointers.
  // Only the versions up to 23 below have them.
  const Lines links = {"Bool 0", "SoftPointerId null", "SoftPointerId null"};
  const std::string index = "Int16 " + std::to_string(QVCmEntityColor::lookUpACI(0x12, 0x34, 0x56));
  // The flags of the colour item: 0x8000 says that a colour word follows, 0x2000 that a
  // transparency follows, and the low bits hold the colour index. The cast to short makes the
  // value negative, as the filer records it, because bit 15 is set.
  const std::string enc =
      "Int16 " + std::to_string(static_cast<short>(0x8000 | 0x2000 | QVCmEntityColor::lookUpACI(0x12, 0x34, 0x56)));
  const std::string word = "Int32 " + std::to_string(static_cast<int>(0xC2123456u));
  const std::string transparency = "Int32 " + std::to_string(0x0200004D);
  const std::string weight = "UInt8 " + std::to_string(QVDbUtils::lineWeightIndex(QVDB::kLnWt050));
  auto join = [](std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts)
      all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const Lines xdic = {"HardOwnershipId null"};
  // From version 24 a single bit of 1 stands where older records hold the null dictionary id.
  const Lines xdicFrom24 = {"Bool 1"};
  // What moves between versions: 21 puts layer and linetype before the links, 23 after the scale,
  // with two bits for the linetype, and adds plot style and line weight. 25 drops the links and
  // takes the flagged colour, 27 adds material and shadow, 29 the three visual styles and 33 one
  // bit after the dictionary's. A pair of 1 bits announces that an id follows.
  const struct {
    int version;
    Lines lines;
  } cases[] = {
      {21, join({objectPart, xdic, {layer, "Bool 0", linetype}, links, {index, "Double 2.5", "Int16 1"}})},
      {23, join({objectPart, xdic, links, {index, "Double 2.5", layer, "Bool 1", "Bool 1", linetype},
                 {"Bool 1", "Bool 1", plotStyle, "Int16 1", weight}})},
      {25, join({objectPart, xdicFrom24, {enc, word, transparency, "Double 2.5", layer, "Bool 1", "Bool 1", linetype},
                 {"Bool 1", "Bool 1", plotStyle, "Int16 1", weight}})},
      {27, join({objectPart, xdicFrom24, {enc, word, transparency, "Double 2.5", layer, "Bool 1", "Bool 1", linetype},
                 {"Bool 1", "Bool 1", hard(f.material), "UInt8 2"},
                 {"Bool 1", "Bool 1", plotStyle, "Int16 1", weight}})},
      {29, join({objectPart, xdicFrom24, {enc, word, transparency, "Double 2.5", layer, "Bool 1", "Bool 1", linetype},
                 {"Bool 1", "Bool 1", hard(f.material), "UInt8 2"},
                 {"Bool 1", "Bool 1", plotStyle},
                 {"Bool 1", hard(f.styles[0]), "Bool 1", hard(f.styles[1]), "Bool 1", hard(f.styles[2])},
                 {"Int16 1", weight}})},
      {33, join({objectPart, xdicFrom24, {"Bool 0"},
                 {enc, word, transparency, "Double 2.5", layer, "Bool 1", "Bool 1", linetype},
                 {"Bool 1", "Bool 1", hard(f.material), "UInt8 2"},
                 {"Bool 1", "Bool 1", plotStyle},
                 {"Bool 1", hard(f.styles[0]), "Bool 1", hard(f.styles[1]), "Bool 1", hard(f.styles[2])},
                 {"Int16 1", weight}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(written(f.impl, c.version), c.lines);
  }
}

// One flag per property that not every version stores. False means that the reader is expected to
// keep its default, not that the property goes unchecked; for trueColor it means that only the
// colour index comes back.
struct RoundTripCase {
  int version;
  bool trueColor, transparency, weight, plotStyle, material, styles;
};

// Every version, through the recording filer and, for the versions of
// files, through the record streams: what the version holds comes back, the
// rest keeps the reader's defaults.
TEST_F(EntityDwg, EveryFieldRoundTripsInEachVersion) {
  // The flags turn true at fixed versions: line weight and plot style at 22, true colour and
  // transparency at 24, material with shadow at 26, visual styles at 28.
  const RoundTripCase cases[] = {
      {21, false, false, false, false, false, false}, {22, false, false, true, true, false, false},
      {23, false, false, true, true, false, false},   {24, true, true, true, true, false, false},
      {25, true, true, true, true, false, false},     {26, true, true, true, true, true, false},
      {27, true, true, true, true, true, false},      {28, true, true, true, true, true, true},
      {29, true, true, true, true, true, true},       {31, true, true, true, true, true, true},
      {33, true, true, true, true, true, true},
  };
  FullEntity f = full();
  // Written right after the fields and read back right after them. If dwgInFields took one item
  // too many or too few, the stream would stand elsewhere and this number would not come back.
  constexpr int kSentinel = 0x1CE;
  // Shared by both ways of reading, so that the replayed items and the real streams are held to
  // the same result.
  auto expectBack = [&](const RoundTripCase& c, TestEntity* back) {
    QVDbEntityImpl* impl = drawing.impl(back);
    // The reading entities are created in paper space, so model space can only come from the
    // record's mode bits.
    EXPECT_EQ(back->ownerId(), drawing.modelSpace);
    EXPECT_EQ(impl->storedLayerId(), f.layer);
    EXPECT_EQ(impl->storedLinetypeId(), f.linetype);
    EXPECT_EQ(impl->linetypeScale(), 2.5);
    EXPECT_EQ(impl->subVisibility(), QVDB::kInvisible);
    if (c.trueColor)
      EXPECT_EQ(impl->entityColorWord().getRGBM(), 0xC2123456u);
    else
      EXPECT_EQ(impl->colorIndex(), QVCmEntityColor::lookUpACI(0x12, 0x34, 0x56));
    EXPECT_EQ(impl->transparencyWord(), c.transparency ? 0x0200004Du : 0u);
    // A version 21 record has no line weight, and the index is then expected to be 29.
    EXPECT_EQ(impl->lineWeightIndex(), c.weight ? QVDbUtils::lineWeightIndex(QVDB::kLnWt050) : 29);
    EXPECT_EQ(impl->plotStyleNameType(), c.plotStyle ? 3 : 0);
    EXPECT_EQ(impl->storedPlotStyleId(), c.plotStyle ? f.plotStyle : QVDbObjectId());
    EXPECT_EQ(impl->storedMaterialId(), c.material ? f.material : QVDbObjectId());
    // Kind 3 is a material given by its own id; 0, the by-layer kind, is what remains when the
    // record holds none.
    EXPECT_EQ(impl->materialKind(), c.material ? 3 : 0);
    EXPECT_EQ(impl->shadowFlags(), c.material ? 2 : 0);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(impl->visualStyleId(i), c.styles ? f.styles[i] : QVDbObjectId());
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.version);
    RecordingDwgFiler writer;
    writer.setController(&drawing.controller(c.version));
    ASSERT_EQ(f.impl->dwgOutFields(&writer), QVDB::eOk);
    // Replays the recorded items in order. The same controller version is needed on both sides,
    // since it decides which fields are expected next.
    RecordingDwgFiler reader(writer.items());
    reader.setController(&drawing.controller(c.version));
    TestEntity* replayed = drawing.addEntity(drawing.paperSpace);
    ASSERT_EQ(drawing.impl(replayed)->dwgInFields(&reader), QVDB::eOk);
    // Items left over would mean that the reader skipped a field which the writer files.
    EXPECT_EQ(reader.remaining(), 0u);
    expectBack(c, replayed);
    // The pre-release numbers have no files of their own.
    if (c.version == 24 || c.version == 26 || c.version == 28)
      continue;
    const qvtest::Record record = qvtest::writeRecord(drawing.db, c.version, [&](QVDwgFileSplitStream& s) {
      ASSERT_EQ(f.impl->dwgOutFields(&s), QVDB::eOk);
      s.WriteInt32(kSentinel);
    });
    TestEntity* back = drawing.addEntity(drawing.paperSpace);
    auto s = qvtest::readRecord(record, drawing.controller(c.version));
    ASSERT_EQ(drawing.impl(back)->dwgInFields(s.get()), QVDB::eOk);
    EXPECT_EQ(s->ReadInt32(), kSentinel);
    expectBack(c, back);
  }
}

// For an entity of model or paper space the two mode bits alone name the owner: 1, 0 for model
// space and 0, 1 for paper space. The reactor count follows at once, with no owner pointer
// between.
TEST_F(EntityDwg, TheEntityModeNamesTheStandardOwners) {
  const struct {
    const char* label;
    bool paper;
    Lines head;
  } cases[] = {
      {"model space", false, {"Bool 1", "Bool 0", "Int32 0", "Bool 1"}},
      {"paper space", true, {"Bool 0", "Bool 1", "Int32 0", "Bool 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TestEntity* entity = drawing.addEntity(c.paper ? drawing.paperSpace : drawing.modelSpace);
    Lines lines = written(drawing.impl(entity), 25);
    // Cuts the record down to its head, since the fields behind it are not the subject here.
    lines.resize(c.head.size());
    EXPECT_EQ(lines, c.head);
    // Read back, the owner is the standard block again.
    const qvtest::Record record = qvtest::writeRecord(
        drawing.db, 25, [&](QVDwgFileSplitStream& s) { drawing.impl(entity)->dwgOutFields(&s); });
    // Starts with an owner that is neither block, so a reader that ignored the mode bits would
    // fail in both cases.
    TestEntity* back = drawing.addEntity(drawing.addObject());
    auto s = qvtest::readRecord(record, drawing.controller(25));
    ASSERT_EQ(drawing.impl(back)->dwgInFields(s.get()), QVDB::eOk);
    EXPECT_EQ(back->ownerId(), c.paper ? drawing.paperSpace : drawing.modelSpace);
  }
}

// Up to R2000 a record can name the entity before and after it in the owner's list. The three
// entities are added one after another, and the middle one is linked first to its neighbours and
// then to an entity that is not the one before it.
TEST_F(EntityDwg, LinksOfOldEntityLists) {
  TestEntity* before = drawing.addEntity();
  TestEntity* entity = drawing.addEntity();
  TestEntity* after = drawing.addEntity();
  QVDbEntityImpl* impl = drawing.impl(entity);
  // Neighbours by handle need no pointers.
  impl->attachEntityStub(before->objectId(), after->objectId());
  Lines lines = afterObject(impl, 23);
  ASSERT_FALSE(lines.empty());
  // A bit of 1 says that the links are the neighbouring handles; the colour's Int16 comes directly
  // after it, which shows that no pointers were written.
  EXPECT_EQ(lines[0], "Bool 1");
  EXPECT_EQ(lines[1].rfind("Int16", 0), 0u);
  const qvtest::Record record =
      qvtest::writeRecord(drawing.db, 23, [&](QVDwgFileSplitStream& s) { impl->dwgOutFields(&s); });
  // Read into the entity itself: its handle names the neighbours.
  impl->detachEntityStub();
  // The record holds no ids for the links, so they have to be worked out from the handle of the
  // entity that reads. Another entity would get other neighbours.
  auto s = qvtest::readRecord(record, drawing.controller(23));
  ASSERT_EQ(impl->dwgInFields(s.get()), QVDB::eOk);
  ASSERT_NE(impl->entityStub(), nullptr);
  EXPECT_EQ(impl->entityStub()->previous, before->objectId());
  EXPECT_EQ(impl->entityStub()->next, after->objectId());
  // Others travel as two soft pointers.
  impl->attachEntityStub(after->objectId(), QVDbObjectId());
  // In version 21 the layer and the bit of the by-layer linetype come first, so the links start at
  // the third item. With a linetype of its own the entity would have an id there and the offset
  // would shift by one.
  lines = afterObject(impl, 21);
  EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 5), (Lines{"Bool 0", soft(after->objectId()), "SoftPointerId null"}));
  // From R2004 on there are no links.
  EXPECT_EQ(afterObject(impl, 25)[0].rfind("Int16", 0), 0u);
  // An entity without an id writes two zeros in their place.
  TestEntity loose;
  // This entity was never added to a drawing. Its object part is written with the owner pointer,
  // four items, so the dictionary id is the fifth and the two zeros come next, without a link bit.
  QVDbEntityImpl* looseImpl = QVDbEntityImpl::getImpl(&loose);
  const Lines looseLines = written(looseImpl, 23);
  EXPECT_EQ(Lines(looseLines.begin() + 4, looseLines.begin() + 7), (Lines{"HardOwnershipId null", "Int32 0", "Int32 0"}));
}

// The Int16 before the colour data says what follows it: 0x8000 a colour word, 0x4000 together
// with it a colour object's pointer in place of the word, 0x2000 a transparency. Without flags it
// is the index itself, 256 for by layer.
TEST_F(EntityDwg, TheColourFlagsOfR2004AndLater) {
  auto* colors = new QVDbDictionary;
  drawing.root->setAt(L"ACAD_COLOR", colors);
  QVDbColor* book = QVDbColor::createObject();
  const QVDbObjectId bookId = colors->setAt(L"B$N", book);
  const struct {
    const char* label;
    // A plain function pointer is enough because no lambda here captures anything; the id of the
    // colour object is therefore passed in, and only the named colour uses it.
    void (*set)(QVDbEntityImpl*, const QVDbObjectId&);
    Lines lines;
  } cases[] = {
      {"by layer", [](QVDbEntityImpl*, const QVDbObjectId&) {}, {"Int16 256"}},
      {"ACI", [](QVDbEntityImpl* e, const QVDbObjectId&) { e->setColorIndex(5, false); }, {"Int16 5"}},
      {"true colour",
       [](QVDbEntityImpl* e, const QVDbObjectId&) { e->setColor(QVCmColor(QVCmEntityColor(255, 0, 0)), false); },
       {"Int16 " + std::to_string(static_cast<short>(0x8001)), "Int32 " + std::to_string(static_cast<int>(0xC2FF0000u))}},
      {"transparency",
       [](QVDbEntityImpl* e, const QVDbObjectId&) { e->setTransparency(QVCmTransparency(0x02000033u), false); },
       {"Int16 " + std::to_string(0x2000 | 256), "Int32 " + std::to_string(0x02000033)}},
      // A transparency of the by-layer method is not filed.
      {"transparency by layer",
       [](QVDbEntityImpl* e, const QVDbObjectId&) { e->setTransparency(QVCmTransparency(0x00FFFFFFu), false); },
       {"Int16 256"}},
      {"named colour",
       [](QVDbEntityImpl* e, const QVDbObjectId& id) {
         // Red gives the index 1 in the low bits, so the item becomes 0x8000 + 0x4000 + 1 =
         // 0xC001, which is -16383 as a short.
         e->setColor(QVCmColor(QVCmEntityColor(255, 0, 0)), false);
         e->setColorBookId(id);
       },
       {"Int16 " + std::to_string(static_cast<short>(0xC001)), "HardPointerId " + handleText(bookId)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QVDbEntityImpl* impl = drawing.impl(drawing.addEntity());
    c.set(impl, bookId);
    // Version 25 has no links, so the colour is the first item after the object's part.
    Lines lines = afterObject(impl, 25);
    lines.resize(c.lines.size());
    EXPECT_EQ(lines, c.lines);
  }
  // A named colour whose object is gone is written as its word.
  QVDbEntityImpl* impl = drawing.impl(drawing.addEntity());
  impl->setColor(QVCmColor(QVCmEntityColor(255, 0, 0)), false);
  impl->setColorBookId(bookId);
  // Erasing has to wait until here: the named-colour case above needs the object alive to get its
  // pointer written.
  book->erase(true);
  EXPECT_EQ(afterObject(impl, 25)[1], "Int32 " + std::to_string(static_cast<int>(0xC2FF0000u)));
}

TEST_F(EntityDwg, TheLinetypeMaterialAndPlotStyleFlags) {
  const QVDbObjectId dashed = drawing.addLinetype(L"DASHED");
  const QVDbObjectId material = drawing.addObject();
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&drawing.db)->header();
  // The header needs a by-block material, so that one case can give that same id explicitly and
  // see it written as the by-block flag, without a pointer.
  header.m_MaterialByBlockId = drawing.addObject();
  // The flags follow the colour (Int16), the scale and the layer.
  const struct {
    const char* label;
    QVDbObjectId linetype;
    int materialKind;
    QVDbObjectId materialId;
    int plotType;
    // In order: two linetype bits, two material bits, the shadow byte, two plot-style bits, with
    // an id after a pair of 1, 1. The pairs do not run the same way: material kind 1 is 0, 1, but
    // plot-style type 1 is 1, 0, and for 2 both are reversed.
    Lines flags;
  } cases[] = {
      {"all by layer", QVDbObjectId(), 0, QVDbObjectId(), 0,
       {"Bool 0", "Bool 0", "Bool 0", "Bool 0", "UInt8 0", "Bool 0", "Bool 0"}},
      {"by block", drawing.byBlock, 1, QVDbObjectId(), 1,
       {"Bool 0", "Bool 1", "Bool 0", "Bool 1", "UInt8 0", "Bool 1", "Bool 0"}},
      {"continuous, global, dictionary default", drawing.continuous, 2, QVDbObjectId(), 2,
       {"Bool 1", "Bool 0", "Bool 1", "Bool 0", "UInt8 0", "Bool 0", "Bool 1"}},
      {"the standard material's id", drawing.byLayer, 3, header.m_MaterialByBlockId, 0,
       {"Bool 0", "Bool 0", "Bool 0", "Bool 1", "UInt8 0", "Bool 0", "Bool 0"}},
      {"records", dashed, 3, material, 0,
       {"Bool 1", "Bool 1", hard(dashed), "Bool 1", "Bool 1", hard(material), "UInt8 0", "Bool 0", "Bool 0"}},
      // A negative type goes out as by layer, one above 3 too.
      {"negative plot-style type", QVDbObjectId(), 0, QVDbObjectId(), -1,
       {"Bool 0", "Bool 0", "Bool 0", "Bool 0", "UInt8 0", "Bool 0", "Bool 0"}},
      {"plot-style type 7", QVDbObjectId(), 0, QVDbObjectId(), 7,
       {"Bool 0", "Bool 0", "Bool 0", "Bool 0", "UInt8 0", "Bool 0", "Bool 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QVDbEntityImpl* impl = drawing.impl(drawing.addEntity());
    impl->setLinetype(c.linetype, false);
    impl->setMaterialId(c.materialId);
    impl->setMaterialKind(c.materialKind);
    impl->setPlotStyleNameType(static_cast<signed char>(c.plotType));
    // Lines logged by the case before would otherwise satisfy the check for the message below.
    qvtest::clearLoggedLines();
    Lines lines = afterObject(impl, 27);
    // Colour, scale, layer.
    lines.erase(lines.begin(), lines.begin() + 3);
    lines.resize(c.flags.size());
    EXPECT_EQ(lines, c.flags);
    // Only type 7 is reported. The type -1 is written as 0 too, but without the message, so the
    // condition is above 3 and not outside 0 to 3.
    EXPECT_EQ(qvtest::logged("core", "has no DWG form; it is written as 0"), c.plotType > 3);
  }
  // The plot-style bits read back as the type they came from.
  for (int type = 0; type <= 3; ++type) {
    SCOPED_TRACE(type);
    QVDbEntityImpl* impl = drawing.impl(drawing.addEntity());
    // Every type is given an object, but only type 3 files its id; for the others the id read back
    // has to be null.
    impl->setPlotStyleName(static_cast<QVDB::PlotStyleNameType>(type), drawing.addObject(), false);
    const qvtest::Record record =
        qvtest::writeRecord(drawing.db, 27, [&](QVDwgFileSplitStream& s) { impl->dwgOutFields(&s); });
    QVDbEntityImpl* back = drawing.impl(drawing.addEntity());
    auto s = qvtest::readRecord(record, drawing.controller(27));
    ASSERT_EQ(back->dwgInFields(s.get()), QVDB::eOk);
    EXPECT_EQ(back->plotStyleNameType(), type);
    // The flag is expected for type 0 as well: reading marks the plot style as given whatever its
    // type.
    EXPECT_NE(back->givenFlags() & QVDbEntityImpl::kGivenPlotStyle, 0);
    EXPECT_EQ(back->storedPlotStyleId().isNull(), type != 3);
  }
}

// In version 21 one bit after the layer says whether the linetype is by layer. When it is 1 no
// linetype id follows, and the third item is already the link bit.
TEST_F(EntityDwg, R14KeepsTheByLayerLinetypeAsABit) {
  QVDbEntityImpl* impl = drawing.impl(drawing.addEntity());
  impl->setLayer(drawing.layerZero, false);
  impl->setLinetype(drawing.byLayer, false);
  Lines lines = afterObject(impl, 21);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), (Lines{hard(drawing.layerZero), "Bool 1", "Bool 0"}));
  // An unset layer goes out as layer 0, which the entity then keeps.
  QVDbEntityImpl* unset = drawing.impl(drawing.addEntity());
  lines = afterObject(unset, 21);
  EXPECT_EQ(lines[0], hard(drawing.layerZero));
  // Writing is not free of effects here: the layer chosen for the record is also stored in the
  // entity.
  EXPECT_EQ(unset->storedLayerId(), drawing.layerZero);
}

TEST_F(EntityDwg, MissingLinetypesAndLayersReadAsTheDefaults) {
  // A record naming no layer and an erased linetype.
  TestEntity* source = drawing.addEntity();
  const QVDbObjectId gone = drawing.addLinetype(L"GONE");
  QVDbEntityImpl* impl = drawing.impl(source);
  // The linetype is still alive while the record is written, so the record holds its handle. It is
  // erased only afterwards, which leaves the reader with a reference to an erased object.
  impl->setLinetype(gone, false);
  const qvtest::Record record =
      qvtest::writeRecord(drawing.db, 25, [&](QVDwgFileSplitStream& s) { impl->dwgOutFields(&s); });
  dynamic_cast<QVDbObject*>(gone.openObject(QVDB::kForWrite))->erase(true);
  QVDbEntityImpl* back = drawing.impl(drawing.addEntity());
  const QVDbObjectId kept = drawing.addLayer(L"KEPT");
  // The reader starts on a layer of its own, so that layer zero afterwards can only be the result
  // of reading and not a value it already had.
  back->setLayer(kept, false);
  auto s = qvtest::readRecord(record, drawing.controller(25));
  ASSERT_EQ(back->dwgInFields(s.get()), QVDB::eOk);
  EXPECT_EQ(back->storedLinetypeId(), drawing.byLayer);
  EXPECT_EQ(back->storedLayerId(), drawing.layerZero);
}

// Each case takes the record of a plain entity, puts a damaged colour in the place of the good one
// and checks the colour word that results, the message in the log and that the following fields
// still read correctly.
TEST_F(EntityDwg, DamagedColoursOfFilesReadAsByLayerOrTheirIndex) {
  const struct {
    const char* label;
    int version;
    std::function<void(QVDwgFileSplitStream&)> colour;
    unsigned word;
    const char* log;
  } cases[] = {
      {"index 300 up to R2000", 23, [](QVDwgFileSplitStream& s) { s.WriteInt16(300); }, 0xC0000000u,
       "has no colour; it is read as 256"},
      {"index bits 300", 25, [](QVDwgFileSplitStream& s) { s.WriteInt16(300); }, 0xC0000000u,
       "has no colour; it is read as 256"},
      {"a word of no method", 25,
       [](QVDwgFileSplitStream& s) {
         // The flag 0x8000 announces a word and the low bits give index 5. The word's top byte is
         // 0, which is no colour method, so the index wins and the result is 0xC3000005.
         s.WriteInt16(static_cast<short>(0x8005));
         s.WriteInt32(0x00FF0000);
       },
       0xC3000005u, "has no valid method; its index is kept"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TestEntity* source = drawing.addEntity();
    QVDbEntityImpl* impl = drawing.impl(source);
    // The entity's own record with the colour replaced.
    const qvtest::Record record = qvtest::writeRecord(drawing.db, c.version, [&](QVDwgFileSplitStream& s) {
      // Lists the entity's items first, so that they can be copied to the stream one by one and
      // the colour exchanged by its position.
      RecordingDwgFiler probe;
      probe.setController(&drawing.controller(c.version));
      impl->dwgOutFields(&probe);
      // Object part and links as written, then the colour of the case.
      const size_t head = c.version >= 24 ? 4 : 7;
      for (size_t i = 0; i < probe.items().size(); ++i) {
        const DwgItem& item = probe.items()[i];
        // The entity is coloured by layer, which is a single Int16, so leaving out one item
        // removes the whole colour. The case may write more than one item in its place.
        if (i == head) {
          c.colour(s);
          continue;
        }
        // Each item goes out through the call of its own kind, because the stream stores the kinds
        // differently. A kind not listed fails the test, since dropping it would shift everything
        // behind it.
        switch (item.kind) {
          case DwgItem::Bool: s.WriteBool(item.integer != 0); break;
          case DwgItem::Int16: s.WriteInt16(static_cast<short>(item.integer)); break;
          case DwgItem::Int32: s.WriteInt32(static_cast<int>(item.integer)); break;
          case DwgItem::UInt8: s.WriteUInt8(static_cast<unsigned char>(item.integer)); break;
          case DwgItem::Double: s.WriteDouble(item.value[0]); break;
          case DwgItem::HardPointerId: s.WriteHardPointerId(item.id); break;
          case DwgItem::SoftPointerId: s.WriteSoftPointerId(item.id); break;
          case DwgItem::HardOwnershipId: s.WriteHardOwnershipId(item.id); break;
          default: ADD_FAILURE() << "item " << qvtest::describe(item);
        }
      }
    });
    TestEntity* back = drawing.addEntity();
    qvtest::clearLoggedLines();
    auto s = qvtest::readRecord(record, drawing.controller(c.version));
    ASSERT_EQ(drawing.impl(back)->dwgInFields(s.get()), QVDB::eOk);
    EXPECT_EQ(drawing.impl(back)->entityColorWord().getRGBM(), c.word);
    // The scale follows the colour in the record; its value of 1.0 shows that the reader was still
    // in step after the damaged item.
    EXPECT_EQ(drawing.impl(back)->linetypeScale(), 1.0);
    EXPECT_TRUE(qvtest::logged("core", c.log));
  }
}

// Filers other than the file filer get the entity's fields in one order, with ids written even
// when null and no flag bits to announce them. Only the links and the saved graphics depend on the
// filer's type.
TEST_F(EntityDwg, OtherFilersWriteTheFixedSequence) {
  FullEntity f = full();
  // The layer's id merely serves as a recognisable value for the previous link; nothing here
  // follows it.
  f.impl->attachEntityStub(f.layer, QVDbObjectId());
  std::memset(f.impl->getGrDataBuffer(2), 0xAB, 2);
  // 0x26 is 38, the last byte of the common sequence below.
  f.impl->setGivenFlags(0x26);
  // The first item is the colour object's id, null because full() sets none. The Int16 near the
  // end packs several small values into one: 4 + 2 + 24 = 30.
  const Lines common = {
      "HardPointerId null",
      "Int32 " + std::to_string(static_cast<int>(0xC2123456u)),
      "Int32 " + std::to_string(0x0200004D),
      "Double 2.5",
      hard(f.layer),
      hard(f.linetype),
      "UInt8 3",
      hard(f.plotStyle),
      hard(f.styles[0]),
      hard(f.styles[1]),
      hard(f.styles[2]),
      hard(f.material),
      "Int16 " + std::to_string(0x04 | 0x02 | (3 << 3)),
      "UInt8 " + std::to_string(QVDbUtils::lineWeightIndex(QVDB::kLnWt050)),
      "UInt8 38",
  };
  const Lines links = {soft(f.layer), "SoftPointerId null"};
  const Lines graphics = {"Int32 2", "Bytes AB AB"};
  const struct {
    QVDB::FilerType type;
    // Only the page filer takes the links. The graphics go to every type listed except the id,
    // id-translation and purge filers.
    bool links, graphics;
  } cases[] = {
      {QVDB::kCopyFiler, false, true},  {QVDB::kUndoFiler, false, true},      {QVDB::kBagFiler, false, true},
      {QVDB::kPageFiler, true, true},   {QVDB::kDeepCloneFiler, false, true}, {QVDB::kIdXlateFiler, false, false},
      {QVDB::kIdFiler, false, false},   {QVDB::kPurgeFiler, false, false},    {QVDB::kWblockCloneFiler, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Lines lines = written(f.impl, 33, c.type);
    // After the object part (owner, reactor count): the fixed sequence.
    ASSERT_GT(lines.size(), 4u);
    Lines tail(lines.begin() + 2, lines.end());
    // Drops the rest of the object's part up to the null colour id, where the common sequence
    // starts. If that id were missing the tail would end up empty and the comparison below would
    // fail.
    while (!tail.empty() && tail.front() != "HardPointerId null")
      tail.erase(tail.begin());
    Lines expected = common;
    if (c.links)
      expected.insert(expected.end(), links.begin(), links.end());
    if (c.graphics)
      expected.insert(expected.end(), graphics.begin(), graphics.end());
    // One more bit closes the sequence, after the optional links and graphics, for every type of
    // filer listed.
    expected.push_back("Bool 0");
    EXPECT_EQ(tail, expected);
    // No filer but the file filer reads.
    RecordingDwgFiler reader(std::vector<DwgItem>{}, c.type);
    EXPECT_THROW(f.impl->dwgInFields(&reader), std::logic_error);
  }
}

}  // namespace
