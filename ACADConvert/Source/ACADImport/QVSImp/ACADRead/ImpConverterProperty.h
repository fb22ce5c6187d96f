// What a 3D import tells Tarven's 3D back end about itself: the document and
// file it reads, assembling on, stitching left to the back end's own
// setting, and the kernel's current sag for its steps.
#pragma once

#include <gmk/GmkExchange.h>

#include <string>

class ImpConverterProperty : public IConvertorProperty3D {
 public:
  ImpConverterProperty(std::string documentName, std::string fullFilePath);
  ~ImpConverterProperty() override = default;

  std::string GetDocumentName() const override { return m_strDocName; }
  std::string FullFilePath() const override { return m_strFileName; }
  bool IsFileAscii() const override { return false; }
  bool IsOutOnlySurfaces() const override { return false; }
  bool IsAssembling() const override { return true; }
  bool GetIoPermission(int) const override { return true; }
  void GetIoPermissions(int&) const override {}
  void SetIoPermission(int, bool) override {}
  bool GetPropertyString(const std::string&, std::string&) const override { return false; }
  void SetPropertyString(const std::string&, const std::string&) override {}
  // Always the identity placement, whatever the drawing.
  GkPlacement3D GetOriginLocation() const override { return GkPlacement3D(); }
  bool ReplaceLocationsToRight() const override { return false; }
  bool EnableAutoStitch(double&) const override { return false; }
  void LogReport(const std::string&) override {}
  bool CanShowMessages() const override { return true; }
  GkStepData& StepData() override { return m_stepData; }

 private:
  std::string m_strDocName;
  std::string m_strFileName;
  GkStepData m_stepData;
};
