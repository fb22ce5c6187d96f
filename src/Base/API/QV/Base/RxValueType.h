// QVRxValueType: the type of a runtime value, itself a runtime class
// description. There is one process-wide type object per type, made on first
// use through Desc<T>::value(); each also leaves a description of its name in
// the class registry.
#pragma once

#include <QV/Base/RxClass.h>
#include <QV/Base/String.h>

class IQVRxNonBlittableType;
class QVRxMemberCollectionConstructor;

class QVRxValueType : public QVRxClass {
 public:
  enum StringFormat : int {
    kStringFormatGlobal = 0,
    kStringFormatLocal = 1,
  };

  // The member-collection arguments are accepted and not used. A name that
  // is already registered throws the registry's "Double insert in classMap".
  QVRxValueType(const wchar_t* name, unsigned size, QVRxMemberCollectionConstructor* memberConstruct,
                void* userData);
  ~QVRxValueType() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Null for a type whose values are plain bytes.
  virtual const IQVRxNonBlittableType* nonBlittable() const;
  virtual QVDB::String subToString(const void* value, StringFormat format) const = 0;
  virtual bool subEqualTo(const void* a, const void* b) const = 0;

  bool isBlittable() const { return nonBlittable() == nullptr; }
  // The size of a value in bytes.
  unsigned size() const { return m_size; }

  // The type object of T, for void and the plain fixed-size types.
  template <class T>
  struct Desc {
    static const QVRxValueType& value();
    // Unregisters and deletes the type object; the next value() makes it anew.
    static void del();
  };

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();

 private:
  unsigned m_size;
};

extern template struct QVRxValueType::Desc<void>;
extern template struct QVRxValueType::Desc<bool>;
extern template struct QVRxValueType::Desc<short>;
extern template struct QVRxValueType::Desc<unsigned short>;
extern template struct QVRxValueType::Desc<int>;
extern template struct QVRxValueType::Desc<unsigned int>;
extern template struct QVRxValueType::Desc<long>;
extern template struct QVRxValueType::Desc<unsigned long>;
extern template struct QVRxValueType::Desc<long long>;
extern template struct QVRxValueType::Desc<unsigned long long>;
extern template struct QVRxValueType::Desc<double>;
