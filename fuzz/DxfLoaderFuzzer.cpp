// Feeds arbitrary bytes to the DXF loader as a file's text: every input must
// end in a version or the failure value, never in a crash, a hang or a read
// out of bounds.
#include <QV/Base/Error.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialized = [] {
    initApp();
    return true;
  }();
  (void)initialized;
  QVDbRWBinaryRamBuf buffer;
  if (size != 0)
    buffer.PutBytes(data, static_cast<unsigned>(size));
  buffer.Seek(0, QVDB::kSeekFromStart);
  QVDbRWStream stream(buffer);
  QVDbDatabase db(false, true);
  try {
    QVDbDxfLoader loader;
    loader.openR(&stream);
    loader.startDbLoading(&db);
    QVDbAsciiDxfFiler filer;
    loader.setFiler(&filer);
    if (loader.loadDrawing() != QVDbDxfLoader::kFailed)
      loader.applyDelayedActions();
  } catch (const std::exception&) {
    // Errors the database's read maps to a status.
  } catch (const QVError&) {
  }
  return 0;
}
