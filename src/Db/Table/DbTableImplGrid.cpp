// A table's grid as lines of its block: each edge's look resolved from the
// cell and its neighbour, collinear runs of one look joined into one line,
// double lines drawn as two whose ends meet the crossing double lines, and
// invisible edges kept on the "Defpoints" layer.
#include <QV/Db/DbLine.h>
#include <QV/Db/DbTable.h>
#include <QV/Ge/GeContext.h>

#include "Table/DbFormattedTableDataImpl.h"
#include "Table/DbTableImpl.h"

namespace {

using Line = QVDB::GridLineType;
// The four outer types name a cell's own edges, and only these four carry geometry: both correct
// functions leave the points untouched for any other type. The two inside types serve getGridProp,
// which uses them to pick the look of an edge between cells.
constexpr Line kTop = QVDB::kHorzTop;
constexpr Line kInsideH = QVDB::kHorzInside;
constexpr Line kBottom = QVDB::kHorzBottom;
constexpr Line kLeft = QVDB::kVertLeft;
constexpr Line kInsideV = QVDB::kVertInside;
constexpr Line kRight = QVDB::kVertRight;

// Bits tested in the result of getOverride. A set bit means the edge carries its own value for
// that property, so getGridProp neither borrows it from a neighbour nor reads it from the inside
// type.
constexpr int kOverrideLineWeight = 2;
constexpr int kOverrideLinetype = 4;
constexpr int kOverrideColor = 8;
constexpr int kOverrideVisibility = 0x10;
// getGridProp reads this weight, on an edge without the weight bit, as leave to take the
// neighbour's weight.
constexpr QVDB::LineWeight kByBlock = static_cast<QVDB::LineWeight>(-2);

bool isByBlock(const QVCmColor& color) { return color.colorMethod() == QVCmEntityColor::kByBlock; }

}  // namespace

// m_invisible is not compared. A hidden edge differs from a visible one through the layer, weight
// and colour that getGridProp puts into the properties, so those have to be resolved before this
// test means anything.
bool hasGridLineProp(const QVDbEntity* line, const GridLineProp* prop) {
  return line->lineWeight() == prop->m_lineWeight && line->color() == prop->m_color &&
         line->linetypeId() == prop->m_linetypeId && line->layerId() == prop->m_layerId;
}

namespace {

// Extends `line` to `to` when it has the look and ends at `from`.
bool joins(QVDbEntity* line, const GridLineProp& prop, const QVGePoint3d& from) {
  // This only tests; the caller moves the end with extend. A null line or one that is not a
  // QVDbLine gives false. Only the end point is compared, so a line grows from start to end and
  // segments must be offered in that order. Direction is not checked either: callers pass lines
  // that run the same way as the new segment.
  auto* segment = dynamic_cast<QVDbLine*>(line);
  return segment != nullptr && hasGridLineProp(segment, &prop) && segment->endPoint().isEqualTo(from);
}

// The cast is unchecked, so call this only after joins has returned true for the same line.
void extend(QVDbEntity* line, const QVGePoint3d& to) { static_cast<QVDbLine*>(line)->setEndPoint(to); }

}  // namespace

// ============================================================ forwarders

QVDB::GridLineStyle QVDbTableImpl::gridLineStyle(int row, int column, QVDB::GridLineType type) const {
  return m_content.gridLineStyle(row, column, type);
}
QVDB::Visibility QVDbTableImpl::gridVisibility(int row, int column, QVDB::GridLineType type) const {
  return m_content.gridVisibility(row, column, type);
}
int QVDbTableImpl::getOverride(int row, int column, QVDB::GridLineType type) const {
  return m_content.getOverride(row, column, type);
}
QVDB::LineWeight QVDbTableImpl::gridLineWeight(int row, int column, QVDB::GridLineType type) const {
  return m_content.gridLineWeight(row, column, type);
}
QVCmColor QVDbTableImpl::gridColor(int row, int column, QVDB::GridLineType type) const {
  return m_content.gridColor(row, column, type);
}
QVDbObjectId QVDbTableImpl::gridLinetype(int row, int column, QVDB::GridLineType type) const {
  return m_content.gridLinetype(row, column, type);
}
// The content has no resolution of its own for the spacing: the edge's own
// line gives it, else the default spacing of a line.
double QVDbTableImpl::gridDoubleLineSpacing(int row, int column, QVDB::GridLineType type) const {
  const auto* data = QVDbFormattedTableDataImpl::getImpl(&m_content);
  const QVTableGridLine* line = data != nullptr ? data->getGridLine(row, column, type) : nullptr;
  return line != nullptr ? line->m_lineSpacing : QVTableGridLine().m_lineSpacing;
}

// ============================================================ properties

QVDB::ErrorStatus QVDbTableImpl::getGridProp(unsigned row, unsigned column, QVDB::GridLineType type,
                                             QVDbObjectId invisibleLayer, GridLineProp* prop) const {
  // The casts let row -1 through: addBottomHorzLines passes it as an unsigned value and it becomes
  // -1 again here.
  const int r = static_cast<int>(row);
  const int c = static_cast<int>(column);
  prop->m_invisible = gridVisibility(r, c, type) != QVDB::kVisible;
  if (type == kTop || type == kBottom || type == kLeft || type == kRight) {
    prop->m_lineWeight = gridLineWeight(r, c, type);
    prop->m_color = gridColor(r, c, type);
    prop->m_linetypeId = gridLinetype(r, c, type);
    // Only a top edge below row 0 or a left edge right of column 0 gets a neighbour; nr stays -1
    // otherwise and nothing is borrowed. The top of cell (2,1) looks at the bottom of (1,1), the
    // left of (2,1) at the right of (2,0).
    int nr = -1;
    int nc = -1;
    Line across = type;
    if (type == kTop && r > 0) {
      nr = r - 1;
      nc = c;
      across = kBottom;
    } else if (type == kLeft && c > 0) {
      nr = r;
      nc = c - 1;
      across = kRight;
    }
    if (nr >= 0) {
      // Each property is borrowed separately, and only when it is unset here and its override bit
      // is clear. An edge with ByBlock weight and bits 0 takes the neighbour's weight; with bits 2
      // it keeps ByBlock. Visibility is not borrowed in this branch.
      const int bits = getOverride(r, c, type);
      if (prop->m_lineWeight == kByBlock && (bits & kOverrideLineWeight) == 0)
        prop->m_lineWeight = gridLineWeight(nr, nc, across);
      if (isByBlock(prop->m_color) && (bits & kOverrideColor) == 0)
        prop->m_color = gridColor(nr, nc, across);
      if (prop->m_linetypeId.isNull() && (bits & kOverrideLinetype) == 0)
        prop->m_linetypeId = gridLinetype(nr, nc, across);
    }
  } else {
    // An inside edge is seen from both sides: this cell's top or left, and the bottom or right of
    // the cell before it. In row 0 or column 0 the index is clamped, so the cell stands in as its
    // own neighbour.
    Line own = kTop;
    Line across = kBottom;
    int nr = r > 0 ? r - 1 : 0;
    int nc = c;
    if (type == kInsideV) {
      own = kLeft;
      across = kRight;
      nr = r;
      nc = c > 0 ? c - 1 : 0;
    }
    // Override bits from both sides are merged, so a bit set on either side counts for the shared
    // edge.
    const int bits = getOverride(r, c, own) | getOverride(nr, nc, across);
    if ((bits & kOverrideVisibility) != 0) {
      const QVDB::String mine(m_content.cellStyle(r, c) != nullptr ? m_content.cellStyle(r, c) : L"");
      const QVDB::String theirs(m_content.cellStyle(nr, nc) != nullptr ? m_content.cellStyle(nr, nc) : L"");
      // Between cells of one style, a visibility override on either side makes both sides count,
      // and one hidden side is enough to hide the edge. Between different styles the visibility
      // read at the top of the function stands.
      if (mine == theirs)
        prop->m_invisible = gridVisibility(r, c, own) != QVDB::kVisible ||
                            gridVisibility(nr, nc, across) != QVDB::kVisible;
    }
    // With the bit set the value comes from this cell's own top or left edge, otherwise from the
    // inside type.
    prop->m_lineWeight = gridLineWeight(r, c, (bits & kOverrideLineWeight) != 0 ? own : type);
    prop->m_color = gridColor(r, c, (bits & kOverrideColor) != 0 ? own : type);
    prop->m_linetypeId = gridLinetype(r, c, (bits & kOverrideLinetype) != 0 ? own : type);
  }
  // Hidden edges are all given the same weight, colour and layer whatever was resolved above, so
  // neighbouring hidden edges can join into one line. Their linetype is kept and can still
  // separate them.
  if (prop->m_invisible) {
    prop->m_lineWeight = static_cast<QVDB::LineWeight>(0);
    QVCmColor grey;
    grey.setColorIndex(8);
    prop->m_color = grey;
    prop->m_layerId = invisibleLayer;
  } else {
    prop->m_layerId = layerId();
  }
  // This comes last so that a neighbour's linetype is preferred; the table's own is used only when
  // neither the cell nor a neighbour gave one.
  if (prop->m_linetypeId.isNull())
    prop->m_linetypeId = linetypeId();
  return QVDB::eOk;
}

// Returns a newly allocated line that the caller must store; the methods here put it into H or V
// straight away and keep using the pointer to extend it.
QVDbLine* QVDbTableImpl::createLineWithProp(QVGePoint3d start, QVGePoint3d end, GridLineProp* prop) const {
  auto* line = new QVDbLine(start, end);
  // The table's properties go on first as a base. Set after the four calls below, they would
  // replace the look resolved for the edge.
  if (const auto* table = dynamic_cast<const QVDbEntity*>(publicObject()))
    line->setPropertiesFrom(table, true);
  line->setLayer(prop->m_layerId, true);
  line->setLineWeight(prop->m_lineWeight, true);
  line->setColor(prop->m_color, true);
  line->setLinetype(prop->m_linetypeId, true);
  return line;
}

// ======================================================== end corrections

QVDB::ErrorStatus QVDbTableImpl::correctDoubleLinePoints(unsigned row, unsigned column, QVDB::GridLineType type,
                                                         const QVGeVector3d& R, const QVGeVector3d& C,
                                                         QVGePoint3d& p1, QVGePoint3d& p2, QVGePoint3d& p3,
                                                         QVGePoint3d& p4) const {
  if (type != kTop && type != kBottom && type != kLeft && type != kRight)
    return QVDB::eOk;
  const int r = static_cast<int>(row);
  const int c = static_cast<int>(column);
  const int n = static_cast<int>(contentRows());
  const int m = static_cast<int>(contentColumns());
  // D tells whether an edge is double and h gives half its spacing, the distance of each line of a
  // pair from the true edge.
  const auto D = [this](int rr, int cc, Line t) { return gridLineStyle(rr, cc, t) == QVDB::kGridLineStyleDouble; };
  const auto h = [this](int rr, int cc, Line t) { return gridDoubleLineSpacing(rr, cc, t) * 0.5; };
  // A vertical edge in front of a cell swallowed by a merge is not drawn, so a horizontal pair
  // must not be cut there. starts is false for such a cell.
  const auto starts = [this](int rr, int cc) {
    return !mergedFlag(static_cast<unsigned>(rr), static_cast<unsigned>(cc));
  };
  const auto inner = [this](int rr, int cc) { return mergedFlag(static_cast<unsigned>(rr), static_cast<unsigned>(cc)); };
  const double own = h(r, c, type == kRight ? kLeft : type);
  // The points arrive as two copies of the edge, p1 to p2 and p3 to p4. The first copy moves back
  // against R or C, the second forward, so with spacing 2 they lie at -1 and +1. All end
  // corrections below rely on p1 and p2 being the upper or left line.
  if (type == kTop || type == kBottom) {
    p1 -= own * R;
    p2 -= own * R;
    p3 += own * R;
    p4 += own * R;
  } else {
    p1 -= own * C;
    p2 -= own * C;
    p3 += own * C;
    p4 += own * C;
  }
  if (type == kTop) {
    // a and b tell whether a double vertical reaches this corner from the row above and from this
    // row. The line facing a vertical stops at its near side; the line on the open side runs on to
    // the far side. At x = 10 with half spacing 1, a vertical only below starts the upper line at
    // 9 and the lower at 11; verticals on both sides start both at 11.
    const bool a = r > 0 && D(r - 1, c, kLeft) && (c == 0 || starts(r - 1, c));
    const bool b = D(r, c, kLeft) && (c == 0 || starts(r, c));
    if (a)
      p1 += h(r - 1, c, kLeft) * C;
    if (b) {
      p3 += h(r, c, kLeft) * C;
      if (!a)
        p1 -= h(r, c, kLeft) * C;
    } else if (a) {
      p3 -= h(r - 1, c, kLeft) * C;
    }
    // The right end mirrors the left. The merge test looks at column c + 1, since that cell
    // decides whether the edge between the two is drawn; the last column has no such cell and
    // always counts.
    const bool a2 = r > 0 && D(r - 1, c, kRight) && (c >= m - 1 || starts(r - 1, c + 1));
    const bool b2 = D(r, c, kRight) && (c >= m - 1 || starts(r, c + 1));
    if (a2)
      p2 -= h(r - 1, c, kRight) * C;
    if (b2) {
      p4 -= h(r, c, kRight) * C;
      if (!a2)
        p2 += h(r, c, kRight) * C;
    } else if (a2) {
      p4 += h(r - 1, c, kRight) * C;
    }
  } else if (type == kBottom) {
    // Under a bottom edge there is no further row to meet, so the upper line is pulled in and the
    // lower one is pushed out to close the corner.
    if (D(r, c, kLeft) && (c == 0 || starts(r, c))) {
      p1 += own * C;
      p3 -= own * C;
    }
    if (D(r, c, kRight) && (c >= m - 1 || starts(r, c + 1))) {
      p2 -= own * C;
      p4 += own * C;
    }
  } else if (type == kLeft && c == 0 && r == 0) {
    if (D(0, 0, kTop)) {
      p1 -= own * R;
      p3 += own * R;
    }
    if (D(0, 0, kBottom) && !(n > 1 && inner(1, 0)))
      p4 -= own * R;
  } else if (type == kLeft && c == 0) {
    // On the table's left side the inner line is cut at each double row edge, while the outer one
    // is lengthened only where no double left edge continues it above or below. Elsewhere its ends
    // stay on the row boundary, so consecutive rows join into one line.
    if (D(r, 0, kTop) && (r >= n - 1 || !inner(r, 0))) {
      p3 += own * R;
      if (!D(r - 1, 0, kLeft))
        p1 -= own * R;
    }
    if (D(r, 0, kBottom)) {
      p4 -= own * R;
      if (!(r + 1 < n && D(r + 1, 0, kLeft)))
        p2 += own * R;
    }
  } else if (type == kLeft) {
    // The left line of the pair borders the cell to the left and the right line borders this cell,
    // so each start depends first on that cell's own top edge. If only one top is double, the line
    // on the other side is extended across its thickness.
    const bool tl = D(r, c - 1, kTop);
    const bool tc = D(r, c, kTop);
    if (tl) {
      p1 += own * R;
      if (tc)
        p3 += own * R;
      else
        p3 -= own * R;
    } else if (tc) {
      p1 -= own * R;
      p3 += own * R;
    }
    if (D(r, c - 1, kBottom))
      p2 -= own * R;
    else
      p2 += own * R;
    if (D(r, c, kBottom))
      p4 -= own * R;
    else
      p4 += own * R;
  } else if (type == kRight) {
    // Here the inner line is p1 to p2 and the outer one p3 to p4. The outer line is pushed out at
    // the top only in row 0 and at the bottom only where no double right edge follows, so between
    // rows it stays in one piece.
    if (D(r, c, kTop)) {
      p1 += own * R;
      if (r == 0)
        p3 -= own * R;
    }
    if (D(r, c, kBottom)) {
      p2 -= own * R;
      if (r + 1 == n || !D(r + 1, c, kRight))
        p4 += own * R;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::correctSingleLinePoints(unsigned row, unsigned column, QVDB::GridLineType type,
                                                         const QVGeVector3d& R, const QVGeVector3d& C,
                                                         QVGePoint3d& p1, QVGePoint3d& p2) const {
  if (type != kTop && type != kBottom && type != kLeft && type != kRight)
    return QVDB::eOk;
  const int r = static_cast<int>(row);
  const int c = static_cast<int>(column);
  const int n = static_cast<int>(contentRows());
  const auto D = [this](int rr, int cc, Line t) { return gridLineStyle(rr, cc, t) == QVDB::kGridLineStyleDouble; };
  const auto h = [this](int rr, int cc, Line t) { return gridDoubleLineSpacing(rr, cc, t) * 0.5; };
  // The edge at the lower end is read as the top of the next row, the way makeRow draws it; only
  // the last row has to use its own bottom.
  const int below = r >= n - 1 ? r : r + 1;
  const Line belowType = r >= n - 1 ? kBottom : kTop;
  if (type == kTop) {
    // A single line stops at the near line of a double vertical, except in row 0, where it starts
    // at the far one. With spacing 2 the start moves by +1 in a lower row and by -1 in row 0.
    if (D(r, c, kLeft))
      p1 += (r == 0 ? -1.0 : 1.0) * h(r, c, kLeft) * C;
    else if (r > 0 && D(r - 1, c, kLeft))
      p1 += h(r - 1, c, kLeft) * C;
    if (D(r, c, kRight))
      p2 -= h(r, c, kRight) * C;
    else if (r > 0 && D(r - 1, c, kRight))
      p2 -= h(r - 1, c, kRight) * C;
  } else if (type == kBottom) {
    if (D(r, c, kLeft))
      p1 += h(r, c, kLeft) * C;
    if (D(r, c, kRight))
      p2 -= h(r, c, kRight) * C;
  } else if (type == kLeft) {
    // A double edge on either side of this vertical is enough to shorten it, so the left neighbour
    // is asked too, when there is one.
    const bool top = D(r, c, kTop) || (c > 0 && D(r, c - 1, kTop));
    const bool bottom = D(below, c, belowType) || (c > 0 && D(below, c - 1, belowType));
    if (top)
      p1 += h(r, c, kTop) * R;
    if (bottom)
      p2 -= h(r, c, kBottom) * R;
  } else {
    if (D(r, c, kTop))
      p1 += h(r, c, kTop) * R;
    if (D(below, c, belowType))
      p2 -= h(r, c, kBottom) * R;
  }
  return QVDB::eOk;
}

// ================================================================= rows

QVGePoint3d QVDbTableImpl::makeRow(QVGePoint3d origin, int row, QVGeVector3d R, QVGeVector3d C,
                                   QVDbObjectId invisibleLayer, QVArray<QVDbEntity*>& V, QVArray<QVDbEntity*>& H,
                                   QVArray<VerticalGrid>& G) {
  // Draws the top and left edges of the row's cells; right and bottom borders come from the two
  // methods below. G remembers, per column, which lines in V the previous row ended with, so rows
  // must be handed in along R, each starting where the last one ended. Widths and heights multiply
  // C and R directly, so both must be unit vectors.
  const unsigned r = static_cast<unsigned>(row);
  const unsigned rows = contentRows();
  const unsigned columns = contentColumns();
  const auto styleName = [this](int rr, int cc) {
    const wchar_t* name = m_content.cellStyle(rr, cc);
    return QVDB::String(name != nullptr ? name : L"");
  };
  Line base = kTop;
  bool alike = false;
  // Column -1 asks for the row's style as a whole. Rows of the same style share an inside edge;
  // otherwise the row starts with its own top look.
  if (row > 0 && styleName(row - 1, -1) == styleName(row, -1)) {
    base = kInsideH;
    alike = true;
  }
  // Guards the look at H's last element, which would be out of range while H is empty.
  bool filled = !H.empty();
  QVDbEntity* topFirst = nullptr;
  QVDbEntity* topSecond = nullptr;
  QVDbEntity* leftMinus = nullptr;
  QVDbEntity* leftPlus = nullptr;
  double x = 0.0;
  for (unsigned c = 0; c < columns; ++c) {
    const int ci = static_cast<int>(c);
    const QVGePoint3d P = origin + x * C;
    // A cell covered by a merge draws nothing, but its width still counts or later cells would
    // shift left. Clearing its entry in G keeps an edge below the merge from extending a line
    // above it.
    if (mergedFlag(r, c)) {
      G.at(c) = VerticalGrid{};
      x += m_content.columnWidth(ci);
      continue;
    }
    // A span of 0 counts as 1 and one that leaves the table is cut: at column 2 of 4, a merged
    // width of 5 becomes 2.
    const unsigned w = std::min(std::max(1u, mergedWidth(r, c)), columns - c);
    const unsigned v = std::min(std::max(1u, mergedHeight(r, c)), rows - r);
    Line topType = base;
    // Even between rows of one style, a cell whose style differs from the one above gets its outer
    // top look.
    if (alike && styleName(row, ci) != styleName(row - 1, ci))
      topType = kTop;
    GridLineProp prop;
    if (gridLineStyle(row, ci, kTop) == QVDB::kGridLineStyleDouble) {
      const double s = gridDoubleLineSpacing(row, ci, kLeft);
      double kx = x;
      // A merged cell's double top is built column by column, because verticals of the row above
      // may cut it at any column. The look still comes from the merged cell's first column.
      for (unsigned k = c; k < c + w; ++k) {
        const double width = m_content.columnWidth(static_cast<int>(k));
        QVGePoint3d p1 = origin + kx * C;
        QVGePoint3d p2 = origin + (kx + width) * C;
        QVGePoint3d p3 = p1;
        QVGePoint3d p4 = p2;
        getGridProp(r, c, topType, invisibleLayer, &prop);
        correctDoubleLinePoints(r, k, kTop, R, C, p1, p2, p3, p4);
        // The second test spans a vertical that meets the pair from one side only. At x = 10 with
        // spacing 2, the previous upper line ends at 11 and the new one would start at 9; 9 + 2 =
        // 11, so the line is extended. With verticals on both sides, the ends are 9 and 11 and a
        // new line begins.
        if (topFirst != nullptr && (joins(topFirst, prop, p1) || joins(topFirst, prop, p1 + s * C))) {
          extend(topFirst, p2);
        } else {
          topFirst = createLineWithProp(p1, p2, &prop);
          H.push_back(topFirst);
        }
        if (topSecond != nullptr && (joins(topSecond, prop, p3) || joins(topSecond, prop, p3 + s * C))) {
          extend(topSecond, p4);
        } else {
          topSecond = createLineWithProp(p3, p4, &prop);
          H.push_back(topSecond);
        }
        kx += width;
      }
      filled = true;
    } else {
      QVGePoint3d p1 = P;
      QVGePoint3d p2 = P + spannedWidth(r, c) * C;
      getGridProp(r, c, topType, invisibleLayer, &prop);
      // The test uses the uncorrected start. If a double vertical shortened the previous line, its
      // end no longer matches the cell corner and a new line begins beyond the gap.
      if (filled && joins(H.at(H.size() - 1), prop, p1)) {
        // Only p2 is used here, so the end is corrected for the last column the cell covers.
        correctSingleLinePoints(r, c + w - 1, kTop, R, C, p1, p2);
        extend(H.at(H.size() - 1), p2);
      } else {
        correctSingleLinePoints(r, c, kTop, R, C, p1, p2);
        H.push_back(createLineWithProp(p1, p2, &prop));
        filled = true;
      }
    }

    const Line leftType = (c == 0 || styleName(row, ci) != styleName(row, ci - 1)) ? kLeft : kInsideV;
    if (gridLineStyle(row, ci, kLeft) == QVDB::kGridLineStyleDouble) {
      // In a pair entry m_first is the index of the right line and m_second that of the left one.
      // The lines are picked up only if the row before left a pair in this column.
      if (G.at(c).m_kind == 2) {
        leftMinus = V.at(G.at(c).m_second);
        leftPlus = V.at(G.at(c).m_first);
      }
      // The old indices are the starting values, so a line that is merely extended keeps its place
      // in the entry.
      std::uint32_t first = G.at(c).m_first;
      std::uint32_t second = G.at(c).m_second;
      double ky = 0.0;
      // Stepping row by row lets horizontals of the cell to the left cut the pair along the height
      // of a merged cell.
      for (unsigned k = r; k < r + v; ++k) {
        const double height = m_content.rowHeight(static_cast<int>(k));
        QVGePoint3d p1 = P + ky * R;
        QVGePoint3d p2 = P + (ky + height) * R;
        QVGePoint3d p3 = p1;
        QVGePoint3d p4 = p2;
        getGridProp(r, c, leftType, invisibleLayer, &prop);
        correctDoubleLinePoints(k, c, kLeft, R, C, p1, p2, p3, p4);
        if (leftMinus != nullptr && joins(leftMinus, prop, p1)) {
          extend(leftMinus, p2);
        } else {
          leftMinus = createLineWithProp(p1, p2, &prop);
          V.push_back(leftMinus);
          second = V.size() - 1;
        }
        if (leftPlus != nullptr && joins(leftPlus, prop, p3)) {
          extend(leftPlus, p4);
        } else {
          leftPlus = createLineWithProp(p3, p4, &prop);
          V.push_back(leftPlus);
          first = V.size() - 1;
        }
        ky += height;
      }
      G.at(c) = VerticalGrid{2, first, second};
    } else {
      getGridProp(r, c, leftType, invisibleLayer, &prop);
      QVGePoint3d p1 = P;
      QVGePoint3d p2 = P + spannedHeight(r, c) * R;
      const unsigned last = r + v - 1;
      correctSingleLinePoints(last, c, kLeft, R, C, p1, p2);
      if (G.at(c).m_kind == 1 && joins(V.at(G.at(c).m_first), prop, p1)) {
        extend(V.at(G.at(c).m_first), p2);
      } else {
        V.push_back(createLineWithProp(p1, p2, &prop));
        G.at(c) = VerticalGrid{1, V.size() - 1, G.at(c).m_second};
      }
    }
    x += m_content.columnWidth(ci);
  }
  // The right end of the row's top edge, in the form addRightVerticalLine takes as rightEnd.
  return origin + x * C;
}

QVDB::ErrorStatus QVDbTableImpl::addRightVerticalLine(QVGePoint3d rightEnd, int row, QVGeVector3d R, QVGeVector3d C,
                                                      QVDbObjectId invisibleLayer, QVArray<QVDbEntity*>& V,
                                                      QVArray<VerticalGrid>& G) {
  const unsigned columns = contentColumns();
  if (columns == 0)
    return QVDB::eOk;
  const unsigned c = columns - 1;
  const unsigned r = static_cast<unsigned>(row);
  // G needs one entry more than there are columns; the extra one holds the table's right border.
  VerticalGrid& g = G.at(columns);
  QVGePoint3d p1 = rightEnd;
  QVGePoint3d p2 = rightEnd + m_content.rowHeight(row) * R;
  GridLineProp prop;
  getGridProp(r, c, kRight, invisibleLayer, &prop);
  if (gridLineStyle(row, static_cast<int>(c), kRight) != QVDB::kGridLineStyleDouble) {
    correctSingleLinePoints(r, c, kRight, R, C, p1, p2);
    // Unlike the top edge in makeRow, the corrected start is compared. A double row edge leaves
    // the old end at -h and the new start at +h, so the line breaks there.
    if (g.m_kind == 1 && joins(V.at(g.m_first), prop, p1)) {
      extend(V.at(g.m_first), p2);
      return QVDB::eOk;
    }
    V.push_back(createLineWithProp(p1, p2, &prop));
    g = VerticalGrid{1, V.size() - 1, g.m_second};
    return QVDB::eOk;
  }
  QVGePoint3d p3 = p1;
  QVGePoint3d p4 = p2;
  correctDoubleLinePoints(r, c, kRight, R, C, p1, p2, p3, p4);
  std::uint32_t first = g.m_first;
  std::uint32_t second = g.m_second;
  // The two lines are joined independently, since a double row edge cuts the inner line while the
  // outer one continues. Only a newly created line changes its index.
  bool minusJoined = false;
  bool plusJoined = false;
  if (g.m_kind == 2) {
    if (joins(V.at(g.m_second), prop, p1)) {
      extend(V.at(g.m_second), p2);
      minusJoined = true;
    }
    if (joins(V.at(g.m_first), prop, p3)) {
      extend(V.at(g.m_first), p4);
      plusJoined = true;
    }
  }
  if (!minusJoined) {
    V.push_back(createLineWithProp(p1, p2, &prop));
    second = V.size() - 1;
  }
  if (!plusJoined) {
    V.push_back(createLineWithProp(p3, p4, &prop));
    first = V.size() - 1;
  }
  g = VerticalGrid{2, first, second};
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableImpl::addBottomHorzLines(QVGePoint3d origin, int row, QVGeVector3d R, QVGeVector3d C,
                                                    QVDbObjectId invisibleLayer, QVArray<QVDbEntity*>& H) {
  const unsigned columns = contentColumns();
  if (columns == 0)
    return QVDB::eOk;
  // This type selects only the look; line style and end points below are still taken for the
  // bottom edge.
  const Line type = (row == 0 && contentRows() >= 2) ? kTop : kBottom;
  // Row -1 stands for the columns' own settings.
  const unsigned r = static_cast<unsigned>(row);
  // Starting from null keeps the bottom border from extending any line already in H. Single and
  // double runs are tracked apart, so a change of style between columns starts a new line.
  QVDbEntity* first = nullptr;
  QVDbEntity* second = nullptr;
  QVDbEntity* single = nullptr;
  double x = 0.0;
  for (unsigned c = 0; c < columns; ++c) {
    const double width = m_content.columnWidth(static_cast<int>(c));
    QVGePoint3d p1 = origin + x * C;
    QVGePoint3d p2 = p1 + width * C;
    GridLineProp prop;
    getGridProp(r, c, type, invisibleLayer, &prop);
    if (gridLineStyle(row, static_cast<int>(c), kBottom) == QVDB::kGridLineStyleDouble) {
      QVGePoint3d p3 = p1;
      QVGePoint3d p4 = p2;
      correctDoubleLinePoints(r, c, kBottom, R, C, p1, p2, p3, p4);
      if (first != nullptr && joins(first, prop, p1)) {
        extend(first, p2);
      } else {
        first = createLineWithProp(p1, p2, &prop);
        H.push_back(first);
      }
      if (second != nullptr && joins(second, prop, p3)) {
        extend(second, p4);
      } else {
        second = createLineWithProp(p3, p4, &prop);
        H.push_back(second);
      }
    } else {
      correctSingleLinePoints(r, c, kBottom, R, C, p1, p2);
      if (single != nullptr && joins(single, prop, p1)) {
        extend(single, p2);
      } else {
        single = createLineWithProp(p1, p2, &prop);
        H.push_back(single);
      }
    }
    x += width;
  }
  return QVDB::eOk;
}
