/*
 * Files the list of cell styles of one map as DWG, DXF and an XML dump. The base object's data
 * comes first in each form, and in DWG and DXF a failure there ends the call before the list is
 * touched. DWG keeps the list order and puts a count in front. DXF has an order of its own for the
 * first three styles, which the reader undoes once all items are in.
 */
#include "TableData/DbCellStyleMapImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbCellStyleMap.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "TableData/TableDataFiling.h"

#include <cstdint>

namespace {

using namespace QVTableDataFiling;

constexpr wchar_t kSubclass[] = L"AcDbCellStyleMap";
constexpr wchar_t kXmlName[] = L"QvDbCellStyleMap";
constexpr wchar_t kCellStyle[] = L"CELLSTYLE";
constexpr wchar_t kTableFormatBegin[] = L"TABLEFORMAT_BEGIN";
constexpr wchar_t kCellStyleBegin[] = L"CELLSTYLE_BEGIN";
constexpr char kTableFormatBlock[] = "TABLEFORMAT";
constexpr char kCellStyleBlock[] = "CELLSTYLE";

// The least a style takes: its type, has-data flag, id and class.
constexpr unsigned kLeastStyleBits = 4 * 2;

// The order in which DXF lists the first three styles.
constexpr unsigned kDxfOrder[] = {1, 2, 0};

}  // namespace

QVDbCellStyleMapImpl::~QVDbCellStyleMapImpl() = default;

QVDbCellStyleMapImpl* QVDbCellStyleMapImpl::getImpl(const QVDbCellStyleMap* map) {
  // The cast is unchecked, so the map must have been built on this implementation class or one
  // derived from it.
  return static_cast<QVDbCellStyleMapImpl*>(QVDbObjectImpl::getImpl(map));
}

QVDB::ErrorStatus QVDbCellStyleMapImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Reading into a map that already holds styles replaces them instead of adding to them.
  m_cellStyles.clear();
  unsigned count = 0;
  if (!readDwgCount(filer, kLeastStyleBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  for (unsigned i = 0; i < count; ++i) {
    QVCellStyle style;
    if (style.dwgInFields(filer) != QVDB::eOk)
      return QVDB::eDwgObjectImproperlyRead;
    // Id, class and name belong to the map's data and follow the part that the style reads itself.
    // dwgOutFields writes them in this same order, and DWG has no codes here to tell them apart,
    // so the two must change together.
    style.m_id = filer->ReadInt32();
    style.m_class = filer->ReadInt32();
    filer->ReadString(style.m_name);
    m_cellStyles.push_back(std::move(style));
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbCellStyleMapImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt32(static_cast<int>(m_cellStyles.size()));
  for (const QVCellStyle& style : m_cellStyles) {
    style.dwgOut(filer);
    filer->WriteInt32(style.m_id);
    filer->WriteInt32(style.m_class);
    filer->WriteString(style.m_name);
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbCellStyleMapImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // This return comes before the list is cleared, so the styles already held stay as they are.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  m_cellStyles.clear();
  // A block belongs to the style opened last: a "CELLSTYLE" item adds an empty style, and the
  // blocks after it fill that one.
  const auto target = [this](const char* block) -> QVCellStyle* {
    if (!m_cellStyles.empty())
      return &m_cellStyles[m_cellStyles.size() - 1];
    Log::Get("core")->warn(QVDB::DbMessages::kCellStyleMapBlockWithoutStyleLog,
                           static_cast<unsigned long long>(static_cast<std::uint64_t>(objectId().handle())), block);
    return nullptr;
  };
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 300:
        if (filer->ReadString() == QVDB::String(kCellStyle))
          m_cellStyles.push_back(QVCellStyle());
        break;
      case 1: {
        const QVDB::String marker = filer->ReadString();
        // Takes in a block that has no style to go to. The block still has to be read, or its
        // items would be met by this loop as if they were the map's own.
        QVCellStyle scratch;
        if (marker == QVDB::String(kTableFormatBegin)) {
          QVCellStyle* style = target(kTableFormatBlock);
          (style != nullptr ? style : &scratch)->dxfInTABLEFORMAT(filer);
        } else if (marker == QVDB::String(kCellStyleBegin)) {
          QVCellStyle* style = target(kCellStyleBlock);
          (style != nullptr ? style : &scratch)->dxfIn(filer);
        }
        break;
      }
      case 90:
        // The count is read and dropped: the list grows by one with each "CELLSTYLE" item, so its
        // length never depends on this value.
        filer->ReadInt32();
        break;
      default:
        break;
    }
  }
  // The styles come in the order the writer lists them: each goes back to
  // its place in the list.
  QVArray<QVCellStyle> read = std::move(m_cellStyles);
  m_cellStyles = QVArray<QVCellStyle>(read.size(), QVCellStyle());
  unsigned next = 0;
  // With four styles the items stand for places 1, 2, 0 and 3: read[0] goes to place 1, read[1] to
  // 2, read[2] to 0, and the loop below puts read[3] at 3. With two styles place 2 is passed over,
  // so read[0] goes to 1 and read[1] to 0. next moves on only when a place exists, so no style is
  // skipped.
  for (unsigned index : kDxfOrder)
    if (index < read.size())
      m_cellStyles[index] = std::move(read[next++]);
  for (; next < read.size(); ++next)
    m_cellStyles[next] = std::move(read[next]);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbCellStyleMapImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteUInt32(90, m_cellStyles.size());
  const auto writeStyle = [filer](const QVCellStyle& style) {
    filer->WriteString(300, QVDB::String(kCellStyle));
    style.dxfOutTABLEFORMAT(filer);
    style.dxfOut(filer);
  };
  // A map of fewer than three styles writes those it has, in the same turn.
  for (unsigned index : kDxfOrder)
    if (index < m_cellStyles.size())
      writeStyle(m_cellStyles[index]);
  // Places 0 to 2 are done by the loop above. dxfInFields relies on this same split, so a change
  // to the order here has to be made there too.
  for (unsigned index = 3; index < m_cellStyles.size(); ++index)
    writeStyle(m_cellStyles[index]);
  return QVDB::eOk;
}

void QVDbCellStyleMapImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  QVRxClass* cls = isA();
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteUInt32(m_cellStyles.size(), L"CellStylesSize", -1, false);
  for (QVCellStyle& style : m_cellStyles) {
    style.WriteXmlDump(filer);
    filer.WriteInt32(style.m_id, L"Id", -1, false);
    // Shown unsigned, so a class of -1 would appear as 4294967295, while the id keeps its sign.
    filer.WriteUInt32(static_cast<std::uint32_t>(style.m_class), L"Class", -1, false);
    QVDB::WriteXmlDump(filer, style.m_name, L"Name", -1);
  }
}
