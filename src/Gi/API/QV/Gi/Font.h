// QVFont: the font object a text style can point to. The base answers are
// those of a plain shape font; the font engine derives its fonts from it. It
// is also the font interface of the text iterator.
#pragma once

#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>
#include <QV/Base/TextIteratorFont.h>

struct QVTtfDescriptor;

class QVFont : public QVRxObject, public QVTextIteratorFont {
 public:
  QVFont() = default;
  ~QVFont() override;

  // -0.2 x height.
  virtual double getUnderlinePos(double height) const;
  // 1.2 x height.
  virtual double getOverlinePos(double height) const;
  virtual bool isShxFont() const;
  virtual double getAverageWidth() const;
  virtual bool supportsVerticalMode() const;
  virtual QVDB::String getFileName() const;
  // Not implemented.
  virtual void getDescriptor(QVTtfDescriptor& descriptor) const;
  // -1: no logical font behind a plain font.
  virtual int getLogFont(void* logFont) const;
  // Not implemented.
  bool hasCharacter(wchar_t ch) override;

  // No special coding of symbols for a plain font.
  unsigned int fontKind() const override;
};

// Process-wide font server name; empty, and read by nothing yet.
extern QVDB::String strFONTSERV;
