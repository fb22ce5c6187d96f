#include "TableData/TableDataFiling.h"

#include <QV/Db/DbDwgFiler.h>

namespace QVTableDataFiling {

bool readDwgCount(QVDbDwgFiler* filer, unsigned leastBits, unsigned& count) {
  const int read = filer->ReadInt32();
  if (read < 0 || !filer->bitsCover(static_cast<std::uint64_t>(read), leastBits))
    return false;
  count = static_cast<unsigned>(read);
  return true;
}

}  // namespace QVTableDataFiling
