// Pictures of elements for the preview pane: Tarven's thumbnailer draws
// Tarven documents, bitmaps are shown as they are, anything else gets the
// desktop's icon for its type.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// `pixmap` gets the picture of the file at `path` (an element's working
// copy): the thumbnail or bitmap, else the desktop's icon of the file's
// type. Left as it is when nothing lies at `path`.
void ReadPreview(const QString& path, QPixmap& pixmap);

namespace Preview {

inline constexpr int kPreviewSize = 256;
// The longest a selection may wait for the thumbnailer.
inline constexpr int kThumbnailerTimeoutMs = 30000;

// The thumbnail or the bitmap scaled to fit `previewSize`; null when the
// file is neither a Tarven document the thumbnailer draws nor a bitmap, or
// no picture came of it.
QPixmap Extract(const QString& file, const QSize& previewSize,
                int timeoutMs = kThumbnailerTimeoutMs);
// "preview-image" in the editor's temporary folder, which is made if need be.
QString GetPreviewFilePath();
// "<width>x<height>".
QString GetSizePreview(const QSize& size);

}  // namespace Preview
