/*
 * Keeps one block of binary data that callers replace whole or fetch as a returned value, and
 * notes once a block has been set.
 */
#include <QV/Db/DbTraceStorage.h>

#include <QV/Base/Hooks.h>

QvDbTraceStorage::~QvDbTraceStorage() = default;

QVDB::BinaryData QvDbTraceStorage::getTraceStorageData() const { return m_data; }

void QvDbTraceStorage::setTraceStorageData(const QVDB::BinaryData& data) {
  // QVArray's assignment copies first, so setting from itself keeps them.
  m_data = data;
  m_set = true;
}

void QvDbTraceStorage::setTraceStorageData(const QVDB::String&) { QV_NOT_IMPLEMENTED("setTraceStorageData"); }

bool QvDbTraceStorage::isModified() const { QV_NOT_IMPLEMENTED("isModified"); }
