// Readable Qt values in test failures.
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Prints a text in quotes, so empty texts and texts of blanks stay visible in failure messages.
inline void PrintTo(const QString &S, std::ostream *Out)
{
    *Out << '"' << S.toStdString() << '"';
}

inline void PrintTo(const QStringList &L, std::ostream *Out)
{
    *Out << '{';
    // Puts a comma before each element except the first.
    for (qsizetype i = 0; i < L.size(); ++i)
        *Out << (i ? ", \"" : "\"") << L[i].toStdString() << '"';
    *Out << '}';
}
