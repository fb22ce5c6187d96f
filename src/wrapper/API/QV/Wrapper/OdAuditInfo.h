// OdAuditInfo: the SDK's audit information; the facade audits nothing.
#pragma once

#include <QV/Wrapper/OdString.h>

class OdAuditInfo {
 public:
  // Not implemented.
  void setPrintDest(int destination);
  int numErrors() const;
  void setFixErrors(bool fix);
};
