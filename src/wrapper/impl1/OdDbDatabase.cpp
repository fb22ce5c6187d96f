#include <QV/Wrapper/OdDbDatabase.h>

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>

#include "WrapperDefinition.h"

// The engine's database has no class description of its own: the facade
// answers with the database object class's, whose factory refuses to build.
OdSmartPtr<OdDbDatabase> OdDbDatabase::createObject() { return facade::createWrapper<OdDbDatabase, QVDbObject>(); }
OdSmartPtr<OdDbDatabase> OdDbDatabase::cast(const OdRxObject* object) { return facade::strictCast<OdDbDatabase>(object); }
QVRxClass* OdDbDatabase::desc() { return QVDbObject::desc(); }
