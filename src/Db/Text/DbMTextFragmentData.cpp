/*
 * Measures a text fragment's box once, on demand, and carries the fragment's position and its
 * active decoration lines through a matrix.
 */
#include <QV/Db/DbMTextFragmentData.h>

#include <QV/Db/DbDatabase.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Ge/GeMatrix3d.h>

namespace {

// The extents request of a fragment.
constexpr unsigned int kExtentsFlags = 4;

}  // namespace

QVDbMTextFragmentData::QVDbMTextFragmentData() : colour(QVCmEntityColor::kByColor) {}

QVDbMTextFragmentData::QVDbMTextFragmentData(const QVDbTextFragmentData& fragment)
    : QVDbTextFragmentData(fragment), colour(QVCmEntityColor::kByColor) {}

QVDbMTextFragmentData::QVDbMTextFragmentData(const QVDbMTextFragmentData& other) = default;
QVDbMTextFragmentData& QVDbMTextFragmentData::operator=(const QVDbMTextFragmentData& other) = default;
QVDbMTextFragmentData::~QVDbMTextFragmentData() = default;

// Once the flag is set, further calls return at once, so text changed afterwards keeps its old box
// until the flag is cleared.
void QVDbMTextFragmentData::calculateExtents(QVDbDatabase* database) {
  if (extentsComputed)
    return;
  const bool stackPart = stackTop || stackBottom;
  QVGiTextStyle decorations;
  decorations.setUnderlined(underlined && !stackPart);
  decorations.setOverlined(overlined && !stackPart);
  decorations.setStriked(striked);
  QVGiContextForDb context;
  context.setDatabase(database);
  QVGePoint3d min;
  QVGePoint3d max;
  QVGePoint3d end;
  context.textExtentsBox(decorations, text.c_str(), static_cast<int>(text.length()), kExtentsFlags, min, max, &end);
  // The measured box is relative to the text's origin: a position of (10, 5) and a measured
  // minimum of (0, -1) give (10, 4).
  extentsMin.set(position.x + min.x, position.y + min.y, position.z + min.z);
  extentsMax.set(position.x + max.x, position.y + max.y, position.z + max.z);
  // A stack part gets new bounds but keeps the size and advance it already had.
  if (!stackPart) {
    size[0] = max.x - min.x;
    size[1] = max.y - min.y;
    advance = end.x;
  }
  extentsComputed = true;
}

void QVDbMTextFragmentData::transformBy(const QVGeMatrix3d& matrix) {
  position.transformBy(matrix);
  const struct {
    bool on;
    QVGePoint3d* points;
  } decorations[] = {{underlined, underlinePoints}, {overlined, overlinePoints}, {striked, strikePoints}};
  for (const auto& decoration : decorations) {
    // A decoration that is off keeps its points as they were; only lines in use are moved.
    if (!decoration.on)
      continue;
    decoration.points[0].transformBy(matrix);
    decoration.points[1].transformBy(matrix);
  }
}
