// QVDbPlotSettingsImpl: the plot settings' fields, which the layout's
// implementation carries in front of its own and files with the same code.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DbFileDependency.h>
#include <QV/Ge/GePoint2d.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbPlotSettings;

class QVDbPlotSettingsImpl : public QVDbObjectImpl {
 public:
  // Bits of the plot layout flags.
  static constexpr std::uint16_t kPlotViewportBorders = 0x1;
  static constexpr std::uint16_t kShowPlotStyles = 0x2;
  static constexpr std::uint16_t kPlotCentered = 0x4;
  static constexpr std::uint16_t kPlotHidden = 0x8;
  static constexpr std::uint16_t kUseStandardScale = 0x10;
  static constexpr std::uint16_t kPlotPlotStyles = 0x20;
  static constexpr std::uint16_t kModelType = 0x400;

  // A plot configuration counts as a dependency only when it names a ".pc3"
  // file, in any letter case.
  class Pc3QVDbFileDependency : public QVDbFileDependency {
   public:
    Pc3QVDbFileDependency();
    void setFileName(const QVDB::String& name, QVDbDatabase* database, bool keepMark);
  };

  QVDbPlotSettingsImpl();
  ~QVDbPlotSettingsImpl() override;

  static QVDbPlotSettingsImpl* getImpl(const QVDbPlotSettings* settings);

  // The object base's failure is returned before any field of its own is
  // read or written.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The model-type flag; a layout asks its block.
  virtual bool isModelLayout() const;
  // A DWG record holds the model type of isModelLayout(): a DWG save names
  // a layout whose flag says otherwise.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  bool layoutFlag(std::uint16_t bit) const { return (m_plotLayoutFlags & bit) != 0; }
  void setLayoutFlag(std::uint16_t bit, bool on) {
    m_plotLayoutFlags = static_cast<std::uint16_t>(on ? (m_plotLayoutFlags | bit) : (m_plotLayoutFlags & ~bit));
  }
  // The name of the view to plot; empty when the id opens no view.
  QVDB::String plotViewName() const;
  // The view of the name in the database's view table; null when the table
  // does not hold it or the database has no view table.
  void setPlotViewName(QVDbDatabase& database, const QVDB::String& name);

  // Not implemented.
  void setPlotSettingsName(const QVDB::String& name);
  void setPlotViewportBorders(bool plot);
  void setPlotPlotStyles(bool plot);
  void setShowPlotStyles(bool show);
  void setPlotHidden(bool plot);
  bool useStandardScale() const;

  QVGePoint2d m_paperImageOrigin{0.0, 0.0};
  double m_stdScaleFactor = 1.0;
  std::int16_t m_stdScaleType = 16;
  QVDB::String m_currentStyleSheet;
  std::int16_t m_plotType = 5;
  std::int16_t m_plotRotation = 0;
  std::int16_t m_plotPaperUnits = 0;
  // The custom print scale: real-world units to drawing units.
  double m_drawingUnits = 1.0;
  double m_realWorldUnits = 1.0;
  QVGePoint2d m_windowMax{0.0, 0.0};
  QVGePoint2d m_windowMin{0.0, 0.0};
  QVGePoint2d m_plotOrigin{0.0, 0.0};
  double m_paperHeight = 0.0;
  double m_paperWidth = 0.0;
  double m_topMargin = 0.0;
  double m_rightMargin = 0.0;
  double m_bottomMargin = 0.0;
  double m_leftMargin = 0.0;
  QVDbObjectId m_plotViewId;
  QVDbObjectId m_shadePlotId;
  QVDB::String m_canonicalMediaName;
  QVDB::String m_plotCfgName;
  // Carried by in-memory DWG filing only.
  QVDB::String m_inMemoryText;
  Pc3QVDbFileDependency m_plotCfgDependency;
  QVDbFileDependency m_plotStyleDependency;
  QVDB::String m_plotSettingsName;
  std::uint16_t m_plotLayoutFlags = 688;
  std::int16_t m_shadePlot = 0;
  std::int16_t m_shadePlotResLevel = 2;
  std::int16_t m_shadePlotCustomDpi = 300;
};
