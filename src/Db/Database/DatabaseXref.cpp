// Loading the drawing behind an external-reference block into a database
// of its own.
#include "Database/DatabaseImpl.h"

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/XrefReading.h"

#include <memory>
#include <string>

QVDB::ErrorStatus QVDbDatabaseImpl::loadXref(QVDbDatabase* database, QVDbBlockTableRecord* record, bool force) {
  if (record == nullptr)
    return QVDB::eNullObjectPointer;
  if (record->xrefDatabase() != nullptr)
    return QVDB::eInvalidContext;
  QVDB::String path;
  record->pathName(path);
  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  if (services == nullptr)
    return QVDB::eNotInitializedYet;
  // Overlays do not nest.
  if (!force && record->isFromOverlayReference() && isLoadedAsXref())
    return QVDB::eOk;
  // The search finds regular files only: a drawing that names a device, a
  // pipe or a folder never has it opened.
  QVDB::String found;
  if (services->findFile(found, path.c_str(), database, kXRefDrawing) != QVDB::eOk || found.isEmpty())
    return QVDB::eFileNotFound;

  auto loaded = std::make_unique<QVDbDatabase>(false, false);
  QVDB::ErrorStatus status = QVDB::eOk;
  {
    WorkingDatabaseRestore restore(*services);
    services->setWorkingDatabase(loaded.get());
    status = loaded->ReadFile(found.c_str(), 1, false, nullptr);
  }
  if (!xrefDrawingWasRead(status)) {
    Log::Get("core")->warn(QVDB::DbMessages::kXrefNotReadLog, xrefLogText(found).c_str(), static_cast<int>(status));
    return status;
  }
  getImpl(loaded.get())->setLoadedAsXref(true);
  QVDbBlockTableRecordImpl::getImpl(record)->setXrefDatabase(loaded.release());
  return status;
}
