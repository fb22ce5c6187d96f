#include <QV/Db/FileSecurity.h>

#include <QV/Base/Hooks.h>

QVDbFileSecurity::~QVDbFileSecurity() = default;

void QVDbFileSecurity::InitSecurity() { QV_NOT_IMPLEMENTED("InitSecurity"); }

void QVDbFileSecurity::DecryptData(QVDB::BinaryData&) { QV_NOT_IMPLEMENTED("DecryptData"); }

void QVDbFileSecurity::EncryptData(QVDB::BinaryData&) { QV_NOT_IMPLEMENTED("EncryptData"); }
