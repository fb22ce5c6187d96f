// Binds one entity converter to each engine entity class as its protocol
// extension, so that an entity's class answers the converter query.
#pragma once

class Dumpers;

class ExProtocolExtension {
 public:
  ExProtocolExtension() = default;
  virtual ~ExProtocolExtension();
  ExProtocolExtension(const ExProtocolExtension&) = delete;
  ExProtocolExtension& operator=(const ExProtocolExtension&) = delete;

  void initialize();
  // Nothing when never initialised.
  void uninitialize();

 private:
  Dumpers* m_pDumpers = nullptr;
};
