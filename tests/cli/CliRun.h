// Runs the built vexlo-cli with arguments and keeps what it said.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

struct TRun
{
    int Code; // -1 when it did not end by itself
    QString Out, Err;
};

inline TRun Cli(const QStringList &Args, int TimeoutMs = 60000)
{
    QProcess P;
    P.start(QStringLiteral(VEXLO_CLI), Args);
    P.waitForFinished(TimeoutMs);
    return {P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1,
            QString::fromUtf8(P.readAllStandardOutput()),
            QString::fromUtf8(P.readAllStandardError())};
}
