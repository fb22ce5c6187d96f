// The engine's start-up: describes every runtime class of the database
// library in the class registry, once per process, attaches the built-in
// protocol extensions and fills the system-variable dictionary. Nothing of
// the library is usable before it has run.
//
// Classes whose objects the engine does not build yet are described all the
// same (name, parent, DWG type, DXF name) so that the registry knows every
// class; such a description makes no objects, and the readers keep the
// records of its class as they would without it.
#pragma once

class QVDbObjectId;
class QVRxClass;
class QVRxDictionary;

// Registers the classes in their fixed order, every class after its parent,
// then builds the system-variable dictionary; a second call does nothing. A
// class a program registered before keeps its registration. The library
// runs it itself when it is loaded; calling it again is harmless.
void initApp();
// Gives the field engine one more evaluator loader (start-up gives it its
// one loader already).
void initFieldEngine();
// Empties the system registry (releaseSysRegistry); the classes stay.
void uninitApp();
// Deletes every object the system registry holds, the objects of a
// dictionary before the dictionary; the registry itself stays, empty.
void releaseSysRegistry();
// The process-wide registry of start-up objects ("QVDB_SYSVARDICT", ...).
QVRxDictionary* qvrxSysRegistry();
// The dictionary "QVDB_SETVARDICT" of the registry, made empty on first use;
// null when the registry holds something else under that key.
QVRxDictionary* qvrxSetVar();

// True for a class that start-up describes but whose objects the engine
// does not build yet (also for a class record of a drawing of that name):
// readers keep such records as they are, and writers leave out objects of
// such a class, whose data could not be read back.
bool isPlaceholderClass(const QVRxClass* cls);

// Not implemented.
void qvdbIsPersistentReactor(const QVDbObjectId* id);
void qvdbPersistentReactorObjectId(const QVDbObjectId* id);
