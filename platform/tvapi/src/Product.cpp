#include <tarven/Product.h>

std::wstring GetFullProductName() { return L"Tarven"; }
