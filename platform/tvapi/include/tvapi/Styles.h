// Curve, hatch and text styles of the application and of documents.
#pragma once

#include <tvapi/Objects.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tvapi {

// Style numbers below 0x4000 are system styles; the numbers of one kind are
// unique in their 14 low bits.
class ICurveStyle : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(ICurveStyle)
  virtual int32_t GetNumber() = 0;
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  // 0 solid, 1 dashed: the strokes give the pattern.
  virtual int GetKind() = 0;
  virtual void SetKind(int kind) = 0;
  virtual uint32_t GetColor() = 0;
  virtual void SetColor(uint32_t color) = 0;
  // Millimetres.
  virtual double GetWidth() = 0;
  virtual void SetWidth(double width) = 0;
  // Alternating dash and gap lengths, millimetres.
  virtual std::vector<double> GetStrokes() = 0;
  virtual void SetStrokes(const std::vector<double>& strokes) = 0;
  // Pixels on screen.
  virtual int32_t GetScreenWidth() = 0;
  virtual void SetScreenWidth(int32_t width) = 0;
  // The pattern laid out evenly along a curve.
  virtual bool GetEven() = 0;
  virtual void SetEven(bool even) = 0;
  virtual bool Update() = 0;
  // The elements of a dashed pattern (its strokes), and whether the one at
  // the index is drawn as a picture: a fragment or a symbol; false past the
  // end.
  virtual int GetElementCount() = 0;
  virtual bool IsFragmentElement(int index) = 0;
  virtual bool IsSymbolElement(int index) = 0;
  // 0 a plain stroke, 1 a fragment, 2 a symbol.
  virtual void SetElementPicture(int index, int picture) = 0;
};
TVAPI_POINTER(ICurveStyle)

class IHatchStyle : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IHatchStyle)
  virtual int32_t GetNumber() = 0;
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  // Degrees.
  virtual double GetAngle() = 0;
  virtual void SetAngle(double angle) = 0;
  virtual double GetStep() = 0;
  virtual void SetStep(double step) = 0;
  virtual uint32_t GetColor() = 0;
  virtual void SetColor(uint32_t color) = 0;
  virtual bool Update() = 0;
  // Millimetres.
  virtual double GetWidth() = 0;
  virtual void SetWidth(double width) = 0;
  // The angle is the sheet's, not the view's.
  virtual bool GetSheetAngle() = 0;
  virtual void SetSheetAngle(bool sheetAngle) = 0;
  // The step follows the view's scale.
  virtual bool GetScalable() = 0;
  virtual void SetScalable(bool scalable) = 0;
  // A new curve style of the hatch style's own (not one of the document's
  // curve styles), not filled in; null for a system style.
  virtual ICurveStylePtr AddCurveStyle() = 0;
  // Its own curve style of that number, null for none.
  virtual ICurveStylePtr GetLineStyle(int32_t number) = 0;
  // One family of lines: its curve style, base point, angle (degrees) and
  // the offset from one line to the next.
  virtual void AddLine(int32_t curveStyle, double x, double y, double angle, double dx, double dy) = 0;
  // Six values a line, in AddLine's order.
  virtual std::vector<double> GetLines() = 0;
};
TVAPI_POINTER(IHatchStyle)

class ITextFont : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(ITextFont)
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  virtual double GetHeight() = 0;
  virtual void SetHeight(double height) = 0;
  virtual double GetWidthFactor() = 0;
  virtual void SetWidthFactor(double factor) = 0;
  virtual uint32_t GetColor() = 0;
  virtual void SetColor(uint32_t color) = 0;
  virtual bool GetBold() = 0;
  virtual void SetBold(bool bold) = 0;
  virtual bool GetItalic() = 0;
  virtual void SetItalic(bool italic) = 0;
  virtual bool GetUnderline() = 0;
  virtual void SetUnderline(bool underline) = 0;
};
TVAPI_POINTER(ITextFont)

class ITextStyle : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(ITextStyle)
  virtual int32_t GetNumber() = 0;
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  // The style's own font: what is set on it belongs to the style.
  virtual ITextFontPtr GetFont() = 0;
  virtual bool Update() = 0;
  // Paragraph settings, millimetres; the alignment a tvAlignEnum value and
  // the position parameter Tarven's own.
  virtual double GetLineStep() = 0;
  virtual void SetLineStep(double step) = 0;
  virtual int GetAlign() = 0;
  virtual void SetAlign(int align) = 0;
  virtual double GetPosition() = 0;
  virtual void SetPosition(double position) = 0;
  virtual double GetSpaceBefore() = 0;
  virtual void SetSpaceBefore(double space) = 0;
  virtual double GetSpaceAfter() = 0;
  virtual void SetSpaceAfter(double space) = 0;
  virtual double GetLeftIndent() = 0;
  virtual void SetLeftIndent(double indent) = 0;
  virtual double GetRightIndent() = 0;
  virtual void SetRightIndent(double indent) = 0;
};
TVAPI_POINTER(ITextStyle)

// The styles of one kind. Items answer ICurveStyle, IHatchStyle or ITextStyle.
class IStyles : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IStyles)
  virtual std::size_t GetCount() = 0;
  virtual ITarvenAPIObjectPtr GetItem(std::size_t index) = 0;
  virtual ITarvenAPIObjectPtr GetStyle(int32_t number) = 0;
  // A new style, not filled in; null where styles cannot be added.
  virtual ITarvenAPIObjectPtr Add() = 0;
};
TVAPI_POINTER(IStyles)

class IStylesManager : public IAPIObject {
 public:
  TVAPI_INTERFACE(IStylesManager)
  virtual IStylesPtr GetCurveStyles() = 0;
  virtual IStylesPtr GetHatchStyles() = 0;
  virtual IStylesPtr GetTextStyles() = 0;
};
TVAPI_POINTER(IStylesManager)

}  // namespace tvapi
