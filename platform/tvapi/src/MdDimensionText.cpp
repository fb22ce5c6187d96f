// The core dimension's text object and the values of its drawing: what the
// core computes from the dimension's definition, or what was set on it.
#include "DimensionLayout.h"
#include "Record.h"

#include <tarven/Core2D.h>
#include <tvapi/Dimensions.h>

using tvhost::model::Record;

namespace {

// Flattens points to x, y pairs in order: (1, 2) and (3, 4) become 1, 2, 3, 4. The readers below
// check for exactly 2 or 4 numbers before they use such a list.
std::vector<double> pointsOf(std::initializer_list<GkCartPoint> points) {
  std::vector<double> values;
  for (const GkCartPoint& p : points) {
    values.push_back(p.x);
    values.push_back(p.y);
  }
  return values;
}

}  // namespace

// Builds a fresh text on each call. Each value comes from its "core" key when that was set, else
// from the layout or the definition. Changes to the result reach the dimension only through
// SetDimensionText.
MdDimensionText MdBaseDimension::GetDimensionText() const {
  MdDimensionText text;
  const Record* record = Record::withReference(m_reference);
  if (!record)
    return text;
  namespace dim = tvhost::model::dimension;
  const dim::Layout layout = dim::layoutOf(*record, dim::storeSource(*record));
  // The size check also tells whether a rectangle was set: a list of any other length falls
  // through to the layout.
  if (const std::vector<double> rect = record->reals("coreTextRect"); rect.size() == 4)
    text.SetRect(GkRect(rect[0], rect[1], rect[2], rect[3]));
  else if (layout.valid)
    text.SetRect(layout.textRect);
  if (const std::vector<double> origin = record->reals("coreTextOrigin"); origin.size() == 2)
    text.SetOrigin(GkCartPoint(origin[0], origin[1]));
  else if (layout.valid)
    text.SetOrigin(layout.textOrigin);
  // Asks whether the key exists, not whether its value is non-zero, so an angle set to 0 wins over
  // the layout's angle.
  text.SetDirectionAngle(record->get("coreTextAngle") ? record->real("coreTextAngle") : layout.textAngle);
  // The class is written when the dimension has one, the value as its
  // limits when its limits flag is on.
  text.SetNeedWriteTolerance(record->get("coreNeedTolerance") ? record->boolean("coreNeedTolerance")
                                                                : !record->text("toleranceClass").empty());
  // Only the lowest bit of the flags counts here: 3 turns the limits on, 2 does not.
  text.SetNeedWriteLimits(record->get("coreNeedLimits") ? record->boolean("coreNeedLimits")
                                                          : (record->integer("coreLimitFlags") & 1) != 0);
  text.SetSizeTextDefect(int(record->integer("coreSizeDefect", mde_sizeDefect_centerAlign)));
  // A symbol set on the core comes before the sign of the dimension's own definition.
  const int sign = int(record->get("coreSpecSymbol") ? record->integer("coreSpecSymbol") : record->integer("sign"));
  text.GetFirstLine().SetSpecSymbol(sign, record->text("coreSpecFont"), wchar_t(record->integer("coreSpecChar", 0)));
  return text;
}

// Stores every value, also those the caller left as GetDimensionText computed them. From then on
// they are read back as set, and later changes to the definition no longer alter them.
void MdBaseDimension::SetDimensionText(const MdDimensionText& text) {
  Record* record = Record::withReference(m_reference);
  if (!record)
    return;
  const GkRect& rect = text.GetRect();
  // The order left, bottom, right, top is the one GetDimensionText hands to the GkRect
  // constructor; change both together.
  record->setReals("coreTextRect", {rect.left, rect.bottom, rect.right, rect.top});
  record->setReals("coreTextOrigin", pointsOf({text.GetOrigin()}));
  record->setReal("coreTextAngle", text.GetDirectionAngle());
  record->setBool("coreNeedTolerance", text.NeedWriteTolerance());
  record->setBool("coreNeedLimits", text.NeedWriteLimits());
  record->setInt("coreSizeDefect", text.GetSizeTextDefect());
  const MdDimensionTextLine& line = text.GetFirstLine();
  record->setInt("coreSpecSymbol", line.GetSpecSymbol());
  record->setText("coreSpecFont", line.GetSpecSymbolTypOther().first);
  record->setInt("coreSpecChar", line.GetSpecSymbolTypOther().second);
  // Marked once, after all the values are in the record.
  record->markUpdated();
}

namespace {

// A deviation as set on the core, else as its line says.
double defect(int reference, const char* key, int part) {
  const Record* record = Record::withReference(reference);
  if (!record)
    return 0;
  if (record->get(key))
    return record->real(key);
  namespace dim = tvhost::model::dimension;
  // A line that states no deviation counts as 0.
  return dim::deviationOf(*record, part, dim::storeSource(*record)).value_or(0);
}

}  // namespace

double MdBaseDimension::HighDefect() const { return defect(m_reference, "coreHighDefect", tvapi::tvDTLUpperDeviation); }

double MdBaseDimension::LowDefect() const { return defect(m_reference, "coreLowDefect", tvapi::tvDTLLowerDeviation); }

// Both deviations are stored, so a 0 given here also hides what the dimension's line says.
void MdBaseDimension::SetDefects(double high, double low) {
  if (Record* record = Record::withReference(m_reference)) {
    record->setReal("coreHighDefect", high);
    record->setReal("coreLowDefect", low);
    record->markUpdated();
  }
}

int MdBaseDimension::GetDimType() const {
  const Record* record = Record::withReference(m_reference);
  if (!record)
    return 0;
  // A type set through SetDimType comes first, even when it is 0; otherwise the number follows
  // from the record.
  return record->get("coreDimType") ? int(record->integer("coreDimType"))
                                    : tvhost::model::dimension::typeNumberOf(*record);
}

void MdBaseDimension::SetDimType(int type) {
  if (Record* record = Record::withReference(m_reference)) {
    record->setInt("coreDimType", type);
    record->markUpdated();
  }
}

// On false p1 and p2 are left as the caller had them.
bool MdBaseDimension::GetDimLine(GkCartPoint& p1, GkCartPoint& p2) const {
  const Record* record = Record::withReference(m_reference);
  if (!record)
    return false;
  if (const std::vector<double> line = record->reals("coreDimLine"); line.size() == 4) {
    p1 = GkCartPoint(line[0], line[1]);
    p2 = GkCartPoint(line[2], line[3]);
    return true;
  }
  namespace dim = tvhost::model::dimension;
  const dim::Layout layout = dim::layoutOf(*record, dim::storeSource(*record));
  if (!layout.valid)
    return false;
  // Relies on a valid layout having its dimension line: the optional is read here without a check
  // of its own.
  p1 = layout.dimensionLine->first;
  p2 = layout.dimensionLine->second;
  return true;
}

void MdBaseDimension::SetDimLine(const GkCartPoint& p1, const GkCartPoint& p2) {
  if (Record* record = Record::withReference(m_reference)) {
    record->setReals("coreDimLine", pointsOf({p1, p2}));
    record->markUpdated();
  }
}

// The index counts from 1: 1 is the start of the shelf, 2 its end. Any other index, a lost record
// or a dimension without a shelf gives (0, 0).
GkCartPoint MdBaseDimension::GetPoint(int index) const {
  const Record* record = Record::withReference(m_reference);
  if (!record || (index != 1 && index != 2))
    return GkCartPoint(0, 0);
  // For index 2 the numbers at 2 and 3 are taken, the second pair that SetShelfPoints stored.
  if (const std::vector<double> points = record->reals("coreShelfPoints"); points.size() == 4)
    return GkCartPoint(points[2 * (index - 1)], points[2 * (index - 1) + 1]);
  namespace dim = tvhost::model::dimension;
  const dim::Layout layout = dim::layoutOf(*record, dim::storeSource(*record));
  if (!layout.shelf)
    return GkCartPoint(0, 0);
  return index == 1 ? layout.shelf->first : layout.shelf->second;
}

void MdBaseDimension::SetShelfPoints(const GkCartPoint& start, const GkCartPoint& end) {
  if (Record* record = Record::withReference(m_reference)) {
    record->setReals("coreShelfPoints", pointsOf({start, end}));
    record->markUpdated();
  }
}
