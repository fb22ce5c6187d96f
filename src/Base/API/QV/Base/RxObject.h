// QVRxObject: the root of every engine class. It carries no reference count:
// whoever creates an engine object owns it.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/XmlIO/IXmlDump.h>

class QVRxClass;

class QVRxObject : public IXmlDump {
 public:
  QVRxObject() = default;
  ~QVRxObject() override = default;

  // Writes the comment "QVRxObject".
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The object itself for its own class, else the nearest protocol extension
  // up the class chain; null here, at the end of that chain.
  virtual QVRxObject* queryX(const QVRxClass* protocol) const;
  virtual QVRxClass* isA() const;
  // Throws logic_error "eNotApplicable" unless a class supports copying;
  // classes that do report their status.
  virtual QVDB::ErrorStatus copyFrom(const QVRxObject* source);

  static QVRxClass* desc();
  // False for an object whose class is not described.
  bool isKindOf(QVRxClass* cls) const;
};
