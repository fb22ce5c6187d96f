// QVDbMText: the multi-line text (MTEXT): one string of text with inline
// format codes, placed at an insertion point with an attachment point, a
// direction, a defined width and height, a line spacing rule, an optional
// background fill and optional columns. Its implementation keeps the data,
// lays the text out with the fonts of its drawing, draws it and hands it out
// in pieces of one style (fragments).
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbMTextFragment.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include <cstdint>
#include <vector>

class QVDbField;
class QVGePoint3dArray;
class QVGiWorldDraw;

namespace QVDB {
enum LineSpacingStyle : int {
  kAtLeast = 1,
  kExactly = 2,
};
}  // namespace QVDB

// The indents of one run of a laid-out text.
struct QVDbMTextIndent {
  double firstLineIndent = 0.0;
  double paragraphIndent = 0.0;
  std::uint64_t reserved = 0;
};

class QVDbMText : public QVDbEntity {
 public:
  enum AttachmentPoint : int {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9,
  };
  enum FlowDirection : int {
    kLtoR = 1,
    kRtoL = 2,
    kTtoB = 3,
    kBtoT = 4,
    kByStyle = 5,
  };
  enum ColumnType : int {
    kNoColumns = 0,
    kStaticColumns = 1,
    kDynamicColumns = 2,
  };
  // The single-line text modes an attachment stands for.
  enum HorizontalMode : int { kHorzLeft = 0, kHorzCenter = 1, kHorzRight = 2 };
  enum VerticalMode : int { kVertBaseline = 0, kVertBottom = 1, kVertMiddle = 2, kVertTop = 3 };

  QVDbMText();
  explicit QVDbMText(QVDbObjectImpl* impl);
  ~QVDbMText() override;

  // A new text through the class's pseudo-constructor; null when the class
  // is not registered.
  static QVDbMText* createObject();

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Lays the text out and draws one text per run, turned about the normal
  // when the text is rotated.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  QVDB::ErrorStatus getEcs(QVGeMatrix3d& ecs) const override;
  // Not implemented.
  bool isPlanar() const override;

  // --- format codes
  static const wchar_t* blockBegin();
  static const wchar_t* blockEnd();
  static const wchar_t* alignChange();
  static const wchar_t* colorChange();
  static const wchar_t* fontChange();
  static const wchar_t* heightChange();
  static const wchar_t* lineBreak();
  static const wchar_t* paragraphBreak();
  static const wchar_t* nonBreakSpace();
  static const wchar_t* obliqueChange();
  static const wchar_t* overlineOn();
  static const wchar_t* overlineOff();
  static const wchar_t* underlineOn();
  static const wchar_t* underlineOff();
  static const wchar_t* strikethroughOn();
  static const wchar_t* strikethroughOff();
  static const wchar_t* stackStart();
  static const wchar_t* trackChange();
  static const wchar_t* widthChange();

  // --- contents
  QVDB::String contents() const;
  // The contents with their \U+ and \M+ escapes decoded; a "TEXT" field is
  // dropped. The new length.
  int setContents(const wchar_t* text);
  // The text without format codes: a blank where the contents break a line,
  // a line feed where a paragraph starts.
  QVDB::String text() const;
  QVDbObjectId textStyle() const;
  QVDB::ErrorStatus setTextStyle(QVDbObjectId style);
  double textHeight() const;
  // eInvalidInput for 0 and less.
  QVDB::ErrorStatus setTextHeight(double height);
  // The defined height; values up to 1e-10 are stored as 0.
  double height() const;
  QVDB::ErrorStatus setHeight(double height);
  // The defined width; with columns, the columns and their gutters.
  double width() const;
  QVDB::ErrorStatus setWidth(double width);
  // The stored size when above 0, else the laid-out one.
  double boxWidth() const;
  double boxHeight() const;
  QVDB::ErrorStatus setBoxWidth(double width);
  QVDB::ErrorStatus setBoxHeight(double height);
  double actualWidth() const;
  double actualHeight(QVGiWorldDraw* draw = nullptr) const;
  double descent() const;
  double lineSpacingFactor() const;
  // eInvalidInput outside 0.25 to 4.
  QVDB::ErrorStatus setLineSpacingFactor(double factor);
  QVDB::LineSpacingStyle lineSpacingStyle() const;
  QVDB::ErrorStatus setLineSpacingStyle(QVDB::LineSpacingStyle style);
  using QVDbEntity::setColor;
  // The entity's own, without its default: a call with the colour alone is
  // the text's.
  QVDB::ErrorStatus setColor(const QVCmColor& color, bool doSubents) override;
  QVDB::ErrorStatus setColor(const QVCmColor& color);

  // --- placement
  // The top of the first line when a layout found one, else the stored
  // location.
  QVGePoint3d location() const;
  QVGePoint3d sourceLocation() const;
  QVDB::ErrorStatus setLocation(const QVGePoint3d& location);
  QVGeVector3d direction() const;
  QVDB::ErrorStatus setDirection(const QVGeVector3d& direction);
  QVGeVector3d normal() const;
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  // In the plane of the normal, in [0, 2 pi).
  double rotation() const;
  QVDB::ErrorStatus setRotation(double angle);
  AttachmentPoint attachment() const;
  // eInvalidInput outside 1 to 9.
  QVDB::ErrorStatus setAttachment(AttachmentPoint attachment);
  // Changes the attachment and moves the location so that the text stays
  // where it is.
  QVDB::ErrorStatus setAttachmentMovingLocation(AttachmentPoint attachment);
  HorizontalMode horizontalMode() const;
  VerticalMode verticalMode() const;
  // eNotApplicable for a mode out of range.
  QVDB::ErrorStatus setHorizontalMode(HorizontalMode mode);
  QVDB::ErrorStatus setVerticalMode(VerticalMode mode);
  FlowDirection flowDirection() const;
  // 1, 3 and 5 only.
  QVDB::ErrorStatus setFlowDirection(FlowDirection direction);

  // --- background
  bool backgroundFillOn() const;
  QVDB::ErrorStatus setBackgroundFill(bool on);
  bool useBackgroundColorOn() const;
  QVDB::ErrorStatus setUseBackgroundColor(bool on);
  QVDB::ErrorStatus setBackgroundFillColor(const QVCmColor& color);
  QVDB::ErrorStatus getBackgroundScaleFactor(double& factor) const;
  // 1 to 5, or -1.1, -1.25, -2.2 and -2.5.
  QVDB::ErrorStatus setBackgroundScaleFactor(double factor);
  QVDB::ErrorStatus setBackgroundTransparency(const QVCmTransparency& transparency);

  // --- columns
  QVDB::ErrorStatus getColumnType(ColumnType& type) const;
  QVDB::ErrorStatus getColumnCount(int& count) const;
  QVDB::ErrorStatus getColumnWidth(double& width) const;
  QVDB::ErrorStatus setColumnType(ColumnType type);
  QVDB::ErrorStatus setColumnFlowReversed(bool reversed);
  QVDB::ErrorStatus setStaticColumns(double width, double gutter, int count);
  QVDB::ErrorStatus setDynamicColumns(double width, double gutter, bool autoHeight);
  // eInvalidInput below 0.
  QVDB::ErrorStatus setColumnCount(int count);
  // eInvalidInput for an index outside the column count.
  QVDB::ErrorStatus setColumnHeight(int index, double height);

  // --- fields
  QVDB::ErrorStatus setField(const wchar_t* name, QVDbField* field, QVDbObjectId& id) override;
  QVDbObjectId setField(const wchar_t* name, QVDbField* field);
  QVDB::ErrorStatus removeField(QVDbObjectId id) override;
  using QVDbEntity::removeField;
  QVDB::ErrorStatus removeField(const QVDB::String& name);
  QVDB::ErrorStatus removeField(const QVDB::String& name, QVDbObjectId& id) override;

  // --- layout
  // One array per paragraph line of the layout.
  QVArray<QVArray<QVDbMTextFragment>> getFragments() const;
  // The texts back into the layout, piece for piece as getFragments hands
  // them out; eInvalidInput, nothing changed, when the pieces do not match.
  QVDB::ErrorStatus setFragments(std::vector<std::vector<QVDbMTextFragment>> fragments);
  // Every piece, in order; the callback's answers are not read.
  void explodeFragments(QVDbMTextEnum callback, void* data, QVGiWorldDraw* draw = nullptr) const;
  // The laid-out box widened by the gaps, turned with the text: top left,
  // top right, bottom left, bottom right.
  void getActualBoundingPoints(QVGePoint3dArray& points, double gapX = 0.0, double gapY = 0.0,
                               const QVGePoint3d* extra = nullptr) const;
  void getParagraphsIndent(QVArray<QVDbMTextIndent>& indents) const;
  void setRemakeFrags(bool remake);

  // --- not implemented
  void convertFieldToText();
  QVDB::String contentsRTF() const;
  int setContentsRTF(const wchar_t* text);
  int correctSpelling();
  void getBoundingPoints(QVGePoint3dArray& points) const;
  int hitTest(const QVGePoint3d& point) const;
  QVDB::ErrorStatus getColumnAutoHeight(bool& autoHeight) const;
  QVDB::ErrorStatus setColumnAutoHeight(bool autoHeight);
  QVDB::ErrorStatus getColumnFlowReversed(bool& reversed) const;
  QVDB::ErrorStatus getColumnGutterWidth(double& gutter) const;
  QVDB::ErrorStatus setColumnGutterWidth(double gutter);
  QVDB::ErrorStatus getColumnHeight(int index, double& height) const;
  QVDB::ErrorStatus setColumnWidth(double width);
  QVDB::ErrorStatus setShowBorders(bool show);
  QVDB::ErrorStatus setUseWordBreak(bool use);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
