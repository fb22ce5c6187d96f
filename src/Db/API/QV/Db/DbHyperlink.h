// QVDbHyperlink: a hyperlink of an entity, block definition or field: its
// target (name), the text shown for it (description), a place inside the
// target (sub-location) and flags.
#pragma once

#include <QV/Base/String.h>

class QVDbHyperlink {
 public:
  QVDbHyperlink() = default;
  QVDbHyperlink(const QVDbHyperlink&) = default;
  QVDbHyperlink& operator=(const QVDbHyperlink&) = default;
  virtual ~QVDbHyperlink();

  virtual QVDB::String description() const = 0;
  virtual int flags() const = 0;
  // The description; without one the name, followed by " - " and the
  // sub-location when there is one.
  virtual QVDB::String getDisplayString() const = 0;
  virtual int getNestedLevel() const = 0;
  virtual bool isOutermostContainer() const = 0;
  virtual QVDB::String name() const = 0;
  virtual void setDescription(const QVDB::String& description) = 0;
  virtual void setFlags(int flags) = 0;
  virtual void setName(const QVDB::String& name) = 0;
  virtual void setSubLocation(const QVDB::String& subLocation) = 0;
  virtual QVDB::String subLocation() const = 0;
};
