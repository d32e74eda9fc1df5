#include "platform/FileNames.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNamesTest, BytesComeBackExactlyAndValidUtf8ReadsAsQtReadsIt)
{
    const QByteArray Cases[] = {
        "plain.bmp",
        "/home/j\xC3\xB6rg/\xC3\x84rger.png", // UTF-8
        "caf\xE9.bmp",                        // Latin-1
        "\xF0\x9F\x98\x80 smile.gif",         // outside the BMP
        "\xED\xB2\x80",                       // an encoded surrogate: not UTF-8
        "\xC0\xAF overlong",                  // an overlong slash: not UTF-8
        "cut \xE2\x82",                       // a sequence cut short
        "\xFF\xFE\x80",
    };
    for (const QByteArray &Bytes : Cases) {
        SCOPED_TRACE(Bytes.toHex().toStdString());
        const QString Name = FileNameFromBytes(Bytes);
        EXPECT_EQ(FileNameToBytes(Name), Bytes);
        if (QString::fromUtf8(Bytes).toUtf8() == Bytes) {
            EXPECT_EQ(Name, QString::fromUtf8(Bytes));
        }
    }
    EXPECT_EQ(FileNameFromBytes("caf\xE9").size(), 4);
}

} // namespace
