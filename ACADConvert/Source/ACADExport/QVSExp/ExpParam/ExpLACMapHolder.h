// The layer-and-colour map: for each kind of object its target layer and
// colour, from the built-in table or a map file (".lac", a kernel storage).
#pragma once

#include "ExpLACParam.h"

#include <map>
#include <string>

class ExpLACMapHolder {
 public:
  using map = std::map<ExpLACParam::ObjLAC, ExpLACParam>;

  virtual ~ExpLACMapHolder() = default;

  map& GetMap() { return m_mapLAC; }
  const map& GetMap() const { return m_mapLAC; }

  // True when the file loaded; otherwise the built-in table and false.
  bool LoadLACMap(std::wstring strFile);
  bool LoadFromFile(std::wstring strFile);
  bool SaveLACMap(std::wstring strFile) const;
  void CopyTo(map& mapDest) const { mapDest = m_mapLAC; }

  // The 20 entries of the built-in table.
  static map BuiltInMap();

 private:
  map m_mapLAC;
};
