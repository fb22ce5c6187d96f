// Tolerance drawing: the text is laid out as multi-line text, every line
// becomes a row cut into cells at "%%v" and at '%', the cells are measured
// into the cache once, and every drawing replays the cache as texts and
// frame lines (explode makes them multi-line texts and lines).
#include "Blocks/DbFcfImpl.h"

#include <QV/Db/DbBaseVectorizer.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "Text/DbMTextImpl.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// Compared as a plain number with regenType: subWorldDraw turns away annotative tolerances below
// it, and draw answers a pass of exactly this value with extents alone.
constexpr int kExtentsPass = 7;
constexpr double kNoSize = 1e-10;
constexpr double kEmptyBox = 1e20;

// Frame text in the geometric-tolerancing font.
bool isGdtFont(const QVGiTextStyle& style) {
  const QVDB::String name = QVDB::makeLower(style.fileName());
  // Only the start of the lower-cased name counts, so "GDT.SHX" matches and "romans.shx" does not.
  return name.length() >= 3 && name.left(3) == QVDB::String(L"gdt");
}

// Separators and empty pieces get no cell: "A%%v%%vB" gives A, separator, separator, B, and so two
// cells.
bool hasText(const TextProps& piece) { return !piece.isSeparator && !piece.text.isEmpty(); }

// Carries the layout at P along X in the plane of N: T(P) C T(-P). A
// direction along the normal leaves the layout where it is.
QVGeMatrix3d placement(const QVGePoint3d& p, const QVGeVector3d& x, const QVGeVector3d& n) {
  const QVGeVector3d y = n.crossProduct(x);
  if (y.isZeroLength(QVGeContext::gTol))
    return QVGeMatrix3d::kIdentity;
  QVGeMatrix3d c;
  c.setCoordSystem(QVGePoint3d::kOrigin, x, y.normal(), n);
  const QVGeVector3d toOrigin = p.asVector();
  // P itself stays fixed. With P (5,5,0), X (0,1,0) and N (0,0,1), the layout point (7,5,0) goes
  // to (2,0,0), turns to (0,2,0) and lands at (5,7,0).
  return QVGeMatrix3d::translation(toOrigin) * c * QVGeMatrix3d::translation(-toOrigin);
}

QVDbDatabase* databaseOf(QVGiCommonDraw* draw, QVDbDatabase* own) {
  // The database being drawn comes first; the entity's own is the fallback when the draw has no
  // context or the context no database.
  if (draw != nullptr && draw->context() != nullptr)
    if (QVDbDatabase* db = draw->context()->database())
      return db;
  return own;
}

}  // namespace

bool QVDbFcfImpl::subWorldDraw(QVGiWorldDraw* draw) {
  // False leaves an annotative tolerance to the per-viewport call, subViewportDraw, as the world
  // and viewport drawing protocol has it.
  if (isAnnotative() && static_cast<int>(draw->regenType()) < kExtentsPass)
    return false;
  this->draw(draw, draw->geometry(), false, nullptr);
  return true;
}

void QVDbFcfImpl::subViewportDraw(QVGiViewportDraw* draw) { this->draw(draw, draw->geometry(), false, nullptr); }

QVDB::ErrorStatus QVDbFcfImpl::explodeGeometry(QVArray<QVRxObject*>& pieces) {
  QVDbBaseVectorizer vectorizer;
  QVGiContextForDb context;
  // The context carries the database to draw, where databaseOf looks for it first. The rest is an
  // ordinary drawing whose texts and lines are also collected in `pieces`.
  context.setDatabase(database());
  vectorizer.setContext(&context);
  QVGiWorldDraw* world = &vectorizer;
  draw(world, vectorizer.geometry(), false, &pieces);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFcfImpl::draw(QVGiCommonDraw* draw, QVGiGeometry& geometry, bool,
                                    QVArray<QVRxObject*>* pieces) {
  QVDbDatabase* db = databaseOf(draw, database());
  const auto* style = m_dimStyle.openObject<QVDbDimStyleTableRecord>(QVDB::kForRead);
  if (style != nullptr) {
    // Text size and font come from the dimension style, so a changed revision makes the cached
    // layout stale. The clearing must precede get below, whose reference would otherwise dangle.
    const auto revision = static_cast<std::int32_t>(QVDbDimStyleTableRecordImpl::getRevision(style));
    if (revision != m_dimStyleRevision) {
      m_cache.clear(true);
      m_dimStyleRevision = revision;
    }
  }
  CacheItem& item = m_cache.get(1.0);
  // Empty lines mean "not laid out yet". An empty text leaves them empty, so the second test below
  // ends the drawing without touching the geometry.
  if (item.lines.empty()) {
    QVDbObjectId textStyle = style != nullptr ? style->dimtxsty() : QVDbObjectId();
    if (textStyle.isNull() && db != nullptr)
      textStyle = db->getTextStyleStandardId();
    fillCache(item, db, textStyle);
  }
  if (item.lines.empty())
    return QVDB::eOk;
  if (static_cast<int>(draw->regenType()) == kExtentsPass) {
    // First corner at +1e20 and second at -1e20: an inverted range that holds no point. The cache
    // has been filled by now, so a later drawing can replay it.
    const QVGePoint3d box[2] = {QVGePoint3d(kEmptyBox, kEmptyBox, kEmptyBox),
                                QVGePoint3d(-kEmptyBox, -kEmptyBox, -kEmptyBox)};
    geometry.setExtents(box);
    return QVDB::eOk;
  }
  drawFcf(draw, geometry, item, pieces);
  return QVDB::eOk;
}

void QVDbFcfImpl::parseContent(QVArray<TextProps>& out, const QVDB::String& text, const TextProps& base) {
  QVDB::String current;
  const auto cell = [&] {
    if (!current.isEmpty()) {
      TextProps piece = base;
      piece.text = current;
      piece.isSeparator = false;
      out.push_back(std::move(piece));
    }
    current = QVDB::String();
  };
  // Tells whether a '%' is already pending, which is how the second '%' of "%%v" joins the first
  // instead of starting a new cell.
  const auto opensWithPercent = [&] { return !current.isEmpty() && current[0] == L'%'; };
  for (unsigned long i = 0; i < text.length(); ++i) {
    const wchar_t ch = text[i];
    // "A%%vB" runs so: the first '%' flushes cell "A" and becomes the pending text, the second
    // makes it "%%", 'v' turns it into a separator, and "B" is flushed after the loop. In "50%"
    // the '%' ends up as a cell of its own.
    if (ch == L'%' && !opensWithPercent()) {
      cell();
      current += ch;
    } else if (ch == L'v' && opensWithPercent()) {
      TextProps separator = base;
      separator.text = QVDB::String();
      separator.isSeparator = true;
      out.push_back(std::move(separator));
      current = QVDB::String();
    } else {
      current += ch;
    }
  }
  cell();
}

void QVDbFcfImpl::parseFragments(std::vector<QVArray<TextProps>>& lines, const TextProps& base) {
  for (QVArray<TextProps>& line : lines) {
    if (line.empty())
      throw std::out_of_range("Out of range");
    // One font serves the whole line: the last run that names a font file wins, or the first run
    // when none does. It is applied after the loop because a later run can still change it.
    TextProps font = line[0];
    QVArray<TextProps> pieces;
    for (const TextProps& run : line) {
      if (!run.style.fileName().isEmpty())
        font = run;
      parseContent(pieces, run.text, base);
    }
    for (TextProps& piece : pieces) {
      if (!hasText(piece))
        continue;
      // The cell starts as a copy of the chosen run, then takes the base's height, and the base's
      // code page where the run has none. Separators stay as parseContent made them.
      TextProps cell = font;
      cell.text = piece.text;
      cell.isSeparator = false;
      if (base.style.textSize() > 0.0)
        cell.style.setTextSize(base.style.textSize());
      if (static_cast<int>(font.style.codePage()) == 0)
        cell.style.setCodePage(base.style.codePage());
      piece = std::move(cell);
    }
    line = std::move(pieces);
  }
}

void QVDbFcfImpl::fillCache(CacheItem& item, QVDbDatabase* db, const QVDbObjectId& textStyle) {
  if (m_text.isEmpty())
    return;
  const QVDbFcf* fcf = static_cast<const QVDbFcf*>(getObject());
  const double d = fcf != nullptr ? fcf->dimtxt() : qvdbGetDimtxt(m_dimStyle, nullptr);
  // `a` is the gap between a cell border and its text and `h` half a row's height. With dimtxt 2.0
  // they are 1.0 and 2.0, so rows are 4.0 high.
  const double a = 0.5 * d;
  const double h = d;

  TextProps base;
  if (!textStyle.isNull())
    giFromDbTextStyle(textStyle, base.style);
  base.style.setBackward(false);
  base.style.setUpsideDown(false);
  base.style.setVertical(false);
  // A text style with a fixed size keeps it. A size of zero becomes dimtxt, or 1.0 if that is zero
  // too, so the layout never works with a zero height from here.
  if (std::fabs(base.style.textSize()) <= kNoSize)
    base.style.setTextSize(d == 0.0 ? 1.0 : d);

  // The runs take the frame's text style where the text switches no font.
  QVDbMText layout;
  layout.setContents(m_text.c_str());
  if (!textStyle.isNull())
    layout.setTextStyle(textStyle);
  layout.setTextHeight(base.style.textSize());
  QVDbMTextImpl* laid = QVDbMTextImpl::getImpl(&layout);
  laid->makeFragments(nullptr);
  // Works on a copy of the laid-out lines, because parseFragments replaces the runs by cell
  // pieces.
  std::vector<QVArray<TextProps>> lines = laid->lines();
  parseFragments(lines, base);

  for (QVArray<TextProps>& line : lines) {
    for (TextProps& piece : line) {
      piece.measuredText = piece.text;
      if (!piece.isSeparator && !piece.lineBreak)
        piece.calculateSize(db, false);
    }
    // One entry per row, pushed before the cells are placed, since stepping down from row i needs
    // the half-height of row i + 1.
    item.halfHeights.push_back(h);
  }

  const bool separatorFirst = !lines.empty() && !lines[0].empty() && lines[0][0].isSeparator;
  double x = m_location.x;
  double y = m_location.y;
  const double z = m_location.z;
  wchar_t previous = 0;
  bool lastLineEmpty = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double hi = item.halfHeights[i];
    std::vector<double> bounds;
    bool first = true;
    for (const TextProps& piece : lines[i]) {
      if (!hasText(piece))
        continue;
      if (first)
        bounds.push_back(x);
      // Taking off the leading space puts the visible text, not its advance box, at distance `a`
      // from the border. With a = 1.0, width 5.0, no spaces and a left border at 0, the text
      // starts at 1.0 and the right border falls at 7.0.
      x += a - piece.leadingSpace();
      QVDbTextFragmentData fragment(piece);
      // `y` is the middle of the row and the position is the text's baseline, so half the text
      // size below centres it.
      fragment.position = QVGePoint3d(x, y - 0.5 * piece.style.textSize(), z);
      fragment.measuredWidth = piece.width;
      fragment.measuredHeight = piece.style.textSize();
      x += piece.width;
      bool merged = false;
      if (first && !separatorFirst) {
        // Only a cell of exactly one character counts as a symbol; anything longer gives 0, which
        // matches nothing.
        const wchar_t symbol = piece.text.length() == 1 ? piece.text[0] : 0;
        // Only the first two rows can share a symbol cell: the frame leaves
        // out the border between them alone.
        if (symbol != 0 && symbol == previous && i == 1 && isGdtFont(piece.style)) {
          item.composite = 1;
          // Moves the shared symbol to the border between both rows: with half-heights of 2.0 the
          // rows' middles lie at 0 and -4.0, and the symbol centres at -2.0. The first row's
          // symbol, the first fragment stored, is then erased so that it is not drawn twice.
          fragment.position.y += hi;
          item.fragments.erase(item.fragments.begin());
          merged = true;
        }
        previous = merged ? 0 : symbol;
      }
      first = false;
      item.fragments.push_back(fragment);
      x += a - piece.endingSpace();
      bounds.push_back(x);
    }
    lastLineEmpty = first;
    if (first) {
      // A row without cell texts still shows one empty cell; it breaks any
      // symbol run.
      bounds.push_back(x);
      bounds.push_back(x + base.style.textSize());
      previous = 0;
    }
    item.lines.push_back(std::move(bounds));
    x = m_location.x;
    // From middle to middle, half of this row plus half of the next: 4.0 for two half-heights of
    // 2.0.
    if (i + 1 < item.halfHeights.size())
      y -= hi + item.halfHeights[i + 1];
  }

  const QVGeMatrix3d m = placement(m_location, m_direction, m_normal);
  // Text positions are stored already turned into place, while item.lines stay in unturned
  // coordinates and are transformed by drawFcf. Turning both here would turn the frame twice.
  if (!m.isEqualTo(QVGeMatrix3d::kIdentity, QVGeContext::gTol))
    for (QVDbTextFragmentData& fragment : item.fragments)
      fragment.position.transformBy(m);
  // A trailing empty row is dropped from the frame, though a single empty row is kept. Its
  // half-height stays, so halfHeights can be one longer than lines.
  if (lastLineEmpty && item.lines.size() > 1)
    item.lines.pop_back();
}

void QVDbFcfImpl::drawFcf(QVGiCommonDraw* draw, QVGiGeometry& geometry, const CacheItem& item,
                          QVArray<QVRxObject*>* pieces) const {
  // Must be the matrix fillCache used for the texts, or frame and texts would part; both build it
  // from the stored location, direction and normal.
  const QVGeMatrix3d m = placement(m_location, m_direction, m_normal);
  QVGiSubEntityTraits& traits = draw->subEntityTraits();
  const auto* style = m_dimStyle.openObject<QVDbDimStyleTableRecord>(QVDB::kForRead);
  const QVCmColor own = color();
  // A style that does not open leaves the entity's own colour and the
  // default line weight.
  const auto colourOf = [&](const QVCmColor& styled) { return styled.isByBlock() ? own : styled; };
  // Traits hold for the geometry that follows, so the text colour is set before the texts and the
  // frame's colour, line type and weight only after them.
  traits.setTrueColor((style != nullptr ? colourOf(style->dimclrt()) : own).entityColor());
  traits.setLineWeight(QVDB::kLnWtByLwDefault);

  // Same degenerate case as in placement: with the direction along the normal the layout is not
  // turned, so up is plain Y.
  const QVGeVector3d up = m_normal.crossProduct(m_direction).isZeroLength(QVGeContext::gTol)
                              ? QVGeVector3d(0.0, 1.0, 0.0)
                              : m_normal.crossProduct(m_direction).normal();
  const QVDbFcf* fcf = static_cast<const QVDbFcf*>(getObject());
  for (const QVDbTextFragmentData& fragment : item.fragments) {
    geometry.text(fragment.position, m_normal, m_direction, fragment.text.c_str(),
                  static_cast<int>(fragment.text.length()), false, &fragment.style);
    if (pieces == nullptr)
      continue;
    std::unique_ptr<QVDbMText> text(static_cast<QVDbMText*>(QVDbMText::pseudoConstructor()));
    // Top left at the cell text's top: the exploded text sits where the
    // drawn one does in any orientation.
    text->setAttachment(QVDbMText::kTopLeft);
    text->setLocation(fragment.position + up * fragment.measuredHeight);
    text->setNormal(m_normal);
    text->setDirection(m_direction);
    text->setContents(fragment.text.c_str());
    text->setWidth(0.0);
    text->setBoxWidth(fragment.measuredWidth);
    text->setBoxHeight(fragment.measuredHeight);
    if (fragment.measuredHeight > 0.0)
      text->setTextHeight(fragment.measuredHeight);
    const QVDbObjectId textStyle = fcf != nullptr ? fcf->dimtxsty() : QVDbObjectId();
    if (!textStyle.isNull())
      text->setTextStyle(textStyle);
    QVDbMTextImpl* impl = QVDbMTextImpl::getImpl(text.get());
    QVArray<TextProps> run;
    // The measured run is installed as the only line, and turning off the rebuilding keeps it with
    // the font and size the cache chose.
    run.push_back(TextProps(fragment));
    impl->lines().assign(1, run);
    text->setRemakeFrags(false);
    pieces->push_back(text.release());
  }

  traits.setTrueColor((style != nullptr ? colourOf(style->dimclrd()) : own).entityColor());
  if (fcf != nullptr)
    traits.setLineType(fcf->linetypeId());
  traits.setLineWeight(style != nullptr ? style->dimlwd() : QVDB::kLnWtByLwDefault);

  const double z = m_location.z;
  const auto segment = [&](double x0, double y0, double x1, double y1) {
    QVGePoint3d ends[2] = {QVGePoint3d(x0, y0, z), QVGePoint3d(x1, y1, z)};
    ends[0].transformBy(m);
    ends[1].transformBy(m);
    geometry.polyline(2, ends, nullptr, -1);
    if (pieces != nullptr)
      pieces->push_back(new QVDbLine(ends[0], ends[1]));
  };
  const auto halfHeight = [&](std::size_t row) {
    // Past the end the last row's value is reused. back() has an element here, because fillCache
    // adds a half-height for each line and draw returns early when there are no lines.
    return row < item.halfHeights.size() ? item.halfHeights[row] : item.halfHeights.back();
  };
  // The location is the middle of the first row's left edge, so the top lies half a row above it.
  double t = m_location.y + halfHeight(0);
  if (item.fragments.empty()) {
    const std::vector<double>& bounds = item.lines[0];
    segment(bounds[0], t, bounds[1], t);
    return;
  }
  bool mark = item.composite != 0;
  const std::size_t rows = item.lines.size();
  for (std::size_t g = 0; g < rows; ++g) {
    const std::vector<double>& b = item.lines[g];
    const std::size_t n = b.size();
    // Walks down row by row: `t` is this row's top and `u` its bottom, which becomes the next top.
    // Each row draws its own top and bottom because neighbouring rows can differ in width.
    const double u = t - 2.0 * halfHeight(g);
    segment(b[0], u, b[0], t);
    for (std::size_t i = 1; i < n; ++i)
      segment(b[i], t, b[i], u);
    // In a composite frame the second row's top starts at b[1] and the first row's bottom stops
    // there, leaving the shared symbol cell open between them.
    const std::size_t s = g > 0 && mark && n > 1 ? 1 : 0;
    segment(b[s], t, b[n - 1], t);
    const std::size_t e = mark && g + 1 < rows && n > 1 ? 1 : 0;
    segment(b[n - 1], u, b[e], u);
    // Cleared after the second row, whose bottom also stopped at b[1] if a third row follows. That
    // row then draws its top from b[0] and closes the symbol cell.
    if (g == 1)
      mark = false;
    t = u;
  }
}
