/*
 * Keeps the page parameters of known sections by name and copies them into a section object. The
 * constructor turns the constant table into parameter objects owned by the map, and both lookups
 * read from it without changing it.
 */
#include <QV/Db/PagedStreamR32ParamsMap.h>

#include <QV/Db/FileSectionR32.h>

namespace {

struct Row {
  const wchar_t* name;
  unsigned pageSize;
  unsigned compressed;
  unsigned encrypted;
};

constexpr unsigned kFull = 0x7400;
constexpr unsigned kStored = 1;
// PagedStreamR32.cpp compares with the same value 2 to decide whether to pack, so the two
// constants must change together.
constexpr unsigned kPacked = 2;

constexpr Row kRows[] = {
    {L"", kFull, kPacked, 0},
    {L"AcDb:Security", kFull, kStored, 0},
    {L"AcDb:FileDepList", 0x80, kStored, 2},
    {L"AcDb:AcDsPrototype_1b", kFull, kPacked, 0},
    {L"*1AcDb:Trace", kFull, kPacked, 0},
    {L"AcDb:VBAProject", 0x100, kStored, 2},
    {L"AcDb:AppInfo", 0x80, kStored, 0},
    {L"AcDb:Preview", 0x400, kStored, 0},
    {L"AcDb:SummaryInfo", 0x80, kStored, 0},
    {L"AcDb:RevHistory", kFull, kPacked, 0},
    {L"AcDb:AcDbObjects", kFull, kPacked, 0},
    {L"AcDb:ObjFreeSpace", kFull, kPacked, 0},
    {L"AcDb:Template", kFull, kPacked, 0},
    {L"AcDb:Handles", kFull, kPacked, 0},
    {L"AcDb:Classes", kFull, kPacked, 0},
    {L"AcDb:AuxHeader", kFull, kPacked, 0},
    {L"AcDb:Header", kFull, kPacked, 0},
};

}  // namespace

QVPagedStreamR32ParamsMap::QVPagedStreamR32ParamsMap() {
  for (const Row& row : kRows)
    m_rows.emplace(QVDB::String(row.name),
                   std::make_unique<QVDwgSectionR32Params>(row.name, 0, row.pageSize, 1, row.compressed, row.encrypted));
}

QVPagedStreamR32ParamsMap::~QVPagedStreamR32ParamsMap() = default;

// The map keeps ownership, so the pointer is valid only as long as the map lives. An unknown name
// gives null.
const QVDwgSectionR32Params* QVPagedStreamR32ParamsMap::GetPagedStreamR32Params(const wchar_t* name) const {
  const auto found = m_rows.find(QVDB::String(name != nullptr ? name : L""));
  return found != m_rows.end() ? found->second.get() : nullptr;
}

// An unknown name leaves the section untouched. A known one also overwrites m_sectionSize, so a
// size must be set after this call.
bool QVPagedStreamR32ParamsMap::SetParamsByName(QVDbFileSectionR32& section, const wchar_t* name) const {
  const QVDwgSectionR32Params* row = GetPagedStreamR32Params(name);
  if (row == nullptr)
    return false;
  section.m_name = row->name;
  section.m_sectionSize = row->sectionSize;
  section.m_pageSize = row->maxDecompressedSize;
  section.m_reserved = row->reserved;
  section.m_compressed = row->compressed;
  section.m_encrypted = row->encrypted;
  return true;
}
