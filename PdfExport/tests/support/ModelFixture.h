// Scripted model documents for the 3D export's tests: components with
// faces of one or two triangles, colours, labels and dismantle steps.
#pragma once

#include <tarven/PrintView.h>
#include <tarven3d/model/D3ModelDocument.h>

#include <gmk/GkMatrix3D.h>
#include <gmk/GkPoint3D.h>

#include <string>
#include <vector>

namespace modeltest {

// A face of one triangle (0,0,z) (s,0,z) (0,s,z), normals along z.
inline Face3D TriangleFace(const std::wstring& name, double s = 1, double z = 0) {
  Face3D face;
  face.name = name;
  face.points = {{0, 0, z}, {s, 0, z}, {0, s, z}};
  face.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  face.triangles = {0, 1, 2};
  return face;
}

inline AdvancedColor FaceColour(uint32_t rgb, FaceVisualProperties props = {50, 60, 70, 40, 100, 0}) {
  AdvancedColor colour;
  colour.color = rgb;
  colour.face = props;
  colour.priority = acpFace;
  return colour;
}

// A component with one shell holding the faces.
inline Component3D& AddPart(D3ModelDocument& doc, const std::wstring& name, std::vector<Face3D> faces,
                            ComponentKind kind = ComponentKind::Other) {
  Component3D& part = doc.AddComponent();
  part.featureName = name;
  part.kind = kind;
  Shell3D shell;
  shell.id = 1;
  shell.faces = std::move(faces);
  part.solid.shells.push_back(std::move(shell));
  return part;
}

inline GkMatrix3D Moved(double x, double y, double z) {
  GkMatrix3D m;
  m.Move(x, y, z);
  return m;
}

// Tarven's host of an open model document, as the pipeline reads it.
class ModelHost : public IfDocPreviewInfo {
 public:
  explicit ModelHost(D3Document& doc) : m_doc(doc) {}
  int GetDocType() const override { return 4; }
  std::wstring GetFileName() const override { return L"model.a3d"; }
  int GetPageCount() const override { return 1; }
  int GetFirstPageNumber() const override { return 1; }
  int GetCurrentPage() const override { return 0; }
  GkRect GetDocumentGabarit(const GrFilter&, int, const ViewProjection*) const override {
    return GkRect(0, 0, 297, 210);
  }
  GkRect CalcDocumentVisibleGab(int, const GrFilter&, bool) const override { return GkRect(0, 0, 297, 210); }
  void SetDirtyGabarit(bool) override {}
  bool IsGraphic() const override { return false; }
  TarvenDocument& GetTarvenDocument() override { return m_doc; }
  tvapi::ITarvenDocumentPtr GetApiDocument() const override { return {}; }
  void DrawPage(IDrawTool&, int, const GkMatrix&, double, OutColorType, const GrFilter&) const override {}
  void setPaperPenMode(double, bool, bool) override {}
  void setScreenPenMode() override {}
  bool IsPaperPenMode() const override { return false; }

 private:
  D3Document& m_doc;
};

}  // namespace modeltest
