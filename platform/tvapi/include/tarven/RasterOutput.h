// Tarven's records of raster and page output: the output parameters that its
// raster export and the plug-ins that print pages share, the sheet format of
// a page and the object filter of an output.
#pragma once

#include <gmk/GkRect.h>

#include <cstdint>
#include <string>
#include <vector>

enum teeResterOutputFormat : int {
  erf_FORMAT_NONE = -1,
  erf_FORMAT_BMP = 0,
  erf_FORMAT_PNG = 1,
  erf_FORMAT_PDF = 1280,
};

enum OutColorType : int {
  oct_BlackWhite = 0,
  oct_ColorView = 1,
  oct_ColorLayer = 2,
  oct_ColorElm = 3,
  oct_CurrentColorScheme = 4,
};

enum PageRange : int { p_All = 0, p_ODD = 1, p_EVEN = 2 };

// A sheet format: an ISO format (id and multiplicity, turned when
// horizontal) or a user sheet of its own size.
struct PageSize {
  bool userFormat = false;
  bool horizontal = false;
  int isoId = 4;  // A4
  uint8_t multiplicity = 1;
  float width = 210.0f;  // millimetres
  float height = 297.0f;

  bool operator==(const PageSize& o) const {
    return userFormat == o.userFormat && horizontal == o.horizontal && isoId == o.isoId &&
           multiplicity == o.multiplicity && width == o.width && height == o.height;
  }
  bool operator!=(const PageSize& o) const { return !(*this == o); }
};

// Which objects an output takes: nested disabling (any count but 0 turns the
// filter off), kinds by flag and curve styles by id.
struct GrFilter {
  uint8_t disableCount = 0;
  uint16_t flags = 0;
  std::vector<int> styles;

  // Whether page output leaves out the objects of layers that are not to be
  // printed (ILayer::GetPrintable); on until an output switches it off,
  // logged "filter use-layer-print=<0|1>".
  static void EnableUseLayerPrint(bool use);
  static bool IsUseLayerPrint();

  bool operator==(const GrFilter& o) const {
    return disableCount == o.disableCount && flags == o.flags && styles == o.styles;
  }
  bool operator!=(const GrFilter& o) const { return !(*this == o); }
};

// The document a page output was prepared for; Tarven's own.
class IfDocPreviewInfo;

struct ImageParams {
  teeResterOutputFormat format = static_cast<teeResterOutputFormat>(0);
  GkRect docPage;
  int countPageInDoc = 0;
  int curentPage = 0;
  int startPageInDoc = 0;
  bool multipageDocType = false;
  int bpp = 24;
  bool grayScale = false;
  int extResolution = 0;
  double extScale = 1.0;
  OutColorType colorType = oct_ColorElm;
  bool onlyThinLine = false;
  bool multiPageOutput = false;
  bool convertFontToOutline = false;
  bool imageAsRef = false;
  bool cropToFormat = false;
};

struct AvailableColorTypeItem {
  OutColorType m_colorType = oct_BlackWhite;
  std::wstring m_strDescriptor;
};

struct BMPInitStruct : ImageParams {
  std::vector<int> m_availableBpp;
  std::vector<AvailableColorTypeItem> m_availableColorType;
  bool m_enableThinLineButton = false;
  PageRange m_rangeIndex = p_All;
  std::vector<int> numPageArr;
};
