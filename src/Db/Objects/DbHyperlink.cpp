/*
 * Anchors the hyperlink interface's destructor here with its default behaviour.
 */
#include <QV/Db/DbHyperlink.h>

QVDbHyperlink::~QVDbHyperlink() = default;
