// The placement of an annotative dimension for one annotation scale: where
// its text sits, whether the text is at its default place, the text
// rotation, the block that shows the dimension at that scale and, per kind,
// the points that move with the scale. The classes keep their start-up
// descriptions until their filing is built: records of files stay as read.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbObjectContextData.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>

class QVDbBlockTableRecord;

class QVDbDimensionObjectContextData : public QVDbAnnotScaleObjectContextData {
 public:
  QVDbDimensionObjectContextData();
  explicit QVDbDimensionObjectContextData(QVDbObjectImpl* impl);
  ~QVDbDimensionObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual QVDbObjectId blockIndex() const;
  virtual bool defTextLocation() const;
  virtual QVGePoint2d textLocation() const;
  // Null: no block outside the database is ever stored.
  virtual QVDbBlockTableRecord* getNDBRDimBlock() const;
  // A non-null id drops the block held outside the database.
  virtual void setBlockIndex(QVDbObjectId id);
  virtual void setArrowFirstIsFlipped(bool flipped);
  virtual void setArrowSecondIsFlipped(bool flipped);
  virtual void setTextLocation(const QVGePoint2d& location);
  virtual void setDefTextLocation(bool atDefault);
  double textRotation() const;
  void setTextRotation(double rotation);

  static QVRxClass* desc();
};

class QVDbAlignedDimensionObjectContextData : public QVDbDimensionObjectContextData {
 public:
  QVDbAlignedDimensionObjectContextData();
  explicit QVDbAlignedDimensionObjectContextData(QVDbObjectImpl* impl);
  ~QVDbAlignedDimensionObjectContextData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVGePoint3d dimLinePoint() const;
  void setDimLinePoint(const QVGePoint3d& point);

  static QVRxClass* desc();
};
