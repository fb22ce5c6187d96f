// QVDbHatchImpl: the data of a hatch, its DWG, DXF and XML forms, the
// gradient's round trip through files older than R2004, and its pattern
// lines: the built-in libraries by name, user-defined lines, and their
// placement by scale, angle and origin.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Ge/GeIntArray.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GeShellData.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

#include "Entity/EntityImpl.h"

#include <cstdint>
#include <map>

class QVDbHatchScaleContextData;
class QVDbRWStream;
class QVGiCommonDraw;
class QVGiGeometry;
class QVGiWorldDraw;
class QVRxObject;
struct LoopListCustom;
class QVGeMatrix3d;
class QVGiHatchPattern;

class QVDbHatchImpl : public QVDbEntityImpl {
 public:
  QVDbHatchImpl();
  ~QVDbHatchImpl() override;

  static QVDbHatchImpl* getImpl(const QVDbHatch* hatch);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The record with the loops and lines of one scale's data where it has
  // them; null writes the hatch's own.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer, QVDbHatchScaleContextData* data) const;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  bool isPlanar() const override { return true; }
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  QVDB::ErrorStatus subExplode(QVArray<QVRxObject*>& pieces) override;

  // --- rendering: the boundary as segments, the cache, the drawing
  void fillSegmentLoopLtArrays(QVDbHatchScaleContextData* data, QVArray<QVGeLineSeg2d>& segmentArray,
                               QVGeIntArray& loopArray, QVGeIntArray& loopTypeArray, LoopList* list,
                               const LoopListCustom* range, const bool& forceEvaluation,
                               const bool& closedSplineAlone) const;
  QVDB::ErrorStatus evaluateSmoothPolylinePoints() const;
  QVDB::ErrorStatus evaluateSmoothGeCurvePoints() const;
  // Fills the render cache (or the context data's lines); see the fields.
  QVDB::ErrorStatus evaluateHatch(unsigned maxLines, QVDbHatchScaleContextData* data, double rotation,
                                  const bool& forceEvaluation) const;
  bool checkDenstiy(QVArray<QVGeLineSeg2d>& segmentArray, QVGeIntArray& loopArray, QVHatchPattern& pattern,
                    unsigned& maxLines, bool& tooDense) const;
  bool isCacheEmpty(QVDbHatchScaleContextData* data) const;
  void clearCache(QVDbHatchScaleContextData* data) const;
  bool hatchTooDense(QVGiCommonDraw*, QVGiGeometry&) const { return false; }
  void draw(QVGiCommonDraw* draw, QVGiGeometry& geometry, bool flag);
  void draw(const QVDbObject* object, QVGiCommonDraw* draw, QVGiGeometry& geometry,
            QVArray<QVRxObject*>& entities, bool flag);
  void drawBase(const QVDbObject* object, QVGiCommonDraw* draw, QVGiGeometry& geometry,
                QVArray<QVRxObject*>& entities, bool explode, bool flag);
  double getDeviation(QVGiCommonDraw* draw, QVGiGeometry& geometry) const;
  QVDB::ErrorStatus processGradientHatch() const { return QVDB::eOk; }

  // --- filing pieces shared with the multi-polygon and the context data
  // One DXF boundary loop, the 92 group current, appended to `loops`.
  void dxfInBoundary(QVDbDxfFiler* filer, LoopList& loops);
  void dxfOutGradient(QVDbDxfFiler* filer, bool always) const;
  static QVDB::ErrorStatus dwgInFieldsPattern(QVDbDwgFiler* filer, QVHatchPattern& pattern);
  static QVDB::ErrorStatus dwgOutFieldsPattern(QVDbDwgFiler* filer, const QVHatchPattern& pattern);
  static QVDB::ErrorStatus dxfInFields(QVDbDxfFiler& filer, QVHatchPattern& pattern);
  static QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler& filer, const QVHatchPattern& pattern);
  static void xmlOutFieldsPattern(IQVXmlDBFiler& filer, QVHatchPattern& pattern, const std::wstring& name);
  void assurePatDataConsistence(QVDbFiler*) {}
  // The round-trip record of a gradient for files older than R2004.
  void convertOnSaveSaveHatchData(QVDbObject* object, QVDB::AcDbDwgVersion version);
  // Reads the record back; false when it is no gradient record.
  bool readRoundTrip(const QVDB::BinaryData& first, const QVDB::BinaryData* second);
  static QVDB::String readName(QVDbRWStream& stream, int length);
  static void readGradientColor(QVDbRWStream& stream, QVCmColor& color);

  // --- loops and properties
  QVDB::ErrorStatus appendLoopToHatch(QVDbHatch& hatch, int loopType, QVArray<QVGeCurve2d*>& edges, bool check);
  QVDB::ErrorStatus tryCloseLoops();
  QVGeMatrix3d ecs2Wcs() const;
  QVCmColor backgroundColor() const;
  QVGePoint2d originPoint() const;
  QVDB::ErrorStatus setOriginPoint(const QVGePoint2d& origin);
  QVDB::ErrorStatus setAssociative(bool associative);
  QVDB::ErrorStatus setHatchObjectType(QVDbHatch::HatchObjectType type);
  QVDB::ErrorStatus setGradientColors(unsigned int count, const QVCmColor* colors, const double* values);
  bool derivedLoops() const;

  // --- patterns
  QVDB::ErrorStatus setPattern(QVDbHatch::HatchPatternType type, const wchar_t* name, const QVGiHatchPattern& lines);
  QVDB::ErrorStatus setPatternScale(double scale);
  QVDB::ErrorStatus setPatternAngle(double angle);
  const QVHatchPattern& hatchPattern() const { return patternLines; }
  // The placed lines, evaluated first when forced or when there are none.
  const QVHatchPattern& getHatchPattern(bool force, const QVHatchPattern& custom);
  QVDB::ErrorStatus retrievePattern(QVDbHatch::HatchPatternType type, const QVDB::String& name, int measurement,
                                    QVHatchPattern& lines);
  QVDB::ErrorStatus loadPattern(const QVDB::String& file, const QVDB::String& name, const QVDB::String& suffix);
  QVDB::ErrorStatus loadInternalPat(const unsigned char* block, const QVDB::String& name,
                                    const QVDB::String& suffix);
  static QVDB::ErrorStatus parsePatternName(const wchar_t* name, QVDbHatch::HatchPatternType type, bool& ignore,
                                            bool& outer, bool& solid, QVDB::String& bare);
  // The placed lines into every per-scale context data, each at its scale.
  void propagateContextPattern();
  // The placed lines as one context data shows them: scaled by one over its
  // annotation scale about the converted origin; it is marked to be drawn
  // anew.
  void placeContextPattern(QVDbHatchScaleContextData* data) const;
  void propagateContextPatternRotation(double) {}
  void removeScaleAndRotation(double scale, double angle, const QVGePoint2d& origin);

  std::map<QVDB::String, QVHatchPattern> patternCache;
  bool isGradient = false;
  double angle = 0.0;
  double gradientShift = 0.0;
  bool singleColorGradient = true;
  double colorTint = 0.0;
  QVArray<QVCmColor> gradientColors;
  QVArray<double> gradientValues;
  QVDB::String gradientName;
  double elevation = 0.0;
  QVGeVector3d normal{0.0, 0.0, 1.0};
  QVDB::String patternName;
  bool solidFill = false;
  bool associative = true;
  LoopList loops;
  std::int32_t hatchStyle = 0;
  std::int32_t patternType = 0;
  double patternScale = 1.0;
  bool patternDouble = false;
  double pixelSize = 0.0;
  QVArray<QVGePoint2d> seedPoints;
  bool mpolygonOwned = false;
  bool reevaluatePattern = false;
  // The render cache: filled by the evaluation, read by the drawing.
  mutable QVGeShellData fillShell;
  mutable double evaluationDeviation = 0.0;
  mutable QVGePoint2dArray hatchLineStarts;
  mutable QVGePoint2dArray hatchLineEnds;
  mutable bool evaluated = false;
  mutable bool drawAsFill = false;
  QVGeVector2d polylineLoopOffset;
  QVHatchPattern patternLines;

 private:
  // The entity colour an old version's save replaced, given back by the
  // load conversion that puts the drawing back after that save.
  bool m_colorChangedForSave = false;
  QVCmEntityColor m_colorBeforeSave;
  // Evaluates again after the lines were unplaced; lines that nothing
  // rebuilds are placed again with the new scale and angle.
  void reevaluateKeepingLines();
  static bool sameLines(const QVHatchPattern& a, const QVHatchPattern& b);
  // The database MEASUREMENT and the UCS angle come from.
  QVDbDatabase* patternDatabase() const;
  double ucsAngle() const;
};

// Library-form lines placed: scaled by `scale`, turned by `angle`, moved to
// `origin`.
void applyScaleAndRotation(QVHatchPattern& lines, const QVGePoint2d& origin, double scale, double angle);

// The pattern origin as the context data place it: through the active
// viewport's coordinate system and elevation into the plane of `normal`;
// unchanged without a viewport that gives them.
QVGePoint2d getOcsOriginPoint(const QVGePoint2d& origin, QVDbDatabase* database, const QVGeVector3d& normal);

// The built-in pattern libraries: a size word, then the patterns.
namespace QVHatchLibraries {
const unsigned char* imperial();
const unsigned char* metric();
}  // namespace QVHatchLibraries
