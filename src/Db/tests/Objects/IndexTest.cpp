// Block indexes, the layer index and the layer filter: the index's date in
// DWG, DXF and the XML dump, the layer index's entries (carried by file and
// id filers only), the layer filter's names (read back from DXF too),
// damaged counts, and the operations that are not implemented.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDate.h>
#include <QV/Db/DbFilteredBlockIterator.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/Db/DbIndex.h>
#include <QV/Db/DbLayerFilter.h>
#include <QV/Db/DbLayerIndex.h>
#include <QV/Logger/Log.h>

#include "Objects/DbIndexImpl.h"
#include "Objects/DbLayerFilterImpl.h"
#include "Objects/DbLayerIndexImpl.h"
#include "Objects/DbLayerIndexIterator.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Gives a handle as uppercase hex without leading zeros, the form in which the recording filers
// print ids, so expected lines can be put together from it. A 64-bit handle takes at most 16
// digits, so 24 characters hold it with its terminator.
std::string hex(const QVDbObjectId& id) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id.handle()));
  return text;
}

// The last `count` elements, used to cut off what the base classes write ahead of the fields under
// test.
template <class T>
std::vector<T> tail(const std::vector<T>& all, size_t count) {
  // A count above the size gives the whole list, so a writer that gave too little shows up as a
  // failed comparison instead of an iterator moved before begin().
  return count > all.size() ? all : std::vector<T>(all.end() - static_cast<long>(count), all.end());
}

// The groups a writer gave from the subclass marker `marker` on.
std::vector<std::string> from(const RecordingDxfFiler& writer, const std::string& marker) {
  // Items are compared in their text form, so a mismatch prints as readable groups.
  std::vector<std::string> out;
  for (const DxfItem& item : qvtest::itemsFrom(writer, "100 String " + marker, true))
    out.push_back(qvtest::describe(item));
  return out;
}

// Items of an object base written by a filer of `type`, for readers fed
// with the fields that follow.
std::vector<DwgItem> baseItems(QVDB::FilerType type) {
  // A plain QVDbObject writes just what the base class files. Put ahead of hand-made fields, these
  // items satisfy the base part of a derived reader, which would otherwise take the test's own
  // fields for its own.
  QVDbObject blank;
  RecordingDwgFiler writer(type);
  blank.dwgOutFields(&writer);
  return writer.items();
}

// Puts two id buffers into a database before each test, so that layer index entries can refer to
// ids of real objects. The test keeps their ids only.
class Indexes : public ::testing::Test {
 protected:
  // The classes are registered before the first object is made and added. An ASSERT that fails
  // here keeps the test body from running.
  void SetUp() override {
    qvtest::registerObjectClasses();
    for (QVDbObjectId& id : buffers)
      ASSERT_EQ(db.addAcDbObject(id, new QVDbIdBuffer), QVDB::eOk);
  }
  // Declared ahead of the ids that point into it, and constructed before SetUp() runs.
  QVDbDatabase db{false, false};
  QVDbObjectId buffers[2];
};

// --- the index's date

TEST_F(Indexes, TheDateTravelsAsTwoIntegersInDwg) {
  QVDbIndex index;
  // 43200000 ms is 12 * 3600 * 1000, half a day, so day and time are both non-zero and a mix-up of
  // the two would show.
  QVDbIndexImpl::getImpl(&index)->lastUpdated().setJulianDate(2459000, 43200000);
  RecordingDwgFiler writer;
  ASSERT_EQ(index.dwgOutFields(&writer), QVDB::eOk);
  // Only the last two lines are the index's own: day first, then milliseconds. Those before them
  // come from the base object.
  EXPECT_EQ(tail(writer.lines(), 2), (std::vector<std::string>{"Int32 2459000", "Int32 43200000"}));
  QVDbIndex read;
  // The reader gets all the items written, base fields included, because dwgInFields reads the
  // base part first.
  RecordingDwgFiler reader(writer.items());
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(QVDbIndexImpl::getImpl(&read)->lastUpdated().julianDay(), 2459000);
  EXPECT_EQ(QVDbIndexImpl::getImpl(&read)->lastUpdated().msecsPastMidnight(), 43200000);
}

TEST_F(Indexes, TheDxfDateIsAJulianDateWithItsDayFraction) {
  QVDbIndex index;
  QVDbIndexImpl* impl = QVDbIndexImpl::getImpl(&index);
  // DXF joins both parts into one double: 2459000 + 43200000 / 86400000 = 2459000.5.
  impl->lastUpdated().setJulianDate(2459000, 43200000);
  RecordingDxfFiler writer;
  ASSERT_EQ(index.dxfOutFields(&writer), QVDB::eOk);
  EXPECT_EQ(from(writer, "AcDbIndex"), (std::vector<std::string>{"100 String AcDbIndex", "40 Double 2459000.5"}));
  struct Case {
    const char* what;
    std::vector<double> values;
    int day, msecs;
  };
  // The fraction is turned back into milliseconds: 0.75 * 86400000 = 64800000. With several 40
  // groups the last one wins, and a negative value is passed over, so the date set before the read
  // (day 1, 2 ms) stays.
  const Case cases[] = {
      {"noon", {2459000.5}, 2459000, 43200000},
      {"the last of several", {2400000.25, 2459000.75}, 2459000, 64800000},
      {"a negative one leaves the date", {-3.0}, 1, 2},
  };
  for (const Case& c : cases) {
    // A known date before each read, so that a value left alone can be told from one that was
    // read, and nothing carries over from the case before.
    impl->lastUpdated().setJulianDate(1, 2);
    std::vector<DxfItem> groups{DxfItem::ofText(100, L"AcDbIndex")};
    for (double value : c.values) {
      // A group the index has no use for stands before each date, so the reader has to pass over
      // it and go on.
      groups.push_back(DxfItem::ofInt(5, 7, "Int16"));
      groups.push_back(DxfItem::ofDouble(40, value));
    }
    // The 0 group ends the object's data, as the start of the next item does in a DXF file.
    groups.push_back(DxfItem::ofText(0, L"ENDSEC"));
    RecordingDxfFiler reader(groups);
    // Reads through the impl, since the groups start at the index's own marker and hold none of
    // the base object's.
    ASSERT_EQ(impl->dxfInFields(&reader), QVDB::eOk) << c.what;
    EXPECT_EQ(impl->lastUpdated().julianDay(), c.day) << c.what;
    EXPECT_EQ(impl->lastUpdated().msecsPastMidnight(), c.msecs) << c.what;
  }
  // Without the marker the date stays.
  RecordingDxfFiler other({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofDouble(40, 2459000.5)});
  EXPECT_EQ(impl->dxfInFields(&other), QVDB::eOk);
  // Day 1 is what the last case above left behind, so that case has to stay last, or the date has
  // to be set again before this read.
  EXPECT_EQ(impl->lastUpdated().julianDay(), 1);
}

TEST_F(Indexes, TheXmlDumpShowsTheDateAsAJulianDate) {
  QVDbIndex index;
  // The dump joins the parts just as DXF does, giving 2459000.5, but its marker is the QvDbIndex
  // name and not AcDbIndex.
  QVDbIndexImpl::getImpl(&index)->lastUpdated().setJulianDate(2459000, 43200000);
  qvtest::RecordingXmlFiler filer;
  QVDbIndexImpl::getImpl(&index)->WriteXmlDump(filer);
  EXPECT_EQ(tail(filer.lines(), 2), (std::vector<std::string>{"WriteSubclassMarker SubclassMarker=QvDbIndex code=100",
                                                              "WriteDouble UpdatedAt=2459000.5 code=40"}));
}

TEST_F(Indexes, IndexingAndIteratingAreNotImplemented) {
  QVDbIndex index;
  QVDbLayerIndex layers;
  // The iterator is made over an empty layer index without a second argument to work on. That is
  // enough here, since each operation throws.
  QVDbLayerIndexIterator it(&layers, nullptr);
  // The last two cases are called through this base class reference, the others on the iterator
  // itself.
  QVDbFilteredBlockIterator& base = it;
  const QVDbDate date;
  bool accepted = false;
  // Each call is wrapped in a function so that it runs on its own inside thrownText. One throw
  // then does not end the test, and the rest are still checked.
  struct Case {
    const char* operation;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"newIterator", [&] { index.newIterator(nullptr); }},
      {"newIterator", [&] { QVDbIndexImpl::getImpl(&index)->newIterator(nullptr); }},
      {"newIterator", [&] { layers.newIterator(nullptr); }},
      {"rebuildFull", [&] { index.rebuildFull(nullptr); }},
      {"rebuildFull", [&] { layers.rebuildFull(nullptr); }},
      {"objectBeingIndexedId", [&] { index.objectBeingIndexedId(); }},
      {"rebuildModified", [&] { index.rebuildModified(nullptr); }},
      {"rebuildModified", [&] { layers.rebuildModified(nullptr); }},
      {"compute", [&] { layers.compute(nullptr, nullptr); }},
      {"setLastUpdatedAt", [&] { index.setLastUpdatedAt(date); }},
      {"lastUpdatedAt", [&] { index.lastUpdatedAt(); }},
      {"setLastUpdatedAtU", [&] { index.setLastUpdatedAtU(date); }},
      {"lastUpdatedAtU", [&] { index.lastUpdatedAtU(); }},
      {"isUptoDate", [&] { index.isUptoDate(); }},
      {"start", [&] { it.start(); }},
      {"next", [&] { it.next(); }},
      {"id", [&] { it.id(); }},
      {"seek", [&] { it.seek(QVDbObjectId()); }},
      {"estimatedHitFraction", [&] { it.estimatedHitFraction(); }},
      {"accepts", [&] { it.accepts(QVDbObjectId(), accepted); }},
      {"buffersForComposition", [&] { base.buffersForComposition(); }},
      {"addToBuffer", [&] { base.addToBuffer(QVDbObjectId()); }},
  };
  // The expected message is built from the operation's name alone, so an index, its impl and a
  // layer index must all report "newIterator" in the same words.
  for (const Case& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.operation)) << c.operation;
}

// --- the layer index

TEST_F(Indexes, FileAndIdFilersCarryTheLayerIndexEntries) {
  QVDbLayerIndex index;
  QVDbLayerIndexImpl* impl = QVDbLayerIndexImpl::getImpl(&index);
  // An item is given as name, count, id buffer, while DWG files it as count, name, id.
  impl->items().push_back({QVDB::String(L"A"), 3, buffers[0]});
  impl->items().push_back({QVDB::String(L"Walls"), 5, buffers[1]});
  for (QVDB::FilerType type : {QVDB::kFileFiler, QVDB::kIdFiler}) {
    RecordingDwgFiler writer(type);
    ASSERT_EQ(index.dwgOutFields(&writer), QVDB::eOk);
    // Seven lines: the number of entries, then three for each of the two entries. The date and the
    // base fields come before them.
    EXPECT_EQ(tail(writer.lines(), 7),
              (std::vector<std::string>{"Int32 2", "Int32 3", "String A", "HardOwnershipId " + hex(buffers[0]),
                                        "Int32 5", "String Walls", "HardOwnershipId " + hex(buffers[1])}))
        << type;
    QVDbLayerIndex read;
    // The reader needs the type the items were written with, as the type decides whether entries
    // are expected after the date.
    RecordingDwgFiler reader(writer.items(), type);
    ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk) << type;
    // Nothing may be left over. An entry read with a field too few would leave items here and
    // shift whatever followed in a real file.
    EXPECT_EQ(reader.remaining(), 0u);
    const QVArray<QVDbLayerIndexImpl::Item>& items = QVDbLayerIndexImpl::getImpl(&read)->items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].name, L"Walls");
    EXPECT_EQ(items[1].count, 5);
    EXPECT_EQ(items[1].idBuffer, buffers[1]);
  }
  // Other filers carry the date only, and reading through one empties the
  // entries.
  RecordingDwgFiler copy(QVDB::kCopyFiler);
  index.dwgOutFields(&copy);
  // The 2 are the day and the milliseconds. Neither a number of entries nor an entry follows them,
  // although the index still holds two.
  EXPECT_EQ(copy.items().size(), baseItems(QVDB::kCopyFiler).size() + 2);
  std::vector<DwgItem> clone = baseItems(QVDB::kDeepCloneFiler);
  // The date is made up, day 7 and 8 ms, and ends the data, so a reader that looked for a number
  // of entries would find none.
  clone.push_back(DwgItem::ofInt(DwgItem::Int32, 7));
  clone.push_back(DwgItem::ofInt(DwgItem::Int32, 8));
  RecordingDwgFiler reader(clone, QVDB::kDeepCloneFiler);
  ASSERT_EQ(index.dwgInFields(&reader), QVDB::eOk);
  // The two entries pushed at the start are gone while the date was read. Code that reads into a
  // filled index through such a filer has to expect this.
  EXPECT_TRUE(impl->items().empty());
  EXPECT_EQ(impl->lastUpdated().julianDay(), 7);
}

TEST_F(Indexes, CountsTheDataCannotHoldAreRefused) {
  struct Case {
    const char* what;
    std::function<QVDB::ErrorStatus(RecordingDwgFiler&)> read;
    // The items between the base fields and the number of entries: two date integers for the
    // index, none for the filter.
    std::vector<DwgItem> before;
  };
  QVDbLayerIndex index;
  // Each object starts with one entry, so the end of the test can tell whether a refused read
  // touched it.
  QVDbLayerIndexImpl::getImpl(&index)->items().push_back({QVDB::String(L"Kept"), 1, buffers[0]});
  QVDbLayerFilter filter;
  QVDbLayerFilterImpl::getImpl(&filter)->layers().push_back(QVDB::String(L"Kept"));
  const Case cases[] = {
      {"layer index", [&](RecordingDwgFiler& r) { return index.dwgInFields(&r); },
       {DwgItem::ofInt(DwgItem::Int32, 0), DwgItem::ofInt(DwgItem::Int32, 0)}},
      {"layer filter", [&](RecordingDwgFiler& r) { return filter.dwgInFields(&r); }, {}},
  };
  for (const Case& c : cases)
    for (int count : {-1, 100, 0x7FFFFFFF}) {
      // The three counts are a negative one, one larger than the data that follows, and the
      // largest 32-bit integer. A reader that made room for the last before checking it would ask
      // for billions of bytes.
      std::vector<DwgItem> items = baseItems(QVDB::kFileFiler);
      items.insert(items.end(), c.before.begin(), c.before.end());
      items.push_back(DwgItem::ofInt(DwgItem::Int32, count));
      // One text is all that follows the count, so not even a second entry could be read.
      items.push_back(DwgItem::ofText(L"only"));
      RecordingDwgFiler reader(items);
      // The log is emptied for each count, or the line logged for an earlier one would satisfy the
      // check below.
      qvtest::clearLoggedLines();
      EXPECT_EQ(c.read(reader), QVDB::eDwgObjectImproperlyRead) << c.what << " " << count;
      // The case's name is also the text looked for in the log, so renaming a case breaks this
      // check.
      EXPECT_TRUE(qvtest::logged("core", c.what)) << c.what << " " << count;
    }
  // After three refused reads each, both objects still hold their "Kept" entry: the count is
  // checked before the old list is given up.
  EXPECT_EQ(QVDbLayerIndexImpl::getImpl(&index)->items().size(), 1u);
  EXPECT_EQ(QVDbLayerFilterImpl::getImpl(&filter)->layers().size(), 1u);
}

// A 90 group closes an entry with the name and id seen last. "A" takes buffers[0] and 3. "B" has
// no 360 group of its own, so it takes buffers[0] again, with 5. Entries are added behind those
// already held, which is why "Old" stays first.
TEST_F(Indexes, DxfEntriesCloseAtTheirCountAndCarryOverTheRest) {
  QVDbLayerIndex index;
  QVDbLayerIndexImpl* impl = QVDbLayerIndexImpl::getImpl(&index);
  impl->items().push_back({QVDB::String(L"Old"), 1, QVDbObjectId()});
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbLayerIndex"), DxfItem::ofText(8, L"A"),
                            DxfItem::ofId(360, buffers[0]), DxfItem::ofInt(90, 3), DxfItem::ofText(8, L"B"),
                            DxfItem::ofInt(7, 1, "Int16"), DxfItem::ofInt(90, 5), DxfItem::ofText(0, L"ENDSEC")});
  ASSERT_EQ(impl->dxfInFields(&reader), QVDB::eOk);
  std::vector<std::string> entries;
  for (const QVDbLayerIndexImpl::Item& item : impl->items())
    entries.push_back(Log::wconv(item.name.c_str()) + " " + std::to_string(item.count) + " " +
                      (item.idBuffer.isNull() ? "null" : hex(item.idBuffer)));
  EXPECT_EQ(entries, (std::vector<std::string>{"Old 1 null", "A 3 " + hex(buffers[0]), "B 5 " + hex(buffers[0])}));
  RecordingDxfFiler writer;
  // Takes out "Old", so that just the two entries read above are written.
  impl->items().erase(impl->items().begin());
  ASSERT_EQ(index.dxfOutFields(&writer), QVDB::eOk);
  // The writer puts the count behind name and id, the order the reader needs, because an entry
  // ends at its 90 group. "B" now has a 360 group of its own.
  EXPECT_EQ(from(writer, "AcDbLayerIndex"),
            (std::vector<std::string>{"100 String AcDbLayerIndex", "8 Name A", "360 ObjectId " + hex(buffers[0]),
                                      "90 Int32 3", "8 Name B", "360 ObjectId " + hex(buffers[0]), "90 Int32 5"}));
  // Without the marker the entries stay.
  RecordingDxfFiler other({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofInt(90, 9)});
  EXPECT_EQ(impl->dxfInFields(&other), QVDB::eOk);
  // Still the two entries "A" and "B": a 90 group behind a foreign marker closes nothing.
  EXPECT_EQ(impl->items().size(), 2u);
}

TEST_F(Indexes, OnlyTheStructuredXmlDumpShowsTheIdBuffers) {
  QVDbLayerIndex index;
  QVDbLayerIndexImpl* impl = QVDbLayerIndexImpl::getImpl(&index);
  impl->items().push_back({QVDB::String(L"A"), 3, buffers[0]});
  for (bool structured : {false, true}) {
    qvtest::RecordingXmlFiler filer;
    // The flag is the only difference between the two runs, so it alone decides whether the
    // buffer's own dump appears.
    filer.m_bStructuredForm = structured;
    impl->WriteXmlDump(filer);
    const std::vector<std::string>& lines = filer.lines();
    // The entries are looked for from the line with their number on, as base and date lines come
    // before it. Code -1 stands on a value that has no DXF group here.
    const auto at = std::find(lines.begin(), lines.end(), "WriteUInt32 EntriesSize=1 code=-1");
    ASSERT_NE(at, lines.end()) << structured;
    std::vector<std::string> own(at, lines.end());
    // The next check steps five lines on from begin(), which is valid only if there are that many.
    ASSERT_GE(own.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 5),
              (std::vector<std::string>{"WriteUInt32 EntriesSize=1 code=-1", "child Entry",
                                        "Entry WriteString Name=A code=8", "Entry WriteDbHandle Id=0x" + hex(buffers[0]) +
                                                                               " code=360",
                                        "Entry WriteInt32 Entries=3 code=90"}))
        << structured;
    // Both forms name the buffer by its handle. The structured one also opens it and nests its
    // dump below the entry, so the id has to belong to an object in the database.
    const bool dumped = std::find(own.begin(), own.end(), "child Entry/QvDbIdBuffer") != own.end();
    EXPECT_EQ(dumped, structured);
  }
}

// --- the layer filter

TEST_F(Indexes, TheLayerFilterFilesItsNamesEverywhere) {
  QVDbLayerFilter filter;
  QVDbLayerFilterImpl* impl = QVDbLayerFilterImpl::getImpl(&filter);
  // One list of names with the lines expected for it in each form. The empty list matters: DWG and
  // XML still give the number 0, while DXF gives the two markers and no 8 group.
  struct Case {
    std::vector<const wchar_t*> names;
    std::vector<std::string> dwg, dxf, xml;
  };
  const Case cases[] = {
      {{}, {"Int32 0"}, {"100 String AcDbFilter", "100 String AcDbLayerFilter"},
       {"WriteSubclassMarker SubclassMarker=QvDbLayerFilter code=100", "WriteUInt32 LayersFilterSize=0 code=-1"}},
      {{L"0", L"Walls"},
       {"Int32 2", "String 0", "String Walls"},
       {"100 String AcDbFilter", "100 String AcDbLayerFilter", "8 String 0", "8 String Walls"},
       {"WriteSubclassMarker SubclassMarker=QvDbLayerFilter code=100", "WriteUInt32 LayersFilterSize=2 code=-1",
        "WriteString LayerFilter=0 code=-1", "WriteString LayerFilter=Walls code=-1"}},
  };
  for (const Case& c : cases) {
    // The same filter serves all cases, so the names of the one before have to go first.
    impl->layers().clear();
    for (const wchar_t* name : c.names)
      impl->layers().push_back(QVDB::String(name));
    RecordingDwgFiler dwg;
    ASSERT_EQ(filter.dwgOutFields(&dwg), QVDB::eOk);
    EXPECT_EQ(tail(dwg.lines(), c.dwg.size()), c.dwg);
    RecordingDxfFiler dxf;
    ASSERT_EQ(filter.dxfOutFields(&dxf), QVDB::eOk);
    EXPECT_EQ(from(dxf, "AcDbFilter"), c.dxf);
    qvtest::RecordingXmlFiler xml;
    impl->WriteXmlDump(xml);
    EXPECT_EQ(tail(xml.lines(), c.xml.size()), c.xml);
    // The parent's marker lies before the tail compared above, so it is counted on its own: it
    // must appear exactly once.
    EXPECT_EQ(std::count(xml.lines().begin(), xml.lines().end(),
                         "WriteSubclassMarker SubclassMarker=QvDbFilter code=100"),
              1);

    // Each form reads back the names.
    QVDbLayerFilter fromDwg;
    RecordingDwgFiler dwgReader(dwg.items());
    ASSERT_EQ(fromDwg.dwgInFields(&dwgReader), QVDB::eOk);
    QVDbLayerFilter fromDxf;
    // Unlike the layer index, the filter replaces its names when it reads DXF. In the empty case
    // this one must vanish too, without any 8 group to set that off.
    QVDbLayerFilterImpl::getImpl(&fromDxf)->layers().push_back(QVDB::String(L"stale"));
    // The groups start at the filter's first marker and so leave out the base object's. The reader
    // has to find its part without them.
    std::vector<DxfItem> groups = qvtest::itemsFrom(dxf, "100 String AcDbFilter", true);
    groups.push_back(DxfItem::ofText(0, L"ENDSEC"));
    RecordingDxfFiler dxfReader(groups);
    ASSERT_EQ(fromDxf.dxfInFields(&dxfReader), QVDB::eOk);
    for (const QVDbLayerFilter* read : {&fromDwg, &fromDxf}) {
      const QVArray<QVDB::String>& layers = QVDbLayerFilterImpl::getImpl(read)->layers();
      // The sizes are compared first, as the loop below indexes both lists up to the expected
      // size.
      ASSERT_EQ(layers.size(), c.names.size());
      for (size_t i = 0; i < c.names.size(); ++i)
        EXPECT_EQ(layers[static_cast<unsigned>(i)], c.names[i]);
    }
  }
}

TEST_F(Indexes, TheLayerFiltersOwnOperationsAreNotImplemented) {
  QVDbLayerFilter filter;
  const wchar_t* name = nullptr;
  struct Case {
    const char* operation;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"indexClass", [&] { filter.indexClass(); }},   {"isValid", [&] { filter.isValid(); }},
      {"add", [&] { filter.add(L"A"); }},             {"remove", [&] { filter.remove(L"A"); }},
      {"getAt", [&] { filter.getAt(0, name); }},      {"layerCount", [&] { filter.layerCount(); }},
  };
  // None of these may quietly succeed: the text thrown has to name the operation called.
  for (const Case& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.operation)) << c.operation;
}

// --- registration

TEST_F(Indexes, TheClassesAreRegisteredByName) {
  struct Case {
    QVRxClass* cls;
    const wchar_t *name, *parent, *dxf, *app;
    unsigned proxyFlags;
  };
  // The layer index has the index as its parent, not AcDbObject, and differs from it in
  // application name and proxy flags too.
  const Case cases[] = {
      {QVDbIndex::desc(), L"AcDbIndex", L"AcDbObject", L"INDEX", L"AutoCAD 2000", 0},
      {QVDbLayerIndex::desc(), L"AcDbLayerIndex", L"AcDbIndex", L"LAYER_INDEX", L"ObjectDBX Classes", 0x8000},
  };
  for (const Case& c : cases) {
    // Stops before the class is used: an unregistered class would otherwise end the whole run at
    // the next line.
    ASSERT_NE(c.cls, nullptr) << Log::wconv(c.name);
    EXPECT_EQ(c.cls->name(), c.name);
    ASSERT_NE(c.cls->myParent(), nullptr);
    EXPECT_EQ(c.cls->myParent()->name(), c.parent);
    EXPECT_EQ(c.cls->dxfName(), c.dxf);
    EXPECT_EQ(c.cls->appName(), c.app);
    EXPECT_EQ(c.cls->proxyFlags(), c.proxyFlags);
    EXPECT_EQ(c.cls->getClassVersion(nullptr), 20);
  }
  QVDbLayerIndex index;
  // The parent link checked above is what lets a layer index pass for an index. queryX answers
  // with the object itself, not with a separate one.
  EXPECT_TRUE(index.isKindOf(QVDbIndex::desc()));
  EXPECT_EQ(index.queryX(QVDbIndex::desc()), &index);
}

}  // namespace
