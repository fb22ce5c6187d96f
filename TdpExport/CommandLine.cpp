/*
 * Holds argument values in a hash for lookup and their names in a separate list, because a QHash
 * has no order to rely on. Both output forms walk that list and fetch the values by name. A bare
 * switch is stored as a name with an empty value, so it prints the same as a name set to empty
 * text.
 */
#include "QV/TdpExport/CommandLine.h"

QString CommandLine::GetKeyValue(const QString& name) const {
  return m_keyValueMap.value(name);
}

QString CommandLine::GetKeyValue(const QString& name, const QString& fallback) const {
  return m_keyValueMap.value(name, fallback);
}

void CommandLine::AppendArgument(const QString& name) {
  AppendArgument(name, QString());
}

void CommandLine::AppendArgument(const QString& name, const QString& value) {
  // Tested before the insert, since afterwards the name would be found and its place in the order
  // lost.
  if (!m_keyValueMap.contains(name))
    m_keyOrder.append(name);
  m_keyValueMap.insert(name, value);
}

void CommandLine::AppendArgument(const QString& name, const QString& valuePart1,
                                 const QString& valuePart2, QChar partsOfValueDelimiter) {
  AppendArgument(name, valuePart1 + partsOfValueDelimiter + valuePart2);
}

QStringList CommandLine::GetArguments() const {
  QStringList arguments;
  for (const QString& name : m_keyOrder) {
    const QString value = m_keyValueMap.value(name);
    arguments.append(value.isEmpty() ? QLatin1Char('-') + name
                                     : QLatin1Char('-') + name + QLatin1Char('=') + value);
  }
  return arguments;
}

std::wstring CommandLine::GetWstring() const {
  QString line = QLatin1Char('"') + m_appFullFilename + QLatin1Char('"');
  for (const QString& name : m_keyOrder) {
    const QString value = m_keyValueMap.value(name);
    line += QLatin1String(" -") + name;
    if (value.isEmpty())
      continue;
    line += QLatin1Char('=');
    line += value.contains(QLatin1Char(' ')) ? QLatin1Char('"') + value + QLatin1Char('"') : value;
  }
  return line.toStdWString();
}
