// Writes a fixed sample document, "<prefix>АБВГД.xml", when destroyed.
#pragma once

#include <QV/XmlIO/DB2XmlWriter.h>

#include <memory>
#include <string>

class QVDB2XmlWriterMiniTest {
 public:
  explicit QVDB2XmlWriterMiniTest(const std::wstring& prefix);
  ~QVDB2XmlWriterMiniTest();

 private:
  std::unique_ptr<QVDB2XmlWriter> m_writer;
};
