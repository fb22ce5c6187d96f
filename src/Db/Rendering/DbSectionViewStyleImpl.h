// QVDbSectionViewStyleImpl: the values of a section view style, their
// imperial and metric defaults, and their DWG, DXF and XML forms behind the
// common view-style part.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>

#include "Rendering/DbModelDocViewStyleImpl.h"

#include <cstdint>

class QVDbSectionViewStyle;

class QVDbSectionViewStyleImpl : public QVDbModelDocViewStyleImpl {
 public:
  QVDbSectionViewStyleImpl();
  ~QVDbSectionViewStyleImpl() override;

  static QVDbSectionViewStyleImpl* getImpl(const QVDbSectionViewStyle* style);

  // eMakeMeProxy for a class version other than 0 and for an angle count
  // the data left cannot hold.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // eMakeMeProxy for any missing or unexpected group or marker value, the
  // values read before kept; colours are optional.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The common default name, then the values of the drawing's measurement
  // system, ids of "Standard" and "Continuous" and the six hatch angles.
  void setDefault(QVDbObject* object, QVDbDatabase* db) override;

  std::int32_t m_bitFlags = 76;
  QVDbObjectId m_identifierStyleId;
  QVCmColor m_identifierColor;
  double m_identifierHeight = 0.24;
  QVDB::String m_identifierExcludeCharacters = QVDB::String(L"I, O, Q, S, X, Z");
  QVDbObjectId m_arrowStartSymbolId;
  QVDbObjectId m_arrowEndSymbolId;
  QVCmColor m_arrowSymbolColor;
  double m_arrowSymbolSize = 0.24;
  double m_arrowSymbolExtensionLength = 0.48;
  std::int32_t m_planeLineWeight = 25;
  QVCmColor m_planeLineColor;
  QVDbObjectId m_planeLineTypeId;
  QVCmColor m_bendLineColor;
  std::int32_t m_bendLineWeight = 50;
  QVDbObjectId m_bendLineTypeId;
  double m_bendLineLength = 0.24;
  double m_endLineLength = 0.24;
  QVDbObjectId m_viewLabelTextStyleId;
  QVCmColor m_viewLabelTextColor;
  double m_viewLabelTextHeight = 0.24;
  double m_viewLabelOffset = 0.75;
  std::int32_t m_viewLabelAttachment = 1;
  std::int32_t m_viewLabelAlignment = 1;
  QVDB::String m_viewLabelPattern;
  QVDB::String m_hatchPattern = QVDB::String(L"ANSI31");
  QVCmColor m_hatchColor;
  QVCmColor m_hatchBackgroundColor = noColor();
  double m_hatchScale = 1.0;
  QVArray<double> m_hatchAngles;
  QVCmTransparency m_hatchTransparency = QVCmTransparency(0);
  bool m_bUnk1 = false;
  bool m_bUnk2 = false;
  std::int32_t m_viewIdentifierPosition = 3;
  double m_viewIdentifierOffset = 0.18;
  std::int32_t m_arrowPosition = 1;
  double m_endLineOvershoot = 0.0;

  // The colour of method none that the hatch background starts with.
  static QVCmColor noColor();
};
