/*
 * Answers what drawing code asks about a database: it opens drawables by id and measures text. The
 * text queries go through measureTextParameters, which asks the metrics engine of the bound
 * database and returns 0 only when the answer can be used. On another code each query falls back
 * to fixed fractions of the style's text size, so a caller gets numbers even without an engine
 * answer. The database is kept as a plain object pointer and cast at each use. setDatabase
 * therefore has to come before measuring, or the results are estimates.
 */
#include <QV/Db/GiContextForDb.h>

#include <QV/Base/GiDrawable.h>
#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/TextMetrics.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Gi/GiTextStyle.h>

#include "Database/DatabaseImpl.h"

#include <cmath>
#include <cwchar>

namespace {

// The font the engine is asked for when a style's own is not installed.
constexpr wchar_t kFallbackFont[] = L"Simplex_IV25";
// Capitals are measured at this size first, then at the size that makes
// them as high as the style's text size.
constexpr double kProbeSize = 16.0;
constexpr int kFontNotFound = 4;
// Any other answer than 0 of the engine means "estimate".
constexpr int kNoMeasure = -1;

constexpr double kEstimatedAdvance = 0.8;
// Added for each leading tab on top of the place the tab already has in the length, so a tab
// counts as four characters.
constexpr int kTabAdvance = 3;
constexpr double kEstimatedEmHeight = 4.0 / 3.0;
// Negative because it lies below the baseline: text size 2.5 gives -0.5.
constexpr double kEstimatedDescender = -0.2;

// The engine's answer for the text in the style, or kNoMeasure when there
// is no database to ask, or a code of the engine's.
int measureTextParameters(QVRxObject* bound, const QVGiTextStyle& style, const wchar_t* text,
                          tu_text_param_s_& answer) {
  auto* database = dynamic_cast<QVDbDatabase*>(bound);
  if (database == nullptr || text == nullptr)
    return kNoMeasure;
  void* engine = QVDbDatabaseImpl::getImpl(database)->textMetricsEngine();

  QVDB::String typeface;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;
  style.font(typeface, bold, italic, charset, pitchAndFamily);
  // The first request has no text, since only the capital height of the font is wanted from it.
  tu_text_s_ request{typeface.isEmpty() ? kFallbackFont : typeface.c_str(), L"", kProbeSize, italic, bold};
  int code = tu_get_parametrs(engine, &request, &answer);
  // Only the not-found code earns a second try with the fallback font; size, bold and italic stay
  // as they were.
  if (code == kFontNotFound) {
    request.fontName = kFallbackFont;
    code = tu_get_parametrs(engine, &request, &answer);
  }
  if (code != 0)
    return code;
  // A font without capitals cannot be scaled to the text size.
  if (!(answer.capHeight > 0.0) || !std::isfinite(answer.capHeight))
    return kNoMeasure;
  // With text size 2.5 and capitals 12 high at the probe size of 16, the request becomes 2.5 * 16
  // / 12 = 3.33.
  request.size = style.textSize() * kProbeSize / answer.capHeight;
  request.text = text;
  // This overwrites the probe's values in `answer`, which callers may read only when the code is
  // 0.
  return tu_get_parametrs(engine, &request, &answer);
}

}  // namespace

QVGiContextForDb::QVGiContextForDb() = default;

QVGiContextForDb::~QVGiContextForDb() = default;

void QVGiContextForDb::setDatabase(QVRxObject* database) { m_database = database; }

QVDbDatabase* QVGiContextForDb::database() const { return dynamic_cast<QVDbDatabase*>(m_database); }

bool QVGiContextForDb::isBoundaryClipping() const { return false; }

bool QVGiContextForDb::isPlotGeneration() const { return false; }

bool QVGiContextForDb::isPsOut() const { return false; }

unsigned int QVGiContextForDb::paletteBackground() const { return m_paletteBackground; }

void QVGiContextForDb::setPaletteBackground(unsigned int color) { m_paletteBackground = color; }

QVGiDrawable* QVGiContextForDb::openDrawable(QVDbObjectId id) {
  // Null comes back for a null id, and also when the opened object is not a drawable, because the
  // cast then fails.
  if (id.isNull())
    return nullptr;
  return dynamic_cast<QVGiDrawable*>(id.openObject(QVDB::kForRead, false));
}

void QVGiContextForDb::drawShape(QVGiCommonDraw*, QVGePoint3d&, int, const QVGiTextStyle*) {
  QV_NOT_IMPLEMENTED("drawShape");
}

void QVGiContextForDb::drawText(QVGiCommonDraw*, QVGePoint3d&, const wchar_t*, int, const QVGiTextStyle*,
                                unsigned int) {}

void QVGiContextForDb::drawText(QVGiCommonDraw*, QVGePoint3d&, double, double, double, const QVDB::String&) {
  QV_NOT_IMPLEMENTED("drawText");
}

void QVGiContextForDb::shapeExtentsBox(const QVGiTextStyle&, int, QVGePoint3d&, QVGePoint3d&) {
  QV_NOT_IMPLEMENTED("shapeExtentsBox");
}

void QVGiContextForDb::textExtentsBox(const QVGiTextStyle& style, const wchar_t* message, int length, unsigned int,
                                      QVGePoint3d& min, QVGePoint3d& max, QVGePoint3d* endPos) {
  double width = 0.0;
  double height = 0.0;
  tu_text_param_s_ answer{};
  if (measureTextParameters(m_database, style, message, answer) == 0) {
    // The request to the engine carries no width factor, so the style's factor is applied here.
    width = answer.width * style.xScale();
    height = answer.capHeight;
  } else {
    int tabs = 0;
    if (message != nullptr)
      for (const wchar_t* p = message; *p == L'\t'; ++p)
        ++tabs;
    // A negative length stands for the whole text.
    if (length < 0)
      length = message != nullptr ? static_cast<int>(std::wcslen(message)) : 0;
    // For a tab and "ABC" at size 2.5 and factor 1, length is 4 and tabs is 1: (4 + 3) * 2.5 * 0.8
    // = 14.
    width = (length + kTabAdvance * tabs) * style.textSize() * style.xScale() * kEstimatedAdvance;
    height = style.textSize();
  }
  // The box starts at the origin of the text, and the z values stay as the caller left them.
  min.x = 0.0;
  min.y = 0.0;
  max.x = width;
  max.y = height;
  if (endPos != nullptr) {
    endPos->x = width;
    endPos->y = 0.0;
  }
}

void QVGiContextForDb::textEmHeight(const QVGiTextStyle& style, double& height) {
  tu_text_param_s_ answer{};
  // An empty text is enough here, because the em height belongs to the font and not to the
  // characters.
  if (measureTextParameters(m_database, style, L"", answer) == 0)
    height = answer.emHeight;
  else
    height = style.textSize() * kEstimatedEmHeight;
}

void QVGiContextForDb::textAscenderDescender(const QVGiTextStyle& style, double& ascender, double& descender) {
  tu_text_param_s_ answer{};
  if (measureTextParameters(m_database, style, L"", answer) == 0) {
    ascender = answer.ascender;
    descender = answer.descender;
  } else {
    ascender = style.textSize();
    descender = kEstimatedDescender * style.textSize();
  }
}

// Unlike textAscenderDescender, this gives the top and bottom of the text passed in. A null text
// is refused by the measuring and ends in the estimate.
void QVGiContextForDb::textRealAscenderDescender(const QVGiTextStyle& style, const wchar_t* text, double& ascender,
                                                 double& descender) {
  tu_text_param_s_ answer{};
  if (measureTextParameters(m_database, style, text, answer) == 0) {
    ascender = answer.top;
    descender = answer.bottom;
  } else {
    ascender = style.textSize();
    descender = kEstimatedDescender * style.textSize();
  }
}
