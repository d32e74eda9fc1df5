// What the BMP and icon codecs share: little-endian fields, writes that fail
// with the device's reason, and their codecs run on memory.
#pragma once

#include "platform/ImageError.h"

#include <QBuffer>
#include <QByteArray>
#include <cstdint>

namespace CodecBytes {

inline uint16_t U16(const uint8_t *P)
{
    return uint16_t(P[0] | (P[1] << 8));
}

inline uint32_t U32(const uint8_t *P)
{
    return uint32_t(P[0]) | (uint32_t(P[1]) << 8) | (uint32_t(P[2]) << 16) | (uint32_t(P[3]) << 24);
}

inline void Put16(QByteArray &A, uint32_t V)
{
    A.append(char(V & 0xFF)).append(char((V >> 8) & 0xFF));
}

inline void Put32(QByteArray &A, uint32_t V)
{
    Put16(A, V & 0xFFFF);
    Put16(A, V >> 16);
}

// Writes Size bytes or throws EImageFormatError with the device's reason.
inline void WriteAll(QIODevice &Device, const char *Data, qint64 Size)
{
    if (Device.write(Data, Size) != Size)
        throw EImageFormatError(Device.errorString().isEmpty()
                                    ? QStringLiteral("the file could not be written")
                                    : Device.errorString());
}

// Decode run on Data as on a file.
template <typename F> void DecodeMemory(const QByteArray &Data, F Decode)
{
    QBuffer Buffer;
    Buffer.setData(Data);
    Buffer.open(QIODevice::ReadOnly);
    Decode(Buffer);
}

// What Encode writes, in memory.
template <typename F> QByteArray EncodeMemory(F Encode)
{
    QByteArray Data;
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::WriteOnly);
    Encode(Buffer);
    return Data;
}

} // namespace CodecBytes
