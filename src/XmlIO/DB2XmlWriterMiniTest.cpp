#include <QV/XmlIO/DB2XmlWriterMiniTest.h>

QVDB2XmlWriterMiniTest::QVDB2XmlWriterMiniTest(const std::wstring& prefix)
    : m_writer(std::make_unique<QVDB2XmlWriter>(prefix + L"АБВГД.xml", kQvdbDocumentRoot)) {
  IQVXmlDBFiler* header = m_writer->AddChildFiler(L"Header");
  header->WriteString(L"Mon May 13 17:56 : 12 2024", L"TDCREATE", -1, false);
  header->WriteString(L"Чтв. 6 Июня 14:39:57 2024", L"TDUPDATE", -1, false);
  double angBase = 0.0;
  header->WriteDouble(angBase, L"ANGBASE", -1, false);
  bool angDir = false;
  header->WriteBool(angDir, L"ANGDIR", -1, false);
  double minX = -1e20, minY = -2e20, minZ = -3e20;
  header->WritePoint3d(minX, minY, minZ, L"EXTMIN", -1, false);
  double maxX = 1e20, maxY = 2e20, maxZ = 3e20;
  header->WritePoint3d(maxX, maxY, maxZ, L"EXTMAX", -1, false);
  const unsigned char bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  header->WriteBytes(bytes, sizeof bytes, L"BinData", -1, false);

  IQVXmlDBFiler* layers = m_writer->AddChildFiler(L"AcDbLayerTable");
  IQVXmlDBFiler* layer = layers->AddChildFiler(L"AcDbLayerTableRecord");
  layer->WriteString(L"0", L"Name", -1, false);
  bool inUse = true;
  layer->WriteBool(inUse, L"InUse", -1, false);
  std::int16_t prop = 16;
  layer->WriteInt16(prop, L"Prop", -1, false);
  double big = 1.2345678987654322e140;
  layer->WriteDouble(big, L"TestDoubleValue", -1, false);
  double small = 1.2345678987654322e-8;
  layer->WriteDouble(small, L"Prop", -1, false);
}

QVDB2XmlWriterMiniTest::~QVDB2XmlWriterMiniTest() = default;
