#pragma once

#include <QByteArray>

// The SZDD compressed-file format of the Windows "compress" tool: a 14-byte header (magic
// "SZDD\x88\xF0\x27\x33", mode 'A', the missing last character of the name, the expanded size
// as 32-bit little-endian) followed by LZSS data over a 4096-byte window.

bool IsSzddCompressed(const QByteArray& bytes);
// Expands a whole compressed file. False when the data is truncated or does not give the
// expanded size its header promises.
bool ExpandSzdd(const QByteArray& compressed, QByteArray* expanded);
