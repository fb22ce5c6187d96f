#include <QV/Db/DbDate.h>

#include <QV/Db/DbDwgFiler.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <algorithm>

#include <cwchar>

QVDbDate::QVDbDate(const QVTimeStamp& stamp) : QVTimeStamp(stamp) {}

QVDbDate::QVDbDate(QVTimeStamp::InitialValue value) : QVTimeStamp(value) {}

QVDbDate& QVDbDate::operator=(const QVTimeStamp& stamp) {
  QVTimeStamp::operator=(stamp);
  return *this;
}

QVDB::ErrorStatus QVDbDate::dwgIn(QVDbDwgFiler* filer) {
  const unsigned day = static_cast<unsigned>(filer->ReadInt32());
  const unsigned msecs = static_cast<unsigned>(filer->ReadInt32());
  setJulianDate(day, std::min(msecs, kLastMsecOfDay));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDate::dwgOut(QVDbDwgFiler* filer) const {
  filer->WriteInt32(static_cast<int>(julianDay()));
  filer->WriteInt32(static_cast<int>(msecsPastMidnight()));
  return QVDB::eOk;
}

int QVDbDate::xmlOut(IQVXmlDBFiler* filer, const std::wstring& name, bool asAttribute) const {
  wchar_t text[24];
  std::swprintf(text, sizeof text / sizeof text[0], L"%u:%u", julianDay(), msecsPastMidnight());
  filer->WriteString(std::wstring(text), name, -1, asAttribute);
  return 0;
}
