// The settings of the DWG/DXF import as Tarven reaches them, handed out by
// the import converter's GetConverterParameters.
#pragma once

#include <tvapi/APIObject.h>

#include <string>
#include <vector>

namespace ACADImp {

enum ObjTypesEnum : int {
  otDimension = 0,
  otHatch = 1,
  otTolerance = 2,
  otLeader = 3,
  otBlockRef = 4,
  otMline = 5,
  otRaster = 6,
  otMirrorText = 7,
  otTableObj = 8,
};

enum MethodsOfTreatingEnum : int {
  asMacro = 0,
  asObject = 1,
  asCombined = 2,
  asMultilayerMacro = 3,
  asMonolayerMacro = 4,
  asExternLink = 5,
  asEmbeded = 6,
  asFrgInsert = 7,
  asFilling = 8,
  asText = 9,
  asTable = 10,
};

enum ImpPolylineEnum : int { ipLine = 0, ipColoring = 1, ipHatch = 2 };

enum ParmsObjConvertionEnum : int {
  pcNoParm = 0,
  pcConvUserArrowToMacro = 1,
  pcConvUserArrowToSystem = 2,
  pcHatchBoundsAsIs = 3,
  pcOptimizeHatchBounds = 4,
};

}  // namespace ACADImp

namespace tvapi {

class ILibImpACADSettings : public IAPIObject {
 public:
  TVAPI_INTERFACE(ILibImpACADSettings)

  virtual bool GetReadingTo3D() = 0;
  virtual void SetReadingTo3D(bool value) = 0;
  virtual bool GetStitch3D() = 0;
  virtual void SetStitch3D(bool value) = 0;
  virtual double GetScale3D() = 0;
  virtual void SetScale3D(double value) = 0;
  virtual bool GetInches3D() = 0;
  virtual void SetInches3D(bool value) = 0;
  virtual void ReadToCurrentDoc(bool bCurDoc, bool bCurLayer) = 0;
  virtual double GetScale2D() = 0;
  virtual void SetScale2D(double value) = 0;
  virtual bool GetInches2D() = 0;
  virtual void SetInches2D(bool value) = 0;
  virtual bool GetReadFromModelSpace() = 0;
  virtual void SetReadFromModelSpace(bool value) = 0;
  virtual bool GetUseSystemFonts() = 0;
  virtual void SetUseSystemFonts(bool value) = 0;
  virtual bool GetOEMtoANSI() = 0;
  virtual void SetOEMtoANSI(bool value) = 0;
  virtual double GetTextWidthFactor() = 0;
  virtual void SetTextWidthFactor(double value) = 0;
  virtual double GetTextHeightFactor() = 0;
  virtual void SetTextHeightFactor(double value) = 0;
  virtual ACADImp::MethodsOfTreatingEnum GetTreatMethod(ACADImp::ObjTypesEnum objType) = 0;
  virtual void SetTreatMethod(ACADImp::ObjTypesEnum objType, ACADImp::MethodsOfTreatingEnum treatMethod) = 0;
  virtual std::vector<ACADImp::MethodsOfTreatingEnum> GetImportMethods(ACADImp::ObjTypesEnum objType) = 0;
  virtual void LoadFromFileSpecSymbols(const std::wstring& fileName) = 0;
  virtual void ResetMapSpecSymbols() = 0;
  virtual bool GetUseStylesMap() = 0;
  virtual void SetUseStylesMap(bool value) = 0;
  virtual void LoadFromFileLineStyles(const std::wstring& fileName) = 0;
  virtual void ResetMapLineStyles() = 0;
  virtual void SetReadPolylineAs(ACADImp::ImpPolylineEnum dstPolyline, double hatchStep) = 0;
  virtual void GetReadPolylineAs(ACADImp::ImpPolylineEnum* dstPolyline, double* hatchStep) = 0;
  virtual ACADImp::ParmsObjConvertionEnum GetParamObjConvertion(ACADImp::ObjTypesEnum objType) = 0;
  virtual void SetParamObjConvertion(ACADImp::ObjTypesEnum objType,
                                     ACADImp::ParmsObjConvertionEnum treatMethod) = 0;
  virtual bool GetReadDynamicBlocksParam() = 0;
  virtual void SetReadDynamicBlocksParam(bool value) = 0;
};

}  // namespace tvapi
