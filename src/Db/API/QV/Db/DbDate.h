// QVDbDate: the engine's date and time, a Julian day and the milliseconds
// past midnight. Filed in DWG as two 32-bit integers, in XML as "day:msecs".
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/TimeStamp.h>

#include <string>

class IQVXmlDBFiler;
class QVDbDwgFiler;

class QVDbDate : public QVTimeStamp {
 public:
  // The last millisecond of a day, the largest time a DWG read keeps.
  static constexpr unsigned kLastMsecOfDay = 86399999;

  // Day 0, 0 ms.
  QVDbDate() = default;
  QVDbDate(const QVTimeStamp& stamp);
  // Zero, the current local or the current universal time.
  explicit QVDbDate(QVTimeStamp::InitialValue value);
  QVDbDate& operator=(const QVTimeStamp& stamp);

  // The day, then the milliseconds, as 32-bit integers. Reading keeps the day
  // and limits the milliseconds, taken as unsigned, to the last of the day.
  QVDB::ErrorStatus dwgIn(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOut(QVDbDwgFiler* filer) const;

  // Writes the text "%u:%u" of the day and the milliseconds as the string
  // property `name`, an attribute of the filer's element with
  // `asAttribute`; returns 0.
  int xmlOut(IQVXmlDBFiler* filer, const std::wstring& name, bool asAttribute = false) const;
};
