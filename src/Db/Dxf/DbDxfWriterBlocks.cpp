// TEMPORARY until the block table lands.
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/DbDxfFiler.h>
void QVDbDxfWriter::writeBlocks() {
  beginSection(L"BLOCKS");
  endSection();
}
void QVDbDxfWriter::writeEntities() {
  beginSection(L"ENTITIES");
  endSection();
}
