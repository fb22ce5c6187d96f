// A drawing's preview: the preview header and the BMP, WMF and PNG pictures,
// each empty when absent.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/XmlIO/IXmlDump.h>

namespace QVDB {

class QVThumbnailImage : public IXmlDump {
 public:
  QVThumbnailImage() = default;
  QVThumbnailImage(const QVThumbnailImage&) = default;
  QVThumbnailImage& operator=(const QVThumbnailImage&) = default;
  ~QVThumbnailImage() override;

  bool hasHeader() const { return !m_header.empty(); }
  bool hasBmp() const { return !m_bmp.empty(); }
  bool hasWmf() const { return !m_wmf.empty(); }
  bool hasPng() const { return !m_png.empty(); }
  // The number of entries present, 0 to 4.
  int getNumEntries() const;

  BinaryData& header() { return m_header; }
  const BinaryData& header() const { return m_header; }
  BinaryData& bmp() { return m_bmp; }
  const BinaryData& bmp() const { return m_bmp; }
  BinaryData& wmf() { return m_wmf; }
  const BinaryData& wmf() const { return m_wmf; }
  BinaryData& png() { return m_png; }
  const BinaryData& png() const { return m_png; }

  // A "QvPreview" element with the entry count and one child per entry.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

 private:
  BinaryData m_header;
  BinaryData m_bmp;
  BinaryData m_wmf;
  BinaryData m_png;
};

}  // namespace QVDB
