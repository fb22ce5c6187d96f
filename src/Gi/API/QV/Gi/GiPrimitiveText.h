// A recorded text with a copy of its style.
#pragma once

#include <QV/Base/String.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/GiPrimitiveBase.h>
#include <QV/Gi/GiTextStyle.h>

class QVGiPrimitiveText : public QVGiPrimitiveBase {
 public:
  // A length of 0 or more takes that many characters at most (fewer when the
  // message ends first); a negative length takes the message up to its end.
  // Without a style the record holds a default one.
  QVGiPrimitiveText(std::uint64_t owner, const QVGePoint3d& position, const QVGeVector3d& normal,
                    const QVGeVector3d& direction, const wchar_t* message, int length, bool raw,
                    const QVGiTextStyle* style);
  // Height, width and slant go into the record's style; length -1, not raw.
  QVGiPrimitiveText(std::uint64_t owner, const QVGePoint3d& position, const QVGeVector3d& normal,
                    const QVGeVector3d& direction, const wchar_t* message, double height, double width,
                    double oblique);
  ~QVGiPrimitiveText() override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  const QVGePoint3d& position() const { return m_position; }
  const QVGeVector3d& normal() const { return m_normal; }
  const QVGeVector3d& direction() const { return m_direction; }
  const QVDB::String& message() const { return m_message; }
  bool raw() const { return m_raw; }
  int length() const { return m_length; }
  const QVGiTextStyle& style() const { return m_style; }

 private:
  QVGePoint3d m_position;
  QVGeVector3d m_normal;
  QVGeVector3d m_direction;
  QVDB::String m_message;
  int m_length;
  bool m_raw;
  QVGiTextStyle m_style;
};
