// A record opened for reading through the facade, as its most derived
// wrapper; null for an invalid id or one that does not open.
#pragma once

#include <QV/Wrapper/OdDbObject.h>
#include <QV/Wrapper/OdDbObjectId.h>

#include <exception>

inline OdDbObjectPtr OpenForRead(const OdDbObjectId& id) {
  if (!id.isValid())
    return OdDbObjectPtr();
  try {
    return id.openObject(OdDb::kForRead);
  } catch (const std::exception&) {
    return OdDbObjectPtr();
  }
}
