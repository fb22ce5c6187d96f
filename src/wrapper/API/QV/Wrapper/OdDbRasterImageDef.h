// OdDbRasterImageDef: the facade's wrapper of the engine's QVDbRasterImageDef.
#pragma once

#include <QV/Wrapper/OdDbObject.h>
#include <QV/Wrapper/OdGiRasterImage.h>

class OdDbDatabase;

class OdDbRasterImageDef : public OdDbObject {
  OD_WRAPPER_CLASS(OdDbRasterImageDef, OdDbObject)

 public:
  virtual OdString sourceFileName() const;
  // The engine's status number.
  virtual int load(bool modified = true);
  // Gives the definition the size and resolution of an OdGiRasterImageDesc;
  // no pixels. Anything else is not implemented.
  virtual void setImage(OdGiRasterImage* image, bool modified = true);
  // The engine's status number.
  virtual int setSourceFileName(const OdString& name);
  // The engine's image of the definition; one not loaded is refused by the
  // pool.
  virtual OdSmartPtr<OdGiRasterImage> image(bool load = true);

  // The drawing's image dictionary, found or made.
  static OdDbObjectId createImageDictionary(OdDbDatabase* db);
};

using OdDbRasterImageDefPtr = OdSmartPtr<OdDbRasterImageDef>;
