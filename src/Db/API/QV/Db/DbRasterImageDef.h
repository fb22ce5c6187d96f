// QVDbRasterImageDef: the definition (IMAGEDEF) of one image file that raster
// image entities show: the file's name, its size in pixels, the size of one
// pixel with its unit, and whether it counts as loaded. The engine keeps
// images by reference only: it never opens, decodes or draws the file. The
// definitions of a drawing are entries of "ACAD_IMAGE_DICT".
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbObject.h>
#include <QV/Gi/GiRasterImage.h>
#include <QV/Ge/GeVector2d.h>

namespace QVImage {
class Image;
class FileReadDescriptor;
}  // namespace QVImage

class QVDbRasterImageDef : public QVDbObject {
 public:
  QVDbRasterImageDef();
  // Adopts `impl`, which derived definitions make of their own kind.
  explicit QVDbRasterImageDef(QVDbObjectImpl* impl);
  ~QVDbRasterImageDef() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The name under which the file was found, or the stored name after a
  // read from a file.
  virtual const wchar_t* sourceFileName() const;
  // Stores `name` as the drawing's name of the file and looks it up through
  // the host services: eFileAccessErr, with no active name, when they do
  // not find it.
  virtual QVDB::ErrorStatus setSourceFileName(const wchar_t* name);
  virtual QVGeVector2d size() const;
  // Stored as given: no unit is converted.
  virtual QVDB::ErrorStatus setResolutionMMPerPixel(const QVGeVector2d& size);
  virtual void setResolutionUnits(QVGiRasterImage::Units units);
  // Takes the image's size once: eNotNewlyCreated for a loaded definition.
  // A file-read descriptor is not implemented.
  virtual QVDB::ErrorStatus setImage(const QVImage::Image* image, const QVImage::FileReadDescriptor* descriptor,
                                     bool modified);
  // Marks the definition loaded; nothing is read.
  virtual QVDB::ErrorStatus load(bool modified);
  virtual bool isLoaded() const;
  // The attached raster image object, or null.
  virtual QVGiRasterImage* getImage(bool load);

  // The id of "ACAD_IMAGE_DICT" of the named-objects dictionary, made when
  // missing; eNoDatabase without a database.
  static QVDB::ErrorStatus createImageDictionary(QVDbDatabase* database, QVDbObjectId& id);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
