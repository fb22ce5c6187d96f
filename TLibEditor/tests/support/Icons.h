// Icons as pictures, so that tests can tell which one an item shows.
#pragma once

#include <QIcon>
#include <QImage>

namespace editortest {

QImage IconImage(const QIcon& icon);
// The highest opacity of any pixel: how faded a picture is.
int MaxAlpha(const QImage& image);

}  // namespace editortest
