// DimStyleRef: the implementation base of objects styled by a dimension
// style (dimensions, leaders, tolerance frames). A DWG writer that clones
// such an object takes along the objects its own overrides refer to; a save
// gives it a style the file holds.
#pragma once

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "Dimensions/DimensionInfo.h"

#include <stdexcept>

template <class Base>
class DimStyleRef : public Base {
 public:
  using Base::Base;

  // For each group code from `first` to `last`, the id of the object's own
  // override, when it names an object of its database, as a hard-pointer
  // reference of `filer`. An override that does not convert is skipped.
  void processOverrideReferences(QVDbDwgFiler* filer, int first, int last) const {
    const QVDbObject* object = this->getObject();
    if (object == nullptr || filer == nullptr)
      return;
    for (int code = first; code <= last; ++code) {
      try {
        resbuf* raw = nullptr;
        const resbuf* item = QVDimOverrides::getDimVar(object, code, raw);
        const ResBufChain chain(raw);
        if (item != nullptr) {
          const QVDbObjectId id = ResBufHelper::getObjectId(item, object->database());
          if (!id.isNull())
            filer->addReference(id, QVDB::kHardPointerRef);
        }
      } catch (const std::exception&) {
        // The code is skipped.
      }
    }
  }

  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override {
    QVDbDimStyleTableRecordImpl::takeStyleTheFileHolds(object, styleReference(), type == QVDB::kDwg);
    Base::convertOnSave(object, type, version);
  }

 protected:
  // The style the object names.
  virtual QVDbHardPointerId& styleReference() = 0;
};
