// The placement of text for one annotation scale: a single-line text's
// alignment, rotation, position and alignment point in its plane; a
// multi-line text's attachment, direction, location, boxes and columns; and
// a multi-line attribute's text data with the data of its multi-line body,
// which the attribute data owns and files inside itself.
#pragma once

#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextData.h>
#include <QV/Db/DbText.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbTextObjectContextData : public QVDbAnnotScaleObjectContextData {
 public:
  // Left aligned, no rotation, both points at the origin.
  QVDbTextObjectContextData();
  explicit QVDbTextObjectContextData(QVDbObjectImpl* impl);
  ~QVDbTextObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  // In the text's plane (its object coordinate system).
  virtual QVGePoint2d alignmentPointInEcs() const;
  virtual QVGePoint2d positionInEcs() const;
  virtual double rotation() const;
  virtual void setRotation(double rotation);
  // Kept in 16 bits; read back through the implementation.
  virtual void setHorizontalMode(QVDB::TextHorzMode mode);
  virtual void setPositionInEcs(const QVGePoint2d& position);
  virtual void setAlignmentPointInEcs(const QVGePoint2d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbMTextObjectContextData : public QVDbAnnotScaleObjectContextData {
 public:
  // Attachment 1, direction x, normal z, no sizes, no columns.
  QVDbMTextObjectContextData();
  explicit QVDbMTextObjectContextData(QVDbObjectImpl* impl);
  ~QVDbMTextObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  QVGePoint3d location() const;
  void setLocation(const QVGePoint3d& location);
  QVGeVector3d direction() const;
  void setDirection(const QVGeVector3d& direction);
  QVGeVector3d normal() const;
  QVDbMText::AttachmentPoint attachment() const;
  // Keeps the low 8 bits.
  void setAttachment(QVDbMText::AttachmentPoint attachment);
  double definedWidth() const;
  void setDefinedWidth(double width);
  double definedHeight() const;
  void setDefinedHeight(double height);
  double actualWidth() const;
  void setActualWidth(double width);
  double actualHeight() const;
  void setActualHeight(double height);
  QVDbMText::ColumnType columnType() const;
  void setColumnType(QVDbMText::ColumnType type);
  int columnCount() const;
  double columnWidth() const;
  double columnGutter() const;
  bool columnAutoHeight() const;
  bool columnFlowReversed() const;
  // Throws the status eInvalidIndex for an index outside the heights held.
  double columnHeight(int index) const;

  // Made through the registered class; null while the class is not
  // registered.
  static QVDbMTextObjectContextData* createObject();
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};

class QVDbMTextAttributeObjectContextData : public QVDbTextObjectContextData {
 public:
  // As the text data, without multi-line data.
  QVDbMTextAttributeObjectContextData();
  explicit QVDbMTextAttributeObjectContextData(QVDbObjectImpl* impl);
  ~QVDbMTextAttributeObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // Also the multi-line data's context.
  void setContext(const QVDbObjectContext& context) override;

  // Owned by this data; null when there is none.
  virtual QVDbMTextObjectContextData* getMTextObjectContextData() const;
  // Deletes the data held and takes `data` over (null removes it).
  virtual void setMTextObjectContextData(QVDbMTextObjectContextData* data);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
