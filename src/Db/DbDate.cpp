#include <QV/Db/DbDate.h>

#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cwchar>

QVDbDate::QVDbDate(const QVTimeStamp& stamp) : QVTimeStamp(stamp) {}

QVDbDate::QVDbDate(QVTimeStamp::InitialValue value) : QVTimeStamp(value) {}

QVDbDate& QVDbDate::operator=(const QVTimeStamp& stamp) {
  QVTimeStamp::operator=(stamp);
  return *this;
}

int QVDbDate::xmlOut(IQVXmlDBFiler* filer, const std::wstring& name) const {
  wchar_t text[24];
  std::swprintf(text, sizeof text / sizeof text[0], L"%u:%u", julianDay(), msecsPastMidnight());
  filer->WriteString(std::wstring(text), name, -1, false);
  return 0;
}
