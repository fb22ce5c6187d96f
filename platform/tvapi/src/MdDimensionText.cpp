// The core dimension's text object and the values of its drawing, kept
// with the drawn dimension record.
#include "Record.h"

#include <tarven/Core2D.h>

using tvhost::model::Record;

namespace {

std::vector<double> pointsOf(std::initializer_list<GkCartPoint> points) {
  std::vector<double> values;
  for (const GkCartPoint& p : points) {
    values.push_back(p.x);
    values.push_back(p.y);
  }
  return values;
}

}  // namespace

MdDimensionText MdBaseDimension::GetDimensionText() const {
  MdDimensionText text;
  const Record* record = Record::withReference(m_reference);
  if (!record)
    return text;
  if (const std::vector<double> rect = record->reals("coreTextRect"); rect.size() == 4)
    text.SetRect(GkRect(rect[0], rect[1], rect[2], rect[3]));
  if (const std::vector<double> origin = record->reals("coreTextOrigin"); origin.size() == 2)
    text.SetOrigin(GkCartPoint(origin[0], origin[1]));
  text.SetDirectionAngle(record->real("coreTextAngle", 0));
  text.SetNeedWriteTolerance(record->boolean("coreNeedTolerance"));
  text.SetNeedWriteLimits(record->boolean("coreNeedLimits"));
  text.SetSizeTextDefect(int(record->integer("coreSizeDefect", mde_sizeDefect_centerAlign)));
  text.GetFirstLine().SetSpecSymbol(int(record->integer("coreSpecSymbol", 0)), record->text("coreSpecFont"),
                                    wchar_t(record->integer("coreSpecChar", 0)));
  return text;
}

void MdBaseDimension::SetDimensionText(const MdDimensionText& text) {
  Record* record = Record::withReference(m_reference);
  if (!record)
    return;
  const GkRect& rect = text.GetRect();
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
  record->markUpdated();
}

double MdBaseDimension::HighDefect() const {
  const Record* record = Record::withReference(m_reference);
  return record ? record->real("coreHighDefect", 0) : 0;
}

double MdBaseDimension::LowDefect() const {
  const Record* record = Record::withReference(m_reference);
  return record ? record->real("coreLowDefect", 0) : 0;
}

void MdBaseDimension::SetDefects(double high, double low) {
  if (Record* record = Record::withReference(m_reference)) {
    record->setReal("coreHighDefect", high);
    record->setReal("coreLowDefect", low);
    record->markUpdated();
  }
}

int MdBaseDimension::GetDimType() const {
  const Record* record = Record::withReference(m_reference);
  return record ? int(record->integer("coreDimType", 0)) : 0;
}

void MdBaseDimension::SetDimType(int type) {
  if (Record* record = Record::withReference(m_reference)) {
    record->setInt("coreDimType", type);
    record->markUpdated();
  }
}

bool MdBaseDimension::GetDimLine(GkCartPoint& p1, GkCartPoint& p2) const {
  const Record* record = Record::withReference(m_reference);
  const std::vector<double> line = record ? record->reals("coreDimLine") : std::vector<double>();
  if (line.size() != 4)
    return false;
  p1 = GkCartPoint(line[0], line[1]);
  p2 = GkCartPoint(line[2], line[3]);
  return true;
}

void MdBaseDimension::SetDimLine(const GkCartPoint& p1, const GkCartPoint& p2) {
  if (Record* record = Record::withReference(m_reference)) {
    record->setReals("coreDimLine", pointsOf({p1, p2}));
    record->markUpdated();
  }
}

GkCartPoint MdBaseDimension::GetPoint(int index) const {
  const Record* record = Record::withReference(m_reference);
  const std::vector<double> points = record ? record->reals("coreShelfPoints") : std::vector<double>();
  if ((index == 1 || index == 2) && points.size() == 4)
    return GkCartPoint(points[2 * (index - 1)], points[2 * (index - 1) + 1]);
  return GkCartPoint(0, 0);
}

void MdBaseDimension::SetShelfPoints(const GkCartPoint& start, const GkCartPoint& end) {
  if (Record* record = Record::withReference(m_reference)) {
    record->setReals("coreShelfPoints", pointsOf({start, end}));
    record->markUpdated();
  }
}
