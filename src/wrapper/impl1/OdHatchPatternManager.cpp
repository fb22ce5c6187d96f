/*
 * Supplies hatch pattern lines by type, name and measurement. retrievePattern first looks in
 * m_cache, which appendPattern fills, and otherwise has the engine load the pattern into a
 * temporary hatch. That lookup follows the working database's MEASUREMENT, so the value is
 * switched for its duration and put back afterwards. Patterns loaded from the engine are not added
 * to the cache.
 */
#include <QV/Wrapper/OdHatchPatternManager.h>

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Gi/GiHatchPattern.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"
#include "HatchPatternReading.h"

#include <memory>

namespace {

constexpr int kUnsupportedType = eInvalidInput;
constexpr int kUnknownPattern = eHatchInvalidPatternName;

// The key of a predefined pattern names the library of its measurement;
// custom patterns have one library.
std::wstring keyOf(OdDbHatch::HatchPatternType type, const OdString& name, OdDb::MeasurementValue measurement) {
  std::wstring key(name.c_str());
  if (type == OdDbHatch::kPreDefined)
    key += measurement != OdDb::kEnglish ? L"_iso" : L"_eng";
  return key;
}

// Puts the database's MEASUREMENT back however the lookup ends.
class MeasurementRestorer {
 public:
  // Reads the current value on construction, so it must be created before the measurement is
  // changed. db must be non-null and outlive this object.
  explicit MeasurementRestorer(QVDbDatabase* db) : m_db(db), m_value(db->getMEASUREMENT()) {}
  ~MeasurementRestorer() { m_db->setMeasurement(m_value); }
  MeasurementRestorer(const MeasurementRestorer&) = delete;
  MeasurementRestorer& operator=(const MeasurementRestorer&) = delete;

 private:
  QVDbDatabase* m_db;
  QVDB::MeasurementValue m_value;
};

}  // namespace

int OdHatchPatternManager::retrievePattern(OdDbHatch::HatchPatternType type, const OdString& name,
                                           OdDb::MeasurementValue measurement, OdArray<OdHatchPatternLine>& lines) {
  // User-defined patterns are turned away with a code here, whereas appendPattern calls fail for
  // them.
  if (type != OdDbHatch::kPreDefined && type != OdDbHatch::kCustomDefined)
    return kUnsupportedType;
  const auto cached = m_cache.find(keyOf(type, name, measurement));
  if (cached != m_cache.end()) {
    // lines is replaced only on a cache hit or a successful load; the other returns leave it
    // alone.
    lines = cached->second;
    return eOk;
  }
  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  QVDbDatabase* working = services == nullptr ? nullptr : services->workingDatabase();
  // Without a working database the engine's libraries cannot be chosen.
  if (working == nullptr)
    return kUnknownPattern;
  const QVDB::MeasurementValue asked = WrapHelper::ToQV(measurement);
  MeasurementRestorer restorer(working);
  working->setMeasurement(asked);
  return facade::engineCall([&] {
    auto probe = std::make_unique<QVDbHatch>();
    // The pattern is requested by name, with an empty definition list alongside.
    const QVGiHatchPattern none{QVArray<QVGiHatchPatternDefinition>()};
    if (probe->setPattern(static_cast<QVDbHatch::HatchPatternType>(type), name.c_str(), none) != QVDB::eOk)
      return kUnknownPattern;
    // The lines are taken while the probe still exists and the requested measurement is still set;
    // both end with this call.
    lines = facade::patternAsFileStatesIt(probe.get());
    return static_cast<int>(eOk);
  });
}

void OdHatchPatternManager::appendPattern(OdDbHatch::HatchPatternType type, const OdString& name,
                                          const OdArray<OdHatchPatternLine>& lines,
                                          OdDb::MeasurementValue measurement) {
  if (type == OdDbHatch::kUserDefined)
    facade::fail(eInvalidInput, QVWrapperMessages::kInvalidHatchPatternType);
  // emplace does not overwrite: the lines first stored under a key stay, and a repeated append
  // changes nothing.
  m_cache.emplace(keyOf(type, name, measurement), lines);
}
