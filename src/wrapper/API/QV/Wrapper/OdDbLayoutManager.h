// OdDbLayoutManager: the facade's layout manager; the host services hand out
// one per process.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class OdDbDatabase;

class OdDbLayoutManager : public OdRxObject {
 public:
  // Makes the pool when there is none and wraps a new empty engine object.
  OdDbLayoutManager() = default;

  // The entries of the database's layout dictionary, made when missing; 0
  // when it cannot be opened.
  virtual int countLayouts(const OdDbDatabase* db);
};
