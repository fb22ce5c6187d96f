// Writes the saved graphics of every proxy entity of the drawings given into
// a folder, one file each: the seeds of qv_fuzz_proxy_graphics.
//   qv_proxy_seeds OUT_DIR DRAWING...
#include <QV/Base/DbStub.h>
#include <QV/Base/Error.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/InitApp.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
  // The program name, the folder and at least one drawing make three; a wrong call ends with
  // status 2.
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT_DIR DRAWING...\n", argv[0]);
    return 2;
  }
  initApp();
  int written = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    // A new database for each drawing, so the handle tree walked below holds nothing from the one
    // before.
    QVDbDatabase db(false, true);
    try {
      if (db.ReadFile(std::wstring(path.begin(), path.end()).c_str()) != QVDB::eOk)
        continue;
    } catch (const std::exception&) {
      // A drawing that cannot be read is passed over and the rest are still processed; the exit
      // status stays 0.
      continue;
    } catch (const QVError&) {
      continue;
    }
    for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
      QVDbStub* stub = it.getCurrentObjectId();
      // A null stub gives a null proxy, and so does an object of another class, through the
      // dynamic_cast.
      auto* proxy = stub ? dynamic_cast<QVDbProxyEntity*>(QVDbObjectId(stub).openObject()) : nullptr;
      if (proxy == nullptr)
        continue;
      const QVDB::BinaryData& graphics = QVDbEntityImpl::getImpl(proxy)->getGraphicData();
      if (graphics.empty())
        continue;
      // The number runs on across all drawings, so proxies from the second do not overwrite those
      // of the first.
      const std::string out = std::string(argv[1]) + "/proxy" + std::to_string(++written);
      if (std::FILE* file = std::fopen(out.c_str(), "wb")) {
        std::fwrite(graphics.data(), 1, graphics.size(), file);
        std::fclose(file);
      }
    }
  }
  std::printf("%d seeds\n", written);
  return 0;
}
