// Draws a raster object through the PDF drawing tool: the raster's pixels as
// a Qt image, split into tiles when it is large.
#pragma once

#include <tarven/DrawTool.h>

#include <QImage>

#include <memory>

class GrDrawPDF;

class BitmapDrawerQt : public BitmapDrawer {
 public:
  explicit BitmapDrawerQt(GrDrawPDF& tool) : m_tool(tool) {}
  ~BitmapDrawerQt() override;

  bool IsContextData() const override { return false; }
  void FlushContextData() override {}
  void UpdateBitmap(const RasterOutput& src, COLORREF transpClr, long reserved) override;
  void RenderBitmap(IDrawTool& extDrawTool, float x, float y, float w, float h, float angle, COLORREF directClr,
                    const GkRegion* clip, bool wndProj) override;
  bool IsNeedPrepare() const override { return true; }
  bool IsNeedUpdate() const override { return !m_image; }
  IDrawTool& GetOwnerTool() override;
  IDrawTool& GetIDrawTool() override;

  const QImage* Image() const { return m_image.get(); }

 private:
  GrDrawPDF& m_tool;
  std::shared_ptr<QImage> m_image;
  uint8_t* m_rgba = nullptr;
  int m_originBpp = 1;
};
