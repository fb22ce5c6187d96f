// The one settings object of the import, a counted singleton with two
// faces: the settings interface Tarven holds, and the import's own, which
// owns the tuning store, the drawing reader and the engine host services.
// Its settings file "dwgdxfImp.cfg" keeps the user's choices between runs.
#pragma once

#include "ACADRead/ExProtocolExtension.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ACADRead/ifc/ITuning.h"
#include "ImpHostAppServicesWraper.h"

#include <tarven/CurveStylesBank.h>
#include <tvapi/ILibImpACADSettings.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ImpSettings;
// Holds one reference; its deleter releases it.
using ImpSettingsPtr = std::unique_ptr<ImpSettings, std::function<void(ImpSettings*)>>;

class ImpSettings : public ACADIFC_Unknow, public tvapi::ILibImpACADSettings {
 public:
  // The living object with one more reference, or a new one.
  static ImpSettingsPtr GetSettings();
  // Whether the object lives, without taking a reference.
  static bool Exists() { return m_pImpSettings != nullptr; }

  uint32_t AddRef() override;
  uint32_t Release() override;
  tvapi::IAPIObject* QueryInterface(tvapi::IAPIObjectIID id) override;
  bool QueryInterface(int numInterface, void** ifc) override;
  unsigned ExtAddRef() override;
  unsigned ExtRelease() override;

  virtual ~ImpSettings();
  virtual bool Load();
  virtual bool Save();
  std::wstring GetConfigFileName() const;

  // With one reference for the caller, to release with ExtRelease; null
  // when that part was not built.
  ACADIFC_Tuning* GetTuning();
  ACADIFC_AcadReading* GetReading();
  ImpServiceWraper& GetImpServiceWraper() { return m_appServ; }
  void SetTFNManager();
  void ReleaseTFNManager();
  // Tarven's line-style definitions with the map's library styles, built on
  // first use; owned here. Null when no temporary document could be made.
  WsStyleDefinitionContainer* GetStyleContainer();
  void SetStyleContainer(const WsStyleDefinitionContainer& container);
  bool IsReadingDynBlParam() const;

  bool GetCreateComponentsFiles3D() const { return m_bcreateComponentsFiles3D; }
  void SetCreateComponentsFiles3D(bool value) { m_bcreateComponentsFiles3D = value; }
  int GetNumErrsDWGDb() const { return m_nNumErrors; }
  void SetNumErrsDWGDb(int value) { m_nNumErrors = value; }
  bool IsBatchProcessing() const { return m_batchProcessing; }
  void SetBatchProcessing(bool value) { m_batchProcessing = value; }
  bool ShowReport() const { return m_bShowReport; }
  void SetShowReport(bool value) { m_bShowReport = value; }
  const std::wstring& GetOutFileName() const { return m_OutFileName; }
  void SetOutFileName(const std::wstring& name) { m_OutFileName = name; }

  // The settings interface.
  bool GetReadingTo3D() override { return m_bReadTo3D; }
  void SetReadingTo3D(bool value) override { m_bReadTo3D = value; }
  bool GetStitch3D() override { return m_bStitch3D; }
  void SetStitch3D(bool value) override { m_bStitch3D = value; }
  double GetScale3D() override { return m_dScale3D; }
  void SetScale3D(double value) override { m_dScale3D = value; }
  bool GetInches3D() override { return m_bInches3D; }
  void SetInches3D(bool value) override { m_bInches3D = value; }
  void ReadToCurrentDoc(bool bCurDoc, bool bCurLayer) override;
  double GetScale2D() override;
  void SetScale2D(double value) override;
  bool GetInches2D() override;
  void SetInches2D(bool value) override;
  bool GetReadFromModelSpace() override;
  void SetReadFromModelSpace(bool value) override;
  bool GetUseSystemFonts() override;
  void SetUseSystemFonts(bool value) override;
  bool GetOEMtoANSI() override;
  void SetOEMtoANSI(bool value) override;
  double GetTextWidthFactor() override;
  void SetTextWidthFactor(double value) override;
  double GetTextHeightFactor() override;
  void SetTextHeightFactor(double value) override;
  ACADImp::MethodsOfTreatingEnum GetTreatMethod(ACADImp::ObjTypesEnum objType) override;
  void SetTreatMethod(ACADImp::ObjTypesEnum objType, ACADImp::MethodsOfTreatingEnum treatMethod) override;
  std::vector<ACADImp::MethodsOfTreatingEnum> GetImportMethods(ACADImp::ObjTypesEnum objType) override;
  void LoadFromFileSpecSymbols(const std::wstring& fileName) override;
  void ResetMapSpecSymbols() override;
  bool GetUseStylesMap() override;
  void SetUseStylesMap(bool value) override;
  void LoadFromFileLineStyles(const std::wstring& fileName) override;
  void ResetMapLineStyles() override;
  void SetReadPolylineAs(ACADImp::ImpPolylineEnum dstPolyline, double hatchStep) override;
  void GetReadPolylineAs(ACADImp::ImpPolylineEnum* dstPolyline, double* hatchStep) override;
  ACADImp::ParmsObjConvertionEnum GetParamObjConvertion(ACADImp::ObjTypesEnum objType) override;
  void SetParamObjConvertion(ACADImp::ObjTypesEnum objType, ACADImp::ParmsObjConvertionEnum treatMethod) override;
  bool GetReadDynamicBlocksParam() override;
  void SetReadDynamicBlocksParam(bool value) override;

 private:
  ImpSettings();
  ImpSettings(const ImpSettings&) = delete;
  ImpSettings& operator=(const ImpSettings&) = delete;

  ImpServiceWraper m_appServ;
  ExProtocolExtension m_theProtocolExtensions;
  double m_dScale3D = 1.0;
  ACADIFC_Tuning* m_pTuning = nullptr;
  ACADIFC_AcadReading* m_pReading = nullptr;
  uint32_t m_countReference = 1;
  int m_nNumErrors = 0;
  WsStyleDefinitionContainer* m_pStyleContainer = nullptr;
  std::wstring m_OutFileName;
  bool m_bReadTo3D = false;
  bool m_bStitch3D = true;
  bool m_bcreateComponentsFiles3D = true;
  bool m_bInches3D = false;
  bool m_batchProcessing = false;
  bool m_bShowReport = false;
  bool m_reedDynamicBlocksParam = false;

  static ImpSettings* m_pImpSettings;
};

// The methods the settings interface offers for the type, appended.
void GetTreatMethods(ACADImp::ObjTypesEnum objType, std::vector<ACADImp::MethodsOfTreatingEnum>& methodsSet);
// The public and the internal enumerations.
ObjType ToObjType(ACADImp::ObjTypesEnum objType);
ImportObjType ToImportObjType(ACADImp::MethodsOfTreatingEnum method);
ACADImp::MethodsOfTreatingEnum ToTreatMethod(ImportObjType type);
