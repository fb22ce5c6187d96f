// The replacements of Tarven's special symbols by text an AutoCAD font can
// show: one map for shape (SHX) fonts, one for TrueType fonts.
#pragma once

#include <map>
#include <string>
#include <utility>

class ExpSymbolsMapHolder {
 public:
  using map_t = std::map<int, std::wstring>;
  // The replacement text, then the TrueType font's name.
  using map_ttf_t = std::map<int, std::pair<std::wstring, std::wstring>>;

  virtual ~ExpSymbolsMapHolder() = default;

  map_t& GetMapSHX() { return m_mapSHX; }
  const map_t& GetMapSHX() const { return m_mapSHX; }
  map_ttf_t& GetMapTTF() { return m_mapTTF; }
  const map_ttf_t& GetMapTTF() const { return m_mapTTF; }

  // An empty name is the default map file; a file that is absent gives the
  // built-in data.
  void LoadSymbolMap(const std::wstring& strFile, bool bSHX);
  // TrueType maps are not read from files: false, the map empty.
  bool LoadFromFile(const std::wstring& szFile, bool bSHX);
  void LoadFromResource(bool bSHX);
  // False, nothing written, for an empty name or an empty SHX map.
  bool SaveSymbolMap(const std::wstring& strFile) const;
  void CopySHXTo(map_t& mapDest) const { mapDest = m_mapSHX; }

  // The path of the default map file.
  static std::wstring DefaultFileName();

 private:
  map_t m_mapSHX;
  map_ttf_t m_mapTTF;
};
