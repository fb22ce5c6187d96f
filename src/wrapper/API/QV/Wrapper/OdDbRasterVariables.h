// OdDbRasterVariables: the facade's wrapper of the engine's QVDbRasterVariables.
#pragma once

#include <QV/Db/DbRasterVariables.h>
#include <QV/Wrapper/OdDbObject.h>
#include <QV/Wrapper/OdGiRasterImage.h>

class OdDbDatabase;

class OdDbRasterVariables : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbRasterVariables, OdDbObject)

 public:
  // The engine's numbering.
  enum FrameSettings : int {
    kImageFrameInvalid = QVDbRasterVariables::kImageFrameInvalid,
    kImageFrameOff = QVDbRasterVariables::kImageFrameOff,
    kImageFrameAbove = QVDbRasterVariables::kImageFrameAbove,
    kImageFrameBelow = QVDbRasterVariables::kImageFrameBelow,
  };
  enum ImageQuality : int {
    kImageQualityInvalid = QVDbRasterVariables::kImageQualityInvalid,
    kImageQualityDraft = QVDbRasterVariables::kImageQualityDraft,
    kImageQualityHigh = QVDbRasterVariables::kImageQualityHigh,
  };

  // The engine's status numbers.
  virtual int setImageFrame(FrameSettings frame);
  virtual int setImageQuality(ImageQuality quality);
  virtual int setUserScale(OdGiRasterImage::Units units);

  // The drawing's raster variables, found or made and opened; null without
  // a drawing. An open mode outside the table throws.
  static OdSmartPtr<OdDbRasterVariables> openRasterVariables(OdDbDatabase* db, OdDb::OpenMode mode = OdDb::kForRead);
};

using OdDbRasterVariablesPtr = OdSmartPtr<OdDbRasterVariables>;
