/*
 * Converts file-name bytes to a QString and back without loss: valid UTF-8 is decoded as usual,
 * and every byte that is not part of a valid sequence becomes one lone low surrogate, which
 * FileNameToBytes turns back into that same byte.
 */
#include "platform/FileNames.h"

namespace {

// The length of the valid UTF-8 sequence at P (at most N bytes), or 0.
int SequenceLength(const unsigned char *P, qsizetype N, char32_t &Code)
{
    const unsigned char B = P[0];
    int Length = 0;
    char32_t Min = 0;
    // Lead bytes C0, C1 and F5 to FF are refused, and Min rejects overlong forms, so each code
    // point has one accepted spelling; E2 82 AC builds 0x2, then 0x82, then 0x20AC.
    if (B < 0x80) {
        Code = B;
        return 1;
    } else if (B >= 0xC2 && B <= 0xDF) {
        Length = 2, Code = B & 0x1F, Min = 0x80;
    } else if (B >= 0xE0 && B <= 0xEF) {
        Length = 3, Code = B & 0x0F, Min = 0x800;
    } else if (B >= 0xF0 && B <= 0xF4) {
        Length = 4, Code = B & 0x07, Min = 0x10000;
    } else {
        return 0;
    }
    if (N < Length) return 0;
    for (int I = 1; I < Length; ++I) {
        if ((P[I] & 0xC0) != 0x80) return 0;
        Code = (Code << 6) | (P[I] & 0x3F);
    }
    if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
    return Length;
}

void AppendUtf8(QByteArray &Out, char32_t C)
{
    if (C < 0x80) {
        Out += char(C);
    } else if (C < 0x800) {
        Out += char(0xC0 | (C >> 6));
        Out += char(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += char(0xE0 | (C >> 12));
        Out += char(0x80 | ((C >> 6) & 0x3F));
        Out += char(0x80 | (C & 0x3F));
    } else {
        Out += char(0xF0 | (C >> 18));
        Out += char(0x80 | ((C >> 12) & 0x3F));
        Out += char(0x80 | ((C >> 6) & 0x3F));
        Out += char(0x80 | (C & 0x3F));
    }
}

} // namespace

QString FileNameFromBytes(const QByteArray &Bytes)
{
    QString Name;
    Name.reserve(Bytes.size());
    const auto *P = reinterpret_cast<const unsigned char *>(Bytes.constData());
    for (qsizetype I = 0; I < Bytes.size();) {
        char32_t Code = 0;
        const int Length = SequenceLength(P + I, Bytes.size() - I, Code);
        // Only bytes 0x80 to 0xFF reach here, since every byte below 0x80 is valid alone; a lone
        // Latin-1 byte E9 becomes U+DCE9.
        if (Length == 0) {
            Name += QChar(char16_t(0xDC00 + P[I]));
            ++I;
            continue;
        }
        if (Code >= 0x10000) {
            Name += QChar(QChar::highSurrogate(Code));
            Name += QChar(QChar::lowSurrogate(Code));
        } else {
            Name += QChar(char16_t(Code));
        }
        I += Length;
    }
    return Name;
}

QByteArray FileNameToBytes(const QString &Name)
{
    QByteArray Out;
    Out.reserve(Name.size());
    for (qsizetype I = 0; I < Name.size(); ++I) {
        const char16_t C = Name[I].unicode();
        if (QChar::isHighSurrogate(C) && I + 1 < Name.size() &&
            QChar::isLowSurrogate(Name[I + 1].unicode())) {
            AppendUtf8(Out, QChar::surrogateToUcs4(C, Name[I + 1].unicode()));
            ++I;
        } else if (C >= 0xDC80 && C <= 0xDCFF) {
            Out += char(C - 0xDC00); // a byte kept from the name
        } else if (QChar::isSurrogate(C)) {
            AppendUtf8(Out, 0xFFFD);
        } else {
            AppendUtf8(Out, C);
        }
    }
    return Out;
}
