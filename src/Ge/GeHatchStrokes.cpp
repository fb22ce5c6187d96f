/*
 * Gives the destructor one out-of-line, defaulted definition.
 */
#include <QV/Ge/GeHatchStrokes.h>

QVGeHatchStrokes::~QVGeHatchStrokes() = default;
