// Tarven's raster behind a drawn raster: whether its image is embedded, its
// pixels' size and resolution, and the writing of an embedded image to a file.
#pragma once

#include <tarven/Core2D.h>
#include <tarven/MdGeoContour.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The resolution of a raster's image, in dots per inch.
class CMRaster {
 public:
  CMRaster(double dpiX, double dpiY) : m_dpiX(dpiX), m_dpiY(dpiY) {}
  virtual ~CMRaster() = default;
  void GetResolution(double& dpiX, double& dpiY) const {
    dpiX = m_dpiX;
    dpiY = m_dpiY;
  }

 private:
  double m_dpiX, m_dpiY;
};

// A raster's image: its size in pixels and its RGBA pixels, rows from the top.
class CSRaster : public CMRaster {
 public:
  CSRaster(int width, int height, double dpiX, double dpiY, std::vector<uint8_t> pixels)
      : CMRaster(dpiX, dpiY), m_width(width), m_height(height), m_pixels(std::move(pixels)) {}
  void GetSourceSize(int& width, int& height) const {
    width = m_width;
    height = m_height;
  }
  const std::vector<uint8_t>& GetPixels() const { return m_pixels; }

 private:
  int m_width, m_height;
  std::vector<uint8_t> m_pixels;
};

class MdRaster : public MdViewObj {
 public:
  // Flag bits.
  static constexpr uint32_t flagEmbedded = 1;
  static constexpr uint32_t flagReversedV = 2;

  // The image is read from the file it was placed from.
  MdRaster(std::wstring sourceFile, uint32_t flags);
  bool IsEmpty() const override { return GetRaster() == nullptr; }
  uint32_t GetFlags() const { return m_flags; }
  // Null when the image cannot be read (an empty raster).
  const CSRaster* GetRaster() const;
  // Writes the image as PNG to the path, as every save writes a file: a
  // picture there is replaced whole with its owner, group and mode; a new
  // one is made at the name itself and takes those of the file `like` (the
  // drawing it goes with) when that is a file. False for an empty raster,
  // or a path that is a link, is not a regular file or cannot be written.
  bool SaveImage(const std::wstring& path, const std::wstring& like = std::wstring()) const;

  // Where the drawing shows it: the image's lower-left corner, its turn in
  // degrees and its scale (0: none given).
  void SetPlacement(const GkCartPoint& origin, double angle, double scale);
  // The size the drawing gives it (sheet millimetres; 0 by 0: none), at
  // which an image that cannot be read is shown.
  void SetSize(double width, double height);
  // The size, sheet millimetres along the raster's own axes, at which the
  // drawing shows it: the image at its scale (at its own size without one);
  // without an image, the size the drawing gives it, else what its clip
  // contour spans, else the empty frame Tarven draws for an image of no
  // size (kEmptyFrame square).
  void GetFrameSize(double& width, double& height) const;
  static constexpr double kEmptyFrame = 10.0;
  // The frame's extent on the sheet.
  void GetGabarit(GkRect& rect) const override;

  // Whether the raster shows only what its clip contour holds.
  enum ViewState { eFullView = 0, eClipView = 1 };
  ViewState GetViewState() const { return m_viewState; }
  void SetViewState(ViewState state);
  // Takes the contour over; null: no clip contour.
  void SetClipContour(MdGeoContour* contour);
  const MdGeoContour* GetClipContour() const { return m_clip.get(); }
  // Where a changed view state or clip contour goes, as Tarven keeps them.
  void KeepClipIn(std::function<void(ViewState, const GkCurve*)> keep) { m_keepClip = std::move(keep); }

 private:
  std::wstring m_sourceFile;
  uint32_t m_flags;
  GkCartPoint m_origin;
  double m_angle = 0;
  double m_scale = 1;
  double m_width = 0, m_height = 0;
  ViewState m_viewState = eFullView;
  std::unique_ptr<MdGeoContour> m_clip;
  std::function<void(ViewState, const GkCurve*)> m_keepClip;
  mutable bool m_loaded = false;
  mutable std::unique_ptr<CSRaster> m_raster;
};
