// QVDbDictionaryIterator: walks the slots of a dictionary in insertion order,
// removed entries included (an empty name and a null id). The caller deletes
// it; adding an entry to the dictionary invalidates it.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/OpenMode.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>

class QVDbObject;

class QVDbDictionaryIterator : public QVRxObject {
 public:
  ~QVDbDictionaryIterator() override = default;

  // The iterator has no class of its own: null.
  static QVRxClass* desc() { return nullptr; }
  QVRxClass* isA() const override { return nullptr; }
  // Not implemented.
  QVRxObject* queryX(const QVRxClass* protocol) const override;

  // The current slot's key, valid until the dictionary changes.
  virtual const wchar_t* name() const = 0;
  // False for a removed entry's slot, leaving `name` as it is.
  virtual bool name(QVDB::String& name) const = 0;
  // eNullHandle for a removed entry's slot; throws logic_error "File needs
  // recovery." for an id without object.
  virtual QVDB::ErrorStatus getObject(QVDbObject*& object, QVDB::OpenMode mode) = 0;
  virtual QVDbObjectId objectId() const = 0;
  virtual bool done() const = 0;
  // Returns done().
  virtual bool next() = 0;
  // The first slot holding the id becomes current; false when there is none.
  virtual bool setPosition(QVDbObjectId id) = 0;
};
