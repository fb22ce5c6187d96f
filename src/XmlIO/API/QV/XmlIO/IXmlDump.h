// Everything that can describe itself in the engine's XML dump.
#pragma once

class IQVXmlDBFiler;

class IXmlDump {
 public:
  virtual ~IXmlDump() = default;
  virtual void WriteXmlDump(IQVXmlDBFiler& filer) = 0;
};
