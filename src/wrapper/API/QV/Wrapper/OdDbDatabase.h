// OdDbDatabase: the facade's wrapper of the engine's QVDbDatabase.
#pragma once

#include <QV/Wrapper/OdDbObject.h>

class OdDbDatabase : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbDatabase, OdDbObject)
};

using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;
