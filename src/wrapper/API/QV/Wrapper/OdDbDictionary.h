// OdDbDictionary: the facade's wrapper of the engine's QVDbDictionary.
#pragma once

#include <QV/Wrapper/OdDbObject.h>
#include <QV/Wrapper/OdResult.h>

class OdDbDictionaryIterator;

class OdDbDictionary : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbDictionary, OdDbObject)

 public:
  unsigned int numEntries() const;
  bool has(const OdString& name) const;
  // The entry's id, null when there is none; `status` receives the engine's
  // status number when given.
  OdDbObjectId getAt(const OdString& name, OdResult* status = nullptr) const;
  // Adds or replaces the entry; its id.
  OdDbObjectId setAt(const OdString& name, OdDbObject* object);
  OdSmartPtr<OdDbDictionaryIterator> newIterator() const;
};

using OdDbDictionaryPtr = OdSmartPtr<OdDbDictionary>;
