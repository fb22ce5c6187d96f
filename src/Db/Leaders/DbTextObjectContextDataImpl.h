// The fields of the text context data kinds, with their DWG, DXF and XML
// forms. The DWG order of the single-line text's points (position first) is
// not their order in memory. The multi-line text's data is also the view
// through which a multi-line text reads and writes a scale's placement.
#pragma once

#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Leaders/DbObjectContextDataImpl.h"
#include "Text/MTextContext.h"
#include "Text/MTextData.h"

#include <cstdint>

class QVDbMTextAttributeObjectContextData;
class QVDbMTextObjectContextData;
class QVDbObjectContextData;
class QVDbTextObjectContextData;

class QVDbTextObjectContextDataImpl : public QVDbAnnotScaleObjectContextDataImpl {
 public:
  QVDbTextObjectContextDataImpl();
  ~QVDbTextObjectContextDataImpl() override;

  static QVDbTextObjectContextDataImpl* getImpl(const QVDbTextObjectContextData* data);

  QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const override;
  void xmlOutContextData(IQVXmlDBFiler& filer) override;
  // Groups 10, 11, 50 and 70 in any order.
  QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFieldsEx(QVDbDxfFiler* filer) const;
  // One of the groups above; false for another code, whose value is left.
  bool dxfInTextGroup(QVDbDxfFiler* filer, int code);

  std::int16_t m_horizontalMode = 0;
  double m_rotation = 0.0;
  QVGePoint2d m_alignment;
  QVGePoint2d m_position;
};

class QVDbMTextObjectContextDataImpl : public QVDbAnnotScaleObjectContextDataImpl, public MTextContext {
 public:
  QVDbMTextObjectContextDataImpl();
  ~QVDbMTextObjectContextDataImpl() override;

  static QVDbMTextObjectContextDataImpl* getImpl(const QVDbMTextObjectContextData* data);
  // The view of a record that is multi-line text data; null for any other.
  static MTextContext* viewOf(QVDbObjectContextData* data);

  // A column count (16 bits, sign extended) below zero or beyond the data
  // left, when it counts the heights to read, ends the read with
  // eDwgObjectImproperlyRead.
  QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const override;
  void xmlOutContextData(IQVXmlDBFiler& filer) override;
  // Dynamic columns without auto height end with as many heights as
  // columns: surplus heights dropped, missing ones the defined height.
  QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFieldsEx(QVDbDxfFiler* filer) const;

  // --- the view of a multi-line text
  bool isDefault() const override { return m_isDefault; }
  bool getScale(double& scale) const override;
  QVGePoint3d location() const override { return m_location; }
  void setLocation(const QVGePoint3d& location) override { m_location = location; }
  QVGeVector3d direction() const override { return m_direction; }
  void setDirection(const QVGeVector3d& direction) override { m_direction = direction; }
  QVGeVector3d normal() const override { return m_normal; }
  int attachment() const override { return m_attachment; }
  void setAttachment(int attachment) override { m_attachment = static_cast<std::uint8_t>(attachment); }
  double definedWidth() const override { return m_definedWidth; }
  void setDefinedWidth(double width) override { m_definedWidth = width; }
  double definedHeight() const override { return m_definedHeight; }
  void setDefinedHeight(double height) override { m_definedHeight = height; }
  double actualWidth() const override { return m_actualWidth; }
  double actualHeight() const override { return m_actualHeight; }
  int columnType() const override { return m_columns.ColumnType; }
  void setColumnType(int type) override { m_columns.ColumnType = type; }
  int columnCount() const override { return m_columns.NumColumns; }
  double columnWidth() const override { return m_columns.ColWidth; }
  double columnGutter() const override { return m_columns.Gutter; }
  bool columnAutoHeight() const override { return m_columns.AutoHeight; }
  bool columnFlowReversed() const override { return m_columns.FlowReversed; }
  // Throws the status eInvalidIndex outside the heights held.
  double columnHeight(int index) const override;
  int columnHeightCount() const override { return static_cast<int>(m_columns.ColHeight.size()); }
  void copyFrom(const QVMTextRendererData& data, const QVColumnsData& columns) override;
  // The height a form files for column `index` (not negative): a column
  // without a stored height gets the defined height, as the DXF reader
  // gives it.
  double filedHeight(int index) const;

  QVColumnsData m_columns;
  double m_definedWidth = 0.0;
  double m_definedHeight = 0.0;
  double m_actualHeight = 0.0;
  double m_actualWidth = 0.0;
  QVGePoint3d m_location;
  QVGeVector3d m_direction = QVGeVector3d(1.0, 0.0, 0.0);
  QVGeVector3d m_normal = QVGeVector3d(0.0, 0.0, 1.0);
  std::uint8_t m_attachment = 1;
};

class QVDbMTextAttributeObjectContextDataImpl : public QVDbTextObjectContextDataImpl {
 public:
  QVDbMTextAttributeObjectContextDataImpl();
  // Deletes the multi-line data.
  ~QVDbMTextAttributeObjectContextDataImpl() override;

  static QVDbMTextAttributeObjectContextDataImpl* getImpl(const QVDbMTextAttributeObjectContextData* data);

  // The text data's conversion; then the multi-line data takes the context,
  // and the alignment point becomes its location without z.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const override;
  void xmlOutContextData(IQVXmlDBFiler& filer) override;
  // Reads the text groups itself (it is called right after the scale
  // level), then the multi-line data behind an embedded object start.
  QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer);
  // What follows the text groups: 290 and the multi-line data, whether or
  // not it has a context.
  QVDB::ErrorStatus dxfOutFieldsEx(QVDbDxfFiler* filer) const;

  // Deletes the data held and takes `data` over.
  void setMText(QVDbMTextObjectContextData* data);
  // The multi-line data when it has a context: the forms that leave it out
  // otherwise ask this.
  bool hasResolvedMText() const;

  QVDbMTextObjectContextData* m_pMText = nullptr;
};
