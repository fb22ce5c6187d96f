#include <QV/Db/DbFormattedTableData.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Table/DbFormattedTableDataImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbFormattedTableData";
constexpr QVDB::AcDbDwgVersion kClassVersion = QVDB::kDHL_1021;
constexpr auto kMaintenanceVersion = static_cast<QVDB::MaintenanceReleaseVersion>(25);
constexpr int kProxyFlags = 0x480;

QVDbFormattedTableDataImpl* implOf(const QVDbFormattedTableData* data) {
  return QVDbFormattedTableDataImpl::getImpl(data);
}

}  // namespace

QVDbFormattedTableData::QVDbFormattedTableData() : QVDbLinkedTableData(new QVDbFormattedTableDataImpl) {}

QVDbFormattedTableData::QVDbFormattedTableData(QVDbObjectImpl* impl) : QVDbLinkedTableData(impl) {}

QVDbFormattedTableData::~QVDbFormattedTableData() = default;

QVRxObject* QVDbFormattedTableData::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbFormattedTableData*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbLinkedTableData::queryX(protocol);
}

QVRxClass* QVDbFormattedTableData::isA() const { return desc(); }

QVDB::ErrorStatus QVDbFormattedTableData::dxfInFields(QVDbDxfFiler* filer) {
  return implOf(this)->dxfInFields(filer);
}

QVDB::ErrorStatus QVDbFormattedTableData::merge(const QVCellRange& range) { return implOf(this)->merge(range); }

bool QVDbFormattedTableData::isMerged(int row, int column) const { return implOf(this)->isMerged(row, column); }

QVCellRange QVDbFormattedTableData::getMergeRange(int row, int column) const {
  return implOf(this)->getMergeRange(row, column);
}

bool QVDbFormattedTableData::isFormatEditable(int row, int column) const {
  return implOf(this)->isFormatEditable(row, column, false);
}

double QVDbFormattedTableData::rotation(int row, int column) const { return implOf(this)->rotation(row, column, 0); }

double QVDbFormattedTableData::rotation(int row, int column, int content) const {
  return implOf(this)->rotation(row, column, content);
}

QVDB::ErrorStatus QVDbFormattedTableData::setRotation(int row, int column, double value) {
  QV_ASSERT(row != -1 && column != -1);
  return implOf(this)->setRotation(row, column, 0, value);
}

QVDB::ErrorStatus QVDbFormattedTableData::setRotation(int row, int column, int content, double value) {
  return implOf(this)->setRotation(row, column, content, value);
}

double QVDbFormattedTableData::scale(int row, int column) const { return implOf(this)->scale(row, column, 0); }

double QVDbFormattedTableData::scale(int row, int column, int content) const {
  return implOf(this)->scale(row, column, content);
}

QVDB::ErrorStatus QVDbFormattedTableData::setScale(int row, int column, double value) {
  return implOf(this)->setScale(row, column, 0, value);
}

QVDB::ErrorStatus QVDbFormattedTableData::setScale(int row, int column, int content, double value) {
  return implOf(this)->setScale(row, column, content, value);
}

bool QVDbFormattedTableData::isAutoScale(int row, int column) const {
  return implOf(this)->isAutoScale(row, column, 0);
}

bool QVDbFormattedTableData::isAutoScale(int row, int column, int content) const {
  return implOf(this)->isAutoScale(row, column, content);
}

QVDB::ErrorStatus QVDbFormattedTableData::setAutoScale(int row, int column, bool value) {
  return implOf(this)->setAutoScale(row, column, 0, value);
}

QVDB::ErrorStatus QVDbFormattedTableData::setAutoScale(int row, int column, int content, bool value) {
  return implOf(this)->setAutoScale(row, column, content, value);
}

QVDB::CellAlignment QVDbFormattedTableData::alignment(int row, int column) const {
  return implOf(this)->alignment(row, column);
}

QVDB::ErrorStatus QVDbFormattedTableData::setAlignment(int row, int column, QVDB::CellAlignment value) {
  return implOf(this)->setAlignment(row, column, value);
}

QVCmColor QVDbFormattedTableData::contentColor(int row, int column) const {
  return implOf(this)->contentColor(row, column, 0);
}

QVCmColor QVDbFormattedTableData::contentColor(int row, int column, int content) const {
  return implOf(this)->contentColor(row, column, content);
}

QVDB::ErrorStatus QVDbFormattedTableData::setContentColor(int row, int column, const QVCmColor& color) {
  return implOf(this)->setContentColor(row, column, 0, color);
}

QVDbObjectId QVDbFormattedTableData::textStyle(int row, int column) const {
  return implOf(this)->textStyle(row, column, 0);
}

QVDbObjectId QVDbFormattedTableData::textStyle(int row, int column, int content) const {
  return implOf(this)->textStyle(row, column, content);
}

QVDB::ErrorStatus QVDbFormattedTableData::setTextStyle(int row, int column, const QVDbObjectId& id) {
  return implOf(this)->setTextStyle(row, column, 0, id);
}

QVDB::ErrorStatus QVDbFormattedTableData::setTextStyle(int row, int column, int content, const QVDbObjectId& id) {
  return implOf(this)->setTextStyle(row, column, content, id);
}

double QVDbFormattedTableData::textHeight(int row, int column) const {
  return implOf(this)->textHeight(row, column, 0);
}

double QVDbFormattedTableData::textHeight(int row, int column, int content) const {
  return implOf(this)->textHeight(row, column, content);
}

QVDB::ErrorStatus QVDbFormattedTableData::setTextHeight(int row, int column, double value) {
  QV_ASSERT(row != -1 && column != -1);
  return implOf(this)->setTextHeight(row, column, value);
}

QVDB::ErrorStatus QVDbFormattedTableData::setTextHeight(int row, int column, int content, double value) {
  return implOf(this)->setTextHeight(row, column, content, value);
}

QVCmColor QVDbFormattedTableData::backgroundColor(int row, int column) const {
  return implOf(this)->backgroundColor(row, column);
}

QVDB::ErrorStatus QVDbFormattedTableData::setBackgroundColor(int row, int column, const QVCmColor& color) {
  return implOf(this)->setBackgroundColor(row, column, color);
}

QVDB::CellContentLayout QVDbFormattedTableData::contentLayout(int row, int column) const {
  return implOf(this)->contentLayout(row, column);
}

QVDB::FlowDirection QVDbFormattedTableData::flowDirection() const { return implOf(this)->flowDirection(); }

QVDB::ErrorStatus QVDbFormattedTableData::setFlowDirection(QVDB::FlowDirection direction) {
  return implOf(this)->setFlowDirection(direction);
}

double QVDbFormattedTableData::margin(int row, int column, QVDB::CellMargin margin) const {
  return implOf(this)->margin(row, column, margin);
}

QVDB::ErrorStatus QVDbFormattedTableData::setMargin(int row, int column, QVDB::CellMargin margin, double value) {
  return implOf(this)->setMargin(row, column, margin, value);
}

int QVDbFormattedTableData::getOverride(int row, int column, int content) const {
  return implOf(this)->getOverride(row, column, content);
}

QVDB::ErrorStatus QVDbFormattedTableData::setFieldId(int row, int column, const QVDbObjectId& id,
                                                     QVDB::CellOption option) {
  return implOf(this)->setFieldId(row, column, id, option);
}

QVDB::GridLineStyle QVDbFormattedTableData::gridLineStyle(int row, int column, QVDB::GridLineType type) const {
  return implOf(this)->gridLineStyle(row, column, type);
}

QVDB::LineWeight QVDbFormattedTableData::gridLineWeight(int row, int column, QVDB::GridLineType type) const {
  return implOf(this)->gridLineWeight(row, column, type);
}

QVDB::ErrorStatus QVDbFormattedTableData::setGridLineWeight(int row, int column, QVDB::GridLineType types,
                                                            QVDB::LineWeight weight) {
  return implOf(this)->setGridLineWeight(row, column, types, weight);
}

QVDbObjectId QVDbFormattedTableData::gridLinetype(int row, int column, QVDB::GridLineType type) const {
  return implOf(this)->gridLinetype(row, column, type);
}

QVCmColor QVDbFormattedTableData::gridColor(int row, int column, QVDB::GridLineType type) const {
  return implOf(this)->gridColor(row, column, type);
}

QVDB::ErrorStatus QVDbFormattedTableData::setGridColor(int row, int column, QVDB::GridLineType types,
                                                       const QVCmColor& color) {
  return implOf(this)->setGridColor(row, column, types, color);
}

QVDB::Visibility QVDbFormattedTableData::gridVisibility(int row, int column, QVDB::GridLineType type) const {
  return implOf(this)->gridVisibility(row, column, type);
}

QVDB::ErrorStatus QVDbFormattedTableData::setGridVisibility(int row, int column, QVDB::GridLineType types,
                                                            QVDB::Visibility visibility) {
  return implOf(this)->setGridVisibility(row, column, types, visibility);
}

int QVDbFormattedTableData::getOverride(int row, int column, QVDB::GridLineType type) const {
  return implOf(this)->getOverride(row, column, type);
}

// --- not implemented

QVDB::ErrorStatus QVDbFormattedTableData::setGridLineStyle(int, int, QVDB::GridLineType, QVDB::GridLineStyle) {
  QV_NOT_IMPLEMENTED("setGridLineStyle");
}
QVDB::ErrorStatus QVDbFormattedTableData::setGridLinetype(int, int, QVDB::GridLineType, const QVDbObjectId&) {
  QV_NOT_IMPLEMENTED("setGridLinetype");
}
double QVDbFormattedTableData::gridDoubleLineSpacing(int, int, QVDB::GridLineType) const {
  QV_NOT_IMPLEMENTED("gridDoubleLineSpacing");
}
QVDB::ErrorStatus QVDbFormattedTableData::setGridDoubleLineSpacing(int, int, QVDB::GridLineType, double) {
  QV_NOT_IMPLEMENTED("setGridDoubleLineSpacing");
}

QVDB::ErrorStatus QVDbFormattedTableData::insertRowAndInherit(int, int, int) {
  QV_NOT_IMPLEMENTED("insertRowAndInherit");
}
QVDB::ErrorStatus QVDbFormattedTableData::insertColumnAndInherit(int, int, int) {
  QV_NOT_IMPLEMENTED("insertColumnAndInherit");
}
QVDB::ErrorStatus QVDbFormattedTableData::unmerge(const QVCellRange&) { QV_NOT_IMPLEMENTED("unmerge"); }
QVDB::ErrorStatus QVDbFormattedTableData::setContentColor(int, int, int, const QVCmColor&) {
  QV_NOT_IMPLEMENTED("setContentColor");
}
QVDB::ErrorStatus QVDbFormattedTableData::setContentLayout(int, int, QVDB::CellContentLayout) {
  QV_NOT_IMPLEMENTED("setContentLayout");
}
bool QVDbFormattedTableData::isMergeAllEnabled(int, int) const { QV_NOT_IMPLEMENTED("isMergeAllEnabled"); }
QVDB::ErrorStatus QVDbFormattedTableData::enableMergeAll(int, int, bool) { QV_NOT_IMPLEMENTED("enableMergeAll"); }
QVDB::ErrorStatus QVDbFormattedTableData::getGridProperty(int, int, QVDB::GridLineType, QVGridProperty&) const {
  QV_NOT_IMPLEMENTED("getGridProperty");
}
QVDB::ErrorStatus QVDbFormattedTableData::setGridProperty(int, int, QVDB::GridLineType, const QVGridProperty&) {
  QV_NOT_IMPLEMENTED("setGridProperty");
}
QVDB::ErrorStatus QVDbFormattedTableData::setGridProperty(const QVCellRange&, QVDB::GridLineType,
                                                          const QVGridProperty&) {
  QV_NOT_IMPLEMENTED("setGridProperty");
}
QVDB::ErrorStatus QVDbFormattedTableData::setOverride(int, int, int, QVDB::CellProperty) {
  QV_NOT_IMPLEMENTED("setOverride");
}
QVDB::ErrorStatus QVDbFormattedTableData::setOverride(int, int, QVDB::GridLineType, QVDB::GridProperty) {
  QV_NOT_IMPLEMENTED("setOverride");
}
QVDB::ErrorStatus QVDbFormattedTableData::removeAllOverrides(int, int) { QV_NOT_IMPLEMENTED("removeAllOverrides"); }
QVDB::ErrorStatus QVDbFormattedTableData::setFieldId(int, int, int, const QVDbObjectId&, QVDB::CellOption) {
  QV_NOT_IMPLEMENTED("setFieldId");
}

QVRxClass* QVDbFormattedTableData::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbFormattedTableData::pseudoConstructor() { return new QVDbFormattedTableData; }

void QVDbFormattedTableData::rxInit() {
  newQVRxClass(kClassName, QVDbLinkedTableData::desc(), &QVDbFormattedTableData::pseudoConstructor, kClassVersion,
               kMaintenanceVersion, kProxyFlags, L"", L"", 0);
}

void QVDbFormattedTableData::rxInit(void (*)()) { rxInit(); }

void QVDbFormattedTableData::rxUninit() { deleteQVRxClass(desc()); }
