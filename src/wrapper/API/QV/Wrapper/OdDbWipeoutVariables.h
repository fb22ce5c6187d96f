// OdDbWipeoutVariables: the facade's wipeout settings; none are reached
// through it.
#pragma once

#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbObject.h>

class OdDbWipeoutVariables : public OdDbObject {
 public:
  // Makes the pool when there is none and wraps a new empty engine object.
  OdDbWipeoutVariables() = default;

  // Not implemented.
  virtual bool showFrame() const;
  virtual void setShowFrame(bool show, bool setDatabaseToo = true);

  // Always null, whatever the database holds.
  static OdSmartPtr<OdDbWipeoutVariables> openWipeoutVariables(OdDbDatabase* db, OdDb::OpenMode mode);
};

using OdDbWipeoutVariablesPtr = OdSmartPtr<OdDbWipeoutVariables>;
