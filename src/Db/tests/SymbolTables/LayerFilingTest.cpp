// Layer filing: the DWG fields of every version form through the record
// streams, the DXF groups, the XML dump, and what a layer changes on itself
// when a drawing is saved for an older version and loaded again.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvRecordingXmlFiler.h"
#include "SymbolTables/DbLayerTableRecordImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"
#include "support/DxfLoading.h"
#include "support/TestObjects.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TableDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::TableDrawing;
using Lines = std::vector<std::string>;

QVDbLayerTableRecordImpl* implOf(QVDbLayerTableRecord* layer) { return QVDbLayerTableRecordImpl::getImpl(layer); }

// The entity colour word is 0xC2FF8000 and the nearest colour index is 30; several tests below
// count on both numbers. The colour name comes first in setNames and the book second, which DXF
// writes the other way round as "Book$Orange".
QVCmColor orange() {
  QVCmColor color(QVCmEntityColor(255, 128, 0));
  color.setNames(L"Orange", L"Book");
  return color;
}

// The DXF groups a layer writes after the object's own groups.
Lines layerGroups(const RecordingDxfFiler& filer) {
  Lines lines = filer.lines();
  const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbSymbolTableRecord");
  // The marker itself is the first line returned, so expected lists have to begin with it. Without
  // a marker the result is empty, and a search or comparison in the test then fails instead of
  // matching groups of the object base.
  return marker == lines.end() ? Lines{} : Lines(marker, lines.end());
}

// The round-trip xrecord of the object as "code value" lines; empty without
// one.
Lines roundTrip(const QVDbObject* object) {
  // The cast gives null for a missing dictionary as well as for an object of another class, so
  // both end in the same empty result as a dictionary without the entry.
  auto* dictionary = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject());
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(L"ACAD_XREC_ROUNDTRIP", entry, QVDB::kForRead) != QVDB::eOk)
    return {};
  resbuf* chain = nullptr;
  dynamic_cast<QVDbXrecord*>(entry)->rbChain(&chain);
  Lines lines;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->next) {
    std::string value;
    switch (rb->restype) {
      case 1:
      case 102:
        value = Log::wconv(ResBufHelper::getString(rb)->c_str());
        break;
      case 70:
        value = std::to_string(ResBufHelper::getInt16(rb));
        break;
      case 90:
        // Group 90 holds a colour word whose top bit is set. Read as signed, 0xC2FF8000 would
        // print as -1023442944; the cast makes it 3271524352, the form the expected lines use.
        value = std::to_string(static_cast<unsigned>(ResBufHelper::getInt32(rb)));
        break;
      case 280:
        value = std::to_string(ResBufHelper::getInt8(rb));
        break;
      default:
        // A code not named above is taken for a handle and printed in decimal, as for the 340 of a
        // MATERIAL section. A section with another kind of value needs its own case here.
        value = std::to_string(static_cast<std::uint64_t>(ResBufHelper::getHandle(rb)));
        break;
    }
    lines.push_back(std::to_string(rb->restype) + " " + value);
  }
  // rbChain hands the chain over to the caller, so it is released here, after the values have been
  // turned into strings.
  relRb(chain);
  return lines;
}

// One group for setRoundTrip: text is used by codes 1 and 102, value by the others, narrowed to
// the width of the group. The field that does not apply is ignored.
struct Item {
  int code;
  std::wstring text;
  long value;
};

// The counterpart of roundTrip, used to plant sections that the layer's own save would not write.
// Codes other than 1, 102, 280 and 70 are stored as 32-bit integers, so a handle group such as 340
// cannot be built with it. The list must hold at least one item, because the head of the chain is
// dereferenced when it is passed on.
void setRoundTrip(QVDbObject* object, const std::vector<Item>& items) {
  QVDbXrecord* xrecord = object->createXrecord(QVDB::String(L"ACAD_XREC_ROUNDTRIP"),
                                               static_cast<QVDB::DuplicateRecordCloning>(1));
  resbuf* chain = nullptr;
  // tail points at the pointer to fill next: first chain itself, then the next member of the group
  // just added. The first item therefore needs no case of its own and the order of the list is
  // kept.
  resbuf** tail = &chain;
  for (const Item& item : items) {
    resbuf* rb = newRb(item.code);
    if (item.code == 1 || item.code == 102)
      ResBufHelper::setString(rb, QVDB::String(item.text.c_str()));
    else if (item.code == 280)
      ResBufHelper::setInt8(rb, static_cast<signed char>(item.value));
    else if (item.code == 70)
      ResBufHelper::setInt16(rb, static_cast<short>(item.value));
    else
      ResBufHelper::setInt32(rb, static_cast<int>(item.value));
    *tail = rb;
    tail = &rb->next;
  }
  xrecord->setFromRbChain(*chain);
  relRb(chain);
}

class LayerFiling : public ::testing::Test {
 protected:
  QVDbLayerTableRecord* add(const wchar_t* name) { return drawing.layer(drawing.addLayer(name)); }
  // One controller serves the whole test and is changed in place, so the returned reference is the
  // same object each time. A filer that still holds it sees the version of the latest call; finish
  // writing and reading one version before asking for another.
  QVDbFilerController& controllerOf(int version) {
    controller.SetDatabase(&drawing.db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    return controller;
  }
  // Declared before the controller and so destroyed after it: the controller is given a pointer to
  // this drawing's database and must not outlive it.
  TableDrawing drawing;
  QVDbFilerController controller;
};

// Which fields a record of the version carries. A false means the field is not in the file, and
// the loaded layer is expected to show the value of a new record instead.
struct VersionCase {
  int version;
  bool valueWord;
  bool trueColor;
  bool material;
  bool unknownId;
};

TEST_F(LayerFiling, EveryFieldRoundTripsThroughTheRecordStreamOfEachVersion) {
  const VersionCase cases[] = {
      {21, false, false, false, false}, {22, true, false, false, false}, {23, true, false, false, false},
      {25, true, true, false, false},   {27, true, true, true, false},   {29, true, true, true, false},
      {31, true, true, true, true},     {33, true, true, true, true},
  };
  QVDbLayerTableRecord* layer = add(L"W\u00e4nde");
  QVDbLayerTableRecordImpl* impl = implOf(layer);
  // The values differ from those of a new record, which is plottable, has weight index 31 and null
  // references. A field that is silently skipped on either side therefore shows up in the checks.
  layer->setIsFrozen(true);
  layer->setIsOff(true);
  layer->setIsLocked(true);
  impl->setFlag(QVDbLayerTableRecordImpl::kFrozenInNewViewports, true);
  impl->setPlottableFlag(false);
  impl->setLineWeightIndex(13);
  layer->setColor(orange());
  const QVDbObjectId plotStyle = drawing.addObject();
  const QVDbObjectId material = drawing.addObject();
  const QVDbObjectId unknown = drawing.addObject();
  const QVDbObjectId dashed = drawing.addLinetype(L"DASHED");
  impl->setPlotStyleId(plotStyle);
  impl->setMaterialId(material);
  impl->setLinetype(dashed, false);
  impl->setUnknownId(unknown);
  // Written right after the layer's fields and read right after them. If the reader takes one
  // field too many or too few for a version, the streams are out of step and this number does not
  // come back.
  constexpr int kSentinel = 0x5EA1;
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.version);
    const qvtest::Record record = qvtest::writeRecord(drawing.db, c.version, [&](QVDwgFileSplitStream& s) {
      // A fatal assertion inside the lambda leaves the lambda alone, not the test. After a failed
      // write the sentinel is missing from the record, so the checks below fail as well.
      ASSERT_EQ(impl->dwgOutFields(&s), QVDB::eOk);
      s.WriteInt32(kSentinel);
    });
    // A new record for each version, so that nothing loaded for the version before can stand in
    // for a field that this one lacks.
    QVDbLayerTableRecord back;
    QVDbLayerTableRecordImpl* loaded = implOf(&back);
    auto s = qvtest::readRecord(record, controllerOf(c.version));
    ASSERT_EQ(loaded->dwgInFields(s.get()), QVDB::eOk);
    EXPECT_EQ(s->ReadInt32(), kSentinel);
    EXPECT_EQ(back.getName(), L"W\u00e4nde");
    EXPECT_TRUE(back.isFrozen());
    EXPECT_TRUE(back.isOff());
    EXPECT_TRUE(back.isLocked());
    EXPECT_TRUE(loaded->hasFlag(QVDbLayerTableRecordImpl::kFrozenInNewViewports));
    // The layer was made not plottable. Version 21 has no value word to carry that, so there the
    // flag stays at true; from 22 on it comes back as false.
    EXPECT_EQ(loaded->plottableFlag(), !c.valueWord);
    EXPECT_EQ(loaded->lineWeightIndex(), c.valueWord ? 13 : 31);
    EXPECT_EQ(loaded->storedPlotStyleId(), c.valueWord ? plotStyle : QVDbObjectId());
    if (c.trueColor) {
      EXPECT_EQ(back.color(), orange());
    } else {
      // Without true colours the file holds an index alone: orange comes back as index 30 by the
      // ACI method, without its names.
      EXPECT_EQ(back.color().colorMethod(), QVCmEntityColor::kByACI);
      EXPECT_EQ(back.color().colorIndex(), orange().colorIndex());
    }
    EXPECT_EQ(loaded->storedMaterialId(), c.material ? material : QVDbObjectId());
    EXPECT_EQ(loaded->storedLinetypeId(), dashed);
    EXPECT_EQ(loaded->unknownId(), c.unknownId ? unknown : QVDbObjectId());
  }
}

// The value word of R2000 and later files, after the record base's fields.
unsigned valueWord(QVDbLayerTableRecord& layer, QVDbFilerController& controller) {
  RecordingDwgFiler writer;
  writer.setController(&controller);
  EXPECT_EQ(QVDbObjectImpl::getImpl(&layer)->dwgOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  // The name serves as the anchor, so the layer must have one. lines() and items() run in
  // parallel, one line to each item, which lets a position found in the text be used on the items.
  const auto name = std::find(lines.begin(), lines.end(), "String " + Log::wconv(layer.getName().c_str()));
  // Referenced, resolved, dependent and the xref block come first.
  const DwgItem& word = writer.items()[static_cast<size_t>(name - lines.begin()) + 5];
  EXPECT_EQ(word.kind, DwgItem::Int16);
  // Keeps the low 16 bits, so that a word with its top bit set, held as a negative integer, does
  // not turn into a much larger unsigned number.
  return static_cast<unsigned short>(word.integer);
}

TEST_F(LayerFiling, TheValueWordHoldsSwitchesAndAFiveBitWeightIndex) {
  struct Case {
    const wchar_t* name;
    signed char index;
    bool plottable;
    bool frozen;
    bool off;
    unsigned word;
  };
  // Weight index in bits 5 to 9, plottable in 0x10, frozen and off together 0x03. Index 3 on a
  // plottable layer gives 0x60 + 0x10 = 0x70, while Defpoints with the same settings gives 0x60:
  // its name keeps the plot bit out although the flag is set. Index -1 has the low five bits 31,
  // and 40 (binary 101000) has 8.
  const Case cases[] = {
      {L"Defpoints", 3, true, false, false, 3u << 5},
      {L"Walls", 3, true, false, false, (3u << 5) | 0x10},
      {L"Walls", 31, false, true, true, (31u << 5) | 0x03},
      // An index out of its five bits may not reach the bits above them.
      {L"Walls", -1, false, false, false, 31u << 5},
      {L"Walls", 40, false, false, false, 8u << 5},
  };
  for (const Case& c : cases) {
    QVDbLayerTableRecord layer;
    layer.setName(c.name);
    implOf(&layer)->setLineWeightIndex(c.index);
    implOf(&layer)->setPlottableFlag(c.plottable);
    layer.setIsFrozen(c.frozen);
    layer.setIsOff(c.off);
    EXPECT_EQ(valueWord(layer, controllerOf(23)), c.word) << Log::wconv(c.name) << " " << int(c.index);
  }
}

TEST_F(LayerFiling, R14KeepsFourSwitchesAndNoPlotStyle) {
  QVDbLayerTableRecord* layer = add(L"WALLS");
  layer->setIsFrozen(true);
  layer->setIsOff(true);
  layer->setIsLocked(true);
  RecordingDwgFiler writer;
  writer.setController(&controllerOf(21));
  ASSERT_EQ(implOf(layer)->dwgOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  const auto name = std::find(lines.begin(), lines.end(), "String WALLS");
  ASSERT_NE(name, lines.end());
  // The five items skipped are the name, referenced, resolved, dependent and the xref block. The
  // Bool 0 is the switch left unset here. The comparison runs to the end of the output, so a value
  // word or plot style written for this version would make it fail. The layer was given no
  // linetype, and Continuous is written in its place.
  EXPECT_EQ(Lines(name + 5, lines.end()),
            (Lines{"Bool 1", "Bool 1", "Bool 0", "Bool 1", "Int16 7",
                   qvtest::describe(DwgItem::ofId(DwgItem::HardPointerId, drawing.continuous))}));
}

TEST_F(LayerFiling, ANullLinetypeHandleReadsAsByLayer) {
  QVDbLayerTableRecord layer;
  layer.setName(L"Walls");
  RecordingDwgFiler writer;
  writer.setController(&controllerOf(23));
  ASSERT_EQ(implOf(&layer)->dwgOutFields(&writer), QVDB::eOk);
  std::vector<DwgItem> items = writer.items();
  // The test relies on the linetype being the last item of this version; a field written after it
  // would make the next line blank out the wrong reference.
  ASSERT_EQ(items.back().kind, DwgItem::HardPointerId);
  items.back().id = QVDbObjectId();
  QVDbLayerTableRecord back;
  RecordingDwgFiler reader(items);
  reader.setController(&controllerOf(23));
  ASSERT_EQ(implOf(&back)->dwgInFields(&reader), QVDB::eOk);
  // A null in the file and an unset linetype in memory are different cases: the first reads as
  // ByLayer, the second is written as Continuous.
  EXPECT_EQ(implOf(&back)->storedLinetypeId(), drawing.byLayer);
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST_F(LayerFiling, AByBlockColourReadsAsAci7) {
  QVDbLayerTableRecord layer;
  layer.setName(L"Walls");
  QVCmColor byBlock;
  byBlock.setColorIndex(0);
  layer.setColor(byBlock);
  // Version 23 stores an index and 33 the whole colour, so the by-block colour comes in by two
  // different forms and has to be turned into index 7 in both.
  for (int version : {23, 33}) {
    RecordingDwgFiler writer;
    writer.setController(&controllerOf(version));
    ASSERT_EQ(implOf(&layer)->dwgOutFields(&writer), QVDB::eOk);
    QVDbLayerTableRecord back;
    RecordingDwgFiler reader(writer.items());
    reader.setController(&controllerOf(version));
    ASSERT_EQ(implOf(&back)->dwgInFields(&reader), QVDB::eOk);
    // The top byte 0xC3 is the ACI method and the low bytes are the index, 7.
    EXPECT_EQ(back.color().color(), 0xC3000007u) << version;
  }
}

TEST_F(LayerFiling, InMemoryFilersKeepEveryField) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  implOf(layer)->setLineWeightIndex(5);
  implOf(layer)->setMaterialId(drawing.addObject());
  layer->setColor(orange());
  RecordingDwgFiler writer(QVDB::kPageFiler);
  writer.setController(&controllerOf(33));
  ASSERT_EQ(implOf(layer)->dwgOutFields(&writer), QVDB::eOk);
  QVDbLayerTableRecord back;
  // The reader replays the items the writer recorded and names the same filer type, so both sides
  // of the layer's filing take the same path.
  RecordingDwgFiler reader(writer.items(), QVDB::kPageFiler);
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&back)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(implOf(&back)->lineWeightIndex(), 5);
  EXPECT_EQ(implOf(&back)->storedMaterialId(), implOf(layer)->storedMaterialId());
  EXPECT_EQ(back.color(), orange());
}

// --- DXF

std::vector<DxfItem> layerData(std::vector<DxfItem> groups) {
  // The marker has to come first: a layer that does not find it leaves the groups unread, as
  // DxfWithoutTheLayerMarkerReadsNothingMore shows.
  groups.insert(groups.begin(), DxfItem::ofText(100, QVDB::String(L"AcDbLayerTableRecord")));
  return groups;
}

TEST_F(LayerFiling, DxfColourCarriesTheOffState) {
  QVDbLayerTableRecord layer;
  // The sign of group 62 is the off state and its size the index: -5 is an off layer of index 5.
  // Writing turns this round, so the same layer goes out as 5 once it is on.
  RecordingDxfFiler reader(layerData({DxfItem::ofText(2, QVDB::String(L"Walls")), DxfItem::ofInt(62, -5, "Int16")}));
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&layer)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(layer.getName(), L"Walls");
  EXPECT_TRUE(layer.isOff());
  EXPECT_EQ(layer.color().colorIndex(), 5);
  for (bool off : {true, false}) {
    layer.setIsOff(off);
    RecordingDxfFiler writer;
    writer.setController(&controllerOf(33));
    ASSERT_EQ(implOf(&layer)->dxfOutFields(&writer), QVDB::eOk);
    const Lines lines = layerGroups(writer);
    EXPECT_NE(std::find(lines.begin(), lines.end(), off ? "62 Int16 -5" : "62 Int16 5"), lines.end());
  }
}

TEST_F(LayerFiling, DxfTrueColourComesFrom420AndGoesOutWithItsKey) {
  QVDbLayerTableRecord layer;
  layer.setName(L"Walls");
  // The 420 wins over the 62 whatever the index says. Its 0xFF8000 holds the three colour bytes
  // alone; the layer adds the method byte 0xC2 and ends up with 0xC2FF8000. The index 1 is still
  // remembered and written back later.
  RecordingDxfFiler reader(layerData({DxfItem::ofInt(62, 1, "Int16"), DxfItem::ofInt(420, 0xFF8000),
                                      DxfItem::ofText(430, QVDB::String(L"Book$Orange"))}));
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&layer)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(layer.color().colorMethod(), QVCmEntityColor::kByColor);
  EXPECT_EQ(layer.color().color(), 0xC2FF8000u);
  // The name of a 430 does not reach the layer.
  EXPECT_TRUE(layer.color().colorName().isEmpty());
  struct Case {
    int version;
    bool named;
    Lines colour;
  };
  // The 62 read is the layer's own index of the colour until it is given
  // another colour.
  const Case cases[] = {
      {33, false, {"62 Int16 1", "420 Int32 16744448"}},
      {23, false, {"62 Int16 1"}},
      {33, true, {"62 Int16 30", "420 Int32 16744448", "430 String Book$Orange"}},
      {23, true, {"62 Int16 30"}},
  };
  for (const Case& c : cases) {
    if (c.named)
      layer.setColor(orange());
    RecordingDxfFiler writer;
    writer.setController(&controllerOf(c.version));
    ASSERT_EQ(implOf(&layer)->dxfOutFields(&writer), QVDB::eOk);
    const Lines lines = layerGroups(writer);
    const auto first = std::find(lines.begin(), lines.end(), c.colour.front());
    ASSERT_NE(first, lines.end()) << c.version;
    EXPECT_EQ(Lines(first, first + static_cast<long>(c.colour.size())), c.colour) << c.version;
    // The group right after the expected ones must be the linetype. That proves no further colour
    // group follows, such as a 420 for version 23 or a 430 for a colour without names.
    EXPECT_EQ(first[static_cast<long>(c.colour.size())].rfind("6 String", 0), 0u) << c.version;
  }
  // A whole word under 420 is not a colour the layer takes.
  QVDbLayerTableRecord other;
  // The method byte is already in this value, so it is more than three colour bytes. The layer
  // keeps the colour of a new record, index 7, and not the 5 given here.
  RecordingDxfFiler whole(layerData({DxfItem::ofInt(420, static_cast<long>(0xC3000005u))}));
  whole.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&other)->dxfInFields(&whole), QVDB::eOk);
  EXPECT_EQ(other.color().color(), 0xC3000007u);
}

TEST_F(LayerFiling, DxfGroupsOfAPlainLayerPerVersion) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  // DXF carries the weight itself and not the index: index 7 goes out as 370 with 25, hundredths
  // of a millimetre.
  implOf(layer)->setLineWeightIndex(7);
  const QVDbObjectId ps = drawing.addObject();
  implOf(layer)->setPlotStyleId(ps);
  const std::string psHandle = qvtest::describe(DxfItem::ofId(390, ps));
  struct Case {
    int version;
    bool includeDefaults;
    bool plottable;
    Lines groups;
  };
  // The 290 is written when the layer is not plottable, or when the filer asks for defaults. The
  // 347 appears in the case for version 27 and the 348 in that for 33, both as null references
  // because the layer has none. Version 21 stops after the linetype even though a weight and a
  // plot style are set.
  const Case cases[] = {
      {21, false, true, {"62 Int16 7", "6 String Continuous"}},
      {23, false, true, {"62 Int16 7", "6 String Continuous", "370 Int16 25", psHandle}},
      {23, true, true, {"62 Int16 7", "6 String Continuous", "290 Bool 1", "370 Int16 25", psHandle}},
      {23, false, false, {"62 Int16 7", "6 String Continuous", "290 Bool 0", "370 Int16 25", psHandle}},
      {27, false, true, {"62 Int16 7", "6 String Continuous", "370 Int16 25", psHandle, "347 ObjectId null"}},
      {33,
       false,
       true,
       {"62 Int16 7", "6 String Continuous", "370 Int16 25", psHandle, "347 ObjectId null", "348 ObjectId null"}},
  };
  for (const Case& c : cases) {
    implOf(layer)->setPlottableFlag(c.plottable);
    RecordingDxfFiler writer;
    writer.m_includesDefaults = c.includeDefaults;
    writer.setController(&controllerOf(c.version));
    ASSERT_EQ(implOf(layer)->dxfOutFields(&writer), QVDB::eOk);
    Lines expected = {"100 String AcDbSymbolTableRecord", "100 String AcDbLayerTableRecord", "2 String Walls",
                      "70 Int16 0"};
    expected.insert(expected.end(), c.groups.begin(), c.groups.end());
    EXPECT_EQ(layerGroups(writer), expected) << c.version;
  }
}

TEST_F(LayerFiling, DxfGroupsReadIntoTheirFields) {
  const QVDbObjectId material = drawing.addObject();
  const QVDbObjectId unknown = drawing.addObject();
  const QVDbObjectId ps = drawing.addObject();
  drawing.addLinetype(L"DASHED");
  QVDbLayerTableRecord layer;
  // The flags 0x35 are 0x01 frozen, 0x04 locked, 0x10 dependent on an xref and 0x20 resolved. The
  // linetype is given in lower case and still finds DASHED. The 999 group has no field; it is
  // passed over without ending the read, which remaining() at zero confirms below.
  RecordingDxfFiler reader(layerData({DxfItem::ofText(2, QVDB::String(L"X|Walls")), DxfItem::ofInt(70, 0x35, "Int16"),
                                      DxfItem::ofText(6, QVDB::String(L"dashed")), DxfItem::ofInt(290, 0, "Bool"),
                                      DxfItem::ofInt(370, 53, "Int16"), DxfItem::ofId(390, ps),
                                      DxfItem::ofId(347, material), DxfItem::ofId(348, unknown),
                                      DxfItem::ofInt(999, 1, "Int16")}));
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&layer)->dxfInFields(&reader), QVDB::eOk);
  QVDbLayerTableRecordImpl* impl = implOf(&layer);
  EXPECT_EQ(impl->flags(), 0x35);
  EXPECT_TRUE(impl->isDependentOnXref());
  EXPECT_TRUE(layer.isFrozen());
  EXPECT_TRUE(layer.isLocked());
  EXPECT_FALSE(impl->plottableFlag());
  EXPECT_EQ(layer.lineWeight(), QVDB::kLnWt053);
  EXPECT_EQ(impl->storedPlotStyleId(), ps);
  EXPECT_EQ(impl->storedMaterialId(), material);
  EXPECT_EQ(impl->unknownId(), unknown);
  EXPECT_EQ(QVSymbolUtilities::getSymbolName(impl->storedLinetypeId()), L"DASHED");
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST_F(LayerFiling, EveryDxfFieldReadsBackAsWritten) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  QVDbLayerTableRecordImpl* impl = implOf(layer);
  layer->setIsFrozen(true);
  layer->setIsOff(true);
  layer->setIsLocked(true);
  impl->setPlottableFlag(false);
  impl->setLineWeightIndex(20);
  // A colour without names on purpose: DXF does not bring a colour name back to a layer, so a book
  // colour could not compare equal after the read.
  layer->setColor(QVCmColor(QVCmEntityColor(1, 2, 3)));
  impl->setPlotStyleId(drawing.addObject());
  impl->setMaterialId(drawing.addObject());
  impl->setUnknownId(drawing.addObject());
  impl->setLinetype(drawing.addLinetype(L"DASHED"), false);
  for (int version : {21, 23, 27, 33}) {
    SCOPED_TRACE(version);
    RecordingDxfFiler writer;
    writer.setController(&controllerOf(version));
    ASSERT_EQ(impl->dxfOutFields(&writer), QVDB::eOk);
    const Lines lines = writer.lines();
    const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbSymbolTableRecord");
    ASSERT_NE(marker, lines.end());
    // Items and lines share their positions. The + 1 drops the AcDbSymbolTableRecord marker, so
    // the reader starts at the AcDbLayerTableRecord marker that dxfInFields looks for.
    std::vector<DxfItem> groups(writer.items().begin() + (marker - lines.begin()) + 1, writer.items().end());
    QVDbLayerTableRecord back;
    RecordingDxfFiler reader(groups);
    reader.setController(&controllerOf(version));
    ASSERT_EQ(implOf(&back)->dxfInFields(&reader), QVDB::eOk);
    QVDbLayerTableRecordImpl* loaded = implOf(&back);
    EXPECT_EQ(back.getName(), L"Walls");
    EXPECT_EQ(loaded->flags(), impl->flags());
    EXPECT_TRUE(back.isOff());
    // What versions 21 and 23 can give back: group 62 alone, hence the nearest index by the ACI
    // method.
    QVCmColor nearest;
    nearest.setColorIndex(layer->color().colorIndex());
    EXPECT_EQ(back.color(), version > 23 ? layer->color() : nearest);
    EXPECT_EQ(loaded->storedLinetypeId(), impl->storedLinetypeId());
    const bool r2000 = version > 21;
    EXPECT_EQ(loaded->plottableFlag(), !r2000);
    // Version 21 writes no 370, so the new record keeps its own index 31.
    EXPECT_EQ(loaded->lineWeightIndex(), r2000 ? 20 : 31);
    EXPECT_EQ(loaded->storedPlotStyleId(), r2000 ? impl->storedPlotStyleId() : QVDbObjectId());
    EXPECT_EQ(loaded->storedMaterialId(), version > 25 ? impl->storedMaterialId() : QVDbObjectId());
    EXPECT_EQ(loaded->unknownId(), version > 29 ? impl->unknownId() : QVDbObjectId());
  }
}

TEST_F(LayerFiling, AWeightTheTableDoesNotKnowReadsAsByLayer) {
  for (long weight : {17L, 1000L, -7L}) {
    QVDbLayerTableRecord layer;
    layer.setName(L"Walls");
    RecordingDxfFiler reader(layerData({DxfItem::ofInt(370, weight, "Int16")}));
    reader.setController(&controllerOf(33));
    ASSERT_EQ(implOf(&layer)->dxfInFields(&reader), QVDB::eOk);
    EXPECT_EQ(layer.lineWeight(), QVDB::kLnWtByLayer) << weight;
    // Index 29 is by layer, which is not the 31 of a new record: the unknown weight was read and
    // replaced, not ignored. In the value word it gives 29 * 32 + 16 = 0x3B0.
    EXPECT_EQ(implOf(&layer)->lineWeightIndex(), 29) << weight;
    EXPECT_EQ(valueWord(layer, controllerOf(23)), (29u << 5) | 0x10) << weight;
  }
}

TEST_F(LayerFiling, AnUnknownLinetypeNameLeavesTheLinetypeUnsetAndWritesContinuous) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  RecordingDxfFiler reader(layerData({DxfItem::ofText(6, QVDB::String(L"NOSUCH"))}));
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(layer)->dxfInFields(&reader), QVDB::eOk);
  // An unknown name is no error of the read. The null stays in memory, and Continuous is filled in
  // only when the layer is written.
  EXPECT_TRUE(implOf(layer)->storedLinetypeId().isNull());
  RecordingDxfFiler writer;
  writer.setController(&controllerOf(33));
  implOf(layer)->dxfOutFields(&writer);
  const Lines lines = layerGroups(writer);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "6 String Continuous"), lines.end());
}

TEST_F(LayerFiling, ALinetypeNameWaitsForItsTableWithTheDxfLoader) {
  const QVDbObjectId dashed = drawing.addLinetype(L"DASHED");
  QVDbDatabaseHeader& header = QVDbDatabaseImpl::getImpl(&drawing.db)->header();
  const QVDbObjectId tableId = header.m_LinetypeTableId;
  // Without a linetype table in the header the drawing looks as it does while a DXF file is being
  // read whose layers come before its linetypes.
  header.m_LinetypeTableId = QVDbObjectId();
  QVDbDxfLoader loader;
  loader.SetDatabase(&drawing.db);
  QVDbLayerTableRecord* layer = add(L"Walls");
  RecordingDxfFiler reader(layerData({DxfItem::ofText(6, QVDB::String(L"DASHED"))}));
  reader.setController(&loader);
  ASSERT_EQ(implOf(layer)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_TRUE(implOf(layer)->storedLinetypeId().isNull());
  // The read succeeds with the linetype still null; the name is kept by the loader as one delayed
  // action.
  EXPECT_EQ(loader.delayedLoaderCount(), 1u);
  // The table has to be back before the delayed actions run, because that is when the name is
  // looked up.
  header.m_LinetypeTableId = tableId;
  loader.applyDelayedActions();
  EXPECT_EQ(implOf(layer)->storedLinetypeId(), dashed);

  // Another controller keeps no loader: the name stays unresolved.
  header.m_LinetypeTableId = QVDbObjectId();
  QVDbLayerTableRecord* other = add(L"Doors");
  RecordingDxfFiler plain(layerData({DxfItem::ofText(6, QVDB::String(L"DASHED"))}));
  plain.setController(&controllerOf(33));
  ASSERT_EQ(implOf(other)->dxfInFields(&plain), QVDB::eOk);
  EXPECT_TRUE(implOf(other)->storedLinetypeId().isNull());
  header.m_LinetypeTableId = tableId;
}

TEST_F(LayerFiling, DxfWithoutTheLayerMarkerReadsNothingMore) {
  QVDbLayerTableRecord layer;
  layer.setName(L"Kept");
  RecordingDxfFiler reader({DxfItem::ofText(2, QVDB::String(L"Other")), DxfItem::ofInt(62, 3, "Int16")});
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&layer)->dxfInFields(&reader), QVDB::eOk);
  // The name and the 62 in the reader are both ignored, and the call still reports success, so a
  // caller cannot tell from the result that nothing was taken.
  EXPECT_EQ(layer.getName(), L"Kept");
  EXPECT_EQ(layer.color().colorIndex(), 7);
  // A colour index past the table has no colour: the read goes on by layer.
  RecordingDxfFiler bad(layerData({DxfItem::ofInt(62, -300, "Int16")}));
  bad.setController(&controllerOf(33));
  EXPECT_EQ(implOf(&layer)->dxfInFields(&bad), QVDB::eOk);
  EXPECT_EQ(layer.color().colorIndex(), QVCmColor::ByLayerIndex);
  // The sign is used even though the index 300 is refused: the layer is off and by layer.
  EXPECT_TRUE(layer.isOff());
}

TEST_F(LayerFiling, XmlDumpNamesEveryField) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  QVDbLayerTableRecordImpl* impl = implOf(layer);
  impl->setLineWeightIndex(13);
  impl->setPlottableFlag(false);
  layer->setIsOff(true);
  impl->setIsInUse(false);
  const QVDbObjectId ps = drawing.addObject();
  impl->setPlotStyleId(ps);
  qvtest::RecordingXmlFiler filer;
  impl->WriteXmlDump(filer);
  Lines lines = filer.lines();
  const auto marker = std::find(lines.begin(), lines.end(), "WriteSubclassMarker SubclassMarker=QvDbLayerTableRecord code=100");
  ASSERT_NE(marker, lines.end());
  // The longest line takes 57 characters with its terminator: 32 up to 0x, at most 16 hex digits,
  // 8 for the code and the zero.
  char psLine[80];
  std::snprintf(psLine, sizeof psLine, "WriteDbHandle PlotStyleNameId=0x%llX code=-1",
                static_cast<unsigned long long>(ps.handle()));
  // The stored references go out without their defaults.
  EXPECT_EQ(Lines(marker, lines.end()), (Lines{
                                            "WriteSubclassMarker SubclassMarker=QvDbLayerTableRecord code=100",
                                            "child Color",
                                            "Color WriteUInt32Hex value=0xC3000007 code=-1 inline",
                                            "Color WriteUInt8Hex method=0xC3 code=-1 inline",
                                            "Color WriteUInt16Hex index=0x7 code=-1 inline",
                                            "WriteInt8 Lineweight=13 code=-1",
                                            "WriteDbHandle UnknownId=0x0 code=-1",
                                            "WriteBool Plottable=0 code=-1",
                                            "WriteBool Off=1 code=-1",
                                            "WriteBool InUse=0 code=-1",
                                            psLine,
                                            "WriteDbHandle LinetypeId=0x0 code=-1",
                                            "WriteDbHandle MaterialId=0x0 code=-1",
                                        }));
}

// --- conversions

void save(QVDbObject* object, int version, QVDB::SaveFileType type = QVDB::kDwg) {
  // Each save pass converts an object once.
  static_cast<QVDbStub*>(object->objectId())->SetFlags(0x20, 0);
  // Runs the conversion alone and writes no file. What it does to the layer stays in the open
  // drawing, where the tests look at it, and where the next save or load in the same test starts
  // from.
  QVDbObjectImpl::getImpl(object)->convertOnSave(object, type, static_cast<QVDB::AcDbDwgVersion>(version));
}

void load(QVDbObject* object, int version) {
  QVDbObjectImpl::getImpl(object)->convertOnLoad(object, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(version));
}

TEST_F(LayerFiling, HiddenLayersSavedForOlderVersionsLoseTheirStarAndSystemLayersGetItBack) {
  // Takes the plain name beforehand, so that the hidden layer cannot simply drop its star below
  // and has to become ADSK_CONSTRAINTS1.
  add(L"ADSK_CONSTRAINTS");
  QVDbLayerTableRecord* hidden = add(L"*ADSK_CONSTRAINTS");
  hidden->setIsLocked(true);
  hidden->setIsFrozen(true);
  save(hidden, 33);
  EXPECT_EQ(hidden->getName(), L"*ADSK_CONSTRAINTS");
  save(hidden, 25);
  EXPECT_EQ(hidden->getName(), L"ADSK_CONSTRAINTS1");
  QVDbObjectId found;
  // The lookup goes by the new name, in another case. It shows that the table's index follows a
  // rename made during the save.
  EXPECT_EQ(drawing.layers()->getAt(L"adsk_constraints1", found), QVDB::eOk);
  EXPECT_EQ(found, hidden->objectId());

  QVDbObjectId firstId;
  drawing.layers()->getAt(L"ADSK_CONSTRAINTS", firstId);
  QVDbLayerTableRecord* first = drawing.layer(firstId);
  first->setIsLocked(true);
  first->setIsFrozen(true);
  first->setDescription(QVDB::String(L"old"));
  // The starred name is free at this point because the save above renamed the layer that held it.
  // The load also undoes the lock, the freeze and the description, which were set by hand to look
  // like a layer from an older file.
  load(first, 25);
  EXPECT_EQ(first->getName(), L"*ADSK_CONSTRAINTS");
  EXPECT_FALSE(first->isLocked());
  EXPECT_FALSE(first->isFrozen());
  // Filled beforehand, so that a call that leaves the string alone does not pass for an empty
  // description.
  QVDB::String description(L"unread");
  first->description(description);
  EXPECT_TRUE(description.isEmpty());
  EXPECT_EQ(drawing.layers()->getAt(L"*ADSK_CONSTRAINTS", found), QVDB::eOk);
  EXPECT_EQ(found, firstId);

  // A name of its own for the same system layer; it is replaced on a load from version 33 too.
  QVDbLayerTableRecord* dynamic = add(L"*LayerNameForDynamicConstraint");
  load(dynamic, 33);
  EXPECT_EQ(dynamic->getName(), L"*ADSK_CONSTRAINTS");
}

TEST_F(LayerFiling, NamesDecodedOnLoadAreFoundUnderTheirNewName) {
  QVDbLayerTableRecord* coded = add(L"W\\U+00E4nde");
  add(L"Wz");
  QVDbObjectId found;
  // The index is sorted under the coded name first.
  EXPECT_EQ(drawing.layers()->getAt(L"wz", found), QVDB::eOk);
  load(coded, 23);
  EXPECT_EQ(coded->getName(), L"W\u00E4nde");
  // The search uses a capital letter outside ASCII, so the table must ignore case there as well as
  // follow the decoded name.
  EXPECT_EQ(drawing.layers()->getAt(L"W\u00C4NDE", found), QVDB::eOk);
  EXPECT_EQ(found, coded->objectId());
}

TEST_F(LayerFiling, SavingSystemLightsAndAStarAlone) {
  QVDbLayerTableRecord* lights = add(L"*ADSK_SYSTEM_LIGHTS");
  // Nothing was frozen, locked or described by the test: the save does all three along with
  // removing the star, and the load below takes them back.
  save(lights, 23);
  EXPECT_EQ(lights->getName(), L"ADSK_SYSTEM_LIGHTS");
  EXPECT_TRUE(lights->isFrozen());
  EXPECT_TRUE(lights->isLocked());
  QVDB::String description;
  lights->description(description);
  EXPECT_EQ(description, L"Special layer for Autodesk lights, do not use");
  load(lights, 23);
  EXPECT_EQ(lights->getName(), L"*ADSK_SYSTEM_LIGHTS");
  EXPECT_FALSE(lights->isFrozen());
  description = QVDB::String(L"x");
  lights->description(description);
  EXPECT_TRUE(description.isEmpty());
  // The constraints layer is given no description: its read makes none.
  QVDbLayerTableRecord* constraints = add(L"*ADSK_CONSTRAINTS");
  save(constraints, 23);
  load(constraints, 23);
  EXPECT_EQ(constraints->getName(), L"*ADSK_CONSTRAINTS");
  // The deleter releases the chain should the layer have one after all. The description is looked
  // for directly in the extended data, since description() alone could not tell an empty entry
  // from none.
  const std::unique_ptr<resbuf, void (*)(resbuf*)> none(constraints->xData(L"AcAecLayerStandard"), relRb);
  EXPECT_EQ(none.get(), nullptr);

  const QVDbObjectId starId = drawing.addLayer(L"*");
  QVDbLayerTableRecord* star = drawing.layer(starId);
  // Nothing is left of the name once the star is gone, so no layer could be saved under it. The
  // conversion erases the layer instead; its object keeps the name, but the table no longer finds
  // it.
  save(star, 25);
  EXPECT_TRUE(starId.isErased());
  EXPECT_EQ(star->getName(), L"*");
  EXPECT_FALSE(drawing.layers()->has(L"*"));
}

TEST_F(LayerFiling, TrueColoursOfOlderDwgFilesGoThroughTheRoundTripXrecord) {
  QVDbLayerTableRecord* layer = add(L"Walls");
  layer->setColor(orange());
  const QVDbObjectId material = drawing.addObject();
  implOf(layer)->setMaterialId(material);
  const std::string materialLine = "340 " + std::to_string(static_cast<std::uint64_t>(material.handle()));
  // Each section is a 102 marker followed by its value. COLORACI holds the nearest index,
  // COLORTRUE the word 0xC2FF8000 in decimal and COLORNAME the colour name; the book has no
  // section.
  const Lines sections = {"102 MATERIAL",  materialLine, "102 COLORACI", "70 30",     "102 COLORTRUE",
                          "90 3271524352", "102 COLORNAME", "1 Orange"};
  // Saved twice to show that the second pass replaces the sections of the first. If it added them,
  // each would stand in the xrecord twice.
  for (int save_ = 0; save_ < 2; ++save_)
    save(layer, 23);
  EXPECT_EQ(roundTrip(layer), sections);
  // DXF saves and files that hold true colours write no colour sections.
  save(layer, 25);
  // The colour sections of the earlier save are removed, not just left out. The material stays,
  // because version 25 has no field for it in the layer's record.
  EXPECT_EQ(roundTrip(layer), (Lines{"102 MATERIAL", materialLine}));
  save(layer, 23, static_cast<QVDB::SaveFileType>(1));
  EXPECT_EQ(roundTrip(layer), (Lines{"102 MATERIAL", materialLine}));
  // Puts the colour sections back, which the save before this one removed; the load below needs
  // them.
  save(layer, 23);

  // An older reader keeps the nearest index: the sections put the colour back.
  QVCmColor aci;
  // Index 30 equals the COLORACI value of the xrecord. That match tells the load that the colour
  // is still the one that was saved, so COLORTRUE and COLORNAME may replace it.
  aci.setColorIndex(30);
  layer->setColor(aci);
  implOf(layer)->setMaterialId(QVDbObjectId());
  load(layer, 23);
  // The colour word and the name are compared separately: the book does not survive the xrecord,
  // so comparing with orange() as a whole would fail.
  EXPECT_EQ(layer->color().color(), orange().color());
  EXPECT_EQ(layer->color().colorName(), L"Orange");
  EXPECT_EQ(implOf(layer)->storedMaterialId(), material);
  // The sections are used up by the load. With nothing left in it the xrecord goes, and the
  // extension dictionary made for it goes too.
  EXPECT_TRUE(roundTrip(layer).empty());
  EXPECT_TRUE(layer->extensionDictionary().isNull());

  // A colour changed since the save keeps its own.
  save(layer, 23);
  // Index 3 does not match the 30 in COLORACI, so the saved true colour is out of date and is
  // dropped.
  QVCmColor green;
  green.setColorIndex(3);
  layer->setColor(green);
  load(layer, 23);
  EXPECT_EQ(layer->color().colorIndex(), 3);
  EXPECT_EQ(layer->color().colorMethod(), QVCmEntityColor::kByACI);
}

// One xrecord chain given to a new layer, the weight index and plot flag expected after the load,
// and the groups expected to be left in the xrecord. Where a section does not apply, the layer
// keeps 31 and true.
struct RoundTripCase {
  const char* what;
  std::vector<Item> chain;
  signed char weightIndex;
  bool plottable;
  Lines left;
};

TEST_F(LayerFiling, RoundTripSectionsOfOtherWritersComeBackOrAreCutOff) {
  // In the third case LINEWEIGHT is followed by a 70 and not by its 280. Everything from that
  // marker on is cut, the well-formed PLOTBIT section included, so the layer stays plottable; the
  // foreign section in front of it is kept.
  const RoundTripCase cases[] = {
      {"weight and plot bit",
       {{102, L"LINEWEIGHT", 0}, {280, L"", 9}, {102, L"PLOTBIT", 0}, {280, L"", 0}},
       9,
       false,
       {}},
      {"a foreign section stays",
       {{102, L"OTHER", 0}, {70, L"", 4}, {102, L"LINEWEIGHT", 0}, {280, L"", 2}},
       2,
       true,
       {"102 OTHER", "70 4"}},
      {"a weight marker without its value cuts the chain there",
       {{102, L"OTHER", 0}, {70, L"", 4}, {102, L"LINEWEIGHT", 0}, {70, L"", 5}, {102, L"PLOTBIT", 0}, {280, L"", 0}},
       31,
       true,
       {"102 OTHER", "70 4"}},
      {"a colour marker at the end goes",
       {{102, L"PLOTBIT", 0}, {280, L"", 0}, {102, L"COLORTRUE", 0}},
       31,
       false,
       {}},
      {"a plot style name the drawing cannot take is removed",
       {{102, L"PLOTSTYLENAMESTR", 0}, {1, L"Thick", 0}},
       31,
       true,
       {}},
  };
  for (const RoundTripCase& c : cases) {
    QVDbLayerTableRecord* layer = add(L"Walls");
    setRoundTrip(layer, c.chain);
    // Version 21 has no value word, so the weight and the plot flag can come from the xrecord
    // alone.
    load(layer, 21);
    EXPECT_EQ(implOf(layer)->lineWeightIndex(), c.weightIndex) << c.what;
    EXPECT_EQ(implOf(layer)->plottableFlag(), c.plottable) << c.what;
    EXPECT_TRUE(implOf(layer)->storedPlotStyleId().isNull()) << c.what;
    EXPECT_EQ(roundTrip(layer), c.left) << c.what;
    // Makes room in the table, since the next case adds a layer of the same name.
    layer->erase(true);
  }
}

TEST_F(LayerFiling, ALayerOfAnAnnotationScaleIsErasedOnLoad) {
  // The current layer has to move somewhere when it is erased, and layer 0 is where it goes.
  const QVDbObjectId zero = drawing.addLayer(L"0");
  QVDbLayerTableRecord* scaled = add(L"Scaled");
  const QVDbObjectId scale = drawing.addObject();
  QVDbXrecord* info = scaled->createXrecord(QVDB::String(L"ASDK_XREC_ANNO_SCALE_INFO"),
                                            static_cast<QVDB::DuplicateRecordCloning>(1));
  // One live scale among the references is enough: the second group is null and the layer is still
  // erased. The chain owns its next group, so a single relRb releases both.
  resbuf* chain = newRb(340);
  ResBufHelper::setObjectId(chain, scale);
  chain->next = newRb(340);
  ResBufHelper::setObjectId(chain->next, QVDbObjectId());
  info->setFromRbChain(*chain);
  relRb(chain);
  const QVDbObjectId scaledId = scaled->objectId();
  // The scaled layer is made current in the header directly, to see that the load does not leave
  // the drawing with an erased current layer.
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_CLAYER = scaledId;
  load(scaled, 33);
  EXPECT_TRUE(scaledId.isErased());
  EXPECT_EQ(drawing.db.clayer(), zero);

  // An xrecord that names no scale keeps the layer.
  QVDbLayerTableRecord* plain = add(L"Plain");
  QVDbXrecord* empty = plain->createXrecord(QVDB::String(L"ASDK_XREC_ANNO_SCALE_INFO"),
                                            static_cast<QVDB::DuplicateRecordCloning>(1));
  resbuf* none = newRb(340);
  ResBufHelper::setObjectId(none, QVDbObjectId());
  empty->setFromRbChain(*none);
  relRb(none);
  load(plain, 33);
  EXPECT_FALSE(plain->objectId().isErased());
}

// A layer of an external reference whose xref block is an anonymous block
// nothing else refers to: saved in every form and read back, the layer still
// names its block, and the block, held by that pointer alone, is not purged.
TEST(DependentLayerSaves, TheXrefBlockPointerSurvivesEverySaveForm) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  auto* blocks = db.getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
  ASSERT_NE(blocks, nullptr);
  // The database takes the new record over once add() succeeds, so it is closed here and never
  // deleted. The same goes for the layer below.
  auto* block = new QVDbBlockTableRecord();
  block->setName(L"*U");
  QVDbObjectId blockId;
  ASSERT_EQ(blocks->add(blockId, block), QVDB::eOk);
  block->close();
  auto* layers = db.getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForWrite);
  ASSERT_NE(layers, nullptr);
  auto* layer = new QVDbLayerTableRecord();
  layer->setName(L"XR|WALLS");
  QVDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), QVDB::eOk);
  QVDbSymbolTableRecordImpl* impl = QVDbSymbolTableRecordImpl::getImpl(layer);
  // No drawing is attached. The dependent flag and the block pointer are set by hand and are all
  // that links the layer to its block.
  impl->setDependentOnXref(true);
  impl->setXrefBlockId(blockId);
  layer->close();
  ASSERT_TRUE(db.visretain());
  // Object ids belong to one database. The source and the copy can be compared only by handles,
  // which a file keeps.
  const auto handleOf = [](const QVDbObjectId& id) { return static_cast<std::uint64_t>(id.handle()); };
  // The four saves run on the same open drawing one after another. The last form comes twice to
  // show that a DXF save leaves nothing in the drawing that spoils the next one.
  const struct {
    bool dxf;
    int version;
  } saves[] = {{false, 33}, {true, 23}, {true, 33}, {true, 33}};
  for (const auto& save : saves) {
    SCOPED_TRACE(std::string(save.dxf ? "DXF " : "DWG ") + std::to_string(save.version));
    qvtest::TempFile file(save.dxf ? ".dxf" : ".dwg");
    const auto version = static_cast<QVDB::AcDbDwgVersion>(save.version);
    ASSERT_EQ(save.dxf ? db.dxfOut(file.widePath().c_str(), 16, version)
                       : db.saveAs(file.widePath().c_str(), false, version, nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    // Found by handle and not by name, so the check holds even if the read changes a name.
    auto* read = dynamic_cast<QVDbLayerTableRecord*>(qvtest::objectOfHandle(copy, handleOf(layerId)));
    ASSERT_NE(read, nullptr);
    const QVDbSymbolTableRecordImpl* readImpl = QVDbSymbolTableRecordImpl::getImpl(read);
    EXPECT_TRUE(readImpl->isDependentOnXref());
    EXPECT_EQ(handleOf(readImpl->xrefBlockId()), handleOf(blockId));
    auto* readBlock = dynamic_cast<QVDbBlockTableRecord*>(qvtest::objectOfHandle(copy, handleOf(blockId)));
    ASSERT_NE(readBlock, nullptr) << "the block is purged";
    EXPECT_FALSE(readBlock->objectId().isErased());
    // What carries the pointer through DXF is gone again after the read.
    EXPECT_TRUE(read->extensionDictionary().isNull());
  }
}

}  // namespace

namespace {

// A layer of a colour-book colour saved in every form and read back: the
// colour's book and name come back, or the save names the layer as kept
// with less. A DWG file from AC1018 holds the whole colour; older ones keep
// its word and name in the round-trip record, which has no book, and a DXF
// layer carries no colour name. Each form saves a drawing of its own: what
// an older save leaves of the open drawing is not this test's.
TEST(LayerColourSaves, ABookColourComesBackOrTheSaveNamesTheLayer) {
  qvtest::registerObjectClasses();
  QVCmColor color;
  color.setRGB(200, 120, 40);
  // Colour name first, book name second. Both are compared separately after the read, because some
  // forms keep one without the other.
  ASSERT_EQ(color.setNames(L"COLOUR 7", L"BOOK"), QVDB::eOk);
  const struct {
    bool dxf;
    int version;
  } saves[] = {{false, 21}, {false, 23}, {false, 25}, {false, 29}, {false, 33}, {true, 21}, {true, 23},
               {true, 25},  {true, 27},  {true, 33}};
  for (const auto& save : saves) {
    SCOPED_TRACE(std::string(save.dxf ? "DXF " : "DWG ") + std::to_string(save.version));
    QVDbDatabase db(true, false);
    auto* layers = db.getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForWrite);
    ASSERT_NE(layers, nullptr);
    auto* layer = new QVDbLayerTableRecord();
    layer->setName(L"Walls");
    layer->setColor(color);
    QVDbObjectId layerId;
    ASSERT_EQ(layers->add(layerId, layer), QVDB::eOk);
    layer->close();
    layers->close();
    qvtest::TempFile file(save.dxf ? ".dxf" : ".dwg");
    const auto version = static_cast<QVDB::AcDbDwgVersion>(save.version);
    ASSERT_EQ(save.dxf ? db.dxfOut(file.widePath().c_str(), 16, version)
                       : db.saveAs(file.widePath().c_str(), false, version, nullptr),
              QVDB::eOk);
    const QVDbSaveLosses& losses = QVDbDatabaseImpl::getImpl(&db)->saveLosses();
    // The losses are counted by class name. A class without an entry lost nothing, which is why a
    // missing entry counts as zero below.
    const auto named = losses.byClass.find("AcDbLayerTableRecord");
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    auto* read = dynamic_cast<QVDbLayerTableRecord*>(
        qvtest::objectOfHandle(copy, static_cast<std::uint64_t>(layerId.handle())));
    ASSERT_NE(read, nullptr);
    const QVCmColor back = read->color();
    // DXF files before AC1018 hold the nearest index alone.
    if (!save.dxf || save.version >= 25) {
      // Compares the colour word alone; the names are judged by whole below.
      EXPECT_EQ(back.color(), color.color());
    }
    const bool whole = back.bookName() == color.bookName() && back.colorName() == color.colorName();
    // Ties the report to what really came back. A DWG of version 23 returns the name COLOUR 7
    // without its book, so whole is false and one layer must be reported. A DWG of version 33
    // returns both, and then no entry or a count of zero is right.
    EXPECT_EQ(named != losses.byClass.end() ? named->second : 0u, whole ? 0u : 1u);
    // The check above would also pass if the book were lost and the loss reported. For these
    // versions that is not enough: the book itself has to be there.
    if (!save.dxf && save.version >= 25) {
      EXPECT_TRUE(whole) << "a file of true colours holds the book";
    }
  }
}

}  // namespace
