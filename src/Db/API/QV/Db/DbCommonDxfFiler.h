// QVDbCommonDxfFiler: what the DXF filers over a file share: they are file
// filers, their position is the controller's stream position, and ids read
// under ownership codes give the object being loaded its owned objects.
#pragma once

#include <QV/Db/DbDxfFiler.h>

#include <cstdint>

class QVDbCommonDxfFiler : public QVDbDxfFiler {
 public:
  QVDbCommonDxfFiler() = default;
  ~QVDbCommonDxfFiler() override = default;

  QVDB::FilerType filerType() const override;
  // The position of the controller's stream; 0 without one.
  long tell() const override;

  // The common form counts no lines.
  virtual std::uint64_t CurrentLine() const;
  virtual void SetCurrentLine(std::uint64_t line);

  // For an id of an ownership type read while the controller, a DXF loader,
  // loads an object: a referenced object without an owner gets that object
  // as its owner, and it is opened so that a merely announced object is
  // read. Any other id is left alone. The id itself is returned.
  QVDbObjectId IdLoaded(int type, const QVDbObjectId& id);
};
