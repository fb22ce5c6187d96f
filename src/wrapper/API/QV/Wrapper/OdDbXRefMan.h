// OdDbXRefMan: loads the drawings of external-reference blocks, each name
// once for one host drawing, and never the host's own file.
#pragma once

#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdResult.h>
#include <QV/Wrapper/OdString.h>

#include <set>

class OdDbXRefMan {
 public:
  // The names loaded (and the host's stem) since the host drawing changed or
  // the set was emptied.
  static std::set<OdString>& getXRefStrSet();
  static void unloadXRefSet();
  // eOk without loading for a name loaded already or the host's own stem;
  // otherwise the engine's load status, converted.
  static OdResult load(OdDbDatabase* hostDb, const OdString& xrefBlockName);
};
