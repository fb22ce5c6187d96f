// QVDbStub: the database's record of one object, behind every object id. The
// database library implements it and owns every stub; an id never frees one.
#pragma once

#include <QV/Base/DbHandle.h>

class QVDbDatabase;
class QVDbObject;
class QVDbObjLoader;
class QVRxObject;

class QVDbStub {
 public:
  // Bits of the flags word that the runtime base reads.
  enum : unsigned {
    kErased = 0x2,
    kLoading = 0x8,
    kRedirected = 0x100,
    kErasedPermanently = 0x10000000,
    kLeftOnDisk = 0x20000000,
  };

  virtual ~QVDbStub() = default;

  virtual QVDbDatabase* database() const = 0;
  // Valid as long as the stub.
  virtual const QVDbHandle& getHandle() const = 0;
  virtual QVDbHandle handle() const = 0;
  // Runs a pending delayed load first (flag kLeftOnDisk), so that the object
  // is read from the drawing on first use; null when there is no object.
  virtual QVRxObject* getObject() = 0;
  virtual void setObject(QVRxObject* object) = 0;
  virtual QVDbStub* Owner() = 0;
  virtual const QVDbStub* Owner() const = 0;
  virtual void SetOwner(QVDbStub* owner) = 0;
  // The owner's stub; null when the object has no owner.
  virtual QVDbStub* OwnerId() const = 0;
  // True when the stub has neither an object nor a delayed loader.
  virtual bool IsNull() const = 0;
  // True when any bit of `mask` is set.
  virtual bool Flags(unsigned mask) const = 0;
  // The bits of `mask` take their values from `value`; returns the old flags.
  virtual unsigned SetFlags(unsigned value, unsigned mask) = 0;
  virtual void bindObject(QVDbObject* object) = 0;
  virtual void erasePermanently() = 0;
  // The stub owns the loader from then on.
  virtual void setLoader(QVDbObjLoader* loader) = 0;

  // Data of the stub by kind. Only the redirection form exists, and it is
  // not implemented.
  template <class T>
  bool getData(unsigned kind, T& out, bool create);
};

template <>
bool QVDbStub::getData<const QVDbStub*>(unsigned kind, const QVDbStub*& out, bool create);
