// The export options of one output type, read by every writer: the values,
// the special-symbol and layer-and-colour maps, and their XML form.
#pragma once

#include "ExpLACMapHolder.h"
#include "ExpSymbolsMapHolder.h"

#include <cstdint>
#include <string>

class XMLConfigServ;

// Tarven's numbering of drawing file versions.
enum tv_AutoCadFileVersionEnum {
  tv_Autocad_v15 = 4,  // 2000
  tv_Autocad_v18 = 5,  // 2004
  tv_Autocad_v21 = 6,  // 2007
  tv_Autocad_v24 = 7,  // 2010
  tv_Autocad_v27 = 8,  // 2013
  tv_Autocad_v32 = 9,  // 2018
};

class ExpDXFDWGSettingsBase {
 public:
  enum SettingsType { st_DXF = 0, st_DWG = 1 };

  explicit ExpDXFDWGSettingsBase(SettingsType type);
  // Empty map holders, then Assign.
  ExpDXFDWGSettingsBase(const ExpDXFDWGSettingsBase& other);
  ExpDXFDWGSettingsBase& operator=(const ExpDXFDWGSettingsBase&) = delete;
  virtual ~ExpDXFDWGSettingsBase() = default;

  // Every persisted field, the colour and the temporary flag, the layer map
  // and the SHX map; not the type, the fill switch or the TrueType map.
  void Assign(const ExpDXFDWGSettingsBase& other);
  // The defaults; the maps and the type keep their state.
  void Reset();
  bool SaveToXML(XMLConfigServ& xml) const;
  // The first absent key stops the later ones from being applied.
  bool LoadFromXML(XMLConfigServ& xml);
  bool LoadAdvSettingsFromXML(XMLConfigServ& xml);

  SettingsType GetType() const { return m_type; }
  ExpLACMapHolder& GetLACHolder() { return m_lmh; }
  const ExpLACMapHolder& GetLACHolder() const { return m_lmh; }
  ExpSymbolsMapHolder& GetSymbolsHolder() { return m_smh; }
  const ExpSymbolsMapHolder& GetSymbolsHolder() const { return m_smh; }

  tv_AutoCadFileVersionEnum GetAcadFileVersion() const { return m_avFormatVersion; }
  void SetAcadFileVersion(tv_AutoCadFileVersionEnum v) { m_avFormatVersion = v; }
  bool GetColorsLayers() const { return m_bColorsLayers; }
  void SetColorsLayers(bool v) { m_bColorsLayers = v; }
  bool GetExportLineWeight() const { return m_bExpLineWeight; }
  void SetExportLineWeight(bool v) { m_bExpLineWeight = v; }
  bool GetExportLinesByPoly() const { return m_bExpLineByPoly; }
  void SetExportLinesByPoly(bool v) { m_bExpLineByPoly = v; }
  bool GetColorByLayer() const { return m_bColorByLayer; }
  void SetColorByLayer(bool v) { m_bColorByLayer = v; }
  bool GetNotTrueTypeToTxt() const { return !m_bTrueTypeToTxt; }
  void SetNotTrueTypeToTxt(bool v) { m_bTrueTypeToTxt = !v; }
  bool GetCombineLayers() const { return m_bMergeLayers; }
  void SetCombineLayers(bool v) { m_bMergeLayers = v; }
  bool GetSpecSheet2Block() const { return m_bSheet2Block; }
  void SetSpecSheet2Block(bool v) { m_bSheet2Block = v; }
  int GetSpecColumnCount() const { return m_nColumns; }
  void SetSpecColumnCount(int v) { m_nColumns = v; }
  int GetSpecSheetDistance() const { return m_nDistance; }
  void SetSpecSheetDistance(int v) { m_nDistance = v; }
  int GetOutStreamPrecision() const { return m_iOutPrecision; }
  void SetOutStreamPrecision(int v) { m_iOutPrecision = v; }
  double GetNarrowDraft() const { return m_dNarrowDraft; }
  void SetNarrowDraft(double v) { m_dNarrowDraft = v; }
  double GetNarrowDimScript() const { return m_dNarrowDimScript; }
  void SetNarrowDimScript(double v) { m_dNarrowDimScript = v; }
  double GetNarrowTable() const { return m_dNarrowTable; }
  void SetNarrowTable(double v) { m_dNarrowTable = v; }
  double GetNarrowDemand() const { return m_dNarrowDemand; }
  void SetNarrowDemand(double v) { m_dNarrowDemand = v; }
  double GetNarrowStamp() const { return m_dNarrowStamp; }
  void SetNarrowStamp(double v) { m_dNarrowStamp = v; }
  const std::wstring& GetNameFileSpecSymbols() const { return m_bstrSymbolFile; }
  void SetNameFileSpecSymbols(const std::wstring& v) { m_bstrSymbolFile = v; }
  const std::wstring& GetNameFileLayerAndColor() const { return m_bstrColorsLayersFile; }
  void SetNameFileLayerAndColor(const std::wstring& v) { m_bstrColorsLayersFile = v; }
  uint32_t GetBackgroundColor() const { return m_crColor; }
  void SetBackgroundColor(uint32_t v) { m_crColor = v; }
  bool GetTemporarySettings() const { return !m_bSaveSettings; }
  void SetTemporarySettings(bool v) { m_bSaveSettings = !v; }
  bool GetExportPointsByMacro() const { return m_bExpPointsByMacro; }
  void SetExportPointsByMacro(bool v) { m_bExpPointsByMacro = v; }
  bool GetNarrowAutoCorrection() const { return m_bNarrowAutoCorrection; }
  void SetNarrowAutoCorrection(bool v) { m_bNarrowAutoCorrection = v; }
  bool GetStyleLinesByLayer() const { return m_styleLinesByLayer; }
  void SetStyleLinesByLayer(bool v) { m_styleLinesByLayer = v; }
  bool GetExpBckgrColorFillingAsWipeout() const { return m_expBckgrColorFillingAsWipeout; }
  void SetExpBckgrColorFillingAsWipeout(bool v) { m_expBckgrColorFillingAsWipeout = v; }
  bool GetWriteThumbnailImg() const { return m_writeThumbnailImg; }
  void SetWriteThumbnailImg(bool v) { m_writeThumbnailImg = v; }
  bool GetExpFrgInsAsBlockRef() const { return m_expFrgInsAsBlockRef; }
  void SetExpFrgInsAsBlockRef(bool v) { m_expFrgInsAsBlockRef = v; }
  bool BackgroundFillOn() const { return m_bBackgroundFillOn; }
  void BackgroundFillOn(bool v) { m_bBackgroundFillOn = v; }

 private:
  SettingsType m_type;
  ExpLACMapHolder m_lmh;
  ExpSymbolsMapHolder m_smh;
  tv_AutoCadFileVersionEnum m_avFormatVersion = tv_Autocad_v32;
  bool m_bColorsLayers = false;
  bool m_bExpLineWeight = true;
  bool m_bExpLineByPoly = true;
  bool m_bColorByLayer = false;
  bool m_bTrueTypeToTxt = true;
  bool m_bMergeLayers = true;
  bool m_bSheet2Block = true;
  int m_nColumns = 1;
  int m_nDistance = 5;
  int m_iOutPrecision = 16;
  double m_dNarrowDraft = 0.96;
  double m_dNarrowDimScript = 0.96;
  double m_dNarrowTable = 0.96;
  double m_dNarrowDemand = 0.96;
  double m_dNarrowStamp = 0.96;
  std::wstring m_bstrSymbolFile;
  std::wstring m_bstrColorsLayersFile;
  uint32_t m_crColor = 0xAAAAAA;
  bool m_bSaveSettings = true;
  bool m_bExpPointsByMacro = false;
  bool m_bNarrowAutoCorrection = true;
  bool m_styleLinesByLayer = false;
  bool m_expBckgrColorFillingAsWipeout = true;
  bool m_writeThumbnailImg = true;
  bool m_expFrgInsAsBlockRef = false;
  bool m_bBackgroundFillOn = false;
};
