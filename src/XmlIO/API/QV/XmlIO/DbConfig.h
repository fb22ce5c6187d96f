// The engine options: switches read once from "config.xml" in the folder of
// the running program.
#pragma once

struct _xmlNode;

class DbConfig {
 public:
  // The built-in defaults.
  DbConfig();

  // The process-wide instance, created and read on the first call; never null.
  static DbConfig* get();

  // Reads the options from `path`; true when the whole file was read. A
  // failure is logged on channel "config"; what was read before it stays.
  bool loadFromFile(const char* path);

  bool optXmlExportRoundtripData() const { return m_bXmlExportRoundtripData; }
  bool optXmlExportDefaultValues() const { return m_bXmlExportDefaultValues; }
  bool optDwgWriteComposedObjects() const { return m_bDwgWriteComposedObjects; }
  bool optDwgWriteObjects() const { return m_bDwgWriteObjects; }
  bool optXmlExportComments() const { return m_bXmlExportComments; }
  bool optDxfCut() const { return m_bDxfCut; }
  bool optSvgExport() const { return m_bSvgExport; }
  bool optDxfChunks() const { return m_bDxfChunks; }
  int optDrawType() const { return m_drawType; }

 private:
  bool m_bXmlExportRoundtripData = false;
  bool m_bXmlExportDefaultValues = false;
  bool m_bDwgWriteComposedObjects = false;
  bool m_bDwgWriteObjects = false;
  bool m_bXmlExportComments = false;
  bool m_bDxfCut = false;
  bool m_bSvgExport = true;
  bool m_bDxfChunks = true;
  int m_drawType = 0;
};

// Attribute values of a libxml2 element; both throw runtime_error when the
// attribute is missing, getBooleanAttr also when it is neither "true" nor
// "false".
bool getBooleanAttr(const _xmlNode* element, const char* name);
int getIntAttr(const _xmlNode* element, const char* name);
