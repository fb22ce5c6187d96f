// The handles a save took for objects that putting the drawing back erased
// again.
#pragma once

#include <QV/Base/DbHandle.h>

class QVDbDatabaseImpl;

// Erases the registered applications the save added that no extended data
// names any more, then gives back the handles from `firstOfSave` on (the
// next free one before the save) whose objects are erased again, from the
// largest down, as long as neither the header nor an object that stays
// refers to them: their stubs leave the handle tree and HANDSEED falls back
// towards `seed`, its value before the save. A later save then numbers what
// it adds as a save of the drawing before would. Objects left on disk are
// not loaded: they refer to nothing a save made.
void giveBackSaveHandles(QVDbDatabaseImpl& db, const QVDbHandle& firstOfSave, const QVDbHandle& seed);
