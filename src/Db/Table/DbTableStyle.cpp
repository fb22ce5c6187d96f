#include <QV/Db/DbTableStyle.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>

#include "Table/DbTableStyleImpl.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"AcDbTableStyle";
constexpr wchar_t kDxfName[] = L"TABLESTYLE";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kClassVersion = 25;
constexpr int kProxyFlags = 4095;
constexpr unsigned kMaxDescriptionLength = 255;
constexpr int kAllRows = 7;
constexpr int kAllLines = 63;
// A fixed text height of a text style overrides the row's own.
constexpr double kNoFixedHeight = 1e-10;
// The answers for a row or line that is not there.
constexpr QVDB::LineWeight kNoLineWeight = QVDB::kLnWtByLwDefault;

QVDbTableStyleImpl* impl(const QVDbTableStyle* style) { return QVDbTableStyleImpl::getImpl(style); }

const QVCellStyle* rowStyle(const QVDbTableStyle* style, QVDB::RowType row) {
  const QVDbTableStyleImpl* data = impl(style);
  const int index = data->rowIndex(row);
  return index < 0 ? nullptr : &data->m_tableRows[static_cast<unsigned>(index)];
}

double resolvedHeight(const QVCellStyle& style) {
  auto* textStyle = style.m_contentFormat.m_textStyleId.openObject<QVDbTextStyleTableRecord>();
  if (textStyle != nullptr && std::fabs(textStyle->textSize()) > kNoFixedHeight)
    return textStyle->textSize();
  return style.m_contentFormat.m_textHeight;
}

const QVTableGridLine* gridLineOf(const QVCellStyle* style, QVDB::GridLineType line) {
  const int slot = QVCellStyle::gridLineIndex(line);
  return style == nullptr || slot < 0 ? nullptr : &style->m_gridLines[slot];
}

// The rows of the mask, in the order data, title, header.
template <class Change>
void forRows(QVDbTableStyle* style, int rows, Change change) {
  QVDbTableStyleImpl* data = impl(style);
  for (QVDB::RowType row : {QVDB::kDataRow, QVDB::kTitleRow, QVDB::kHeaderRow}) {
    if ((rows & row) == 0)
      continue;
    const int index = data->rowIndex(row);
    if (index >= 0)
      change(data->m_tableRows[static_cast<unsigned>(index)]);
  }
}

template <class Change>
void forLines(QVCellStyle& style, int lines, Change change) {
  for (unsigned slot = 0; slot < QVCellStyle::kGridLineCount; ++slot)
    if ((lines & (1 << slot)) != 0)
      change(style.m_gridLines[slot]);
}

QVCmColor colorOf(QVCmEntityColor::ColorMethod method) {
  QVCmColor color;
  color.setColorMethod(method);
  return color;
}

}  // namespace

QVDbTableStyle::QVDbTableStyle() : QVDbObject(new QVDbTableStyleImpl) {}

QVDbTableStyle::QVDbTableStyle(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbTableStyle::~QVDbTableStyle() = default;

QVRxObject* QVDbTableStyle::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbTableStyle*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbTableStyle::isA() const { return desc(); }

QVDB::ErrorStatus QVDbTableStyle::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

QVDB::ErrorStatus QVDbTableStyle::getName(wchar_t*& name) const {
  if (ownerId().isNull())
    throw std::logic_error(QVDB::DbMessages::kTableStyleNoOwner);
  auto* owner = ownerId().openObject<QVDbDictionary>(QVDB::kForRead);
  if (owner == nullptr)
    throw std::logic_error(QVDB::DbMessages::kTableStyleBadOwner);
  return owner->nameAt(objectId(), name);
}

QVDB::ErrorStatus QVDbTableStyle::getName(QVDB::String&) const { QV_NOT_IMPLEMENTED("getName"); }
QVDB::ErrorStatus QVDbTableStyle::setName(const wchar_t*) { QV_NOT_IMPLEMENTED("setName"); }

const wchar_t* QVDbTableStyle::description() const { return impl(this)->m_description.c_str(); }

QVDB::ErrorStatus QVDbTableStyle::setDescription(const wchar_t* description) {
  return setDescription(QVDB::String(description != nullptr ? description : L""));
}

QVDB::ErrorStatus QVDbTableStyle::setDescription(const QVDB::String& description) {
  if (description.length() > kMaxDescriptionLength)
    return QVDB::eInvalidInput;
  impl(this)->m_description = description;
  return QVDB::eOk;
}

unsigned QVDbTableStyle::bitFlags() const { QV_NOT_IMPLEMENTED("bitFlags"); }
QVDB::ErrorStatus QVDbTableStyle::setBitFlags(unsigned) { QV_NOT_IMPLEMENTED("setBitFlags"); }

QVDB::FlowDirection QVDbTableStyle::flowDirection() const {
  return (impl(this)->m_tableCellStyle.m_mergedFlag & QVCellStyle::kFlowBottomToTop) != 0 ? QVDB::kBtoT
                                                                                           : QVDB::kTtoB;
}

QVDB::ErrorStatus QVDbTableStyle::setFlowDirection(QVDB::FlowDirection direction) {
  if (static_cast<unsigned>(direction) > 1)
    return QVDB::eInvalidInput;
  QVDbTableStyleImpl* data = impl(this);
  data->m_flowDirection = direction;
  std::uint32_t& flags = data->m_tableCellStyle.m_mergedFlag;
  flags = direction != QVDB::kTtoB ? (flags | QVCellStyle::kFlowBottomToTop) : (flags & ~QVCellStyle::kFlowBottomToTop);
  return QVDB::eOk;
}

double QVDbTableStyle::horzCellMargin() const {
  return impl(this)->m_tableCellStyle.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginLeft)];
}

double QVDbTableStyle::vertCellMargin() const {
  return impl(this)->m_tableCellStyle.m_margins[QVCellStyle::marginIndex(QVDB::kCellMarginTop)];
}

QVDB::ErrorStatus QVDbTableStyle::setHorzCellMargin(double margin) {
  QVDbTableStyleImpl* data = impl(this);
  data->m_horzCellMargin = margin;
  data->setHorzCellMarginByCellStyle(margin, nullptr);
  for (const wchar_t* name : {L"_TITLE", L"_HEADER", L"_DATA"})
    if (data->findStyle(name) >= 0)
      data->setHorzCellMarginByCellStyle(margin, name);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableStyle::setVertCellMargin(double margin) {
  QVDbTableStyleImpl* data = impl(this);
  data->m_vertCellMargin = margin;
  data->setVertCellMarginByCellStyle(margin, nullptr);
  for (const wchar_t* name : {L"_TITLE", L"_HEADER", L"_DATA"})
    if (data->findStyle(name) >= 0)
      data->setVertCellMarginByCellStyle(margin, name);
  return QVDB::eOk;
}

bool QVDbTableStyle::isTitleSuppressed() const { return impl(this)->m_titleSuppressed; }

QVDB::ErrorStatus QVDbTableStyle::suppressTitleRow(bool on) {
  impl(this)->m_titleSuppressed = on;
  return QVDB::eOk;
}

bool QVDbTableStyle::isHeaderSuppressed() const { return impl(this)->m_headerSuppressed; }

QVDB::ErrorStatus QVDbTableStyle::suppressHeaderRow(bool on) {
  impl(this)->m_headerSuppressed = on;
  return QVDB::eOk;
}

QVDbObjectId QVDbTableStyle::textStyle(QVDB::RowType row) const {
  const QVCellStyle* style = rowStyle(this, row);
  return style != nullptr ? style->m_contentFormat.m_textStyleId : QVDbObjectId();
}

double QVDbTableStyle::textHeight(QVDB::RowType row) const {
  const QVCellStyle* style = rowStyle(this, row);
  return style != nullptr ? resolvedHeight(*style) : 0.0;
}

QVDB::CellAlignment QVDbTableStyle::alignment(QVDB::RowType row) const {
  const QVCellStyle* style = rowStyle(this, row);
  return style != nullptr ? style->m_contentFormat.m_textAlignment : QVDB::kTopLeft;
}

QVCmColor QVDbTableStyle::color(QVDB::RowType row) const {
  const QVCellStyle* style = rowStyle(this, row);
  return style != nullptr ? style->m_contentFormat.m_textColor : QVCmColor();
}

QVCmColor QVDbTableStyle::backgroundColor(QVDB::RowType row) const {
  const QVCellStyle* style = rowStyle(this, row);
  return style != nullptr ? style->m_fillColor : QVCmColor();
}

bool QVDbTableStyle::isBackgroundColorNone(QVDB::RowType row) const {
  const QVCellStyle* style = rowStyle(this, row);
  return style != nullptr && !style->m_isFilled;
}

QVDB::ErrorStatus QVDbTableStyle::setBackgroundColor(const QVCmColor& color, int rows) {
  if (rows > kAllRows)
    return QVDB::eInvalidInput;
  forRows(this, rows, [&](QVCellStyle& row) {
    row.m_fillColor = color;
    row.m_isFilled = color.colorMethod() != QVCmEntityColor::kNone;
  });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableStyle::setBackgroundColorNone(bool none, int rows) {
  if (rows > kAllRows)
    return QVDB::eInvalidInput;
  forRows(this, rows, [&](QVCellStyle& row) {
    row.m_isFilled = !none;
    if (none) {
      row.m_fillColor = colorOf(QVCmEntityColor::kNone);
    } else {
      row.m_fillColor = QVCmColor();
      row.m_fillColor.setColorIndex(7);
    }
  });
  return QVDB::eOk;
}

QVDB::LineWeight QVDbTableStyle::gridLineWeight(QVDB::GridLineType line, QVDB::RowType row) const {
  const QVTableGridLine* grid = gridLineOf(rowStyle(this, row), line);
  return grid != nullptr ? grid->m_lineWeight : kNoLineWeight;
}

QVDB::ErrorStatus QVDbTableStyle::setGridLineWeight(QVDB::LineWeight weight, int lines, int rows) {
  if (lines > kAllLines || rows > kAllRows)
    return QVDB::eInvalidInput;
  forRows(this, rows, [&](QVCellStyle& row) { forLines(row, lines, [&](QVTableGridLine& l) { l.m_lineWeight = weight; }); });
  return QVDB::eOk;
}

QVCmColor QVDbTableStyle::gridColor(QVDB::GridLineType line, QVDB::RowType row) const {
  const QVTableGridLine* grid = gridLineOf(rowStyle(this, row), line);
  return grid != nullptr ? grid->m_color : QVCmColor();
}

QVDB::Visibility QVDbTableStyle::gridVisibility(QVDB::GridLineType line, QVDB::RowType row) const {
  const QVTableGridLine* grid = gridLineOf(rowStyle(this, row), line);
  return grid != nullptr ? grid->m_visibility : QVDB::kVisible;
}

QVDB::ErrorStatus QVDbTableStyle::setGridVisibility(QVDB::Visibility visibility, int lines, int rows) {
  if (lines > kAllLines || rows > kAllRows)
    return QVDB::eInvalidInput;
  forRows(this, rows,
          [&](QVCellStyle& row) { forLines(row, lines, [&](QVTableGridLine& l) { l.m_visibility = visibility; }); });
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableStyle::postTableStyleToDb(QVDbDatabase* db, const wchar_t* name, QVDbObjectId& id) {
  if (name == nullptr || *name == 0 || db == nullptr)
    throw std::logic_error(QVDB::DbMessages::kTableStylePostInvalidName);
  auto* dictionary = db->getTableStyleDictionaryId(true).safeOpenObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  id = dictionary->setAt(name, this);
  return QVDB::eOk;
}

QVDbObjectId QVDbTableStyle::textStyle(const wchar_t* cellStyle) const {
  const QVDbTableStyleImpl* data = impl(this);
  return data->textStyleImpl(data->findStyle(cellStyle));
}

double QVDbTableStyle::textHeight(const wchar_t* cellStyle) const {
  const QVCellStyle* style = impl(this)->getCellStyle(cellStyle);
  return style != nullptr ? resolvedHeight(*style) : 0.0;
}

QVDB::CellAlignment QVDbTableStyle::alignment(const wchar_t* cellStyle) const {
  const QVCellStyle* style = impl(this)->getCellStyle(cellStyle);
  return style != nullptr ? style->m_contentFormat.m_textAlignment : QVDB::kTopLeft;
}

QVCmColor QVDbTableStyle::color(const wchar_t* cellStyle) const {
  const QVCellStyle* style = impl(this)->getCellStyle(cellStyle);
  return style != nullptr ? style->m_contentFormat.m_textColor : colorOf(QVCmEntityColor::kNone);
}

QVCmColor QVDbTableStyle::backgroundColor(const wchar_t* cellStyle) const {
  const QVCellStyle* style = impl(this)->getCellStyle(cellStyle);
  return style != nullptr ? style->m_fillColor : colorOf(QVCmEntityColor::kNone);
}

double QVDbTableStyle::rotation(const wchar_t* cellStyle) const {
  const QVCellStyle* style = impl(this)->getCellStyle(cellStyle);
  return style != nullptr ? style->m_contentFormat.m_rotation : 0.0;
}

double QVDbTableStyle::margin(QVDB::CellMargin margin, const wchar_t* cellStyle) const {
  const QVCellStyle* style = impl(this)->getCellStyle(cellStyle);
  const int slot = QVCellStyle::marginIndex(margin);
  return style != nullptr && slot >= 0 ? style->m_margins[slot] : 0.0;
}

QVDB::LineWeight QVDbTableStyle::gridLineWeight(QVDB::GridLineType line, const wchar_t* cellStyle) const {
  const QVTableGridLine* grid = gridLineOf(impl(this)->getCellStyle(cellStyle), line);
  return grid != nullptr ? grid->m_lineWeight : kNoLineWeight;
}

QVCmColor QVDbTableStyle::gridColor(QVDB::GridLineType line, const wchar_t* cellStyle) const {
  const QVTableGridLine* grid = gridLineOf(impl(this)->getCellStyle(cellStyle), line);
  return grid != nullptr ? grid->m_color : QVCmColor();
}

QVDB::Visibility QVDbTableStyle::gridVisibility(QVDB::GridLineType line, const wchar_t* cellStyle) const {
  const QVTableGridLine* grid = gridLineOf(impl(this)->getCellStyle(cellStyle), line);
  return grid != nullptr ? grid->m_visibility : QVDB::kVisible;
}

QVDB::GridLineStyle QVDbTableStyle::gridLineStyle(QVDB::GridLineType line, const wchar_t* cellStyle) const {
  const QVTableGridLine* grid = gridLineOf(impl(this)->getCellStyle(cellStyle), line);
  return grid != nullptr ? grid->m_lineStyle : QVDB::kGridLineStyleSingle;
}

QVDbObjectId QVDbTableStyle::gridLinetype(QVDB::GridLineType line, const wchar_t* cellStyle) const {
  const QVTableGridLine* grid = gridLineOf(impl(this)->getCellStyle(cellStyle), line);
  return grid != nullptr ? grid->m_linetypeId : QVDbObjectId();
}

int QVDbTableStyle::cellStyleId(const QVDB::String& cellStyle) const {
  const QVDbTableStyleImpl* data = impl(this);
  const int index = data->findStyle(cellStyle.c_str());
  return index < 0 ? 0 : data->m_tableRows[static_cast<unsigned>(index)].m_id;
}

void QVDbTableStyle::setDatabaseDefaults(QVDbDatabase* db) {
  impl(this)->setDatabaseDefaults(db != nullptr ? db : database());
}

#define QV_NI(SIGNATURE, NAME) \
  SIGNATURE { QV_NOT_IMPLEMENTED(NAME); }

QV_NI(QVDB::ErrorStatus QVDbTableStyle::setTextStyle(QVDbObjectId, int), "setTextStyle")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setTextHeight(double, int), "setTextHeight")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setAlignment(QVDB::CellAlignment, int), "setAlignment")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setColor(const QVCmColor&, int), "setColor")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::getDataType(QVValue::DataType&, QVValue::UnitType&) const, "getDataType")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::getDataType(QVValue::DataType&, QVValue::UnitType&, QVDB::RowType) const,
      "getDataType")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setDataType(QVValue::DataType, QVValue::UnitType), "setDataType")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setDataType(QVValue::DataType, QVValue::UnitType, int), "setDataType")
QV_NI(const wchar_t* QVDbTableStyle::format() const, "format")
QV_NI(const wchar_t* QVDbTableStyle::format(QVDB::RowType) const, "format")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setFormat(const wchar_t*), "setFormat")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setFormat(const wchar_t*, int), "setFormat")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setGridColor(QVCmColor, int, int), "setGridColor")
QV_NI(bool QVDbTableStyle::isRenamable() const, "isRenamable")
QV_NI(QVDB::String QVDbTableStyle::createCellStyle(), "createCellStyle")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::createCellStyle(const wchar_t*), "createCellStyle")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::createCellStyle(const wchar_t*, const wchar_t*), "createCellStyle")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::renameCellStyle(const wchar_t*, const wchar_t*), "renameCellStyle")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::deleteCellStyle(const wchar_t*), "deleteCellStyle")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::copyCellStyle(const wchar_t*, const wchar_t*), "copyCellStyle")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::copyCellStyle(const QVDbTableStyle*, const wchar_t*, const wchar_t*),
      "copyCellStyle")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::getUniqueCellStyleName(const wchar_t*, QVDB::String&) const,
      "getUniqueCellStyleName")
QV_NI(bool QVDbTableStyle::isCellStyleInUse(const wchar_t*) const, "isCellStyleInUse")
QV_NI(int QVDbTableStyle::numCellStyles() const, "numCellStyles")
QV_NI(int QVDbTableStyle::getCellStyles(QVDB::String*&) const, "getCellStyles")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setTextStyle(const QVDbObjectId&, const wchar_t*), "setTextStyle")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setTextHeight(double, const wchar_t*), "setTextHeight")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setAlignment(QVDB::CellAlignment, const wchar_t*), "setAlignment")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setColor(const QVCmColor&, const wchar_t*), "setColor")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setBackgroundColor(const QVCmColor&, const wchar_t*), "setBackgroundColor")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::getDataType(QVValue::DataType&, QVValue::UnitType&, const wchar_t*) const,
      "getDataType")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setDataType(QVValue::DataType, QVValue::UnitType, const wchar_t*),
      "setDataType")
QV_NI(QVDB::String QVDbTableStyle::format(const wchar_t*) const, "format")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setFormat(const wchar_t*, const wchar_t*), "setFormat")
QV_NI(int QVDbTableStyle::cellClass(const wchar_t*) const, "cellClass")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setCellClass(int, const wchar_t*), "setCellClass")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setRotation(double, const wchar_t*), "setRotation")
QV_NI(bool QVDbTableStyle::isMergeAllEnabled(const wchar_t*) const, "isMergeAllEnabled")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::enableMergeAll(bool, const wchar_t*), "enableMergeAll")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setMargin(QVDB::CellMargin, double, const wchar_t*), "setMargin")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setGridLineWeight(QVDB::LineWeight, QVDB::GridLineType, const wchar_t*),
      "setGridLineWeight")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setGridColor(const QVCmColor&, QVDB::GridLineType, const wchar_t*),
      "setGridColor")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setGridVisibility(QVDB::Visibility, QVDB::GridLineType, const wchar_t*),
      "setGridVisibility")
QV_NI(double QVDbTableStyle::gridDoubleLineSpacing(QVDB::GridLineType, const wchar_t*) const,
      "gridDoubleLineSpacing")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setGridDoubleLineSpacing(double, QVDB::GridLineType, const wchar_t*),
      "setGridDoubleLineSpacing")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setGridLineStyle(QVDB::GridLineStyle, QVDB::GridLineType, const wchar_t*),
      "setGridLineStyle")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setGridLinetype(const QVDbObjectId&, QVDB::GridLineType, const wchar_t*),
      "setGridLinetype")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::getGridProperty(QVGridProperty&, QVDB::GridLineType, const wchar_t*) const,
      "getGridProperty")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setGridProperty(const QVGridProperty&, QVDB::GridLineType, const wchar_t*),
      "setGridProperty")
QV_NI(QVDbObjectId QVDbTableStyle::getTemplate() const, "getTemplate")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::getTemplate(QVDbTableTemplate*&, QVDB::OpenMode), "getTemplate")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setTemplate(const QVDbObjectId&, QVDB::MergeCellStyleOption), "setTemplate")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::setTemplate(QVDbTableTemplate*, QVDB::MergeCellStyleOption, QVDbObjectId&),
      "setTemplate")
QV_NI(QVDB::ErrorStatus QVDbTableStyle::removeTemplate(), "removeTemplate")

#undef QV_NI

QVRxClass* QVDbTableStyle::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbTableStyle::pseudoConstructor() { return new QVDbTableStyle; }

void QVDbTableStyle::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbTableStyle::pseudoConstructor, kClassVersion, 0, kProxyFlags,
               kDxfName, kAppName, 0);
}

void QVDbTableStyle::rxInit(void (*)()) { rxInit(); }

void QVDbTableStyle::rxUninit() { deleteQVRxClass(desc()); }
