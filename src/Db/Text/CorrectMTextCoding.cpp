/*
 * Hands the text back unchanged, using neither database nor object id.
 */
#include "Text/CorrectMTextCoding.h"

QVDB::String correctMTextCoding(const QVDB::String& text, QVDbDatabase*, const QVDbObjectId&) { return text; }
