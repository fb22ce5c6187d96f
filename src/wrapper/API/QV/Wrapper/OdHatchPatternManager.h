// OdHatchPatternManager: the facade's hatch pattern manager; the host
// services hand out one. It keeps the patterns appended to it, by exact
// name; other names are resolved by the engine's pattern libraries, uncached.
#pragma once

#include <QV/Wrapper/OdDbEnums.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdHatchPatternLine.h>
#include <QV/Wrapper/OdRxObject.h>
#include <QV/Wrapper/OdString.h>

#include <map>
#include <string>

class OdHatchPatternManager : public OdRxObject {
 public:
  // Makes the pool when there is none and wraps a new empty engine object.
  OdHatchPatternManager() = default;

  // 0 with the lines; 3 for a type other than predefined or custom; 4 when
  // the engine knows no such pattern. The working database's MEASUREMENT is
  // the same afterwards.
  virtual int retrievePattern(OdDbHatch::HatchPatternType type, const OdString& name,
                              OdDb::MeasurementValue measurement, OdArray<OdHatchPatternLine>& lines);
  // A name already kept keeps its first lines; user-defined throws.
  virtual void appendPattern(OdDbHatch::HatchPatternType type, const OdString& name,
                             const OdArray<OdHatchPatternLine>& lines,
                             OdDb::MeasurementValue measurement = OdDb::kEnglish);

 private:
  // Keys compare character by character, a shorter prefix first.
  std::map<std::wstring, OdArray<OdHatchPatternLine>> m_cache;
};
