#include "ExpDXFDWGSettingsBase.h"

#include "XMLConfigServ.h"

namespace {

// Reads every key in turn; a value is stored only while no key before it
// (nor this one) was missing.
class Chain {
 public:
  explicit Chain(XMLConfigServ& xml) : xml_(xml) {}

  template <class T, class Field>
  bool take(const wchar_t* key, Field& field) {
    T value{};
    ok_ = read(key, value) && ok_;
    if (ok_)
      field = Field(value);
    return ok_;
  }
  bool ok() const { return ok_; }

 private:
  bool read(const wchar_t* key, bool& v) { return xml_.ReadBoolAtr(key, v); }
  bool read(const wchar_t* key, int& v) { return xml_.ReadIntAtr(key, v); }
  bool read(const wchar_t* key, double& v) { return xml_.ReadDoubleAtr(key, v); }
  bool read(const wchar_t* key, std::wstring& v) { return xml_.ReadStringAtr(key, v); }

  XMLConfigServ& xml_;
  bool ok_ = true;
};

}  // namespace

ExpDXFDWGSettingsBase::ExpDXFDWGSettingsBase(SettingsType type) : m_type(type) {}

ExpDXFDWGSettingsBase::ExpDXFDWGSettingsBase(const ExpDXFDWGSettingsBase& other) : m_type(other.m_type) {
  Assign(other);
}

void ExpDXFDWGSettingsBase::Assign(const ExpDXFDWGSettingsBase& other) {
  m_avFormatVersion = other.m_avFormatVersion;
  m_bColorsLayers = other.m_bColorsLayers;
  m_bExpLineWeight = other.m_bExpLineWeight;
  m_bExpLineByPoly = other.m_bExpLineByPoly;
  m_bColorByLayer = other.m_bColorByLayer;
  m_bTrueTypeToTxt = other.m_bTrueTypeToTxt;
  m_bMergeLayers = other.m_bMergeLayers;
  m_bSheet2Block = other.m_bSheet2Block;
  m_nColumns = other.m_nColumns;
  m_nDistance = other.m_nDistance;
  m_iOutPrecision = other.m_iOutPrecision;
  m_dNarrowDraft = other.m_dNarrowDraft;
  m_dNarrowDimScript = other.m_dNarrowDimScript;
  m_dNarrowTable = other.m_dNarrowTable;
  m_dNarrowDemand = other.m_dNarrowDemand;
  m_dNarrowStamp = other.m_dNarrowStamp;
  m_bstrSymbolFile = other.m_bstrSymbolFile;
  m_bstrColorsLayersFile = other.m_bstrColorsLayersFile;
  m_crColor = other.m_crColor;
  m_bSaveSettings = other.m_bSaveSettings;
  m_bExpPointsByMacro = other.m_bExpPointsByMacro;
  m_bNarrowAutoCorrection = other.m_bNarrowAutoCorrection;
  m_styleLinesByLayer = other.m_styleLinesByLayer;
  m_expBckgrColorFillingAsWipeout = other.m_expBckgrColorFillingAsWipeout;
  m_writeThumbnailImg = other.m_writeThumbnailImg;
  m_expFrgInsAsBlockRef = other.m_expFrgInsAsBlockRef;
  other.m_lmh.CopyTo(m_lmh.GetMap());
  other.m_smh.CopySHXTo(m_smh.GetMapSHX());
}

void ExpDXFDWGSettingsBase::Reset() {
  m_avFormatVersion = tv_Autocad_v32;
  m_bColorsLayers = false;
  m_bExpLineWeight = true;
  m_bExpLineByPoly = true;
  m_bColorByLayer = false;
  m_bTrueTypeToTxt = true;
  m_bMergeLayers = true;
  m_bSheet2Block = true;
  m_nColumns = 1;
  m_nDistance = 5;
  m_iOutPrecision = 16;
  m_dNarrowDraft = m_dNarrowDimScript = m_dNarrowTable = m_dNarrowDemand = m_dNarrowStamp = 0.96;
  m_bstrSymbolFile.clear();
  m_bstrColorsLayersFile.clear();
  m_crColor = 0xAAAAAA;
  m_bSaveSettings = true;
  m_bExpPointsByMacro = false;
  m_bNarrowAutoCorrection = true;
  m_styleLinesByLayer = false;
  m_expBckgrColorFillingAsWipeout = true;
  m_writeThumbnailImg = true;
  m_expFrgInsAsBlockRef = false;
  m_bBackgroundFillOn = false;
}

bool ExpDXFDWGSettingsBase::SaveToXML(XMLConfigServ& xml) const {
  // The order of the fields; the reads follow the order of older files.
  xml.WriteIntAtr(L"FormatVersion", int(m_avFormatVersion));
  xml.WriteBoolAtr(L"ColorsLayers", m_bColorsLayers);
  xml.WriteBoolAtr(L"ExpLineWeight", m_bExpLineWeight);
  xml.WriteBoolAtr(L"ExpLineByPoly", m_bExpLineByPoly);
  xml.WriteBoolAtr(L"ColorByLayer", m_bColorByLayer);
  xml.WriteBoolAtr(L"TrueTypeToTxt", m_bTrueTypeToTxt);
  xml.WriteBoolAtr(L"MergeLayers", m_bMergeLayers);
  xml.WriteBoolAtr(L"Sheet2Block", m_bSheet2Block);
  xml.WriteIntAtr(L"Columns", m_nColumns);
  xml.WriteIntAtr(L"Distance", m_nDistance);
  xml.WriteIntAtr(L"OutPrecision", m_iOutPrecision);
  xml.WriteDoubleAtr(L"NarrowDraft", m_dNarrowDraft);
  xml.WriteDoubleAtr(L"NarrowDimScript", m_dNarrowDimScript);
  xml.WriteDoubleAtr(L"NarrowTable", m_dNarrowTable);
  xml.WriteDoubleAtr(L"NarrowDemand", m_dNarrowDemand);
  xml.WriteDoubleAtr(L"NarrowStamp", m_dNarrowStamp);
  xml.WriteStringAtr(L"SymbolFile", m_bstrSymbolFile);
  xml.WriteStringAtr(L"ColorsLayersFile", m_bstrColorsLayersFile);
  xml.WriteBoolAtr(L"ExpPointsByMacro", m_bExpPointsByMacro);
  xml.WriteBoolAtr(L"NarrowAutoCorrection", m_bNarrowAutoCorrection);
  xml.WriteBoolAtr(L"SetStyleLinesByLayer", m_styleLinesByLayer);
  xml.WriteBoolAtr(L"ExpBckgrColorFillingAsWipeout", m_expBckgrColorFillingAsWipeout);
  xml.WriteBoolAtr(L"WriteThumbnailImg", m_writeThumbnailImg);
  xml.WriteBoolAtr(L"ExpFrgInsAsBlockRef", m_expFrgInsAsBlockRef);
  return true;
}

bool ExpDXFDWGSettingsBase::LoadFromXML(XMLConfigServ& xml) {
  Chain chain(xml);
  chain.take<int>(L"FormatVersion", m_avFormatVersion);
  chain.take<bool>(L"ColorsLayers", m_bColorsLayers);
  chain.take<bool>(L"ExpLineWeight", m_bExpLineWeight);
  chain.take<bool>(L"ExpLineByPoly", m_bExpLineByPoly);
  chain.take<bool>(L"ColorByLayer", m_bColorByLayer);
  chain.take<bool>(L"TrueTypeToTxt", m_bTrueTypeToTxt);
  chain.take<bool>(L"MergeLayers", m_bMergeLayers);
  chain.take<int>(L"OutPrecision", m_iOutPrecision);
  chain.take<double>(L"NarrowDraft", m_dNarrowDraft);
  chain.take<double>(L"NarrowDimScript", m_dNarrowDimScript);
  chain.take<double>(L"NarrowTable", m_dNarrowTable);
  chain.take<double>(L"NarrowDemand", m_dNarrowDemand);
  chain.take<double>(L"NarrowStamp", m_dNarrowStamp);
  chain.take<std::wstring>(L"SymbolFile", m_bstrSymbolFile);
  if (chain.take<std::wstring>(L"ColorsLayersFile", m_bstrColorsLayersFile)) {
    if (!m_lmh.LoadLACMap(std::wstring(m_bstrColorsLayersFile)))
      m_bstrColorsLayersFile.clear();
    m_smh.LoadSymbolMap(m_bstrSymbolFile, true);
  }
  chain.take<bool>(L"ExpPointsByMacro", m_bExpPointsByMacro);
  chain.take<bool>(L"NarrowAutoCorrection", m_bNarrowAutoCorrection);
  chain.take<bool>(L"Sheet2Block", m_bSheet2Block);
  chain.take<int>(L"Columns", m_nColumns);
  chain.take<int>(L"Distance", m_nDistance);
  return chain.ok();
}

bool ExpDXFDWGSettingsBase::LoadAdvSettingsFromXML(XMLConfigServ& xml) {
  Chain chain(xml);
  chain.take<bool>(L"SetStyleLinesByLayer", m_styleLinesByLayer);
  chain.take<bool>(L"ExpBckgrColorFillingAsWipeout", m_expBckgrColorFillingAsWipeout);
  chain.take<bool>(L"WriteThumbnailImg", m_writeThumbnailImg);
  chain.take<bool>(L"ExpFrgInsAsBlockRef", m_expFrgInsAsBlockRef);
  return chain.ok();
}
