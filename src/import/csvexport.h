#pragma once

#include "i18n/lookup.h"
#include "split/regionalsettings.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// The split table as a spreadsheet file: RFC 4180 CSV in UTF-8 with a byte-order mark, so
// LibreOffice Calc and Excel both find the encoding and the columns by themselves.
namespace csvexport {

// A comma where the decimal separator is a point; where it is a comma, the semicolon that
// spreadsheets of those regions expect.
QChar separator(const RegionalSettings &rs);

// The header line and every readable row (one whose nine cells all convert), each cell as it
// stands in the table, quoted where it holds the separator, a quote or a line break; lines end
// with CRLF. Rows that cannot be read are left out.
QByteArray toCsv(const QStringList &lines, const RegionalSettings &rs);

// Writes toCsv(lines) to path through fileio::writeFile and throws what that throws ("Cannot
// create file %s", "Failed to Save Stream", ...); `lookup` gives the language of its texts.
void save(const QString &path, const QStringList &lines, const RegionalSettings &rs,
          const i18n::StringLookup &lookup = {});

} // namespace csvexport
