// QVDbAttributeDefinitionImpl: what an attribute definition adds to the
// attribute's data: the prompt and its own version byte, the drawing of the
// tag in place of the value, and its DWG, DXF and XML filing.
#pragma once

#include "Blocks/DbAttributeImpl.h"

class QVDbAttributeDefinitionImpl : public QVDbAttributeImpl {
 public:
  QVDbAttributeDefinitionImpl();
  ~QVDbAttributeDefinitionImpl() override;

  static QVDbAttributeDefinitionImpl* getImpl(const QVDbObject* object);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void deepCopy(const QVDbObjectImpl* source) override;

  bool subWorldDraw(QVGiWorldDraw* draw) override;
  void subViewportDraw(QVGiViewportDraw* draw) override;

  const QVDB::String& prompt() const { return m_prompt; }
  QVDB::String getPrompt() const { return m_prompt; }
  void setPrompt(const wchar_t* prompt) { m_prompt = prompt != nullptr ? prompt : L""; }
  std::uint8_t definitionVersion() const { return m_definitionVersion; }
  void setDefinitionVersion(std::uint8_t version) { m_definitionVersion = version; }
  int getTypeAttribute() const override { return m_mtext != nullptr ? 4 : 1; }

 private:
  QVDB::String m_prompt{L"Enter Block Name"};
  std::uint8_t m_definitionVersion = 0;
};
