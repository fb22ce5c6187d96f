#include "ExpLACMapHolder.h"

#include "LibFunc/LibFunk.h"

#include <gmk/GkStorage.h>

#include <memory>
#include <vector>

namespace {

constexpr wchar_t kStorageTitle[] = L"ACAD Layers and Colors";
constexpr wchar_t kEntryName[] = L"layers_and_colors";

struct BuiltInRow {
  ExpLACParam::ObjLAC kind;
  const wchar_t* layer;
  int32_t color;
};

constexpr int32_t kGreen = 0x00FF00, kRed = 0x0000FF, kYellow = 0x00FFFF, kCyan = 0xFFFF00,
                  kWhite = 0xFFFFFF, kMagenta = 0xFF00FF;

const BuiltInRow kBuiltIn[] = {
    {ExpLACParam::olc_BasicLines, L"G", kGreen},      {ExpLACParam::olc_ThinLine, L"R", kRed},
    {ExpLACParam::olc_AxisLine, L"OSI", kYellow},     {ExpLACParam::olc_AuilarLine, L"R", kRed},
    {ExpLACParam::olc_OtherLine, L"C", kCyan},        {ExpLACParam::olc_Point, L"POINTS", kWhite},
    {ExpLACParam::olc_Nurbs, L"WELDING", kWhite},     {ExpLACParam::olc_Bezier, L"CONTOUR", kRed},
    {ExpLACParam::olc_Text, L"FOR", kWhite},          {ExpLACParam::olc_Dimension, L"DIM", kMagenta},
    {ExpLACParam::olc_Hatch, L"FOR", kWhite},         {ExpLACParam::olc_Rough, L"FOR", kWhite},
    {ExpLACParam::olc_Leader, L"FOR", kWhite},        {ExpLACParam::olc_Base, L"FOR", kWhite},
    {ExpLACParam::olc_Cut, L"FOR", kWhite},           {ExpLACParam::olc_ViewPoint, L"FOR", kWhite},
    {ExpLACParam::olc_Tolerance, L"FOR", kWhite},     {ExpLACParam::olc_SpecRough, L"FOR", kWhite},
    {ExpLACParam::olc_Demand, L"FOR", kWhite},        {ExpLACParam::olc_Layout, L"FOR", kWhite},
};

// The owning array the kernel's array helpers read into and write from.
struct EntryArray {
  std::vector<std::unique_ptr<ExpLACParam>> items;
  std::size_t Count() const { return items.size(); }
  const ExpLACParam* operator[](std::size_t i) const { return items[i].get(); }
  void Add(ExpLACParam* item) { items.emplace_back(item); }
};

}  // namespace

ExpLACMapHolder::map ExpLACMapHolder::BuiltInMap() {
  map built;
  for (const BuiltInRow& row : kBuiltIn) {
    ExpLACParam& entry = built[row.kind];
    entry.m_objLAC = row.kind;
    entry.m_bChangeLayer = true;
    entry.m_strLayerName = row.layer;
    entry.m_crColor = row.color;
  }
  return built;
}

bool ExpLACMapHolder::LoadLACMap(std::wstring strFile) {
  if (!strFile.empty() && LoadFromFile(strFile))
    return true;
  m_mapLAC = BuiltInMap();
  return false;
}

bool ExpLACMapHolder::LoadFromFile(std::wstring strFile) {
  m_mapLAC.clear();
  std::wstring title;
  if (!Catalog_WR::ReadTitle(strFile, title) || !LibFunc::CompareWStrNCS(title, kStorageTitle))
    return false;
  Catalog_WR storage;
  if (!storage.Open(strFile, Catalog_WR::kRead, title))
    return false;
  bool loaded = false;
  if (const StorageEntry* entry = storage.FindEntry(kEntryName)) {
    reader in(*entry);
    if (in.good()) {
      // The stream bounds the count: entries the bytes cannot hold are damage.
      EntryArray entries;
      ReadObjectArray<ExpLACParam>(in, entries, true);
      if (in.good()) {
        for (const auto& item : entries.items)
          if (item)
            m_mapLAC.emplace(item->m_objLAC, *item);
        loaded = true;
      }
    }
  }
  storage.Close();
  return loaded;
}

bool ExpLACMapHolder::SaveLACMap(std::wstring strFile) const {
  Catalog_WR storage;
  if (!storage.Open(strFile, Catalog_WR::kWrite, kStorageTitle))
    return false;
  EntryArray entries;
  for (const auto& [kind, entry] : m_mapLAC)
    entries.items.push_back(std::make_unique<ExpLACParam>(entry));
  bool good = false;
  StorageEntry* entry = storage.FindEntry(kEntryName);
  if (!entry)
    entry = storage.CreateEntry(kEntryName, VersionContainer::defaultVersionContainer());
  if (entry) {
    writer out(*entry, StorageEntry::kTruncate);
    if (out.good()) {
      WriteObjectArray<ExpLACParam>(out, entries, true);
      good = out.good();
    }
  }
  // The storage is written when closed; a failed write is a failed save.
  return storage.Close() && good;
}
