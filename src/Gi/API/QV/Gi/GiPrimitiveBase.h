// QVGiPrimitiveBase: one recorded drawing call, kept only to be written into
// the XML form. Every primitive owns copies of all it was handed.
#pragma once

#include <QV/XmlIO/IXmlDump.h>

#include <cstdint>

class QVGiPrimitiveBase : public IXmlDump {
 public:
  explicit QVGiPrimitiveBase(std::uint64_t ownerHandle) : m_ownerHandle(ownerHandle) {}
  ~QVGiPrimitiveBase() override = default;
  QVGiPrimitiveBase(const QVGiPrimitiveBase&) = delete;
  QVGiPrimitiveBase& operator=(const QVGiPrimitiveBase&) = delete;

  // Writes the owner handle as the attribute "ownerEntityHandle".
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  std::uint64_t ownerHandle() const { return m_ownerHandle; }

 protected:
  // The primitive's element with its owner handle; null when the filer gives none.
  IQVXmlDBFiler* beginElement(IQVXmlDBFiler& filer, const wchar_t* name);

  std::uint64_t m_ownerHandle;
};
