// What the table records' tests need of a filer besides its items: a version
// code of their choosing and a controller that records what is asked of it.
#pragma once

#include <QV/Db/DbFiler.h>
#include <QV/Db/DbFilerController.h>

#include <vector>

namespace qvtest {

// A filer's version for the tests: 0 leaves it to the filer's controller (or
// the default without one); a code from 20 (AC1013) to 33 (AC1032) is what
// the filer reports, maintenance release 0. Other codes throw
// invalid_argument.
class FilerVersion {
 public:
  void set(int version);
  int code() const { return m_version; }
  // The filer's answer: the code set, else what `filer`'s own dwgVersion
  // (through its controller) gives.
  void report(const QVDbFiler& filer, QVDB::AcDbDwgVersion& version,
              QVDB::MaintenanceReleaseVersion& maintenance) const;

 private:
  int m_version = 0;
};

// A controller that records the questions a filing asks it: the version
// (answering its own), the objects it is to load (none is loaded) and the
// classes offered (none is taken).
class ControllerSpy : public QVDbFilerController {
 public:
  QVDB::AcDbDwgVersion GetDwgVer(QVDB::MaintenanceReleaseVersion* maintenance) const override;
  QVDbObject* loadObject(unsigned long handle) override;
  bool addClass(QVProxyClass* cls, int number) override;

  mutable int versionQuestions = 0;
  std::vector<unsigned long> loads;
  std::vector<int> classNumbers;
};

}  // namespace qvtest
