// OdDbMText: the facade's wrapper of the engine's QVDbMText.
#pragma once

#include <QV/Db/DbMText.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdArray.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbMTextFragment.h>
#include <QV/Wrapper/OdDbMTextIndent.h>

class QVGiWorldDraw;
using OdGiWorldDraw = QVGiWorldDraw;

class OdDbMText : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbMText, OdDbEntity)

 public:
  // The engine's numbering.
  enum AttachmentPoint : int {
    kTopLeft = QVDbMText::kTopLeft,
    kTopCenter = QVDbMText::kTopCenter,
    kTopRight = QVDbMText::kTopRight,
    kMiddleLeft = QVDbMText::kMiddleLeft,
    kMiddleCenter = QVDbMText::kMiddleCenter,
    kMiddleRight = QVDbMText::kMiddleRight,
    kBottomLeft = QVDbMText::kBottomLeft,
    kBottomCenter = QVDbMText::kBottomCenter,
    kBottomRight = QVDbMText::kBottomRight,
  };
  enum ColumnType : int {
    kNoColumns = QVDbMText::kNoColumns,
    kStaticColumns = QVDbMText::kStaticColumns,
    kDynamicColumns = QVDbMText::kDynamicColumns,
  };
  // The callback's answer is not read: every piece is delivered.
  using FragmentCallback = int (*)(OdDbMTextFragment* fragment, void* parameter);

  // A copy in a new engine text in no database, the caller's until appended.
  OdSmartPtr<OdDbObject> clone() const override;

  // The engine's status numbers.
  int setContents(const OdString& text);
  int setTextStyle(OdDbObjectId style);
  int setLocation(const QVGePoint3d& location);
  int setRotation(double angle);
  // The plane's normal and the direction of the lines in the world.
  int setNormal(const QVGeVector3d& normal);
  int setDirection(const QVGeVector3d& direction);
  int setTextHeight(double height);
  int setWidth(double width);
  int setHeight(double height);
  int setBackgroundFill(bool on);
  int setUseBackgroundColor(bool on);
  int setBackgroundScaleFactor(double factor);
  int setAttachment(AttachmentPoint attachment);
  int setLineSpacingStyle(QVDB::LineSpacingStyle style);

  OdString contents() const;
  OdDbObjectId textStyle() const;
  QVGePoint3d location() const;
  AttachmentPoint attachment() const;
  double rotation() const;
  QVGeVector3d direction() const;
  QVGeVector3d normal() const;
  double height() const;
  double width() const;
  double actualWidth() const;
  double textHeight() const;
  double lineSpacingFactor() const;
  bool useBackgroundColorOn() const;
  QVGeMatrix3d getEcs() const;
  // What the engine wrote; its status is not looked at.
  double getColumnWidth() const;
  int getColumnCount() const;
  ColumnType getColumnType() const;
  double getBackgroundScaleFactor() const;
  // The draw is not used.
  double actualHeight(OdGiWorldDraw* draw = nullptr) const;
  void getActualBoundingPoints(QVGePoint3dArray& points, double gapX = 0.0, double gapY = 0.0) const;
  // One entry per paragraph; the array is resized to the count.
  void getParagraphsIndent(OdArray<OdDbMTextIndent>& indents) const;
  // Each piece with text, and each empty one that ends a line, as a copy;
  // the draw is not used.
  void explodeFragments(FragmentCallback callback, void* parameter, OdGiWorldDraw* draw = nullptr) const;
};

using OdDbMTextPtr = OdSmartPtr<OdDbMText>;
