// QVDbPlotSettings: how a sheet is plotted: the plot device, the paper with
// its size and margins, what is plotted and at which scale, the plot style
// sheet and the shade-plot settings. Stand-alone objects are the drawing's
// named page setups; every layout carries these fields in front of its own.
// The object is filed and read; it cannot be renamed, changed or erased
// through this class.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DbObject.h>
#include <QV/Ge/GePoint2d.h>

class QVDbDatabase;

class QVDbPlotSettings : public QVDbObject {
 public:
  QVDbPlotSettings();
  // Adopts `impl`, for the layout.
  explicit QVDbPlotSettings(QVDbObjectImpl* impl);
  ~QVDbPlotSettings() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented: plot settings and layouts are not erased.
  QVDB::ErrorStatus subErase(bool erasing) override;
  // Closes the plot configuration's file dependency, then the object; eOk.
  QVDB::ErrorStatus subClose() override;

  QVDB::String getPlotSettingsName() const;
  // "None" for the stored "none_device".
  QVDB::String getPlotCfgName() const;
  QVDB::ErrorStatus getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const;
  QVDB::ErrorStatus getPlotPaperSize(double& width, double& height) const;
  QVDB::ErrorStatus getPlotOrigin(double& x, double& y) const;
  short plotPaperUnits() const;
  bool plotViewportBorders() const;
  bool showPlotStyles() const;
  bool plotCentered() const;
  bool plotHidden() const;
  bool plotPlotStyles() const;
  bool useStandardScale() const;
  short plotRotation() const;
  short plotType() const;
  short stdScaleType() const;
  QVDB::ErrorStatus getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const;
  // The name of the view to plot; empty when there is none.
  QVDB::String getPlotViewName() const;
  // Real-world units to drawing units.
  QVDB::ErrorStatus getCustomPrintScale(double& numerator, double& denominator) const;
  QVDB::String getCurrentStyleSheet() const;
  // The stored factor, whatever the scale type: there is no table of
  // standard scales.
  QVDB::ErrorStatus getStdScale(double& scale) const;
  bool modelType() const;
  void setModelType(bool model);
  QVDB::String getCanonicalMediaName() const;
  QVDB::ErrorStatus getCanonicalMediaName(QVDB::String& name) const;
  QVGePoint2d getPaperImageOrigin() const;
  QVDbObjectId shadePlotId() const;

  // Not implemented.
  QVDB::ErrorStatus addToPlotSettingsDict(QVDbDatabase* database);
  QVDB::ErrorStatus setPlotSettingsName(const wchar_t* name);
  void setPlotViewportBorders(bool plot);
  void setPlotPlotStyles(bool plot);
  void setShowPlotStyles(bool show);
  void setPlotHidden(bool plot);
  bool scaleLineweights() const;
  void setScaleLineweights(bool scale);
  bool printLineweights() const;
  void setPrintLineweights(bool print);
  bool drawViewportsFirst() const;
  void setDrawViewportsFirst(bool first);
  double getTopMargin() const;
  double getRightMargin() const;
  double getBottomMargin() const;
  double getLeftMargin() const;
  void setPaperImageOrigin(const QVGePoint2d& origin);
  short shadePlot() const;
  QVDB::ErrorStatus setShadePlot(short mode);
  QVDB::ErrorStatus setShadePlot(short mode, QVDbObjectId style);
  short shadePlotResLevel() const;
  void setShadePlotResLevel(short level);
  short shadePlotCustomDPI() const;
  void setShadePlotCustomDPI(short dpi);
  bool plotWireframe() const;
  bool plotAsRaster() const;
  bool plotTransparency() const;
  void setPlotTransparency(bool plot);
  QVDB::ErrorStatus getCanonicalMediaName(const wchar_t*& name) const;
  QVDB::ErrorStatus getPlotOrigin(QVGePoint2d& origin) const;
  QVDB::ErrorStatus getPlotPaperSize(QVGePoint2d& size) const;
  QVDB::ErrorStatus getPlotViewName(const wchar_t*& name) const;
  QVDB::ErrorStatus getStyleSheetReadStream(void*& stream) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The function is not used.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
