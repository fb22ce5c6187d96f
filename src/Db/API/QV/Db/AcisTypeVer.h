// QVAcisTypeVer: the ACIS format and version a caller asks an ACIS writer
// for. The engine writes the bytes of a body as they are and does not look
// at it.
#pragma once

enum QVAcisTypeVer : int {};
