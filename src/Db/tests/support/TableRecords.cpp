#include "support/TableRecords.h"

#include <QV/Base/DxfCode.h>
#include <QV/Logger/Log.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace qvtest {
namespace {

std::string number(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17G", value);
  return buffer;
}

std::string hex(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%X", value);
  return buffer;
}

std::string text(const QVDB::String& value) { return "'" + Log::wconv(value.c_str()) + "'"; }

std::string idText(const QVDbObjectId& id) {
  if (id.isNull())
    return "null";
  char buffer[24];
  const auto handle = static_cast<std::uint64_t>(id.handle());
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(handle));
  return buffer;
}

std::string colorText(const QVCmColor& color) {
  return hex(color.color()) + " " + text(color.colorName()) + " " + text(color.bookName());
}

std::string valueText(const QVValue& value) {
  std::string line = "type " + std::to_string(value.dataType()) + " unit " + std::to_string(value.unitType());
  const wchar_t* format = value.getFormat();
  line += " format " + text(QVDB::String(format != nullptr ? format : L""));
  int integer = 0;
  double real = 0.0;
  QVDB::String string;
  QVDbObjectId id;
  if (value.dataType() == QVValue::kLong && value.get(integer))
    line += " long " + std::to_string(integer);
  else if (value.dataType() == QVValue::kDouble && value.get(real))
    line += " double " + number(real);
  else if (value.dataType() == QVValue::kString && value.get(string))
    line += " string " + text(string);
  else if (value.dataType() == QVValue::kObjectId && value.get(id))
    line += " id " + idText(id);
  return line;
}

void add(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

std::vector<std::string> describeCustomData(const QVArray<QVCustomData>& list, const std::string& path) {
  std::vector<std::string> lines = {path + ".size " + std::to_string(list.size())};
  for (unsigned i = 0; i < list.size(); ++i) {
    const std::string item = path + "[" + std::to_string(i) + "]";
    lines.push_back(item + ".name " + text(list[i].m_name));
    lines.push_back(item + ".value " + valueText(list[i].m_value));
  }
  return lines;
}

QVCmColor aci(unsigned short index) {
  QVCmColor color;
  color.setColorIndex(index);
  return color;
}

QVCmColor rgb(unsigned char red, unsigned char green, unsigned char blue) {
  QVCmColor color;
  color.setRGB(red, green, blue);
  return color;
}

}  // namespace

std::vector<std::string> describe(const QVContentFormat& format, const std::string& path) {
  return {path + ".overrides " + hex(format.m_overrides),
          path + ".mixFlags " + hex(format.m_mixFlags),
          path + ".textStyleId " + idText(format.m_textStyleId),
          path + ".textHeight " + number(format.m_textHeight),
          path + ".textAlignment " + std::to_string(format.m_textAlignment),
          path + ".textColor " + colorText(format.m_textColor),
          path + ".dataType " + std::to_string(format.m_dataType),
          path + ".unitType " + std::to_string(format.m_unitType),
          path + ".formatString " + text(format.m_formatString),
          path + ".rotation " + number(format.m_rotation),
          path + ".blockScale " + number(format.m_blockScale)};
}

std::vector<std::string> describe(const QVTableGridLine& line, const std::string& path) {
  return {path + ".lineWeight " + std::to_string(line.m_lineWeight),
          path + ".visibility " + std::to_string(line.m_visibility),
          path + ".color " + colorText(line.m_color),
          path + ".type " + std::to_string(line.m_gridLineType),
          path + ".lineStyle " + std::to_string(line.m_lineStyle),
          path + ".linetypeId " + idText(line.m_linetypeId),
          path + ".lineSpacing " + number(line.m_lineSpacing),
          path + ".propFlag " + hex(line.m_propFlag),
          path + ".overrideFlag " + std::to_string(line.m_overrideFlag)};
}

std::vector<std::string> describe(const QVCellStyle& style, const std::string& path) {
  std::vector<std::string> lines = describe(style.m_contentFormat, path + ".content");
  lines.push_back(path + ".flagData " + std::to_string(style.m_flagData));
  lines.push_back(path + ".fillColor " + colorText(style.m_fillColor));
  lines.push_back(path + ".isFilled " + std::to_string(style.m_isFilled));
  for (unsigned slot = 0; slot < QVCellStyle::kGridLineCount; ++slot)
    add(lines, describe(style.m_gridLines[slot], path + ".grid[" + std::to_string(slot) + "]"));
  lines.push_back(path + ".id " + std::to_string(style.m_id));
  lines.push_back(path + ".class " + std::to_string(style.m_class));
  lines.push_back(path + ".mergedFlag " + hex(style.m_mergedFlag));
  lines.push_back(path + ".name " + text(style.m_name));
  std::string margins = path + ".margins";
  for (double margin : style.m_margins)
    margins += " " + number(margin);
  lines.push_back(margins);
  lines.push_back(path + ".marginFlag " + std::to_string(style.m_marginFlag));
  lines.push_back(path + ".typeStyle " + std::to_string(style.m_typeStyle));
  lines.push_back(path + ".cellOverrides " + hex(style.m_cellOverrides));
  lines.push_back(path + ".contentLayout " + std::to_string(style.m_contentLayout));
  return lines;
}

std::vector<std::string> describe(const QVTableCell& cell, const std::string& path) {
  std::vector<std::string> lines = {
      path + ".gc91 " + std::to_string(cell.m_gc91_1) + " " + std::to_string(cell.m_gc91_2),
      path + ".gc92 " + std::to_string(cell.m_gc92),
      path + ".gc40 " + number(cell.m_gc40) + " gc41 " + number(cell.m_gc41),
      path + ".id " + idText(cell.m_id),
      path + ".geometry.size " + std::to_string(cell.m_geometry.size())};
  for (unsigned i = 0; i < cell.m_geometry.size(); ++i) {
    const QVCellGeometryData& g = cell.m_geometry[i];
    lines.push_back(path + ".geometry[" + std::to_string(i) + "] " + number(g.m_distToTopLeft.x) + "," +
                    number(g.m_distToTopLeft.y) + "," + number(g.m_distToTopLeft.z) + " " +
                    number(g.m_distToAttachmentPoint.x) + "," + number(g.m_distToAttachmentPoint.y) + "," +
                    number(g.m_distToAttachmentPoint.z) + " " + number(g.m_widthContent) + " " +
                    number(g.m_heightContent) + " " + number(g.m_width) + " " + number(g.m_height) + " " +
                    std::to_string(g.m_uknInt32));
  }
  return lines;
}

std::vector<std::string> describe(const QVCellContent& content, const std::string& path) {
  std::vector<std::string> lines = {path + ".type " + std::to_string(content.m_type),
                                    path + ".value " + valueText(content.m_value),
                                    path + ".id " + idText(content.m_id),
                                    path + ".formatFlag " + std::to_string(content.m_formatFlag)};
  add(lines, describe(content.m_format, path + ".format"));
  lines.push_back(path + ".attributes.size " + std::to_string(content.m_attributes.size()));
  for (unsigned i = 0; i < content.m_attributes.size(); ++i) {
    const QVAttrContent& a = content.m_attributes[i];
    lines.push_back(path + ".attributes[" + std::to_string(i) + "] " + idText(a.m_attDefId) + " " +
                    text(a.m_attrValue) + " " + std::to_string(a.m_index));
  }
  return lines;
}

std::vector<std::string> describe(const QVCellData& cell, const std::string& path) {
  std::vector<std::string> lines = {path + ".state " + hex(static_cast<unsigned>(cell.m_state)),
                                    path + ".toolTip " + text(cell.m_toolTip),
                                    path + ".intCustomData " + std::to_string(cell.m_intCustomData)};
  add(lines, describeCustomData(cell.m_customData, path + ".customData"));
  lines.push_back(path + ".linkedFlag " + std::to_string(cell.m_linkedFlag));
  lines.push_back(path + ".linkedData " + idText(cell.m_linkedData.m_dataLinkId) + " " +
                  std::to_string(cell.m_linkedData.m_rows) + " " + std::to_string(cell.m_linkedData.m_cols) + " " +
                  std::to_string(cell.m_linkedData.m_gc96));
  lines.push_back(path + ".contents.size " + std::to_string(cell.m_contents.size()));
  for (unsigned i = 0; i < cell.m_contents.size(); ++i)
    add(lines, describe(cell.m_contents[i], path + ".contents[" + std::to_string(i) + "]"));
  add(lines, describe(cell.m_format, path + ".format"));
  add(lines, describe(cell.m_tableCell, path + ".tableCell"));
  lines.push_back(path + ".cellStyleId " + std::to_string(cell.m_cellStyleId));
  return lines;
}

std::vector<std::string> describe(const QVRowData& row, const std::string& path) {
  std::vector<std::string> lines = {path + ".cells.size " + std::to_string(row.m_cells.size())};
  for (unsigned i = 0; i < row.m_cells.size(); ++i)
    add(lines, describe(row.m_cells[i], path + ".cells[" + std::to_string(i) + "]"));
  add(lines, describe(row.m_format, path + ".format"));
  lines.push_back(path + ".intCustomData " + std::to_string(row.m_intCustomData));
  add(lines, describeCustomData(row.m_customData, path + ".customData"));
  lines.push_back(path + ".cellStyleId " + std::to_string(row.m_cellStyleId));
  lines.push_back(path + ".height " + number(row.m_height));
  return lines;
}

std::vector<std::string> describe(const QVColumnData& column, const std::string& path) {
  std::vector<std::string> lines = {path + ".name " + text(column.m_name),
                                    path + ".intCustomData " + std::to_string(column.m_intCustomData)};
  add(lines, describeCustomData(column.m_customData, path + ".customData"));
  add(lines, describe(column.m_format, path + ".format"));
  lines.push_back(path + ".cellStyleId " + std::to_string(column.m_cellStyleId));
  lines.push_back(path + ".width " + number(column.m_width));
  return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string differences(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  std::string out;
  const size_t count = std::max(actual.size(), expected.size());
  for (size_t i = 0; i < count; ++i) {
    const std::string* a = i < actual.size() ? &actual[i] : nullptr;
    const std::string* e = i < expected.size() ? &expected[i] : nullptr;
    if (a != nullptr && e != nullptr && *a == *e)
      continue;
    if (e != nullptr)
      out += "- " + *e + "\n";
    if (a != nullptr)
      out += "+ " + *a + "\n";
  }
  return out;
}

std::vector<DxfGroup> fileGroups(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::vector<DxfGroup> groups;
  std::string code;
  std::string value;
  while (std::getline(bytes, code) && std::getline(bytes, value)) {
    if (!code.empty() && code.back() == '\r')
      code.pop_back();
    if (!value.empty() && value.back() == '\r')
      value.pop_back();
    groups.push_back({std::atoi(code.c_str()), value});
  }
  return groups;
}

bool sameGroup(const DxfGroup& actual, const DxfGroup& expected) {
  if (actual.code != expected.code)
    return false;
  const auto trimmed = [](const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  };
  switch (QVDxfCode::GetType(actual.code)) {
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
      return std::strtod(actual.value.c_str(), nullptr) == std::strtod(expected.value.c_str(), nullptr);
    case QVDxfCode::Bool:
    case QVDxfCode::Integer8:
    case QVDxfCode::Integer16:
    case QVDxfCode::Integer32:
    case QVDxfCode::Integer64:
      return std::strtoll(actual.value.c_str(), nullptr, 10) == std::strtoll(expected.value.c_str(), nullptr, 10);
    case QVDxfCode::Handle:
    case QVDxfCode::ObjectId:
    case QVDxfCode::SoftPointerId:
    case QVDxfCode::HardPointerId:
    case QVDxfCode::SoftOwnershipId:
    case QVDxfCode::HardOwnershipId:
      return std::strtoull(actual.value.c_str(), nullptr, 16) == std::strtoull(expected.value.c_str(), nullptr, 16);
    default:
      return trimmed(actual.value) == trimmed(expected.value);
  }
}

std::string groupDifferences(const std::vector<DxfGroup>& actual, const std::vector<DxfGroup>& expected) {
  std::string out;
  const size_t count = std::min(actual.size(), expected.size());
  for (size_t i = 0; i < count; ++i)
    if (!sameGroup(actual[i], expected[i]))
      out += "at " + std::to_string(i) + ": " + std::to_string(actual[i].code) + " '" + actual[i].value +
             "' for " + std::to_string(expected[i].code) + " '" + expected[i].value + "'\n";
  if (actual.size() != expected.size())
    out += std::to_string(actual.size()) + " groups for " + std::to_string(expected.size()) + "\n";
  return out;
}

std::vector<std::pair<int, std::vector<DxfGroup>>> cellStyleBlocks(const std::vector<DxfGroup>& groups, size_t begin,
                                                                   size_t end) {
  std::vector<size_t> starts;
  for (size_t i = begin; i < end; ++i)
    if (groups[i].code == 300 && groups[i].value == "CELLSTYLE")
      starts.push_back(i);
  std::vector<std::pair<int, std::vector<DxfGroup>>> blocks;
  for (size_t k = 0; k < starts.size(); ++k) {
    const auto first = groups.begin() + static_cast<long>(starts[k]);
    const auto last = groups.begin() + static_cast<long>(k + 1 < starts.size() ? starts[k + 1] : end);
    std::vector<DxfGroup> block(first, last);
    int id = 0;
    for (size_t i = 0; i + 1 < block.size(); ++i)
      if (block[i].code == 1 && block[i].value == "CELLSTYLE_BEGIN" && block[i + 1].code == 90)
        id = std::atoi(block[i + 1].value.c_str());
    blocks.emplace_back(id, std::move(block));
  }
  return blocks;
}

void orderCellStyleMapsById(std::vector<DxfGroup>& groups) {
  for (size_t begin = 0; begin < groups.size(); ++begin) {
    if (groups[begin].code != 0 || groups[begin].value != "CELLSTYLEMAP")
      continue;
    size_t end = begin + 1;
    while (end < groups.size() && groups[end].code != 0)
      ++end;
    auto blocks = cellStyleBlocks(groups, begin, end);
    if (blocks.empty())
      continue;
    size_t at = begin;
    while (!(groups[at].code == 300 && groups[at].value == "CELLSTYLE"))
      ++at;
    std::stable_sort(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& block : blocks)
      for (const DxfGroup& group : block.second)
        groups[at++] = group;
    begin = end - 1;
  }
}

QVCellStyle sampleCellStyle(int seed, const QVDbObjectId& id) {
  QVCellStyle style;
  QVContentFormat& format = style.m_contentFormat;
  format.m_overrides = 0x80 | 0x20 | static_cast<unsigned>(seed);
  format.m_mixFlags = 0x100;
  format.m_textStyleId = id;
  format.m_textHeight = 2.5 + seed;
  format.m_textAlignment = QVDB::kMiddleCenter;
  format.m_textColor = aci(static_cast<unsigned short>(1 + seed % 200));
  format.m_dataType = QVValue::kDouble;
  format.m_unitType = QVValue::kUnitLinear;
  format.m_formatString = QVDB::String(L"%lu2%pr3");
  format.m_rotation = 0.25;
  format.m_blockScale = 2.0;
  style.m_flagData = 1;
  style.m_fillColor = rgb(10, 20, static_cast<unsigned char>(30 + seed));
  style.m_isFilled = true;
  for (int slot : {1, 4}) {
    QVTableGridLine& line = style.m_gridLines[slot];
    line.m_lineWeight = QVDB::kLnWt050;
    line.m_visibility = QVDB::kInvisible;
    line.m_color = aci(static_cast<unsigned short>(3 + slot));
    line.m_lineStyle = QVDB::kGridLineStyleDouble;
    line.m_linetypeId = id;
    line.m_lineSpacing = 0.5 + slot;
    line.m_propFlag = 0x1F;
    line.m_overrideFlag = true;
  }
  style.m_id = 100 + seed;
  style.m_class = 2;
  style.m_mergedFlag = 0x10000 | 0x8000;
  style.m_name = QVDB::String((L"Style " + std::to_wstring(seed)).c_str());
  for (unsigned i = 0; i < QVCellStyle::kMarginCount; ++i)
    style.m_margins[i] = 0.5 * (i + 1) + seed;
  style.m_marginFlag = 1;
  style.m_typeStyle = 5;
  style.m_cellOverrides = 0x200 | 0x800;
  style.m_contentLayout = QVDB::kCellContentLayoutStackedVertical;
  return style;
}

namespace {

// The format of a cell, row or column: its identity is not filed with it.
QVCellStyle sampleFormat(int seed, const QVDbObjectId& id) {
  QVCellStyle format = sampleCellStyle(seed, id);
  format.m_id = 0;
  format.m_class = 0;
  format.m_name = QVDB::String();
  return format;
}

}  // namespace

QVCellData sampleCell(int seed, const QVDbObjectId& id) {
  QVCellData cell;
  cell.m_state = static_cast<QVDB::CellState>(0x4 | 0x40 | 0x100);
  cell.m_toolTip = QVDB::String((L"tip " + std::to_wstring(seed)).c_str());
  cell.m_intCustomData = 7 + seed;
  QVCustomData first;
  first.m_name = QVDB::String(L"count");
  first.m_value.set(seed);
  QVCustomData second;
  second.m_name = QVDB::String(L"weight");
  second.m_value = QVValue(1.5 * seed);
  cell.m_customData.push_back(first);
  cell.m_customData.push_back(second);
  cell.m_linkedFlag = 3;
  cell.m_linkedData.m_dataLinkId = id;
  cell.m_linkedData.m_rows = 4;
  cell.m_linkedData.m_cols = 5;
  cell.m_linkedData.m_gc96 = 6;
  QVCellContent value;
  value.m_value = QVValue(QVDB::String((L"value " + std::to_wstring(seed)).c_str()));
  value.m_format.m_contentFormat = sampleCellStyle(seed).m_contentFormat;
  QVCellContent block;
  block.m_type = kCellContentTypeBlock;
  block.m_id = id;
  for (int i = 1; i <= 2; ++i) {
    QVAttrContent attribute;
    attribute.m_attDefId = id;
    attribute.m_attrValue = QVDB::String((L"attribute " + std::to_wstring(i)).c_str());
    attribute.m_index = i;
    block.m_attributes.push_back(attribute);
  }
  QVCellContent field;
  field.m_type = kCellContentTypeField;
  field.m_id = id;
  field.m_formatFlag = 0;
  cell.m_contents.push_back(value);
  cell.m_contents.push_back(block);
  cell.m_contents.push_back(field);
  cell.m_format = sampleFormat(seed + 1, id);
  cell.m_tableCell.m_gc91_1 = 1;
  cell.m_tableCell.m_gc91_2 = 2;
  cell.m_tableCell.m_gc40 = 0.75;
  cell.m_tableCell.m_gc41 = 1.25;
  cell.m_tableCell.m_id = id;
  for (int i = 0; i < 2; ++i) {
    QVCellGeometryData geometry;
    geometry.m_distToTopLeft = QVGeVector3d(1.0 + i, 2.0, 0.0);
    geometry.m_distToAttachmentPoint = QVGeVector3d(3.0, 4.0 + i, 0.0);
    geometry.m_widthContent = 5.0;
    geometry.m_heightContent = 6.0;
    geometry.m_width = 7.0 + i;
    geometry.m_height = 8.0;
    geometry.m_uknInt32 = i;
    cell.m_tableCell.m_geometry.push_back(geometry);
  }
  cell.m_cellStyleId = 3;
  return cell;
}

QVRowData sampleRow(int seed, int cells) {
  QVRowData row;
  for (int i = 0; i < cells; ++i)
    row.m_cells.push_back(sampleCell(seed + i));
  row.m_format = sampleFormat(seed + 10, QVDbObjectId());
  row.m_intCustomData = 11;
  QVCustomData data;
  data.m_name = QVDB::String(L"row data");
  data.m_value = QVValue(QVDB::String(L"held"));
  row.m_customData.push_back(data);
  row.m_cellStyleId = 2;
  row.m_height = 12.5 + seed;
  return row;
}

QVColumnData sampleColumn(int seed) {
  QVColumnData column;
  column.m_name = QVDB::String((L"Column " + std::to_wstring(seed)).c_str());
  column.m_intCustomData = 13;
  QVCustomData data;
  data.m_name = QVDB::String(L"column data");
  data.m_value.set(42);
  column.m_customData.push_back(data);
  column.m_format = sampleFormat(seed + 20, QVDbObjectId());
  column.m_cellStyleId = 1;
  column.m_width = 44.0 + seed;
  return column;
}

}  // namespace qvtest
