// The command line of one program run: the program's path and its arguments
// by name, each a bare switch or a name with a value.
#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

#include <string>

class CommandLine {
 public:
  using KeyValueMap = QHash<QString, QString>;

  CommandLine() = default;
  CommandLine(const CommandLine&) = default;
  CommandLine& operator=(const CommandLine&) = default;
  ~CommandLine() = default;

  const QString& GetAppFullFilename() const { return m_appFullFilename; }
  void SetAppFullFilename(const QString& path) { m_appFullFilename = path; }

  bool ContainKey(const QString& name) const { return m_keyValueMap.contains(name); }
  // The value of an argument; the empty text (or `fallback`) when it is absent.
  QString GetKeyValue(const QString& name) const;
  QString GetKeyValue(const QString& name, const QString& fallback) const;

  // Setting a name that is present replaces its value.
  void AppendArgument(const QString& name);
  void AppendArgument(const QString& name, const QString& value);
  // The value is valuePart1, the delimiter and valuePart2, joined as they
  // stand: nothing in the parts is taken for a placeholder.
  void AppendArgument(const QString& name, const QString& valuePart1, const QString& valuePart2,
                      QChar partsOfValueDelimiter);

  // The arguments as the program receives them, in the order they were
  // first set: "-name" or "-name=value", without quotes.
  QStringList GetArguments() const;
  // The whole line as one text: the quoted program path, then the arguments,
  // a value quoted when it holds a space. Nothing is escaped.
  std::wstring GetWstring() const;

 private:
  KeyValueMap m_keyValueMap;
  QStringList m_keyOrder;
  QString m_appFullFilename;
};
