/*
 * Thin wrappers over the platform registry calls: the readers turn the optional a query returns
 * into the caller's default when it is empty, and the writers pass the value straight on.
 */
#include "framework/RegistryUtils.h"

QString RegReadString(HKEY Root, const QString &Key, const QString &Name, const QString &Default)
{
    return RegQueryString(Root, Key, Name).value_or(Default);
}

void RegWriteString(HKEY Root, const QString &Key, const QString &Name, const QString &Value)
{
    RegSetString(Root, Key, Name, Value);
}

int RegReadInteger(HKEY Root, const QString &Key, const QString &Name, int Default)
{
    return RegQueryInteger(Root, Key, Name).value_or(Default);
}

void RegWriteInteger(HKEY Root, const QString &Key, const QString &Name, int Value)
{
    RegSetInteger(Root, Key, Name, Value);
}

long double RegReadFloat(HKEY Root, const QString &Key, const QString &Name, long double Default)
{
    const std::optional<double> Value = RegQueryDouble(Root, Key, Name);
    // A stored double widens exactly to long double.
    return Value ? static_cast<long double>(*Value) : Default;
}

void RegWriteFloat(HKEY Root, const QString &Key, const QString &Name, long double Value)
{
    // Precision beyond a double is lost on writing, so 0.1L reads back as the double nearest 0.1.
    RegSetDouble(Root, Key, Name, static_cast<double>(Value));
}
