// Binds one entity converter to each engine entity class as its protocol
// extension. No converter is bound yet: initialising and uninitialising
// change nothing, before or after each other.
#pragma once

class ExProtocolExtension {
 public:
  ExProtocolExtension() = default;
  ExProtocolExtension(const ExProtocolExtension&) = delete;
  ExProtocolExtension& operator=(const ExProtocolExtension&) = delete;

  void initialize();
  void uninitialize();
};
