// QVDbHyperlinkImpl: the hyperlink the engine keeps, by value, in its
// hyperlink collections.
#pragma once

#include <QV/Db/DbHyperlink.h>

// A plain value of three texts and a flags number. The setters store what they get without checks
// and independently of each other, so an empty name or a sub-location without a description is a
// valid state here.
class QVDbHyperlinkImpl : public QVDbHyperlink {
 public:
  // Leaves the texts empty and the flags 0.
  QVDbHyperlinkImpl() = default;
  // Flags 0.
  QVDbHyperlinkImpl(const QVDB::String& name, const QVDB::String& description, const QVDB::String& subLocation);
  ~QVDbHyperlinkImpl() override;

  // The text getters return copies, so changing a result does not change the link.
  QVDB::String description() const override { return m_description; }
  int flags() const override { return m_flags; }
  QVDB::String getDisplayString() const override;
  // Not implemented.
  int getNestedLevel() const override;
  bool isOutermostContainer() const override;
  QVDB::String name() const override { return m_name; }
  void setDescription(const QVDB::String& description) override { m_description = description; }
  void setFlags(int flags) override { m_flags = flags; }
  void setName(const QVDB::String& name) override { m_name = name; }
  void setSubLocation(const QVDB::String& subLocation) override { m_subLocation = subLocation; }
  QVDB::String subLocation() const override { return m_subLocation; }

 private:
  QVDB::String m_name;
  QVDB::String m_description;
  QVDB::String m_subLocation;
  // Not a constructor argument: a value other than 0 has to come through setFlags().
  int m_flags = 0;
};
