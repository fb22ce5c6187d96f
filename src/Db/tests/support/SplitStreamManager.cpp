/*
 * Chooses the split stream by the version the database was last saved as: 28 and up, 26 to 27, or
 * the base stream below that, then loads the objects through it.
 */
#include "support/SplitStreamManager.h"

#include <QV/Db/DwgStreams.h>

#include "Database/DatabaseImpl.h"

#include <memory>

namespace qvtest {

std::uint32_t SplitStreamManager::ForcePageDataLoading() {
  const int version = QVDbDatabaseImpl::getImpl(database())->lastSavedAsVersion();
  std::unique_ptr<QVDwgFileSplitStream> stream;
  if (version >= 28)
    stream = std::make_unique<QVDwgR24FileSplitStream>();
  else if (version >= 26)
    stream = std::make_unique<QVDwgR21FileSplitStream>();
  else
    stream = std::make_unique<QVDwgFileSplitStream>();
  return LoadObjects(*stream);
}

}  // namespace qvtest
