/*
 * Allocates a 16-byte header for each image, zeroed by the trailing parentheses.
 */
#include <QV/Wrapper/OdGiImageBGRA32.h>

namespace {

constexpr unsigned kHeaderBytes = 16;

}  // namespace

OdGiImageBGRA32::OdGiImageBGRA32() : m_header(new unsigned char[kHeaderBytes]()) {}

OdGiImageBGRA32::~OdGiImageBGRA32() = default;
