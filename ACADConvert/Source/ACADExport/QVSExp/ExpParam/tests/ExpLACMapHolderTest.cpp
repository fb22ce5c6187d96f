/*
 * Checks how the map of layer names and colours is saved, loaded and replaced by its built-in
 * table. Files come either from SaveLACMap or from writeMapFile, which lets a test put down
 * streams that the holder itself would not write. After a successful load the map holds what the
 * file holds, even if that is nothing; after a failed one it holds the 20 built-in entries. The
 * last two tests go below the holder, to the way ExpLACParam entries are streamed and registered.
 */
#include "ExpLACMapHolder.h"

#include "support/ExportFixture.h"

#include <gmk/GkStorage.h>
#include <gmk/Math.h>

namespace {

using exptest::ExportTest;

// Supplies hand-made map files and entries. A body passed to writeMapFile has to write in the
// order the loader reads: a bool, the count, then that many entries.
class LayerMapsTest : public ExportTest {
 protected:
  // A map file written by hand: the storage title, the entry, then what the
  // stream holds.
  void writeMapFile(const std::wstring& title, const std::function<void(writer&)>& body,
                    const VersionContainer& versions = VersionContainer::defaultVersionContainer()) {
    Catalog_WR storage;
    ASSERT_TRUE(storage.Open(wpath("map.lac"), Catalog_WR::kWrite, title));
    StorageEntry* entry = storage.CreateEntry(L"layers_and_colors", versions);
    ASSERT_NE(entry, nullptr);
    // Opened with truncation, so the stream holds exactly what the body writes.
    writer out(*entry, StorageEntry::kTruncate);
    body(out);
    ASSERT_TRUE(storage.Close());
  }
  static ExpLACParam entry(ExpLACParam::ObjLAC kind, const wchar_t* layer, int32_t color, bool change = true) {
    ExpLACParam p;
    p.m_objLAC = kind;
    p.m_strLayerName = layer;
    p.m_crColor = color;
    p.m_bChangeLayer = change;
    return p;
  }
};

TEST_F(LayerMapsTest, EmptyNameGivesTheBuiltInTable) {
  ExpLACMapHolder holder;
  // False here means that no file was loaded, not that the map is unusable: the built-in table is
  // in place right after the call.
  EXPECT_FALSE(holder.LoadLACMap(L""));
  const auto& map = holder.GetMap();
  ASSERT_EQ(map.size(), 20u);
  EXPECT_EQ(map.at(ExpLACParam::olc_BasicLines).m_strLayerName, L"G");
  EXPECT_EQ(map.at(ExpLACParam::olc_BasicLines).m_crColor, 0x00FF00);
  EXPECT_EQ(map.at(ExpLACParam::olc_AxisLine).m_strLayerName, L"OSI");
  EXPECT_EQ(map.at(ExpLACParam::olc_Bezier).m_crColor, 0x0000FF);
  EXPECT_EQ(map.at(ExpLACParam::olc_Dimension).m_crColor, 0xFF00FF);
  EXPECT_EQ(map.at(ExpLACParam::olc_Layout).m_strLayerName, L"FOR");
  // The table does not cover every kind. PartsList has no built-in entry, so looking it up with
  // at() would throw.
  EXPECT_EQ(map.count(ExpLACParam::olc_PartsList), 0u);
  for (const auto& [kind, e] : map) {
    EXPECT_EQ(e.m_objLAC, kind);
    EXPECT_TRUE(e.m_bChangeLayer);
  }
}

TEST_F(LayerMapsTest, SavedBuiltInMapLoadsBackEqual) {
  ExpLACMapHolder holder;
  holder.LoadLACMap(L"");
  holder.GetMap()[ExpLACParam::olc_Text].m_bChangeLayer = false;
  // Cyrillic letters show that layer names beyond ASCII survive the round trip.
  holder.GetMap()[ExpLACParam::olc_Text].m_strLayerName = L"\u0422\u0435\u043a\u0441\u0442";
  ASSERT_TRUE(holder.SaveLACMap(wpath("map.lac")));
  std::wstring title;
  ASSERT_TRUE(Catalog_WR::ReadTitle(wpath("map.lac"), title));
  EXPECT_EQ(title, L"ACAD Layers and Colors");
  ExpLACMapHolder loaded;
  ASSERT_TRUE(loaded.LoadLACMap(wpath("map.lac")));
  ASSERT_EQ(loaded.GetMap().size(), 20u);
  for (const auto& [kind, e] : holder.GetMap()) {
    const ExpLACParam& back = loaded.GetMap().at(kind);
    EXPECT_EQ(back.m_objLAC, e.m_objLAC);
    EXPECT_EQ(back.m_bChangeLayer, e.m_bChangeLayer);
    EXPECT_EQ(back.m_strLayerName, e.m_strLayerName);
    EXPECT_EQ(back.m_crColor, e.m_crColor);
  }
  // Saving again over the file replaces the entry.
  holder.GetMap().erase(ExpLACParam::olc_Text);
  ASSERT_TRUE(holder.SaveLACMap(wpath("map.lac")));
  ASSERT_TRUE(loaded.LoadLACMap(wpath("map.lac")));
  // 19 rather than 20 shows two things: the second save left nothing of the old entry, and loading
  // replaces the holder's map instead of merging into it, since the erased kind would otherwise
  // still be there.
  EXPECT_EQ(loaded.GetMap().size(), 19u);
}

TEST_F(LayerMapsTest, TitleIsComparedWithoutLetterCase) {
  const ExpLACParam e = entry(ExpLACParam::olc_Cut, L"CUT", 5);
  writeMapFile(L"acad LAYERS and colors", [&](writer& out) {
    out.writeBool(true);
    out.writeCount(1);
    out.writeObjectPointer(&e);
  });
  ExpLACMapHolder holder;
  ASSERT_TRUE(holder.LoadLACMap(wpath("map.lac")));
  EXPECT_EQ(holder.GetMap().at(ExpLACParam::olc_Cut).m_strLayerName, L"CUT");
  writeMapFile(L"ACAD Layers", [&](writer& out) { out.writeBool(true); out.writeCount(0); });
  // The stream is well formed, so only the shorter title can cause the failure. The CUT entry
  // loaded before is dropped for the built-in table.
  EXPECT_FALSE(holder.LoadLACMap(wpath("map.lac")));
  EXPECT_EQ(holder.GetMap().size(), 20u);
}

TEST_F(LayerMapsTest, FileEntriesKeepTheFirstOfAKindAndKindsBeyondTheTable) {
  const ExpLACParam a = entry(ExpLACParam::olc_Point, L"P1", 1);
  const ExpLACParam b = entry(ExpLACParam::olc_Point, L"P2", 2);
  const ExpLACParam partsList = entry(ExpLACParam::olc_PartsList, L"SPEC", 3, false);
  const ExpLACParam change = entry(ExpLACParam::olc_ChangeList, L"CHG", 4);
  writeMapFile(L"ACAD Layers and Colors", [&](writer& out) {
    out.writeBool(true);
    out.writeCount(4);
    // Four entries are written and three remain: the second Point entry is dropped, so the layer
    // stays P1. The other two show that kinds and a false change flag are taken as the file gives
    // them.
    for (const ExpLACParam* p : {&a, &b, &partsList, &change})
      out.writeObjectPointer(p);
  });
  ExpLACMapHolder holder;
  ASSERT_TRUE(holder.LoadLACMap(wpath("map.lac")));
  ASSERT_EQ(holder.GetMap().size(), 3u);
  EXPECT_EQ(holder.GetMap().at(ExpLACParam::olc_Point).m_strLayerName, L"P1");
  EXPECT_FALSE(holder.GetMap().at(ExpLACParam::olc_PartsList).m_bChangeLayer);
  EXPECT_EQ(holder.GetMap().at(ExpLACParam::olc_ChangeList).m_crColor, 4);
}

TEST_F(LayerMapsTest, EmptyFileLoadsAnEmptyMap) {
  writeMapFile(L"ACAD Layers and Colors", [](writer& out) { out.writeBool(true); out.writeCount(0); });
  ExpLACMapHolder holder;
  // An empty map is a valid result and reports success. It must not be confused with a failed
  // load, which would bring in the 20 built-in entries.
  EXPECT_TRUE(holder.LoadLACMap(wpath("map.lac")));
  EXPECT_TRUE(holder.GetMap().empty());
}

TEST_F(LayerMapsTest, DamagedFilesLoadAsFailureWithTheBuiltInMap) {
  ExpLACMapHolder holder;
  // A count far beyond what the bytes can hold.
  writeMapFile(L"ACAD Layers and Colors", [](writer& out) {
    out.writeBool(true);
    // The count announces about 140 trillion entries with no bytes behind it. The load has to end
    // in failure rather than rely on the number.
    out.writeCount(0x7FFFFFFFFFFFull);
  });
  EXPECT_FALSE(holder.LoadLACMap(wpath("map.lac")));
  EXPECT_EQ(holder.GetMap().size(), 20u);
  // An entry cut short.
  writeMapFile(L"ACAD Layers and Colors", [](writer& out) {
    out.writeBool(true);
    out.writeCount(1);
    // The count promises one entry, but only these four bytes follow, so reading runs out in the
    // middle of it.
    out.writeInt32(3);
  });
  EXPECT_FALSE(holder.LoadLACMap(wpath("map.lac")));
  EXPECT_EQ(holder.GetMap().size(), 20u);
  // No entry of that name, not a storage, no file.
  writeMapFile(L"ACAD Layers and Colors", [](writer&) {});
  EXPECT_FALSE(holder.LoadLACMap(wpath("map.lac")));
  writeBytes(path("map.lac"), "garbage");
  EXPECT_FALSE(holder.LoadLACMap(wpath("map.lac")));
  EXPECT_FALSE(holder.LoadLACMap(wpath("absent.lac")));
  EXPECT_EQ(holder.GetMap().size(), 20u);
}

TEST_F(LayerMapsTest, SixteenBitStreamsCannotCarryTheEntries) {
  std::vector<unsigned char> bytes;
  // A version pair whose math version IsVersion16bit reports as 16-bit, which the next line
  // confirms before the test relies on it.
  VersionContainer old(VersionContainer::kDefaultAppVersion, 0x05000000);
  ASSERT_TRUE(IsVersion16bit(old.MathVersion()));
  writer out(bytes, old);
  ExpLACParam e = entry(ExpLACParam::olc_Text, L"T", 9);
  ExpLACParam::Write(out, &e);
  // Write returns no result, so the state of the stream is the only sign that the entry was
  // refused.
  EXPECT_FALSE(out.good());
  std::vector<unsigned char> good;
  {
    // The writer is closed by its scope before the reader opens the same bytes. They hold only a
    // bool and a string, and the reading attempt has to fail with kind and colour still zero.
    writer w(good, old);
    w.writeBool(true);
    w.writeString(L"T");
  }
  reader in(good, old);
  ExpLACParam read;
  ExpLACParam::Read(in, &read);
  EXPECT_FALSE(in.good());
  EXPECT_EQ(read.m_objLAC, ExpLACParam::ObjLAC(0));
  EXPECT_EQ(read.m_crColor, 0);
  // A null entry is accepted by both functions, which simply have to return.
  ExpLACParam::Read(in, nullptr);
  ExpLACParam::Write(out, nullptr);
}

TEST_F(LayerMapsTest, FilesNamingTheConverterIdAreReadButNotWritten) {
  // With the last argument true, Find passes over a class that cannot write: it finds the one
  // under the default id, but answers null for the converter id, which is found only without that
  // argument.
  const TapeClass* own = TapeClass::Find("ExpLACParam", GkUuid(), true);
  ASSERT_NE(own, nullptr);
  const TapeClass* converter = TapeClass::Find("ExpLACParam", GkUuid::FromText(kExpConverterAppId));
  ASSERT_NE(converter, nullptr);
  EXPECT_FALSE(converter->CanWrite());
  EXPECT_EQ(TapeClass::Find("ExpLACParam", GkUuid::FromText(kExpConverterAppId), true), nullptr);
  // Build hands over a new object, so the caller has to own it.
  std::unique_ptr<TapeBase> built(converter->Build());
  EXPECT_NE(converter->Cast(built.get()), nullptr);
  EXPECT_EQ(converter->Cast(nullptr), nullptr);
  // A new entry reports the default id, so files are written under it even though those naming the
  // converter id can still be read.
  EXPECT_EQ(ExpLACParam().GetClassDescriptor(VersionContainer::defaultVersionContainer()).Application(), GkUuid());
}

}  // namespace
