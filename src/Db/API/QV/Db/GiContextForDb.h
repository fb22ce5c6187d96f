// QVGiContextForDb: the drawing context the engine gives its vectorizers and
// text measurements for one database. Text is measured with the database's
// text-metrics engine; without a database, or when the engine cannot
// measure a style's font (a shape font, a font not installed), fixed
// proportions of the text size stand in.
#pragma once

#include <QV/Gi/GiContext.h>

class QVGiContextForDb : public QVGiDefaultContext {
 public:
  QVGiContextForDb();
  ~QVGiContextForDb() override;

  // The object is not checked here: text is measured through it only when
  // it is a database. It must outlive the context.
  void setDatabase(QVRxObject* database);

  // Null when nothing or no database is bound.
  QVDbDatabase* database() const override;
  bool isBoundaryClipping() const override;
  bool isPlotGeneration() const override;
  bool isPsOut() const override;
  unsigned int paletteBackground() const override;
  void setPaletteBackground(unsigned int color) override;
  // Null for a null id or one that does not open.
  QVGiDrawable* openDrawable(QVDbObjectId id) override;

  // Not implemented, as are drawText with sizes and shapeExtentsBox.
  void drawShape(QVGiCommonDraw* draw, QVGePoint3d& position, int shapeNumber, const QVGiTextStyle* style) override;
  // Draws nothing.
  void drawText(QVGiCommonDraw* draw, QVGePoint3d& position, const wchar_t* message, int length,
                const QVGiTextStyle* style, unsigned int flags) override;
  void drawText(QVGiCommonDraw* draw, QVGePoint3d& position, double height, double width, double oblique,
                const QVDB::String& message) override;
  // min = (0, 0), max = (width, height), end = (width, 0); z stays as given.
  // Measured: the whole zero-terminated text, width x the width factor and
  // the capital height; else (length + 3 x the leading tabs) x 0.8 x size x
  // width factor, and the text size, a negative length standing for the
  // whole text. Flags are not used.
  void textExtentsBox(const QVGiTextStyle& style, const wchar_t* message, int length, unsigned int flags,
                      QVGePoint3d& min, QVGePoint3d& max, QVGePoint3d* endPos) override;
  void shapeExtentsBox(const QVGiTextStyle& style, int shapeNumber, QVGePoint3d& min, QVGePoint3d& max) override;

  // The em height; else 4/3 of the text size.
  void textEmHeight(const QVGiTextStyle& style, double& height);
  // The font's ascender and descender; else the text size and -0.2 of it.
  void textAscenderDescender(const QVGiTextStyle& style, double& ascender, double& descender);
  // The highest top and lowest bottom of the text's glyphs; else as above.
  void textRealAscenderDescender(const QVGiTextStyle& style, const wchar_t* text, double& ascender,
                                 double& descender);

 private:
  QVRxObject* m_database = nullptr;
  unsigned int m_paletteBackground = 0;
};
