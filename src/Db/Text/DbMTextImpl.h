// QVDbMTextImpl: the data of a multi-line text (style, geometry and contents,
// background, columns) and everything done with it: the setters and their
// checks, the annotation-scale rule of the placement, transformation, the
// layout into lines of runs (parse, measure, break, place) with its drawing,
// and the pieces handed out of the layout. The laid-out lines are a cache:
// every setter that changes what the layout reads marks it stale, and the
// next query or drawing lays the text out again.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbMTextFragment.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Blocks/TextStyleRef.h"
#include "Curves/Db2dEntityImpl.h"
#include "Entity/EntityImpl.h"
#include "Text/MTextData.h"
#include "Text/TextProps.h"

#include <functional>
#include <vector>

class MTextContext;
class QVDbContextDataSubManager;
class QVDbField;
class QVDbFiler;
class QVGiGeometry;
class QVGePoint3dArray;
struct resbuf;

using MTextLines = std::vector<QVArray<TextProps>>;

// Text as an 8-bit record of `filer` holds it (up to AC701a, in a file):
// when the drawing's code page cannot hold a character, every character
// beyond ASCII goes as its \U+ escape, which multi-line text reads back as
// the character. Other records take the text unchanged.
QVDB::String filedContents(const QVDbFiler* filer, const QVDB::String& contents);

class QVDbMTextImpl : public TextStyleRef<QVDbEntityImpl>, public QVDb2dEntityImpl {
 public:
  QVDbMTextImpl();
  ~QVDbMTextImpl() override;

  static QVDbMTextImpl* getImpl(const QVDbMText* text);

  // --- the object's operations
  void deepCopy(const QVDbObjectImpl* source) override;
  // False for an annotative text outside the extents pass: it draws per
  // scale.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // Each scale's placement (unless skipped), then the text's own.
  QVDB::ErrorStatus subTransformByImpl(const QVGeMatrix3d& transform) override;
  // A colour is a layout input: the runs take it.
  QVDB::ErrorStatus setColor(const QVCmColor& color, bool doSubents) override;
  QVDB::ErrorStatus setColorIndex(unsigned short index, bool doSubents) override;
  // --- filing. DWG is written for every version: older versions hold
  // what their gates let through and the conversion on load takes back
  // the rest.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The entity's groups, then, at the "AcDbMText" subclass, the text's own.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // The text's own groups alone, for readers that embed a text; `object`
  // is not used.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer, QVDbObject* object);
  // The embedded object section: the columns.
  QVDB::ErrorStatus dxfInEmbObject(QVDbDxfFiler* filer);
  // The entity's groups, the subclass marker, then the text's own groups.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Takes back what older files keep in round-trip records and "ACAD"
  // extended data, merges older files' column texts and decodes escapes.
  // Never throws: a text that cannot be converted stays as read.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Names a text whose columns, defined height, background or line spacing
  // the file's version has no place for: its read gives a new text's.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Whether the column section of the object's "ACAD" data, which the
  // load of an older file reads over the record's columns, gives back the
  // columns the text holds (also when it has none).
  bool columnSectionHolds(const QVDbObject* object, int version);
  // Whether the load of a file of the version takes the dynamic columns
  // for none: an older file's text of no heights of its own.
  bool columnsDroppedOnLoad(int version) const;
  // The text a round-trip record's chain keeps replaces the contents when
  // the record's checksum is the current contents'; false for an empty
  // chain, whose record the caller erases.
  bool applyRoundTripRecord(const resbuf* chain, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  // A text field the record names becomes the text's "TEXT" field.
  void attachRoundTripField(const QVDbObjectId& id);
  // The text's own groups alone, for writers that embed a text.
  void dxfOutFieldsBase(QVDbDxfFiler* filer) const;
  // The same with the style and the extents whatever the filer, for a
  // record that keeps the text whole to give it back to a reader.
  void dxfOutFieldsWhole(QVDbDxfFiler* filer) const;

  // --- annotation scales, read through the views of the text's context
  // data (only the multi-line text kind counts)
  // The data of the current annotation scale, else none.
  virtual MTextContext* currentContext() const;
  // The data of the default scale, else the first scale's.
  virtual MTextContext* defaultContext() const;
  // Every scale's data.
  virtual std::vector<MTextContext*> scaleContexts() const;
  // Shows `data` after `previous` (copyFromContext of their views).
  void copyFromContextData(QVDbObject* object, QVDbObjectContextData* data, QVDbObjectContextData* previous) override;
  // The current scale's data when it is not the default scale's.
  MTextContext* nonDefaultContext() const;
  // The text shows `context` after `previous`: the height rescaled, the
  // placement and columns taken.
  void copyFromContext(const MTextContext* context, const MTextContext* previous);

  // --- contents
  const QVDB::String& contents() const { return m_renderer.Contents; }
  int setContents(const QVDB::String& text);
  // The contents' \U+ and \M+ escapes decoded.
  void correctUnicodeWithCIF();
  QVDB::String text();
  QVDbObjectId textStyle() const { return textStyleId(); }
  QVDB::ErrorStatus setTextStyle(const QVDbObjectId& style);
  double textHeight() const;
  QVDB::ErrorStatus setTextHeight(double height);
  double height() const;
  QVDB::ErrorStatus setHeight(double height);
  double width() const;
  QVDB::ErrorStatus setWidth(double width);
  double boxWidth();
  double boxHeight();
  QVDB::ErrorStatus setBoxWidth(double width);
  QVDB::ErrorStatus setBoxHeight(double height);
  double descent();
  double lineSpacingFactor() const { return m_renderer.LineSpacingFactor; }
  QVDB::ErrorStatus setLineSpacingFactor(double factor);
  int lineSpacingStyle() const { return m_renderer.LineSpacingStyle; }
  QVDB::ErrorStatus setLineSpacingStyle(int style);

  // --- placement
  QVGePoint3d location() const;
  const QVGePoint3d& sourceLocation() const { return m_renderer.Location; }
  QVDB::ErrorStatus setLocation(const QVGePoint3d& location);
  const QVGeVector3d& direction() const { return m_renderer.XDir; }
  QVDB::ErrorStatus setDirection(const QVGeVector3d& direction);
  QVDB::ErrorStatus setTextNormal(const QVGeVector3d& normal);
  double rotation() const;
  QVDB::ErrorStatus setRotation(double angle);
  int attachment() const;
  QVDB::ErrorStatus setAttachment(int attachment);
  QVDB::ErrorStatus setAttachmentMovingLocation(int attachment);
  bool isAttachmentCenter() const;
  bool isAttachmentRight() const;
  // A layout found the top of the first line.
  bool isValidDrawLocation() const { return m_renderer.isFirstLineTopSet(); }
  int horizontalMode() const;
  int verticalMode() const;
  QVDB::ErrorStatus setHorizontalMode(int mode);
  QVDB::ErrorStatus setVerticalMode(int mode);
  int flowDirection() const { return m_renderer.DrawDir; }
  QVDB::ErrorStatus setFlowDirection(int direction);
  // Flow 0, 3 or 4, or by style with a vertical style.
  bool isVertical() const;

  // --- background
  bool backgroundFillOn() const;
  QVDB::ErrorStatus setBackgroundFill(bool on);
  bool useBackgroundColorOn() const;
  QVDB::ErrorStatus setUseBackgroundColor(bool on);
  QVDB::ErrorStatus setBackgroundFillColor(const QVCmColor& color);
  double backgroundScaleFactor() const { return m_background.BackgroundScaleFactor; }
  QVDB::ErrorStatus setBackgroundScaleFactor(double factor);
  QVDB::ErrorStatus setBackgroundTransparency(const QVCmTransparency& transparency);

  // --- columns
  int columnType() const;
  int columnCount() const;
  double columnWidth() const;
  QVDB::ErrorStatus setColumnType(int type);
  QVDB::ErrorStatus setColumnFlowReversed(bool reversed);
  QVDB::ErrorStatus setStaticColumns(double width, double gutter, int count);
  QVDB::ErrorStatus setDynamicColumns(double width, double gutter, bool autoHeight);
  QVDB::ErrorStatus setColumnCount(int count);
  QVDB::ErrorStatus setColumnHeight(int index, double height);

  // --- layout and drawing
  // Lays the text out without drawing; with a draw object in its colour.
  void makeFragments(QVGiWorldDraw* draw);
  // Nothing: the lines stay until the next layout.
  void clearCache();
  void drawMText(QVGiWorldDraw* draw, const QVDbObject* owner, bool drawIt);
  // Parses the contents of `data` into `lines` from a copy of `defaults`,
  // then breaks them.
  void drawHMText(QVGiWorldDraw* draw, QVMTextRendererData& data, TextProps* defaults, bool unused,
                  MTextLines* lines);
  void drawMultiColumnsHMText(QVGiWorldDraw* draw, QVMTextRendererData& data, QVColumnsData& columns,
                              TextProps* defaults, MTextLines* lines);
  void updateBreakLines(QVMTextRendererData& data, TextProps* defaults, MTextLines* lines);
  void updateBoundaryBox(QVMTextRendererData& data, TextProps* defaults, MTextLines* lines);
  void calcLinesPositions(QVMTextRendererData* data, MTextLines* lines);
  // One text per run; a stack two and, for fractions, a line.
  void drawFragments(QVGiGeometry& geometry, QVGiWorldDraw* draw, QVMTextRendererData* data,
                     QVArray<TextProps>* line) const;
  // Nothing: neither the fill nor the frame is drawn.
  void drawBackground(QVGiGeometry& geometry, QVGiWorldDraw* draw, const QVBackgroundData& background,
                      const QVMTextRendererData& data, const QVColumnsData& columns);
  // Diagnostic outlines of every run, and of the whole text.
  void drawBoundingBoxes(QVGiWorldDraw* draw, QVMTextRendererData* data, MTextLines* lines);
  void drawMTextBoxes(QVGiWorldDraw* draw, QVMTextRendererData* data, MTextLines* lines);
  // The angle of v in the text's plane, in [0, 2 pi).
  double rotation(const QVGeVector3d& v) const;
  // Turns of at most this about the Z axis leave runs where the layout
  // put them.
  static constexpr double kFrameAngle = 0.017453292519943295;
  // From the world's axes through the text's location to its direction and
  // normal: where the runs the layout placed in the world's plane go.
  static QVGeMatrix3d frameTransform(const QVMTextRendererData& data);
  // The text lies in the world's plane, turned by at most `angle`.
  bool frameIsWorld(const QVMTextRendererData* data, double angle) const;
  // Set while the text is drawn under its frame's model transform.
  void setDrawFramed(bool framed) { m_drawFramed = framed; }

  // --- pieces and sizes
  QVArray<QVArray<QVDbMTextFragment>> getFragment(QVGiWorldDraw* draw, QVMTextRendererData* data, bool unused,
                                                  MTextLines* lines);
  QVArray<QVArray<QVDbMTextFragment>> getFragments();
  QVDB::ErrorStatus setFragments(std::vector<std::vector<QVDbMTextFragment>>& fragments);
  void explodeFragments(QVDbMTextEnum callback, void* data, QVGiWorldDraw* draw);
  double actualHeight(QVGiWorldDraw* draw);
  double actualWidth();
  void getActualBoundingPoints(QVGePoint3dArray& points, double gapX, double gapY, const QVGePoint3d* extra);
  void calcBoundingPoints(double width, double height, const QVMTextRendererData& data,
                          QVGePoint3dArray& points) const;
  bool getAnnotativeTextParams(const QVDbMText* text, const MTextContext& context, QVMTextRendererData& out,
                               QVArray<TextProps>* runs);
  void getParagraphsIndent(QVArray<QVDbMTextIndent>& indents);
  QVDB::String decomposeMText(QVDbDatabase* db, QVMTextRendererData& data, QVColumnsData& columns,
                              QVDB::AcDbDwgVersion version);
  void multiColunmDataCorrect(QVDbDatabase* db);

  // --- stored values, for the filers
  QVMTextRendererData& renderer() { return m_renderer; }
  // A read's stored box, when usable, answers the size queries until the
  // next layout: the text is not laid out again.
  void keepStoredExtents();
  const QVMTextRendererData& renderer() const { return m_renderer; }
  QVBackgroundData& background() { return m_background; }
  const QVBackgroundData& background() const { return m_background; }
  QVColumnsData& columns() { return m_columns; }
  const QVColumnsData& columns() const { return m_columns; }
  MTextLines& lines() { return m_lines; }
  const MTextLines& lines() const { return m_lines; }
  std::int32_t styleValue() const { return m_styleValue; }
  QVDB::String& spareText() { return m_spareText; }
  QVDbObjectId& regAppId() { return m_regAppId; }
  std::int16_t& embeddedVersion() { return m_version; }
  bool& embeddedDefault() { return m_default; }
  bool& skipContextTransform() { return m_skipContextTransform; }
  bool remakeFrags() const { return m_remakeFrags; }
  void setRemakeFrags(bool remake) { m_remakeFrags = remake; }

 private:
  // The groups of dxfOutFieldsBase; `whole` adds what a file's writer
  // alone would add.
  void dxfOutGroups(QVDbDxfFiler* filer, bool whole) const;
  void convertOnLoadFields(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  // The column values of a scale's data.
  void takeColumns(const MTextContext& context);
  void convertRoundTripRecords(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  // Applies and cuts out the round-trip sections of the "ACAD" chain;
  // whether the chain changed.
  bool convertXDataSections(resbuf* chain, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  // The column texts of an older file become part of this text.
  void mergeColumnTexts(QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  // The code of a column's field for the text's; its children move to the
  // text's field, numbered on from `count`.
  static QVDB::String takeColumnField(QVDbField* columnField, QVDbField* field, unsigned& count);
  // The columns a version-32 record carries after the background.
  QVDB::ErrorStatus dwgInEmbeddedObject(QVDbDwgFiler* filer);
  // The layout must be made again before it is read.
  void invalidate() { m_remakeFrags = true; }
  bool layoutStale() const { return m_remakeFrags || m_lines.empty(); }
  // The text style record's change count into the text's copy.
  void refreshStyleValue();
  // The run every layout starts from: the style record's font and flags,
  // `color`, text size `height`.
  TextProps defaultRun(const QVCmEntityColor& color, double height) const;
  // The contents of the owner's "TEXT" field into `data`, when it has one.
  void contentsFromField(const QVDbObject* owner, QVMTextRendererData& data) const;
  void mtextTransformBy(const QVGeMatrix3d& transform, bool mirror);
  // The default scale's data when there is no current one.
  MTextContext* heightContext() const;
  // The text's records of "ACDB_ANNOTATIONSCALES"; null without.
  QVDbContextDataSubManager* annotationScales() const;

  QVMTextRendererData m_renderer;
  QVBackgroundData m_background;
  QVColumnsData m_columns;
  MTextLines m_lines;
  std::int32_t m_styleValue = 0;
  QVDB::String m_spareText;
  QVDbObjectId m_regAppId;
  std::int16_t m_version = 4;
  bool m_default = true;
  bool m_skipContextTransform = false;
  bool m_remakeFrags = true;
  QVDB::String m_plainText;
  bool m_drawFramed = false;
};

// The readers of the round-trip sections of a text's "ACAD" extended data.
// Each starts with `cursor` at its begin marker; asked not to parse it
// moves after the end marker. eOk at the end (the cursor after the end
// marker) or when the items run out (the cursor null); eInvalidResBuf on
// a malformed pair, the cursor on the item at fault.
QVDB::ErrorStatus processLineSpacingRoundTripXData(QVDbMTextImpl& text, resbuf*& cursor, bool parse);
QVDB::ErrorStatus processBackgroundRoundTripXData(QVDbMTextImpl& text, resbuf*& cursor, bool parse);
QVDB::ErrorStatus processColumnsInfoRoundTripXData(QVDbMTextImpl& text, resbuf*& cursor, bool parse);
QVDB::ErrorStatus processColumnsRoundTripXData(QVDbMTextImpl& text, resbuf*& cursor, bool parse);
QVDB::ErrorStatus processHeightRoundTripXData(QVDbMTextImpl& text, resbuf*& cursor, bool parse);
// Frame polylines are erased only when they lie in the text's own block.
QVDB::ErrorStatus processTextBordersRoundTripXData(QVDbMTextImpl& text, resbuf*& cursor, bool parse);
