// OdRxVariantValue: accepted for callers' sake; the facade keeps no value.
#pragma once

class OdString;

class OdRxVariantValue {
 public:
  explicit OdRxVariantValue(const OdString&) {}
  explicit OdRxVariantValue(unsigned int) {}
  explicit OdRxVariantValue(double) {}

 private:
  void* m_value = nullptr;
};
