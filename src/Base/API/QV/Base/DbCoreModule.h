// The class registry: every runtime class description of the engine, by name
// and, for the built-in DWG classes, by DWG object type. It also keeps the
// system registry dictionary of process-wide objects.
//
// The registry is created when the library loads and lives to the end of the
// process. Classes register at start-up, from the libraries' load-time code,
// and are only read afterwards; nothing is locked.
#pragma once

#include <QV/Base/DwgVersion.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/String.h>

#include <map>

class QVRxDictionary;

class QVDbCoreModule {
 public:
  using ClassMapStatic = std::map<unsigned short, QVRxClass>;
  using ClassMapDynamic = std::map<QVDB::String, QVRxClass>;

  // Registers a built-in DWG class under its type and its name: two
  // descriptions of equal content, one in each map. Throws logic_error
  // "Double insert in classMap<type>" for a known type (nothing changes), and
  // "Double insert in classMap" for a known name, after logging it; the type
  // entry then stays. Returns the description of the type map.
  static QVRxClass* initEntry(unsigned short type, QVRxClass* parent, QVPseudoConstructor pseudoConstructor,
                              const QVDB::String& name, const QVDB::String& dxfName,
                              QVDB::AcDbDwgVersion dwgVersion, QVDB::MaintenanceReleaseVersion maintenance,
                              unsigned proxyFlags, unsigned classFlags);
  // Registers a class by name only; a known name logs and throws as above.
  static QVRxClass* newQVRxClass(const QVDB::String& name, QVRxClass* parent, QVPseudoConstructor pseudoConstructor,
                                 int dwgVersion, int maintenance, int proxyFlags, const QVDB::String& dxfName,
                                 const QVDB::String& appName, int classFlags);

  // Null (and a logged line) when the class is not registered.
  static QVRxClass* classMapDesc(unsigned short type);
  static QVRxClass* classMapDesc(const QVDB::String& name);
  static unsigned classMapDescSize();
  // Whether a class of that name is registered; logs nothing.
  static bool isRegistered(const QVDB::String& name);

  // By the class's name, over the type map: 0 or false for a class
  // registered by name only.
  static unsigned short getDwgType(QVRxClass* cls);
  static bool hasClass(const QVRxClass* cls);

  // Removes and destroys the name map's description of the class's name.
  static void deleteQVRxClass(QVRxClass* cls);
  // Removes what initEntry registered for the type: its description in the
  // type map and the one of its name in the name map. An unknown type
  // changes nothing.
  static void uninitEntry(unsigned short type);

  static QVRxDictionary* sysRegistry();
  // Every class registered by name, in name order, for those that build
  // maps of their own over the registry.
  static const ClassMapDynamic& classesByName() { return classMapDynamic(); }

 private:
  static ClassMapStatic& classMapStatic();
  static ClassMapDynamic& classMapDynamic();
  static QVRxDictionary& sysRegistryDict();
};

// The registry's operations for the other libraries, one to one.
QVRxClass* initEntry(unsigned short type, QVRxClass* parent, QVPseudoConstructor pseudoConstructor,
                     const QVDB::String& name, const QVDB::String& dxfName, QVDB::AcDbDwgVersion dwgVersion,
                     QVDB::MaintenanceReleaseVersion maintenance, unsigned proxyFlags, unsigned classFlags);
QVRxClass* newQVRxClass(const QVDB::String& name, QVRxClass* parent, QVPseudoConstructor pseudoConstructor,
                        int dwgVersion, int maintenance, int proxyFlags, const QVDB::String& dxfName,
                        const QVDB::String& appName, int classFlags);
QVRxClass* dwgClassMapDesc(unsigned short type);
QVRxClass* dwgClassMapDesc(const QVDB::String& name);
unsigned dwgClassMapDescSize();
unsigned short getDwgType(QVRxClass* cls);
bool hasClass(QVRxClass* cls);
void deleteQVRxClass(QVRxClass* cls);
void uninitEntry(unsigned short type);
