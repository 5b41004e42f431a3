#pragma once

#include "split/regionalsettings.h"

#include <QTest>

Q_DECLARE_METATYPE(RegionalSettings)

// The regional settings with a decimal point or a decimal comma, for a row's separator.
inline RegionalSettings regionalWith(QChar decimal)
{
    return decimal == QLatin1Char(',') ? RegionalSettings::withComma()
                                       : RegionalSettings::withPoint();
}

// Every format is tested under both decimal separators: the rows "point" and "comma" of a
// `_data()` table, each with the separator in the column "decimal" and the regional settings
// that use it in the column "rs". A test fetches the one it needs.
inline void addDecimalRows()
{
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<RegionalSettings>("rs");
    for (const QChar decimal : {QChar(u'.'), QChar(u',')})
        QTest::newRow(decimal == u'.' ? "point" : "comma") << decimal << regionalWith(decimal);
}
