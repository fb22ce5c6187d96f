/*
 * Builds the standard cell styles and answers questions about them: a list holds the row styles,
 * and a separate member holds the style of the table as a whole. Look-ups by name or id yield an
 * index into the list, or -1, which the getters turn into a name, an id or a style. Margins exist
 * twice, as two fields and inside the cell styles, so setTableStyleDefault copies the fields into
 * the table's own style. setDatabaseDefaults relies on the list order that the constructor sets
 * up.
 */
#include "Table/DbTableStyleImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>

#include <stdexcept>

namespace {

// rowIndex finds the standard rows by these exact names, so a row renamed in m_tableRows is no
// longer found and gives -1.
constexpr wchar_t kDataName[] = L"_DATA";
constexpr wchar_t kTitleName[] = L"_TITLE";
constexpr wchar_t kHeaderName[] = L"_HEADER";
constexpr wchar_t kTableName[] = L"Table";
// The cell style type of the standard cell styles of a table style.
constexpr int kStandardTypeStyle = 5;
constexpr int kStandardDataType = 4;
constexpr std::uint32_t kTitleMergeFlags = 0x8000;
constexpr double kTitleTextHeight = 0.25;

// Database defaults of the two unit systems.
struct UnitDefaults {
  double textHeight;
  double margin;
  double titleTextHeight;
};
constexpr UnitDefaults kImperialDefaults = {0.18, 0.06, 0.25};
constexpr UnitDefaults kMetricDefaults = {4.5, 1.5, 6.0};

QVCellStyle standardCellStyle(const wchar_t* name, int id, int cls) {
  QVCellStyle style;
  style.m_name = name;
  style.m_id = id;
  style.m_class = cls;
  style.m_contentFormat.m_dataType = static_cast<QVValue::DataType>(kStandardDataType);
  style.m_flagData = 1;
  style.m_typeStyle = kStandardTypeStyle;
  for (QVTableGridLine& line : style.m_gridLines)
    line.m_overrideFlag = true;
  return style;
}

QVCmColor colorOf(QVCmEntityColor::ColorMethod method) {
  QVCmColor color;
  color.setColorMethod(method);
  return color;
}

// The null test comes first since the next one reads through the pointer. These names lead to
// m_tableCellStyle, which is not an element of m_tableRows.
bool isTableName(const wchar_t* name) { return name == nullptr || *name == 0 || QVDB::String(name) == kTableName; }

void setSides(QVCellStyle& style, double margin, int first, int second) {
  style.m_margins[QVCellStyle::marginIndex(first)] = margin;
  style.m_margins[QVCellStyle::marginIndex(second)] = margin;
}

}  // namespace

QVDbTableStyleImpl::QVDbTableStyleImpl() : m_tableCellStyle(standardCellStyle(kTableName, 4, 2)) {
  // List positions and ids differ: data is at 0 with id 3, title at 1 with id 1, header at 2 with
  // id 2. Code that holds an id has to go through findStyleById; id 3 gives index 0 here.
  QVCellStyle data = standardCellStyle(kDataName, 3, 2);
  data.m_contentFormat.m_textAlignment = QVDB::kTopCenter;
  QVCellStyle title = standardCellStyle(kTitleName, 1, 1);
  title.m_contentFormat.m_textHeight = kTitleTextHeight;
  title.m_mergedFlag = kTitleMergeFlags;
  m_tableRows.push_back(data);
  m_tableRows.push_back(title);
  m_tableRows.push_back(standardCellStyle(kHeaderName, 2, 1));
}

QVDbTableStyleImpl::~QVDbTableStyleImpl() = default;

// The cast is unchecked, so the caller has to pass an object whose implementation is of this
// class.
QVDbTableStyleImpl* QVDbTableStyleImpl::getImpl(const QVDbObject* style) {
  return static_cast<QVDbTableStyleImpl*>(QVDbObjectImpl::getImpl(style));
}

QVDB::String QVDbTableStyleImpl::cellStyleName(int id) const {
  const int index = findStyleById(id);
  return index < 0 ? QVDB::String() : m_tableRows[static_cast<unsigned>(index)].m_name;
}

// Searches the row styles alone, so "Table" gives 0 as long as no row bears that name, although
// the table's own style is built with id 4.
int QVDbTableStyleImpl::cellStyleId(const wchar_t* name) const {
  const int index = findStyle(name);
  return index < 0 ? 0 : m_tableRows[static_cast<unsigned>(index)].m_id;
}

int QVDbTableStyleImpl::rowIndex(QVDB::RowType row) const {
  switch (row) {
    case QVDB::kDataRow:
      return findStyle(kDataName);
    case QVDB::kTitleRow:
      return findStyle(kTitleName);
    case QVDB::kHeaderRow:
      return findStyle(kHeaderName);
    default:
      return -1;
  }
}

int QVDbTableStyleImpl::findStyle(const wchar_t* name) const {
  const QVDB::String wanted(name != nullptr ? name : L"");
  for (unsigned i = 0; i < m_tableRows.size(); ++i)
    if (m_tableRows[i].m_name == wanted)
      return static_cast<int>(i);
  return -1;
}

int QVDbTableStyleImpl::findStyleById(int id) const {
  for (unsigned i = 0; i < m_tableRows.size(); ++i)
    if (m_tableRows[i].m_id == id)
      return static_cast<int>(i);
  return -1;
}

const QVCellStyle* QVDbTableStyleImpl::getCellStyle(const wchar_t* name) const {
  if (isTableName(name))
    return &m_tableCellStyle;
  const int index = findStyle(name);
  return index < 0 ? nullptr : &m_tableRows[static_cast<unsigned>(index)];
}

QVCellStyle* QVDbTableStyleImpl::getCellStyle(const wchar_t* name) {
  // Adding const picks the other overload, so both share one search; removing it again is valid
  // because this object is not const. The result points into the style itself, so writes through
  // it change the style.
  return const_cast<QVCellStyle*>(static_cast<const QVDbTableStyleImpl*>(this)->getCellStyle(name));
}

QVDbObjectId QVDbTableStyleImpl::textStyleImpl(int index) const {
  // The sign is tested before the cast, as -1 would turn into a large unsigned number. A result of
  // rowIndex can thus be passed on without a test.
  if (index < 0 || static_cast<unsigned>(index) >= m_tableRows.size())
    return QVDbObjectId();
  return m_tableRows[static_cast<unsigned>(index)].m_contentFormat.m_textStyleId;
}

void QVDbTableStyleImpl::setTableStyleDefault(QVDbDatabase*) {
  setSides(m_tableCellStyle, m_vertCellMargin, QVDB::kCellMarginTop, QVDB::kCellMarginBottom);
  setSides(m_tableCellStyle, m_horzCellMargin, QVDB::kCellMarginLeft, QVDB::kCellMarginRight);
}

void QVDbTableStyleImpl::setHorzCellMarginByCellStyle(double margin, const wchar_t* name) {
  if (QVCellStyle* style = getCellStyle(name))
    setSides(*style, margin, QVDB::kCellMarginLeft, QVDB::kCellMarginRight);
}

void QVDbTableStyleImpl::setVertCellMarginByCellStyle(double margin, const wchar_t* name) {
  if (QVCellStyle* style = getCellStyle(name))
    setSides(*style, margin, QVDB::kCellMarginTop, QVDB::kCellMarginBottom);
}

void QVDbTableStyleImpl::setDatabaseDefaults(QVDbDatabase* db) {
  if (db == nullptr)
    throw std::logic_error(QVDB::DbMessages::kTableStyleNoDatabase);
  const QVDbObjectId standard = db->getTextStyleStandardId();
  const QVDbObjectId byBlock = db->getLinetypeByBlockId();
  // Any value but kEnglish takes the metric set: text height 4.5, margin 1.5, title text height
  // 6.0.
  const UnitDefaults& units = db->getMEASUREMENT() != QVDB::kEnglish ? kMetricDefaults : kImperialDefaults;
  m_horzCellMargin = units.margin;
  m_vertCellMargin = units.margin;
  m_flowDirection = QVDB::kTtoB;
  m_titleSuppressed = false;
  m_headerSuppressed = false;
  m_bitFlags = 0;
  // Goes by position, not by name, and leaves a fourth or later style as it is. The second bound
  // covers a list with fewer than three styles.
  for (unsigned i = 0; i < 3 && i < m_tableRows.size(); ++i) {
    QVCellStyle& row = m_tableRows[i];
    row.m_contentFormat.m_textStyleId = standard;
    row.m_contentFormat.m_textHeight = units.textHeight;
    row.m_contentFormat.m_textAlignment = QVDB::kMiddleCenter;
    row.m_contentFormat.m_textColor = colorOf(QVCmEntityColor::kByBlock);
    row.m_fillColor = colorOf(QVCmEntityColor::kNone);
    row.m_isFilled = false;
    for (unsigned k = 0; k < QVCellStyle::kGridLineCount; ++k) {
      QVTableGridLine& line = row.m_gridLines[k];
      line.m_lineWeight = QVDB::kLnWtByBlock;
      line.m_visibility = QVDB::kVisible;
      line.m_color = colorOf(QVCmEntityColor::kByBlock);
      line.m_linetypeId = byBlock;
      // The type is the bit at the line's position: k = 0 gives 1 and k = 2 gives 4.
      line.m_gridLineType = static_cast<QVDB::GridLineType>(1 << k);
    }
    row.m_marginFlag = 1;
    for (double& margin : row.m_margins)
      margin = units.margin;
  }
  // These two exceptions come after the loop because it gives its rows one common height and
  // alignment, which would overwrite them.
  if (m_tableRows.size() > 1)
    m_tableRows[1].m_contentFormat.m_textHeight = units.titleTextHeight;
  if (!m_tableRows.empty())
    m_tableRows[0].m_contentFormat.m_textAlignment = QVDB::kTopCenter;
  // The table as a whole answers its margins from its own cell style: it
  // takes the database's margin as well.
  setTableStyleDefault(db);
}

int QVDbTableStyleImpl::getNewCellStyleID() const { QV_NOT_IMPLEMENTED("getNewCellStyleID"); }
int QVDbTableStyleImpl::addCellStyle(const wchar_t*) { QV_NOT_IMPLEMENTED("addCellStyle"); }
QVTableGridLine* QVDbTableStyleImpl::getGridLine(QVDB::GridLineType, const wchar_t*) {
  QV_NOT_IMPLEMENTED("getGridLine");
}
bool QVDbTableStyleImpl::isModifiedForRecompute(const QVDbObject*) { QV_NOT_IMPLEMENTED("isModifiedForRecompute"); }
// The tables of a style are drawn anew once the style is saved as
// modified; both calls a table makes end so.
void QVDbTableStyleImpl::setModifiedForRecompute(QVDbObject* object, bool) {
  // A null object, or one without an implementation, is passed over. The bool argument has no
  // influence.
  if (QVDbObjectImpl* impl = object != nullptr ? QVDbObjectImpl::getImpl(object) : nullptr)
    impl->setModified(true);
}
