// QVDbDetailViewStyleImpl: the values of a detail view style and their DWG,
// DXF and XML forms behind the common view-style part. The DXF form puts
// the arrow fields before the text and offset that the DWG form puts first.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>

#include "Rendering/DbModelDocViewStyleImpl.h"

#include <cstdint>

class QVDbDetailViewStyle;
class QVDbField;

class QVDbDetailViewStyleImpl : public QVDbModelDocViewStyleImpl {
 public:
  // Bits of the flags word.
  static constexpr std::int32_t en_UnknownAlwaysOn = 1;
  static constexpr std::int32_t en_ShowViewLabel = 2;
  // Bit of the placement word.
  static constexpr std::int32_t kShowArrowsBit = 2;

  QVDbDetailViewStyleImpl();
  ~QVDbDetailViewStyleImpl() override;

  static QVDbDetailViewStyleImpl* getImpl(const QVDbDetailViewStyle* style);

  // eMakeMeProxy for a class version other than 0.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // eMakeMeProxy for any missing or unexpected group or marker value, the
  // values read before kept; colours are optional.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // Not implemented.
  static void setViewLabelPattern(QVDbDetailViewStyle* style, QVDB::String& pattern, const QVDB::String& value,
                                  const QVDbField* field);

  std::int32_t m_bitFlags = en_UnknownAlwaysOn | en_ShowViewLabel;
  QVDbObjectId m_identifierStyleId;
  QVCmColor m_identifierColor;
  double m_identifierHeight = 0.24;
  QVDbObjectId m_arrowSymbolId;
  QVCmColor m_arrowSymbolColor;
  double m_arrowSymbolSize = 0.24;
  QVDB::String m_Ac27Unk2;
  double m_identifierOffset = 0.36;
  std::int32_t m_bitPlacement = 3;
  QVDbObjectId m_boundaryLineTypeId;
  std::int32_t m_boundaryLineWeight = 25;
  QVCmColor m_boundaryLineColor;
  QVDbObjectId m_viewLabelTextStyleId;
  QVCmColor m_viewLabelTextColor;
  double m_viewLabelTextHeight = 0.24;
  std::int32_t m_viewLabelAttachment = 1;
  double m_viewLabelOffset = 0.75;
  std::int32_t m_viewLabelAlignment = 1;
  QVDB::String m_viewLabelPattern;
  QVDbObjectId m_connectionLineTypeId;
  std::int32_t m_connectionLineWeight = 25;
  QVCmColor m_connectionLineColor;
  QVDbObjectId m_borderLineTypeId;
  std::int32_t m_borderLineWeight = 25;
  QVCmColor m_borderLineColor;
  std::int32_t m_modelEdge = 0;
};
