// QVDbRasterImageDefImpl: the fields of an image definition, in filing
// order. The stored name is the drawing's name of the file (kept in the
// file dependency); the active name is where it was found, or the stored
// name after a read.
#pragma once

#include <QV/Base/Image.h>
#include <QV/Base/String.h>
#include <QV/Db/DbFileDependency.h>
#include <QV/Gi/GiRasterImage.h>
#include <QV/Ge/GeVector2d.h>

#include <cstdint>

#include "Objects/DbObjectImpl.h"

class QVDbRasterImageDef;

namespace QVImage {
class FileReadDescriptor;
}  // namespace QVImage

class QVDbRasterImageDefImpl : public QVDbObjectImpl {
 public:
  QVDbRasterImageDefImpl();
  ~QVDbRasterImageDefImpl() override;

  static QVDbRasterImageDefImpl* getImpl(const QVDbRasterImageDef* definition);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbRasterImageDef" marker keeps the definition.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  virtual QVGiRasterImage* getImage() const { return m_pRasterImage; }
  // A new name detaches the raster image object and drops the kept image.
  virtual QVDB::ErrorStatus setActiveFileName(const wchar_t* name);
  // The stored name is not searched for again.
  virtual QVDB::ErrorStatus searchForActivePath();
  virtual QVDB::ErrorStatus setImage(const QVImage::Image* image, const QVImage::FileReadDescriptor* descriptor,
                                     bool modified);
  virtual QVDB::ErrorStatus load(bool modified);

  // Attaches a raster image object (not owned) and takes its size and
  // resolution; null detaches.
  void setImage(QVGiRasterImage* raster);
  QVDB::ErrorStatus setSourceFileName(const QVDB::String& name);
  const QVDB::String& sourceFileName() const { return m_activeFileName; }
  const QVDB::String& storedFileName() const { return m_fileDependency.fileName(); }
  // The stored name, as a read gives it, with the active name following.
  void setStoredFileName(const QVDB::String& name, QVDbDatabase* database, bool keepMark);

  std::int32_t m_classVersion = 0;
  QVGeVector2d m_size{1.0, 1.0};
  QVGeVector2d m_pixelSize{1.0, 1.0};
  std::uint8_t m_resolutionUnits = QVGiRasterImage::kNone;
  bool m_loaded = false;

 private:
  // Loaded, size, units and pixel size from the attached object.
  void takeAttachedImage();

  QVGiRasterImage* m_pRasterImage = nullptr;
  QVImage::Image m_image;
  QVDbFileDependency m_fileDependency;
  QVDB::String m_activeFileName;
};
