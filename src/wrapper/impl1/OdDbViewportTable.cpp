/*
 * Finds viewport records by name through the shared recordAt template and reports the active
 * viewport's id. The id comes from the engine table itself and is converted to the wrapper's type.
 */
#include <QV/Wrapper/OdDbViewportTable.h>

#include <QV/Db/DbViewportTable.h>
#include <QV/Db/DbViewportTableRecord.h>

#include "SymbolTableAccess.h"
#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbViewportTable, QVDbViewportTable)

OdDbViewportTableRecord* OdDbViewportTable::getAt(const OdString& name, OdDb::OpenMode mode, bool getErased) const {
  return facade::recordAt<OdDbViewportTableRecord, QVDbViewportTableRecord>(this, name, mode, getErased);
}

OdDbObjectId OdDbViewportTable::getActiveViewportId() const {
  return WrapHelper::ToOd(facade::engineAs<QVDbViewportTable>(m_object)->getActiveViewportId());
}
