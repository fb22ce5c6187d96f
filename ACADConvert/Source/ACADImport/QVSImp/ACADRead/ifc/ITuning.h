// The import's store of options as the import reads it: the 2D options, the
// treatment per object type, the line-style map, the special symbols and
// the layouts of the drawing being read.
#pragma once

#include "ACADRead/BaseEnums.h"
#include "ACADRead/ifc/IUnknow.h"
#include "ImpSpecSymbols.h"

#include <tarven/Core2D.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

// Treatment of wide polylines.
enum PLTypeModify : int { pl_toLine = 0, pl_toHatch = 1, pl_toColoring = 2 };

// One row of the line-style map.
struct LStylesAcadAndT5 {
  // The line weight of a row that names none.
  static constexpr double noThick = -3.0;

  int acadColor = 7;
  std::wstring lineTypeACAD = L"Continuous";
  WsStyleId lineStyleT5{1, WsStyleId::cs_system};
  double lineThick = noThick;
};

// One paper-space layout of the drawing being read.
struct sLayout {
  bool m_bRead = false;
  std::size_t m_number = 0;
  std::wstring m_name;
};

class ACADIFC_Tuning : public ACADIFC_Unknow {
 public:
  virtual bool IsInch() = 0;
  virtual void SetInch(bool value) = 0;
  virtual bool IsNewFile() = 0;
  virtual void SetNewFile(bool value) = 0;
  virtual bool IsConvertToWindows() = 0;
  virtual void SetConvertToWindows(bool value) = 0;
  virtual ImportObjType GetImportTypeObject(ObjType type) = 0;
  virtual void SetImportTypeObject(ObjType type, ImportObjType impType) = 0;
  virtual bool IsCastToT5Text() = 0;
  virtual void SetCastToT5Text(bool value) = 0;
  virtual bool IsCastToT5LStyles() = 0;
  virtual void SetCastToT5LStyles(bool value) = 0;
  // With fill the map is first loaded from the named file.
  virtual const std::wstring& GetNameFileLStyles(bool fill) = 0;
  virtual void SetNameFileLStyles(const std::wstring& name, bool fill) = 0;
  virtual void SetDefaultLStyles() = 0;
  virtual unsigned GetSizeLStyles() = 0;
  // Row i, counted from 0; out-of-range rows give the neutral answers.
  virtual const std::wstring* GetAcadLineType(unsigned i) = 0;
  virtual bool SetAcadLineTypeAndColor(unsigned i, int acadColor, const std::wstring& type,
                                       double lineThick) = 0;
  virtual void SetLineTypeParam(unsigned i, const std::wstring& type, const WsStyleId& style,
                                int acadColor, double lineThick) = 0;
  virtual int GetAcadLineColor(unsigned i) = 0;
  virtual double GetAcadLineThick(unsigned i) = 0;
  virtual WsStyleId GetT5LineStyle(unsigned i) = 0;
  virtual bool SetT5LineStyle(unsigned i, const WsStyleId& style) = 0;
  virtual bool InsertLineTypeAndStyle(unsigned i, int acadColor, const std::wstring& type,
                                      const WsStyleId& style, double lineThick) = 0;
  virtual bool DeleteLineTypeAndStyle(unsigned i) = 0;
  virtual bool FillFileLStylesFromArrayFile(std::wostream& stream) = 0;
  virtual double GetScale() = 0;
  virtual void SetScale(double value) = 0;
  virtual double GetHeightKoef() = 0;
  virtual void SetHeightKoef(double value) = 0;
  virtual double GetWidthKoef() = 0;
  virtual void SetWidthKoef(double value) = 0;
  virtual bool IsBlindMode() = 0;
  virtual void SetBlindMode(bool value) = 0;
  virtual bool IsDocNotFound() = 0;
  virtual void SetDocNotFound(bool value) = 0;
  virtual bool IsCurLayer() = 0;
  virtual void SetCurLayer(bool value) = 0;
  virtual bool IsStoreToModelSpace() = 0;
  virtual void SetStoreToModelSpace(bool value) = 0;
  virtual bool IsCreateMacroFlag() = 0;
  virtual void SetCreateMacroFlag(bool value) = 0;
  virtual PLTypeModify GetModifyPolyLineFlag() = 0;
  virtual void SetModifyPolyLineFlag(PLTypeModify value) = 0;
  virtual double GetStepHatchFotPolyLine() = 0;
  virtual void SetStepHatchFotPolyLine(double value) = 0;
  virtual void Load(std::wifstream& stream) = 0;
  virtual void Save(std::wostream& stream) = 0;
  virtual void LoadSpecSymbFrom(const std::wstring& acsFile) = 0;
  virtual void ResetMapSpecSymbols() = 0;
  virtual bool FillArrayLStylesFromFile() = 0;
  virtual ConvertOptions& GetConvertOptions() = 0;
  virtual ParmsObjConversion GetParmObjConversion(ObjType type) = 0;
  virtual bool SetParmObjConversion(ObjType type, ParmsObjConversion param) = 0;
  virtual bool ReadAllLayouts() const = 0;
  virtual void ReadAllLayouts(bool value) = 0;
  virtual const std::vector<sLayout>& GetLayouts() const = 0;
  virtual std::vector<sLayout>& GetLayouts() = 0;
  virtual void SetUpdateLayoutExtents(bool value) = 0;
  virtual bool IsNeedUpdateLayoutExtents() const = 0;
  virtual void SetExactViewportLimits(bool value) = 0;
  virtual bool IsExactViewportLimits() const = 0;
  virtual bool IsReadingDynBlParam() = 0;
  virtual void SeReadingDynBlParam(bool value) = 0;
  virtual const SymbolsReplacementList& GetSpecSymArr() const = 0;

 protected:
  ~ACADIFC_Tuning() = default;
};

// Creates a tuning store and hands out its first reference; false with a
// null ifc.
bool CreateInterfaceAcadTuning(ACADIFC_Unknow** ifc);
