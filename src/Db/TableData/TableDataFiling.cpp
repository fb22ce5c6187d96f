/*
 * Gives the table records their shared filing steps: a guarded count for DWG, marker-driven block
 * reading and writing for DXF, and thin property writers for XML. The DXF readers pull one group
 * at a time, nextItem giving the code and ReadString or a block reader then taking the value. A
 * format block is written and read as a pair, so its markers and its 300 name must agree on both
 * sides.
 */
#include "TableData/TableDataFiling.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace QVTableDataFiling {

bool readDwgCount(QVDbDwgFiler* filer, unsigned leastBits, unsigned& count) {
  const int read = filer->ReadInt32();
  // The sign is tested before the cast: -1 would turn into a huge unsigned number. On false, count
  // keeps its old value.
  if (read < 0 || !filer->bitsCover(static_cast<std::uint64_t>(read), leastBits))
    return false;
  count = static_cast<unsigned>(read);
  return true;
}

bool isText(QVDbDxfFiler* filer, const wchar_t* expected) { return filer->ReadString() == QVDB::String(expected); }

bool opensBlock(QVDbDxfFiler* filer, int code, const wchar_t* marker) {
  if (filer->atEOF())
    return false;
  if (filer->nextItem() != code) {
    // Put back so that the caller's next nextItem delivers this same group.
    filer->pushBackItem();
    return false;
  }
  return isText(filer, marker);
}

QVDB::ErrorStatus readMarkedBlocks(QVDbDxfFiler* filer, std::initializer_list<MarkedBlock> blocks) {
  while (!filer->atEOF()) {
    if (filer->nextItem() != kMarkerCode)
      continue;
    const QVDB::String marker = filer->ReadString();
    for (const MarkedBlock& block : blocks) {
      if (marker != QVDB::String(block.begin))
        continue;
      const QVDB::ErrorStatus status = block.read();
      // Comparing addresses tells whether this was the last block given; an earlier one only
      // leaves the inner loop, and the search for markers goes on.
      if (status != QVDB::eOk || &block == blocks.end() - 1)
        return status;
      break;
    }
  }
  return QVDB::eOk;
}

void writeFormatBlock(QVDbDxfFiler* filer, const wchar_t* begin, const wchar_t* name, const wchar_t* end,
                      const QVCellStyle& format) {
  filer->WriteString(kMarkerCode, QVDB::String(begin));
  filer->WriteString(300, QVDB::String(name));
  format.dxfOutTABLEFORMAT(filer);
  filer->WriteString(kEndCode, QVDB::String(end));
}

QVDB::ErrorStatus readFormatBlock(QVDbDxfFiler* filer, const wchar_t* name, const wchar_t* end, QVCellStyle& format) {
  return readBlock(filer, end, [&](int code) {
    // The name must be matched first, as dxfInTABLEFORMAT starts on the groups right behind it.
    if (code == 300 && isText(filer, name))
      format.dxfInTABLEFORMAT(filer);
    return QVDB::eOk;
  });
}

void xmlInt32(IQVXmlDBFiler& filer, std::int32_t value, const wchar_t* name) {
  filer.WriteInt32(value, name, -1, false);
}

void xmlUInt32(IQVXmlDBFiler& filer, std::uint32_t value, const wchar_t* name) {
  filer.WriteUInt32(value, name, -1, false);
}

void xmlDouble(IQVXmlDBFiler& filer, double value, const wchar_t* name) { filer.WriteDouble(value, name, -1, false); }

void xmlHandle(IQVXmlDBFiler& filer, const QVDbObjectId& id, const wchar_t* name) {
  QVDbObjectId copy = id;
  QVDB::WriteXmlDump(filer, copy, name, -1);
}

}  // namespace QVTableDataFiling
