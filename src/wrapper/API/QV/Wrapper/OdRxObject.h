// OdRxObject: the root of the facade's classes. Every facade object is an
// engine runtime object too and points at one engine object that it does not
// own; runtime-class questions are answered by that engine object.
#pragma once

#include <QV/Base/RxObject.h>
#include <QV/Wrapper/OdSmartPtr.h>

class OdRxObject : public QVRxObject {
 public:
  // Makes the pool when there is none and wraps a new empty engine object.
  OdRxObject();
  explicit OdRxObject(QVRxObject* object) : m_object(object) {}
  ~OdRxObject() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  using QVRxObject::copyFrom;
  virtual QVDB::ErrorStatus copyFrom(const OdRxObject* source);

  bool isKindOf(const QVRxClass* cls) const;

  static QVRxClass* desc();
  static OdSmartPtr<OdRxObject> cast(const OdRxObject* object);
  static void rxInit();
  static void rxUninit();

  // The wrapped engine object.
  QVRxObject* engineObject() const { return m_object; }

 protected:
  QVRxObject* m_object;
};

using OdRxObjectPtr = OdSmartPtr<OdRxObject>;

// A wrapper class's constructor from an engine object and its static trio;
// the trio is defined in the class's source with the matching definition
// macro of impl1/WrapperDefinition.h.
#define OD_WRAPPER_CONSTRUCTOR(Cls, Base) \
 public:                                  \
  explicit Cls(QVRxObject* object) : Base(object) {}

#define OD_WRAPPER_STATICS(Cls)                       \
 public:                                              \
  static OdSmartPtr<Cls> createObject();              \
  static OdSmartPtr<Cls> cast(const OdRxObject* object); \
  static QVRxClass* desc();

#define OD_WRAPPER_CLASS(Cls, Base) \
  OD_WRAPPER_CONSTRUCTOR(Cls, Base) \
  OD_WRAPPER_STATICS(Cls)
