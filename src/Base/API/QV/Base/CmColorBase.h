// QVCmColorBase: the interface of a full colour (a colour word with colour and
// book names). The database library's colour class implements it.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>

// Lets code read and change a colour through virtual calls without knowing the class that stores
// it. Apart from the destructor every member is pure, so an implementation must supply them all.
// Methods are named by the enum of QVCmEntityColor, which ties both classes to one set of values.
class QVCmColorBase {
 public:
  // Virtual, so deleting through a base pointer runs the implementing class's destructor.
  virtual ~QVCmColorBase();

  virtual QVCmEntityColor::ColorMethod colorMethod() const = 0;
  virtual void setColorMethod(QVCmEntityColor::ColorMethod method) = 0;
  virtual bool isByColor() const = 0;
  virtual bool isByLayer() const = 0;
  virtual bool isByBlock() const = 0;
  virtual bool isByACI() const = 0;
  virtual bool isForeground() const = 0;
  virtual unsigned int color() const = 0;
  virtual void setColor(unsigned int color) = 0;
  virtual void setRed(unsigned char red) = 0;
  virtual void setGreen(unsigned char green) = 0;
  virtual void setBlue(unsigned char blue) = 0;
  virtual void setRGB(unsigned char red, unsigned char green, unsigned char blue) = 0;
  virtual unsigned char red() const = 0;
  virtual unsigned char green() const = 0;
  virtual unsigned char blue() const = 0;
  virtual unsigned short colorIndex() const = 0;
  virtual void setColorIndex(unsigned short index) = 0;
  // The one setter here that reports a status; the others return nothing.
  virtual QVDB::ErrorStatus setNames(const wchar_t* colorName, const wchar_t* bookName) = 0;
  virtual QVDB::String colorName() const = 0;
  virtual QVDB::String bookName() const = 0;
  virtual QVDB::String colorNameForDisplay() const = 0;
  virtual unsigned int getRGBM() const = 0;
  virtual bool isByDgnIndex() const = 0;
};
