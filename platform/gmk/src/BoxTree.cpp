/*
 * Finds which curves may come near each other by comparing boxes of short spans in a balanced
 * binary tree. TypicalSize suggests a span length, SpanBoxes cuts a curve into padded boxes tagged
 * with its item number, and the constructor sorts these entries into the tree. ItemPairs then
 * walks the tree against itself. The pairs are candidates only: their boxes overlap, but the
 * curves themselves are not compared.
 */
#include "BoxTree.h"

#include <gmk/GkCurves3D.h>
#include <gmk/Math.h>

#include <algorithm>

namespace gmk::build {

namespace {

constexpr std::size_t kLeafSize = 4;

// Boxes that merely touch count as overlapping.
bool overlap(const GkCube& a, const GkCube& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

// Two entries of different items whose boxes overlap, as a pair of items.
void pairIfOverlapping(const BoxTree::Entry& x, const BoxTree::Entry& y,
                       std::vector<std::pair<std::size_t, std::size_t>>& out) {
  // Spans of one curve are never paired with each other, and the smaller item goes first so that
  // equal pairs compare equal later.
  if (x.item != y.item && overlap(x.box, y.box))
    out.emplace_back(std::min(x.item, y.item), std::max(x.item, y.item));
}

// Twice the centre, which orders boxes just as the centre does.
double centre(const GkCube& box, int axis) {
  return axis == 0 ? box.min.x + box.max.x : axis == 1 ? box.min.y + box.max.y : box.min.z + box.max.z;
}

double extent(const GkCube& box) {
  return std::max({box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z});
}

}  // namespace

BoxTree::BoxTree(std::vector<Entry> entries) : m_entries(std::move(entries)) {
  if (!m_entries.empty()) {
    m_nodes.reserve(2 * m_entries.size() / kLeafSize + 2);
    build(0, m_entries.size());
  }
}

std::size_t BoxTree::build(std::size_t begin, std::size_t end) {
  // The node is reached by index because the recursive builds append to m_nodes and may move it,
  // which would leave a reference dangling.
  const std::size_t at = m_nodes.size();
  m_nodes.emplace_back();
  GkCube box, centres;
  for (std::size_t i = begin; i < end; ++i) {
    box.Include(m_entries[i].box);
    const GkCube& b = m_entries[i].box;
    centres.Include(GkCartPoint3D(b.min.x + b.max.x, b.min.y + b.max.y, b.min.z + b.max.z));
  }
  m_nodes[at].box = box;
  m_nodes[at].begin = begin;
  m_nodes[at].end = end;
  if (end - begin <= kLeafSize)
    return at;
  const double spread[3] = {centres.max.x - centres.min.x, centres.max.y - centres.min.y,
                            centres.max.z - centres.min.z};
  // Splits along the axis on which the centres spread most; ties go to the earlier axis.
  const int axis = spread[0] >= spread[1] && spread[0] >= spread[2] ? 0 : spread[1] >= spread[2] ? 1 : 2;
  // Halving by count rather than position keeps both sides non-empty even when all centres
  // coincide, so the recursion ends. Ten entries split into 5 and 5, then each 5 into leaves of 2
  // and 3.
  const std::size_t middle = begin + (end - begin) / 2;
  // Reorders entries only within this node's range, so the ranges of nodes already built stay
  // valid.
  std::nth_element(m_entries.begin() + std::ptrdiff_t(begin), m_entries.begin() + std::ptrdiff_t(middle),
                   m_entries.begin() + std::ptrdiff_t(end),
                   [axis](const Entry& a, const Entry& b) { return centre(a.box, axis) < centre(b.box, axis); });
  const std::size_t left = build(begin, middle);
  const std::size_t right = build(middle, end);
  m_nodes[at].left = left;
  m_nodes[at].right = right;
  return at;
}

void BoxTree::pairs(std::size_t a, std::size_t b, std::vector<std::pair<std::size_t, std::size_t>>& out) const {
  const Node& na = m_nodes[a];
  const Node& nb = m_nodes[b];
  if (!overlap(na.box, nb.box))
    return;
  if (na.left == kLeaf && nb.left == kLeaf) {
    for (std::size_t i = na.begin; i < na.end; ++i)
      for (std::size_t j = nb.begin; j < nb.end; ++j)
        pairIfOverlapping(m_entries[i], m_entries[j], out);
    return;
  }
  // Into the node that holds more.
  if (nb.left == kLeaf || (na.left != kLeaf && na.end - na.begin >= nb.end - nb.begin)) {
    pairs(na.left, b, out);
    pairs(na.right, b, out);
  } else {
    pairs(a, nb.left, out);
    pairs(a, nb.right, out);
  }
}

void BoxTree::pairsWithin(std::size_t a, std::vector<std::pair<std::size_t, std::size_t>>& out) const {
  const Node& node = m_nodes[a];
  if (node.left == kLeaf) {
    for (std::size_t i = node.begin; i < node.end; ++i)
      for (std::size_t j = i + 1; j < node.end; ++j)
        pairIfOverlapping(m_entries[i], m_entries[j], out);
    return;
  }
  pairsWithin(node.left, out);
  pairsWithin(node.right, out);
  // Pairs inside each half are found by the two calls above; this one adds those that straddle the
  // halves.
  pairs(node.left, node.right, out);
}

std::vector<std::pair<std::size_t, std::size_t>> BoxTree::ItemPairs() const {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  if (!m_nodes.empty())
    pairsWithin(0, out);
  // Two curves can meet in several span boxes and so appear repeatedly; sorting brings the repeats
  // together for unique.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void SpanBoxes(const GkCurve3D& curve, double size, double pad, std::size_t item, std::vector<BoxTree::Entry>& out) {
  const double t0 = curve.GetTMin(), t1 = curve.GetTMax();
  // Written as a negation so that a NaN range is also treated as unbounded.
  if (!(t1 - t0 < Math::maxLength / 2)) {
    // An unbounded line stands everywhere.
    GkCube everywhere;
    everywhere.min = GkCartPoint3D(-1e300, -1e300, -1e300);
    everywhere.max = GkCartPoint3D(1e300, 1e300, 1e300);
    out.push_back({everywhere, item});
    return;
  }
  if (const auto* segment = dynamic_cast<const GkLineSegment3D*>(&curve)) {
    const GkCartPoint3D a = segment->GetP1(), b = segment->GetP2();
    // A segment 7 long with size 2 gets 4 spans of 1.75. A zero length still gets one box, and
    // past 256 spans they grow longer than `size`.
    const int spans = std::clamp(int(std::ceil(a.DistanceTo(b) / size)), 1, 256);
    for (int i = 0; i < spans; ++i) {
      GkCube box;
      box.Include(segment->PointOn(double(i) / spans));
      box.Include(segment->PointOn(double(i + 1) / spans));
      box.Enlarge(pad);
      out.push_back({box, item});
    }
    return;
  }
  // Four steps a span; the curve bulges between its samples by far less
  // than half their distance.
  constexpr int kSteps = 4;
  // Eight chords estimate the length, falling short on a bent curve; it only decides the number of
  // spans.
  double length = 0;
  GkCartPoint3D previous = curve.PointOn(t0);
  for (int i = 1; i <= 8; ++i) {
    const GkCartPoint3D p = curve.PointOn(t0 + (t1 - t0) * i / 8);
    length += p.DistanceTo(previous);
    previous = p;
  }
  const int spans = std::clamp(int(std::ceil(length / size)), 1, 256);
  // The loop above left `previous` at the far end, so it must go back to the start.
  previous = curve.StartPoint();
  for (int i = 0; i < spans; ++i) {
    GkCube box;
    box.Include(previous);
    double bulge = 0;
    for (int k = 1; k <= kSteps; ++k) {
      // Samples are numbered across the whole curve, so a span's last sample is the first of the
      // next and no gap opens between boxes.
      const GkCartPoint3D p = curve.PointOn(t0 + (t1 - t0) * (i * kSteps + k) / (spans * kSteps));
      box.Include(p);
      // Half the longest step allows for bending between samples: steps up to 0.4 widen the box by
      // 0.2 on top of the pad.
      bulge = std::max(bulge, 0.5 * p.DistanceTo(previous));
      previous = p;
    }
    box.Enlarge(pad + bulge);
    out.push_back({box, item});
  }
}

double TypicalSize(const std::vector<const GkCurve3D*>& curves, double least) {
  std::vector<double> sizes;
  sizes.reserve(curves.size());
  for (const GkCurve3D* c : curves) {
    // Null and unbounded curves are left out, as an endless extent would swamp the mean.
    if (!c || !(c->GetTMax() - c->GetTMin() < Math::maxLength / 2))
      continue;
    GkCube box;
    if (const auto* segment = dynamic_cast<const GkLineSegment3D*>(c)) {
      box.Include(segment->GetP1());
      box.Include(segment->GetP2());
    } else {
      for (int i = 0; i <= 4; ++i)
        box.Include(c->PointOn(c->GetTMin() + (c->GetTMax() - c->GetTMin()) * i / 4));
    }
    sizes.push_back(extent(box));
  }
  if (sizes.empty())
    return least;
  // Never below their mean: many tiny pieces (the joins of a gently bending
  // path) would otherwise cut every other piece into hundreds of spans.
  double sum = 0;
  for (double s : sizes)
    sum += s;
  const double mean = sum / double(sizes.size());
  std::nth_element(sizes.begin(), sizes.begin() + std::ptrdiff_t(sizes.size() / 2), sizes.end());
  // For extents 1, 1 and 10 twice the median is 2 but the mean is 4, so 4 is returned unless
  // `least` is larger. With an even count the upper of the two middle values serves as median.
  return std::max({2 * sizes[sizes.size() / 2], mean, least});
}

}  // namespace gmk::build
