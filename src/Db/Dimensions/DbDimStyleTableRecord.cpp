#include <QV/Db/DbDimStyleTableRecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/DbDimStyleTableRecordImpl.h"

namespace {

constexpr unsigned short kDwgType = 69;

}  // namespace

QVDbDimStyleTableRecord::QVDbDimStyleTableRecord() : QVDbSymbolTableRecord(new QVDbDimStyleTableRecordImpl) {}

QVDbDimStyleTableRecord::~QVDbDimStyleTableRecord() = default;

QVRxObject* QVDbDimStyleTableRecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDimStyleTableRecord*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTableRecord::queryX(protocol);
}

QVRxClass* QVDbDimStyleTableRecord::isA() const { return desc(); }

QVDbObjectId QVDbDimStyleTableRecord::dimtxsty() const {
  return QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimtxsty;
}

void QVDbDimStyleTableRecord::setDimtxsty(QVDbObjectId id) {
  QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimtxsty = QVDbHardPointerId(id);
}

QVCmColor QVDbDimStyleTableRecord::dimclrd() const { return QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimclrd; }

void QVDbDimStyleTableRecord::setDimclrd(QVCmColor color) {
  QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimclrd = color;
}

QVCmColor QVDbDimStyleTableRecord::dimclrt() const { return QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimclrt; }

void QVDbDimStyleTableRecord::setDimclrt(QVCmColor color) {
  QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimclrt = color;
}

QVDB::LineWeight QVDbDimStyleTableRecord::dimlwd() const {
  return QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimlwd;
}

void QVDbDimStyleTableRecord::setDimlwd(QVDB::LineWeight weight) {
  QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimlwd = weight;
}

double QVDbDimStyleTableRecord::dimscale() const { return QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimscale; }

void QVDbDimStyleTableRecord::setDimscale(double scale) {
  QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimscale = scale;
}

double QVDbDimStyleTableRecord::dimtxt() const { return QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimtxt; }

void QVDbDimStyleTableRecord::setDimtxt(double height) {
  QVDbDimStyleTableRecordImpl::getImpl(this)->m_dimtxt = height;
}

QVRxClass* QVDbDimStyleTableRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbDimStyleTableRecord::pseudoConstructor() { return new QVDbDimStyleTableRecord; }
