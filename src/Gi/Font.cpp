/*
 * Answers for fonts that override nothing: an SHX font without a file name, average width or
 * vertical mode, with line positions in proportion to the height.
 */
#include <QV/Gi/Font.h>

#include <QV/Base/Hooks.h>

QVDB::String strFONTSERV;

QVFont::~QVFont() = default;

// A height of 10 puts this line at -2 and the overline at 12.
double QVFont::getUnderlinePos(double height) const { return -0.2 * height; }
double QVFont::getOverlinePos(double height) const { return 1.2 * height; }
bool QVFont::isShxFont() const { return true; }
double QVFont::getAverageWidth() const { return 0.0; }
bool QVFont::supportsVerticalMode() const { return false; }
QVDB::String QVFont::getFileName() const { return QVDB::String(); }
void QVFont::getDescriptor(QVTtfDescriptor&) const { QV_NOT_IMPLEMENTED("getDescriptor"); }
int QVFont::getLogFont(void*) const { return -1; }
bool QVFont::hasCharacter(wchar_t) { QV_NOT_IMPLEMENTED("hasCharacter"); }
unsigned int QVFont::fontKind() const { return 0; }
