/*
 * Gives the iterator base class a new QVXDataR21IteratorImpl to work with.
 */
#include <QV/Db/XDataR21Iterator.h>

#include "Objects/XDataR21IteratorImpl.h"

QVXDataR21Iterator::QVXDataR21Iterator() : QVXDataIterator(new QVXDataR21IteratorImpl) {}

QVXDataR21Iterator::~QVXDataR21Iterator() = default;
