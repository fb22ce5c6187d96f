#include <QV/Base/TextIteratorFont.h>

QVTextIteratorFont::~QVTextIteratorFont() = default;
