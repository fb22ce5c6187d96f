#include <QV/Wrapper/OdDbMInsertBlock.h>

#include <QV/Db/DbMInsertBlock.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbMInsertBlock, QVDbMInsertBlock)

namespace {

QVDbMInsertBlock* engineOf(const OdDbMInsertBlock* insert) {
  return facade::engineAs<QVDbMInsertBlock>(insert->engineObject());
}

}  // namespace

std::uint16_t OdDbMInsertBlock::columns() const { return engineOf(this)->columns(); }
double OdDbMInsertBlock::columnSpacing() const { return engineOf(this)->columnSpacing(); }
std::uint16_t OdDbMInsertBlock::rows() const { return engineOf(this)->rows(); }
double OdDbMInsertBlock::rowSpacing() const { return engineOf(this)->rowSpacing(); }
