#include <QV/Db/DbFileDependency.h>

QVDbFileDependency::QVDbFileDependency() = default;

QVDbFileDependency::QVDbFileDependency(const QVDB::String feature) : m_feature(feature) {}

void QVDbFileDependency::setFileName(const QVDB::String name, QVDbDatabase* database, bool keepMark) {
  if (name.isEmpty() && m_fileName.isEmpty())
    return;
  if (database != nullptr || !keepMark)
    m_created = true;
  m_fileName = name;
}

void QVDbFileDependency::subClose(QVDbDatabase*) {
  if (!m_created && !m_fileName.isEmpty())
    m_created = true;
}

void QVDbFileDependency::subErase(bool erasing, QVDbDatabase* database) {
  if (database != nullptr && !m_fileName.isEmpty())
    m_created = !erasing;
}

bool QVDbFileDependency::isDependencyCreated() const { return m_created; }

const QVDB::String& QVDbFileDependency::fileName() const { return m_fileName; }

const QVDB::String& QVDbFileDependency::feature() const { return m_feature; }
