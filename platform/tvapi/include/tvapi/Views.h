// Views of a 2D document and the layers of a view.
#pragma once

#include <tvapi/Objects.h>

#include <cstdint>
#include <string>

namespace tvapi {

class ILayer : public IDrawingObject {
 public:
  TVAPI_INTERFACE(ILayer)
  virtual int GetNumber() = 0;
  // False, and the number kept, when another layer of the view has it.
  virtual bool SetNumber(int number) = 0;
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  // 0x00BBGGRR.
  virtual uint32_t GetColor() = 0;
  virtual void SetColor(uint32_t color) = 0;
  virtual bool GetVisible() = 0;
  virtual void SetVisible(bool visible) = 0;
  // The 2D model's state flags of the layer (MoViewAndLayerState); 0 at first.
  virtual unsigned GetState() = 0;
  virtual void SetState(unsigned flags) = 0;
  virtual std::wstring GetDescription() = 0;
  virtual void SetDescription(const std::wstring& description) = 0;
  virtual bool GetPrintable() = 0;
  virtual void SetPrintable(bool printable) = 0;
  // Makes it its view's current layer.
  virtual bool SetCurrent() = 0;
};
TVAPI_POINTER(ILayer)

class ILayers : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(ILayers)
  virtual std::size_t GetCount() = 0;
  virtual ILayerPtr GetItem(std::size_t index) = 0;
  virtual ILayerPtr GetLayer(int number) = 0;
  // A new layer, numbered one above the highest number of the view.
  virtual ILayerPtr Add() = 0;
  // False for the view's last layer, its current layer, or a layer of another view.
  virtual bool Remove(const ILayerPtr& layer) = 0;
};
TVAPI_POINTER(ILayers)

// A view: also a drawing container (IDrawingContainer).
class IView : public IDrawingObject {
 public:
  TVAPI_INTERFACE(IView)
  virtual int GetNumber() = 0;
  // False, and the number kept, when another view has it.
  virtual bool SetNumber(int number) = 0;
  virtual std::wstring GetName() = 0;
  virtual void SetName(const std::wstring& name) = 0;
  virtual double GetX() = 0;
  virtual void SetX(double x) = 0;
  virtual double GetY() = 0;
  virtual void SetY(double y) = 0;
  virtual double GetScale() = 0;
  virtual void SetScale(double scale) = 0;
  // Degrees.
  virtual double GetAngle() = 0;
  virtual void SetAngle(double angle) = 0;
  virtual ILayersPtr GetLayers() = 0;
  // New objects of the view go on its current layer.
  virtual int GetCurrentLayerNumber() = 0;
  // False when the view has no layer of that number.
  virtual bool SetCurrentLayerNumber(int number) = 0;
  // How many drawn objects lie on the view's layers.
  virtual long GetObjectsCount() = 0;
  // The 2D model's state flags of the view (MoViewAndLayerState); 0 at first.
  virtual unsigned GetState() = 0;
  virtual void SetState(unsigned flags) = 0;
  // A point, an angle (degrees) and lengths of the view as the view shows
  // them with its breaks: what lies past a break closes up on it.
  virtual void ConvertPointByBreaks(double& x, double& y) = 0;
  virtual void ConvertAngleByBreaks(double& angle) = 0;
  virtual double GetBreaksScale() = 0;
};
TVAPI_POINTER(IView)

class IViews : public ITarvenAPIObject {
 public:
  TVAPI_INTERFACE(IViews)
  virtual std::size_t GetCount() = 0;
  virtual IViewPtr GetItem(std::size_t index) = 0;
  virtual IViewPtr GetView(int number) = 0;
  // A new view, numbered one above the highest number, with one layer 0.
  virtual IViewPtr Add() = 0;
  // New objects of the document go into the active view.
  virtual IViewPtr GetActiveView() = 0;
  virtual bool SetActiveView(const IViewPtr& view) = 0;
};
TVAPI_POINTER(IViews)

class IViewsAndLayersManager : public IAPIObject {
 public:
  TVAPI_INTERFACE(IViewsAndLayersManager)
  virtual IViewsPtr GetViews() = 0;
};
TVAPI_POINTER(IViewsAndLayersManager)

}  // namespace tvapi
