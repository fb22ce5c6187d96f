// The review model of a Tarven 2D document: its view window and drawing
// tool, the factory of its marks and the binding of a new mark to the view
// under it.
#pragma once

#include "Model/Model.h"

class GrDraw;

namespace reviewer {

// A mark of the kind (4 circle, 5 ellipse, 6 rectangle, 8 rounded
// rectangle) with that id and a new 2D geometry part; null for other kinds.
IObject* CreateObject2D(unsigned kind, SimpleName id);

class Model2D : public Model {
 public:
  explicit Model2D(const tvapi::ITarvenDocument2DPtr& doc);

  IObject* CreateObject(unsigned kind, SimpleName id) override { return CreateObject2D(kind, id); }
  void InitAdmission(IObject* mark, double x, double y, double z) override;
  void SetChanged() override { m_changed = true; }
  void Invalidate() override;
  void SetReadOnly(bool readOnly) override { Model::SetReadOnly(readOnly); }
  I_DrawTool* GetDrawTool() override;
  void Attach() override {}
  void PostRead() override {}

  // The active view window of the document's current visual view editor.
  ApGraphWindow* GetWindow() const;
  GrDraw* GetTool() const;
};

// A model for a document whose host editor is exactly the 2D document
// editor; null for every other document.
Model* CreateModel2D(const tvapi::ITarvenDocument2DPtr& doc);

}  // namespace reviewer
