// The SDK's class-registration call, forwarded to the engine's class
// registry (the facade registers its own classes there too).
#pragma once

#include <QV/Base/RxClass.h>
#include <QV/Wrapper/OdString.h>

using OdRxClass = QVRxClass;
class OdRxObject;

typedef void (*AppNameChangeFuncPtr)(const OdRxClass* classObj, OdString& newAppName, int saveVer);
typedef QVRxObject* (*OdPseudoConstructorType)();
typedef void (*OdRxMemberCollectionConstructorPtr)(void*, void*);

// Registers a class by name; the name must not be registered yet (the
// registry then logs and throws). The application-name callback, the
// member-collection builder and the user data have no counterpart in the
// registry: they are remembered, per class, for whoever asks.
OdRxClass* newOdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType constructor, int dwgVer,
                        int maintVer, int proxyFlags, const OdString& dxfName, const OdString& appName,
                        AppNameChangeFuncPtr appNameChange, int customFlags,
                        OdRxMemberCollectionConstructorPtr memberBuilder = nullptr, void* userData = nullptr);

// The callback given at registration, null for none or an unknown class.
AppNameChangeFuncPtr appNameChangeCallback(const OdRxClass* cls);
// Removes a class newOdRxClass registered.
void deleteOdRxClass(OdRxClass* cls);
