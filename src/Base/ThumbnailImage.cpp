#include <QV/Base/ThumbnailImage.h>

#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cstdint>

namespace QVDB {
namespace {

void writeBlock(IQVXmlDBFiler& filer, const BinaryData& bytes) {
  const std::uint32_t size = bytes.size();
  filer.WriteUInt32(size, L"BinaryDataSize", -1, false);
  filer.WriteBytes(bytes.data(), size, L"BinaryData", -1, false);
}

}  // namespace

QVThumbnailImage::~QVThumbnailImage() = default;

int QVThumbnailImage::getNumEntries() const {
  return static_cast<int>(hasHeader()) + static_cast<int>(hasBmp()) + static_cast<int>(hasWmf()) +
         static_cast<int>(hasPng());
}

void QVThumbnailImage::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* preview = filer.AddChildFiler(L"QvPreview");
  if (!preview)
    return;
  std::int32_t count = getNumEntries();
  preview->WriteInt32(count, L"numEntries", -1, true);
  if (hasHeader()) {
    if (IQVXmlDBFiler* entry = preview->AddChildFiler(L"PreviewHeader"))
      writeBlock(*entry, m_header);
  }
  const struct {
    const wchar_t* type;
    const BinaryData& bytes;
  } pictures[] = {{L"BMP", m_bmp}, {L"WMF", m_wmf}, {L"PNG", m_png}};
  for (const auto& picture : pictures) {
    if (picture.bytes.empty())
      continue;
    if (IQVXmlDBFiler* entry = preview->AddChildFiler(L"ThumbnailImage")) {
      entry->WriteString(picture.type, L"Type", -1, false);
      writeBlock(*entry, picture.bytes);
    }
  }
}

}  // namespace QVDB
