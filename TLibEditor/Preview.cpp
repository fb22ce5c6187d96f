#include "Preview.h"

#include "EditorNames.h"
#include "EditorPaths.h"

#include "QV/TLibCore/TLibCore.h"

#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QProcess>

namespace {

const std::wstring kApplicationName = L"TLibEditor";

// Read through QImage: QPixmap(file) caches on the path, the size and the
// second of the last change, so a picture rewritten within one second at the
// same size would show the one before it.
QPixmap LoadScaledToFit(const QString& file, const QSize& size) {
  const QImage picture(file);
  if (picture.isNull())
    return {};
  return QPixmap::fromImage(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

void ReadPreview(const QString& path, QPixmap& pixmap) {
  const QFileInfo file(path);
  if (!file.exists())
    return;
  const QSize size(Preview::kPreviewSize, Preview::kPreviewSize);
  pixmap = Preview::Extract(path, size);
  if (!pixmap.isNull())
    return;
  const QIcon icon = QFileIconProvider().icon(file);
  pixmap = icon.isNull() ? QPixmap() : icon.pixmap(size, QIcon::Normal, QIcon::Off);
}

namespace Preview {

QPixmap Extract(const QString& file, const QSize& previewSize, int timeoutMs) {
  bool bitmap = false;
  if (IsEditorSuitableFile(file.toStdWString(), &bitmap)) {
    const QString target = GetPreviewFilePath();
    if (target.isEmpty())
      return {};
    // A run that writes nothing must not show the picture of an earlier one.
    QFile::remove(target);
    QProcess thumbnailer;
    thumbnailer.setStandardInputFile(QProcess::nullDevice());
    thumbnailer.setStandardOutputFile(QProcess::nullDevice());
    thumbnailer.setStandardErrorFile(QProcess::nullDevice());
    thumbnailer.start(previewAppName, {file, target, GetSizePreview(previewSize)});
    // One still running is killed when it goes out of scope.
    if (thumbnailer.waitForFinished(timeoutMs))
      return LoadScaledToFit(target, previewSize);
    return {};
  }
  if (bitmap)
    return LoadScaledToFit(file, previewSize);
  return {};
}

QString GetPreviewFilePath() {
  const std::filesystem::path folder = FileSystem::NewTempLibFolderName(kApplicationName);
  if (folder.empty())
    return {};
  return TextOf(folder / PathOf(previewImage));
}

QString GetSizePreview(const QSize& size) {
  return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

}  // namespace Preview
