// Tarven's names of itself.
#pragma once

#include <string>

// The full product name, as title bars show it.
std::wstring GetFullProductName();
